#include "ProgramMethods.h"

#include "Strategies.h"

namespace STACKLAB {

TProgramAllocator::TProgramAllocator(int RelocMethod)
{
    switch (RelocMethod) {
    case 0:
        System = std::make_unique<DSTRUCT::TMultiStack>();
        break;
    case 1:
        System = std::make_unique<DSTRUCT::TSuperMultiStack>();
        break;
    case 2:
        System = std::make_unique<DSTRUCT::TComplexMultiStack>();
        break;
    default:
        System = std::make_unique<DSTRUCT::TAdaptMultiStack>([this] {
            return ClockStart +
                   static_cast<std::time_t>(Operations * MillisecondsPerOperation / 1000);
        });
        break;
    }
}

bool TProgramAllocator::Push(int Stack, int Value)
{
    System->Put(Stack, Value);
    ++Operations;
    const bool accepted = System->RetCode == 0;
    System->RetCode = 0;
    return accepted;
}

bool TProgramAllocator::Pop(int Stack)
{
    System->Get(Stack);
    ++Operations;
    const bool taken = System->RetCode == 0;
    System->RetCode = 0;
    return taken;
}

int TProgramAllocator::Base(int Stack) const
{
    return static_cast<int>(System->Stacks[Stack]->Mem - System->Memory);
}

int TProgramAllocator::Count(int Stack) const
{
    return System->Stacks[Stack]->DataCount;
}

std::vector<int> TProgramAllocator::Contents(int Stack) const
{
    const int* first = System->Memory + Base(Stack);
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
