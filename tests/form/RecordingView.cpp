#include "tests/form/RecordingView.h"

#include <algorithm>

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
    At(C::edMaxCol) = {"1", false, false, true, false, 1, 1, 1, At(C::edMaxCol).rect, ""};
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
    for (C c : {C::chbStkRand, C::rbStack, C::rbReloc0})
        At(c).checked = true;
    At(C::GroupBox2).visible = false;
}

// A bar keeps its position within its range; a spin edit writes its clamped value as its text.
void RecordingView::SetValue(C c, int value)
{
    Control& control = At(c);
    control.value = std::clamp(value, control.minimum, std::max(control.minimum, control.maximum));
    if (c == C::edMaxCol)
        control.text = std::to_string(control.value);
}

int RecordingView::SpinValue(const std::string& text)
{
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : 1;
    } catch (...) {
        return 1;
    }
}

void RecordingView::Resize(int width, int height)
{
    height = std::clamp(height, minHeight_, maxHeight_);
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    if (core != nullptr)
        core->FormResize();
}
