/*
 * Checks a lesson's JSON text and turns it into a TLesson or a list of placed faults; it also
 * reads the markup and the operation phrases that lessons use. ReadLesson gives the text to a
 * TReader, whose Read parses it and goes down through Lesson, Step, Exercise, State and Operation.
 * Objects of the lesson format are read through TFields, which reports missing and unknown
 * members. These methods share the text, the fault list, the error count and the lesson being
 * built, whose languages must be known before any text given per language. The lesson is handed
 * over only while the error count is zero.
 */
#include "form/Lesson.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "dstruct/MultiRoot.h"
#include "dstruct/Strategies.h"
#include "form/Json.h"
#include "form/StateLink.h"

namespace FORM {

namespace {

using T = I18N::TText;
using TKind = TJson::TKind;
// Its length also bounds a lesson's "languages" list, and its order is the one in which
// InLanguages reads texts and ReadOperation tries phrases.
constexpr TLanguage Languages[] = {TLanguage::Russian, TLanguage::English};

// The history's words a lesson may play, and what each of their numbers is.
using TPlace = TSaidPlace;
// One phrase of the history. Places[k] tells what Numbers[k] of the matching TSaid means, for k
// below Count; Match, Operation and ReadOperation all rely on that pairing.
struct TOperationWords {
    T Text;
    std::array<TPlace, 2> Places;
    int Count;
};
// ReadOperation takes the first row that matches, and Message lists the phrases in this order. A
// row's Places must follow the order of the marks: for AddToSystem the value goes with FirstPlace
// and the stack with SecondPlace.
constexpr TOperationWords OperationWords[] = {
    {T::AddToStack, {TPlace::Value}, 1},
    {T::AddToQueue, {TPlace::Value}, 1},
    {T::AddToSystem, {TPlace::Value, TPlace::Stack}, 2},
    {T::TakeFromStack, {}, 0},
    {T::TakeFromQueue, {}, 0},
    {T::TakeFromSystem, {TPlace::Stack}, 1},
    {T::StructureStack, {}, 0},
    {T::StructureQueue, {}, 0},
    {T::StructureSystem, {}, 0},
    {T::ActiveStack, {TPlace::Stack}, 1},
    {T::MethodNumber, {TPlace::Method}, 1},
};
// The bytes of what looks like a tag that a warning quotes at most.
constexpr std::size_t MarkupQuoted = 24;
// The name of a place of the history's words in the catalogue's texts.
const char* PlaceName(TPlace Place)
{
    // The names must be those the catalogue's texts use for their places, or the marks would not
    // be put in. None gives an empty name, so ReadOperation can pass both places of a row without
    // asking how many it has.
    switch (Place) {
    case TPlace::Value: return "value";
    case TPlace::Stack: return "stack";
    case TPlace::Method: return "method";
    case TPlace::None: break;
    }
    return "";
}
// Marks where a text's numbers go, whatever the catalogue's syntax for its places.
constexpr char FirstPlace[] = "\x01";
// Match files a number by its mark and not by its turn in the sentence, so a language may name the
// stack before the value. No phrase may hold these two bytes as ordinary text.
constexpr char SecondPlace[] = "\x02";

// "Добавить 42 в стек № 3" against "Добавить \x01 в стек № \x02": the numbers where the marks are.
std::optional<TSaid> Match(std::string_view Words, std::string_view Pattern, T Text,
                           const std::array<TPlace, 2>& Places, int Count)
{
    // Walks the pattern and the words side by side: an ordinary byte must be equal, and a mark
    // takes an optional minus and the digits after it. The comparison is by bytes, so case and
    // inner spaces count.
    TSaid said;
    said.Text = static_cast<std::int16_t>(Text);
    for (int k = 0; k < Count; ++k)
        said.Places[static_cast<std::size_t>(k)] = Places[static_cast<std::size_t>(k)];
    std::size_t at = 0;
    for (std::size_t k = 0; k < Pattern.size(); ++k) {
        const char c = Pattern[k];
        if (c != FirstPlace[0] && c != SecondPlace[0]) {
            if (at >= Words.size() || Words[at] != c)
                return std::nullopt;
            ++at;
            continue;
        }
        const std::size_t start = at;
        if (at < Words.size() && Words[at] == '-')
            ++at;
        while (at < Words.size() && Words[at] >= '0' && Words[at] <= '9')
            ++at;
        std::int32_t number = 0;
        // A lone minus, no digits at all or a number beyond 32 bits is an error here, so such a
        // phrase counts as no match and is reported as not an operation, rather than as out of
        // range.
        const auto [end, error] = std::from_chars(Words.data() + start, Words.data() + at, number);
        if (error != std::errc{} || end != Words.data() + at)
            return std::nullopt;
        said.Numbers[c == FirstPlace[0] ? 0 : 1] = number;
    }
    // The pattern is used up; words left over, as in a phrase with something added after its last
    // number, mean no match.
    if (at != Words.size())
        return std::nullopt;
    return said;
}

// Finds the row that a TSaid came from. For one made by ReadOperation the search succeeds, since
// its Text was taken from this same table; the first row is only there to return something.
const TOperationWords& WordsOf(const TSaid& Said)
{
    for (const TOperationWords& words : OperationWords)
        if (static_cast<std::int16_t>(words.Text) == Said.Text)
            return words;
    return OperationWords[0];
}

// A '<' counts only when a letter, '/', '!' or '?' follows at once, so "a < b" and "x<5" pass as
// plain text. At is set only when the answer is true, and a '<' at the very end does not count.
bool LooksLikeMarkup(std::string_view Text, std::size_t& At)
{
    for (std::size_t k = 0; k + 1 < Text.size(); ++k) {
        const char next = Text[k + 1];
        if (Text[k] == '<' && ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' ||
                               next == '!' || next == '?')) {
            At = k;
            return true;
        }
    }
    return false;
}

// Indexes in a path count from 0, as in JSON: Item("steps", 2) is "steps[2]".
std::string Item(const std::string& Path, std::size_t Index)
{
    return Path + "[" + std::to_string(Index) + "]";
}

// The document itself has an empty path, so its members are named without a dot: "title", but
// "steps[2].text" further down.
std::string Member(const std::string& Path, std::string_view Name)
{
    return Path.empty() ? std::string(Name) : Path + "." + std::string(Name);
}

// The reader keeps going after a fault where the file still says something, so that one run
// names every fault; what a fault spoils is left out of the lesson, which is then refused.
class TReader {
public:
    // An editor may begin a UTF-8 file with a byte-order mark, which RFC 8259 lets a reader
    // ignore; the places are counted after it, as the editor shows them.
    explicit TReader(std::string_view Text) : text_(Text)
    {
        // text_ itself is shortened, not a copy, because ParseJson's offsets, PlaceOf and the
        // slices cut out for State must all count from the same first byte.
        if (text_.starts_with(Utf8ByteOrderMark))
            text_.remove_prefix(std::string_view(Utf8ByteOrderMark).size());
    }

    // Meant for one call per reader, as the lesson and the faults are moved out of it. The size is
    // checked before parsing, so an oversized text costs no work.
    TLessonRead Read()
    {
        TLessonRead read;
        if (text_.size() > LessonFileLimit) {
            Fault(0, T::LessonTooLarge, {}, std::to_string(LessonFileLimit));
        } else {
            const TJsonRead document = ParseJson(text_, LessonDepthLimit);
            if (document.Fault) {
                if (document.Fault->Kind == TJsonFault::TKind::TooDeep)
                    Fault(document.Fault->At, T::LessonTooDeep, {}, std::to_string(LessonDepthLimit));
                else
                    Fault(document.Fault->At, T::LessonNotJson, {});
            } else {
                // Lesson returns something even after faults, perhaps with holes in it; errors_
                // decides whether it is given out. Warnings do not raise errors_, so a lesson can
                // come back together with some.
                TLesson lesson = Lesson(document.Value);
                if (errors_ == 0)
                    read.Value = std::move(lesson);
            }
        }
        read.Faults = std::move(faults_);
        return read;
    }

private:
    // An object's members read by name; at its end each one not taken is not the format's.
    class TFields {
    public:
        // Keeps references to the reader and the value, so it must not outlive either. A value
        // that is not an object is reported once, here; it has no Keys, so later lookups find
        // nothing, and Take stays silent because ok_ is false.
        TFields(TReader& Reader, const TJson& Value, std::string Path)
            : reader_(Reader), value_(Value), path_(std::move(Path))
        {
            ok_ = Value.Kind == TKind::Object;
            if (!ok_)
                reader_.Fault(Value.Begin, T::LessonNotObject, path_);
            taken_.assign(Value.Keys.size(), false);
        }
        TFields(const TFields&) = delete;
        TFields& operator=(const TFields&) = delete;

        bool Ok() const { return ok_; }
        std::string PathOf(std::string_view Name) const { return Member(path_, Name); }
        const TJson* Optional(std::string_view Name)
        {
            // The name is noted whether or not the member is there, because End lists the noted
            // names as the known ones. A member the format allows must therefore be asked for
            // before End, or it would be reported as unknown.
            names_.emplace_back(Name);
            for (std::size_t k = 0; k < value_.Keys.size(); ++k)
                if (value_.Keys[k] == Name) {
                    taken_[k] = true;
                    return &value_.Items[k];
                }
            return nullptr;
        }
        // For a member that must be there. Its absence has no place of its own, so the fault
        // points at the start of the object.
        const TJson* Take(std::string_view Name)
        {
            const TJson* value = Optional(Name);
            if (value == nullptr && ok_)
                reader_.Fault(value_.Begin, T::LessonMissing, PathOf(Name));
            return value;
        }
        // Call it after the last lookup. Each key not taken becomes a fault at the key itself,
        // with the known names joined by commas, so that a misspelt name can be put right from the
        // message.
        void End() const
        {
            std::string known;
            for (const std::string& name : names_)
                known += (known.empty() ? "" : ", ") + name;
            for (std::size_t k = 0; k < value_.Keys.size(); ++k)
                if (!taken_[k])
                    reader_.Fault(value_.KeyAt[k], T::LessonUnknownField, PathOf(value_.Keys[k]), known);
        }

    private:
        TReader& reader_;
        const TJson& value_;
        std::string path_;
        bool ok_ = false;
        std::vector<bool> taken_;
        std::vector<std::string> names_;
    };

    void Fault(std::size_t At, T Reason, std::string Field, std::string A = {}, std::string B = {},
               std::string Cc = {}, bool Warning = false)
    {
        // Past the limit nothing more is recorded, which also spares PlaceOf, as it counts from
        // the start of the text each time.
        if (faults_.size() > LessonFaultLimit)
            return;
        if (!Warning)
            ++errors_;
        const TTextPlace place = PlaceOf(text_, At);
        TLessonFault& fault = faults_.emplace_back();
        // With a limit of 3, faults one to three are kept as they are and the fourth is replaced
        // by a closing entry that says there were too many; the list thus holds at most the limit
        // plus one.
        if (faults_.size() > LessonFaultLimit) {
            fault.Line = place.Line;
            fault.Column = place.Column;
            fault.Reason = T::LessonTooManyFaults;
            fault.Args[0] = std::to_string(LessonFaultLimit);
            return;
        }
        fault.Warning = Warning;
        fault.Line = place.Line;
        fault.Column = place.Column;
        fault.Reason = Reason;
        fault.Field = std::move(Field);
        fault.Args[0] = std::move(A);
        fault.Args[1] = std::move(B);
        fault.Args[2] = std::move(Cc);
    }

    // Gives the number when it is whole and within Low to High, both included. A null Value
    // returns nothing and adds no fault, as Take has already reported a missing member; String,
    // List and InLanguages keep the same rule.
    std::optional<std::int64_t> Integer(const TJson* Value, const std::string& Path, std::int64_t Low,
                                        std::int64_t High)
    {
        if (Value == nullptr)
            return std::nullopt;
        std::int64_t number = 0;
        const char* first = Value->Text.data();
        const char* last = first + Value->Text.size();
        const auto [end, error] = std::from_chars(first, last, number);
        // "1.5" and "1e3" stop from_chars before the end and are not integers here. A number too
        // long for 64 bits is still consumed whole, so it is let through to the range fault below,
        // which suits it better.
        if (Value->Kind != TKind::Number ||
            (error != std::errc{} && error != std::errc::result_out_of_range) || end != last) {
            Fault(Value->Begin, T::LessonNotInteger, Path);
            return std::nullopt;
        }
        // The error is asked first, as from_chars leaves number at 0 on overflow and 0 might lie
        // within the range.
        if (error == std::errc::result_out_of_range || number < Low || number > High) {
            Fault(Value->Begin, T::LessonOutOfRange, Path, Value->Text, std::to_string(Low),
                  std::to_string(High));
            return std::nullopt;
        }
        return number;
    }

    // The pointer leads into the parsed document and is good only as long as that lives.
    const std::string* String(const TJson* Value, const std::string& Path)
    {
        if (Value == nullptr)
            return nullptr;
        if (Value->Kind != TKind::String) {
            Fault(Value->Begin, T::LessonNotString, Path);
            return nullptr;
        }
        return &Value->Text;
    }

    const std::vector<TJson>* List(const TJson* Value, const std::string& Path, std::size_t Limit)
    {
        if (Value == nullptr)
            return nullptr;
        if (Value->Kind != TKind::Array) {
            Fault(Value->Begin, T::LessonNotList, Path);
            return nullptr;
        }
        if (Value->Items.size() > Limit) {
            // The fault points at the first item too many, which exists because the size is above
            // Limit. The list is then not read at all, so its items add no faults of their own.
            Fault(Value->Items[Limit].Begin, T::LessonTooMany, Path, std::to_string(Limit));
            return nullptr;
        }
        return &Value->Items;
    }

    // A text in one language: a string, or a list of strings that are its lines. Control
    // characters are refused; what looks like HTML is let through with a warning, as it is shown
    // as written.
    std::optional<std::string> Words(const TJson& Value, const std::string& Path, std::size_t Limit,
                                     bool Lines)
    {
        std::string words;
        if (Value.Kind == TKind::String) {
            words = Value.Text;
        } else if (Lines && Value.Kind == TKind::Array) {
            // Joining stops as soon as the text is over Limit, so a huge list is not glued
            // together just to be refused below. Limit counts bytes: a Cyrillic letter takes two.
            for (std::size_t k = 0; k < Value.Items.size() && words.size() <= Limit; ++k) {
                const TJson& line = Value.Items[k];
                if (line.Kind != TKind::String) {
                    Fault(line.Begin, T::LessonNotString, Item(Path, k));
                    return std::nullopt;
                }
                words += (k == 0 ? "" : "\n") + line.Text;
            }
        } else {
            Fault(Value.Begin, Lines ? T::LessonNotLines : T::LessonNotString, Path);
            return std::nullopt;
        }
        if (words.size() > Limit) {
            Fault(Value.Begin, T::LessonTextTooLong, Path, std::to_string(Limit));
            return std::nullopt;
        }
        // A text of blanks alone counts as empty, so a translation cannot be left out by writing a
        // space.
        if (words.find_first_not_of(" \t\n") == std::string::npos) {
            Fault(Value.Begin, T::LessonEmpty, Path);
            return std::nullopt;
        }
        // A tab is allowed throughout, a line break only where Lines is set, so a title stays on
        // one line. Bytes of longer UTF-8 characters are 0x80 and up and pass.
        for (const char c : words)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && (c != '\n' || !Lines)) || c == '\x7F') {
                constexpr char Hex[] = "0123456789ABCDEF";
                const auto code = static_cast<unsigned char>(c);
                // Writes the code as four hex digits: 0x1B has the halves 1 and 11 and becomes
                // "001B".
                Fault(Value.Begin, T::LessonControlCharacter, Path,
                      std::string("00") + Hex[code >> 4] + Hex[code & 0xF]);
                return std::nullopt;
            }
        std::size_t markup = 0;
        if (LooksLikeMarkup(words, markup)) {
            // The tag as the message quotes it, cut short at a character's start.
            const std::size_t close = words.find('>', markup);
            // In "<b>bold" the tag starts at 0 and '>' stands at 2, so shown is 3 and "<b>" is
            // quoted. Without a '>' the quote runs to the end of the text or MarkupQuoted bytes,
            // whichever is nearer.
            std::size_t shown =
                std::min(close == std::string::npos ? words.size() : close + 1, markup + MarkupQuoted);
            while (shown < words.size() && (static_cast<unsigned char>(words[shown]) & 0xC0u) == 0x80u)
                --shown;
            Fault(Value.Begin, T::LessonLooksLikeMarkup, Path, words.substr(markup, shown - markup), {}, {},
                  true);
        }
        return words;
    }

    // {"ru": …, "en": …}: exactly the lesson's languages.
    template <typename Each>
    void InLanguages(const TJson* Value, const std::string& Path, Each&& Read)
    {
        if (Value == nullptr)
            return;
        TFields fields(*this, *Value, Path);
        if (!fields.Ok())
            return;
        // Only the languages the lesson has declared are asked for, so a missing one is a fault by
        // Take, and a text in an undeclared one is left untaken and reported by End.
        // lesson_.Speaks must be filled before this runs.
        for (const TLanguage language : Languages)
            if (lesson_.SpeaksIn(language)) {
                const char* code = I18N::LanguageCode(language);
                if (const TJson* text = fields.Take(code))
                    Read(language, *text, fields.PathOf(code));
            }
        fields.End();
    }

    // Accepts a state written out as JSON or packed in a string, and returns it as text written
    // anew by WriteStateText, so both forms end up in the same notation.
    std::optional<std::string> State(const TJson& Value, const std::string& Path)
    {
        TStateTextRead read;
        const TJson* document = &Value;
        if (Value.Kind == TKind::String) {
            // A state as the window's link or its packed text.
            const TStateLinkRead link = UnpackStateLink(Value.Text);
            if (!link) {
                Fault(Value.Begin, T::LessonStateRefused, Path);
                faults_.back().LinkError = link.Error;
                return std::nullopt;
            }
            read = ReadStateText(*link.Text);
            // A packed state has no fields in the lesson's own text to point at, so a fault in it
            // is placed at the start of the string.
            document = nullptr;
        } else {
            // The state's reader gets the value's own bytes, cut out by the offsets the parser
            // marked, and not the parsed tree.
            read = ReadStateText(text_.substr(Value.Begin, Value.End - Value.Begin));
        }
        if (read)
            return WriteStateText(*read.Value, read.Value->Language);
        // The state's own message, placed at the field it names.
        std::size_t at = Value.Begin;
        if (document != nullptr)
            at = FieldAt(*document, read.Error.Field);
        Fault(at, T::LessonStateRefused, Path);
        faults_.back().StateError = read.Error;
        return std::nullopt;
    }

    // "system.bases[3]" in a parsed document: where that value begins, or where the path stops
    // being found.
    static std::size_t FieldAt(const TJson& Document, std::string_view Path)
    {
        // Takes one step of the path per round: for "system.bases[3]" it goes to the member
        // "system", drops the dot, goes to "bases", then to item 3. When a step is not found, at
        // still holds the last value reached, and its start is the answer.
        const TJson* at = &Document;
        while (!Path.empty()) {
            std::size_t end = Path.find_first_of(".[");
            if (Path[0] == '[') {
                end = Path.find(']');
                std::size_t index = 0;
                const auto [stop, error] = std::from_chars(Path.data() + 1, Path.data() + end, index);
                if (end == std::string_view::npos || error != std::errc{} || at->Kind != TKind::Array ||
                    index >= at->Items.size())
                    break;
                at = &at->Items[index];
                Path.remove_prefix(end + 1);
            } else {
                const std::string_view name = Path.substr(0, end);
                const auto key = std::find(at->Keys.begin(), at->Keys.end(), name);
                if (at->Kind != TKind::Object || key == at->Keys.end())
                    break;
                // The key's index serves for the item too, as the parser fills Keys and Items in
                // step.
                at = &at->Items[static_cast<std::size_t>(key - at->Keys.begin())];
                Path.remove_prefix(name.size());
            }
            if (Path.starts_with('.'))
                Path.remove_prefix(1);
        }
        return at->Begin;
    }

    // Turns a phrase into a TSaid and checks its numbers, since ReadOperation looks only at the
    // wording. A phrase that names stack 0 matches there and is refused here, as stacks count from
    // 1.
    std::optional<TSaid> Operation(const TJson& Value, const std::string& Path)
    {
        const std::string* words = String(&Value, Path);
        if (words == nullptr)
            return std::nullopt;
        const std::optional<TSaid> said = ReadOperation(*words);
        if (!said) {
            Fault(Value.Begin, T::LessonNotOperation, Path, *words);
            return std::nullopt;
        }
        const TOperationWords& kind = WordsOf(*said);
        for (int k = 0; k < kind.Count; ++k) {
            const int number = said->Numbers[static_cast<std::size_t>(k)];
            // By place: none, a value, a stack, a method.
            const std::pair<int, int> ranges[] = {
                {0, -1},
                {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
                {1, DSTRUCT::StackCount},
                {1, DSTRUCT::RelocMethodCount}};
            // The table is indexed by the place's numeric value, so its rows must stay in the
            // order of TSaidPlace; a new kind of place needs a row here.
            const auto [low, high] =
                ranges[static_cast<std::size_t>(kind.Places[static_cast<std::size_t>(k)])];
            if (number < low || number > high) {
                Fault(Value.Begin, T::LessonOutOfRange, Path, std::to_string(number), std::to_string(low),
                      std::to_string(high));
                return std::nullopt;
            }
        }
        return said;
    }

    // An exercise is given by its kind and then either by a state or by a method together with a
    // seed. Both at once, or a method without its seed, is a fault of the whole object.
    std::optional<TLessonExercise> Exercise(const TJson& Value, const std::string& Path)
    {
        TFields fields(*this, Value, Path);
        if (!fields.Ok())
            return std::nullopt;
        TLessonExercise exercise;
        const auto kind = Integer(fields.Take("kind"), fields.PathOf("kind"), 1, LessonExerciseKinds);
        const TJson* method = fields.Optional("method");
        const TJson* seed = fields.Optional("seed");
        const TJson* state = fields.Optional("state");
        // Every allowed name has been looked up by now, so unknown fields are reported even if one
        // of the returns below is taken.
        fields.End();
        bool ok = kind.has_value();
        exercise.Kind = static_cast<int>(kind.value_or(1));
        if (state != nullptr) {
            if (method != nullptr || seed != nullptr) {
                Fault(Value.Begin, T::LessonExerciseEither, Path);
                return std::nullopt;
            }
            exercise.State = State(*state, fields.PathOf("state"));
            ok = ok && exercise.State.has_value();
        } else {
            if (method == nullptr || seed == nullptr) {
                Fault(Value.Begin, T::LessonExerciseEither, Path);
                return std::nullopt;
            }
            const auto m = Integer(method, fields.PathOf("method"), 1, LessonExerciseMethods);
            // Read in 64 bits and held to the range of uint32_t, so the cast below loses nothing.
            const auto s = Integer(seed, fields.PathOf("seed"), 0, std::numeric_limits<std::uint32_t>::max());
            ok = ok && m && s;
            exercise.Method = static_cast<int>(m.value_or(1));
            exercise.Seed = static_cast<std::uint32_t>(s.value_or(0));
        }
        if (!ok)
            return std::nullopt;
        return exercise;
    }

    // Returns what could be read, even an empty step. A faulty part adds to the error count, so a
    // step with gaps does not reach the caller of ReadLesson.
    TLessonStep Step(const TJson& Value, const std::string& Path)
    {
        TLessonStep step;
        TFields fields(*this, Value, Path);
        if (!fields.Ok())
            return step;
        // The text must be there and the question may be left out, which is the difference between
        // Take and Optional; a question that is given still needs each of the lesson's languages.
        InLanguages(fields.Take("text"), fields.PathOf("text"),
                    [&](TLanguage Language, const TJson& Text, const std::string& TextPath) {
                        if (const auto words = Words(Text, TextPath, LessonTextLimit, true))
                            step.Text[static_cast<std::size_t>(Language)] = ReadLessonMarkup(*words);
                    });
        if (const TJson* state = fields.Optional("state"))
            step.State = State(*state, fields.PathOf("state"));
        const std::string operationsPath = fields.PathOf("operations");
        // Without "operations" List gets null and returns null, and the step has none. A phrase
        // that cannot be read is skipped after its fault, and the ones after it are still checked.
        if (const auto* operations =
                List(fields.Optional("operations"), operationsPath, LessonOperationLimit))
            for (std::size_t k = 0; k < operations->size(); ++k)
                if (const auto said = Operation((*operations)[k], Item(operationsPath, k)))
                    step.Operations.push_back(*said);
        if (const TJson* exercise = fields.Optional("exercise"))
            step.Exercise = Exercise(*exercise, fields.PathOf("exercise"));
        InLanguages(fields.Optional("question"), fields.PathOf("question"),
                    [&](TLanguage Language, const TJson& Text, const std::string& TextPath) {
                        if (const auto words = Words(Text, TextPath, LessonTextLimit, true))
                            step.Question[static_cast<std::size_t>(Language)] = ReadLessonMarkup(*words);
                    });
        fields.End();
        return step;
    }

    // The order matters: format and version decide whether to read on, and the languages must be
    // known before the title and the steps, whose texts are checked against them.
    TLesson Lesson(const TJson& Document)
    {
        TFields fields(*this, Document, {});
        if (!fields.Ok())
            return {};
        // A file of another format or version is not read on: its faults would be many and
        // beside the point.
        const TJson* format = fields.Take("format");
        // A wrong name ends the reading, while a missing or non-string format has its fault from
        // Take or String and the rest is still checked.
        if (const std::string* name = String(format, "format"); name != nullptr && *name != LessonFormat) {
            Fault(format->Begin, T::LessonMustBe, "format", std::string("\"") + LessonFormat + "\"");
            return {};
        }
        const TJson* version = fields.Take("version");
        // The number is compared as text, so 1.0 is another version than 1. A version that is not
        // a number passes this test and is reported by Integer below.
        if (version != nullptr && version->Kind == TKind::Number &&
            version->Text != std::to_string(LessonVersion)) {
            Fault(version->Begin, T::LessonOtherVersion, "version", version->Text,
                  std::to_string(LessonVersion));
            return {};
        }
        Integer(version, "version", LessonVersion, LessonVersion);
        const TJson* languagesValue = fields.Take("languages");
        const std::size_t languagesAt = languagesValue != nullptr ? languagesValue->Begin : 0;
        if (const auto* languages = List(languagesValue, "languages", std::size(Languages))) {
            if (languages->empty())
                Fault(languagesAt, T::LessonEmpty, "languages");
            for (std::size_t k = 0; k < languages->size(); ++k) {
                const std::string path = Item("languages", k);
                const std::string* code = String(&(*languages)[k], path);
                if (code == nullptr)
                    continue;
                const auto named = I18N::LanguageNamed(*code);
                // The code must be spelt exactly as LanguageCode gives it, since the same spelling
                // is the key under which InLanguages looks for each text.
                if (!named || *code != I18N::LanguageCode(*named)) {
                    Fault((*languages)[k].Begin, T::LessonNotChoice, path,
                          std::string(I18N::LanguageCode(TLanguage::Russian)) + ", " +
                              I18N::LanguageCode(TLanguage::English));
                } else if (lesson_.SpeaksIn(*named)) {
                    Fault((*languages)[k].Begin, T::LessonLanguageTwice, path, *code);
                } else {
                    // Noted in lesson_ at once, so that a second mention of the language is caught
                    // by the branch above.
                    lesson_.Speaks[static_cast<std::size_t>(*named)] = true;
                }
            }
        }
        InLanguages(fields.Take("title"), "title",
                    [&](TLanguage Language, const TJson& Text, const std::string& Path) {
                        // Lines is false here: a title must be one string, without line breaks,
                        // and it is kept as plain text, its stars included.
                        if (auto words = Words(Text, Path, LessonTitleLimit, false))
                            lesson_.Title[static_cast<std::size_t>(Language)] = std::move(*words);
                    });
        const TJson* stepsValue = fields.Take("steps");
        if (const auto* steps = List(stepsValue, "steps", LessonStepLimit)) {
            if (steps->empty())
                Fault(stepsValue->Begin, T::LessonEmpty, "steps");
            for (std::size_t k = 0; k < steps->size(); ++k)
                lesson_.Steps.push_back(Step((*steps)[k], Item("steps", k)));
        }
        fields.End();
        // A member is not moved by a plain return, hence the move; lesson_ is spent afterwards.
        return std::move(lesson_);
    }

    std::string_view text_;
    std::vector<TLessonFault> faults_;
    std::size_t errors_ = 0;
    TLesson lesson_;
};

// A star opens stress before a character that is not a space and closes it after one.
void Stressed(std::string_view Line, std::vector<TLessonSpan>& Spans)
{
    // Empty pieces are dropped and neighbours of the same emphasis are merged, so spans alternate
    // between plain and stressed. Thus "a *b* c" gives "a ", a stressed "b" and " c".
    const auto add = [&Spans](std::string_view Text, bool Emphasis) {
        if (Text.empty())
            return;
        if (!Spans.empty() && Spans.back().Emphasis == Emphasis)
            Spans.back().Text += Text;
        else
            Spans.push_back({std::string(Text), Emphasis});
    };
    std::size_t at = 0;
    while (at < Line.size()) {
        const std::size_t open = Line.find('*', at);
        if (open == std::string_view::npos || open + 1 >= Line.size()) {
            add(Line.substr(at), false);
            return;
        }
        std::size_t close = std::string_view::npos;
        // The search starts two characters on, so that at least one lies between the stars, and
        // "**" opens nothing. In "2 * 3" a space follows the star, so it stays a star.
        if (Line[open + 1] != ' ' && Line[open + 1] != '*')
            for (std::size_t k = open + 2; k < Line.size(); ++k)
                if (Line[k] == '*' && Line[k - 1] != ' ') {
                    close = k;
                    break;
                }
        if (close == std::string_view::npos) {
            // A star without a partner goes out as text with all that stands before it, and the
            // search goes on after it. In "a*b c" the pieces "a*" and "b c" merge into one plain
            // span.
            add(Line.substr(at, open + 1 - at), false);
            at = open + 1;
            continue;
        }
        add(Line.substr(at, open - at), false);
        add(Line.substr(open + 1, close - open - 1), true);
        at = close + 1;
    }
}

} // namespace

// Splits the text into paragraphs and list items, line by line. "One", "two" and "- three" on
// three lines give the paragraph "One two" and the item "three": an item starts a block without a
// blank line before it, while a plain line joins the block that is open.
TLessonText ReadLessonMarkup(std::string_view Markup)
{
    TLessonText text;
    // Each block's words, its lines joined by spaces, stressed once it is whole.
    std::vector<std::string> words;
    // True while a plain line may join the last block; it guards words.back(), which needs a block
    // to exist.
    bool open = false;
    std::size_t at = 0;
    // The bound includes the size itself, so an empty text is read as one blank line and gives no
    // blocks. After the last line at is one past the size, which ends the loop.
    while (at <= Markup.size()) {
        std::size_t end = Markup.find('\n', at);
        if (end == std::string_view::npos)
            end = Markup.size();
        std::string_view line = Markup.substr(at, end - at);
        at = end + 1;
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            // A blank line closes the block, so the next plain line starts a new paragraph, even
            // after a list item.
            open = false;
            continue;
        }
        // Blanks at both ends are dropped, so indenting an item does not nest it, and joined lines
        // get exactly one space between them.
        line.remove_prefix(first);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        TLessonBlock block;
        std::size_t digits = 0;
        // Nine digits at most, a number that fits 32 bits; a line with more before its point is
        // ordinary text.
        while (digits < line.size() && digits < 9 && line[digits] >= '0' && line[digits] <= '9')
            ++digits;
        if (line.starts_with("- ")) {
            block.Kind = TLessonBlock::TKind::Item;
            line.remove_prefix(2);
        } else if (digits > 0 && line.substr(digits).starts_with(". ")) {
            block.Kind = TLessonBlock::TKind::NumberedItem;
            std::from_chars(line.data(), line.data() + digits, block.Number);
            // For "12. Turn" digits is 2, Number becomes 12 and four characters go: the digits,
            // the point and the space. The number is kept as written and not counted anew.
            line.remove_prefix(digits + 2);
        } else if (open) {
            words.back() += " ";
            words.back() += line;
            continue;
        }
        // Blocks and words grow together, so words[k] belongs to Blocks[k] in the loop below.
        text.Blocks.push_back(block);
        words.emplace_back(line);
        open = true;
    }
    // Done after the joining, so that a stress may open on one line and close on the next.
    for (std::size_t k = 0; k < words.size(); ++k)
        Stressed(words[k], text.Blocks[k].Spans);
    return text;
}

// Writes the blocks out without their stress, with a bullet or the number before a list item.
std::string PlainText(const TLessonText& Text)
{
    std::string plain;
    for (std::size_t k = 0; k < Text.Blocks.size(); ++k) {
        const TLessonBlock& block = Text.Blocks[k];
        const bool listed = block.Kind != TLessonBlock::TKind::Paragraph;
        // Items of the same kind in a row are parted by one line end, anything else by a blank
        // line, so a numbered list after a bulleted one stands apart.
        if (k > 0)
            plain += listed && Text.Blocks[k - 1].Kind == block.Kind ? "\n" : "\n\n";
        if (block.Kind == TLessonBlock::TKind::Item)
            plain += "• ";
        else if (block.Kind == TLessonBlock::TKind::NumberedItem)
            plain += std::to_string(block.Number) + ". ";
        for (const TLessonSpan& span : block.Spans)
            plain += span.Text;
    }
    return plain;
}

// Finds which operation a phrase says, in whichever language it is written, whatever languages the
// lesson has. Spaces at the ends are ignored; otherwise the wording must be the catalogue's own.
std::optional<TSaid> ReadOperation(std::string_view Words)
{
    while (!Words.empty() && Words.front() == ' ')
        Words.remove_prefix(1);
    while (!Words.empty() && Words.back() == ' ')
        Words.remove_suffix(1);
    for (const TOperationWords& words : OperationWords)
        for (const TLanguage language : Languages) {
            // The pattern is the catalogue's own text with the marks in place of numbers, so a
            // changed translation changes what lessons may write, and no second list of phrases
            // has to follow it.
            const std::string pattern = I18N::Text(
                words.Text, language,
                {{PlaceName(words.Places[0]), FirstPlace}, {PlaceName(words.Places[1]), SecondPlace}});
            if (auto said = Match(Words, pattern, words.Text, words.Places, words.Count))
                return said;
        }
    return std::nullopt;
}

// A fault keeps its reason and arguments and is put into words only here, so the same fault can be
// told in any of the languages.
std::string TLessonFault::Message(std::string_view File, TLanguage Language) const
{
    std::string first = Args[0];
    std::string second = Args[1];
    // When a state was refused, the state's or the link's own message takes the place of the first
    // argument, and the lesson's reason is wrapped around it.
    if (StateError)
        first = StateError->Message(Language);
    else if (LinkError)
        first = LinkError->Message(Language);
    // Here the second argument is a list of the phrases a lesson may use, in the language of the
    // message, with "…" where a number goes.
    if (Reason == T::LessonNotOperation)
        for (const TOperationWords& operation : OperationWords)
            second += (second.empty() ? "" : "; ") +
                      I18N::Text(operation.Text, Language, {{"value", "…"}, {"stack", "…"}, {"method", "…"}});
    const std::string reason = I18N::Text(
        Reason, Language, {{"field", Field}, {"value", first}, {"other", second}, {"last", Args[2]}});
    return I18N::Text(Warning ? T::LessonWarning : T::LessonError, Language,
                      {{"file", std::string(File)},
                       {"line", std::to_string(Line)},
                       {"column", std::to_string(Column)},
                       {"message", reason}});
}

TLessonRead ReadLesson(std::string_view Text) { return TReader(Text).Read(); }

// Looks at the "format" member alone and checks nothing else, so an answer of Lesson or State does
// not mean that the text will be accepted by its reader.
TSharedKind SharedKindOf(std::string_view Text)
{
    if (Text.starts_with(Utf8ByteOrderMark))
        Text.remove_prefix(std::string_view(Utf8ByteOrderMark).size());
    // Either format's limit, checked before a byte is parsed.
    if (Text.size() > std::max(LessonFileLimit, StateTextLimit))
        return TSharedKind::Other;
    // The larger of the two depths is used, so a document within its own format's limit is not
    // turned away here; its reader applies the exact one.
    const TJsonRead read = ParseJson(Text, std::max(LessonDepthLimit, StateDepthLimit));
    if (read.Fault || read.Value.Kind != TJson::TKind::Object)
        return TSharedKind::Other;
    const TJson& document = read.Value;
    for (std::size_t k = 0; k < document.Keys.size(); ++k) {
        // The parser refuses a repeated key, so at most one member is called "format"; if it is
        // not a string, or names neither format, the answer is Other.
        if (document.Keys[k] != "format" || document.Items[k].Kind != TJson::TKind::String)
            continue;
        if (document.Items[k].Text == LessonFormat)
            return TSharedKind::Lesson;
        if (document.Items[k].Text == StateFormat)
            return TSharedKind::State;
    }
    return TSharedKind::Other;
}

} // namespace FORM
