/*
 * Puts the chain and the memory map of a model into words in the requested language.
 * DescribePictures picks the structure the model shows, takes its cells and passes them to
 * DescribeStack or DescribeQueue, which share Values for the marked list of numbers; for the
 * system of stacks it adds DescribeMemoryMap. The functions keep no state and build each text from
 * catalogue entries with named values.
 */
#include "form/Describe.h"

#include <algorithm>
#include <optional>

#include "dstruct/MultiRoot.h"
#include "dstruct/Queue.h"
#include "dstruct/Stack.h"
#include "form/Model.h"
#include "i18n/Catalogue.h"

namespace FORM {

namespace {

using T = I18N::TText;

// "Стек № 3", or "Стек" for a stack of its own.
std::string StackName(int Stack, TLanguage Language)
{
    if (Stack > 0)
        return I18N::Text(T::DescribeSystemStack, Language, {{"n", std::to_string(Stack)}});
    return I18N::Text(T::DescribeStack, Language);
}

// "54, 93, вершина 11": the values in order, the last one or two named (First, Last, Both: a
// text that names its "{value}", or none).
std::string Values(const std::vector<int>& Cells, TLanguage Language, std::optional<T> First, T Last, T Both)
{
    std::string text;
    const std::size_t n = Cells.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            text += ", ";
        const std::string value = std::to_string(Cells[i]);
        std::optional<T> mark;
        // A single value is first and last at once, so it is tested before the two ends; otherwise
        // a queue of one element would be marked as the head and never as the tail.
        if (n == 1)
            mark = Both;
        else if (i == 0)
            mark = First;
        else if (i + 1 == n)
            mark = Last;
        // Without a mark the bare number is written. For the cells 54, 93, 11 of a stack, First is
        // none, so 54 and 93 stay plain and 11 takes the text of Last.
        text += mark ? I18N::Text(*mark, Language, {{"value", value}}) : value;
    }
    return text;
}

} // namespace

std::string DescribeStack(const std::vector<int>& Cells, int Stack, TLanguage Language)
{
    const std::string name = StackName(Stack, Language);
    if (Cells.empty())
        return I18N::Text(T::DescribeEmptyStack, Language, {{"stack", name}});
    return I18N::Text(
        T::DescribeStackHolds, Language,
        {{"stack", name},
         {"elements", I18N::Counted(static_cast<int>(Cells.size()), T::CountElements, Language)},
         {"values", Values(Cells, Language, std::nullopt, T::DescribeTop, T::DescribeTop)}});
}

std::string DescribeQueue(const std::vector<int>& Cells, TLanguage Language)
{
    if (Cells.empty())
        return I18N::Text(T::DescribeEmptyQueue, Language);
    return I18N::Text(
        T::DescribeQueueHolds, Language,
        {{"elements", I18N::Counted(static_cast<int>(Cells.size()), T::CountElements, Language)},
         {"values", Values(Cells, Language, T::DescribeHead, T::DescribeTail, T::DescribeHeadAndTail)}});
}

std::string DescribeMemoryMap(const DSTRUCT::TSystemState& System, int ActiveStack, TLanguage Language)
{
    int used = 0;
    for (int count : System.Count)
        used += count;
    std::string text = I18N::Text(T::DescribeMemory, Language,
                                  {{"cells", I18N::Counted(DSTRUCT::MemLimit, T::CountCellsOf, Language)},
                                   {"used", std::to_string(used)}});
    // The map draws a region's size as the difference of its bases, as a repacking gives them.
    for (int i = 0; i < DSTRUCT::StackCount; ++i) {
        // Reads NewBase one past the stack's own entry, so the array needs StackCount + 1 entries,
        // the last being the end of the last region. Bases 20 and 32 give a size of 12.
        const int size = System.NewBase[i + 1] - System.NewBase[i];
        std::string name = StackName(i + 1, Language);
        // ActiveStack counts from 0 while the name has the number from 1, so the active stack 2 is
        // named as stack 3.
        if (i == ActiveStack)
            name = I18N::Text(T::DescribeActive, Language, {{"stack", name}});
        text += (i == 0 ? " " : "; ");
        text += I18N::Text(T::DescribeMapStack, Language,
                           {{"stack", name},
                            {"count", std::to_string(System.Count[i])},
                            {"cells", I18N::Counted(size, T::CountCellsOf, Language)}});
    }
    return text + ".";
}

std::string RepackingNumbered(int Number, TLanguage Language)
{
    return I18N::Text(T::DescribeRepacking, Language, {{"n", std::to_string(Number)}});
}

TPictureWords DescribePictures(const TModel& Model, TLanguage Language)
{
    switch (Model.StructKind) {
    case skStack:
        // A model without the state of its structure gives two empty texts instead of a
        // description of an empty stack.
        if (!Model.Stack)
            return {};
        return {DescribeStack(Model.Stack->Cells, 0, Language), {}};
    case skQueue:
        if (!Model.Queue)
            return {};
        return {DescribeQueue(Model.Queue->Cells, Language), {}};
    case skNStacks: {
        if (!Model.System)
            return {};
        const DSTRUCT::TSystemState& system = *Model.System;
        const int i = std::clamp(Model.ActiveStack, 0, DSTRUCT::StackCount - 1);
        // The count is held within the region's size, so the copy below cannot run into the next
        // stack's cells: a count of 7 in a region of 5 reads 5 cells.
        const int held = std::clamp(system.Count[i], 0, system.Size[i]);
        const std::vector<int> cells(system.Memory + system.Base[i], system.Memory + system.Base[i] + held);
        return {DescribeStack(cells, i + 1, Language),
                DescribeMemoryMap(system, Model.ActiveStack, Language)};
    }
    default: return {};
    }
}

} // namespace FORM
