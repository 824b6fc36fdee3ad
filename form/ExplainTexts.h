#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "form/Language.h"

namespace FORM {

// Every sentence and word of a repacking's explanation, one row per text with the Russian and the
// English side by side (form/ExplainTexts.cpp). A text is a template: "{name}" stands for a value
// put in by Fill. A counted noun holds its forms separated by "|": Russian one, few, many
// (1 ячейка, 2 ячейки, 5 ячеек), English one, other.
enum class TExplainText {
    // Nouns counted.
    Cells,
    Steps,
    Elements,
    Repackings,
    Seconds,
    // Names.
    Method0,
    Method1,
    Method2,
    Method3,
    Stack,
    StackRange,
    WindowTitle,
    Title,
    // The table.
    ColStack,
    ColCount,
    ColOldBase,
    ColOldSize,
    ColGrowth,
    ColShare,
    ColExactPart,
    ColReceived,
    ColNewBase,
    ColNewSize,
    ColMoved,
    HintStack,
    HintCount,
    HintOldBase,
    HintOldSize,
    HintGrowth,
    HintShare,
    HintExactPart,
    HintReceived,
    HintNewBase,
    HintNewSize,
    HintMoved,
    Total,
    Legend,
    // The rules.
    FreeCells,
    EqualRule,
    EqualRest,
    GrowthSinceStart,
    GrowthSinceLast,
    GrowthRule,
    GrowthPart,
    NoGrowthRest,
    CombinedRule,
    CombinedPart,
    CombinedPartGroup,
    TruncationLoss,
    RestToLast,
    AlphaFirst,
    AlphaDue,
    AlphaTooSoon,
    AlphaCounts,
    AlphaUp,
    AlphaDown,
    AlphaSame,
    AlphaAtLimit,
    // The animation.
    FullStack,
    NoCellStack,
    CarriesCells,
    EmptyStepLast,
    CarriesNothing,
    OnlySizes,
    MoveStep,
    MoveBlockStep,
    Up,
    Down,
    CellsFrom,
    CellFrom,
    CellsTo,
    CellTo,
    EmptyStep,
    EmptyGets,
    EmptyGetsCell,
    EmptyNone,
    Push,
    Count
};

const char* ExplainText(TExplainText Text, TLanguage Language);

// Template with each "{name}" replaced by its value.
std::string Fill(const char* Template, std::initializer_list<std::pair<const char*, std::string>> Values);
std::string Fill(TExplainText Text, TLanguage Language,
                 std::initializer_list<std::pair<const char*, std::string>> Values);

// "5 ячеек", "1 cell": the number and the form of the counted noun Text that goes with it.
std::string Counted(int N, TExplainText Noun, TLanguage Language);

// A number as the language writes it: a decimal comma in Russian, a point in English. Exact: the
// shortest decimal that reads back as the same double, so 0.1525 stays 0,1525 and an Alpha of
// three steps of 0.1 shows as 0,30000000000000004.
std::string ExactDecimal(double V, TLanguage Language);
// At most three decimals, rounded, for the table's narrow columns.
std::string RoundedDecimal(double V, TLanguage Language);
// A decimal written with a point, in the language's way.
std::string LocalDecimal(std::string Text, TLanguage Language);

} // namespace FORM
