/*
 * Measures what each allocation method costs under random workloads. RunLab runs every chosen
 * workload under every method, with a new allocator per run; RunOnce replays one operation stream
 * and compares the bases before and after each push. Summarize then condenses the runs of one
 * workload and method into averages and a curve of cells moved against fill.
 */
#include "tools/stacklab/Lab.h"

namespace STACKLAB {

// Takes the counts from before the push, so the new element is not counted as moved. An empty
// stack adds nothing even when its base changes.
long CellsMoved(const std::vector<int>& BasesBefore, const std::vector<int>& CountsBefore,
                const TAllocator& After)
{
    long moved = 0;
    for (int k = 0; k < After.StackCount(); ++k)
        if (After.Base(k) != BasesBefore[k])
            moved += CountsBefore[k];
    return moved;
}

TRunRecord RunOnce(TAllocator& Method, const TWorkload& Load, std::uint64_t Seed)
{
    const int stacks = Method.StackCount();
    TRunRecord record;
    // One entry for each fill from 0 to all cells, hence the extra one; −1 marks a fill not
    // reached.
    record.MovedAtFill.assign(Method.CellCount() + 1, -1);
    record.MovedAtFill[0] = 0;
    TOpStream stream(Load, stacks, Seed);
    std::vector<int> bases(stacks);
    std::vector<int> counts(stacks);
    int fill = 0;
    bool refused = false;
    for (long i = 0; i < Load.Operations; ++i) {
        const TOp op = stream.Next();
        ++record.Operations;
        if (!op.Push) {
            // A pop on an empty stack leaves the fill alone but still counts as an operation.
            if (Method.Pop(op.Stack))
                --fill;
            continue;
        }
        // The push may shift any stack, so all bases and counts must be saved before it.
        for (int k = 0; k < stacks; ++k) {
            bases[k] = Method.Base(k);
            counts[k] = Method.Count(k);
        }
        if (!Method.Push(op.Stack, static_cast<int>(i))) {
            ++record.PushesRefused;
            refused = true;
            if (Load.StopAtRefusal)
                break;
            continue;
        }
        ++record.PushesAccepted;
        if (!refused)
            ++record.PushesBeforeRefusal;
        record.Moved += CellsMoved(bases, counts, Method);
        ++fill;
        // Only the first arrival counts: when the fill goes 3, 2, 3, the entry for 3 keeps its
        // first value.
        if (record.MovedAtFill[fill] < 0)
            record.MovedAtFill[fill] = record.Moved;
    }
    record.Repackings = Method.Repackings();
    return record;
}

// Each record must hold at least Cells + 1 entries in MovedAtFill, so all runs must come from
// memories of that size.
TSummary Summarize(const std::vector<TRunRecord>& Records, int Cells)
{
    TSummary summary;
    summary.Runs = static_cast<long>(Records.size());
    summary.Curve.assign(Cells + 1, {});
    long moved = 0;
    long accepted = 0;
    long operations = 0;
    long repackings = 0;
    long beforeRefusal = 0;
    std::vector<double> fillSums(Cells + 1, 0.0);
    for (const TRunRecord& r : Records) {
        moved += r.Moved;
        accepted += r.PushesAccepted;
        operations += r.Operations;
        repackings += r.Repackings;
        beforeRefusal += r.PushesBeforeRefusal;
        for (int f = 0; f <= Cells; ++f) {
            if (r.MovedAtFill[f] >= 0) {
                fillSums[f] += static_cast<double>(r.MovedAtFill[f]);
                ++summary.Curve[f].Reached;
            }
        }
    }
    for (int f = 0; f <= Cells; ++f)
        if (summary.Curve[f].Reached > 0)
            summary.Curve[f].Mean = fillSums[f] / static_cast<double>(summary.Curve[f].Reached);
    // Totals are divided by totals, so longer runs weigh more: 10 cells in 5 pushes and 0 in 15
    // give 0.5, not the 1.0 that averaging the two runs would give.
    if (accepted > 0)
        summary.MovedPerPush = static_cast<double>(moved) / static_cast<double>(accepted);
    if (operations > 0)
        summary.RepackingsPer1000 =
            1000.0 * static_cast<double>(repackings) / static_cast<double>(operations);
    if (summary.Runs > 0)
        summary.PushesBeforeRefusal = static_cast<double>(beforeRefusal) / static_cast<double>(summary.Runs);
    return summary;
}

const TFillCost& CostAtPercent(const TSummary& Summary, int Percent)
{
    // Adding 99 rounds up: of 50 cells, 75 per cent is 37.5 and becomes 38, while 70 per cent
    // stays 35. The result refers into Summary, which must outlive it.
    const int cells = static_cast<int>(Summary.Curve.size()) - 1;
    return Summary.Curve[(cells * Percent + 99) / 100];
}

TLabResult RunLab(const std::vector<TMethod>& Methods, const std::vector<int>& WorkloadIndices, int Runs,
                  std::uint64_t Seed, const TProgress& Progress)
{
    TLabResult result;
    result.Methods = Methods;
    result.Seed = Seed;
    result.Runs = Runs;
    const long total = static_cast<long>(WorkloadIndices.size() * Methods.size()) * Runs;
    long done = 0;
    for (int w : WorkloadIndices) {
        const TWorkload& load = Workloads()[w];
        // Keeps a pointer to the workload in the list, not a copy.
        result.Loads.push_back(&load);
        std::vector<TSummary>& row = result.Summaries.emplace_back();
        for (const TMethod& method : Methods) {
            std::vector<TRunRecord> records;
            records.reserve(Runs);
            int cells = 0;
            for (int r = 0; r < Runs; ++r) {
                auto allocator = method.Make();
                cells = allocator->CellCount();
                // The seed depends on workload and run but not on the method, so methods with
                // equally many stacks face the same operations.
                records.push_back(RunOnce(*allocator, load, MixSeed(Seed, w, r)));
                ++done;
                // Reports after every 64 runs and after the last one, so the caller sees the total
                // reached.
                if (Progress && (done % 64 == 0 || done == total))
                    Progress(done, total);
            }
            row.push_back(Summarize(records, cells));
        }
    }
    return result;
}

} // namespace STACKLAB
