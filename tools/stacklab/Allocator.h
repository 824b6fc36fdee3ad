#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace STACKLAB {

// One way of keeping several sequential stacks in one memory. The lab measures every method
// only through this view: the bases and counts before and after each push.
class TAllocator {
public:
    virtual ~TAllocator() = default;
    virtual int StackCount() const = 0;
    virtual int CellCount() const = 0;
    // False when the push is refused for lack of memory; nothing has changed then.
    virtual bool Push(int Stack, int Value) = 0;
    // False on an empty stack, which stays as it was.
    virtual bool Pop(int Stack) = 0;
    virtual int Base(int Stack) const = 0;
    virtual int Count(int Stack) const = 0;
    virtual int Repackings() const = 0;
    // Bottom to top.
    virtual std::vector<int> Contents(int Stack) const = 0;
};

struct TMethod {
    std::string Id;
    std::string Label;
    std::function<std::unique_ptr<TAllocator>()> Make;
};

} // namespace STACKLAB
