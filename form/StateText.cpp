/*
 * Writes a model as a JSON document and reads such a document back, checking every value it takes.
 * ReadStateText parses the text and hands the tree to Read, which copies the base model and fills
 * it part by part through TFields and the small typed readers. Those readers report to one
 * thread-local fault, and ReadStateText gives the model out only if that stayed empty.
 * WriteStateText sends the same fields through TWriter. The reader refuses both a missing field
 * and an unknown one, so a field added to or dropped from one side must change on the other too.
 */
#include "form/StateText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "dstruct/Strategies.h"
#include "form/ErrorTexts.h"
#include "form/FormCore.h"
#include "form/Json.h"

namespace FORM {

namespace {

using T = I18N::TText;
using C = TControl;

// The first fault the reader finds. The program is built without exceptions (the web edition's
// default), so after a fault every read hands back a value inside its range and the reading runs
// on to its end, its result thrown away.
thread_local std::optional<TStateTextError> fault;

// Records a refusal unless one is already held, so callers may go on refusing after a fault
// without hiding the first cause. Values beyond the room in the error's array are dropped.
void Refuse(T Reason, std::string Field, I18N::TNamedValues Values = {})
{
    if (fault)
        return;
    TStateTextError& error = fault.emplace();
    error.Reason = Reason;
    error.Field = std::move(Field);
    std::copy_n(Values.begin(), std::min(Values.size(), std::size(error.Values)), std::begin(error.Values));
}

// An object's fields read by name: each is taken once, and a field left untaken at the end is not
// one of the format's.
class TFields {
public:
    // Holds a reference to the value, so the parsed document must outlive this object. A value
    // that is not an object is refused here; reading then goes on, and later refusals about its
    // fields change nothing.
    TFields(const TJson& Value, std::string Path) : value_(Value), path_(std::move(Path))
    {
        if (Value.Kind != TJson::TKind::Object)
            Refuse(T::StateNotObject, path_);
        taken_.assign(Value.Keys.size(), false);
    }
    TFields(const TFields&) = delete;
    TFields& operator=(const TFields&) = delete;

    // The document's root has an empty path, so its fields are named without a leading dot:
    // "timers" at the root, "timers.time" one level down.
    std::string PathOf(std::string_view Name) const
    {
        return path_.empty() ? std::string(Name) : path_ + "." + std::string(Name);
    }

    // Finds the first field of that name and marks it as taken. A second field of the same name
    // stays unmarked, so End would refuse it as unknown.
    const TJson& Take(std::string_view Name)
    {
        for (std::size_t k = 0; k < value_.Keys.size(); ++k)
            if (value_.Keys[k] == Name) {
                taken_[k] = true;
                return value_.Items[k];
            }
        Refuse(T::StateMissing, PathOf(Name));
        // A static value, so that the returned reference stays valid after the call. The fault is
        // already recorded, so what the caller makes of this value is thrown away.
        static const TJson missing;
        return missing;
    }

    // Must come after the last Take, since a field not yet taken counts as unknown. It also means
    // that a missing field is reported ahead of a superfluous one in the same object.
    void End() const
    {
        for (std::size_t k = 0; k < value_.Keys.size(); ++k)
            if (!taken_[k])
                Refuse(T::StateUnknownField, PathOf(value_.Keys[k]));
    }

private:
    const TJson& value_;
    std::string path_;
    std::vector<bool> taken_;
};

std::string Item(const std::string& Path, std::size_t Index)
{
    return Path + "[" + std::to_string(Index) + "]";
}

// Parses the number's own text rather than a double, so that large 64-bit values lose no digits.
// The result lies between Low and High even after a refusal, which lets callers use it as an index
// or a size without another check.
std::int64_t Integer(const TJson& Value, const std::string& Path, std::int64_t Low, std::int64_t High)
{
    std::int64_t number = 0;
    if (Value.Kind != TJson::TKind::Number) {
        Refuse(T::StateNotInteger, Path);
        return Low;
    }
    const char* first = Value.Text.data();
    const char* last = first + Value.Text.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // A number too large for 64 bits is still an integer, so it is told as out of range, quoted as
    // it was written.
    if (error == std::errc::result_out_of_range) {
        Refuse(T::StateOutOfRange, Path,
               {{"value", Value.Text}, {"low", std::to_string(Low)}, {"high", std::to_string(High)}});
        return Low;
    }
    // For "1.5" or "1e3" from_chars stops after the 1, so end falls short of last and the number
    // is refused, even where its value is whole.
    if (error != std::errc{} || end != last) {
        Refuse(T::StateNotInteger, Path);
        return Low;
    }
    if (number < Low || number > High) {
        Refuse(T::StateOutOfRange, Path,
               {{"value", Value.Text}, {"low", std::to_string(Low)}, {"high", std::to_string(High)}});
        return Low;
    }
    return number;
}

int Int(const TJson& Value, const std::string& Path, int Low, int High)
{
    // The cast loses nothing: Integer returns a value between two ints.
    return static_cast<int>(Integer(Value, Path, Low, High));
}

// Reads a share between 0 and 1, both ends included, and gives 0 on a refusal.
double Fraction(const TJson& Value, const std::string& Path)
{
    if (Value.Kind != TJson::TKind::Number) {
        Refuse(T::StateNotNumber, Path);
        return 0.0;
    }
    double number = 0.0;
    if (!ParseDouble(Value.Text, number) || !std::isfinite(number) || number < 0.0 || number > 1.0) {
        Refuse(T::StateOutOfRange, Path, {{"value", Value.Text}, {"low", "0"}, {"high", "1"}});
        return 0.0;
    }
    return number;
}

bool Boolean(const TJson& Value, const std::string& Path)
{
    if (Value.Kind != TJson::TKind::Boolean)
        Refuse(T::StateNotBoolean, Path);
    return Value.Boolean;
}

// The reference points into the parsed document, or into TFields' static missing value, so no copy
// is made. A value of another kind is refused but its Text is still returned.
const std::string& String(const TJson& Value, const std::string& Path)
{
    if (Value.Kind != TJson::TKind::String)
        Refuse(T::StateNotString, Path);
    return Value.Text;
}

// A list of Count items, or of at most Count when Exact is false.
const std::vector<TJson>& List(const TJson& Value, const std::string& Path, std::size_t Count,
                               bool Exact = true)
{
    if (Value.Kind != TJson::TKind::Array ||
        (Exact ? Value.Items.size() != Count : Value.Items.size() > Count)) {
        Refuse(Exact ? T::StateNotList : T::StateListTooLong, Path, {{"count", std::to_string(Count)}});
        // An empty list in place of the wrong one: callers loop over what they get and write into
        // fixed arrays, so a list of the wrong length must not reach them.
        static const std::vector<TJson> none;
        return none;
    }
    return Value.Items;
}

// The order is the numbering of StructKind: Choice returns an index into this array and
// WriteStateText looks the name up by the same index.
constexpr const char* StructureNames[] = {"stack", "queue", "system"};

// Returns the index of the name that equals the text exactly, case included. The names passed on
// the way are gathered for the message, so on a refusal the list is complete. For "queue" the
// first round adds "stack" and moves index to 1, and the second returns 1.
int Choice(const TJson& Value, const std::string& Path, std::span<const char* const> Names)
{
    const std::string& text = String(Value, Path);
    int index = 0;
    std::string all;
    for (const char* name : Names) {
        if (text == name)
            return index;
        all += (index++ == 0 ? "" : ", ") + std::string(name);
    }
    Refuse(T::StateNotChoice, Path, {{"choices", all}});
    return 0;
}

// The stack's or the queue's cells, in order from the bottom or the head.
std::vector<int> Cells(const TJson& Value, const std::string& Path, int Capacity)
{
    const auto& items = List(Value, Path, static_cast<std::size_t>(Capacity), false);
    std::vector<int> cells;
    // List has already held the count to Capacity, so a longer list in the document reserves
    // nothing here.
    cells.reserve(items.size());
    for (std::size_t k = 0; k < items.size(); ++k)
        cells.push_back(Int(items[k], Item(Path, k), INT32_MIN, INT32_MAX));
    return cells;
}

std::shared_ptr<const DSTRUCT::TLinearState> ReadLinear(const TJson& Value, const std::string& Path,
                                                        bool Queue)
{
    TFields fields(Value, Path);
    auto state = std::make_shared<DSTRUCT::TLinearState>();
    // Low and high are the same, so LinearCapacity is the one value accepted. It also stands in
    // after a refusal, which keeps the remainder taken below well defined.
    state->MemSize = Int(fields.Take("capacity"), fields.PathOf("capacity"), LinearCapacity, LinearCapacity);
    state->Cells = Cells(fields.Take("cells"), fields.PathOf("cells"), state->MemSize);
    // The count is not a field of the document; it follows from the cells, so the two cannot
    // disagree.
    state->DataCount = static_cast<int>(state->Cells.size());
    const int capacity = state->MemSize;
    const int count = state->DataCount;
    if (Queue) {
        state->Head = Int(fields.Take("head"), fields.PathOf("head"), 0, capacity - 1);
        const std::string top = fields.PathOf("top");
        state->Top = Int(fields.Take("top"), top, -1, capacity - 1);
        // Before the first addition the tail stands before the buffer's first cell.
        const int tail = (state->Head + count - 1 + capacity) % capacity;
        // Top must be the cell of the last item, counted round the buffer. With a capacity of 10,
        // a head of 8 and 4 items, the tail is (8 + 4 - 1 + 10) % 10 = 1, as the items fill cells
        // 8, 9, 0 and 1. An empty queue with its head at 0 gives 9, and there a top of -1 is
        // accepted as well.
        const bool fresh = count == 0 && state->Head == 0 && state->Top == -1;
        if (state->Top != tail && !fresh)
            Refuse(T::StateMustBe, top, {{"expected", std::to_string(tail)}});
    } else {
        // The stack's document has no top field: cells run from the bottom, so the top is the last
        // index, or -1 when empty.
        state->Top = count - 1;
    }
    fields.End();
    return state;
}

std::shared_ptr<const DSTRUCT::TSystemState> ReadSystem(const TJson& Value, const std::string& Path)
{
    using namespace DSTRUCT;
    TFields fields(Value, Path);
    auto state = std::make_shared<TSystemState>();
    TSystemState& s = *state;
    // Read before the rest because it decides further down which strategy fields the document must
    // have.
    s.Method = Int(fields.Take("method"), fields.PathOf("method"), 0, RelocMethodCount - 1);

    const std::string basesPath = fields.PathOf("bases");
    // One base more than there are stacks: the last one marks the end of memory, so each stack's
    // size is the distance to the next base.
    const auto& bases = List(fields.Take("bases"), basesPath, StackCount + 1);
    for (std::size_t k = 0; k < bases.size(); ++k) {
        // The first base must be 0 and the last MemLimit. Those between may equal the one before,
        // which gives a stack of no cells, but may not go below it.
        const int low = k == 0 ? 0 : k == StackCount ? MemLimit : s.Base[k - 1];
        const int high = k == 0 ? 0 : MemLimit;
        const std::string path = Item(basesPath, k);
        // Read over the whole int range, so that a base in the wrong place gets the messages below
        // instead of the general one about a range.
        const int base = Int(bases[k], path, INT32_MIN, INT32_MAX);
        if (base < low || base > high) {
            if (k == 0 || k == StackCount)
                Refuse(T::StateMustBe, path, {{"expected", std::to_string(low)}});
            // For the first and the last base the refusal above is already recorded, so this one
            // does nothing; it speaks for the bases between.
            Refuse(T::StateBaseOrder, path,
                   {{"value", std::to_string(base)}, {"previous", std::to_string(low)}});
            // The lowest allowed value keeps the bases in rising order after a refusal, so the
            // sizes below cannot be negative and the copies stay inside Memory. An inner base of 3
            // after one of 5 is stored as 5, and the stack before it gets size 0.
            s.Base[k] = s.NewBase[k] = low;
            continue;
        }
        s.Base[k] = base;
        s.NewBase[k] = base;
    }
    // Needs the bases settled first, and must come before the cells, whose number is checked
    // against these sizes.
    for (int k = 0; k < StackCount; ++k)
        s.Size[k] = s.Base[k + 1] - s.Base[k];

    const std::string cellsPath = fields.PathOf("cells");
    const auto& stacks = List(fields.Take("cells"), cellsPath, StackCount);
    int used = 0;
    for (std::size_t k = 0; k < stacks.size(); ++k) {
        const std::string path = Item(cellsPath, k);
        // Checked ahead of Cells, which would refuse the same list with a more general message;
        // the first refusal is the one told.
        if (stacks[k].Kind == TJson::TKind::Array &&
            stacks[k].Items.size() > static_cast<std::size_t>(s.Size[k]))
            Refuse(T::StateOverCapacity, path,
                   {{"count", std::to_string(stacks[k].Items.size())}, {"cells", std::to_string(s.Size[k])}});
        const std::vector<int> cells = Cells(stacks[k], path, s.Size[k]);
        // Cells gives at most Size[k] numbers, or none when the list was refused, so the copy ends
        // before the next stack's base.
        std::copy(cells.begin(), cells.end(), s.Memory + s.Base[k]);
        s.Count[k] = static_cast<int>(cells.size());
        s.Top[k] = s.Count[k] - 1;
        used += s.Count[k];
    }
    // Free cells are counted over the whole memory. The document does not state this number, nor
    // the counts, sizes and tops, which are worked out here too.
    s.FreeCount = MemLimit - used;
    s.RelocCount = Int(fields.Take("repackings"), fields.PathOf("repackings"), 0, INT32_MAX);

    // Each method keeps the fields of the one it builds on, and only those.
    const std::string strategyPath = fields.PathOf("strategy");
    TFields strategy(fields.Take("strategy"), strategyPath);
    // The comparisons rely on the order of the method numbers: a higher method reads the fields of
    // the lower ones and then its own. WriteSystem has the same three conditions, and they must
    // stay alike.
    if (s.Method >= GrowthTrendMethod) {
        const std::string prevPath = strategy.PathOf("previousCounts");
        const auto& prev = List(strategy.Take("previousCounts"), prevPath, StackCount);
        for (std::size_t k = 0; k < prev.size(); ++k)
            s.PrevCount[k] = Int(prev[k], Item(prevPath, k), 0, MemLimit);
        const std::string sharesPath = strategy.PathOf("growthShares");
        const auto& shares = List(strategy.Take("growthShares"), sharesPath, StackCount);
        for (std::size_t k = 0; k < shares.size(); ++k)
            s.GrowthShare[k] = Fraction(shares[k], Item(sharesPath, k));
    }
    if (s.Method >= CombinedMethod)
        s.Alpha = Fraction(strategy.Take("alpha"), strategy.PathOf("alpha"));
    if (s.Method >= AdaptiveMethod) {
        s.AlphaStep = Fraction(strategy.Take("alphaStep"), strategy.PathOf("alphaStep"));
        s.AdaptPeriod = Int(strategy.Take("period"), strategy.PathOf("period"), 1, AdaptPeriodLimit);
        // Seconds since 1970, within what a JSON number holds exactly.
        constexpr std::int64_t ExactLimit = std::int64_t{1} << 53;
        s.LastAdaptTime =
            Integer(strategy.Take("lastAdaptTime"), strategy.PathOf("lastAdaptTime"), 0, ExactLimit);
        // The bounds chain the three counters: the last recorded count cannot pass the total read
        // above, and the last difference cannot pass that count. The total therefore has to be
        // read first.
        s.LastRelocCount =
            Int(strategy.Take("lastRepackings"), strategy.PathOf("lastRepackings"), 0, s.RelocCount);
        s.LastRelocDelta = Int(strategy.Take("lastDelta"), strategy.PathOf("lastDelta"), 0, s.LastRelocCount);
    }
    // Fields of a higher method were not taken above, so "alpha" under a method below
    // CombinedMethod is refused here as unknown.
    strategy.End();
    fields.End();
    return state;
}

// A text as the document says it, in its language: the words of an error or of a structure's
// caption as the catalogue's, anything else kept as written.
void ReadText(TModel& State, C Control, const std::string& Text)
{
    // Left at its default, this means that no catalogue text matched. The comparison needs the
    // document's language and active stack, so Read must set both in State before it comes to the
    // texts.
    TSaid words;
    if (Control == C::edStkAdd || Control == C::edStkRead) {
        // These two boxes may show an error in place of a number, so the text is compared with
        // each error's wording in the document's language.
        for (int code : {DSTRUCT::DS_ERR_EMPTY, DSTRUCT::DS_ERR_FULL, DSTRUCT::DS_ERR_NOMEM})
            if (Text == ErrorText(code, State.Language))
                words = Said(*ErrorTextOf(code));
    } else if (Control == C::GroupBox1) {
        // A timer's tick names the active stack over any structure.
        for (const TSaid& caption : {Said(T::StackCaption), Said(T::QueueCaption),
                                     Said(T::SystemCaption, {{TSaidPlace::Stack, State.ActiveStack + 1}})})
            if (Text == SaidIn(caption, State.Language, {}))
                words = caption;
    }
    const std::size_t k = WrittenIndex(Control);
    State.Words[k] = words;
    // A control gets either words or a literal. Clearing the literal matters because State began
    // as a copy of the base model and may still hold an older text here.
    State.Literals[k] = words == TSaid{} ? Text : std::string();
}

// Fills a copy of the base model from the document's tree. The order matters in places: the
// language and the active stack come before the texts, the structure before the timer check, and
// the system before the repacking scale. After a fault it still runs to its end, and the caller
// discards the result.
TModel Read(const TJson& Document, const TModel& Base)
{
    TFields fields(Document, {});
    // What the document does not cover keeps the base model's value.
    TModel state = Base;

    const std::string& format = String(fields.Take("format"), "format");
    if (format != StateFormat)
        Refuse(T::StateNotOurs, "format", {{"format", StateFormat}});
    // The range holds a single value, so any other version is refused; the number itself is not
    // needed.
    Int(fields.Take("version"), "version", StateVersion, StateVersion);
    const std::string& language = String(fields.Take("language"), "language");
    const auto named = I18N::LanguageNamed(language);
    // Finding a language is not enough: the text must also equal that language's code exactly,
    // which is the form WriteStateText puts out.
    if (!named || language != I18N::LanguageCode(*named))
        Refuse(T::StateNotChoice, "language",
               {{"choices", std::string(I18N::LanguageCode(TLanguage::Russian)) + ", " +
                                I18N::LanguageCode(TLanguage::English)}});
    // After a refusal some language is still needed, since ReadText looks up catalogue texts in
    // it.
    state.Language = named.value_or(TLanguage::Russian);

    TFields window(fields.Take("window"), "window");
    state.StructKind = Choice(window.Take("structure"), "window.structure", StructureNames);
    state.AddValue = Int(window.Take("addValue"), "window.addValue", INT32_MIN, INT32_MAX);
    // Shown by a check box alone, so it waits in a local until the controls are set at the end;
    // timer2, the two timer bars and the two percent bars do the same.
    const bool random = Boolean(window.Take("random"), "window.random");
    state.AddReadOnly = Boolean(window.Take("addReadOnly"), "window.addReadOnly");
    state.AddLocked = Boolean(window.Take("addLocked"), "window.addLocked");
    state.TakeLocked = Boolean(window.Take("takeLocked"), "window.takeLocked");
    state.ActiveStack = Int(window.Take("activeStack"), "window.activeStack", 0, DSTRUCT::StackCount - 1);
    window.End();

    TFields timers(fields.Take("timers"), "timers");
    state.AutoOn = Boolean(timers.Take("timer1"), "timers.timer1");
    const bool timer2 = Boolean(timers.Take("timer2"), "timers.timer2");
    state.AutoMaxCount = Int(timers.Take("maxCount"), "timers.maxCount", 1, MaxColLimit);
    const int inOut = Int(timers.Take("inOut"), "timers.inOut", TimerBarMinimum, TimerBarMaximum);
    const int time = Int(timers.Take("time"), "timers.time", TimerBarMinimum, TimerBarMaximum);
    timers.End();
    // Showing the system unchecks Timer1's box and disables it.
    if (state.AutoOn && state.StructKind == skNStacks)
        Refuse(T::StateDisagrees, "timers.timer1", {{"other", "window.structure"}});

    state.Stack = ReadLinear(fields.Take("stack"), "stack", false);
    state.Queue = ReadLinear(fields.Take("queue"), "queue", true);
    state.System = ReadSystem(fields.Take("system"), "system");
    // The model repeats the counts and the method held in the structures. They are copied from
    // there, not read from the document, so that both places agree.
    state.StkCount = state.Stack->DataCount;
    state.QueCount = state.Queue->DataCount;
    std::copy(std::begin(state.System->Count), std::end(state.System->Count), state.NStkCount.begin());
    state.RelocMethod = state.System->Method;

    TFields shown(fields.Take("shown"), "shown");
    state.RelocScale = Int(shown.Take("repackingScale"), "shown.repackingScale", RelocScaleStart, INT32_MAX);
    // A second lower bound, which depends on the system read above: the scale has to reach at
    // least the number of repackings made. The message then names that number as the low end.
    if (state.RelocScale < state.System->RelocCount)
        Refuse(T::StateOutOfRange, "shown.repackingScale",
               {{"value", std::to_string(state.RelocScale)},
                {"low", std::to_string(state.System->RelocCount)},
                {"high", std::to_string(INT32_MAX)}});
    const int memoryBar = Int(shown.Take("memoryBar"), "shown.memoryBar", 0, PercentBarMaximum);
    const int repackingBar = Int(shown.Take("repackingBar"), "shown.repackingBar", 0, PercentBarMaximum);
    TFields texts(shown.Take("texts"), "shown.texts");
    for (C control : WrittenTexts) {
        const std::string path = texts.PathOf(ControlName(control));
        // ControlName gives the field's name here and in WriteStateText, so renaming a control
        // there changes the document's format.
        const std::string& text = String(texts.Take(ControlName(control)), path);
        // The limit is in bytes, not letters: a Cyrillic letter takes two in UTF-8.
        if (text.size() > StateShownTextLimit)
            Refuse(T::StateTextTooLong, path, {{"limit", std::to_string(StateShownTextLimit)}});
        ReadText(state, control, text);
    }
    // The inner objects end before the ones around them, each once its own fields have been taken.
    texts.End();
    TFields enabled(shown.Take("enabled"), "shown.enabled");
    for (C control : StateEnabled) {
        const char* name = ControlName(control);
        state.At(control).Enabled = Boolean(enabled.Take(name), enabled.PathOf(name));
    }
    enabled.End();
    shown.End();
    fields.End();

    // What the controls show that the fields above already say.
    const C structures[] = {C::rbStack, C::rbQueue, C::rbNStacks};
    // Sets every button of the group, so the one checked in the base model is cleared unless it is
    // chosen again.
    for (int k = 0; k < 3; ++k)
        state.At(structures[k]).Checked = k == state.StructKind;
    for (int k = 0; k < DSTRUCT::RelocMethodCount; ++k)
        state.At(MethodRadios[k]).Checked = k == state.RelocMethod;
    state.At(C::chbStkRand).Checked = random;
    state.At(C::chbAuto).Checked = state.AutoOn;
    state.At(C::chbAuto2).Checked = timer2;
    // Bars and boxes that show a number. Three repeat values kept elsewhere in the model or read
    // for it alone, and setting them from the same variables keeps the window and the model in
    // step.
    const std::pair<C, int> values[] = {
        {C::tbActive, state.ActiveStack}, {C::tbInOut, inOut},           {C::tbTime, time},
        {C::prbarMem, memoryBar},         {C::prbarReloc, repackingBar}, {C::edMaxCol, state.AutoMaxCount}};
    for (const auto& [control, value] : values)
        state.At(control).Value = value;
    return state;
}

// The JSON writer: two spaces an indent, a list of numbers on one line.
class TWriter {
public:
    std::string Text() const { return out_; }

    // Writes the key, the brace and one more level of indent. The outermost object passes a null
    // name and so gets no key. Each Open needs its Close, or the indents and commas after it go
    // wrong.
    void Open(const char* Name)
    {
        Key(Name);
        out_ += "{";
        ++depth_;
        first_ = true;
    }
    void Close()
    {
        --depth_;
        out_ += "\n" + std::string(static_cast<std::size_t>(2 * depth_), ' ') + "}";
        // The object just closed is an item of the one around it, so the next field there needs a
        // comma before it.
        first_ = false;
    }
    void Field(const char* Name, const std::string& Value) { Key(Name), Quoted(Value); }
    // Without this overload a plain C string would go to the bool one, as the language prefers
    // that built-in conversion to building a std::string, and the field would read true.
    void Field(const char* Name, const char* Value) { Field(Name, std::string(Value)); }
    void Field(const char* Name, bool Value) { Key(Name), out_ += Value ? "true" : "false"; }
    void Field(const char* Name, std::int64_t Value) { Key(Name), out_ += std::to_string(Value); }
    // Without this overload an int would fit the bool, 64-bit and double ones equally well, and
    // the call would not compile.
    void Field(const char* Name, int Value) { Field(Name, static_cast<std::int64_t>(Value)); }
    void Field(const char* Name, double Value) { Key(Name), Number(Value); }
    template <typename Number>
    void List(const char* Name, const Number* First, const Number* Last)
    {
        Key(Name);
        Items(First, Last);
    }
    // A list of lists, one a line.
    void Lists(const char* Name, const std::vector<std::vector<int>>& Lists)
    {
        Key(Name);
        out_ += "[";
        // Commas and line breaks are placed by index here, as first_ tracks the fields of objects
        // only. The inner lists sit one step deeper than the key.
        for (std::size_t k = 0; k < Lists.size(); ++k) {
            out_ += k == 0 ? "\n" : ",\n";
            out_ += std::string(static_cast<std::size_t>(2 * depth_ + 2), ' ');
            // An empty list has equal ends, so it comes out as "[]" without a pointer being read.
            Items(Lists[k].data(), Lists[k].data() + Lists[k].size());
        }
        out_ += "\n" + std::string(static_cast<std::size_t>(2 * depth_), ' ') + "]";
    }

private:
    void Key(const char* Name)
    {
        // Ends the line before and indents, except at the very start, where the text is empty and
        // the first brace must open it. A comma is added unless this is the first field since
        // Open.
        if (depth_ > 0 || !out_.empty()) {
            out_ += first_ ? "\n" : ",\n";
            out_ += std::string(static_cast<std::size_t>(2 * depth_), ' ');
        }
        first_ = false;
        if (Name != nullptr) {
            Quoted(Name);
            out_ += ": ";
        }
    }
    template <typename Number>
    void Items(const Number* First, const Number* Last)
    {
        out_ += "[";
        for (const Number* at = First; at != Last; ++at) {
            if (at != First)
                out_ += ", ";
            // The template parameter Number hides the member function of that name, so the call
            // needs "this". Doubles take that way, whole numbers the other.
            if constexpr (std::is_same_v<Number, double>)
                this->Number(*at);
            else
                out_ += std::to_string(*at);
        }
        out_ += "]";
    }
    // The shortest text that reads back as the same double.
    void Number(double Value) { out_ += DoubleText(Value); }
    void Quoted(std::string_view Text)
    {
        out_ += '"';
        for (const char c : Text) {
            // The test below casts to unsigned because char may be signed: the bytes of a UTF-8
            // letter would then be negative and be taken for control characters.
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char Hex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += Hex[c >> 4 & 0xF];
                out_ += Hex[c & 0xF];
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }

    std::string out_;
    int depth_ = 0;
    bool first_ = true;
};

void WriteLinear(TWriter& Out, const char* Name, const DSTRUCT::TLinearState* State, bool Queue)
{
    const DSTRUCT::TLinearState empty{LinearCapacity, 0, -1, 0, {}};
    // A model without this structure is written as if it were there and empty, since Read requires
    // both "stack" and "queue".
    const DSTRUCT::TLinearState& s = State != nullptr ? *State : empty;
    Out.Open(Name);
    Out.Field("capacity", s.MemSize);
    if (Queue) {
        Out.Field("head", s.Head);
        Out.Field("top", s.Top);
    }
    Out.List("cells", s.Cells.data(), s.Cells.data() + s.Cells.size());
    Out.Close();
}

void WriteSystem(TWriter& Out, const DSTRUCT::TSystemState& s)
{
    using namespace DSTRUCT;
    Out.Open("system");
    Out.Field("method", s.Method);
    Out.List("bases", std::begin(s.Base), std::end(s.Base));
    std::vector<std::vector<int>> cells(StackCount);
    // Takes each stack's cells from its own part of the memory. The count is held to the stack's
    // size, so with 12 counted in 10 cells 10 are written, and the list is one that ReadSystem
    // accepts.
    for (int k = 0; k < StackCount; ++k)
        cells[static_cast<std::size_t>(k)].assign(
            s.Memory + s.Base[k], s.Memory + s.Base[k] + std::clamp(s.Count[k], 0, s.Size[k]));
    Out.Lists("cells", cells);
    Out.Field("repackings", s.RelocCount);
    // Written even when the method has no fields for it, as an empty object, because ReadSystem
    // takes "strategy" for every method.
    Out.Open("strategy");
    if (s.Method >= GrowthTrendMethod) {
        Out.List("previousCounts", std::begin(s.PrevCount), std::end(s.PrevCount));
        Out.List("growthShares", std::begin(s.GrowthShare), std::end(s.GrowthShare));
    }
    if (s.Method >= CombinedMethod)
        Out.Field("alpha", s.Alpha);
    if (s.Method >= AdaptiveMethod) {
        Out.Field("alphaStep", s.AlphaStep);
        Out.Field("period", s.AdaptPeriod);
        Out.Field("lastAdaptTime", s.LastAdaptTime);
        Out.Field("lastRepackings", s.LastRelocCount);
        Out.Field("lastDelta", s.LastRelocDelta);
    }
    Out.Close();
    Out.Close();
}

int ValueOf(const TModel& State, C Control) { return State.At(Control).Value; }

bool CheckedOf(const TModel& State, C Control) { return State.At(Control).Checked; }

} // namespace

std::string TStateTextError::Message(TLanguage Language) const
{
    // Hands the catalogue the field's path and the three values by name; those the refusal did not
    // set go along as they were initialised.
    return I18N::Text(Reason, Language, {{"field", Field}, Values[0], Values[1], Values[2]});
}

std::string WriteStateText(const TModel& State, TLanguage Language)
{
    TWriter out;
    out.Open(nullptr);
    out.Field("format", StateFormat);
    out.Field("version", StateVersion);
    // Must be the language the texts below are written in: ReadText compares them with the
    // catalogue in the language named here.
    out.Field("language", I18N::LanguageCode(Language));

    out.Open("window");
    // The clamp keeps the index inside the three names, whatever number the model holds.
    out.Field("structure", StructureNames[std::clamp(State.StructKind, 0, 2)]);
    out.Field("addValue", State.AddValue);
    out.Field("random", CheckedOf(State, C::chbStkRand));
    out.Field("addReadOnly", State.AddReadOnly);
    out.Field("addLocked", State.AddLocked);
    out.Field("takeLocked", State.TakeLocked);
    out.Field("activeStack", State.ActiveStack);
    out.Close();

    out.Open("timers");
    out.Field("timer1", State.AutoOn);
    out.Field("timer2", CheckedOf(State, C::chbAuto2));
    out.Field("maxCount", State.AutoMaxCount);
    out.Field("inOut", ValueOf(State, C::tbInOut));
    out.Field("time", ValueOf(State, C::tbTime));
    out.Close();

    WriteLinear(out, "stack", State.Stack.get(), false);
    WriteLinear(out, "queue", State.Queue.get(), true);
    WriteSystem(out, State.System ? *State.System : DSTRUCT::TSystemState{});

    out.Open("shown");
    out.Field("repackingScale", State.RelocScale);
    out.Field("memoryBar", ValueOf(State, C::prbarMem));
    out.Field("repackingBar", ValueOf(State, C::prbarReloc));
    out.Open("texts");
    // Each text is said in Language, not in the model's own language, so a document can be written
    // in either.
    for (C control : WrittenTexts)
        out.Field(ControlName(control), TextIn(State, control, Language));
    out.Close();
    out.Open("enabled");
    for (C control : StateEnabled)
        out.Field(ControlName(control), State.At(control).Enabled);
    out.Close();
    out.Close();
    out.Close();
    return out.Text() + "\n";
}

TStateTextRead ReadStateText(std::string_view Text, const TModel& Base)
{
    TStateTextRead read;
    // Refuse keeps the first fault it is given, so one left from earlier would hide this reading's
    // own and turn a good document away.
    fault.reset();
    // Checked before parsing, so an oversized text costs no work.
    if (Text.size() > StateTextLimit) {
        Refuse(T::StateTooLarge, {}, {{"limit", std::to_string(StateTextLimit)}});
    } else {
        // Must live until Read returns, since the readers hold references into its tree. The depth
        // limit bounds how far the values may nest.
        const TJsonRead document = ParseJson(Text, StateDepthLimit);
        if (document.Fault) {
            if (document.Fault->Kind == TJsonFault::TKind::TooDeep)
                Refuse(T::StateTooDeep, {}, {{"limit", std::to_string(StateDepthLimit)}});
            else
                Refuse(T::StateNotJson, {}, {{"byte", std::to_string(document.Fault->At)}});
        } else {
            TModel value = Read(document.Value, Base);
            // The model is handed over only after a whole reading without a fault; a partly filled
            // one is dropped here.
            if (!fault)
                read.Value = std::move(value);
        }
    }
    if (fault)
        read.Error = *std::exchange(fault, std::nullopt);
    return read;
}

} // namespace FORM
