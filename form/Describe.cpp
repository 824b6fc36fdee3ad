#include "form/Describe.h"

#include <algorithm>

#include "dstruct/MultiRoot.h"
#include "dstruct/Queue.h"
#include "dstruct/Stack.h"
#include "form/FormCore.h"

namespace FORM {

namespace {

// The words of the descriptions, in each language side by side.
struct TWords {
    const char* Stack;
    const char* SystemStack; // "стек № 3": the number follows
    const char* Queue;
    const char* StackEmpty;
    const char* QueueEmpty;
    const char* Top;
    const char* Head;
    const char* Tail;
    const char* HeadAndTail;
    const char* Memory; // the map's opening: the memory's cells and those in use follow
    const char* CellsInUse;
    const char* Active;
    const char* Of; // "3 из 5 ячеек"
    const char* Repacking; // the number follows
};

constexpr TWords Russian = {"Стек", "Стек № ", "Очередь", "пуст", "Очередь пуста", "вершина ", "голова ",
                            "хвост ", "голова и хвост ", "Общая память: ", "занято ", " (активный)", " из ",
                            "Перепаковка № "};
constexpr TWords English = {"Stack", "Stack ", "Queue", "is empty", "The queue is empty", "top ", "head ",
                            "tail ", "head and tail ", "Shared memory: ", "in use ", " (active)", " of ",
                            "Repacking "};

const TWords& WordsOf(TLanguage Language) { return Language == TLanguage::English ? English : Russian; }

// Russian counts take one of three forms: 1 элемент, 2 элемента, 5 элементов (and 11–14 as 5).
std::string Counted(int Count, const char* One, const char* Few, const char* Many)
{
    const int tens = Count % 100;
    const int units = Count % 10;
    const char* form = Many;
    if (tens < 11 || tens > 14) {
        if (units == 1)
            form = One;
        else if (units >= 2 && units <= 4)
            form = Few;
    }
    return std::to_string(Count) + " " + form;
}

std::string Elements(int Count, TLanguage Language)
{
    if (Language == TLanguage::English)
        return std::to_string(Count) + (Count == 1 ? " element" : " elements");
    return Counted(Count, "элемент", "элемента", "элементов");
}

std::string Cells(int Count, TLanguage Language)
{
    if (Language == TLanguage::English)
        return std::to_string(Count) + (Count == 1 ? " cell" : " cells");
    return Counted(Count, "ячейки", "ячеек", "ячеек"); // "3 из 5 ячеек", "1 из 1 ячейки"
}

// "54, 93, вершина 11": the values in order, the last one or two named.
std::string Values(const std::vector<int>& Cells, const char* FirstMark, const char* LastMark, const char* BothMark)
{
    std::string text;
    const std::size_t n = Cells.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            text += ", ";
        if (n == 1)
            text += BothMark;
        else if (i == 0)
            text += FirstMark;
        else if (i + 1 == n)
            text += LastMark;
        text += std::to_string(Cells[i]);
    }
    return text;
}

} // namespace

std::string DescribeStack(const std::vector<int>& Cells, int Stack, TLanguage Language)
{
    const TWords& words = WordsOf(Language);
    const std::string name = Stack > 0 ? words.SystemStack + std::to_string(Stack) : words.Stack;
    if (Cells.empty())
        return name + " " + words.StackEmpty;
    return name + ", " + Elements(static_cast<int>(Cells.size()), Language) + ": " +
           Values(Cells, "", words.Top, words.Top);
}

std::string DescribeQueue(const std::vector<int>& Cells, TLanguage Language)
{
    const TWords& words = WordsOf(Language);
    if (Cells.empty())
        return words.QueueEmpty;
    return std::string(words.Queue) + ", " + Elements(static_cast<int>(Cells.size()), Language) + ": " +
           Values(Cells, words.Head, words.Tail, words.HeadAndTail);
}

std::string DescribeMemoryMap(const DSTRUCT::TSystemState& System, int ActiveStack, TLanguage Language)
{
    const TWords& words = WordsOf(Language);
    int used = 0;
    for (int count : System.Count)
        used += count;
    std::string text = words.Memory + Cells(DSTRUCT::MemLimit, Language) + ", " + words.CellsInUse +
                       std::to_string(used) + ".";
    // The map draws a region's size as the difference of its bases, as a repacking gives them.
    for (int i = 0; i < DSTRUCT::StackCount; ++i) {
        const int size = System.NewBase[i + 1] - System.NewBase[i];
        text += (i == 0 ? " " : "; ");
        text += words.SystemStack + std::to_string(i + 1);
        if (i == ActiveStack)
            text += words.Active;
        text += ": " + std::to_string(System.Count[i]) + words.Of + Cells(size, Language);
    }
    return text + ".";
}

std::string RepackingNumbered(int Number, TLanguage Language)
{
    return WordsOf(Language).Repacking + std::to_string(Number);
}

TPictureWords DescribePictures(const TFormCore& Core, TLanguage Language)
{
    DSTRUCT::TLinearState state;
    switch (Core.StructKind) {
    case skStack:
        if (!Core.Stack)
            return {};
        Core.Stack->SaveState(state);
        return {DescribeStack(state.Cells, 0, Language), {}};
    case skQueue:
        if (!Core.Queue)
            return {};
        Core.Queue->SaveState(state);
        return {DescribeQueue(state.Cells, Language), {}};
    case skNStacks: {
        if (!Core.CurSystem)
            return {};
        DSTRUCT::TSystemState system;
        Core.CurSystem->SaveState(system);
        const int i = std::clamp(Core.ActiveStack, 0, DSTRUCT::StackCount - 1);
        const int held = std::clamp(system.Count[i], 0, system.Size[i]);
        const std::vector<int> cells(system.Memory + system.Base[i], system.Memory + system.Base[i] + held);
        return {DescribeStack(cells, i + 1, Language), DescribeMemoryMap(system, Core.ActiveStack, Language)};
    }
    default: return {};
    }
}

} // namespace FORM
