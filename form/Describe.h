#pragma once

#include <string>
#include <vector>

#include "dstruct/State.h"
#include "form/Language.h"

namespace FORM {

struct TModel;

// The two pictures said in words, for a student who cannot see them: what a screen reader reads
// as a picture's description. Each says what its picture shows, and nothing it does not.

// A stack from its bottom to its top, a queue from its head to its tail. Stack is the number of a
// system's stack (1 … 10) when the chain is one of the system's, 0 otherwise.
std::string DescribeStack(const std::vector<int>& Cells, int Stack, TLanguage Language);
std::string DescribeQueue(const std::vector<int>& Cells, TLanguage Language);
// Per stack its elements and cells as the map draws them, the active stack (0 … 9) marked.
std::string DescribeMemoryMap(const DSTRUCT::TSystemState& System, int ActiveStack, TLanguage Language);

// "Перепаковка № 3": a repacking as the announcement of it names it.
std::string RepackingNumbered(int Number, TLanguage Language);

// The words of the chain and the map of a model; the map's are empty outside the system.
struct TPictureWords {
    std::string Chain;
    std::string Map;
};
TPictureWords DescribePictures(const TModel& Model, TLanguage Language);

} // namespace FORM
