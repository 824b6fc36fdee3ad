/*
 * Adapts a DSTRUCT stack system to the lab's allocator interface, so that it can be driven like
 * the reference methods. Each push or pop goes to the system, is counted, and has its outcome read
 * from RetCode, which is then cleared for the next operation. The count also drives the simulated
 * clock handed to the system at construction.
 */
#include "tools/stacklab/ProgramMethods.h"

#include "dstruct/Strategies.h"

namespace STACKLAB {

TProgramAllocator::TProgramAllocator(int RelocMethod)
{
    // The callback holds this object's address and reads the counter at each call. The division
    // keeps whole seconds: 19 operations add 0, 20 add 1.
    system_ = DSTRUCT::NewSystem(RelocMethod, [this] {
        return ClockStart + static_cast<std::time_t>(operations_ * MillisecondsPerOperation / 1000);
    });
}

bool TProgramAllocator::Push(int Stack, int Value)
{
    system_->Put(Stack, Value);
    ++operations_;
    const bool accepted = system_->RetCode == 0;
    system_->RetCode = 0;
    return accepted;
}

bool TProgramAllocator::Pop(int Stack)
{
    system_->Get(Stack);
    ++operations_;
    const bool taken = system_->RetCode == 0;
    system_->RetCode = 0;
    return taken;
}

int TProgramAllocator::Base(int Stack) const
{
    return static_cast<int>(system_->Stacks[Stack]->Mem - system_->Memory);
}

int TProgramAllocator::Count(int Stack) const { return system_->Stacks[Stack]->DataCount; }

std::vector<int> TProgramAllocator::Contents(int Stack) const
{
    const int* first = system_->Memory + Base(Stack);
    return {first, first + Count(Stack)};
}

std::vector<TMethod> ProgramMethods()
{
    const char* ids[] = {"equal", "trend", "combined", "adaptive"};
    const char* labels[] = {"0 equal share", "1 growth trend", "2 combined (Alpha 0)",
                            "3 adaptive (50 ms per op)"};
    std::vector<TMethod> methods;
    for (int m = 0; m < 4; ++m)
        methods.push_back({ids[m], labels[m], [m] { return std::make_unique<TProgramAllocator>(m); }});
    return methods;
}

} // namespace STACKLAB
