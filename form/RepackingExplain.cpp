#include "form/RepackingExplain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "vcl/SubImage.h"

namespace FORM {

using DSTRUCT::MemLimit;
using DSTRUCT::StackCount;
using DSTRUCT::TBlockMove;
using DSTRUCT::TMemLayout;
using DSTRUCT::TRepacking;
using DSTRUCT::TStackRepacking;

const char* const BeforeLabel = "До перепаковки";
const char* const AfterLabel = "После перепаковки";

namespace {

constexpr int EqualShareMethod = 0;
constexpr int GrowthTrendMethod = 1;
constexpr int AdaptiveMethod = 3;
constexpr int AdaptPeriodSeconds = 5; // how long the adaptive method leaves Alpha alone after an update
constexpr long long ShareScale = 1000; // shares and Alpha are shown to three decimals
constexpr int ExactDigits = 20; // significant digits of an exact product, enough to show where it lies
constexpr int LabelX = 4;
constexpr int LabelY = 2;

// Numbers are shown with a decimal comma, as a Russian reader writes them.
std::string WithComma(std::string text)
{
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string TrimZeros(std::string text)
{
    if (text.find('.') == std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string Int(int v) { return std::to_string(v); }

// At most three decimals, rounded, no trailing zeros: 0,6 and 0,333. Written without printf,
// whose decimal point follows the locale the front-end set.
std::string Decimal(double v)
{
    const long long thousandths = std::llround(v * ShareScale);
    const long long magnitude = thousandths < 0 ? -thousandths : thousandths;
    std::string text = thousandths < 0 ? "-" : "";
    text += std::to_string(magnitude / ShareScale);
    std::string fraction = std::to_string(magnitude % ShareScale + ShareScale).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "," + fraction;
    return text;
}

// F × share as the repacking truncated it, written out exactly: a double is a whole number times
// a power of two, so the product is F × mantissa (at most 84 bits) over 2^shift, and its decimal
// digits come from long division in 128 bits. The digits are cut, not rounded, so a product just
// below a whole number never shows as that number (40 × 0,6 is 23,999…, not 24). Shares far from
// 0 … 1, which no method gives, are shown rounded.
__extension__ typedef unsigned __int128 TWide;
constexpr int MantissaBits = 53;
constexpr int MinShift = 21; // keeps the whole part within 64 bits
constexpr int MaxShift = 120; // keeps ten times the remainder within 128 bits

std::string ExactProduct(int F, double Share)
{
    if (F == 0 || Share == 0.0)
        return "0";
    int exponent = 0;
    const double mantissa = std::frexp(Share, &exponent);
    const int shift = MantissaBits - exponent;
    if (F < 0 || Share < 0.0 || !std::isfinite(Share) || shift < MinShift || shift > MaxShift)
        return Decimal(F * Share);
    const TWide product = static_cast<TWide>(static_cast<std::uint64_t>(std::ldexp(mantissa, MantissaBits))) *
                          static_cast<unsigned>(F);
    const auto whole = static_cast<std::uint64_t>(product >> shift);
    TWide rest = product - (static_cast<TWide>(whole) << shift);
    std::string text = std::to_string(whole);
    int significant = whole == 0 ? 0 : static_cast<int>(text.size());
    std::string fraction;
    while (rest != 0 && significant < ExactDigits) {
        rest *= 10;
        const auto digit = static_cast<unsigned>(rest >> shift);
        rest -= static_cast<TWide>(digit) << shift;
        fraction += static_cast<char>('0' + digit);
        if (significant > 0 || digit != 0)
            ++significant;
    }
    if (!fraction.empty())
        text += "." + fraction;
    return WithComma(TrimZeros(text));
}

// The cells a truncation lost although the double product looked whole: the share is stored a
// hair below its decimal value.
bool LostToBinary(int F, double Share)
{
    const double product = static_cast<double>(F) * Share;
    return product == std::floor(product) && std::fma(static_cast<double>(F), Share, -product) < 0.0;
}

// Russian numerals agree with the noun by the last digits: 1 ячейка, 2 ячейки, 5 ячеек, 11 ячеек.
std::string Counted(int n, const char* one, const char* few, const char* many)
{
    const int lastTwo = std::abs(n) % 100;
    const int last = lastTwo % 10;
    const char* noun = many;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            noun = one;
        else if (last >= 2 && last <= 4)
            noun = few;
    }
    return Int(n) + " " + noun;
}

std::string Cells(int n) { return Counted(n, "ячейка", "ячейки", "ячеек"); }

std::string StackName(int index) { return "стек № " + Int(index + 1); }

std::string BlockName(const TBlockMove& move)
{
    if (move.FirstStack == move.LastStack)
        return StackName(move.FirstStack);
    return "стеки № " + Int(move.FirstStack + 1) + "–" + Int(move.LastStack + 1);
}

std::string CellRange(int first, int cells)
{
    if (cells <= 1)
        return "ячейки " + Int(first);
    return "ячеек " + Int(first) + "–" + Int(first + cells - 1);
}

std::string CellRangeTo(int first, int cells)
{
    if (cells <= 1)
        return "ячейку " + Int(first);
    return "ячейки " + Int(first) + "–" + Int(first + cells - 1);
}

int LastStack() { return StackCount - 1; }

// "⌊40 × 0,6⌋ = 23", with a note when the binary share lost the cell.
std::string Truncation(int F, const TStackRepacking& s)
{
    std::string text = "⌊" + Int(F) + " × " + Decimal(s.Share) + "⌋ = " + Int(s.Received);
    if (LostToBinary(F, s.Share))
        text += " (доля в двоичной записи чуть меньше " + Decimal(s.Share) + ")";
    return text;
}

std::string RestToLast(const TRepacking& r)
{
    return "стек № " + Int(StackCount) + " получает остаток: " + Cells(r.Stacks[LastStack()].Received);
}

int PositiveGrowth(const TStackRepacking& s) { return std::max(0, s.Growth); }

int GrowthSum(const TRepacking& r)
{
    int sum = 0;
    for (const TStackRepacking& s : r.Stacks)
        sum += PositiveGrowth(s);
    return sum;
}

std::string EqualRule(const TRepacking& r)
{
    const int each = r.Stacks[0].Received;
    const int rest = r.Stacks[LastStack()].Received - each;
    return "Свободные ячейки F = " + Int(r.FreeCells) + " делятся поровну: ⌊F/10⌋ = " + Int(each) +
           " каждому, остаток " + Int(rest) + " стеку " + Int(StackCount) + ".";
}

std::string GrowthRule(const TRepacking& r)
{
    const int sum = GrowthSum(r);
    std::string text = "Свободные ячейки F = " + Int(r.FreeCells) +
                       " делятся пропорционально росту стеков с прошлой перепаковки: ";
    std::string parts;
    for (int k = 0; k < LastStack(); ++k) {
        const TStackRepacking& s = r.Stacks[k];
        if (PositiveGrowth(s) == 0)
            continue;
        if (!parts.empty())
            parts += ", ";
        parts += "стек " + Int(k + 1) + " вырос на " + Int(s.Growth) + " из " + Int(sum) + " → " +
                 Truncation(r.FreeCells, s);
    }
    if (!parts.empty())
        text += parts + "; остальные стеки не росли и свободных ячеек не получают, кроме стека " +
                Int(StackCount) + "; ";
    return text + RestToLast(r) + ".";
}

// Stacks that grew alike and get the same share and cells are named together, so the sentence stays
// one sentence when Alpha leaves every stack the same part.
std::string CombinedParts(const TRepacking& r)
{
    std::string parts;
    bool done[StackCount] = {};
    for (int k = 0; k < LastStack(); ++k) {
        if (done[k])
            continue;
        const TStackRepacking& s = r.Stacks[k];
        std::string names = Int(k + 1);
        int group = 1;
        for (int j = k + 1; j < LastStack(); ++j)
            if (!done[j] && r.Stacks[j].Share == s.Share && r.Stacks[j].Received == s.Received &&
                PositiveGrowth(r.Stacks[j]) == PositiveGrowth(s)) {
                done[j] = true;
                names += ", " + Int(j + 1);
                ++group;
            }
        if (!parts.empty())
            parts += "; ";
        parts += (group == 1 ? "стек " : "стеки ") + names + " (рост " + Int(PositiveGrowth(s)) + ") → " +
                 Truncation(r.FreeCells, s);
    }
    return parts;
}

std::string AlphaChange(const TRepacking& r)
{
    if (!r.AlphaUpdated)
        return "α не меняется: с его прошлого изменения прошло не больше " + Int(AdaptPeriodSeconds) + " с";
    if (r.AlphaAfter > r.Alpha)
        return "перепаковки участились, и α для следующих перепаковок растёт до " + Decimal(r.AlphaAfter);
    if (r.AlphaAfter < r.Alpha)
        return "перепаковки стали реже, и α для следующих перепаковок уменьшается до " + Decimal(r.AlphaAfter);
    return "перепаковки идут так же часто, и α остаётся " + Decimal(r.AlphaAfter);
}

std::string CombinedRule(const TRepacking& r)
{
    const int sum = GrowthSum(r);
    std::string text = "Свободные ячейки F = " + Int(r.FreeCells) +
                       " делятся по комбинированной схеме: доля стека = (1 − α) × 1/10 + α × рост стека / " +
                       Int(sum) + ", α = " + Decimal(r.Alpha) + ": " + CombinedParts(r) + "; " + RestToLast(r);
    if (r.Method == AdaptiveMethod)
        text += "; " + AlphaChange(r);
    return text + ".";
}

int CountShown(const TRepacking& r, int stack, bool pushed)
{
    const int count = r.Stacks[stack].Count;
    return stack == r.Stack && !pushed ? count - 1 : count;
}

} // namespace

TRepackingExplain::TRepackingExplain(const TRepacking& Record) : record_(Record)
{
    record_.MoveCount = std::clamp(record_.MoveCount, 0, StackCount);
}

std::string TRepackingExplain::Title() const
{
    return "Перепаковка № " + Int(record_.Number) + ": " + StackName(record_.Stack) + " переполнился при добавлении " +
           Int(record_.Value);
}

const std::vector<std::string>& TRepackingExplain::Columns()
{
    static const std::vector<std::string> columns{"стек",     "элементов", "старая база", "ёмкость",
                                                  "рост",     "доля",      "×F точно",    "получено",
                                                  "новая база", "ёмкость",  "перенесено"};
    return columns;
}

std::vector<std::string> TRepackingExplain::Row(int Stack) const
{
    std::vector<std::string> row(RepackColumnCount);
    if (Stack < 0 || Stack >= StackCount)
        return row;
    const TStackRepacking& s = record_.Stacks[Stack];
    const bool equal = record_.Method == EqualShareMethod;
    row[rcStack] = Int(Stack + 1);
    row[rcCount] = Int(s.Count);
    row[rcOldBase] = Int(s.OldBase);
    row[rcOldSize] = Int(s.OldSize);
    row[rcGrowth] = equal ? "—" : Int(s.Growth);
    row[rcShare] = Decimal(s.Share);
    // The equal share divides F in whole numbers; only the shares of the other methods are
    // multiplied out, and there the exact product decides the truncation.
    row[rcExactPart] = equal ? Decimal(s.ExactPart) : ExactProduct(record_.FreeCells, s.Share);
    row[rcReceived] = Int(s.Received);
    row[rcNewBase] = Int(s.NewBase);
    row[rcNewSize] = Int(s.NewSize);
    row[rcMoved] = Int(s.Moved);
    return row;
}

std::vector<std::string> TRepackingExplain::Totals() const
{
    int count = 0, oldSize = 0, growth = 0, received = 0, newSize = 0;
    double share = 0.0;
    for (const TStackRepacking& s : record_.Stacks) {
        count += s.Count;
        oldSize += s.OldSize;
        growth += s.Growth;
        share += s.Share;
        received += s.Received;
        newSize += s.NewSize;
    }
    std::vector<std::string> row(RepackColumnCount);
    row[rcStack] = "Итого";
    row[rcCount] = Int(count);
    row[rcOldSize] = Int(oldSize);
    row[rcGrowth] = record_.Method == EqualShareMethod ? "—" : Int(growth);
    row[rcShare] = Decimal(share);
    row[rcReceived] = Int(received);
    row[rcNewSize] = Int(newSize);
    row[rcMoved] = Int(record_.CellsMoved);
    return row;
}

std::string TRepackingExplain::Rule() const
{
    switch (record_.Method) {
    case EqualShareMethod: return EqualRule(record_);
    case GrowthTrendMethod: return GrowthRule(record_);
    default: return CombinedRule(record_);
    }
}

const TBlockMove* TRepackingExplain::MoveAt(int Step) const
{
    if (Step < 1 || Step > StepCount())
        return nullptr;
    return &record_.Moves[Step - 1];
}

std::string TRepackingExplain::StepText(int Step) const
{
    Step = std::clamp(Step, 0, StepCount());
    const std::string push = "значение " + Int(record_.Value) + " добавляется в " + StackName(record_.Stack);
    if (Step == 0) {
        if (StepCount() == 0)
            return "Перепаковка меняет только границы областей; " + push + ".";
        return StackName(record_.Stack) + " полон: перепаковка переносит " + Cells(record_.CellsMoved) +
               " за " + Counted(StepCount(), "шаг", "шага", "шагов") + ".";
    }
    const TBlockMove& move = *MoveAt(Step);
    std::string text = "Шаг " + Int(Step) + " из " + Int(StepCount()) + ": " + BlockName(move) + " (" +
                       Cells(move.Cells) + ") " + (move.FirstStack == move.LastStack ? "переносится" : "переносятся") +
                       (move.To < move.From ? " вниз" : " вверх") + " из " + CellRange(move.From, move.Cells) + " в " +
                       CellRangeTo(move.To, move.Cells);
    if (Step == StepCount())
        text += "; затем " + push;
    return text + ".";
}

TMemLayout TRepackingExplain::LayoutAt(int Step) const
{
    Step = std::clamp(Step, 0, StepCount());
    const bool after = Step == StepCount();
    int bases[StackCount + 1];
    int counts[StackCount];
    for (int i = 0; i < StackCount; ++i) {
        bases[i] = after ? record_.Stacks[i].NewBase : record_.Stacks[i].OldBase;
        counts[i] = CountShown(record_, i, after);
    }
    for (int m = 0; m < Step; ++m)
        for (int i = std::max(0, record_.Moves[m].FirstStack); i <= record_.Moves[m].LastStack && i < StackCount; ++i)
            bases[i] = record_.Stacks[i].NewBase;
    bases[StackCount] = MemLimit;
    return DSTRUCT::MemLayoutFrom(bases, counts);
}

void TRepackingExplain::DrawFrame(int Step, VCL::TImage& Image) const
{
    Step = std::clamp(Step, 0, StepCount());
    int first = record_.Stack;
    int last = record_.Stack;
    if (const TBlockMove* move = MoveAt(Step)) {
        first = move->FirstStack;
        last = move->LastStack;
    }
    DSTRUCT::DrawMemMap(LayoutAt(Step), first, last, Image, VCL::clFrameBlue, VCL::clActiveLime, VCL::clCellGreen,
                        VCL::clPaleMint);
}

void TRepackingExplain::DrawBeforeAfter(VCL::TImage& Image, int Width) const
{
    Image.SetBitmapWidth(Width);
    Image.SetBitmapHeight(BeforeAfterHeight);
    VCL::TCanvas& canvas = Image.Canvas();
    canvas.Font.Size = ExplainFontSize;
    canvas.Brush.SetColor(VCL::clPaleMint);
    canvas.Pen.Color = VCL::clPaleMint;
    canvas.Pen.Width = 1;
    canvas.Rectangle(0, 0, Width, BeforeAfterHeight);
    const struct {
        const char* label;
        int step;
    } maps[] = {{BeforeLabel, 0}, {AfterLabel, StepCount()}};
    int top = 0;
    for (const auto& map : maps) {
        canvas.Brush.SetColor(VCL::clPaleMint);
        canvas.TextOut(LabelX, top + LabelY, map.label);
        VCL::TSubImage part(Image, 0, top + ExplainLabelHeight, Width, ExplainMapHeight);
        DSTRUCT::DrawMemMap(LayoutAt(map.step), record_.Stack, record_.Stack, part, VCL::clFrameBlue,
                            VCL::clActiveLime, VCL::clCellGreen, VCL::clPaleMint);
        top += ExplainLabelHeight + ExplainMapHeight;
    }
}

// The player.

void TRepackingPlayer::SetRecordCount(int Count) { SetRecords(Count, dropped_); }

// A record is known by its place counted from the list's beginning, drops included.
bool TRepackingPlayer::SetRecords(int Count, int Dropped)
{
    const int shown = record_ < 0 ? -1 : dropped_ + record_;
    const bool onNewest = record_ < 0 || record_ == recordCount_ - 1;
    recordCount_ = std::max(0, Count);
    dropped_ = Dropped;
    if (recordCount_ == 0) {
        record_ = -1;
        SetStepCount(0);
        return shown >= 0;
    }
    const int target = onNewest ? recordCount_ - 1 : std::clamp(shown - dropped_, 0, recordCount_ - 1);
    if (dropped_ + target == shown) {
        record_ = target;
        return false;
    }
    PageTo(target);
    return true;
}

bool TRepackingPlayer::PageTo(int Record)
{
    if (Record < 0 || Record >= recordCount_)
        return false;
    record_ = Record;
    SetStepCount(0);
    return true;
}

bool TRepackingPlayer::PageEarlier() { return PageTo(record_ - 1); }
bool TRepackingPlayer::PageLater() { return PageTo(record_ + 1); }

void TRepackingPlayer::SetStepCount(int Count)
{
    stepCount_ = std::max(0, Count);
    step_ = 0;
    playing_ = false;
}

void TRepackingPlayer::Play()
{
    if (stepCount_ == 0)
        return;
    if (AtEnd())
        step_ = 0;
    playing_ = true;
}

void TRepackingPlayer::Pause() { playing_ = false; }

void TRepackingPlayer::TogglePlay()
{
    if (playing_)
        Pause();
    else
        Play();
}

bool TRepackingPlayer::StepForward()
{
    playing_ = false;
    if (step_ >= stepCount_)
        return false;
    ++step_;
    return true;
}

bool TRepackingPlayer::StepBack()
{
    playing_ = false;
    if (step_ <= 0)
        return false;
    --step_;
    return true;
}

void TRepackingPlayer::Rewind()
{
    playing_ = false;
    step_ = 0;
}

void TRepackingPlayer::ToEnd()
{
    playing_ = false;
    step_ = stepCount_;
}

bool TRepackingPlayer::Tick()
{
    if (!playing_)
        return false;
    if (step_ < stepCount_)
        ++step_;
    if (step_ >= stepCount_)
        playing_ = false;
    return true;
}

void TRepackingPlayer::SetSpeed(int Level) { speed_ = std::clamp(Level, PlayerMinSpeed, PlayerMaxSpeed); }

int TRepackingPlayer::IntervalOf(int Level)
{
    // Milliseconds between frames, slowest level first: slow enough at the start to follow one
    // block with the eye, fast enough at the end to see the whole repacking as one movement.
    static constexpr int intervals[] = {1200, 800, 500, 300, 150};
    static_assert(std::size(intervals) == PlayerMaxSpeed - PlayerMinSpeed + 1);
    return intervals[std::clamp(Level, PlayerMinSpeed, PlayerMaxSpeed) - PlayerMinSpeed];
}

bool ExplainsAnother(const TRepackingExplain* Shown, const DSTRUCT::TRepacking& Record)
{
    if (Shown == nullptr)
        return true;
    const DSTRUCT::TRepacking& held = Shown->Record();
    if (held.Number != Record.Number || held.Method != Record.Method || held.Stack != Record.Stack ||
        held.Value != Record.Value || held.FreeCells != Record.FreeCells || held.MoveCount != Record.MoveCount)
        return true;
    for (int s = 0; s < DSTRUCT::StackCount; ++s)
        if (held.Stacks[s].NewBase != Record.Stacks[s].NewBase || held.Stacks[s].Count != Record.Stacks[s].Count)
            return true;
    return false;
}

} // namespace FORM
