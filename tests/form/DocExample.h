#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The first JSON example of a document in docs/, as the tests read it.
inline std::string DocExample(const char* Path)
{
    std::ifstream file(Path);
    std::stringstream doc;
    doc << file.rdbuf();
    const std::string text = doc.str();
    const std::size_t start = text.find("```json\n");
    const std::size_t end = text.find("```", start + 8);
    return start == std::string::npos ? std::string() : text.substr(start + 8, end - start - 8);
}
