#include "vcl/web/Timer.h"

#include <emscripten/html5.h>

namespace VCL {

TTimer::~TTimer() { SetEnabled(false); }

// A running timer takes a new interval at once, as the platform's timer does.
void TTimer::SetInterval(int Milliseconds)
{
    interval_ = Milliseconds;
    if (Enabled()) {
        SetEnabled(false);
        SetEnabled(true);
    }
}

void TTimer::SetEnabled(bool Enabled)
{
    if (Enabled == this->Enabled())
        return;
    if (!Enabled) {
        emscripten_clear_interval(id_);
        id_ = 0;
        return;
    }
    id_ = emscripten_set_interval(
        [](void* self) {
            auto* timer = static_cast<TTimer*>(self);
            if (timer->OnTimer)
                timer->OnTimer();
        },
        interval_, this);
}

} // namespace VCL
