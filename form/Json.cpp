/*
 * Reads a JSON text into a tree of TJson values, turns a byte offset into a line and column, and
 * converts between doubles and their text. TParser is a recursive descent over one cursor, at_:
 * Value calls Bare, which picks a rule by the next character, and Object and Array call Value
 * again one level deeper. The first fault is kept in fault_ and the cursor jumps to the end of the
 * text, where the loops stop. A caller must look at Fault before using Value, which may be half
 * filled. ParseDouble and DoubleText work in the C locale for the length of the call.
 */
#include "form/Json.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace FORM {

namespace {

// RFC 8259's grammar, strictly: no comments, no trailing commas, no leading zeros, strings of
// valid UTF-8 without raw control characters. The depth is counted, so nesting cannot exhaust the
// stack.
class TParser {
public:
    TParser(std::string_view Text, int DepthLimit) : text_(Text), depthLimit_(DepthLimit) {}

    // Reads one value and then accepts nothing but white space up to the end, so "1 2" fails at
    // byte 2. When Value has already failed, at_ equals the size and the last check adds nothing.
    TJsonRead Document()
    {
        TJsonRead read;
        read.Value = Value(0);
        SkipSpace();
        if (at_ != text_.size())
            Fail();
        read.Fault = fault_;
        return read;
    }

private:
    // The byte where the text stops being JSON; the rest is skipped.
    void Fail()
    {
        // The first fault wins: after it the callers run on over an empty rest and may fail again,
        // and those later calls must not move the place.
        if (!fault_)
            fault_ = TJsonFault{TJsonFault::TKind::NotJson, at_};
        at_ = text_.size();
    }

    void SkipSpace()
    {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // '\0' stands for the end of the text. A real zero byte gives the same answer, and as no rule
    // accepts it, it ends in a fault too.
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    void Expect(char c)
    {
        if (Peek() != c || at_ >= text_.size())
            Fail();
        else
            ++at_;
    }
    void Word(std::string_view Word)
    {
        // Tests a prefix only: in "truex" the word passes, and the x is refused by whoever reads
        // next.
        if (text_.substr(at_, Word.size()) != Word)
            Fail();
        else
            at_ += Word.size();
    }

    TJson Value(int Depth)
    {
        SkipSpace();
        // Taken after the white space, so that Begin is the value's first byte: for " 12" it is 1
        // and End is 3. After a fault End is the size of the text.
        const std::size_t begin = at_;
        TJson value = Bare(Depth);
        value.Begin = begin;
        value.End = at_;
        return value;
    }

    TJson Bare(int Depth)
    {
        TJson value;
        switch (Peek()) {
        case '{':
        case '[':
            // Depth is the number of brackets already open. With a limit of 2, "[[[" is refused at
            // byte 2, its third bracket. The fault is set here because Fail would record it as
            // NotJson.
            if (Depth >= depthLimit_) {
                if (!fault_)
                    fault_ = TJsonFault{TJsonFault::TKind::TooDeep, at_};
                at_ = text_.size();
                return value;
            }
            return Peek() == '{' ? Object(Depth + 1) : Array(Depth + 1);
        case '"':
            value.Kind = TJson::TKind::String;
            value.Text = String();
            return value;
        case 't':
            Word("true");
            value.Kind = TJson::TKind::Boolean;
            value.Boolean = true;
            return value;
        case 'f':
            Word("false");
            value.Kind = TJson::TKind::Boolean;
            return value;
        case 'n': Word("null"); return value;
        // Whatever starts no other value is tried as a number, so a stray character, the ']' after
        // a trailing comma or the end of the text fails in Number at its own place.
        default:
            value.Kind = TJson::TKind::Number;
            value.Text = Number();
            return value;
        }
    }

    TJson Object(int Depth)
    {
        TJson value;
        value.Kind = TJson::TKind::Object;
        Expect('{');
        SkipSpace();
        if (Peek() == '}') {
            ++at_;
            return value;
        }
        for (;;) {
            SkipSpace();
            const std::size_t keyAt = at_;
            std::string key = String();
            // A name given twice is a fault, placed at its second appearance by moving the cursor
            // back before Fail records it.
            for (const std::string& other : value.Keys)
                if (other == key) {
                    at_ = keyAt;
                    Fail();
                }
            if (fault_)
                return value;
            SkipSpace();
            Expect(':');
            // Keys, KeyAt and Items grow together, one entry per member, since readers use one
            // index for all three.
            value.Keys.push_back(std::move(key));
            value.KeyAt.push_back(keyAt);
            value.Items.push_back(Value(Depth));
            SkipSpace();
            if (fault_)
                return value;
            if (Peek() == '}') {
                ++at_;
                return value;
            }
            // After a comma the loop wants another key, so {"a":1,} fails at its closing brace.
            Expect(',');
        }
    }

    TJson Array(int Depth)
    {
        TJson value;
        value.Kind = TJson::TKind::Array;
        Expect('[');
        SkipSpace();
        if (Peek() == ']') {
            ++at_;
            return value;
        }
        for (;;) {
            value.Items.push_back(Value(Depth));
            SkipSpace();
            // Without this return the loop would go on adding empty values after a fault, as the
            // cursor stands still at the end of the text.
            if (fault_)
                return value;
            if (Peek() == ']') {
                ++at_;
                return value;
            }
            Expect(',');
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    std::string Number()
    {
        const std::size_t start = at_;
        if (Peek() == '-')
            ++at_;
        // A zero ends the whole part at once: of "01" this reads "0", and the 1 is then refused by
        // the caller, which looks for a comma, a bracket or the end.
        if (Peek() == '0')
            ++at_;
        else if (Digit(Peek()))
            while (Digit(Peek()))
                ++at_;
        else
            Fail();
        // A point and an exponent each need at least one digit after them, so "1." and "1e+" fail.
        // The number stays text, so its size is not checked and 1e999 passes here.
        if (Peek() == '.') {
            ++at_;
            if (!Digit(Peek()))
                Fail();
            while (Digit(Peek()))
                ++at_;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-')
                ++at_;
            if (!Digit(Peek()))
                Fail();
            while (Digit(Peek()))
                ++at_;
        }
        return std::string(text_.substr(start, at_ - start));
    }

    // Exactly four digits, in either case: "00e9" gives 0, 0, 14 and then 14 * 16 + 9 = 233. A bad
    // digit returns 0 with the fault set, which String finds at the top of its loop.
    unsigned Hex4()
    {
        unsigned code = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = Peek();
            unsigned digit = 0;
            if (Digit(c))
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else {
                Fail();
                return 0;
            }
            code = code * 16 + digit;
            ++at_;
        }
        return code;
    }

    // The lead byte holds the high bits and each further byte six more: for 0xE9 they are 0xE9 >>
    // 6 = 3 and 0xE9 & 0x3F = 0x29, giving C3 A9. Code is not checked here; String records the
    // fault for a lone surrogate.
    static void AppendUtf8(std::string& Out, unsigned Code)
    {
        if (Code < 0x80) {
            Out += static_cast<char>(Code);
        } else if (Code < 0x800) {
            Out += static_cast<char>(0xC0 | Code >> 6);
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else if (Code < 0x10000) {
            Out += static_cast<char>(0xE0 | Code >> 12);
            Out += static_cast<char>(0x80 | (Code >> 6 & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else {
            Out += static_cast<char>(0xF0 | Code >> 18);
            Out += static_cast<char>(0x80 | (Code >> 12 & 0x3F));
            Out += static_cast<char>(0x80 | (Code >> 6 & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        }
    }

    // One UTF-8 sequence, checked: no overlong forms, no surrogates, nothing beyond U+10FFFF.
    void Utf8Sequence(std::string& Out)
    {
        const auto lead = static_cast<unsigned char>(Peek());
        int length = 0;
        unsigned code = 0;
        // C0 and C1 could begin only overlong forms, and F5 upward would pass U+10FFFF, so they
        // match no range and length stays 0.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        }
        if (length == 0 || at_ + static_cast<std::size_t>(length) > text_.size())
            return Fail();
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text_[at_ + static_cast<std::size_t>(k)]);
            if ((next & 0xC0u) != 0x80u)
                return Fail();
            code = code << 6 | (next & 0x3Fu);
        }
        constexpr unsigned Least[] = {0, 0, 0x80, 0x800, 0x10000};
        // The lead byte does not rule out everything: E0 80 80 decodes to 0, below the 0x800 that
        // three bytes must reach, and ED A0 80 to the surrogate D800. at_ still stands on the lead
        // byte, which becomes the place of the fault.
        if (code < Least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return Fail();
        Out.append(text_.substr(at_, static_cast<std::size_t>(length)));
        at_ += static_cast<std::size_t>(length);
    }

    // Starts at the opening quote and returns the value with its escapes resolved, the cursor past
    // the closing quote. Faults are looked at only at the top of the loop, so a failed escape may
    // still append something first.
    std::string String()
    {
        Expect('"');
        std::string out;
        for (;;) {
            if (fault_)
                return out;
            if (at_ >= text_.size()) {
                Fail();
                return out;
            }
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail();
                return out;
            }
            if (static_cast<unsigned char>(c) >= 0x80) {
                Utf8Sequence(out);
                continue;
            }
            ++at_;
            if (c != '\\') {
                out += c;
                continue;
            }
            const char e = Peek();
            ++at_;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned code = Hex4();
                if (code >= 0xDC00 && code <= 0xDFFF)
                    Fail();
                if (code >= 0xD800 && code <= 0xDBFF) {
                    Expect('\\');
                    Expect('u');
                    const unsigned low = Hex4();
                    if (low < 0xDC00 || low > 0xDFFF) {
                        Fail();
                        break;
                    }
                    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                // Steps back onto the refused letter, so that the fault names it. After a
                // backslash that ends the text, it undoes the step past the end.
                --at_;
                Fail();
                return out;
            }
        }
    }

    std::string_view text_;
    int depthLimit_;
    std::size_t at_ = 0;
    std::optional<TJsonFault> fault_;
};

} // namespace

TJsonRead ParseJson(std::string_view Text, int DepthLimit) { return TParser(Text, DepthLimit).Document(); }

TTextPlace PlaceOf(std::string_view Text, std::size_t At)
{
    TTextPlace place;
    for (std::size_t k = 0; k < At && k < Text.size(); ++k) {
        if (Text[k] == '\n') {
            ++place.Line;
            place.Column = 1;
        } else if ((static_cast<unsigned char>(Text[k]) & 0xC0u) != 0x80u) {
            // A UTF-8 continuation byte belongs to the character before it.
            ++place.Column;
        }
    }
    return place;
}

namespace {

// The C locale's numbers for this thread while it lives: the desktop runs in the user's locale,
// whose decimal comma a document's numbers must not take. Not streams: their locale machinery
// is a third of the web edition's module, and its library has no std::from_chars or
// std::to_chars for doubles.
class TClassicNumbers {
public:
    // classic_ is declared before before_ and so is ready when uselocale installs it; uselocale
    // returns the thread's former locale, which is kept for the destructor.
    TClassicNumbers() : classic_(newlocale(LC_ALL_MASK, "C", locale_t{})), before_(uselocale(classic_)) {}
    ~TClassicNumbers()
    {
        // The former locale goes back first, because a locale still in use must not be freed.
        uselocale(before_);
        freelocale(classic_);
    }
    TClassicNumbers(const TClassicNumbers&) = delete;
    TClassicNumbers& operator=(const TClassicNumbers&) = delete;

private:
    locale_t classic_;
    locale_t before_;
};

} // namespace

bool ParseDouble(const std::string& Text, double& Number)
{
    // strtod would skip leading white space on its own, so it is refused beforehand.
    if (Text.empty() || std::isspace(static_cast<unsigned char>(Text.front())))
        return false;
    const TClassicNumbers classic;
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(Text.c_str(), &end);
    // The whole text must be consumed, and an overflow such as 1e999 is refused through ERANGE. On
    // false, Number keeps its old value.
    if (errno == ERANGE || end != Text.c_str() + Text.size())
        return false;
    Number = read;
    return true;
}

std::string DoubleText(double Value)
{
    const TClassicNumbers classic;
    std::array<char, 32> text{};
    // Tries ever more digits until the text reads back as the same double: 0.25 gives "0.2" with
    // one digit, which differs, and "0.25" with two. With max_digits10, 17 digits, each finite
    // double comes back exactly, and such a text is at most 24 characters long, so it fits the
    // array.
    for (int digits = 1; digits <= std::numeric_limits<double>::max_digits10; ++digits) {
        std::snprintf(text.data(), text.size(), "%.*g", digits, Value);
        char* end = nullptr;
        if (std::strtod(text.data(), &end) == Value)
            break;
    }
    return text.data();
}

} // namespace FORM
