/*
 * Turns the model's stored words into text on demand, and compares and adjusts whole models. Words
 * are kept as a catalogue index with up to two placed numbers, so the same model can be read in
 * either language. TextIn finds a control's words and passes them to SaidIn, which falls back to
 * the model's literal when they hold neither text nor number.
 */
#include "form/Model.h"

#include <algorithm>

#include "dstruct/DataCom.h"
#include "form/ErrorTexts.h"

namespace FORM {

namespace {

// The place's name in the catalogue's texts; none matches no place.
const char* PlaceName(TSaidPlace Place)
{
    switch (Place) {
    case TSaidPlace::Value: return "value";
    case TSaidPlace::Stack: return "stack";
    case TSaidPlace::Method: return "method";
    case TSaidPlace::None: break;
    }
    return "";
}

} // namespace

TSaid Said(I18N::TText Text, std::initializer_list<std::pair<TSaidPlace, int>> Numbers)
{
    TSaid said;
    said.Text = static_cast<std::int16_t>(Text);
    std::size_t count = 0;
    // Numbers past the two that TSaid holds are dropped; unused places stay None.
    for (const auto& [place, number] : Numbers)
        if (count < said.Numbers.size()) {
            said.Places[count] = place;
            said.Numbers[count++] = number;
        }
    return said;
}

// The place marks that a number is present, so 0 reads as "0" and not as the kept literal.
TSaid SaidNumber(int Number)
{
    TSaid said;
    said.Places[0] = TSaidPlace::Value;
    said.Numbers[0] = Number;
    return said;
}

std::string SaidIn(const TSaid& Said, TLanguage Language, const std::string& Kept)
{
    if (Said.Text == TSaid::NoText)
        return Said.Places[0] != TSaidPlace::None ? std::to_string(Said.Numbers[0]) : Kept;
    const auto text = static_cast<I18N::TText>(Said.Text);
    // Words without a number are the catalogue's text as it is, held in a string of its own size:
    // the history keeps thousands of them.
    if (Said.Places[0] == TSaidPlace::None)
        return I18N::Text(text, Language);
    // With Value 42 and Stack 3, {value} becomes 42 and {stack} becomes 3.
    return I18N::Text(text, Language,
                      {{PlaceName(Said.Places[0]), std::to_string(Said.Numbers[0])},
                       {PlaceName(Said.Places[1]), std::to_string(Said.Numbers[1])}});
}

bool IsErrorSaid(const TSaid& Said)
{
    if (Said.Text == TSaid::NoText)
        return false;
    const int codes[] = {DSTRUCT::DS_ERR_EMPTY, DSTRUCT::DS_ERR_FULL, DSTRUCT::DS_ERR_NOMEM};
    return std::any_of(std::begin(codes), std::end(codes), [&Said](int Code) {
        const std::optional<I18N::TText> text = ErrorTextOf(Code);
        // The whole TSaid is compared, so an error text carrying a number would not match. The
        // parameter hides the function Said, hence FORM::.
        return text && Said == FORM::Said(*text);
    });
}

bool TModel::operator==(const TModel& Other) const
{
    // The cast selects the base's comparison; without it this operator would call itself.
    return static_cast<const TModelValues&>(*this) == Other && Literals == Other.Literals &&
           SameValue(Stack, Other.Stack) && SameValue(Queue, Other.Queue) && SameValue(System, Other.System);
}

std::string TextIn(const TModel& Model, TControl Control, TLanguage Language)
{
    const std::size_t k = WrittenIndex(Control);
    // An index of WrittenCount means the control has no entry in Words or Literals.
    if (k < WrittenCount)
        return SaidIn(Model.Words[k], Language, Model.Literals[k]);
    const TControlState& control = Model.At(Control);
    return control.FormText == TControlState::NoFormText ? std::string()
                                                         : I18N::FormTextAt(control.FormText, Language);
}

bool ShowsError(const TModel& Model, TControl Control)
{
    const std::size_t k = WrittenIndex(Control);
    return k < WrittenCount && IsErrorSaid(Model.Words[k]);
}

// Works on its own copy, so the caller's model keeps its timers; the structures' states stay
// shared.
TModel WithTimersStopped(TModel Model)
{
    Model.AutoOn = false;
    for (TControl c : {TControl::chbAuto, TControl::chbAuto2})
        Model.At(c).Checked = false;
    for (TControl c : {TControl::Label5, TControl::Label6, TControl::Label7, TControl::edMaxCol,
                       TControl::tbInOut, TControl::tbTime, TControl::Timer1, TControl::Timer2})
        Model.At(c).Enabled = false;
    return Model;
}

} // namespace FORM
