#include "web/WebView.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <string_view>

#include "form/Controls.h"

EM_JS(void, web_render, (const char* batch, int length), { DSView.render(UTF8ToString(batch, length)); });

namespace WEB {

namespace {

using FORM::TControl;
using C = TControl;

constexpr char RecordEnd = '\x1e';
constexpr char FieldEnd = '\x1f';
constexpr char Escape = '\x1b';

class TRecord {
public:
    TRecord(std::string& Batch, char Kind) : batch_(Batch)
    {
        if (!batch_.empty())
            batch_ += RecordEnd;
        batch_ += Kind;
    }

    TRecord& Name(std::string_view Name)
    {
        batch_ += FieldEnd;
        batch_ += Name;
        return *this;
    }

    TRecord& Text(std::string_view Text)
    {
        batch_ += FieldEnd;
        for (const char c : Text) {
            switch (c) {
            case Escape: Escaped('0'); break;
            case RecordEnd: Escaped('1'); break;
            case FieldEnd: Escaped('2'); break;
            case '\0': Escaped('3'); break;
            default: batch_ += c; break;
            }
        }
        return *this;
    }

    TRecord& Flag(bool Flag)
    {
        batch_ += FieldEnd;
        if (Flag)
            batch_ += '1';
        return *this;
    }

    TRecord& Number(int Number)
    {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, Number).ptr;
        batch_ += FieldEnd;
        batch_.append(digits, end);
        return *this;
    }

private:
    void Escaped(char Code)
    {
        batch_ += Escape;
        batch_ += Code;
    }

    std::string& batch_;
};

} // namespace

void TWebView::Show(const FORM::TShownState& State, const FORM::TShownChanges& Changes)
{
    using namespace FORM;
    batch_.clear();
    for (int k = 0; k < static_cast<int>(C::Timer1); ++k) {
        const auto control = static_cast<TControl>(k);
        const std::uint16_t fields = Changes.Of(control);
        if (fields == 0)
            continue;
        const TControlShown& shown = State.At(control);
        TRecord record(batch_, 'c');
        record.Name(ControlName(control)).Number(fields);
        if (fields & sfText)
            record.Text(shown.Text).Flag(shown.ErrorText);
        if (fields & sfEnabled)
            record.Flag(shown.Enabled);
        if (fields & sfChecked)
            record.Flag(shown.Checked);
        if (fields & sfVisible)
            record.Flag(shown.Visible);
        if (fields & sfReadOnly)
            record.Flag(shown.ReadOnly);
        if (fields & sfTabStop)
            record.Flag(shown.TabStop);
        if (fields & sfRange)
            record.Number(shown.Minimum).Number(shown.Maximum);
        if (fields & sfValue)
            record.Number(shown.Value);
        if (fields & sfRect)
            record.Number(shown.Rect.Left)
                .Number(shown.Rect.Top)
                .Number(shown.Rect.Width)
                .Number(shown.Rect.Height);
    }
    if (Changes.OuterSize)
        TRecord(batch_, 'w').Number(State.OuterWidth).Number(State.OuterHeight);
    if (Changes.Scroll)
        TRecord(batch_, 's')
            .Name(ControlName(C::ScrollBox1))
            .Number(State.Scroll.Left)
            .Number(State.Scroll.Right);
    const int panels = (Changes.History ? PanelsHistory : 0) | (Changes.Repackings ? PanelsRepacking : 0);
    if (panels != 0)
        TRecord(batch_, 'p').Number(panels);
    if (!batch_.empty())
        web_render(batch_.data(), static_cast<int>(batch_.size()));
}

} // namespace WEB
