#pragma once

#include <cstddef>

namespace AVI::TEST {

// The most heap the test process held at once since this was made, above what it held then.
// Counts every operator new of the process: the test binary replaces the global allocator.
class TPeakHeap {
public:
    TPeakHeap();
    std::size_t Bytes() const;

private:
    std::size_t baseline_;
};

} // namespace AVI::TEST
