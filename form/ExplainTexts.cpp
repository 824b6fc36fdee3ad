/*
 * Holds the texts of a repacking's explanation in two languages and the tools that fill them with
 * words and numbers. A text's id is its index in the Rows table; ExplainText looks it up there,
 * Fill replaces the named places in it, and Counted picks the noun form that suits a number. The
 * decimal functions first produce digits with a point, whatever locale the C library is in, and
 * LocalDecimal then applies the mark of the chosen language. ExactDecimal depends on Written and
 * ReadBack being inverse in their handling of the locale's mark, so a change to one needs the same
 * change to the other.
 */
#include "form/ExplainTexts.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace FORM {

namespace {

using enum TExplainText;

// The pointers are to string literals, which live as long as the program, so ExplainText can hand
// them out without any question of ownership.
struct TRow {
    TExplainText Id;
    const char* Russian;
    const char* English;
};

// Stacks and cells are numbered from 1 in every text, as the window numbers its stacks.
constexpr TRow Rows[] = {
    {Cells, "ячейка|ячейки|ячеек", "cell|cells"},
    {Steps, "шаг|шага|шагов", "step|steps"},
    {Elements, "элемент|элемента|элементов", "element|elements"},
    {Repackings, "перепаковка|перепаковки|перепаковок", "repacking|repackings"},
    {Seconds, "секунда|секунды|секунд", "second|seconds"},

    {Method0, "метод 1 (поровну)", "method 1 (equal shares)"},
    {Method1, "метод 2 (тенденции роста)", "method 2 (growth trends)"},
    {Method2, "метод 3 (комбинированный)", "method 3 (combined)"},
    {Method3, "метод 4 (адаптивный)", "method 4 (adaptive)"},
    {Stack, "стек № {n}", "stack {n}"},
    {StackRange, "стеки № {list}", "stacks {list}"},
    {WindowTitle, "Перепаковка — {method}", "Repacking — {method}"},
    {Title, "Перепаковка № {number}, {method}: стек № {stack} переполнился при добавлении {value}",
     "Repacking {number}, {method}: stack {stack} overflowed when {value} was added"},

    {ColStack, "стек", "stack"},
    {ColCount, "элементов", "elements"},
    {ColOldBase, "старая база", "old base"},
    {ColOldSize, "ёмкость", "size"},
    {ColGrowth, "рост", "growth"},
    {ColShare, "доля", "share"},
    {ColExactPart, "F × доля", "F × share"},
    {ColReceived, "получено", "received"},
    {ColNewBase, "новая база", "new base"},
    {ColNewSize, "ёмкость", "size"},
    {ColMoved, "перенесено", "moved"},
    {HintStack, "Номер стека; стеки нумеруются с 1, как в окне.",
     "The stack's number; stacks are numbered from 1, as in the window."},
    {HintCount, "Сколько элементов в стеке; у переполнившегося стека считается и добавляемое значение.",
     "How many elements the stack holds; for the stack that overflowed, the value being added counts too."},
    {HintOldBase, "Первая ячейка области стека до перепаковки; «—», если у стека не было ни одной ячейки.",
     "The first cell of the stack's region before the repacking; \"—\" if the stack had no cell."},
    {HintOldSize, "Сколько ячеек было в области стека до перепаковки.",
     "How many cells the stack's region had before the repacking."},
    {HintGrowth,
     "На сколько элементов стек вырос с прошлой перепаковки (при первой — с начала работы); стек, который "
     "уменьшился, считается не выросшим.",
     "How many elements the stack gained since the last repacking (at the first one, since the start); a "
     "stack that shrank counts as not grown."},
    {HintShare,
     "Какая часть свободных ячеек F причитается стеку, до тысячных; точное значение — в правиле под "
     "таблицей.",
     "The part of the free cells F due to the stack, to three decimals; the exact value is in the rule below "
     "the table."},
    {HintExactPart,
     "Точное произведение F × доля; стек получает его целую часть, а стек № 10 — всё, что осталось.",
     "The exact product F × share; the stack receives its whole part, and stack 10 whatever is left."},
    {HintReceived, "Сколько свободных ячеек получил стек.", "How many free cells the stack received."},
    {HintNewBase, "Первая ячейка области стека после перепаковки; «—», если у стека нет ни одной ячейки.",
     "The first cell of the stack's region after the repacking; \"—\" if the stack has no cell."},
    {HintNewSize,
     "Сколько ячеек в области стека после перепаковки: его элементы и полученные свободные ячейки.",
     "How many cells the stack's region has after the repacking: its elements and the free cells received."},
    {HintMoved,
     "Сколько ячеек с элементами стека перенесено на новое место; добавляемое значение не переносится, оно "
     "записывается после.",
     "How many cells holding the stack's elements were carried to a new place; the value being added is not "
     "carried, it is written afterwards."},
    {Total, "Итого", "Total"},
    {Legend,
     "Стеки и ячейки памяти нумеруются с 1: стеки № 1–{stacks}, ячейки 1–{cells}. Столбец «элементов» "
     "считает и "
     "добавляемое значение, «получено» — свободные ячейки, которые стек получил, «перенесено» — ячейки с "
     "элементами, сдвинутые на новое место. Подсказка у заголовка столбца объясняет его.",
     "Stacks and memory cells are numbered from 1: stacks 1–{stacks}, cells 1–{cells}. The column "
     "\"elements\" "
     "counts the value being added too, \"received\" is the free cells a stack got, \"moved\" the cells with "
     "elements carried to a new place. The tooltip of a column's header explains it."},

    {FreeCells,
     "Свободных ячеек F = {total} − {used} = {free}: из {total} ячеек памяти {used} заняты элементами, "
     "считая "
     "добавляемое значение.",
     "Free cells F = {total} − {used} = {free}: of the {total} memory cells, {used} hold elements, the value "
     "being "
     "added included."},
    {EqualRule,
     "Метод 1 делит их поровну: каждый стек получает ⌊F / {stacks}⌋ = ⌊{free} / {stacks}⌋ = {each}.",
     "Method 1 shares them equally: each stack receives ⌊F / {stacks}⌋ = ⌊{free} / {stacks}⌋ = {each}."},
    {EqualRest,
     "Стек № {last} получает ещё и остаток деления: {free} − {stacks} × {each} = {rest}, всего {received}.",
     "Stack {last} also receives what the division leaves: {free} − {stacks} × {each} = {rest}, {received} "
     "in "
     "all."},
    {GrowthSinceStart, "с начала работы (это первая перепаковка, а до неё все стеки были пусты)",
     "since the start (this is the first repacking, and before it every stack was empty)"},
    {GrowthSinceLast, "с прошлой перепаковки", "since the last repacking"},
    {GrowthRule,
     "Метод 2 делит их пропорционально росту стеков {since}: всего стеки выросли на {sum}, и стек получает "
     "⌊F × рост / {total}⌋ ячеек.",
     "Method 2 shares them in proportion to the stacks' growth {since}: the stacks grew by {sum} in all, and "
     "a "
     "stack receives ⌊F × growth / {total}⌋ cells."},
    {GrowthPart,
     "Стек № {stack} вырос на {growth}: его доля {part}/{total} = {share}, и он получает ⌊{free} × {share}⌋ "
     "= {received}.",
     "Stack {stack} grew by {growth}: its share is {part}/{total} = {share}, and it receives ⌊{free} × "
     "{share}⌋ = "
     "{received}."},
    {NoGrowthRest, "Остальные стеки не выросли и свободных ячеек по доле не получают.",
     "The other stacks did not grow and receive no free cells by share."},
    {CombinedRule,
     "Метод {method} смешивает равную долю и долю роста: доля стека = (1 − α) × 1/{stacks} + α × рост / "
     "{total}, "
     "где α = {alpha}, а рост считается {since}. Стек получает ⌊F × доля⌋ ячеек.",
     "Method {method} mixes the equal share and the growth share: a stack's share = (1 − α) × 1/{stacks} + α "
     "× "
     "growth / {total}, where α = {alpha} and growth counts {since}. A stack receives ⌊F × share⌋ cells."},
    {CombinedPart,
     "Стек № {stack} (рост {growth}): доля (1 − {alpha}) × 1/{stacks} + {alpha} × {growth}/{total} = "
     "{share}, и он "
     "получает ⌊{free} × {share}⌋ = {received}.",
     "Stack {stack} (growth {growth}): share (1 − {alpha}) × 1/{stacks} + {alpha} × {growth}/{total} = "
     "{share}, and "
     "it receives ⌊{free} × {share}⌋ = {received}."},
    {CombinedPartGroup,
     "Стеки № {list} (рост {growth} у каждого): доля (1 − {alpha}) × 1/{stacks} + {alpha} × {growth}/{total} "
     "= "
     "{share}, и каждый получает ⌊{free} × {share}⌋ = {received}.",
     "Stacks {list} (growth {growth} each): share (1 − {alpha}) × 1/{stacks} + {alpha} × {growth}/{total} = "
     "{share}, "
     "and each receives ⌊{free} × {share}⌋ = {received}."},
    {TruncationLoss,
     "Точное произведение {free} × {share} = {exact} чуть меньше {whole}: доля хранится в двоичной записи "
     "чуть "
     "меньше {share}, и эта ячейка уходит стеку № {last}.",
     "The exact product {free} × {share} = {exact} is just below {whole}: the share is stored in binary a "
     "hair "
     "below {share}, and that cell goes to stack {last}."},
    {RestToLast,
     "Стек № {last} получает всё, что осталось: {free} − {handed} = {received} (его собственная доля и "
     "ячейки, "
     "потерянные при отбрасывании дробных частей).",
     "Stack {last} receives whatever is left: {free} − {handed} = {received} (its own share and the cells "
     "lost "
     "when the fractions were dropped)."},
    {AlphaFirst, "Это первая перепаковка, и α пересчитывается сразу.",
     "This is the first repacking, so α is recomputed at once."},
    {AlphaDue, "С прошлого пересчёта α прошло {seconds}, больше {period}, и α пересчитывается.",
     "{seconds} have passed since α was last recomputed, more than {period}, so α is recomputed."},
    {AlphaTooSoon,
     "α не пересчитывается: с прошлого пересчёта прошло {seconds}, а нужно больше {period}; перепаковок за "
     "это "
     "время: {delta}.",
     "α is not recomputed: {seconds} have passed since it last was, and it takes more than {period}; "
     "repackings "
     "meanwhile: {delta}."},
    {AlphaCounts, "Перепаковок за это время: {delta}, за прошлый промежуток: {last}.",
     "Repackings in this interval: {delta}; in the interval before: {last}."},
    {AlphaUp, "Их стало больше, и α для следующих перепаковок растёт с {alpha} до {after}.",
     "There were more, so α for the next repackings rises from {alpha} to {after}."},
    {AlphaDown, "Их стало меньше, и α для следующих перепаковок уменьшается с {alpha} до {after}.",
     "There were fewer, so α for the next repackings falls from {alpha} to {after}."},
    {AlphaSame, "Их столько же, и α остаётся {after}.", "There were as many, so α stays {after}."},
    {AlphaAtLimit, "α уже на краю промежутка от 0 до 1 и остаётся {after}.",
     "α is already at the edge of 0 … 1 and stays {after}."},

    {FullStack,
     "Стек № {stack} полон: элементов в нём столько же, сколько ячеек ({size}), и значение {value} в него не "
     "помещается.",
     "Stack {stack} is full: it holds as many elements as it has cells ({size}), so {value} does not fit."},
    {NoCellStack, "У стека № {stack} нет ни одной ячейки, и значение {value} в него не помещается.",
     "Stack {stack} has no cell at all, so {value} does not fit."},
    {CarriesCells, "Перепаковка переносит {cells} за {steps}.", "The repacking carries {cells} in {steps}."},
    {EmptyStepLast, "Последний шаг даёт новые границы пустым стекам.",
     "The last step gives the empty stacks their new bounds."},
    {CarriesNothing, "Перепаковка не переносит ни одной ячейки: один шаг даёт новые границы пустым стекам.",
     "The repacking carries no cell: one step gives the empty stacks their new bounds."},
    {OnlySizes, "Перепаковка не переносит ни одной ячейки: меняются только размеры областей.",
     "The repacking carries no cell: only the regions' sizes change."},
    {MoveStep, "Шаг {step} из {count}: {block} ({cells}) переносится {direction} из {from} в {to}.",
     "Step {step} of {count}: {block} ({cells}) moves {direction} from {from} to {to}."},
    {MoveBlockStep, "Шаг {step} из {count}: {block} ({cells}) переносятся {direction} из {from} в {to}.",
     "Step {step} of {count}: {block} ({cells}) move {direction} from {from} to {to}."},
    {Up, "вверх", "up"},
    {Down, "вниз", "down"},
    {CellsFrom, "ячеек {first}–{last}", "cells {first}–{last}"},
    {CellFrom, "ячейки {first}", "cell {first}"},
    {CellsTo, "ячейки {first}–{last}", "cells {first}–{last}"},
    {CellTo, "ячейку {first}", "cell {first}"},
    {EmptyStep,
     "Шаг {step} из {count}: новые границы пустых стеков. Пустые стеки ничего не переносят, у них меняются "
     "только "
     "границы: {list}.",
     "Step {step} of {count}: the empty stacks' new bounds. Empty stacks carry nothing; only their bounds "
     "change: "
     "{list}."},
    {EmptyGets, "{block} — теперь ячейки {first}–{last}", "{block}: cells {first}–{last} now"},
    {EmptyGetsCell, "{block} — теперь ячейка {first}", "{block}: cell {first} now"},
    {EmptyNone, "{block} — теперь без ячеек", "{block}: no cells now"},
    {Push, "Затем значение {value} добавляется в стек № {stack}.", "Then {value} is added to stack {stack}."},
};

// Evaluated at compile time: a row out of place would make ExplainText return another id's text,
// and this turns such a slip into a build error.
constexpr bool InOrder()
{
    for (int i = 0; i < static_cast<int>(std::size(Rows)); ++i)
        if (static_cast<int>(Rows[i].Id) != i)
            return false;
    // The loop can't notice rows left out at the end of the table, since the rows before them
    // still match. Comparing the size with Count, the enumerator after the last text, catches
    // that.
    return std::size(Rows) == static_cast<std::size_t>(TExplainText::Count);
}
static_assert(InOrder(), "one row for each text, in the order of TExplainText");

// The part between the Index-th "|" and the next one.
std::string Form(const char* Forms, int Index)
{
    const std::string all = Forms;
    std::size_t start = 0;
    // Each pass skips one form. For "шаг|шага|шагов" and Index 2, start moves past the first bar
    // to "шага" and then past the second to "шагов".
    for (int i = 0; i < Index; ++i) {
        const std::size_t bar = all.find('|', start);
        // With fewer forms than Index asks for, start stays where it is and the last form is
        // returned.
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    // The last form has no bar after it: find gives npos, npos - start is still a huge count, and
    // substr cuts it to the end of the string.
    return all.substr(start, all.find('|', start) - start);
}

// The C library's decimal mark: a front-end may have set a locale that writes a comma.
std::string_view DecimalMark()
{
    // The pointer leads into storage of the C library that a later setlocale or localeconv call
    // may change, so callers use the view at once and don't keep it.
    const char* mark = std::localeconv()->decimal_point;
    return mark != nullptr && *mark != '\0' ? mark : ".";
}

// printf's digits, not a stream's: a stream would bring the whole of the library's locales into
// the web edition's module for this one use.
std::string Written(double V, bool Fixed, int Digits)
{
    // With "f" Digits counts the decimals; with "g" it counts significant digits, and very large
    // or small values come out with an exponent.
    const char* format = Fixed ? "%.*f" : "%.*g";
    // The first snprintf writes nothing and only returns the length needed, so the string gets
    // exactly that size: 0.5 with two fixed digits is "0.50", length 4.
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, Digits, V)), '\0');
    // The extra byte is for the terminating zero, which lands on the string's own terminator.
    // Without it the last digit would be cut off.
    std::snprintf(text.data(), text.size() + 1, format, Digits, V);
    const std::string_view mark = DecimalMark();
    // The mark may be longer than one byte, so its whole length is replaced. A text without a
    // mark, such as "3" or "inf", is left as it is.
    if (const std::size_t at = text.find(mark); mark != "." && at != std::string::npos)
        text.replace(at, mark.size(), ".");
    return text;
}

// Takes a text with a point, as Written returns it, and puts the locale's mark back before
// parsing. Under a comma locale strtod would stop at the point and read "0.25" as 0, so
// ExactDecimal would find no match for a fraction.
double ReadBack(std::string Text)
{
    const std::string_view mark = DecimalMark();
    if (const std::size_t at = Text.find('.'); mark != "." && at != std::string::npos)
        Text.replace(at, 1, mark);
    return std::strtod(Text.c_str(), nullptr);
}

constexpr int MaxFixedDigits = 40; // enough for any share or Alpha a method gives
// Seventeen significant digits are enough to tell any double from its neighbours.
constexpr int RoundTripDigits = 17;
// Serves both as the scale before rounding and as the divisor that parts whole from fraction in
// RoundedDecimal, so it fixes the number of decimals there.
constexpr long long Thousandths = 1000;

} // namespace

// Text must be a real text and not Count, which is one past the last row. A language other than
// English gets the Russian column.
const char* ExplainText(TExplainText Text, TLanguage Language)
{
    const TRow& row = Rows[static_cast<int>(Text)];
    return Language == TLanguage::English ? row.English : row.Russian;
}

// Works in one pass from left to right and appends values straight to the result, so braces inside
// a value are not expanded again. The order of Values doesn't matter unless a key is given twice,
// when the first one counts.
std::string Fill(const char* Template, std::initializer_list<std::pair<const char*, std::string>> Values)
{
    std::string text;
    // The loop has no step of its own: the body moves p either past a whole placeholder or by one
    // character.
    for (const char* p = Template; *p != '\0';) {
        if (*p == '{') {
            const char* end = p + 1;
            // The test for the terminator keeps the search inside the template when no closing
            // brace follows.
            while (*end != '\0' && *end != '}')
                ++end;
            const std::string name(p + 1, end);
            bool found = false;
            for (const auto& [key, value] : Values)
                if (name == key) {
                    text += value;
                    found = true;
                    break;
                }
            if (found && *end == '}') {
                // Continues after the closing brace. With n given as "3", "stack {n}" becomes
                // "stack 3" and the scan goes on behind the placeholder.
                p = end + 1;
                continue;
            }
        }
        // Also reached for a brace whose name has no value: the brace is copied as an ordinary
        // character and the rest of the name follows, so a forgotten value shows up in the text as
        // "{name}".
        text += *p++;
    }
    return text;
}

std::string Fill(TExplainText Text, TLanguage Language,
                 std::initializer_list<std::pair<const char*, std::string>> Values)
{
    return Fill(ExplainText(Text, Language), Values);
}

// Russian numerals agree with the noun by the last digits: 1 ячейка, 2 ячейки, 5 ячеек, 11 ячеек.
std::string Counted(int N, TExplainText Noun, TLanguage Language)
{
    const char* forms = ExplainText(Noun, Language);
    int index = 0;
    if (Language == TLanguage::English) {
        // Only 1 takes the singular; 0 takes the plural, as in "0 cells".
        index = N == 1 ? 0 : 1;
    } else {
        // The sign plays no part in agreement, and a negative remainder would match none of the
        // ranges below.
        const int lastTwo = std::abs(N) % 100;
        const int last = lastTwo % 10;
        // The third form is the default; it covers last digits 0 and 5 to 9 as well as the numbers
        // excluded below.
        index = 2;
        // Numbers ending in 11 to 14 keep the third form despite their last digit: 112 gives
        // lastTwo 12 and "ячеек", while 22 passes this test and its last digit 2 gives "ячейки".
        if (lastTwo < 11 || lastTwo > 14) {
            if (last == 1)
                index = 0;
            else if (last >= 2 && last <= 4)
                index = 1;
        }
    }
    return std::to_string(N) + " " + Form(forms, index);
}

// Works on its own copy and replaces every point, so it is meant for a text that is just a number;
// a full stop in a sentence would turn into a comma too.
std::string LocalDecimal(std::string Text, TLanguage Language)
{
    if (Language == TLanguage::Russian)
        for (char& c : Text)
            if (c == '.')
                c = ',';
    return Text;
}

// Written with the point whatever locale the front-end set; the decimal mark is the language's.
std::string ExactDecimal(double V, TLanguage Language)
{
    // NaN is not equal even to itself, so the search below could never accept it; infinities and
    // NaN are written by name instead.
    if (!std::isfinite(V))
        return LocalDecimal(Written(V, false, RoundTripDigits), Language);
    // Digits are added one at a time, so the first text that reads back equal is also the
    // shortest. For 0.1525, "0" and the texts with one to three decimals read back as other
    // numbers, and four decimals match. A whole number matches at once and gets no decimal mark.
    for (int digits = 0; digits <= MaxFixedDigits; ++digits) {
        const std::string text = Written(V, true, digits);
        // Negative zero compares equal to its own reading, so "-0" is accepted here and shown as
        // plain "0". A small negative value doesn't end up this way, since "-0" reads back as a
        // different number.
        if (ReadBack(text) == V)
            return LocalDecimal(text == "-0" ? "0" : text, Language);
    }
    // Reached when no fixed form matches, as for 1e-50, which is all zeros at forty decimals; the
    // general format then writes it with an exponent.
    return LocalDecimal(Written(V, false, RoundTripDigits), Language);
}

// Does the rounding once and builds the digits from an integer, so no locale is involved and no
// further rounding can creep in.
std::string RoundedDecimal(double V, TLanguage Language)
{
    // V must be finite and V times 1000 must fit a long long, since llround gives no defined
    // result otherwise. Halves are rounded away from zero.
    const long long thousandths = std::llround(V * Thousandths);
    const long long magnitude = thousandths < 0 ? -thousandths : thousandths;
    // The sign comes from the rounded number, so -0.0004 is written "0" and not "-0". It is kept
    // apart from the digits because the whole part of -0.5 is 0, which would lose the minus.
    std::string text = thousandths < 0 ? "-" : "";
    text += std::to_string(magnitude / Thousandths);
    // Adding 1000 and dropping the leading 1 keeps the zeros in front: for 2.05 the remainder is
    // 50, 1050 gives "050", and the result is "2.05" and not "2.5".
    std::string fraction = std::to_string(magnitude % Thousandths + Thousandths).substr(1);
    // Zeros at the end are dropped, so "500" becomes "5". A whole number is left with an empty
    // fraction, and the mark is then omitted too.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "." + fraction;
    return LocalDecimal(text, Language);
}

} // namespace FORM
