#pragma once

#include <ctime>
#include <memory>

#include "dstruct/MultiStack.h"
#include "tools/stacklab/Allocator.h"

namespace STACKLAB {

// One of the program's four systems of stacks, seen as an allocator. The adaptive one reads a
// simulated clock that advances 50 ms with each operation, as under the automatic dynamics.
class TProgramAllocator : public TAllocator {
public:
    explicit TProgramAllocator(int RelocMethod);

    int StackCount() const override { return DSTRUCT::StackCount; }
    int CellCount() const override { return DSTRUCT::MemLimit; }
    bool Push(int Stack, int Value) override;
    bool Pop(int Stack) override;
    int Base(int Stack) const override;
    int Count(int Stack) const override;
    int Repackings() const override { return system_->GetRelocCount(); }
    std::vector<int> Contents(int Stack) const override;

    DSTRUCT::TMultiStack& Raw() { return *system_; }

    static constexpr std::time_t ClockStart = 1700000000;
    static constexpr long MillisecondsPerOperation = 50;

private:
    long operations_ = 0;
    std::unique_ptr<DSTRUCT::TMultiStack> system_;
};

std::vector<TMethod> ProgramMethods();

} // namespace STACKLAB
