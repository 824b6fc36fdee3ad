#include "web/WebView.h"

#include <emscripten/emscripten.h>

// UTF-16 code units become a string without a decoder, whose call costs more than all of a tick's
// encoding; a few thousand at a time, as a call takes only so many arguments.
EM_JS(void, web_render, (const char16_t* batch, int length), {
    const units = HEAPU16.subarray(batch >> 1, (batch >> 1) + length);
    let text = '';
    for (let at = 0; at < length; at += 4096)
        text += String.fromCharCode.apply(null, units.subarray(at, at + 4096));
    DS.view.render(text);
});

namespace WEB {

void TWebView::Show(const FORM::TShownState& State, const FORM::TShownChanges& Changes)
{
    const std::u16string& batch = batch_.Encode(State, Changes);
    if (!batch.empty())
        web_render(batch.data(), static_cast<int>(batch.size()));
}

} // namespace WEB
