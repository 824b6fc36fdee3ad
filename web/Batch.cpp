/*
 * Turns one step's changes into the UTF-16 text the page applies. Encode walks the controls and
 * then the window-wide changes, and opens a TRecord for each thing that changed. The record
 * appends straight to the batch's own string, so one record must be complete before the next is
 * opened. Texts come in as UTF-8 and pass through NextCodePoint, which replaces malformed bytes,
 * before they are escaped and written.
 */
#include "web/Batch.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "form/Controls.h"

namespace WEB {

namespace {

using FORM::TControl;
using C = TControl;

constexpr char16_t RecordEnd = u'\x1e';
constexpr char16_t FieldEnd = u'\x1f';
constexpr char16_t Escape = u'\x1b';

// The code point of the UTF-8 sequence at Text[At], which it steps past; a byte that starts no
// whole sequence is U+FFFD.
char32_t NextCodePoint(std::string_view Text, std::size_t& At)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(Text[k]); };
    const unsigned char lead = byte(At);
    const int length = lead < 0x80         ? 1
                       : lead >> 5 == 0x6  ? 2
                       : lead >> 4 == 0xE  ? 3
                       : lead >> 3 == 0x1E ? 4
                                           : 0;
    // Checked before any later byte is read, so a sequence cut off by the end of the text is never
    // read past it. Length 0 covers stray continuation bytes and leads from 0xF8 up.
    if (length == 0 || At + length > Text.size()) {
        ++At;
        return 0xFFFD;
    }
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        // Only the lead is stepped past, so the byte that broke the sequence is read afresh: E2 41
        // 42 gives U+FFFD, then A and B.
        if (byte(At + k) >> 6 != 0x2) {
            ++At;
            return 0xFFFD;
        }
        point = point << 6 | (byte(At + k) & 0x3F);
    }
    At += static_cast<std::size_t>(length);
    return point;
}

class TRecord {
public:
    TRecord(std::u16string& Batch, char Kind) : batch_(Batch)
    {
        // The separator goes before every record but the first, so the text must start empty and
        // never ends in one.
        if (!batch_.empty())
            batch_ += RecordEnd;
        batch_ += static_cast<char16_t>(Kind);
    }

    // Copied byte by byte with no escaping, so a name must be ASCII and free of the separators.
    TRecord& Name(std::string_view Name)
    {
        batch_ += FieldEnd;
        for (const char c : Name)
            batch_ += static_cast<char16_t>(c);
        return *this;
    }

    TRecord& Text(std::string_view Text)
    {
        batch_ += FieldEnd;
        for (std::size_t at = 0; at < Text.size();) {
            const char32_t c = NextCodePoint(Text, at);
            switch (c) {
            case Escape: Escaped('0'); break;
            case RecordEnd: Escaped('1'); break;
            case FieldEnd: Escaped('2'); break;
            default:
                if (c < 0x10000) {
                    batch_ += static_cast<char16_t>(c);
                } else {
                    // A surrogate pair: U+1F600 less 0x10000 is 0xF600, giving 0xD800 + 0x3D =
                    // 0xD83D and 0xDC00 + 0x200 = 0xDE00.
                    batch_ += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
                    batch_ += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
                }
                break;
            }
        }
        return *this;
    }

    TRecord& Flag(bool Flag)
    {
        // Written for false too: the empty field keeps the later ones in their places.
        batch_ += FieldEnd;
        if (Flag)
            batch_ += u'1';
        return *this;
    }

    TRecord& Number(int Number)
    {
        // Room for the longest int, the 11 characters of -2147483648, so to_chars cannot run out.
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, Number).ptr;
        batch_ += FieldEnd;
        for (const char* d = digits; d != end; ++d)
            batch_ += static_cast<char16_t>(*d);
        return *this;
    }

private:
    void Escaped(char Code)
    {
        batch_ += Escape;
        batch_ += static_cast<char16_t>(Code);
    }

    std::u16string& batch_;
};

} // namespace

// The result refers to text_, which the next call overwrites.
const std::u16string& TBatch::Encode(const FORM::TShownState& State, const FORM::TShownChanges& Changes)
{
    using namespace FORM;
    text_.clear();
    // Relies on the order of TControl: Timer1 and whatever follows it are left out.
    for (int k = 0; k < static_cast<int>(C::Timer1); ++k) {
        const auto control = static_cast<TControl>(k);
        const std::uint16_t fields = Changes.Of(control);
        if (fields == 0)
            continue;
        const TControlShown& shown = State.At(control);
        TRecord record(text_, 'c');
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
        if (fields & sfDescription)
            record.Text(shown.Description);
    }
    if (Changes.OuterSize)
        TRecord(text_, 'w').Number(State.OuterWidth).Number(State.OuterHeight);
    if (Changes.Scroll)
        TRecord(text_, 's')
            .Name(ControlName(C::ScrollBox1))
            .Number(State.Scroll.Left)
            .Number(State.Scroll.Right);
    if (Changes.Announcement)
        TRecord(text_, 'a').Text(State.Announcement.Text);
    const bool repacking = Changes.Repackings || Changes.Player || Changes.Explanation;
    // The bits combine: history and repacking together send 3.
    const int panels = (Changes.History ? PanelsHistory : 0) | (repacking ? PanelsRepacking : 0);
    if (panels != 0)
        TRecord(text_, 'p').Number(panels);
    return text_;
}

} // namespace WEB
