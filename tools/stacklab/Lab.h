#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/stacklab/Allocator.h"
#include "tools/stacklab/Workloads.h"

namespace STACKLAB {

struct TRunRecord {
    long Operations = 0;
    long PushesAccepted = 0;
    long PushesRefused = 0;
    long PushesBeforeRefusal = 0; // all accepted pushes when none was refused
    long Moved = 0;
    int Repackings = 0;
    // Cells moved since the start when the memory first held f elements; −1 if it never did.
    std::vector<long> MovedAtFill;
};

// Cells moved by one push: every stack whose base changed carried its elements along.
long CellsMoved(const std::vector<int>& BasesBefore, const std::vector<int>& CountsBefore,
                const TAllocator& After);

TRunRecord RunOnce(TAllocator& Method, const TWorkload& Load, std::uint64_t Seed);

struct TFillCost {
    double Mean = 0.0; // over the runs that reached the fill
    long Reached = 0;
};

struct TSummary {
    long Runs = 0;
    double MovedPerPush = 0.0;
    double RepackingsPer1000 = 0.0;
    double PushesBeforeRefusal = 0.0;
    std::vector<TFillCost> Curve; // index = elements held, 0 … cells
};

TSummary Summarize(const std::vector<TRunRecord>& Records, int Cells);

// The cost at a fill given in per cent of the memory, rounded up to whole cells.
const TFillCost& CostAtPercent(const TSummary& Summary, int Percent);

struct TLabResult {
    std::vector<const TWorkload*> Loads;
    std::vector<TMethod> Methods;
    std::vector<std::vector<TSummary>> Summaries; // [workload][method]
    std::uint64_t Seed = 0;
    int Runs = 0;
};

using TProgress = std::function<void(long Done, long Total)>;

// Run r of a workload gets the same seed under every method.
TLabResult RunLab(const std::vector<TMethod>& Methods, const std::vector<int>& WorkloadIndices, int Runs,
                  std::uint64_t Seed, const TProgress& Progress = {});

} // namespace STACKLAB
