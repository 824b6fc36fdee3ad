/*
 * Stands in for a form's window: it holds the controls' state, lets a test act as the user and
 * takes the core's answers. The constructor sets the starting state, Form() hands it out as a
 * snapshot, and Show() writes back just the fields whose change bits are set. The User… methods
 * and Resize update the view first and call core last, so whatever core shows in reply lands on
 * top of the input. With core null the input changes the view alone.
 */
#include "tests/form/RecordingView.h"

#include <algorithm>
#include <vector>

namespace {

using C = FORM::TControl;

struct Initial {
    C control;
    FORM::TRect rect;
};

// Places and sizes from the form; the layout pass and the height rule read them.
const Initial Places[] = {
    {C::GroupBox1, {2, 45, 375, 224}},  {C::Panel1, {316, 51, 60, 58}},
    {C::GroupBox2, {3, 270, 374, 248}}, {C::GroupBox3, {2, 1, 375, 43}},
    {C::ScrollBox1, {5, 69, 366, 70}},  {C::imgStk, {0, 0, 362, 313}},
    {C::GroupBox5, {5, 141, 364, 77}},  {C::Label5, {198, 16, 107, 13}},
    {C::Label6, {11, 32, 129, 13}},     {C::Label7, {193, 32, 128, 13}},
    {C::chbAuto, {12, 15, 90, 16}},     {C::tbInOut, {3, 46, 182, 27}},
    {C::tbTime, {183, 46, 178, 27}},    {C::edMaxCol, {313, 10, 45, 22}},
    {C::prbarMem, {139, 24, 191, 16}},  {C::edMem, {335, 21, 33, 21}},
    {C::tbActive, {151, 47, 184, 21}},  {C::edActive, {335, 46, 33, 21}},
    {C::edReloc, {335, 112, 33, 21}},   {C::prbarReloc, {139, 115, 191, 16}},
    {C::Bevel3, {4, 72, 366, 37}},      {C::imgNStks, {7, 75, 360, 30}},
    {C::GroupBox4, {7, 136, 361, 86}},
};

} // namespace

RecordingView::RecordingView()
{
    for (const Initial& i : Places)
        At(i.control).rect = i.rect;
    At(C::edStkAdd).text = "5";
    At(C::edStkLen).text = "0";
    At(C::edMem).text = "0%";
    At(C::edActive).text = "1";
    At(C::edReloc).text = "0";
    At(C::GroupBox1).text = "Стек";
    // Replaces the whole Control, so the values must follow its field order: text, four flags,
    // value, minimum, maximum, rect, errorText, tabStop, description. The old rect is passed back
    // in, which needs the Places loop to have run.
    At(C::edMaxCol) = {"1", false, false, true, false, 1, 1, 1, At(C::edMaxCol).rect, "", true, ""};
    for (C c : {C::Label5, C::Label6, C::Label7})
        At(c).enabled = false;
    for (C c : {C::tbInOut, C::tbTime}) {
        At(c).enabled = false;
        At(c).value = 20;
        At(c).minimum = 1;
        At(c).maximum = 40;
    }
    At(C::tbActive).maximum = 9;
    At(C::prbarMem).maximum = 100;
    At(C::prbarReloc).maximum = 100;
    // rbStack and rbReloc0 head the two groups in UserChecks, so both groups start with one button
    // checked.
    for (C c : {C::chbStkRand, C::rbStack, C::rbReloc0})
        At(c).checked = true;
    At(C::GroupBox2).visible = false;
}

FORM::TShownState RecordingView::Form() const
{
    FORM::TShownState form;
    for (int k = 0; k < FORM::ControlCount; ++k) {
        const Control& c = controls_[k];
        FORM::TControlShown& shown = form.Controls[static_cast<std::size_t>(k)];
        shown.Text = c.text;
        shown.ErrorText = !c.errorText.empty();
        shown.Enabled = c.enabled;
        shown.Checked = c.checked;
        shown.Visible = c.visible;
        shown.ReadOnly = c.readOnly;
        shown.TabStop = c.tabStop;
        shown.Value = c.value;
        shown.Minimum = c.minimum;
        shown.Maximum = c.maximum;
        shown.Rect = c.rect;
    }
    // Control::enabled defaults to true and Show() does not touch the timers' entries, so the loop
    // above would report both timers as running; the timers map holds the real state.
    for (C timer : {C::Timer1, C::Timer2})
        form.At(timer).Enabled = timers.contains(timer);
    form.OuterWidth = width_;
    form.OuterHeight = height_;
    return form;
}

void RecordingView::Show(const FORM::TShownState& state, const FORM::TShownChanges& changes)
{
    ++shows;
    lastChanges = changes;
    // Timer1 and whatever follows it in the enum are left out; both timers go through the map
    // below.
    for (int k = 0; k < static_cast<int>(C::Timer1); ++k) {
        const std::uint16_t fields = changes.Fields[static_cast<std::size_t>(k)];
        const FORM::TControlShown& shown = state.Controls[static_cast<std::size_t>(k)];
        Control& c = controls_[k];
        if (fields & FORM::sfText) {
            c.text = shown.Text;
            c.errorText = shown.ErrorText ? shown.Text : std::string();
        }
        if (fields & FORM::sfEnabled)
            c.enabled = shown.Enabled;
        if (fields & FORM::sfChecked)
            c.checked = shown.Checked;
        if (fields & FORM::sfVisible)
            c.visible = shown.Visible;
        if (fields & FORM::sfReadOnly)
            c.readOnly = shown.ReadOnly;
        if (fields & FORM::sfTabStop)
            c.tabStop = shown.TabStop;
        if (fields & FORM::sfValue)
            c.value = shown.Value;
        if (fields & FORM::sfRange) {
            c.minimum = shown.Minimum;
            c.maximum = shown.Maximum;
        }
        if (fields & FORM::sfRect)
            c.rect = shown.Rect;
        if (fields & FORM::sfDescription)
            c.description = shown.Description;
    }
    if (changes.Announcement)
        announced.push_back(state.Announcement.Text);
    for (C timer : {C::Timer1, C::Timer2}) {
        // Either bit is enough: a new interval for a running timer must replace the stored one
        // even when it was enabled before.
        if (!(changes.Of(timer) & (FORM::sfEnabled | FORM::sfValue)))
            continue;
        if (state.At(timer).Enabled)
            timers[timer] = state.At(timer).Value;
        else
            timers.erase(timer);
    }
    // Equal limits pin later drags: at a fixed height of 600, SetOuterHeight(700) ends at 600. The
    // current height changes here through OuterSize alone.
    if (changes.FixedHeight) {
        minHeight_ = state.FixedHeight;
        maxHeight_ = state.FixedHeight;
    }
    // Written directly, not through Resize, so the core's own sizing is not reported back to it as
    // OnResized.
    if (changes.OuterSize) {
        width_ = state.OuterWidth;
        height_ = state.OuterHeight;
    }
    if (changes.Scroll)
        scrolled = {state.Scroll.Left, state.Scroll.Right};
    historyChanges += changes.History;
    repackingsRecorded += changes.Repackings;
    if (changes.Player || changes.Explanation)
        companions = state.Companions;
    explanationsShown += changes.Explanation;
    if (changes.Player)
        playerTimer = state.Companions.Player.TimerInterval();
}

void RecordingView::UserClicks(C c)
{
    if (At(c).enabled && core != nullptr)
        core->OnClicked(c);
}

void RecordingView::UserChecks(C c, bool checked)
{
    static const std::vector<std::vector<C>> groups = {
        {C::rbStack, C::rbQueue, C::rbNStacks}, {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3}};
    if (!At(c).enabled)
        return;
    // Clears the entire group, c included, before c is set below; the reverse order would uncheck
    // the button just pressed. Unchecking leaves the others alone, and core hears of c only.
    for (const std::vector<C>& group : groups)
        if (checked && std::find(group.begin(), group.end(), c) != group.end())
            for (C other : group)
                At(other).checked = false;
    At(c).checked = checked;
    if (core != nullptr)
        core->OnChecked(c, checked);
}

void RecordingView::UserTypes(C c, const std::string& text)
{
    if (!At(c).enabled || At(c).readOnly)
        return;
    At(c).text = text;
    At(c).errorText.clear();
    if (core != nullptr)
        core->OnTextTyped(c, text);
}

void RecordingView::UserSlides(C c, int position)
{
    Control& bar = At(c);
    if (!bar.enabled)
        return;
    // std::clamp needs low ≤ high, so the inner max covers a bar whose maximum is below its
    // minimum. For tbInOut at 1 … 40, a position of 50 becomes 40.
    bar.value = std::clamp(position, bar.minimum, std::max(bar.minimum, bar.maximum));
    if (core != nullptr)
        core->OnSliderMoved(c, bar.value);
}

void RecordingView::Resize(int width, int height)
{
    height = std::clamp(height, minHeight_, maxHeight_);
    // Compared after clamping, so dragging the edge of a window held to one height counts as no
    // change and core is not called.
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    if (core != nullptr)
        core->OnResized(width, height);
}
