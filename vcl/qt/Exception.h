#pragma once

#include <stdexcept>

namespace VCL {

// The platform's error, shown by the application's exception display when it escapes.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace VCL
