/*
 * Turns the record of one memory repacking into an explanation: table rows, sentences that put the
 * record's numbers into the sharing rule, and a walk through the block moves in words and memory
 * maps. The constructor copies the record and sorts its moves into steps; step 0 is the state
 * before, and the last step also shows the pushed value in place. StepText, LayoutAt and DrawFrame
 * read that same list of steps, so words and pictures stay together. The two free functions at the
 * end tell whether an explanation already shown still fits a given record and the current
 * language.
 */
#include "form/RepackingExplain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "dstruct/Strategies.h"
#include "form/Decimals.h"
#include "i18n/Catalogue.h"
#include "vcl/SubImage.h"

namespace FORM {

using DSTRUCT::MemLimit;
using DSTRUCT::StackCount;
using DSTRUCT::TBlockMove;
using DSTRUCT::TMemLayout;
using DSTRUCT::TRepacking;
using DSTRUCT::TStackRepacking;

namespace {

using T = I18N::TText;

using DSTRUCT::AdaptiveMethod;
using DSTRUCT::CombinedMethod;
using DSTRUCT::EqualShareMethod;
using DSTRUCT::GrowthTrendMethod;
constexpr int ExactDigits = 20; // significant digits of an exact product, enough to show where it lies
constexpr int LabelX = 4;
constexpr int LabelY = 2;
// Stands in the base columns for a stack of size 0, whose base would name a cell it does not own.
const char* const NoCell = "—";

// The table's columns and what each means, in the order of TRepackColumn.
constexpr T ColumnTexts[] = {T::ExplainColStack,     T::ExplainColCount,    T::ExplainColOldBase,
                             T::ExplainColOldSize,   T::ExplainColGrowth,   T::ExplainColShare,
                             T::ExplainColExactPart, T::ExplainColReceived, T::ExplainColNewBase,
                             T::ExplainColNewSize,   T::ExplainColMoved};
constexpr T ColumnHintTexts[] = {T::ExplainHintStack,     T::ExplainHintCount,    T::ExplainHintOldBase,
                                 T::ExplainHintOldSize,   T::ExplainHintGrowth,   T::ExplainHintShare,
                                 T::ExplainHintExactPart, T::ExplainHintReceived, T::ExplainHintNewBase,
                                 T::ExplainHintNewSize,   T::ExplainHintMoved};
// This checks the lengths only. The order of both lists has to follow TRepackColumn by hand, since
// Row and Totals fill their cells by that enumeration.
static_assert(std::size(ColumnTexts) == RepackColumnCount && std::size(ColumnHintTexts) == RepackColumnCount);

std::string Int(int v) { return std::to_string(v); }

// The texts number cells from 1, as the stacks.
std::string CellNumber(int Position) { return Int(Position + 1); }

std::string TrimZeros(std::string text)
{
    // Without this check a whole number such as "40" would lose its own zero and read as 4. With a
    // point present the loop below stops at the point at the latest: "2.500" becomes "2.5", and
    // "3.000" becomes "3." and then "3".
    if (text.find('.') == std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// F × share as the repacking truncated it, written out exactly: a double is a whole number times
// a power of two, so the product is F × mantissa (at most 84 bits) over 2^shift, and its decimal
// digits come from long division in 128 bits. The digits are cut, not rounded, so a product just
// below a whole number never shows as that number (40 × 0,6 is 23,999…, not 24). Shares far from
// 0 … 1, which no method gives, are shown rounded.
__extension__ typedef unsigned __int128 TWide;
constexpr int MantissaBits = 53;
// With a shift of at least 21, an 84-bit product leaves a whole part of at most 63 bits.
constexpr int MinShift = 21; // keeps the whole part within 64 bits
// The remainder is below 2^shift, so at a shift of 120 ten times it stays below 2^124.
constexpr int MaxShift = 120; // keeps ten times the remainder within 128 bits

std::string ExactProduct(int F, double Share, TLanguage Language)
{
    if (F == 0 || Share == 0.0)
        return "0";
    // frexp gives a mantissa from 0.5 up to 1, and scaling it by 2^53 makes it a whole number
    // without loss. For 0.6 the exponent is 0, so the shift is 53; for 0.1 it is -3, so the shift
    // is 56.
    int exponent = 0;
    const double mantissa = std::frexp(Share, &exponent);
    const int shift = MantissaBits - exponent;
    // The test has to come before the conversions and shifts below, which hold only for positive
    // factors and a shift inside the limits. Negative, infinite and NaN shares leave here too.
    if (F < 0 || Share < 0.0 || !std::isfinite(Share) || shift < MinShift || shift > MaxShift)
        return RoundedDecimal(F * Share, Language);
    const TWide product = static_cast<TWide>(static_cast<std::uint64_t>(std::ldexp(mantissa, MantissaBits))) *
                          static_cast<unsigned>(F);
    const auto whole = static_cast<std::uint64_t>(product >> shift);
    TWide rest = product - (static_cast<TWide>(whole) << shift);
    std::string text = std::to_string(whole);
    // Zeros before the first nonzero digit do not count as significant, so a whole part of 0
    // starts the count at 0. A whole part of 23 starts it at 2 and leaves room for 18 digits after
    // the point.
    int significant = whole == 0 ? 0 : static_cast<int>(text.size());
    std::string fraction;
    // Each turn of the long division moves one decimal digit above the binary point: multiply the
    // remainder by ten, take what lies above the shift as the digit, keep what lies below.
    // Stopping at the limit simply drops the remaining digits, which is what cuts the number
    // instead of rounding it.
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
    return LocalDecimal(TrimZeros(text), Language);
}

// Enough significant digits to tell a double from its neighbours, so that a share stored just
// below its decimal value shows where it lies (0,6 as 0,59999999999999998).
constexpr int StoredDigits = 17;

std::string StoredDecimal(double V, TLanguage Language)
{
    // 32 characters are enough: a sign, 17 digits, a point and either a three-digit exponent or a
    // few leading zeros.
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", StoredDigits, V);
    return LocalDecimal(text, Language);
}

// The cells a truncation lost although the double product looked whole: the share is stored
// just below its decimal value.
bool LostToBinary(int F, double Share)
{
    // The plain product is rounded to the nearest double, while fma rounds only once, after
    // subtracting, and so shows which side the exact product lies on. For 40 and 0.6 the product
    // is 24.0 and the difference is negative, so the result is true. For 40 and 0.5 the difference
    // is 0, and for 40 and 0.1, stored slightly above its decimal value, it is positive; both give
    // false.
    const double product = static_cast<double>(F) * Share;
    return product == std::floor(product) && std::fma(static_cast<double>(F), Share, -product) < 0.0;
}

int LastStack() { return StackCount - 1; }

std::string StackName(int index, TLanguage l)
{
    return I18N::Text(T::ExplainStack, l, {{"n", Int(index + 1)}});
}

// "2–9" or "2, 4, 6–8": stacks counted from 1, runs of neighbours joined.
std::string StackList(const std::vector<int>& stacks)
{
    std::string text;
    // The list has to be in rising order, since a run grows only while the next number is one
    // higher. Indexes 1, 3, 5, 6, 7 give "2, 4, 6–8". A run of just two is written with a comma,
    // so 1, 2 gives "2, 3". An empty list gives an empty text.
    for (std::size_t i = 0; i < stacks.size();) {
        std::size_t j = i;
        while (j + 1 < stacks.size() && stacks[j + 1] == stacks[j] + 1)
            ++j;
        if (!text.empty())
            text += ", ";
        text += Int(stacks[i] + 1);
        if (j > i)
            text += (j == i + 1 ? ", " : "–") + Int(stacks[j] + 1);
        i = j + 1;
    }
    return text;
}

// Names what one move carries: a single stack by its name, several by their range, so first stack
// 1 and last stack 3 read as "2–4".
std::string BlockName(const TBlockMove& move, TLanguage l)
{
    if (move.FirstStack == move.LastStack)
        return StackName(move.FirstStack, l);
    return I18N::Text(T::ExplainStackRange, l,
                      {{"list", Int(move.FirstStack + 1) + "–" + Int(move.LastStack + 1)}});
}

std::string CellsFromText(int first, int cells, TLanguage l)
{
    // One cell takes its own text without a last cell. Otherwise the last is included: first
    // position 4 and three cells give numbers 5 and 7.
    if (cells <= 1)
        return I18N::Text(T::ExplainCellFrom, l, {{"first", CellNumber(first)}});
    return I18N::Text(T::ExplainCellsFrom, l,
                      {{"first", CellNumber(first)}, {"last", CellNumber(first + cells - 1)}});
}

std::string CellsToText(int first, int cells, TLanguage l)
{
    if (cells <= 1)
        return I18N::Text(T::ExplainCellTo, l, {{"first", CellNumber(first)}});
    return I18N::Text(T::ExplainCellsTo, l,
                      {{"first", CellNumber(first)}, {"last", CellNumber(first + cells - 1)}});
}

// A stack that shrank counts as one that did not grow, so a negative growth never lowers the sum
// the parts are taken of. Growths of 3, -2 and 5 add up to 8.
int PositiveGrowth(const TStackRepacking& s) { return std::max(0, s.Growth); }

int GrowthSum(const TRepacking& r)
{
    int sum = 0;
    for (const TStackRepacking& s : r.Stacks)
        sum += PositiveGrowth(s);
    return sum;
}

// Adds up the counts after the push, since Count of the stack pushed to already includes the new
// value; CountShown takes it off again for the earlier pictures.
int CountSum(const TRepacking& r)
{
    int sum = 0;
    for (const TStackRepacking& s : r.Stacks)
        sum += s.Count;
    return sum;
}

std::string FreeSentence(const TRepacking& r, TLanguage l)
{
    return I18N::Text(T::ExplainFreeCells, l,
                      {{"total", Int(MemLimit)}, {"used", Int(CountSum(r))}, {"free", Int(r.FreeCells)}});
}

std::string Since(const TRepacking& r, TLanguage l)
{
    // The first repacking has none before it to measure growth from, so its text counts from the
    // start.
    return I18N::Text(r.Number <= 1 ? T::ExplainGrowthSinceStart : T::ExplainGrowthSinceLast, l);
}

// "= 0,1", or, for a share the table rounds, "≈ 0,09" and the double itself.
std::string ShareIs(double Share, TLanguage l)
{
    // The two are compared as texts: if rounding changed nothing the reader would see, the equals
    // sign is honest and one number is enough.
    const std::string rounded = RoundedDecimal(Share, l);
    const std::string exact = ExactDecimal(Share, l);
    if (rounded == exact)
        return "= " + exact;
    return I18N::Text(T::ExplainShareApprox, l, {{"rounded", rounded}, {"stored", exact}});
}

// "⌊40 × 0,1⌋ = 4 ячейки"; where the shortest decimal of the share would give a whole number the
// exact product falls short of, the share as stored and the exact product, so the equation holds.
std::string Take(const TRepacking& r, const TStackRepacking& s, TLanguage l)
{
    // The received cells are taken from the record and not worked out again here; LostToBinary
    // only chooses how the share is written. For 40 cells and a share of 0.6, the text shows
    // 0.59999999999999998 and the exact product, because "40 × 0.6" would look like 24.
    const std::string received = I18N::Counted(s.Received, T::CountCells, l);
    if (!LostToBinary(r.FreeCells, s.Share))
        return I18N::Text(
            T::ExplainTake, l,
            {{"free", Int(r.FreeCells)}, {"share", ExactDecimal(s.Share, l)}, {"received", received}});
    return I18N::Text(T::ExplainTakeExact, l,
                      {{"free", Int(r.FreeCells)},
                       {"stored", StoredDecimal(s.Share, l)},
                       {"exact", ExactProduct(r.FreeCells, s.Share, l)},
                       {"received", received}});
}

// The sentence on a lost cell, after a part whose exact product lies just below a whole number;
// the first one also says that the product is not rounded, which a console would do.
std::string Loss(const TRepacking& r, const TStackRepacking& s, TLanguage l, bool& SaidExact)
{
    if (!LostToBinary(r.FreeCells, s.Share))
        return {};
    const std::string share = ExactDecimal(s.Share, l);
    // LostToBinary has just confirmed that this product is a whole double, so the conversion to
    // int drops nothing: 40 × 0.6 gives 24, the number a reader would expect.
    const std::string whole = Int(static_cast<int>(static_cast<double>(r.FreeCells) * s.Share));
    std::string text = " " + I18N::Text(T::ExplainTruncationLoss, l,
                                        {{"share", share},
                                         {"stored", StoredDecimal(s.Share, l)},
                                         {"whole", whole},
                                         {"last", Int(StackCount)}});
    // SaidExact belongs to the caller and is passed along from stack to stack, so the longer
    // remark appears once in a rule however many stacks lose a cell.
    if (!SaidExact)
        text += " " + I18N::Text(T::ExplainExactProduct, l,
                                 {{"free", Int(r.FreeCells)}, {"share", share}, {"whole", whole}});
    SaidExact = true;
    return text;
}

// What the last stack receives, and of what it is made: its own share (the truncation its rule
// gives it) and the cells the other stacks lost to truncation, each said only when there is one.
std::string RestSentence(const TRepacking& r, TLanguage l)
{
    const TStackRepacking& last = r.Stacks[LastStack()];
    const int rest = last.Received;
    // The last stack's own part is found with the truncation helper and held between 0 and what it
    // really received, so neither part can go negative. If it received 6 cells and its own share
    // gives 4, then 2 are reported as lost by the others. With no free cells the own part is 0.
    const int own = r.FreeCells > 0 ? std::clamp(DSTRUCT::TruncShare(r.FreeCells, last.Share), 0, rest) : 0;
    const int lost = rest - own;
    T text = T::ExplainRestToLast;
    if (own > 0 && lost > 0)
        text = T::ExplainRestOwnAndLost;
    else if (own > 0)
        text = T::ExplainRestOwn;
    else if (lost > 0)
        text = T::ExplainRestLost;
    return I18N::Text(text, l,
                      {{"last", Int(StackCount)},
                       {"free", Int(r.FreeCells)},
                       {"handed", Int(r.FreeCells - rest)},
                       {"received", I18N::Counted(rest, T::CountCells, l)},
                       {"own", Int(own)},
                       {"lost", Int(lost)}});
}

std::string EqualRuleText(const TRepacking& r, TLanguage l)
{
    // The first stack stands for all but the last, which under this rule receive alike. What the
    // last has beyond that is the remainder of the division: 4 for each and 7 for the last leave a
    // rest of 3.
    const int each = r.Stacks[0].Received;
    const int last = r.Stacks[LastStack()].Received;
    return FreeSentence(r, l) + " " +
           I18N::Text(T::ExplainEqualRule, l,
                      {{"stacks", Int(StackCount)},
                       {"free", Int(r.FreeCells)},
                       {"each", I18N::Counted(each, T::CountCells, l)}}) +
           " " +
           I18N::Text(T::ExplainEqualRest, l,
                      {{"last", Int(StackCount)},
                       {"free", Int(r.FreeCells)},
                       {"stacks", Int(StackCount)},
                       {"each", Int(each)},
                       {"rest", Int(last - each)},
                       {"received", I18N::Counted(last, T::CountFreeCells, l)}});
}

// Writes one sentence for each stack before the last that grew, then one for all that did not, and
// closes with the last stack, which gets what is left.
std::string GrowthRuleText(const TRepacking& r, TLanguage l)
{
    const int sum = GrowthSum(r);
    std::string text = FreeSentence(r, l) + " " +
                       I18N::Text(T::ExplainGrowthRule, l,
                                  {{"since", Since(r, l)}, {"sum", I18N::Counted(sum, T::CountElements, l)}});
    bool others = false;
    bool saidExact = false;
    for (int k = 0; k < LastStack(); ++k) {
        const TStackRepacking& s = r.Stacks[k];
        // Stacks without growth are only noted here and share a single sentence after the loop.
        // Skipping them also means a growth sentence is never written with a total of 0, as any
        // stack that gets here adds to that total.
        if (PositiveGrowth(s) == 0) {
            others = true;
            continue;
        }
        text += " " +
                I18N::Text(T::ExplainGrowthPart, l,
                           {{"stack", Int(k + 1)},
                            {"growth", I18N::Counted(s.Growth, T::CountElements, l)},
                            {"part", Int(s.Growth)},
                            {"total", Int(sum)},
                            {"share", ShareIs(s.Share, l)},
                            {"take", Take(r, s, l)}}) +
                Loss(r, s, l, saidExact);
    }
    if (others)
        text += " " + I18N::Text(T::ExplainNoGrowthRest, l, {{"last", Int(StackCount)}});
    return text + " " + RestSentence(r, l);
}

// Stacks that grew alike and get the same share and cells are named together, so that the rule
// does not repeat one sentence for every stack that did not grow.
std::string CombinedParts(const TRepacking& r, TLanguage l)
{
    const int sum = GrowthSum(r);
    const std::string alpha = ExactDecimal(r.Alpha, l);
    std::string text;
    bool saidExact = false;
    // Marks stacks already named in an earlier group. The leader needs no mark of its own, as k
    // only moves forward.
    bool done[StackCount] = {};
    for (int k = 0; k < LastStack(); ++k) {
        if (done[k])
            continue;
        const TStackRepacking& s = r.Stacks[k];
        std::vector<int> group{k};
        // Members need not be neighbours: each later stack is compared with the leader, and
        // StackList writes the gaps. Shares are compared as exact doubles, so stacks are joined
        // only if the one share and cell count printed are true of them all. Growths of -2 and 0
        // count as alike, because both enter the rule as 0.
        for (int j = k + 1; j < LastStack(); ++j)
            if (!done[j] && r.Stacks[j].Share == s.Share && r.Stacks[j].Received == s.Received &&
                PositiveGrowth(r.Stacks[j]) == PositiveGrowth(s)) {
                done[j] = true;
                group.push_back(j);
            }
        text += " " +
                I18N::Text(group.size() == 1 ? T::ExplainCombinedPart : T::ExplainCombinedPartGroup, l,
                           {{"stack", Int(k + 1)},
                            {"list", StackList(group)},
                            {"growth", Int(PositiveGrowth(s))},
                            {"alpha", alpha},
                            {"stacks", Int(StackCount)},
                            {"total", Int(sum)},
                            {"share", ShareIs(s.Share, l)},
                            {"take", Take(r, s, l)}}) +
                Loss(r, s, l, saidExact);
    }
    return text;
}

std::string AlphaSentences(const TRepacking& r, TLanguage l)
{
    const std::string period = I18N::Counted(r.AdaptPeriod, T::CountSeconds, l);
    // Capped at a thousand million before narrowing, so a very long wait still fits an int.
    const std::string seconds = I18N::Counted(
        static_cast<int>(std::min<long long>(r.AdaptSeconds, 1'000'000'000)), T::CountSeconds, l);
    // When alpha was not reconsidered there is no change to tell, so the text ends with the time
    // passed, the period and the count of repackings so far.
    if (!r.AlphaUpdated)
        return I18N::Text(T::ExplainAlphaTooSoon, l,
                          {{"seconds", seconds}, {"period", period}, {"delta", Int(r.RelocDelta)}});
    std::string text = r.FirstAdapt
                           ? I18N::Text(T::ExplainAlphaFirst, l)
                           : I18N::Text(T::ExplainAlphaDue, l, {{"seconds", seconds}, {"period", period}});
    text += " " + I18N::Text(r.FirstAdapt ? T::ExplainAlphaCountsFirst : T::ExplainAlphaCounts, l,
                             {{"delta", Int(r.RelocDelta)}, {"last", Int(r.LastRelocDelta)}});
    // A named initializer_list keeps its array alive as long as the variable, so the values are
    // still there when the chosen sentence is built below.
    const std::initializer_list<std::pair<const char*, std::string>> values{
        {"alpha", ExactDecimal(r.Alpha, l)}, {"after", ExactDecimal(r.AlphaAfter, l)}};
    // Alpha may stay the same for two reasons. Equal counts leave the first text in place;
    // differing counts with an unchanged alpha mean it could not go further, and that gets the
    // text about the limit.
    T change = T::ExplainAlphaSame;
    if (r.AlphaAfter > r.Alpha)
        change = T::ExplainAlphaUp;
    else if (r.AlphaAfter < r.Alpha)
        change = T::ExplainAlphaDown;
    else if (r.RelocDelta != r.LastRelocDelta)
        change = T::ExplainAlphaAtLimit;
    return text + " " + I18N::Text(change, l, values);
}

std::string CombinedRuleText(const TRepacking& r, TLanguage l)
{
    std::string text = FreeSentence(r, l) + " " +
                       I18N::Text(T::ExplainCombinedRule, l,
                                  {{"method", Int(r.Method + 1)},
                                   {"stacks", Int(StackCount)},
                                   {"total", Int(GrowthSum(r))},
                                   {"alpha", ExactDecimal(r.Alpha, l)},
                                   {"since", Since(r, l)}});
    // The text without values comes as a plain character pointer, so the space in front has to be
    // a std::string for the plus to join them.
    if (r.Method == CombinedMethod)
        text += " " + I18N::Text(T::ExplainCombinedAlphaZero, l, {{"stacks", Int(StackCount)}});
    else
        text += std::string(" ") + I18N::Text(T::ExplainAdaptiveWhy, l);
    // The order matters to the reader: the shares are worked out with alpha as it was for this
    // repacking, and only then does the adaptive method tell how alpha changed after it.
    text += CombinedParts(r, l) + " " + RestSentence(r, l);
    if (r.Method == AdaptiveMethod)
        text += " " + AlphaSentences(r, l);
    return text;
}

int CountShown(const TRepacking& r, int stack, bool pushed)
{
    // Count in the record includes the pushed value. Until the push is shown, the stack it goes to
    // has one element fewer: a count of 5 is drawn as 4, while the other stacks keep theirs.
    const int count = r.Stacks[stack].Count;
    return stack == r.Stack && !pushed ? count - 1 : count;
}

} // namespace

std::string MethodName(int Method, TLanguage Language)
{
    // The names are indexed by method number, and the assertion keeps the list as long as the set
    // of methods. A number outside the range takes the nearest name instead of reading past the
    // array.
    constexpr T names[] = {T::ExplainMethod0, T::ExplainMethod1, T::ExplainMethod2, T::ExplainMethod3};
    static_assert(std::size(names) == DSTRUCT::RelocMethodCount);
    return I18N::Text(names[std::clamp(Method, 0, DSTRUCT::RelocMethodCount - 1)], Language);
}

// Sorts the moves into steps. A move that carries cells becomes a step holding its index in Moves;
// those that carry none are gathered into one final step marked -1, and their stacks are flagged
// in emptyMoved_. Moves carrying 3, 0, 5 and 0 cells give the steps 0, 2, -1. The methods below
// rely on the -1 coming last and standing there once at most.
TRepackingExplain::TRepackingExplain(const TRepacking& Record, TLanguage Language)
    : record_(Record), language_(Language)
{
    // Clamped on the copy before any use, because the loop below and the steps it makes index
    // Moves with it.
    record_.MoveCount = std::clamp(record_.MoveCount, 0, StackCount);
    bool empty = false;
    for (int m = 0; m < record_.MoveCount; ++m) {
        const TBlockMove& move = record_.Moves[m];
        if (move.Cells > 0) {
            steps_.push_back(m);
            continue;
        }
        for (int k = std::max(0, move.FirstStack); k <= move.LastStack && k < StackCount; ++k)
            emptyMoved_[k] = empty = true;
    }
    if (empty)
        steps_.push_back(-1);
}

std::string TRepackingExplain::WindowTitle() const
{
    return I18N::Text(T::ExplainWindowTitle, language_, {{"method", MethodName(record_.Method, language_)}});
}

std::string TRepackingExplain::Title() const
{
    return I18N::Text(T::ExplainTitle, language_,
                      {{"number", Int(record_.Number)},
                       {"method", MethodName(record_.Method, language_)},
                       {"stack", Int(record_.Stack + 1)},
                       {"value", Int(record_.Value)}});
}

std::vector<std::string> TRepackingExplain::Columns(TLanguage Language)
{
    std::vector<std::string> columns;
    for (T column : ColumnTexts)
        columns.emplace_back(I18N::Text(column, Language));
    return columns;
}

std::vector<std::string> TRepackingExplain::ColumnHints(TLanguage Language)
{
    std::vector<std::string> hints;
    for (T hint : ColumnHintTexts)
        hints.emplace_back(I18N::Text(hint, Language));
    return hints;
}

std::string TRepackingExplain::Legend(TLanguage Language)
{
    return I18N::Text(T::ExplainLegend, Language, {{"stacks", Int(StackCount)}, {"cells", Int(MemLimit)}});
}

std::vector<std::string> TRepackingExplain::Row(int Stack) const
{
    std::vector<std::string> row(RepackColumnCount);
    // A stack out of range gets a row of full width with empty cells, so callers can still address
    // each column.
    if (Stack < 0 || Stack >= StackCount)
        return row;
    const TStackRepacking& s = record_.Stacks[Stack];
    const bool equal = record_.Method == EqualShareMethod;
    row[rcStack] = Int(Stack + 1);
    row[rcCount] = Int(s.Count);
    row[rcOldBase] = s.OldSize > 0 ? CellNumber(s.OldBase) : NoCell;
    row[rcOldSize] = Int(s.OldSize);
    row[rcGrowth] = equal ? "—" : Int(s.Growth);
    // A share cut to three decimals says so; the rule shows it whole.
    row[rcShare] = RoundedDecimal(s.Share, language_);
    if (row[rcShare] != ExactDecimal(s.Share, language_))
        row[rcShare] = "≈" + row[rcShare];
    // The equal share divides F in whole numbers; only the shares of the other methods are
    // multiplied out, and there the exact product decides the truncation.
    row[rcExactPart] = equal ? RoundedDecimal(s.ExactPart, language_) : ExactProduct(record_.FreeCells, s.Share, language_);
    row[rcReceived] = Int(s.Received);
    row[rcNewBase] = s.NewSize > 0 ? CellNumber(s.NewBase) : NoCell;
    row[rcNewSize] = Int(s.NewSize);
    row[rcMoved] = Int(s.Moved);
    return row;
}

// Both bases and the exact part have no meaningful sum, so their cells stay empty. The cells moved
// are taken from the record's own total. Shares are added as doubles and shown rounded, which
// hides a tiny error in the sum.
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
    row[rcStack] = I18N::Text(T::ExplainTotal, language_);
    row[rcCount] = Int(count);
    row[rcOldSize] = Int(oldSize);
    row[rcGrowth] = record_.Method == EqualShareMethod ? "—" : Int(growth);
    row[rcShare] = RoundedDecimal(share, language_);
    row[rcReceived] = Int(received);
    row[rcNewSize] = Int(newSize);
    row[rcMoved] = Int(record_.CellsMoved);
    return row;
}

std::string TRepackingExplain::Rule() const
{
    switch (record_.Method) {
    case EqualShareMethod: return EqualRuleText(record_, language_);
    case GrowthTrendMethod: return GrowthRuleText(record_, language_);
    // The combined and the adaptive method share this text; CombinedRuleText tells them apart
    // itself.
    default: return CombinedRuleText(record_, language_);
    }
}

// The rule as it applies to one stack, built from the same sentences as Rule. The last stack is
// handled before the methods are told apart, since under each of them it takes what the others
// leave.
std::string TRepackingExplain::StackRule(int Stack) const
{
    const TRepacking& r = record_;
    const TLanguage l = language_;
    std::string text = FreeSentence(r, l);
    if (Stack < 0 || Stack >= StackCount)
        return text;
    if (Stack == LastStack())
        return text + " " + RestSentence(r, l);
    const TStackRepacking& s = r.Stacks[Stack];
    // Starts afresh on each call, so a stack that loses a cell always gets the full remark on the
    // exact product here.
    bool saidExact = false;
    switch (r.Method) {
    case EqualShareMethod:
        return text + " " +
               I18N::Text(T::ExplainEqualRule, l,
                          {{"stacks", Int(StackCount)},
                           {"free", Int(r.FreeCells)},
                           {"each", I18N::Counted(s.Received, T::CountCells, l)}});
    case GrowthTrendMethod:
        text += " " + I18N::Text(T::ExplainGrowthRule, l,
                                 {{"since", Since(r, l)},
                                  {"sum", I18N::Counted(GrowthSum(r), T::CountElements, l)}});
        // Without growth there is no part to work out, and the total may be 0, so the sentence
        // with the fraction is left out.
        if (PositiveGrowth(s) == 0)
            return text + " " + I18N::Text(T::ExplainNoGrowthRest, l, {{"last", Int(StackCount)}});
        return text + " " +
               I18N::Text(T::ExplainGrowthPart, l,
                          {{"stack", Int(Stack + 1)},
                           {"growth", I18N::Counted(s.Growth, T::CountElements, l)},
                           {"part", Int(s.Growth)},
                           {"total", Int(GrowthSum(r))},
                           {"share", ShareIs(s.Share, l)},
                           {"take", Take(r, s, l)}}) +
               Loss(r, s, l, saidExact);
    default:
        text += " " + I18N::Text(T::ExplainCombinedRule, l,
                                 {{"method", Int(r.Method + 1)},
                                  {"stacks", Int(StackCount)},
                                  {"total", Int(GrowthSum(r))},
                                  {"alpha", ExactDecimal(r.Alpha, l)},
                                  {"since", Since(r, l)}});
        return text + " " +
               I18N::Text(T::ExplainCombinedPart, l,
                          {{"stack", Int(Stack + 1)},
                           {"growth", Int(PositiveGrowth(s))},
                           {"alpha", ExactDecimal(r.Alpha, l)},
                           {"stacks", Int(StackCount)},
                           {"total", Int(GrowthSum(r))},
                           {"share", ShareIs(s.Share, l)},
                           {"take", Take(r, s, l)}}) +
               Loss(r, s, l, saidExact);
    }
}

// Steps count from 1 while steps_ counts from 0. The result is null for step 0, a step out of
// range and the step of empty stacks, so callers test the pointer before anything else. It points
// into this object's own record and must not outlive it.
const TBlockMove* TRepackingExplain::MoveAt(int Step) const
{
    if (Step < 1 || Step > StepCount() || steps_[static_cast<std::size_t>(Step - 1)] < 0)
        return nullptr;
    return &record_.Moves[steps_[static_cast<std::size_t>(Step - 1)]];
}

bool TRepackingExplain::IsEmptyStacksStep(int Step) const
{
    return Step >= 1 && Step <= StepCount() && steps_[static_cast<std::size_t>(Step - 1)] < 0;
}

std::string TRepackingExplain::StepText(int Step) const
{
    const TLanguage l = language_;
    Step = std::clamp(Step, 0, StepCount());
    // The push is told with the last step, whichever that is. With no steps at all, step 0 is the
    // last and takes the sentence itself.
    const std::string push =
        I18N::Text(T::ExplainPush, l, {{"value", Int(record_.Value)}, {"stack", Int(record_.Stack + 1)}});
    if (Step == 0) {
        // A stack that owned no cells had nothing to be full of, so it gets a text of its own
        // without a size.
        const TStackRepacking& full = record_.Stacks[std::clamp(record_.Stack, 0, LastStack())];
        std::string text =
            full.OldSize == 0 ? I18N::Text(T::ExplainNoCellStack, l,
                                           {{"stack", Int(record_.Stack + 1)}, {"value", Int(record_.Value)}})
                              : I18N::Text(T::ExplainFullStack, l,
                                           {{"stack", Int(record_.Stack + 1)},
                                            {"size", Int(full.OldSize)},
                                            {"value", Int(record_.Value)}});
        // The empty step can only be the last one, so asking about the last is enough. With the
        // steps 0, 2, -1 there are three in all and two of them carry cells.
        const bool emptyStep = IsEmptyStacksStep(StepCount());
        const int carrying = StepCount() - (emptyStep ? 1 : 0);
        if (carrying > 0) {
            text += " " +
                    I18N::Text(T::ExplainCarriesCells, l,
                               {{"cells", I18N::Counted(record_.CellsMoved, T::CountCells, l)},
                                {"steps", I18N::Counted(StepCount(), T::CountSteps, l)}}) +
                    " " + I18N::Text(T::ExplainMoveOrder, l);
            if (emptyStep)
                text += std::string(" ") + I18N::Text(T::ExplainEmptyStepLast, l);
        } else {
            text +=
                std::string(" ") + I18N::Text(emptyStep ? T::ExplainCarriesNothing : T::ExplainOnlySizes, l);
        }
        if (StepCount() == 0)
            text += " " + push;
        return text;
    }
    std::string text;
    if (const TBlockMove* move = MoveAt(Step)) {
        text =
            I18N::Text(move->FirstStack == move->LastStack ? T::ExplainMoveStep : T::ExplainMoveBlockStep, l,
                       {{"step", Int(Step)},
                        {"count", Int(StepCount())},
                        {"block", BlockName(*move, l)},
                        {"cells", I18N::Counted(move->Cells, T::CountCells, l)},
                        {"direction", I18N::Text(move->To < move->From ? T::ExplainDown : T::ExplainUp, l)},
                        {"from", CellsFromText(move->From, move->Cells, l)},
                        {"to", CellsToText(move->To, move->Cells, l)}});
    } else {
        // Neighbours left without cells are named together; a stack with cells by its own.
        std::string list;
        // Puts a semicolon before each part but the first, so the order of the calls is the order
        // in the sentence.
        const auto add = [&list](const std::string& part) { list += (list.empty() ? "" : "; ") + part; };
        std::vector<int> none;
        const auto flushNone = [&] {
            if (none.empty())
                return;
            const std::string block = none.size() == 1
                                          ? StackName(none.front(), l)
                                          : I18N::Text(T::ExplainStackRange, l, {{"list", StackList(none)}});
            add(I18N::Text(T::ExplainEmptyNone, l, {{"block", block}}));
            none.clear();
        };
        for (int k = 0; k < StackCount; ++k) {
            if (!emptyMoved_[k])
                continue;
            const TStackRepacking& s = record_.Stacks[k];
            if (s.NewSize == 0) {
                // A gap closes the group: with stacks 1, 2 and 4 left without cells, reaching 4
                // finds 2 at the back instead of 3, writes "2, 3" and begins anew.
                if (!none.empty() && none.back() != k - 1)
                    flushNone();
                none.push_back(k);
                continue;
            }
            // Stacks waiting in the group have lower numbers than this one, so they are written
            // out first to keep the list in stack order.
            flushNone();
            add(I18N::Text(s.NewSize == 1 ? T::ExplainEmptyGetsCell : T::ExplainEmptyGets, l,
                           {{"block", StackName(k, l)},
                            {"first", CellNumber(s.NewBase)},
                            {"last", CellNumber(s.NewBase + s.NewSize - 1)}}));
        }
        // A group that runs to the last stack has nothing after it to close it, so it is written
        // here.
        flushNone();
        text = I18N::Text(T::ExplainEmptyStep, l,
                          {{"step", Int(Step)}, {"count", Int(StepCount())}, {"list", list}});
    }
    if (Step == StepCount())
        text += " " + push;
    return text;
}

// Builds the map as it stands once Step is done. The last step takes the new bases and full counts
// directly; earlier ones begin with the old bases and give the new one to each stack whose move
// has been made. If there are no steps, step 0 is already the last and shows the state after.
TMemLayout TRepackingExplain::LayoutAt(int Step) const
{
    Step = std::clamp(Step, 0, StepCount());
    const bool after = Step == StepCount();
    int bases[StackCount + 1];
    int counts[StackCount];
    bool placed[StackCount];
    for (int i = 0; i < StackCount; ++i) {
        bases[i] = after ? record_.Stacks[i].NewBase : record_.Stacks[i].OldBase;
        counts[i] = CountShown(record_, i, after);
        // Flagged stacks get their new bounds together in the last step, so until then their bases
        // are not to be relied on as limits for others.
        placed[i] = after || !emptyMoved_[i];
    }
    // The extra entry closes the last stack: it ends where the memory ends.
    bases[StackCount] = MemLimit;
    if (after)
        return DSTRUCT::MemLayoutFrom(bases, counts);
    for (int step = 1; step <= Step; ++step)
        if (const TBlockMove* move = MoveAt(step))
            for (int i = std::max(0, move->FirstStack); i <= move->LastStack && i < StackCount; ++i)
                bases[i] = record_.Stacks[i].NewBase;
    // An empty stack still waiting for its bounds keeps its old base as far as the stacks around
    // it allow: not below the end of the elements before it, not above the next stack in place.
    int floor = 0;
    // Goes from low to high, with floor as the end of the elements passed so far. If those end at
    // 15 and the next stack in place begins at 20, an old base of 12 is moved to 15, one of 25 to
    // 20, and one of 17 stays.
    for (int i = 0; i < StackCount; ++i) {
        if (!placed[i]) {
            int ceiling = MemLimit;
            for (int j = i + 1; j < StackCount; ++j)
                if (placed[j]) {
                    ceiling = bases[j];
                    break;
                }
            // clamp needs its upper bound to be no lower than its lower one, so the ceiling is
            // raised to the floor when the next stack begins before it.
            bases[i] = std::clamp(bases[i], floor, std::max(floor, ceiling));
        }
        floor = std::max(floor, bases[i] + counts[i]);
    }
    return DSTRUCT::MemLayoutFrom(bases, counts);
}

void TRepackingExplain::DrawFrame(int Step, VCL::TImage& Image) const
{
    Step = std::clamp(Step, 0, StepCount());
    // Step 0 highlights the stack the value is pushed to; a move highlights the stacks it carries.
    int first = record_.Stack;
    int last = record_.Stack;
    if (const TBlockMove* move = MoveAt(Step)) {
        first = move->FirstStack;
        last = move->LastStack;
    } else if (IsEmptyStacksStep(Step)) {
        // Finds the first and the last flagged stack. The second search runs from the end, so its
        // distance is taken off the last index: with ten stacks and flags on 2 and 3 it passes 6
        // entries, and 9 - 6 gives 3.
        first = static_cast<int>(std::find(std::begin(emptyMoved_), std::end(emptyMoved_), true) - emptyMoved_);
        last = StackCount - 1 - static_cast<int>(std::find(std::rbegin(emptyMoved_), std::rend(emptyMoved_), true) -
                                                 std::rbegin(emptyMoved_));
        // One range cannot leave out a stack in its middle, so if the flagged stacks are not
        // neighbours, -1 is passed, which names no stack.
        if (!std::all_of(emptyMoved_ + first, emptyMoved_ + last + 1, [](bool moved) { return moved; }))
            first = last = -1;
    }
    DSTRUCT::DrawMemMap(LayoutAt(Step), first, last, Image, VCL::clFrameBlue, VCL::clActiveLime, VCL::clCellGreen,
                        VCL::clPaleMint);
}

// Unlike DrawFrame, keeps the highlight on the stack pushed to at each step, so two maps can be
// compared by the same stack.
void TRepackingExplain::DrawMap(int Step, VCL::TImage& Image) const
{
    DSTRUCT::DrawMemMap(LayoutAt(Step), record_.Stack, record_.Stack, Image, VCL::clFrameBlue,
                        VCL::clActiveLime, VCL::clCellGreen, VCL::clPaleMint);
}

void TRepackingExplain::DrawBeforeAfter(VCL::TImage& Image, int Width) const
{
    // The size is set before anything is drawn, and the rectangle then covers the whole picture,
    // its outline in the same colour so that no frame shows.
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
    } maps[] = {{I18N::Text(T::Before, language_), 0}, {I18N::Text(T::After, language_), StepCount()}};
    int top = 0;
    for (const auto& map : maps) {
        // Set again for each label, so its background does not depend on what drawing the previous
        // map left in the brush.
        canvas.Brush.SetColor(VCL::clPaleMint);
        canvas.TextOut(LabelX, top + LabelY, map.label);
        // The map is drawn through a window onto the band under its label, so DrawMap needs to
        // know nothing of its place. Each pass moves down by one label and one map, and
        // BeforeAfterHeight has to hold both bands.
        VCL::TSubImage part(Image, 0, top + ExplainLabelHeight, Width, ExplainMapHeight);
        DrawMap(map.step, part);
        top += ExplainLabelHeight + ExplainMapHeight;
    }
}

namespace {

// Compares the fields that identify a repacking and its outcome rather than the whole record.
// Number, method, stack and value come first, and the stacks are gone through only if those agree.
bool SameRepacking(const DSTRUCT::TRepacking& held, const DSTRUCT::TRepacking& Record)
{
    if (held.Number != Record.Number || held.Method != Record.Method || held.Stack != Record.Stack ||
        held.Value != Record.Value || held.FreeCells != Record.FreeCells ||
        held.MoveCount != Record.MoveCount)
        return false;
    for (int s = 0; s < DSTRUCT::StackCount; ++s)
        if (held.Stacks[s].NewBase != Record.Stacks[s].NewBase ||
            held.Stacks[s].Count != Record.Stacks[s].Count)
            return false;
    return true;
}

} // namespace

// True when the shown explanation cannot be kept: there is none, the language has changed, or it
// is about another repacking. The null test comes first, as the other two read through the
// pointer.
bool ExplainsAnother(const TRepackingExplain* Shown, const DSTRUCT::TRepacking& Record)
{
    return Shown == nullptr || Shown->Language() != I18N::Language() ||
           !SameRepacking(Shown->Record(), Record);
}

// The narrower question: the same repacking, with nothing but the language changed. Whenever this
// is true, ExplainsAnother is true as well, so a caller that treats the two cases differently has
// to ask this one separately. With nothing shown it is false.
bool InAnotherLanguage(const TRepackingExplain* Shown, const DSTRUCT::TRepacking& Record)
{
    return Shown != nullptr && Shown->Language() != I18N::Language() &&
           SameRepacking(Shown->Record(), Record);
}

} // namespace FORM
