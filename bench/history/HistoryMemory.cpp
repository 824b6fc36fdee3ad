// Measures the memory the window's history holds: bench_history [operations]. Runs Timer2's ticks
// of the system (10 000 by default), then random operations of the user and of both timers three
// times as many, and prints for each the heap the history gives back when it is cleared, per
// state, beside the history's own count (THistory::MemoryBytes) and the growth of the heap and of
// the resident set over the run.
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>

#include "form/FormCore.h"
#include "tests/form/RecordingView.h"

namespace {

std::atomic<long long> liveBytes{0};

void* Allocate(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    liveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}

void Release(void* p) noexcept
{
    if (p == nullptr)
        return;
    liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

using C = FORM::TControl;

// One random operation, as the user or a timer would make it.
void Operate(FORM::TFormCore& core, RecordingView& view, std::mt19937& random)
{
    const int roll = static_cast<int>(random() % 100);
    if (roll < 45 && view.Enabled(C::btnStkAdd)) {
        core.OnClicked(FORM::TControl::btnStkAdd);
    } else if (roll < 70 && view.Enabled(C::btnStkRead)) {
        core.OnClicked(FORM::TControl::btnStkRead);
    } else if (roll < 74) {
        const C group[] = {C::rbStack, C::rbQueue, C::rbNStacks};
        view.UserChecks(group[random() % 3], true);
    } else if (roll < 80 && core.Model().StructKind == FORM::skNStacks) {
        view.UserSlides(C::tbActive, static_cast<int>(random() % 10));
    } else if (roll < 82 && core.Model().StructKind == FORM::skNStacks) {
        const C group[] = {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3};
        view.UserChecks(group[random() % 4], true);
    } else if (core.Model().StructKind == FORM::skNStacks) {
        core.Tick(FORM::TControl::Timer2);
    } else {
        core.Tick(FORM::TControl::Timer1);
    }
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

// The resident set, in bytes.
long long ResidentBytes()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    char line[256];
    long long kb = 0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmRSS: %lld kB", &kb) == 1)
            break;
    std::fclose(status);
    return kb * 1024;
}

// Runs Operations steps of one kind, then prints what the history holds per entry.
void Measure(const char* Name, int Operations, bool Timer2Only)
{
    RecordingView view;
    FORM::TFormCore core(view);
    view.core = &core;
    core.FormCreate(view.Form());
    core.SeedRandom(1);
    core.FormResize();
    if (Timer2Only) {
        view.UserChecks(C::rbNStacks, true);
        view.UserChecks(C::chbAuto2, true);
    }
    std::mt19937 random(1);
    const long long residentBefore = ResidentBytes();
    const long long liveBefore = liveBytes;
    for (int k = 0; k < Operations; ++k) {
        if (Timer2Only)
            core.OnTimer(C::Timer2);
        else
            Operate(core, view, random);
        // The recording images keep every call ever drawn; they are no part of the history.
        view.chain.Calls = {};
        view.map.Calls = {};
    }
    const long long residentAfter = ResidentBytes();

    const FORM::THistory& history = core.History();
    const int states = history.Count() + 1;
    const int dropped = history.Dropped();
    const std::size_t counted = history.MemoryBytes();
    const long long repackings = static_cast<long long>(core.Repackings().size() * sizeof(DSTRUCT::TRepacking));
    const long long before = liveBytes;
    core.FormCreate(view.Form()); // starts the history afresh and drops the repacking records
    const long long freed = before - liveBytes - repackings;

    std::printf("%s: operations %d, states kept %d, entries dropped %d\n", Name, Operations, states, dropped);
    std::printf("  heap freed by clearing the history: %lld bytes, %.0f bytes per state\n", freed,
                static_cast<double>(freed) / states);
    std::printf("  the history's own count:            %zu bytes, %.0f bytes per state\n", counted,
                static_cast<double>(counted) / states);
    std::printf("  heap grown over the run:            %.0f bytes per state (repacking records included)\n",
                static_cast<double>(before - liveBefore) / states);
    std::printf("  resident set grown over the run:    %.0f bytes per state\n",
                static_cast<double>(residentAfter - residentBefore) / states);
}

} // namespace

int main(int argc, char** argv)
{
    const int operations = argc > 1 ? std::atoi(argv[1]) : FORM::HistoryLimit;
    std::printf(
        "sizeof: stored state %zu, whole state %zu, system %zu, entry %zu bytes; a whole state every %d\n",
        sizeof(FORM::TStoredState), sizeof(FORM::TModel), sizeof(DSTRUCT::TSystemState),
        sizeof(FORM::THistoryEntry), FORM::KeyframeInterval);
    Measure("Timer2 ticks of the system", operations, true);
    Measure("random operations of the user and both timers", 3 * operations, false);
    return 0;
}
