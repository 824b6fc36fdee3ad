#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The JSON reader of the program's documents (a state, a lesson): strict RFC 8259 over UTF-8, its
// depth bounded, every value marked with where it stands in the text, so that a reader of a
// format can name the place of what it refuses.
namespace FORM {

// A JSON value as parsed. A number keeps its text, which is read as the field it fills asks.
struct TJson {
    enum class TKind { Null, Boolean, Number, String, Array, Object };
    TKind Kind = TKind::Null;
    bool Boolean = false;
    std::string Text; // a number's digits, a string's value
    std::vector<TJson> Items;
    // An object's members: Keys[k] names Items[k] and begins at byte KeyAt[k].
    std::vector<std::string> Keys;
    std::vector<std::size_t> KeyAt;
    // The value's bytes in the text: [Begin, End).
    std::size_t Begin = 0;
    std::size_t End = 0;
};

struct TJsonFault {
    enum class TKind { NotJson, TooDeep };
    TKind Kind = TKind::NotJson;
    // The byte where the text stops being JSON, or the bracket one level too deep.
    std::size_t At = 0;
};

struct TJsonRead {
    TJson Value;
    std::optional<TJsonFault> Fault;
};

// Objects and lists nested deeper than DepthLimit are refused, so a text of brackets cannot
// exhaust the stack.
TJsonRead ParseJson(std::string_view Text, int DepthLimit);

// Where byte At stands, as an editor counts: lines and columns from 1, a column in characters.
struct TTextPlace {
    int Line = 1;
    int Column = 1;
};
TTextPlace PlaceOf(std::string_view Text, std::size_t At);

// A JSON number's text as a double, in the C locale whatever the process's.
bool ParseDouble(const std::string& Text, double& Number);
// The shortest text, in the C locale, that ParseDouble reads back as Value.
std::string DoubleText(double Value);

} // namespace FORM
