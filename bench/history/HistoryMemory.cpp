// Measures the memory the window's history holds: bench_history [operations]. Runs random
// operations of the user and of both timers through the core until the history is full (10 000
// states, the oldest dropped), then prints the heap the history gives back when it is cleared,
// per state and in all, beside the history's own count (THistory::MemoryBytes).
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
        core.btnStkAddClick();
    } else if (roll < 70 && view.Enabled(C::btnStkRead)) {
        core.btnStkReadClick();
    } else if (roll < 74) {
        const C group[] = {C::rbStack, C::rbQueue, C::rbNStacks};
        view.UserChecks(group[random() % 3], true);
    } else if (roll < 80 && core.StructKind == FORM::skNStacks) {
        view.UserSlides(C::tbActive, static_cast<int>(random() % 10));
    } else if (roll < 82 && core.StructKind == FORM::skNStacks) {
        const C group[] = {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3};
        view.UserChecks(group[random() % 4], true);
    } else if (core.StructKind == FORM::skNStacks) {
        core.Timer2Timer();
    } else {
        core.Timer1Timer();
    }
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

int main(int argc, char** argv)
{
    const int operations = argc > 1 ? std::atoi(argv[1]) : 3 * FORM::HistoryLimit;
    RecordingView view;
    FORM::TFormCore core(view);
    view.core = &core;
    core.FormCreate(view.Form());
    core.SeedRandom(1);
    core.FormResize();
    std::mt19937 random(1);
    for (int k = 0; k < operations; ++k) {
        Operate(core, view, random);
        // The recording images keep every call ever drawn; they are no part of the history.
        view.chain.Calls = {};
        view.map.Calls = {};
    }

    const FORM::THistory& history = core.History();
    const int states = history.Count() + 1;
    const int dropped = history.Dropped();
    const std::size_t counted = history.MemoryBytes();
    const long long repackings =
        static_cast<long long>(core.Repackings().size() * sizeof(DSTRUCT::TRepacking));
    const long long before = liveBytes;
    core.FormCreate(view.Form()); // starts the history afresh and drops the repacking records
    const long long freed = before - liveBytes - repackings;

    std::printf("operations %d, states kept %d, entries dropped %d\n", operations, states, dropped);
    std::printf("sizeof: state %zu, system %zu, stack or queue %zu (+ cells), entry %zu bytes\n",
                sizeof(FORM::TFormState), sizeof(DSTRUCT::TSystemState), sizeof(DSTRUCT::TLinearState),
                sizeof(FORM::THistoryEntry));
    std::printf("heap freed by clearing the history: %lld bytes, %.0f bytes per state\n", freed,
                static_cast<double>(freed) / states);
    std::printf("the history's own count:            %zu bytes, %.0f bytes per state\n", counted,
                static_cast<double>(counted) / states);
    std::printf("for %d states: %.2f MB\n", FORM::HistoryLimit,
                static_cast<double>(freed) / states * FORM::HistoryLimit / (1024.0 * 1024.0));
    return 0;
}
