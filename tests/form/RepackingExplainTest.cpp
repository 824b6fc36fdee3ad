/*
 * Checks how a record of one stack repacking is explained in words, as table rows and as drawn
 * frames, and how a player walks through those frames. Records come from two sources: Record()
 * builds them from hand-worked numbers, and RealRecords() pushes onto a real system under a clock
 * the test sets. Expected texts are compared whole in both languages, and drawings are compared as
 * lists of recorded calls, so a change of wording or drawing order shows up here. Code counts
 * stacks and cells from 0, the texts and tables from 1. The player works on bare counts of records
 * and steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <ctime>
#include <initializer_list>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dstruct/MultiStack.h"
#include "dstruct/Strategies.h"
#include "form/RepackingExplain.h"
#include "pictures/MemMap.h"
#include "tests/pictures/RecordingImage.h"

namespace {

using DSTRUCT::StackCount;
using DSTRUCT::TBlockMove;
using DSTRUCT::TRepacking;
using FORM::TRepackingExplain;
using Row = std::vector<std::string>;
using Ints = std::array<int, StackCount>;
using Bases = std::array<int, StackCount + 1>;

// Bases hold one entry more than there are stacks: entry 10 is the end of the memory, so the size
// of stack k is entry k + 1 minus entry k, also for the last one (50 − 45 = 5). This is the layout
// of a new system, ten stacks of five cells.
const Bases EqualBases{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50};

// A record as a repacking fills it, from the numbers of a worked example: the sizes, the cells
// received and moved follow from the bases and the counts (the pending element counted).
TRepacking Record(int number, int method, int stack, int value, int freeCells, const Bases& oldBases,
                  const Bases& newBases, const Ints& counts, const Ints& growth,
                  const std::array<double, StackCount>& shares, std::initializer_list<TBlockMove> moves = {})
{
    // CellsMoved and MoveCount are counted up below without being set first, so this relies on a
    // new TRepacking starting them at zero. The fields about the adaptive weight are left as they
    // start, which suits methods 0 and 1, the ones built here.
    TRepacking r;
    r.Number = number;
    r.Method = method;
    r.Stack = stack;
    r.Value = value;
    r.FreeCells = freeCells;
    for (int k = 0; k < StackCount; ++k) {
        DSTRUCT::TStackRepacking& s = r.Stacks[k];
        s.Count = counts[k];
        s.OldBase = oldBases[k];
        s.OldSize = oldBases[k + 1] - oldBases[k];
        s.Growth = growth[k];
        s.Share = shares[k];
        // The product is kept as floating point gives it and does not decide what the stack gets.
        // 40 × 0.6 may round to 24 here although the stack received 23; Received comes from the
        // bases instead, so the two can differ.
        s.ExactPart = freeCells * shares[k];
        s.NewBase = newBases[k];
        s.NewSize = newBases[k + 1] - newBases[k];
        // Count includes the element still waiting to be pushed, so this is the free space on top
        // of it. In the equal-share example stack 0 has 8 − 6 = 2 and stack 9 has 10 − 2 = 8,
        // which with 2 for each of the other eight stacks gives the 26 free cells.
        s.Received = s.NewSize - s.Count;
        // A stack whose base stays carries nothing, whatever its size. The waiting element is not
        // in memory yet, so an overflowing stack that moves carries one cell fewer than its count.
        // In the equal-share example eight stacks of two elements move, which makes CellsMoved 16.
        s.Moved = s.NewBase != s.OldBase ? s.Count - (k == stack ? 1 : 0) : 0;
        r.CellsMoved += s.Moved;
    }
    // The order is kept as given, because it is the order in which the animation plays the blocks:
    // step n shows Moves[n − 1]. The list must fit in the record's Moves array.
    for (const TBlockMove& m : moves)
        r.Moves[r.MoveCount++] = m;
    return r;
}

constexpr std::array<double, StackCount> Tenths{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1};

// Stacks 1 … 9 hold two elements each and stack 0 overflows on its sixth push, equal shares:
// stacks 1 … 3 move up, highest first, stack 4 stays, stacks 5 … 9 move down in ascending order.
TRepacking EqualShareWithRunUp()
{
    // F = 50 − 24 = 26 free cells give 2 to each stack and the remaining 6 to stack 9. So stack 0
    // needs 6 + 2 = 8 cells and stacks 1 … 8 need 2 + 2 = 4, which puts the bases at 8, 12, …, 40,
    // and stack 9 gets 2 + 2 + 6 = 10. Stack 4 lands on 20 again, its old base, and has no move.
    // In a move the numbers are first stack, last stack, old cell, new cell and cell count; the
    // empty growth braces mean zeros.
    return Record(1, 0, 0, 60, 26, EqualBases, {0, 8, 12, 16, 20, 24, 28, 32, 36, 40, 50},
                  {6, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {}, Tenths,
                  {{3, 3, 15, 16, 2},
                   {2, 2, 10, 12, 2},
                   {1, 1, 5, 8, 2},
                   {5, 5, 25, 24, 2},
                   {6, 6, 30, 28, 2},
                   {7, 7, 35, 32, 2},
                   {8, 8, 40, 36, 2},
                   {9, 9, 45, 40, 2}});
}

// The growth trend on a new system: stack 1 holds 3 elements, stack 2 one, stack 0 overflows.
TRepacking GrowthTruncation()
{
    // Ten elements leave F = 40. As exact products of the stored doubles, 40 × 0.6 and 40 × 0.3
    // lie just below 24 and 12, so they are cut to 23 and 11, while 40 × 0.1 gives 4. The stacks
    // need 6 + 23 = 29, 3 + 11 = 14 and 1 + 4 = 5 cells, so the bases run 0, 29, 43, 48, and the
    // 40 − 38 = 2 cells left over go to stack 9. Stacks 3 … 8 have no cells and share base 48.
    // Just the two blocks that carry elements are listed.
    return Record(1, 1, 0, 6, 40, EqualBases, {0, 29, 43, 48, 48, 48, 48, 48, 48, 48, 50},
                  {6, 3, 1, 0, 0, 0, 0, 0, 0, 0}, {6, 3, 1}, {6.0 / 10, 3.0 / 10, 1.0 / 10},
                  {{1, 1, 5, 29, 3}, {2, 2, 10, 43, 1}});
}

// Real records, as a system fills them in: Method's system, the pushes Before that make its state,
// then for each repacking asked for, its clock set to the second given, one push after another
// onto the stack given until it repacks; the record of each repacking kept. An adaptive system
// waits AdaptPeriod seconds.
struct TRepack {
    int stack;
    // A point on the clock, not a pause since the previous repacking, so a list of repackings
    // should have it rising.
    std::time_t second;
};

std::vector<TRepacking> RealRecords(int method, const std::vector<std::pair<int, int>>& before,
                                    const std::vector<TRepack>& repacks,
                                    int adaptPeriod = DSTRUCT::AdaptPeriodSeconds)
{
    // The system reads this variable through the captured reference whenever it asks its clock, so
    // setting now later moves its time. It is declared before system and therefore outlives the
    // lambda held there.
    std::time_t now = 0;
    const auto system = DSTRUCT::NewSystem(method, [&now] { return now; });
    // Systems of the other methods fail this cast and ignore adaptPeriod. The period is set before
    // the first push, so it holds for every repacking recorded.
    if (auto* adaptive = dynamic_cast<DSTRUCT::TAdaptMultiStack*>(system.get()))
        adaptive->AdaptPeriod = adaptPeriod;
    TRepacking record;
    // The system is handed a pointer to one record and fills it at every repacking, so its
    // contents last until the next one. It is attached before the first push.
    system->RecordRepackings(&record);
    int value = 1;
    // These pushes are meant to fit without a repacking: the callers put at most three elements on
    // a stack of five cells. value runs on from here through the later pushes, which fixes the
    // numbers the expected texts name: in EqualReal ten values go in first, and the sixth push on
    // stack 0 is 16.
    for (const auto& [k, n] : before)
        for (int i = 0; i < n; ++i)
            system->Put(k, value++);
    std::vector<TRepacking> records;
    for (const TRepack& repack : repacks) {
        now = repack.second;
        const int count = system->GetRelocCount();
        // Pushes until the repacking count changes. The RetCode test ends the loop when the system
        // reports an error, as it might otherwise push for ever; the EXPECT_NE below then tells
        // that no repacking came.
        while (system->GetRelocCount() == count && system->RetCode == 0)
            system->Put(repack.stack, value++);
        EXPECT_NE(system->GetRelocCount(), count);
        // Copied by value now, because record is overwritten at the next repacking. Index i of the
        // result is thus the i-th repacking asked for, counted from 0.
        records.push_back(record);
    }
    return records;
}

using I18N::TLanguage;

// Everything the explanation says of one record: the window's title, the heading, the rule and
// the text of every frame.
std::vector<std::string> Texts(const TRepacking& r, TLanguage language)
{
    const TRepackingExplain e(r, language);
    // The order matters to the test below: entries 0 and 1 are titles, which need no full stop,
    // and sentences begin at entry 2. A record with 8 steps gives 3 + 9 = 12 texts, since step 0,
    // the state before any move, has a text of its own.
    std::vector<std::string> texts{e.WindowTitle(), e.Title(), e.Rule()};
    for (int step = 0; step <= e.StepCount(); ++step)
        texts.push_back(e.StepText(step));
    return texts;
}

struct TSentences {
    const char* name;
    // A function rather than a record, so the record is made inside the running test. Failures
    // that RealRecords reports then belong to that test, and the table itself can be built without
    // running a system.
    std::function<TRepacking()> record;
    TLanguage language;
    std::vector<std::string> texts;
};

// GoogleTest finds this overload by its name and argument type when it prints a parameter. Without
// it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const TSentences& c, std::ostream* os) { *os << c.name; }

// A Latin capital, or a Cyrillic one (А … Я in UTF-8, and Ё).
bool StartsWithCapital(const std::string& Text)
{
    // Bytes are read as unsigned because plain char may be signed, and a comparison with 0xD0
    // would then fail. In UTF-8 А … Я are D0 90 … D0 AF and Ё is D0 81. Reading t[1] stays within
    // the string: it is looked at when t[0] is 0xD0, so at worst it is the closing zero. An empty
    // text stops at its own closing zero and gives false.
    const auto* t = reinterpret_cast<const unsigned char*>(Text.c_str());
    return (t[0] >= 'A' && t[0] <= 'Z') || (t[0] == 0xD0 && ((t[1] >= 0x90 && t[1] <= 0xAF) || t[1] == 0x81));
}

class Sentences : public testing::TestWithParam<TSentences> {};

TEST_P(Sentences, ReadAsATeachersWords)
{
    const std::vector<std::string> texts = Texts(GetParam().record(), GetParam().language);
    // An assertion, not an expectation: the loop below indexes the expected list by the actual
    // one, so unequal lengths must stop the test here. The comparisons after it go on past a
    // difference, so one run lists every text that changed.
    ASSERT_EQ(texts.size(), GetParam().texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], GetParam().texts[i]) << "text " << i;
    // Every text but the titles is made of sentences: a capital at its start, a full stop at its end.
    for (std::size_t i = 2; i < texts.size(); ++i) {
        EXPECT_TRUE(StartsWithCapital(texts[i])) << texts[i];
        EXPECT_TRUE(texts[i].ends_with(".")) << texts[i];
    }
}

// Six pushes onto stack 0 of a new system, the sixth of which does not fit. It is the sole stack
// that grew, so its share is 6/6 = 1 and it takes all 44 free cells; the other nine are left with
// none.
TRepacking GrowthFirst() { return RealRecords(1, {}, {{0, 0}}).at(0); }
// Continues from GrowthFirst: stack 1 has no cells, so its very first push, value 7, repacks. The
// second record is wanted, hence at(1). Stack 1 alone grew since the first repacking, and all 43
// free cells go to it.
TRepacking GrowthSecond() { return RealRecords(1, {}, {{0, 0}, {1, 0}}).at(1); }
// The numbers of GrowthTruncation made by a real system. Four values go in first, so the
// overflowing push is 10 instead of 6, and the record also holds the moves of the empty stacks,
// which add a last step.
TRepacking GrowthTruncationReal() { return RealRecords(1, {{1, 3}, {2, 1}}, {{0, 0}}).at(0); }
// Empty stacks (4, 6, 8 and 9) lie between and after the used ones, so both kinds of step occur. F
// = 50 − 16 = 34 gives 3 cells a stack and 34 − 27 = 7 to stack 9. Stacks 7 and 8 land on their
// old bases 35 and 40, so no step names them.
TRepacking EqualReal() { return RealRecords(0, {{1, 2}, {2, 2}, {3, 2}, {5, 2}, {7, 2}}, {{0, 0}}).at(0); }
// The first repacking, on stack 0, gives 3 free cells to each stack but the last, so stack 1 with
// its three elements has 6 cells. It takes 13, 14 and 15, and 16 overflows: that second record is
// the one explained, with F = 50 − 16 = 34.
TRepacking Combined() { return RealRecords(2, {{1, 3}, {2, 1}, {4, 2}}, {{0, 0}, {1, 0}}).at(1); }

// The adaptive timing example: repackings at t, t + 3, t + 5, t + 6, t + 8 and t + 20.
TRepacking Adaptive(std::size_t n)
{
    const std::time_t t = 1000;
    // With a period of 5 seconds the weight is recomputed at t (the first repacking, 0 to 0.1), at
    // t + 6 (6 > 5; three repackings against one, 0.1 to 0.2) and at t + 20 (14 > 5; two against
    // three, back to 0.1). At t + 5 exactly five seconds have passed, which is not more than five,
    // so nothing changes. The whole series is run whichever record is wanted, since a repacking
    // depends on those before it. n counts from 1.
    return RealRecords(3, {{1, 3}, {2, 1}}, {{0, t}, {1, t + 3}, {2, t + 5}, {0, t + 6}, {3, t + 8}, {1, t + 20}})
        .at(n - 1);
}

// The sentences of the worked examples and of a real repacking of each method, as a student reads them.
const TSentences SentenceCases[] = {
    {"EqualShareWithRunUpRussian", EqualShareWithRunUp, TLanguage::Russian, {
        "Перепаковка — метод 1 (поровну)",
        "Перепаковка № 1, метод 1 (поровну): стек № 1 переполнился при добавлении 60",
        "Свободных ячеек F = 50 − 24 = 26: из 50 ячеек памяти 24 заняты элементами, считая добавляемое значение. Метод 1 делит их поровну: каждый стек получает ⌊F / 10⌋ = ⌊26 / 10⌋ = 2 ячейки. Стек № 10 получает ещё и остаток деления: 26 − 10 × 2 = 6, всего 8 свободных ячеек.",
        "Стек № 1 полон: элементов в нём столько же, сколько ячеек (5), и значение 60 в него не помещается. Перепаковка переносит 16 ячеек за 8 шагов. Стеки, сдвигаемые вниз, переносятся по возрастанию номеров, а ряд соседних стеков, сдвигаемых вверх, — начиная с верхнего из них: так ни один перенос не затирает ячейки, которые ещё не перенесены.",
        "Шаг 1 из 8: стек № 4 (2 ячейки) переносится вверх из ячеек 16–17 в ячейки 17–18.",
        "Шаг 2 из 8: стек № 3 (2 ячейки) переносится вверх из ячеек 11–12 в ячейки 13–14.",
        "Шаг 3 из 8: стек № 2 (2 ячейки) переносится вверх из ячеек 6–7 в ячейки 9–10.",
        "Шаг 4 из 8: стек № 6 (2 ячейки) переносится вниз из ячеек 26–27 в ячейки 25–26.",
        "Шаг 5 из 8: стек № 7 (2 ячейки) переносится вниз из ячеек 31–32 в ячейки 29–30.",
        "Шаг 6 из 8: стек № 8 (2 ячейки) переносится вниз из ячеек 36–37 в ячейки 33–34.",
        "Шаг 7 из 8: стек № 9 (2 ячейки) переносится вниз из ячеек 41–42 в ячейки 37–38.",
        "Шаг 8 из 8: стек № 10 (2 ячейки) переносится вниз из ячеек 46–47 в ячейки 41–42. Затем значение 60 добавляется в стек № 1.",
    }},
    {"EqualShareWithRunUpEnglish", EqualShareWithRunUp, TLanguage::English, {
        "Repacking — method 1 (equal shares)",
        "Repacking 1, method 1 (equal shares): stack No. 1 overflowed when 60 was added",
        "Free cells F = 50 − 24 = 26: of the 50 memory cells, 24 hold elements, the value being added included. Method 1 shares them equally: each stack receives ⌊F / 10⌋ = ⌊26 / 10⌋ = 2 cells. Stack No. 10 also receives what the division leaves: 26 − 10 × 2 = 6, 8 free cells in all.",
        "Stack No. 1 is full: it holds as many elements as it has cells (5), so 60 does not fit. The repacking carries 16 cells in 8 steps. Stacks moving down are carried in ascending order, and a run of neighbouring stacks moving up is carried from its top stack down: so no move overwrites cells not yet moved.",
        "Step 1 of 8: stack No. 4 (2 cells) moves up from cells 16–17 to cells 17–18.",
        "Step 2 of 8: stack No. 3 (2 cells) moves up from cells 11–12 to cells 13–14.",
        "Step 3 of 8: stack No. 2 (2 cells) moves up from cells 6–7 to cells 9–10.",
        "Step 4 of 8: stack No. 6 (2 cells) moves down from cells 26–27 to cells 25–26.",
        "Step 5 of 8: stack No. 7 (2 cells) moves down from cells 31–32 to cells 29–30.",
        "Step 6 of 8: stack No. 8 (2 cells) moves down from cells 36–37 to cells 33–34.",
        "Step 7 of 8: stack No. 9 (2 cells) moves down from cells 41–42 to cells 37–38.",
        "Step 8 of 8: stack No. 10 (2 cells) moves down from cells 46–47 to cells 41–42. Then 60 is added to stack No. 1.",
    }},
    {"EqualRealRussian", EqualReal, TLanguage::Russian, {
        "Перепаковка — метод 1 (поровну)",
        "Перепаковка № 1, метод 1 (поровну): стек № 1 переполнился при добавлении 16",
        "Свободных ячеек F = 50 − 16 = 34: из 50 ячеек памяти 16 заняты элементами, считая добавляемое значение. Метод 1 делит их поровну: каждый стек получает ⌊F / 10⌋ = ⌊34 / 10⌋ = 3 ячейки. Стек № 10 получает ещё и остаток деления: 34 − 10 × 3 = 4, всего 7 свободных ячеек.",
        "Стек № 1 полон: элементов в нём столько же, сколько ячеек (5), и значение 16 в него не помещается. Перепаковка переносит 8 ячеек за 5 шагов. Стеки, сдвигаемые вниз, переносятся по возрастанию номеров, а ряд соседних стеков, сдвигаемых вверх, — начиная с верхнего из них: так ни один перенос не затирает ячейки, которые ещё не перенесены. Последний шаг даёт новые границы пустым стекам.",
        "Шаг 1 из 5: стек № 6 (2 ячейки) переносится вверх из ячеек 26–27 в ячейки 28–29.",
        "Шаг 2 из 5: стек № 4 (2 ячейки) переносится вверх из ячеек 16–17 в ячейки 20–21.",
        "Шаг 3 из 5: стек № 3 (2 ячейки) переносится вверх из ячеек 11–12 в ячейки 15–16.",
        "Шаг 4 из 5: стек № 2 (2 ячейки) переносится вверх из ячеек 6–7 в ячейки 10–11.",
        "Шаг 5 из 5: новые границы пустых стеков. Пустые стеки ничего не переносят, у них меняются только границы: стек № 5 — теперь ячейки 25–27; стек № 7 — теперь ячейки 33–35; стек № 10 — теперь ячейки 44–50. Затем значение 16 добавляется в стек № 1.",
    }},
    {"EqualRealEnglish", EqualReal, TLanguage::English, {
        "Repacking — method 1 (equal shares)",
        "Repacking 1, method 1 (equal shares): stack No. 1 overflowed when 16 was added",
        "Free cells F = 50 − 16 = 34: of the 50 memory cells, 16 hold elements, the value being added included. Method 1 shares them equally: each stack receives ⌊F / 10⌋ = ⌊34 / 10⌋ = 3 cells. Stack No. 10 also receives what the division leaves: 34 − 10 × 3 = 4, 7 free cells in all.",
        "Stack No. 1 is full: it holds as many elements as it has cells (5), so 16 does not fit. The repacking carries 8 cells in 5 steps. Stacks moving down are carried in ascending order, and a run of neighbouring stacks moving up is carried from its top stack down: so no move overwrites cells not yet moved. The last step gives the empty stacks their new bounds.",
        "Step 1 of 5: stack No. 6 (2 cells) moves up from cells 26–27 to cells 28–29.",
        "Step 2 of 5: stack No. 4 (2 cells) moves up from cells 16–17 to cells 20–21.",
        "Step 3 of 5: stack No. 3 (2 cells) moves up from cells 11–12 to cells 15–16.",
        "Step 4 of 5: stack No. 2 (2 cells) moves up from cells 6–7 to cells 10–11.",
        "Step 5 of 5: the empty stacks' new bounds. Empty stacks carry nothing; only their bounds change: stack No. 5: cells 25–27 now; stack No. 7: cells 33–35 now; stack No. 10: cells 44–50 now. Then 16 is added to stack No. 1.",
    }},
    {"GrowthFirstRussian", GrowthFirst, TLanguage::Russian, {
        "Перепаковка — метод 2 (тенденции роста)",
        "Перепаковка № 1, метод 2 (тенденции роста): стек № 1 переполнился при добавлении 6",
        "Свободных ячеек F = 50 − 6 = 44: из 50 ячеек памяти 6 заняты элементами, считая добавляемое значение. Метод 2 делит их пропорционально росту стеков с начала работы (это первая перепаковка, а до неё все стеки были пусты): всего стеки выросли на Σ = 6 элементов. Доля стека — его рост, делённый на Σ и записанный как число double, и стек получает ⌊F × доля⌋ ячеек. Стек № 1 вырос на 6 элементов: его доля 6/6 = 1, и он получает ⌊44 × 1⌋ = 44 ячейки. Остальные стеки, кроме стека № 10, не выросли и по доле свободных ячеек не получают. Стек № 10 получает всё, что осталось: 44 − 44 = 0 ячеек.",
        "Стек № 1 полон: элементов в нём столько же, сколько ячеек (5), и значение 6 в него не помещается. Перепаковка не переносит ни одной ячейки: один шаг даёт новые границы пустым стекам.",
        "Шаг 1 из 1: новые границы пустых стеков. Пустые стеки ничего не переносят, у них меняются только границы: стеки № 2–10 — теперь без ячеек. Затем значение 6 добавляется в стек № 1.",
    }},
    {"GrowthFirstEnglish", GrowthFirst, TLanguage::English, {
        "Repacking — method 2 (growth trends)",
        "Repacking 1, method 2 (growth trends): stack No. 1 overflowed when 6 was added",
        "Free cells F = 50 − 6 = 44: of the 50 memory cells, 6 hold elements, the value being added included. Method 2 shares them in proportion to the stacks' growth since the start (this is the first repacking, and before it every stack was empty): in all the stacks grew by Σ = 6 elements. A stack's share is its growth divided by Σ, stored as a double, and the stack receives ⌊F × share⌋ cells. Stack No. 1 grew by 6 elements: its share is 6/6 = 1, and it receives ⌊44 × 1⌋ = 44 cells. The other stacks but stack No. 10 did not grow and receive no free cells by share. Stack No. 10 receives whatever is left: 44 − 44 = 0 cells.",
        "Stack No. 1 is full: it holds as many elements as it has cells (5), so 6 does not fit. The repacking carries no cell: one step gives the empty stacks their new bounds.",
        "Step 1 of 1: the empty stacks' new bounds. Empty stacks carry nothing; only their bounds change: stacks No. 2–10: no cells now. Then 6 is added to stack No. 1.",
    }},
    {"GrowthSecondRussian", GrowthSecond, TLanguage::Russian, {
        "Перепаковка — метод 2 (тенденции роста)",
        "Перепаковка № 2, метод 2 (тенденции роста): стек № 2 переполнился при добавлении 7",
        "Свободных ячеек F = 50 − 7 = 43: из 50 ячеек памяти 7 заняты элементами, считая добавляемое значение. Метод 2 делит их пропорционально росту стеков с прошлой перепаковки: всего стеки выросли на Σ = 1 элемент. Доля стека — его рост, делённый на Σ и записанный как число double, и стек получает ⌊F × доля⌋ ячеек. Стек № 2 вырос на 1 элемент: его доля 1/1 = 1, и он получает ⌊43 × 1⌋ = 43 ячейки. Остальные стеки, кроме стека № 10, не выросли и по доле свободных ячеек не получают. Стек № 10 получает всё, что осталось: 43 − 43 = 0 ячеек.",
        "У стека № 2 нет ни одной ячейки, и значение 7 в него не помещается. Перепаковка не переносит ни одной ячейки: один шаг даёт новые границы пустым стекам.",
        "Шаг 1 из 1: новые границы пустых стеков. Пустые стеки ничего не переносят, у них меняются только границы: стек № 2 — теперь ячейки 7–50. Затем значение 7 добавляется в стек № 2.",
    }},
    {"GrowthSecondEnglish", GrowthSecond, TLanguage::English, {
        "Repacking — method 2 (growth trends)",
        "Repacking 2, method 2 (growth trends): stack No. 2 overflowed when 7 was added",
        "Free cells F = 50 − 7 = 43: of the 50 memory cells, 7 hold elements, the value being added included. Method 2 shares them in proportion to the stacks' growth since the last repacking: in all the stacks grew by Σ = 1 element. A stack's share is its growth divided by Σ, stored as a double, and the stack receives ⌊F × share⌋ cells. Stack No. 2 grew by 1 element: its share is 1/1 = 1, and it receives ⌊43 × 1⌋ = 43 cells. The other stacks but stack No. 10 did not grow and receive no free cells by share. Stack No. 10 receives whatever is left: 43 − 43 = 0 cells.",
        "Stack No. 2 has no cell at all, so 7 does not fit. The repacking carries no cell: one step gives the empty stacks their new bounds.",
        "Step 1 of 1: the empty stacks' new bounds. Empty stacks carry nothing; only their bounds change: stack No. 2: cells 7–50 now. Then 7 is added to stack No. 2.",
    }},
    {"GrowthTruncationRussian", GrowthTruncationReal, TLanguage::Russian, {
        "Перепаковка — метод 2 (тенденции роста)",
        "Перепаковка № 1, метод 2 (тенденции роста): стек № 1 переполнился при добавлении 10",
        "Свободных ячеек F = 50 − 10 = 40: из 50 ячеек памяти 10 заняты элементами, считая добавляемое значение. Метод 2 делит их пропорционально росту стеков с начала работы (это первая перепаковка, а до неё все стеки были пусты): всего стеки выросли на Σ = 10 элементов. Доля стека — его рост, делённый на Σ и записанный как число double, и стек получает ⌊F × доля⌋ ячеек. Стек № 1 вырос на 6 элементов: его доля 6/10 = 0,6, и он получает ⌊40 × 0,59999999999999998⌋ = ⌊23,999999999999999111⌋ = 23 ячейки. Доля 0,6 хранится в двоичной записи как 0,59999999999999998, чуть меньше 0,6, поэтому точное произведение чуть меньше 24, и потерянная ячейка уходит стеку № 10. Произведение берётся точно, а не округляется сначала до double, как в консоли, где 40 × 0,6 даёт 24. Стек № 2 вырос на 3 элемента: его доля 3/10 = 0,3, и он получает ⌊40 × 0,29999999999999999⌋ = ⌊11,999999999999999555⌋ = 11 ячеек. Доля 0,3 хранится в двоичной записи как 0,29999999999999999, чуть меньше 0,3, поэтому точное произведение чуть меньше 12, и потерянная ячейка уходит стеку № 10. Стек № 3 вырос на 1 элемент: его доля 1/10 = 0,1, и он получает ⌊40 × 0,1⌋ = 4 ячейки. Остальные стеки, кроме стека № 10, не выросли и по доле свободных ячеек не получают. Стек № 10 получает всё, что осталось: 40 − 38 = 2 ячейки; своей доли у него нет, всё это потеряно другими стеками при отбрасывании дробных частей.",
        "Стек № 1 полон: элементов в нём столько же, сколько ячеек (5), и значение 10 в него не помещается. Перепаковка переносит 4 ячейки за 3 шага. Стеки, сдвигаемые вниз, переносятся по возрастанию номеров, а ряд соседних стеков, сдвигаемых вверх, — начиная с верхнего из них: так ни один перенос не затирает ячейки, которые ещё не перенесены. Последний шаг даёт новые границы пустым стекам.",
        "Шаг 1 из 3: стек № 3 (1 ячейка) переносится вверх из ячейки 11 в ячейку 44.",
        "Шаг 2 из 3: стек № 2 (3 ячейки) переносится вверх из ячеек 6–8 в ячейки 30–32.",
        "Шаг 3 из 3: новые границы пустых стеков. Пустые стеки ничего не переносят, у них меняются только границы: стеки № 4–9 — теперь без ячеек; стек № 10 — теперь ячейки 49–50. Затем значение 10 добавляется в стек № 1.",
    }},
    {"GrowthTruncationEnglish", GrowthTruncationReal, TLanguage::English, {
        "Repacking — method 2 (growth trends)",
        "Repacking 1, method 2 (growth trends): stack No. 1 overflowed when 10 was added",
        "Free cells F = 50 − 10 = 40: of the 50 memory cells, 10 hold elements, the value being added included. Method 2 shares them in proportion to the stacks' growth since the start (this is the first repacking, and before it every stack was empty): in all the stacks grew by Σ = 10 elements. A stack's share is its growth divided by Σ, stored as a double, and the stack receives ⌊F × share⌋ cells. Stack No. 1 grew by 6 elements: its share is 6/10 = 0.6, and it receives ⌊40 × 0.59999999999999998⌋ = ⌊23.999999999999999111⌋ = 23 cells. The share 0.6 is stored in binary as 0.59999999999999998, slightly less than 0.6, so the exact product falls just short of 24, and the lost cell goes to stack No. 10. The product is taken exactly, not rounded to a double first as in a console, where 40 × 0.6 gives 24. Stack No. 2 grew by 3 elements: its share is 3/10 = 0.3, and it receives ⌊40 × 0.29999999999999999⌋ = ⌊11.999999999999999555⌋ = 11 cells. The share 0.3 is stored in binary as 0.29999999999999999, slightly less than 0.3, so the exact product falls just short of 12, and the lost cell goes to stack No. 10. Stack No. 3 grew by 1 element: its share is 1/10 = 0.1, and it receives ⌊40 × 0.1⌋ = 4 cells. The other stacks but stack No. 10 did not grow and receive no free cells by share. Stack No. 10 receives whatever is left: 40 − 38 = 2 cells; it has no share of its own, all of it was lost by the other stacks when the fractions were dropped.",
        "Stack No. 1 is full: it holds as many elements as it has cells (5), so 10 does not fit. The repacking carries 4 cells in 3 steps. Stacks moving down are carried in ascending order, and a run of neighbouring stacks moving up is carried from its top stack down: so no move overwrites cells not yet moved. The last step gives the empty stacks their new bounds.",
        "Step 1 of 3: stack No. 3 (1 cell) moves up from cell 11 to cell 44.",
        "Step 2 of 3: stack No. 2 (3 cells) moves up from cells 6–8 to cells 30–32.",
        "Step 3 of 3: the empty stacks' new bounds. Empty stacks carry nothing; only their bounds change: stacks No. 4–9: no cells now; stack No. 10: cells 49–50 now. Then 10 is added to stack No. 1.",
    }},
    {"CombinedRussian", Combined, TLanguage::Russian, {
        "Перепаковка — метод 3 (комбинированный)",
        "Перепаковка № 2, метод 3 (комбинированный): стек № 2 переполнился при добавлении 16",
        "Свободных ячеек F = 50 − 16 = 34: из 50 ячеек памяти 16 заняты элементами, считая добавляемое значение. Метод 3 смешивает равную долю и долю роста: доля стека = (1 − α) × 1/10 + α × рост / Σ, где рост — на сколько элементов вырос стек с прошлой перепаковки, Σ = 4 — рост всех стеков вместе, а α = 0 — вес доли роста, от 0 до 1. Стек получает ⌊F × доля⌋ ячеек. В методе 3 α равно 0 всё время работы системы: менять α умеет только метод 4, по частоте перепаковок. Поэтому доля каждого стека — 1/10, и метод 3 делит свободные ячейки так же, как метод 1. Стеки № 1, 3–9 (рост 0 у каждого): доля (1 − 0) × 1/10 + 0 × 0/4 = 0,1, и каждый получает ⌊34 × 0,1⌋ = 3 ячейки. Стек № 2 (рост 4): доля (1 − 0) × 1/10 + 0 × 4/4 = 0,1, и он получает ⌊34 × 0,1⌋ = 3 ячейки. Стек № 10 получает всё, что осталось: 34 − 27 = 7 ячеек; из них его собственная доля — 3, а 4 потеряно при отбрасывании дробных частей.",
        "Стек № 2 полон: элементов в нём столько же, сколько ячеек (6), и значение 16 в него не помещается. Перепаковка переносит 3 ячейки за 3 шага. Стеки, сдвигаемые вниз, переносятся по возрастанию номеров, а ряд соседних стеков, сдвигаемых вверх, — начиная с верхнего из них: так ни один перенос не затирает ячейки, которые ещё не перенесены. Последний шаг даёт новые границы пустым стекам.",
        "Шаг 1 из 3: стек № 5 (2 ячейки) переносится вверх из ячеек 23–24 в ячейки 27–28.",
        "Шаг 2 из 3: стек № 3 (1 ячейка) переносится вверх из ячейки 16 в ячейку 20.",
        "Шаг 3 из 3: новые границы пустых стеков. Пустые стеки ничего не переносят, у них меняются только границы: стек № 4 — теперь ячейки 24–26; стек № 6 — теперь ячейки 32–34; стек № 7 — теперь ячейки 35–37; стек № 8 — теперь ячейки 38–40; стек № 9 — теперь ячейки 41–43; стек № 10 — теперь ячейки 44–50. Затем значение 16 добавляется в стек № 2.",
    }},
    {"CombinedEnglish", Combined, TLanguage::English, {
        "Repacking — method 3 (combined)",
        "Repacking 2, method 3 (combined): stack No. 2 overflowed when 16 was added",
        "Free cells F = 50 − 16 = 34: of the 50 memory cells, 16 hold elements, the value being added included. Method 3 mixes the equal share and the growth share: a stack's share = (1 − α) × 1/10 + α × growth / Σ, where growth is how many elements the stack gained since the last repacking, Σ = 4 is the growth of all the stacks together, and α = 0 is the weight of the growth share, from 0 to 1. A stack receives ⌊F × share⌋ cells. In method 3, α is 0 for the whole life of the system: only method 4 changes α, from how often repackings happen. So every stack's share is 1/10, and method 3 shares the free cells just as method 1 does. Stacks No. 1, 3–9 (growth 0 each): share (1 − 0) × 1/10 + 0 × 0/4 = 0.1, and each receives ⌊34 × 0.1⌋ = 3 cells. Stack No. 2 (growth 4): share (1 − 0) × 1/10 + 0 × 4/4 = 0.1, and it receives ⌊34 × 0.1⌋ = 3 cells. Stack No. 10 receives whatever is left: 34 − 27 = 7 cells, its own share of 3 and 4 lost when the fractions were dropped.",
        "Stack No. 2 is full: it holds as many elements as it has cells (6), so 16 does not fit. The repacking carries 3 cells in 3 steps. Stacks moving down are carried in ascending order, and a run of neighbouring stacks moving up is carried from its top stack down: so no move overwrites cells not yet moved. The last step gives the empty stacks their new bounds.",
        "Step 1 of 3: stack No. 5 (2 cells) moves up from cells 23–24 to cells 27–28.",
        "Step 2 of 3: stack No. 3 (1 cell) moves up from cell 16 to cell 20.",
        "Step 3 of 3: the empty stacks' new bounds. Empty stacks carry nothing; only their bounds change: stack No. 4: cells 24–26 now; stack No. 6: cells 32–34 now; stack No. 7: cells 35–37 now; stack No. 8: cells 38–40 now; stack No. 9: cells 41–43 now; stack No. 10: cells 44–50 now. Then 16 is added to stack No. 2.",
    }},
    {"Adaptive1Russian", [] { return Adaptive(1); }, TLanguage::Russian, {
        "Перепаковка — метод 4 (адаптивный)",
        "Перепаковка № 1, метод 4 (адаптивный): стек № 1 переполнился при добавлении 10",
        "Свободных ячеек F = 50 − 10 = 40: из 50 ячеек памяти 10 заняты элементами, считая добавляемое значение. Метод 4 смешивает равную долю и долю роста: доля стека = (1 − α) × 1/10 + α × рост / Σ, где рост — на сколько элементов вырос стек с начала работы (это первая перепаковка, а до неё все стеки были пусты), Σ = 10 — рост всех стеков вместе, а α = 0 — вес доли роста, от 0 до 1. Стек получает ⌊F × доля⌋ ячеек. Метод 4 подбирает α по частоте перепаковок: если они участились, ячейки розданы не туда, где стеки растут, и α растёт, чтобы больше свободных ячеек доставалось растущим стекам; если стали реже, α уменьшается, и раздача ближе к равной. Стек № 1 (рост 6): доля (1 − 0) × 1/10 + 0 × 6/10 = 0,1, и он получает ⌊40 × 0,1⌋ = 4 ячейки. Стек № 2 (рост 3): доля (1 − 0) × 1/10 + 0 × 3/10 = 0,1, и он получает ⌊40 × 0,1⌋ = 4 ячейки. Стек № 3 (рост 1): доля (1 − 0) × 1/10 + 0 × 1/10 = 0,1, и он получает ⌊40 × 0,1⌋ = 4 ячейки. Стеки № 4–9 (рост 0 у каждого): доля (1 − 0) × 1/10 + 0 × 0/10 = 0,1, и каждый получает ⌊40 × 0,1⌋ = 4 ячейки. Стек № 10 получает всё, что осталось: 40 − 36 = 4 ячейки; это его собственная доля, при отбрасывании дробных частей ничего не потеряно. Это первая перепаковка, и α пересчитывается сразу. Перепаковок с начала работы: 1; прошлого промежутка ещё не было, и для него считается 0. Их стало больше, и α для следующих перепаковок растёт с 0 до 0,1.",
        "Стек № 1 полон: элементов в нём столько же, сколько ячеек (5), и значение 10 в него не помещается. Перепаковка переносит 4 ячейки за 3 шага. Стеки, сдвигаемые вниз, переносятся по возрастанию номеров, а ряд соседних стеков, сдвигаемых вверх, — начиная с верхнего из них: так ни один перенос не затирает ячейки, которые ещё не перенесены. Последний шаг даёт новые границы пустым стекам.",
        "Шаг 1 из 3: стек № 3 (1 ячейка) переносится вверх из ячейки 11 в ячейку 18.",
        "Шаг 2 из 3: стек № 2 (3 ячейки) переносится вверх из ячеек 6–8 в ячейки 11–13.",
        "Шаг 3 из 3: новые границы пустых стеков. Пустые стеки ничего не переносят, у них меняются только границы: стек № 4 — теперь ячейки 23–26; стек № 5 — теперь ячейки 27–30; стек № 6 — теперь ячейки 31–34; стек № 7 — теперь ячейки 35–38; стек № 8 — теперь ячейки 39–42; стек № 9 — теперь ячейки 43–46; стек № 10 — теперь ячейки 47–50. Затем значение 10 добавляется в стек № 1.",
    }},
    {"Adaptive1English", [] { return Adaptive(1); }, TLanguage::English, {
        "Repacking — method 4 (adaptive)",
        "Repacking 1, method 4 (adaptive): stack No. 1 overflowed when 10 was added",
        "Free cells F = 50 − 10 = 40: of the 50 memory cells, 10 hold elements, the value being added included. Method 4 mixes the equal share and the growth share: a stack's share = (1 − α) × 1/10 + α × growth / Σ, where growth is how many elements the stack gained since the start (this is the first repacking, and before it every stack was empty), Σ = 10 is the growth of all the stacks together, and α = 0 is the weight of the growth share, from 0 to 1. A stack receives ⌊F × share⌋ cells. Method 4 tunes α by how often repackings happen: if they come more often, the cells were not given where the stacks grow, so α rises and the growing stacks get more of the free cells; if they come less often, α falls and the sharing comes closer to equal. Stack No. 1 (growth 6): share (1 − 0) × 1/10 + 0 × 6/10 = 0.1, and it receives ⌊40 × 0.1⌋ = 4 cells. Stack No. 2 (growth 3): share (1 − 0) × 1/10 + 0 × 3/10 = 0.1, and it receives ⌊40 × 0.1⌋ = 4 cells. Stack No. 3 (growth 1): share (1 − 0) × 1/10 + 0 × 1/10 = 0.1, and it receives ⌊40 × 0.1⌋ = 4 cells. Stacks No. 4–9 (growth 0 each): share (1 − 0) × 1/10 + 0 × 0/10 = 0.1, and each receives ⌊40 × 0.1⌋ = 4 cells. Stack No. 10 receives whatever is left: 40 − 36 = 4 cells, its own share; nothing was lost when the fractions were dropped. This is the first repacking, so α is recomputed at once. Repackings since the start: 1; there was no interval before, and it counts as 0. There were more, so α for the next repackings rises from 0 to 0.1.",
        "Stack No. 1 is full: it holds as many elements as it has cells (5), so 10 does not fit. The repacking carries 4 cells in 3 steps. Stacks moving down are carried in ascending order, and a run of neighbouring stacks moving up is carried from its top stack down: so no move overwrites cells not yet moved. The last step gives the empty stacks their new bounds.",
        "Step 1 of 3: stack No. 3 (1 cell) moves up from cell 11 to cell 18.",
        "Step 2 of 3: stack No. 2 (3 cells) moves up from cells 6–8 to cells 11–13.",
        "Step 3 of 3: the empty stacks' new bounds. Empty stacks carry nothing; only their bounds change: stack No. 4: cells 23–26 now; stack No. 5: cells 27–30 now; stack No. 6: cells 31–34 now; stack No. 7: cells 35–38 now; stack No. 8: cells 39–42 now; stack No. 9: cells 43–46 now; stack No. 10: cells 47–50 now. Then 10 is added to stack No. 1.",
    }},
    {"Adaptive2Russian", [] { return Adaptive(2); }, TLanguage::Russian, {
        "Перепаковка — метод 4 (адаптивный)",
        "Перепаковка № 2, метод 4 (адаптивный): стек № 2 переполнился при добавлении 15",
        "Свободных ячеек F = 50 − 15 = 35: из 50 ячеек памяти 15 заняты элементами, считая добавляемое значение. Метод 4 смешивает равную долю и долю роста: доля стека = (1 − α) × 1/10 + α × рост / Σ, где рост — на сколько элементов вырос стек с прошлой перепаковки, Σ = 5 — рост всех стеков вместе, а α = 0,1 — вес доли роста, от 0 до 1. Стек получает ⌊F × доля⌋ ячеек. Метод 4 подбирает α по частоте перепаковок: если они участились, ячейки розданы не туда, где стеки растут, и α растёт, чтобы больше свободных ячеек доставалось растущим стекам; если стали реже, α уменьшается, и раздача ближе к равной. Стеки № 1, 3–9 (рост 0 у каждого): доля (1 − 0,1) × 1/10 + 0,1 × 0/5 ≈ 0,09 (число double 0,09000000000000001), и каждый получает ⌊35 × 0,09000000000000001⌋ = 3 ячейки. Стек № 2 (рост 5): доля (1 − 0,1) × 1/10 + 0,1 × 5/5 = 0,19, и он получает ⌊35 × 0,19⌋ = 6 ячеек. Стек № 10 получает всё, что осталось: 35 − 30 = 5 ячеек; из них его собственная доля — 3, а 2 потеряно при отбрасывании дробных частей. α не пересчитывается: с прошлого пересчёта прошло 3 секунды, а нужно больше 5 секунд; перепаковок за это время: 1.",
        "Стек № 2 полон: элементов в нём столько же, сколько ячеек (7), и значение 15 в него не помещается. Перепаковка переносит 8 ячеек за 3 шага. Стеки, сдвигаемые вниз, переносятся по возрастанию номеров, а ряд соседних стеков, сдвигаемых вверх, — начиная с верхнего из них: так ни один перенос не затирает ячейки, которые ещё не перенесены. Последний шаг даёт новые границы пустым стекам.",
        "Шаг 1 из 3: стек № 2 (7 ячеек) переносится вниз из ячеек 11–17 в ячейки 10–16.",
        "Шаг 2 из 3: стек № 3 (1 ячейка) переносится вверх из ячейки 18 в ячейку 24.",
        "Шаг 3 из 3: новые границы пустых стеков. Пустые стеки ничего не переносят, у них меняются только границы: стек № 4 — теперь ячейки 28–30; стек № 5 — теперь ячейки 31–33; стек № 6 — теперь ячейки 34–36; стек № 7 — теперь ячейки 37–39; стек № 8 — теперь ячейки 40–42; стек № 10 — теперь ячейки 46–50. Затем значение 15 добавляется в стек № 2.",
    }},
    {"Adaptive2English", [] { return Adaptive(2); }, TLanguage::English, {
        "Repacking — method 4 (adaptive)",
        "Repacking 2, method 4 (adaptive): stack No. 2 overflowed when 15 was added",
        "Free cells F = 50 − 15 = 35: of the 50 memory cells, 15 hold elements, the value being added included. Method 4 mixes the equal share and the growth share: a stack's share = (1 − α) × 1/10 + α × growth / Σ, where growth is how many elements the stack gained since the last repacking, Σ = 5 is the growth of all the stacks together, and α = 0.1 is the weight of the growth share, from 0 to 1. A stack receives ⌊F × share⌋ cells. Method 4 tunes α by how often repackings happen: if they come more often, the cells were not given where the stacks grow, so α rises and the growing stacks get more of the free cells; if they come less often, α falls and the sharing comes closer to equal. Stacks No. 1, 3–9 (growth 0 each): share (1 − 0.1) × 1/10 + 0.1 × 0/5 ≈ 0.09 (the double 0.09000000000000001), and each receives ⌊35 × 0.09000000000000001⌋ = 3 cells. Stack No. 2 (growth 5): share (1 − 0.1) × 1/10 + 0.1 × 5/5 = 0.19, and it receives ⌊35 × 0.19⌋ = 6 cells. Stack No. 10 receives whatever is left: 35 − 30 = 5 cells, its own share of 3 and 2 lost when the fractions were dropped. α is not recomputed: only 3 seconds have passed since the last time, and it takes more than 5 seconds; repackings since then: 1.",
        "Stack No. 2 is full: it holds as many elements as it has cells (7), so 15 does not fit. The repacking carries 8 cells in 3 steps. Stacks moving down are carried in ascending order, and a run of neighbouring stacks moving up is carried from its top stack down: so no move overwrites cells not yet moved. The last step gives the empty stacks their new bounds.",
        "Step 1 of 3: stack No. 2 (7 cells) moves down from cells 11–17 to cells 10–16.",
        "Step 2 of 3: stack No. 3 (1 cell) moves up from cell 18 to cell 24.",
        "Step 3 of 3: the empty stacks' new bounds. Empty stacks carry nothing; only their bounds change: stack No. 4: cells 28–30 now; stack No. 5: cells 31–33 now; stack No. 6: cells 34–36 now; stack No. 7: cells 37–39 now; stack No. 8: cells 40–42 now; stack No. 10: cells 46–50 now. Then 15 is added to stack No. 2.",
    }},
    {"Adaptive4Russian", [] { return Adaptive(4); }, TLanguage::Russian, {
        "Перепаковка — метод 4 (адаптивный)",
        "Перепаковка № 4, метод 4 (адаптивный): стек № 1 переполнился при добавлении 22",
        "Свободных ячеек F = 50 − 22 = 28: из 50 ячеек памяти 22 заняты элементами, считая добавляемое значение. Метод 4 смешивает равную долю и долю роста: доля стека = (1 − α) × 1/10 + α × рост / Σ, где рост — на сколько элементов вырос стек с прошлой перепаковки, Σ = 3 — рост всех стеков вместе, а α = 0,1 — вес доли роста, от 0 до 1. Стек получает ⌊F × доля⌋ ячеек. Метод 4 подбирает α по частоте перепаковок: если они участились, ячейки розданы не туда, где стеки растут, и α растёт, чтобы больше свободных ячеек доставалось растущим стекам; если стали реже, α уменьшается, и раздача ближе к равной. Стек № 1 (рост 3): доля (1 − 0,1) × 1/10 + 0,1 × 3/3 = 0,19, и он получает ⌊28 × 0,19⌋ = 5 ячеек. Стеки № 2–9 (рост 0 у каждого): доля (1 − 0,1) × 1/10 + 0,1 × 0/3 ≈ 0,09 (число double 0,09000000000000001), и каждый получает ⌊28 × 0,09000000000000001⌋ = 2 ячейки. Стек № 10 получает всё, что осталось: 28 − 21 = 7 ячеек; из них его собственная доля — 2, а 5 потеряно при отбрасывании дробных частей. С прошлого пересчёта α прошло 6 секунд, больше 5 секунд, и α пересчитывается. Перепаковок за это время: 3, за прошлый промежуток: 1. Их стало больше, и α для следующих перепаковок растёт с 0,1 до 0,2.",
        "Стек № 1 полон: элементов в нём столько же, сколько ячеек (8), и значение 22 в него не помещается. Перепаковка переносит 13 ячеек за 3 шага. Стеки, сдвигаемые вниз, переносятся по возрастанию номеров, а ряд соседних стеков, сдвигаемых вверх, — начиная с верхнего из них: так ни один перенос не затирает ячейки, которые ещё не перенесены. Последний шаг даёт новые границы пустым стекам.",
        "Шаг 1 из 3: стек № 3 (5 ячеек) переносится вверх из ячеек 19–23 в ячейки 25–29.",
        "Шаг 2 из 3: стек № 2 (8 ячеек) переносится вверх из ячеек 9–16 в ячейки 15–22.",
        "Шаг 3 из 3: новые границы пустых стеков. Пустые стеки ничего не переносят, у них меняются только границы: стек № 4 — теперь ячейки 32–33; стек № 5 — теперь ячейки 34–35; стек № 6 — теперь ячейки 36–37; стек № 7 — теперь ячейки 38–39; стек № 8 — теперь ячейки 40–41; стек № 9 — теперь ячейки 42–43; стек № 10 — теперь ячейки 44–50. Затем значение 22 добавляется в стек № 1.",
    }},
    {"Adaptive4English", [] { return Adaptive(4); }, TLanguage::English, {
        "Repacking — method 4 (adaptive)",
        "Repacking 4, method 4 (adaptive): stack No. 1 overflowed when 22 was added",
        "Free cells F = 50 − 22 = 28: of the 50 memory cells, 22 hold elements, the value being added included. Method 4 mixes the equal share and the growth share: a stack's share = (1 − α) × 1/10 + α × growth / Σ, where growth is how many elements the stack gained since the last repacking, Σ = 3 is the growth of all the stacks together, and α = 0.1 is the weight of the growth share, from 0 to 1. A stack receives ⌊F × share⌋ cells. Method 4 tunes α by how often repackings happen: if they come more often, the cells were not given where the stacks grow, so α rises and the growing stacks get more of the free cells; if they come less often, α falls and the sharing comes closer to equal. Stack No. 1 (growth 3): share (1 − 0.1) × 1/10 + 0.1 × 3/3 = 0.19, and it receives ⌊28 × 0.19⌋ = 5 cells. Stacks No. 2–9 (growth 0 each): share (1 − 0.1) × 1/10 + 0.1 × 0/3 ≈ 0.09 (the double 0.09000000000000001), and each receives ⌊28 × 0.09000000000000001⌋ = 2 cells. Stack No. 10 receives whatever is left: 28 − 21 = 7 cells, its own share of 2 and 5 lost when the fractions were dropped. 6 seconds have passed since α was last recomputed, more than 5 seconds, so α is recomputed. Repackings in that time: 3; in the interval before: 1. There were more, so α for the next repackings rises from 0.1 to 0.2.",
        "Stack No. 1 is full: it holds as many elements as it has cells (8), so 22 does not fit. The repacking carries 13 cells in 3 steps. Stacks moving down are carried in ascending order, and a run of neighbouring stacks moving up is carried from its top stack down: so no move overwrites cells not yet moved. The last step gives the empty stacks their new bounds.",
        "Step 1 of 3: stack No. 3 (5 cells) moves up from cells 19–23 to cells 25–29.",
        "Step 2 of 3: stack No. 2 (8 cells) moves up from cells 9–16 to cells 15–22.",
        "Step 3 of 3: the empty stacks' new bounds. Empty stacks carry nothing; only their bounds change: stack No. 4: cells 32–33 now; stack No. 5: cells 34–35 now; stack No. 6: cells 36–37 now; stack No. 7: cells 38–39 now; stack No. 8: cells 40–41 now; stack No. 9: cells 42–43 now; stack No. 10: cells 44–50 now. Then 22 is added to stack No. 1.",
    }},
    {"Adaptive6Russian", [] { return Adaptive(6); }, TLanguage::Russian, {
        "Перепаковка — метод 4 (адаптивный)",
        "Перепаковка № 6, метод 4 (адаптивный): стек № 2 переполнился при добавлении 28",
        "Свободных ячеек F = 50 − 28 = 22: из 50 ячеек памяти 28 заняты элементами, считая добавляемое значение. Метод 4 смешивает равную долю и долю роста: доля стека = (1 − α) × 1/10 + α × рост / Σ, где рост — на сколько элементов вырос стек с прошлой перепаковки, Σ = 3 — рост всех стеков вместе, а α = 0,2 — вес доли роста, от 0 до 1. Стек получает ⌊F × доля⌋ ячеек. Метод 4 подбирает α по частоте перепаковок: если они участились, ячейки розданы не туда, где стеки растут, и α растёт, чтобы больше свободных ячеек доставалось растущим стекам; если стали реже, α уменьшается, и раздача ближе к равной. Стеки № 1, 3–9 (рост 0 у каждого): доля (1 − 0,2) × 1/10 + 0,2 × 0/3 ≈ 0,08 (число double 0,08000000000000002), и каждый получает ⌊22 × 0,08000000000000002⌋ = 1 ячейка. Стек № 2 (рост 3): доля (1 − 0,2) × 1/10 + 0,2 × 3/3 = 0,28, и он получает ⌊22 × 0,28⌋ = 6 ячеек. Стек № 10 получает всё, что осталось: 22 − 14 = 8 ячеек; из них его собственная доля — 1, а 7 потеряно при отбрасывании дробных частей. С прошлого пересчёта α прошло 14 секунд, больше 5 секунд, и α пересчитывается. Перепаковок за это время: 2, за прошлый промежуток: 3. Их стало меньше, и α для следующих перепаковок уменьшается с 0,2 до 0,1.",
        "Стек № 2 полон: элементов в нём столько же, сколько ячеек (10), и значение 28 в него не помещается. Перепаковка переносит 18 ячеек за 4 шага. Стеки, сдвигаемые вниз, переносятся по возрастанию номеров, а ряд соседних стеков, сдвигаемых вверх, — начиная с верхнего из них: так ни один перенос не затирает ячейки, которые ещё не перенесены. Последний шаг даёт новые границы пустым стекам.",
        "Шаг 1 из 4: стек № 2 (10 ячеек) переносится вниз из ячеек 12–21 в ячейки 11–20.",
        "Шаг 2 из 4: стек № 4 (3 ячейки) переносится вверх из ячеек 29–31 в ячейки 34–36.",
        "Шаг 3 из 4: стек № 3 (5 ячеек) переносится вверх из ячеек 22–26 в ячейки 28–32.",
        "Шаг 4 из 4: новые границы пустых стеков. Пустые стеки ничего не переносят, у них меняются только границы: стек № 5 — теперь ячейка 38; стек № 6 — теперь ячейка 39; стек № 7 — теперь ячейка 40; стек № 8 — теперь ячейка 41; стек № 9 — теперь ячейка 42; стек № 10 — теперь ячейки 43–50. Затем значение 28 добавляется в стек № 2.",
    }},
    {"Adaptive6English", [] { return Adaptive(6); }, TLanguage::English, {
        "Repacking — method 4 (adaptive)",
        "Repacking 6, method 4 (adaptive): stack No. 2 overflowed when 28 was added",
        "Free cells F = 50 − 28 = 22: of the 50 memory cells, 28 hold elements, the value being added included. Method 4 mixes the equal share and the growth share: a stack's share = (1 − α) × 1/10 + α × growth / Σ, where growth is how many elements the stack gained since the last repacking, Σ = 3 is the growth of all the stacks together, and α = 0.2 is the weight of the growth share, from 0 to 1. A stack receives ⌊F × share⌋ cells. Method 4 tunes α by how often repackings happen: if they come more often, the cells were not given where the stacks grow, so α rises and the growing stacks get more of the free cells; if they come less often, α falls and the sharing comes closer to equal. Stacks No. 1, 3–9 (growth 0 each): share (1 − 0.2) × 1/10 + 0.2 × 0/3 ≈ 0.08 (the double 0.08000000000000002), and each receives ⌊22 × 0.08000000000000002⌋ = 1 cell. Stack No. 2 (growth 3): share (1 − 0.2) × 1/10 + 0.2 × 3/3 = 0.28, and it receives ⌊22 × 0.28⌋ = 6 cells. Stack No. 10 receives whatever is left: 22 − 14 = 8 cells, its own share of 1 and 7 lost when the fractions were dropped. 14 seconds have passed since α was last recomputed, more than 5 seconds, so α is recomputed. Repackings in that time: 2; in the interval before: 3. There were fewer, so α for the next repackings falls from 0.2 to 0.1.",
        "Stack No. 2 is full: it holds as many elements as it has cells (10), so 28 does not fit. The repacking carries 18 cells in 4 steps. Stacks moving down are carried in ascending order, and a run of neighbouring stacks moving up is carried from its top stack down: so no move overwrites cells not yet moved. The last step gives the empty stacks their new bounds.",
        "Step 1 of 4: stack No. 2 (10 cells) moves down from cells 12–21 to cells 11–20.",
        "Step 2 of 4: stack No. 4 (3 cells) moves up from cells 29–31 to cells 34–36.",
        "Step 3 of 4: stack No. 3 (5 cells) moves up from cells 22–26 to cells 28–32.",
        "Step 4 of 4: the empty stacks' new bounds. Empty stacks carry nothing; only their bounds change: stack No. 5: cell 38 now; stack No. 6: cell 39 now; stack No. 7: cell 40 now; stack No. 8: cell 41 now; stack No. 9: cell 42 now; stack No. 10: cells 43–50 now. Then 28 is added to stack No. 2.",
    }},
};

// The case's name becomes the last part of the test's name, so two rows may not share one, and it
// should hold letters and digits, with no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, Sentences, testing::ValuesIn(SentenceCases),
                         [](const testing::TestParamInfo<TSentences>& info) { return info.param.name; });

TEST(RepackingTable, HasTheElevenColumnsOfTheWindowWithWhatEachMeans)
{
    // Called without a language, Columns answers in Russian here. Both lists must keep the same
    // order, because rows are filled by position whatever the language.
    EXPECT_EQ(TRepackingExplain::Columns(),
              (Row{"стек", "элементов", "старая база", "старая ёмкость", "рост", "доля", "F × доля", "получено",
                   "новая база", "новая ёмкость", "перенесено"}));
    EXPECT_EQ(TRepackingExplain::Columns(TLanguage::English),
              (Row{"stack", "elements", "old base", "old size", "growth", "share", "F × share", "received",
                   "new base", "new size", "moved"}));
    for (TLanguage language : {TLanguage::Russian, TLanguage::English}) {
        const auto hints = TRepackingExplain::ColumnHints(language);
        ASSERT_EQ(hints.size(), static_cast<std::size_t>(FORM::RepackColumnCount));
        for (const std::string& hint : hints)
            EXPECT_TRUE(hint.ends_with(".")) << hint;
    }
    // The count column includes the value that did not fit, so a row can show 6 elements in a
    // stack that had 5 cells; the hint has to say so.
    EXPECT_NE(TRepackingExplain::ColumnHints()[FORM::rcCount].find("добавляемое значение"), std::string::npos);
    EXPECT_TRUE(TRepackingExplain::Legend().starts_with("Стеки и ячейки памяти нумеруются с 1: стеки № 1–10, ячейки 1–50."));
}

TEST(RepackingTable, GrowthTrendFirstRepackingGivesTheOverflowingStackEveryCell)
{
    const TRepackingExplain e(GrowthFirst());

    // Columns in order: stack, elements, old base and size, growth, share, F × share, received,
    // new base and size, moved. Stack 0 appears as 1 and its base 0 as cell 1. It gets 44 cells on
    // top of its 6 elements, 50 in all, and moves nothing because its base stays.
    EXPECT_EQ(e.Row(0), (Row{"1", "6", "1", "5", "6", "1", "44", "44", "1", "50", "0"}));
    // A stack left with no cells shows a dash for its base, since a number would name a cell that
    // is not its own.
    EXPECT_EQ(e.Row(1), (Row{"2", "0", "6", "5", "0", "0", "0", "0", "—", "0", "0"}));
    EXPECT_EQ(e.Row(9), (Row{"10", "0", "46", "5", "0", "0", "0", "0", "—", "0", "0"}));
}

TEST(RepackingTable, GrowthTrendSecondRepackingLeavesTheStackThatDidNotGrowItsElementsOnly)
{
    const TRepackingExplain e(GrowthSecond());

    // Growth counts since the last repacking, so the six older elements of stack 0 earn it
    // nothing: it drops from 50 cells to just the 6 it uses.
    EXPECT_EQ(e.Row(0), (Row{"1", "6", "1", "50", "0", "0", "0", "0", "1", "6", "0"}));
    // This time the dash stands for the old base, as stack 1 had no cells before. Its new size is
    // the waiting element plus the 43 free cells, 44, starting right after stack 0's six.
    EXPECT_EQ(e.Row(1), (Row{"2", "1", "—", "0", "1", "1", "43", "43", "7", "44", "0"}));
}

TEST(RepackingTable, TruncationShowsTheExactProductJustBelowAWholeNumberAndTheCellItLoses)
{
    const TRepackingExplain e(GrowthTruncation());

    // The table must show the exact product of 40 and the stored share, with more digits than a
    // double usually prints. A rounded 24 would contradict the 23 cells received.
    EXPECT_EQ(e.Row(0), (Row{"1", "6", "1", "5", "6", "0,6", "23,999999999999999111", "23", "1", "29", "0"}));
    EXPECT_EQ(e.Row(1), (Row{"2", "3", "6", "5", "3", "0,3", "11,999999999999999555", "11", "30", "14", "3"}));
    // The stored 0.1 is a little above a tenth, so this product falls just above 4 and cutting it
    // loses nothing.
    EXPECT_EQ(e.Row(2), (Row{"3", "1", "11", "5", "1", "0,1", "4,000000000000000222", "4", "44", "5", "1"}));
    // No growth, so no share and no exact part, yet 2 cells received: 40 − (23 + 11 + 4), what the
    // cuts left over.
    EXPECT_EQ(e.Row(9), (Row{"10", "0", "46", "5", "0", "0", "0", "2", "49", "2", "0"}));
    // Both bases and F × share have no total and stay empty. Old and new sizes must both add up to
    // the whole memory, and the cells received to F = 40.
    EXPECT_EQ(e.Totals(), (Row{"Итого", "10", "", "50", "10", "1", "", "40", "", "50", "4"}));
    const TRepackingExplain english(GrowthTruncation(), TLanguage::English);
    EXPECT_EQ(english.Row(0),
              (Row{"1", "6", "1", "5", "6", "0.6", "23.999999999999999111", "23", "1", "29", "0"}));
    EXPECT_EQ(english.Totals()[FORM::rcStack], "Total");
}

TEST(RepackingTable, EqualShareGivesEachATenthAndTheRestToTheLastStack)
{
    const TRepackingExplain e(EqualShareWithRunUp());

    // Method 0 does not use growth, so its column shows a dash and not a zero. 2.6 is printed
    // short here, while the products right beside a whole number in the truncation test are
    // printed to the last digit.
    EXPECT_EQ(e.Row(0), (Row{"1", "6", "1", "5", "—", "0,1", "2,6", "2", "1", "8", "0"}));
    EXPECT_EQ(e.Row(9), (Row{"10", "2", "46", "5", "—", "0,1", "2,6", "8", "41", "10", "2"}));
    EXPECT_EQ(e.Totals(), (Row{"Итого", "24", "", "50", "—", "1", "", "26", "", "50", "16"}));
}

// A share the table cuts to three decimals says so; the rule gives it whole.
TEST(RepackingTable, ARoundedShareIsMarkedAndTheRuleShowsItWhole)
{
    // Just the share is changed: 9/59 = 0.1525…, which three decimals cannot hold. Growth, bases
    // and counts still belong to 6/10, so this record is fit for testing how a share is written
    // and nothing else.
    TRepacking r = GrowthTruncation();
    r.Stacks[0].Share = 9.0 / 59;
    const TRepackingExplain e(r);
    EXPECT_EQ(e.Row(0)[FORM::rcShare], "≈0,153");
    EXPECT_NE(e.Rule().find("⌊40 × 0,15254237288135594⌋"), std::string::npos) << e.Rule();
}

// The period said is the system's: with 7 seconds, a repacking 6 seconds after the first is too
// soon for an update, and one 8 seconds after the first is due.
TEST(RepackingRule, TheAdaptivePeriodSaidIsTheSystemsOwn)
{
    const std::time_t t = 1000;
    const std::vector<TRepacking> records =
        RealRecords(3, {{1, 3}, {2, 1}}, {{0, t}, {1, t + 6}, {2, t + 8}}, 7);
    // Makes sure the system behaved as the sentences will claim: 6 seconds are not more than 7, 8
    // seconds are. A period of 5 would have updated the weight at t + 6 already, so this record
    // tells the period set here from the one in the worked examples.
    ASSERT_FALSE(records[1].AlphaUpdated);
    ASSERT_TRUE(records[2].AlphaUpdated);
    struct Case {
        std::size_t record;
        TLanguage language;
        const char* said;
    };
    const Case cases[] = {
        {1, TLanguage::Russian, "а нужно больше 7 секунд"},
        {1, TLanguage::English, "it takes more than 7 seconds"},
        {2, TLanguage::Russian, "прошло 8 секунд, больше 7 секунд, и α пересчитывается"},
        {2, TLanguage::English, "more than 7 seconds, so α is recomputed"},
    };
    for (const Case& c : cases) {
        const std::string rule = TRepackingExplain(records[c.record], c.language).Rule();
        EXPECT_NE(rule.find(c.said), std::string::npos) << rule;
    }
}

// Animation.

using Calls = std::vector<std::string>;
// The same size as imgNStks has in RecordingView. The rectangles expected in the RepackingPicture
// test belong to this width.
constexpr int MapWidth = 360;
constexpr int MapHeight = 30;

// Gives a drawing as the list of calls recorded, which makes two pictures comparable with
// EXPECT_EQ. Frame, EndMap and MapOf use an image of the same size and call Dirty() first, so a
// difference between their lists comes from the drawing itself.
Calls Frame(const TRepackingExplain& e, int step)
{
    RecordingImage image(MapWidth, MapHeight);
    image.Dirty();
    e.DrawFrame(step, image);
    return image.Calls;
}

// The map before or after the repacking, beside the animation.
Calls EndMap(const TRepackingExplain& e, bool after)
{
    RecordingImage image(MapWidth, MapHeight);
    image.Dirty();
    if (after)
        e.DrawAfter(image);
    else
        e.DrawBefore(image);
    return image.Calls;
}

Calls MapOf(DSTRUCT::TMultiStack& system, int active)
{
    RecordingImage image(MapWidth, MapHeight);
    image.Dirty();
    // The explanation has to draw in these same colours: its frames are compared with this map
    // call by call, so another colour here would fail the tests. active is the stack to highlight,
    // counted from 0.
    system.PrintMemMap(active, image, VCL::clFrameBlue, VCL::clActiveLime, VCL::clCellGreen, VCL::clPaleMint);
    return image.Calls;
}

// The example run on a real system: frame 0 is its map before the push that repacks, the last
// frame its map after, each with the block of that frame highlighted. The maps beside the
// animation are the system's as the main window shows them, the stack that overflowed highlighted.
TEST(RepackingAnimation, FirstAndLastFramesAreTheSystemsMapsBeforeAndAfter)
{
    const TRepackingExplain e(EqualShareWithRunUp());
    // The record was worked out by hand; this system goes through the same pushes, so the test
    // also ties the example's numbers to the real algorithm. The values differ (the overflowing
    // one is 24 here, not 60), but the comparison is about maps, not values.
    DSTRUCT::TMultiStack system;
    int value = 1;
    for (int k = 1; k < StackCount; ++k)
        for (int n = 0; n < 2; ++n)
            system.Put(k, value++);
    // Five elements fill the five cells of stack 0 exactly; the assertion below confirms that
    // nothing has been repacked yet.
    for (int n = 0; n < 5; ++n)
        system.Put(0, value++);
    ASSERT_EQ(system.GetRelocCount(), 0);

    // Before any move there is no moved block to highlight, so frame 0 marks the stack that
    // overflowed, which is also what the before map does.
    EXPECT_EQ(Frame(e, 0), MapOf(system, 0));
    EXPECT_EQ(EndMap(e, false), MapOf(system, 0));
    // The comparisons with the old map have to come ahead of this push, since it changes the
    // system's layout for good.
    system.Put(0, value);
    ASSERT_EQ(system.GetRelocCount(), 1);
    ASSERT_EQ(e.StepCount(), 8);
    // The last move of the record is stack 9's, so that is the block highlighted here, while the
    // after map below keeps to stack 0.
    EXPECT_EQ(Frame(e, e.StepCount()), MapOf(system, 9));
    EXPECT_EQ(EndMap(e, true), MapOf(system, 0));
    EXPECT_EQ(Frame(e, e.StepCount() + 5), Frame(e, e.StepCount()));
}

TEST(RepackingAnimation, EachStepPutsTheRecordsNextBlockAtItsNewPlaceInTheLoopsOrder)
{
    const TRepacking r = EqualShareWithRunUp();
    const TRepackingExplain e(r);
    // Follows the bases independently of LayoutAt: starting from the old ones, each step puts the
    // moved stacks at their new base. The two must agree at every step, not just at the end.
    std::array<int, StackCount + 1> bases = EqualBases;
    for (int step = 1; step <= e.StepCount(); ++step) {
        const TBlockMove* move = e.MoveAt(step);
        // Compares addresses: MoveAt points into the explanation's own copy of the record, so the
        // pointer is good as long as that explanation lives. Step 1 shows Moves[0].
        ASSERT_EQ(move, &e.Record().Moves[step - 1]);
        for (int k = move->FirstStack; k <= move->LastStack; ++k)
            bases[k] = r.Stacks[k].NewBase;
        const DSTRUCT::TMemLayout layout = e.LayoutAt(step);
        for (int k = 0; k < StackCount; ++k) {
            SCOPED_TRACE("step " + std::to_string(step) + ", stack " + std::to_string(k));
            EXPECT_EQ(layout.Regions[k].Base, bases[k]);
            // A region reaches up to the next stack's base, wherever that stands at this step, so
            // moving one stack also resizes the one below it. The last stack is closed by entry
            // 10, the end of the memory.
            EXPECT_EQ(layout.Regions[k].Size, bases[k + 1] - bases[k]);
            // The record counts the waiting element, but it enters its stack in the last frame.
            // Until then stack 0 must show 6 − 1 = 5 elements, which is what its old five cells
            // hold.
            const int pushed = step == e.StepCount() ? 0 : k == r.Stack;
            EXPECT_EQ(layout.Regions[k].Count, r.Stacks[k].Count - pushed);
        }
    }
    // Frame 0 shows the state before the first move, and nothing follows the last, so both ends
    // give null instead of a neighbouring move.
    EXPECT_EQ(e.MoveAt(0), nullptr);
    EXPECT_EQ(e.MoveAt(e.StepCount() + 1), nullptr);
    // After the first step stack 3 stands one cell higher: stack 2's region reaches it.
    EXPECT_EQ(e.LayoutAt(1).Regions[2].Size, 6);
    // Its base rose from 15 to 16 while stack 4 stays at 20, so the cell stack 2 gained is the one
    // stack 3 lost.
    EXPECT_EQ(e.LayoutAt(1).Regions[3].Size, 4);
}

// The moves of empty stacks carry nothing: they are one step of their own, the last, which names
// them; a stack left without cells is said to have none, never to begin past the memory.
TEST(RepackingAnimation, EmptyStacksGetTheirBoundsInOneStepOfTheirOwn)
{
    const TRepacking r = GrowthFirst();
    // Gives the next check its meaning: the record has several moves, and the explanation must
    // fold them into a single step, so StepCount is not simply MoveCount.
    ASSERT_GT(r.MoveCount, 1) << "every empty stack's region moved";
    const TRepackingExplain e(r);
    ASSERT_EQ(e.StepCount(), 1);
    EXPECT_TRUE(e.IsEmptyStacksStep(1));
    // The folded step stands for several moves, so there is no single one to return. A caller that
    // gets null for a step in range has to describe the empty stacks instead.
    EXPECT_EQ(e.MoveAt(1), nullptr);
    EXPECT_FALSE(e.IsEmptyStacksStep(0));
    const TRepackingExplain truncation(GrowthTruncationReal());
    ASSERT_EQ(truncation.StepCount(), 3);
    EXPECT_NE(truncation.MoveAt(2), nullptr);
    EXPECT_TRUE(truncation.IsEmptyStacksStep(3));
}

TEST(RepackingAnimation, TheFrameHighlightsTheBlockThatMovedAtIt)
{
    TRepacking r = GrowthTruncation();
    r.Moves[0] = {1, 2, 5, 29, 4}; // a block of two stacks
    // Cuts off the record's second move, since the block now covers stack 2 as well: 3 + 1 = 4
    // cells.
    r.MoveCount = 1;
    const TRepackingExplain e(r);

    // Counts the calls drawn with the highlight pen. A highlighted stack adds one such call, so
    // frame 0 gives 1 for the overflowing stack and frame 1 gives 2 for the block. The colour is
    // part of the recorded text, so no coordinates are needed.
    const auto active = [](const Calls& calls) {
        int n = 0;
        for (const std::string& c : calls)
            n += c.find("pen=00FFD7") != std::string::npos;
        return n;
    };
    EXPECT_EQ(active(Frame(e, 0)), 1);
    EXPECT_EQ(active(Frame(e, 1)), 2);
    // Cells are counted from 1 in the text: old cells 5 … 8 read 6–9 and new cells 29 … 32 read
    // 30–33.
    EXPECT_EQ(e.StepText(1), "Шаг 1 из 1: стеки № 2–3 (4 ячейки) переносятся вверх из ячеек 6–9 в ячейки 30–33. "
                             "Затем значение 6 добавляется в стек № 1.");
}

TEST(RepackingPicture, BeforeAndAfterAreTwoLabelledMapsOneAboveTheOther)
{
    const TRepackingExplain e(EqualShareWithRunUp());
    // The size given here does not last: DrawBeforeAfter sets the image to the width it is passed
    // and to a fixed height, as the checks below show.
    RecordingImage image(10, 10, 16);

    e.DrawBeforeAfter(image, MapWidth);

    EXPECT_EQ(image.Width(), MapWidth);
    EXPECT_EQ(image.Height(), FORM::BeforeAfterHeight);
    std::vector<std::string> texts;
    for (const std::string& c : image.Calls)
        if (c.starts_with("Text("))
            texts.push_back(c);
    EXPECT_EQ(texts, (Calls{"Text(4,2,\"До перепаковки\") brush=C8FAA0", "Text(4,50,\"После перепаковки\") brush=C8FAA0"}));
    const auto has = [&image](const std::string& call) {
        return std::find(image.Calls.begin(), image.Calls.end(), call) != image.Calls.end();
    };
    // Stack 0's frame: 5 cells before, 8 after, under its label.
    EXPECT_TRUE(has("Rect(1,19,29,46) pen=00FFD7/2 brush=clear"));
    // 48 pixels below the first frame, the same distance as between the two labels (2 and 50).
    EXPECT_TRUE(has("Rect(1,67,48,94) pen=00FFD7/2 brush=clear"));
}

// Every cell a text names is one of the memory's, numbered 1 … MemLimit.
bool CellsWithinMemory(const std::string& Text)
{
    // Goes through the text word by word and takes a number for a cell number when the word before
    // it is a form of the word for cell. In "(2 cells) moves up from cells 16–17" the 2 is
    // skipped, because "(2" does not start with a digit, and 16 and 17 are checked.
    std::istringstream words(Text);
    std::string word, previous;
    const auto within = [](const std::string& number) {
        // The empty test comes first because std::stoi throws when it is given no digits.
        return !number.empty() && std::stoi(number) >= 1 && std::stoi(number) <= DSTRUCT::MemLimit;
    };
    while (words >> word) {
        // The cast is needed: std::isdigit is undefined for negative values other than EOF, and
        // the bytes of Cyrillic letters are negative where char is signed.
        const bool number = std::isdigit(static_cast<unsigned char>(word[0])) != 0;
        if (number && (previous.starts_with("ячейк") || previous.starts_with("ячее") || previous.starts_with("cell"))) {
            const std::size_t dash = word.find("–");
            // Cuts the first number off at the first byte that is not a digit, so a trailing
            // comma, semicolon or full stop does not matter. With neither such a byte nor a dash
            // both positions are npos and the word is taken whole.
            const std::string first = word.substr(0, std::min(word.find_first_not_of("0123456789"), dash));
            if (!within(first))
                return false;
            // A range has a second number after the dash. The dash takes several bytes in UTF-8,
            // so it is stepped over by the size of the same literal that was searched for.
            if (dash != std::string::npos) {
                const std::string rest = word.substr(dash + std::string("–").size());
                if (!within(rest.substr(0, rest.find_first_not_of("0123456789"))))
                    return false;
            }
        }
        previous = word;
    }
    return true;
}

// Real records: every repacking of a system run at random, for every method, explained from its
// record alone, starts from the system's layout before the push, ends on its layout after it, and
// its frames always share out the whole memory with every region holding its elements.
TEST(RepackingAnimation, RealRecordsOfEveryMethodRunFromTheLayoutBeforeToTheLayoutAfter)
{
    const auto same = [](const DSTRUCT::TMemLayout& a, const DSTRUCT::TMemLayout& b) {
        for (int k = 0; k < StackCount; ++k)
            if (a.Regions[k].Base != b.Regions[k].Base || a.Regions[k].Size != b.Regions[k].Size ||
                a.Regions[k].Count != b.Regions[k].Count)
                return false;
        return true;
    };
    for (int method = 0; method < DSTRUCT::RelocMethodCount; ++method) {
        SCOPED_TRACE("method " + std::to_string(method));
        std::time_t now = 0;
        const auto system = DSTRUCT::NewSystem(method, [&now] { return now; });
        TRepacking record;
        system->RecordRepackings(&record);
        // A fixed seed per method makes the runs repeatable. The draws are reduced with % instead
        // of a library distribution, whose results may differ between standard libraries, while
        // those of mt19937 may not.
        std::mt19937 random(static_cast<unsigned>(method) + 1);
        int repackings = 0;
        for (int op = 0; op < 3000; ++op) {
            // Moves the clock by 0 to 2 seconds an operation, so that the adaptive method sees
            // both short and long gaps between repackings.
            now += static_cast<std::time_t>(random() % 3);
            const int stack = static_cast<int>(random() % StackCount);
            // About a third of the operations pop. Pushes come twice as often, so the memory tends
            // to fill up and stacks keep overflowing. RetCode is cleared after each pop and push,
            // so an error from one, such as a pop from an empty stack, does not carry over into
            // the next operation.
            if (random() % 3 == 0) {
                system->Get(stack);
                system->RetCode = 0;
                continue;
            }
            // Taken before the push, since a repacking happens inside Put and the old layout is
            // gone afterwards.
            const DSTRUCT::TMemLayout before = DSTRUCT::MemLayoutOf(*system);
            const int count = system->GetRelocCount();
            system->Put(stack, op);
            system->RetCode = 0;
            // The push fitted or failed; either way record holds nothing new to explain.
            if (system->GetRelocCount() == count)
                continue;
            ++repackings;
            // The explanation gets the record and no access to the system, so the two layout
            // checks below show that the record holds enough to rebuild both ends.
            const TRepackingExplain e(record);
            ASSERT_TRUE(same(e.LayoutAt(0), before)) << "repacking " << repackings;
            ASSERT_TRUE(same(e.LayoutAt(e.StepCount()), DSTRUCT::MemLayoutOf(*system))) << "repacking " << repackings;
            // Adds up the cells of the steps that have a move. The total must match the record's
            // own count, so folding the empty stacks into one step has neither dropped nor added
            // an element.
            int carried = 0;
            for (int step = 1; step <= e.StepCount(); ++step) {
                if (const TBlockMove* move = e.MoveAt(step))
                    carried += move->Cells;
                ASSERT_EQ(e.IsEmptyStacksStep(step), e.MoveAt(step) == nullptr);
                // A step with a move must carry at least one cell; a step without one must be the
                // last.
                ASSERT_TRUE(e.MoveAt(step) != nullptr ? e.MoveAt(step)->Cells > 0 : step == e.StepCount());
            }
            ASSERT_EQ(carried, record.CellsMoved);
            for (TLanguage language : {TLanguage::Russian, TLanguage::English}) {
                const TRepackingExplain texts(record, language);
                for (int step = 0; step <= e.StepCount(); ++step)
                    ASSERT_TRUE(CellsWithinMemory(texts.StepText(step))) << texts.StepText(step);
            }
            for (int step = 0; step <= e.StepCount(); ++step) {
                const DSTRUCT::TMemLayout layout = e.LayoutAt(step);
                int cells = 0;
                for (const DSTRUCT::TMemRegion& region : layout.Regions) {
                    // Regions must follow each other with no gap and no overlap: each starts where
                    // the sizes so far end. Together with the total below this means that every
                    // cell belongs to one stack in every frame, also halfway through the moves.
                    ASSERT_EQ(region.Base, cells);
                    // Halfway through, a stack's region may be squeezed by a neighbour that has
                    // already moved; it must still have room for its elements.
                    ASSERT_LE(region.Count, region.Size);
                    cells += region.Size;
                }
                ASSERT_EQ(cells, DSTRUCT::MemLimit);
            }
        }
        // Without this the test could pass with no repacking at all, since the checks above sit
        // behind one.
        EXPECT_GT(repackings, 100);
    }
}

// The player.

struct PlayerStep {
    // One row of a script: the button pressed, then the frame and the playing state expected after
    // it. Rows build on each other, as the player is not reset between them.
    const char* action;
    int step;
    bool playing;
};

void Press(FORM::TRepackingPlayer& p, const std::string& action)
{
    if (action == "play") p.Play();
    else if (action == "pause") p.Pause();
    else if (action == "toggle") p.TogglePlay();
    else if (action == "forward") p.StepForward();
    else if (action == "back") p.StepBack();
    else if (action == "rewind") p.Rewind();
    else if (action == "end") p.ToEnd();
    else if (action == "tick") p.Tick();
    else FAIL() << action;
}

TEST(RepackingPlayer, PlaysStepsAndPausesAtTheEnd)
{
    FORM::TRepackingPlayer p;
    // Records first, steps second: when another record is shown the step count goes back to 0, so
    // it has to be set afterwards. The frames then run 0 … 3.
    p.SetRecordCount(1);
    p.SetStepCount(3);
    // A tick does nothing while stopped, and Play does not itself move. The third tick reaches
    // frame 3 and stops the playing, and Play from the end starts again at 0. Stepping by hand
    // pauses, and stays put at either end. TogglePlay keeps the frame; Rewind and ToEnd leave the
    // player stopped.
    const PlayerStep script[] = {
        {"tick", 0, false},   {"play", 0, true},    {"tick", 1, true},     {"tick", 2, true},
        {"tick", 3, false},   {"tick", 3, false},   {"play", 0, true},     {"tick", 1, true},
        {"forward", 2, false}, {"forward", 3, false}, {"forward", 3, false}, {"back", 2, false},
        {"toggle", 2, true},  {"toggle", 2, false}, {"rewind", 0, false},  {"back", 0, false},
        {"end", 3, false},
    };
    for (const PlayerStep& s : script) {
        Press(p, s.action);
        EXPECT_EQ(p.Step(), s.step) << "after " << s.action;
        EXPECT_EQ(p.Playing(), s.playing) << "after " << s.action;
    }
}

TEST(RepackingPlayer, AnAnimationWithoutStepsNeverPlays)
{
    FORM::TRepackingPlayer p;
    p.SetRecordCount(1);
    p.SetStepCount(0);
    // With no steps frame 0 is already the last, so there is nothing to play and Play must not
    // turn playing on.
    p.Play();
    EXPECT_FALSE(p.Playing());
    EXPECT_FALSE(p.Tick());
    EXPECT_TRUE(p.AtEnd());
}

TEST(RepackingPlayer, FollowsNewRecordsOnlyWhileShowingTheNewest)
{
    FORM::TRepackingPlayer p;
    // −1 stands for no record at all. As soon as two arrive the newest, index 1, is shown.
    EXPECT_EQ(p.Record(), -1);
    p.SetRecordCount(2);
    EXPECT_EQ(p.Record(), 1);
    p.SetStepCount(4);
    p.Play();
    // Leaving the record stops the playing and clears the step count, because the steps belonged
    // to the record left. The caller has to set them anew for the one now shown.
    EXPECT_TRUE(p.PageEarlier());
    EXPECT_EQ(p.Record(), 0);
    EXPECT_FALSE(p.Playing());
    EXPECT_EQ(p.StepCount(), 0);
    EXPECT_FALSE(p.PageEarlier());
    EXPECT_FALSE(p.CanPageEarlier());
    p.SetRecordCount(3); // an older record stays shown
    EXPECT_EQ(p.Record(), 0);
    EXPECT_TRUE(p.PageLater());
    EXPECT_TRUE(p.PageLater());
    EXPECT_FALSE(p.PageLater());
    EXPECT_EQ(p.Record(), 2);
    p.SetRecordCount(4); // the newest shown: the next newest follows
    EXPECT_EQ(p.Record(), 3);
    p.SetRecordCount(1); // the list was cut: the record shown must still exist
    EXPECT_EQ(p.Record(), 0);
    p.SetRecordCount(0);
    EXPECT_EQ(p.Record(), -1);
}

// While an animation plays, a new record leaves it playing to its end, unless the user chose to
// follow the newest; a user who chose to stay stays also when paused on the newest.
TEST(RepackingPlayer, StaysOnTheAnimationItPlaysUnlessTheUserChoseToFollow)
{
    FORM::TRepackingPlayer p;
    p.SetRecordCount(1);
    p.SetStepCount(3);
    // Two different questions: FollowsNewest is what the player would do now, FollowChosen whether
    // the user has chosen it. The default follows while stopped on the newest and stays while
    // playing; a choice holds in both states.
    EXPECT_TRUE(p.FollowsNewest());
    EXPECT_FALSE(p.FollowChosen());
    p.Play();
    p.Tick();
    EXPECT_FALSE(p.FollowsNewest()) << "staying is the default while playing";
    // SetRecords takes the number of records and how many old ones were dropped, and returns
    // whether another record is shown now. Here the answer is no, so the frame and the playing are
    // kept.
    EXPECT_FALSE(p.SetRecords(2, 0));
    EXPECT_EQ(p.Record(), 0);
    EXPECT_TRUE(p.Playing());
    EXPECT_EQ(p.Step(), 1);

    // With the choice made, the next new record takes the player from index 0 straight to 2,
    // although by default a player showing an older record would stay there.
    p.SetFollowNewest(true);
    EXPECT_TRUE(p.FollowChosen());
    EXPECT_TRUE(p.SetRecords(3, 0)) << "following, also from an older record";
    EXPECT_EQ(p.Record(), 2);
    p.SetStepCount(2);
    p.Play();
    EXPECT_TRUE(p.FollowsNewest());
    EXPECT_TRUE(p.SetRecords(4, 0));
    EXPECT_EQ(p.Record(), 3);

    // Staying by choice differs from the default at rest: a paused player on the newest record
    // would otherwise move on to the next one.
    p.SetFollowNewest(false);
    EXPECT_FALSE(p.FollowsNewest());
    EXPECT_FALSE(p.SetRecords(5, 0)) << "paused on the newest, and staying";
    EXPECT_EQ(p.Record(), 3);
}

// A full list drops its oldest record for each new one. The player, shown record 2 of 5 at frame 2
// (or the record named), tells a record that has moved from another one.
TEST(RepackingPlayer, TellsAMovedRecordFromAnotherWhenOldOnesAreDropped)
{
    struct Case {
        const char* what;
        // shown is the index before the change, record the one after it. Dropped records leave
        // from the front, so an older record kept on screen moves from shown to shown − dropped.
        int shown;
        int count;
        int dropped;
        int record;
        bool another;
    };
    // An index alone cannot tell: in the fourth case it stays 0, yet another record is there, and
    // in the second it goes from 2 to 1 and is still the same record. With two dropped, 2 − 2 = 0
    // is the record shown; it would be lost with a third.
    const Case cases[] = {
        {"the newest shown follows the new newest", 4, 5, 1, 4, true},
        {"an older record shown stays shown, one place nearer the start", 2, 5, 1, 1, false},
        {"two dropped at once move it two places", 2, 5, 2, 0, false},
        {"a record shown that is dropped gives way to the oldest left", 0, 5, 1, 0, true},
        {"nothing new keeps everything", 2, 5, 0, 2, false},
        {"a list cut below the record shown ends at its newest", 2, 2, 0, 1, true},
        {"an emptied list shows nothing", 2, 0, 0, -1, true},
    };
    for (const Case& c : cases) {
        FORM::TRepackingPlayer p;
        p.SetRecords(5, 0);
        // Paging comes before the step count, which a change of record clears. The two steps then
        // put the player on frame 2, which can be told from the 0 another record starts at.
        p.PageTo(c.shown);
        p.SetStepCount(4);
        p.StepForward();
        p.StepForward();
        EXPECT_EQ(p.SetRecords(c.count, c.dropped), c.another) << c.what;
        EXPECT_EQ(p.Record(), c.record) << c.what;
        // The frame survives just when the record is the same one: 2 for a record merely moved, 0
        // for another.
        EXPECT_EQ(p.Step(), c.another ? 0 : 2) << c.what;
        EXPECT_EQ(p.Dropped(), c.dropped) << c.what;
    }
}

TEST(RepackingPlayer, FasterLevelsTickSoonerAndLevelsAreClamped)
{
    FORM::TRepackingPlayer p;
    EXPECT_EQ(p.Speed(), FORM::PlayerDefaultSpeed);
    // Stops one short of the top level, as it compares a level with the next. The interval must
    // fall strictly, so no two levels play at the same speed.
    for (int level = FORM::PlayerMinSpeed; level < FORM::PlayerMaxSpeed; ++level)
        EXPECT_GT(FORM::TRepackingPlayer::IntervalOf(level), FORM::TRepackingPlayer::IntervalOf(level + 1));
    // Out-of-range levels are pulled to the nearest limit, and IntervalMs must use the level after
    // that, not the one asked for.
    p.SetSpeed(FORM::PlayerMaxSpeed + 3);
    EXPECT_EQ(p.Speed(), FORM::PlayerMaxSpeed);
    p.SetSpeed(FORM::PlayerMinSpeed - 1);
    EXPECT_EQ(p.Speed(), FORM::PlayerMinSpeed);
    EXPECT_EQ(p.IntervalMs(), FORM::TRepackingPlayer::IntervalOf(FORM::PlayerMinSpeed));
}

} // namespace

// A front-end explains a record anew when it holds none or one of another repacking, also one
// that took an undone repacking's place and number; the same record moved in the list keeps it.
TEST(ExplainsAnother, TellsAnotherRepackingFromTheSameOne)
{
    const TRepacking held = EqualShareWithRunUp();
    const TRepackingExplain shown(held);
    EXPECT_TRUE(FORM::ExplainsAnother(nullptr, held));
    EXPECT_FALSE(FORM::ExplainsAnother(&shown, held));
    TRepacking otherValue = held;
    otherValue.Value = held.Value + 1;
    EXPECT_TRUE(FORM::ExplainsAnother(&shown, otherValue)) << "the same number, another add";
    EXPECT_TRUE(FORM::ExplainsAnother(&shown, GrowthTruncation()));
    TRepacking otherBases = held;
    // Here number, method, stack and value all agree and one new base differs, which is enough.
    // The comparison therefore has to reach into the stacks' own fields.
    otherBases.Stacks[3].NewBase += 1;
    EXPECT_TRUE(FORM::ExplainsAnother(&shown, otherBases));
}

// The same record in another language is explained again, and only then is it retold: the player
// keeps its frame and goes on playing; at the last frame it stops as a tick would.
TEST(RepackingPlayer, RetellingInAnotherLanguageKeepsTheFrameAndThePlaying)
{
    const TRepacking held = EqualShareWithRunUp();
    const TRepackingExplain english(held, TLanguage::English);
    // A precondition for what follows: InAnotherLanguage is given no language to compare with, and
    // the second explanation below is made without naming one. If another language were in use,
    // the checks would no longer fit, so the test stops.
    ASSERT_EQ(I18N::Language(), TLanguage::Russian);
    // Both answers are true together: a record told in another language must be explained again,
    // and InAnotherLanguage tells the caller that the player may keep its place with Retell
    // instead of starting over.
    EXPECT_TRUE(FORM::InAnotherLanguage(&english, held));
    EXPECT_TRUE(FORM::ExplainsAnother(&english, held));
    const TRepackingExplain russian(held);
    EXPECT_FALSE(FORM::InAnotherLanguage(&russian, held));
    // With nothing explained yet, or with another record, there is no place to keep, so the answer
    // is no even though a new explanation is due.
    EXPECT_FALSE(FORM::InAnotherLanguage(nullptr, held));
    EXPECT_FALSE(FORM::InAnotherLanguage(&english, GrowthTruncation())) << "another record is shown anew";

    FORM::TRepackingPlayer p;
    p.SetRecordCount(1);
    p.SetStepCount(english.StepCount());
    p.StepForward();
    p.StepForward();
    p.Play();
    p.Retell(russian.StepCount());
    EXPECT_EQ(p.Step(), 2);
    EXPECT_TRUE(p.Playing());
    // Fewer steps than the current frame: 2 is cut to 1, which is now the last frame, and the
    // playing stops there.
    p.Retell(1);
    EXPECT_EQ(p.Step(), 1);
    EXPECT_FALSE(p.Playing());
}
