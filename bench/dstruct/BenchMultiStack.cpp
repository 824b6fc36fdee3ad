#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "dstruct/MultiStack.h"
#include "dstruct/Repacking.h"
#include "dstruct/Strategies.h"

using namespace DSTRUCT;

// Every allocation of the process is counted, so a benchmark can show that the operations it
// times allocate nothing once the system exists.
namespace {
long gAllocations = 0;
}

__attribute__((noinline)) void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

template <int Method>
std::unique_ptr<TMultiStack> Make()
{
    return NewSystem(Method);
}

void ReportAllocations(benchmark::State& state, long allocations)
{
    state.counters["allocs"] = static_cast<double>(allocations);
}

void BM_Memmove50Cells(benchmark::State& state)
{
    std::array<int, MemLimit + 1> cells{};
    int shift = 1;
    for (auto _ : state) {
        std::memmove(cells.data() + shift, cells.data() + 1 - shift, MemLimit * sizeof(int));
        shift ^= 1;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memmove50Cells);

void BM_PushAndPopWithoutRepacking(benchmark::State& state)
{
    TMultiStack s;
    int value = 3;
    const long before = gAllocations;
    for (auto _ : state) {
        s.Put(4, value);
        benchmark::DoNotOptimize(s.Get(4));
    }
    ReportAllocations(state, gAllocations - before);
    if (s.RelocCount != 0 || s.RetCode != 0)
        state.SkipWithError("the push repacked or failed");
}
BENCHMARK(BM_PushAndPopWithoutRepacking);

// 49 elements: stacks 0 … 8 full with 5 each, stack 9 holding 4 in its 5 cells. A push onto
// stack 0 then repacks with no cell to spare and moves stacks 1 … 9 up by one; the pop that
// follows leaves stack 9 full, so the next push onto stack 9 repacks and moves them back down.
// Every iteration is one repacking push and one plain pop, whatever the strategy. With
// recording on, every repacking also fills a record of what it used and did.
void BM_RepackingPushAndPop(benchmark::State& state, std::unique_ptr<TMultiStack> (*make)(), bool recording)
{
    auto system = make();
    TMultiStack& s = *system;
    TRepacking record;
    if (recording)
        s.RecordRepackings(&record);
    for (int k = 0; k < StackCount; ++k)
        for (int j = 0; j < (k == StackCount - 1 ? 4 : 5); ++j)
            s.Put(k, j);
    int value = 7;
    int target = 0;
    const long before = gAllocations;
    for (auto _ : state) {
        s.Put(target, value);
        benchmark::DoNotOptimize(s.Get(target));
        target = StackCount - 1 - target;
    }
    ReportAllocations(state, gAllocations - before);
    if (s.RelocCount != static_cast<int>(state.iterations()) || s.RetCode != 0)
        state.SkipWithError("not every push repacked");
    if (recording && record.Number != s.RelocCount)
        state.SkipWithError("the record missed a repacking");
}
BENCHMARK_CAPTURE(BM_RepackingPushAndPop, EqualShare, &Make<0>, false);
BENCHMARK_CAPTURE(BM_RepackingPushAndPop, GrowthTrend, &Make<1>, false);
BENCHMARK_CAPTURE(BM_RepackingPushAndPop, Combined, &Make<2>, false);
BENCHMARK_CAPTURE(BM_RepackingPushAndPop, Adaptive, &Make<3>, false);
BENCHMARK_CAPTURE(BM_RepackingPushAndPop, EqualShare_recording_on, &Make<0>, true);
BENCHMARK_CAPTURE(BM_RepackingPushAndPop, GrowthTrend_recording_on, &Make<1>, true);
BENCHMARK_CAPTURE(BM_RepackingPushAndPop, Combined_recording_on, &Make<2>, true);
BENCHMARK_CAPTURE(BM_RepackingPushAndPop, Adaptive_recording_on, &Make<3>, true);

// 50 pushes onto stacks drawn at random fill a new system, repacking on the way. New systems
// are built in batches outside the timed part; one iteration fills a whole batch.
void BM_FillFromEmpty(benchmark::State& state, std::unique_ptr<TMultiStack> (*make)())
{
    constexpr int Batch = 64;
    std::array<int, MemLimit> order{};
    std::mt19937 rng(5);
    for (int& k : order)
        k = static_cast<int>(rng() % StackCount);
    std::vector<std::unique_ptr<TMultiStack>> batch(Batch);
    long allocations = 0;
    long failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& s : batch)
            s = make();
        state.ResumeTiming();
        const long before = gAllocations;
        for (auto& s : batch) {
            for (int j = 0; j < MemLimit; ++j) {
                s->Put(order[j], j);
                failures += s->RetCode != 0;
            }
        }
        allocations += gAllocations - before;
    }
    ReportAllocations(state, allocations);
    state.counters["per_fill"] =
        benchmark::Counter(Batch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (failures != 0)
        state.SkipWithError("a push failed before the memory was full");
}
BENCHMARK_CAPTURE(BM_FillFromEmpty, EqualShare, &Make<0>);
BENCHMARK_CAPTURE(BM_FillFromEmpty, GrowthTrend, &Make<1>);
BENCHMARK_CAPTURE(BM_FillFromEmpty, Combined, &Make<2>);
BENCHMARK_CAPTURE(BM_FillFromEmpty, Adaptive, &Make<3>);

// Prints, after the usual table, every result as a multiple of the 50-cell memmove measured in
// the same run: the yardstick that a repacking push is held to. CPU time, so that other load
// on the machine does not count.
class AgainstMemmove : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration;
            if (run.error_occurred || !(single || run.aggregate_name == "median"))
                continue;
            double ns = run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto fill = run.counters.find("per_fill");
            if (fill != run.counters.end())
                ns = fill->second.value * 1e9;
            results_.push_back({run.benchmark_name(), ns});
        }
    }

    void PrintRatios() const
    {
        double memmove = 0.0;
        for (const auto& r : results_)
            if (r.name.rfind("BM_Memmove50Cells", 0) == 0)
                memmove = r.ns;
        if (memmove <= 0.0)
            return;
        std::printf("\n%-48s %10s %10s\n", "operation (CPU time)", "ns", "x memmove");
        for (const auto& r : results_) {
            std::string name = r.name.rfind("BM_", 0) == 0 ? r.name.substr(3) : r.name;
            if (r.name.rfind("BM_FillFromEmpty", 0) == 0)
                name += " (one fill)";
            const std::string recording = "_recording_on";
            const auto at = name.find(recording);
            if (at != std::string::npos)
                name.replace(at, recording.size(), " (recording on)");
            std::printf("%-48s %10.1f %10.1f\n", name.c_str(), r.ns, r.ns / memmove);
        }
    }

private:
    struct Result {
        std::string name;
        double ns;
    };
    std::vector<Result> results_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    AgainstMemmove reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
