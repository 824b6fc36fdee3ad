#pragma once

#include <functional>

namespace VCL {

// A timer of the page: calls OnTimer every Interval milliseconds while enabled. Off at first.
class TTimer {
public:
    TTimer() = default;
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    void SetInterval(int Milliseconds);
    int Interval() const { return interval_; }
    void SetEnabled(bool Enabled);
    bool Enabled() const { return id_ != 0; }

    std::function<void()> OnTimer;

private:
    int interval_ = 1000;
    long id_ = 0;
};

} // namespace VCL
