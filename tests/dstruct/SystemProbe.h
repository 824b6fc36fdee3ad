#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "dstruct/MultiStack.h"
#include "dstruct/Strategies.h"

namespace probe {

using DSTRUCT::StackCount;
using DSTRUCT::TMultiStack;

// NewBase as positions 0 … 50.
inline std::vector<int> Bases(const TMultiStack& s)
{
    std::vector<int> out;
    for (int k = 0; k <= StackCount; ++k)
        out.push_back(static_cast<int>(s.NewBase[k] - s.Memory));
    return out;
}

// Where the stacks really are, the end marker included.
inline std::vector<int> AttachedAt(const TMultiStack& s)
{
    std::vector<int> out;
    for (int k = 0; k <= StackCount; ++k)
        out.push_back(static_cast<int>(s.Stacks[k]->Mem - s.Memory));
    return out;
}

inline std::vector<int> Capacities(const TMultiStack& s)
{
    std::vector<int> out;
    for (int k = 0; k < StackCount; ++k)
        out.push_back(s.Stacks[k]->MemSize);
    return out;
}

inline std::vector<int> Contents(const TMultiStack& s, int k)
{
    const DSTRUCT::TStack& st = *s.Stacks[k];
    return std::vector<int>(st.Mem, st.Mem + st.DataCount);
}

// Pushes n values onto stack k: base + 0, base + 1, …, clearing RetCode as the window does.
// Returns the first code that was not 0.
inline int PushMany(TMultiStack& s, int k, int n, int base)
{
    int first = 0;
    for (int j = 0; j < n; ++j) {
        s.Put(k, base + j);
        if (first == 0)
            first = s.RetCode;
        s.RetCode = 0;
    }
    return first;
}

// Drives exactly one repacking, whatever the strategy: pushes onto the stack with the least
// room; while the whole memory is in use every stack is full, so taking one element from the
// fullest stack and pushing onto another repacks.
inline void ForceRepack(TMultiStack& s, int& nextValue)
{
    const int before = s.RelocCount;
    const auto room = [&](int k) { return s.Stacks[k]->MemSize - s.Stacks[k]->DataCount; };
    for (int guard = 0; s.RelocCount == before && guard <= 2 * DSTRUCT::MemLimit; ++guard) {
        int target = 0;
        if (s.FreeCount == 0) {
            int fullest = 0;
            for (int k = 1; k < StackCount; ++k)
                if (s.Stacks[k]->DataCount > s.Stacks[fullest]->DataCount)
                    fullest = k;
            s.Get(fullest);
            s.RetCode = 0;
            target = fullest == 0 ? 1 : 0;
        } else {
            for (int k = 1; k < StackCount; ++k)
                if (room(k) < room(target))
                    target = k;
        }
        s.Put(target, nextValue++);
        s.RetCode = 0;
    }
}

struct Method {
    const char* name;
    std::unique_ptr<TMultiStack> (*make)();
};

inline void PrintTo(const Method& m, std::ostream* os) { *os << m.name; }

inline const Method AllMethods[] = {
    {"EqualShare", [] { return DSTRUCT::NewSystem(0); }},
    {"GrowthTrend", [] { return DSTRUCT::NewSystem(1); }},
    {"Combined", [] { return DSTRUCT::NewSystem(2); }},
    {"Adaptive", [] { return DSTRUCT::NewSystem(3); }},
};

} // namespace probe
