#pragma once

#include <emscripten/val.h>

#include <string>
#include <vector>

namespace WEB {

// Texts as a script's array of strings.
inline emscripten::val Strings(const std::vector<std::string>& Texts)
{
    emscripten::val array = emscripten::val::array();
    for (const std::string& text : Texts)
        array.call<void>("push", text);
    return array;
}

} // namespace WEB
