/*
 * Turns two snapshots of the window into a set of changes, one bit mask per control and a flag for
 * each window-wide part, so that a front-end can redraw only what differs. Any() tells whether
 * such a set holds anything at all. The text of a spin edit is also read here, with 1 standing in
 * for whatever is not a whole number.
 */
#include "form/Shown.h"

#include <algorithm>
#include <charconv>

namespace FORM {

bool TShownChanges::Any() const
{
    return OuterSize || FixedHeight || Scroll || Announcement || History || Repackings || Player ||
           Explanation || std::any_of(Fields.begin(), Fields.end(), [](std::uint16_t f) { return f != 0; });
}

TShownChanges CompareShown(const TShownState& Before, const TShownState& After)
{
    // History and Repackings stay false in the result, since TShownState holds nothing to compare
    // for them.
    TShownChanges changes;
    for (std::size_t k = 0; k < After.Controls.size(); ++k) {
        const TControlShown& a = Before.Controls[k];
        const TControlShown& b = After.Controls[k];
        std::uint16_t fields = 0;
        if (a.Text != b.Text || a.ErrorText != b.ErrorText)
            fields |= sfText;
        if (a.Enabled != b.Enabled)
            fields |= sfEnabled;
        if (a.Checked != b.Checked)
            fields |= sfChecked;
        if (a.Visible != b.Visible)
            fields |= sfVisible;
        if (a.ReadOnly != b.ReadOnly)
            fields |= sfReadOnly;
        if (a.TabStop != b.TabStop)
            fields |= sfTabStop;
        if (a.Value != b.Value)
            fields |= sfValue;
        if (a.Minimum != b.Minimum || a.Maximum != b.Maximum)
            fields |= sfRange;
        if (a.Rect != b.Rect)
            fields |= sfRect;
        if (a.Description != b.Description)
            fields |= sfDescription;
        changes.Fields[k] = fields;
    }
    changes.OuterSize = Before.OuterWidth != After.OuterWidth || Before.OuterHeight != After.OuterHeight;
    changes.FixedHeight = Before.FixedHeight != After.FixedHeight;
    // The comparison takes in Serial, so a repeated request for the same columns still counts as a
    // change.
    changes.Scroll = Before.Scroll != After.Scroll;
    changes.Announcement = Before.Announcement != After.Announcement;
    changes.Player = Before.Companions.Player != After.Companions.Player;
    changes.Explanation = Before.Companions.Explanation != After.Companions.Explanation;
    return changes;
}

int SpinTextValue(const std::string& Text)
{
    const auto first = Text.find_first_not_of(' ');
    const auto last = Text.find_last_not_of(' ');
    // Empty or blank text ends here, before npos could be used as an offset.
    if (first == std::string::npos)
        return 1;
    const char* begin = Text.data() + first;
    const char* end = Text.data() + last + 1;
    // from_chars takes a minus but no plus, so one plus is skipped: "+5" gives 5. Before a minus
    // it stays, so that "+-5" fails and counts as 1.
    if (*begin == '+' && begin + 1 != end && begin[1] != '-')
        ++begin;
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12a" stops at the letter and gives 1, as does a number too
    // large for int.
    return error == std::errc() && stop == end && begin != end ? value : 1;
}

} // namespace FORM
