#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/CommandState.h"
#include "form/Commands.h"
#include "form/CompanionTexts.h"
#include "form/Pictures.h"
#include "form/RepackingExplain.h"
#include "vcl/svg/SvgImage.h"
#include "vcl/web/ImageView.h"
#include "web/PanelMaps.h"
#include "web/Values.h"
#include "web/WebForm.h"

// What the page adds to the window (web/page/panels/ shows it): the keys and the context menu,
// the companion panels "Перепаковка" and "История", and the pictures and the history to save.
// The words, the numbers and the pictures all come from the core and the same drawing code as
// the window's; the page only lays them out.
namespace {

using emscripten::val;
using FORM::TCommand;

// The canvases of the "Перепаковка" panel, and a hidden one the before-and-after picture is drawn
// on to be saved as PNG.
const char* const FrameCanvas = "repackFrame";
const char* const BeforeCanvas = "repackBefore";
const char* const AfterCanvas = "repackAfter";
const char* const BeforeAfterCanvas = "repackBeforeAfter";
using WEB::PanelMapWidth;
using WEB::Strings;

// Callers here use the result without a test for null, so a form has to exist before the page
// calls any function that reaches it.
WEB::TWebForm* Form() { return WEB::TWebForm::Current(); }

// The page's names of the explanation's buttons that are no keys (PlayerKeys names the keys').
constexpr std::pair<FORM::TPlayerCommand, const char*> PlayerButtonNames[] = {
    {FORM::TPlayerCommand::TogglePlay, "play"},
    {FORM::TPlayerCommand::PageEarlier, "earlier"},
    {FORM::TPlayerCommand::PageLater, "later"}};

std::optional<FORM::TPlayerCommand> PlayerCommandNamed(const std::string& Name)
{
    for (const FORM::TPlayerKey& key : FORM::PlayerKeys())
        if (Name == key.Name)
            return key.Command;
    for (const auto& [command, name] : PlayerButtonNames)
        if (Name == name)
            return command;
    return std::nullopt;
}

// The core's explanation and player on the panel: its words for the page, its maps on the
// panel's canvases, drawn when the page reads the panel (it does while the panel is open).
class TRepackingPanel {
public:
    TRepackingPanel()
        : frame_(FrameCanvas, PanelMapWidth, FORM::ExplainMapHeight),
          before_(BeforeCanvas, PanelMapWidth, FORM::ExplainMapHeight),
          after_(AfterCanvas, PanelMapWidth, FORM::ExplainMapHeight)
    {
    }

    void Command(const std::string& Name, int Argument)
    {
        WEB::TWebForm& form = *Form();
        if (Name == "speed")
            form.SetPlayerSpeed(Argument);
        else if (Name == "follow")
            form.SetFollowNewest(Argument != 0);
        else if (const auto command = PlayerCommandNamed(Name))
            form.RunPlayer(*command);
        Draw();
    }

    val State()
    {
        Draw();
        const FORM::TRepackingPlayer& player = Player();
        val state = val::object();
        state.set("count", player.RecordCount());
        state.set("record", player.Record());
        state.set("canEarlier", player.CanPageEarlier());
        state.set("canLater", player.CanPageLater());
        state.set("step", player.Step());
        state.set("stepCount", player.StepCount());
        state.set("playing", player.Playing());
        state.set("speed", player.Speed());
        state.set("minSpeed", FORM::PlayerMinSpeed);
        state.set("maxSpeed", FORM::PlayerMaxSpeed);
        state.set("follow", player.FollowsNewest());
        state.set("legend", FORM::TRepackingExplain::Legend());
        state.set("hints", Strings(FORM::TRepackingExplain::ColumnHints()));
        const FORM::TRepackingExplain* explain = Explain();
        if (explain == nullptr)
            return state;
        state.set("windowTitle", explain->WindowTitle());
        state.set("title", explain->Title());
        state.set("rule", explain->Rule());
        state.set("stepText", explain->StepText(player.Step()));
        // Every frame's text, so that the panel keeps the height of the longest while playing.
        std::vector<std::string> steps;
        for (int step = 0; step <= explain->StepCount(); ++step)
            steps.push_back(explain->StepText(step));
        state.set("stepTexts", Strings(steps));
        val rows = val::array();
        rows.call<void>("push", Strings(FORM::TRepackingExplain::Columns()));
        for (int i = 0; i < DSTRUCT::StackCount; ++i)
            rows.call<void>("push", Strings(explain->Row(i)));
        rows.call<void>("push", Strings(explain->Totals()));
        state.set("rows", rows);
        return state;
    }

    std::string BeforeAfterSvg() const
    {
        const FORM::TRepackingExplain* explain = Explain();
        if (explain == nullptr)
            return {};
        VCL::TSvgImage image(PanelMapWidth, FORM::BeforeAfterHeight);
        explain->DrawBeforeAfter(image, PanelMapWidth);
        return image.Svg();
    }

    bool DrawBeforeAfter()
    {
        const FORM::TRepackingExplain* explain = Explain();
        if (explain == nullptr)
            return false;
        static VCL::TImageView image(BeforeAfterCanvas, PanelMapWidth, FORM::BeforeAfterHeight);
        explain->DrawBeforeAfter(image.Image(), PanelMapWidth);
        image.Present();
        return true;
    }

private:
    static const FORM::TCompanionsState& Companions() { return Form()->Core().Shown().Companions; }
    static const FORM::TRepackingPlayer& Player() { return Companions().Player; }
    static const FORM::TRepackingExplain* Explain() { return Form()->Core().Explanation(); }

    // What the canvases show is drawn again only where the core's explanation or frame moved on
    // since they were drawn.
    void Draw()
    {
        const FORM::TRepackingExplain* explain = Explain();
        if (explain == nullptr)
            return;
        const int explanation = Companions().Explanation;
        const int step = Player().Step();
        if (explanation != drawnExplanation_) {
            explain->DrawBefore(Blank(before_));
            explain->DrawAfter(Blank(after_));
            before_.Present();
            after_.Present();
        }
        if (explanation != drawnExplanation_ || step != drawnStep_) {
            explain->DrawFrame(step, Blank(frame_));
            frame_.Present();
        }
        drawnExplanation_ = explanation;
        drawnStep_ = step;
    }

    // Starts the view on a new bitmap, so that each frame is drawn whole and not over the one
    // before, then returns the image to draw on. Nothing is meant to be seen until the caller's
    // Present.
    static VCL::TImage& Blank(VCL::TImageView& View)
    {
        View.NewBitmap(PanelMapWidth, FORM::ExplainMapHeight);
        return View.Image();
    }

    VCL::TImageView frame_;
    VCL::TImageView before_;
    VCL::TImageView after_;
    // The core's count of explanations (TCompanionsState) and the frame the canvases show.
    int drawnExplanation_ = 0;
    int drawnStep_ = -1;
};

// The panel is built on the first call, not when the module loads, so its canvases are not needed
// before then. Later calls get the same object with its state.
TRepackingPanel& Panel()
{
    static TRepackingPanel panel;
    return panel;
}

// The page's names of what the program saves and of its panels.
constexpr std::pair<FORM::TSaved, const char*> SavedNames[] = {
    {FORM::TSaved::Chain, "chain"},           {FORM::TSaved::MemoryMap, "map"},
    {FORM::TSaved::BeforeAfter, "repacking"}, {FORM::TSaved::History, "history"},
    {FORM::TSaved::State, "state"},           {FORM::TSaved::Score, "score"}};
constexpr std::pair<FORM::TCompanion, const char*> CompanionNames[] = {
    {FORM::TCompanion::Repacking, "repacking"},
    {FORM::TCompanion::History, "history"},
    {FORM::TCompanion::Keys, "keys"},
    {FORM::TCompanion::Exercises, "exercises"}};

template <typename TValue, std::size_t Count>
std::string NameOf(const std::pair<TValue, const char*> (&Names)[Count], TValue Value)
{
    for (const auto& [value, name] : Names)
        if (value == Value)
            return name;
    return {};
}

// The saved thing of that name; the chain for any other name.
FORM::TSaved SavedNamed(const std::string& Name)
{
    for (const auto& [saved, name] : SavedNames)
        if (Name == name)
            return saved;
    return FORM::TSaved::Chain;
}

// The page's names of the front-end's acts that are neither a panel, a save nor a language: each
// is a handler of P.acts (web/page/panels/sharing.js, lesson.js).
const char* FrontActName(FORM::TActKind Kind)
{
    switch (Kind) {
    case FORM::TActKind::Share: return "share";
    case FORM::TActKind::OpenState: return "openFile";
    case FORM::TActKind::OpenLink: return "openLink";
    case FORM::TActKind::OpenLesson: return "openLesson";
    default: return nullptr;
    }
}

// The command table's rows, a row for each key, with what a front-end's command asks of the page:
// the panel it opens, what it saves, the language it chooses or a lesson's file to pick.
val Shortcuts()
{
    val rows = val::array();
    for (const FORM::TCommandRow& command : FORM::CommandTable())
        for (const char* keys : command.Keys) {
            val row = val::object();
            row.set("command", command.Command);
            row.set("keys", std::string(keys));
            row.set("caption", std::string(I18N::Text(command.Caption)));
            row.set("core", FORM::IsCoreCommand(command.Command));
            row.set("windowKey", command.Scope == FORM::TKeyScope::Window);
            row.set("startsGroup", command.StartsMenuGroup);
            if (command.Act.Kind == FORM::TActKind::Open)
                row.set("open", NameOf(CompanionNames, command.Act.Companion));
            if (command.Act.Kind == FORM::TActKind::Save)
                row.set("save", NameOf(SavedNames, command.Act.Saved));
            if (command.Act.Kind == FORM::TActKind::Language)
                row.set("language", std::string(I18N::LanguageCode(command.Act.Language)));
            if (const char* act = FrontActName(command.Act.Kind))
                row.set("act", std::string(act));
            rows.call<void>("push", row);
        }
    return rows;
}

// The list of keys ("Клавиши", F1): [keys, caption] rows.
val KeyRows()
{
    val rows = val::array();
    for (const FORM::TKeyRow& line : FORM::KeyRows()) {
        val row = val::array();
        row.call<void>("push", line.Keys);
        row.call<void>("push", line.Caption);
        rows.call<void>("push", row);
    }
    return rows;
}

// The player's keys, each with the name of its command for repackingCommand.
val PlayerKeys()
{
    val rows = val::array();
    for (const FORM::TPlayerKey& key : FORM::PlayerKeys()) {
        val row = val::object();
        row.set("keys", std::string(key.Keys));
        row.set("command", std::string(key.Name));
        rows.call<void>("push", row);
    }
    return rows;
}

// The language a command chooses ("ru", "en"), or "".
std::string LanguageOf(TCommand Command)
{
    const auto language = FORM::LanguageOf(Command);
    return language ? I18N::LanguageCode(*language) : "";
}

std::string PictureHint(bool MemoryMap)
{
    return FORM::PictureHint(MemoryMap ? FORM::TControl::imgNStks : FORM::TControl::imgStk);
}

bool RunCommand(TCommand Command) { return Form()->RunCommand(Command); }
bool CommandEnabled(TCommand Command) { return Form()->CommandEnabled(Command); }
void EnterAdd() { Form()->edStkAddEnter(); }
void StepTo(int Position) { Form()->StepTo(Position); }

// Only counts and flags, so that the page can ask often; the entries' texts are fetched apart,
// through HistoryEntries.
val History()
{
    const FORM::THistory& history = Form()->Core().History();
    val state = val::object();
    state.set("count", history.Count());
    state.set("position", history.Position());
    state.set("dropped", history.Dropped());
    state.set("canUndo", history.CanUndo());
    state.set("canRedo", history.CanRedo());
    state.set("changedFrom", Form()->TakeHistoryChangedFrom());
    return state;
}

// Entries From … Count()−1: [action, outcome, failed].
val HistoryEntries(int From)
{
    const FORM::THistory& history = Form()->Core().History();
    val entries = val::array();
    // A negative From starts at the first entry, and one at or past Count gives an empty array.
    // With 7 entries, From = 5 returns entries 5 and 6.
    for (int i = std::max(0, From); i < history.Count(); ++i) {
        const FORM::THistoryEntry& entry = history.Entry(i);
        val row = val::array();
        // The script reads a row by position, so the order of these three pushes is part of the
        // interface.
        row.call<void>("push", entry.Action);
        row.call<void>("push", entry.Outcome);
        row.call<void>("push", entry.Failed);
        entries.call<void>("push", row);
    }
    return entries;
}

std::string HistoryCsv() { return Form()->Core().History().Csv(); }

val RepackingState() { return Panel().State(); }
void RepackingCommand(const std::string& Name, int Argument) { Panel().Command(Name, Argument); }

// The window's pictures as they are now, drawn again as SVG: "chain", "map" or "repacking".
std::string PictureSvg(const std::string& What)
{
    if (What == "repacking")
        return Panel().BeforeAfterSvg();
    WEB::TWebForm& form = *Form();
    const bool map = What == "map";
    if (map && !form.CommandEnabled(TCommand::SaveMemoryMap))
        return {};
    VCL::TImage& shown = form.Image(map ? FORM::TControl::imgNStks : FORM::TControl::imgStk);
    const FORM::TPictureSize size{shown.Width(), shown.Height(), shown.Canvas().Font.Size};
    VCL::TSvgImage image(size.Width, size.Height);
    if (map)
        FORM::DrawMemoryMap(form.Core().Model(), size, image);
    else
        FORM::DrawChain(form.Core().Model(), form.Core().Shown().At(FORM::TControl::ScrollBox1).Rect.Width,
                        size, image);
    return image.Svg();
}

bool DrawBeforeAfter() { return Panel().DrawBeforeAfter(); }

// The name a download of What ("chain", "map", "repacking", "history") is offered under, without
// its extension, as the desktop's save dialogs offer it.
std::string FileName(const std::string& What)
{
    return FORM::SuggestedFileName(Form()->Core().Model(), SavedNamed(What));
}

} // namespace

// The companions' captions, as the desktop's companion windows have them.
val Captions()
{
    // The keys are the names the script looks up. Each caption is made a std::string because that
    // is the type embind turns into a JavaScript string.
    val captions = val::object();
    captions.set("repackingTitle", std::string(I18N::Text(I18N::TText::RepackingTitle)));
    captions.set("noRepackingYet", std::string(I18N::Text(I18N::TText::NoRepackingYet)));
    captions.set("earlier", std::string(I18N::Text(I18N::TText::Earlier)));
    captions.set("later", std::string(I18N::Text(I18N::TText::Later)));
    captions.set("play", std::string(I18N::Text(I18N::TText::Play)));
    captions.set("pause", std::string(I18N::Text(I18N::TText::Pause)));
    captions.set("speed", std::string(I18N::Text(I18N::TText::Speed)));
    captions.set("moves", std::string(I18N::Text(I18N::TText::Moves)));
    captions.set("before", std::string(I18N::Text(I18N::TText::Before)));
    captions.set("after", std::string(I18N::Text(I18N::TText::After)));
    captions.set("historyTitle", std::string(I18N::Text(I18N::TText::HistoryTitle)));
    captions.set("historyStart", std::string(I18N::Text(I18N::TText::HistoryStart)));
    captions.set("close", std::string(I18N::Text(I18N::TText::Close)));
    captions.set("follow", std::string(I18N::Text(I18N::TText::Follow)));
    captions.set("keysTitle", std::string(I18N::Text(I18N::TText::CommandKeys)));
    captions.set("keysCommand", std::string(I18N::Text(I18N::TText::KeysColumnCommand)));
    // The one entry that is a key's name and not a caption from the text table.
    captions.set("closeKey", std::string(FORM::CloseKey));
    return captions;
}

// What the save command that saves Asked ("chain", "map") saves with the panel named Front in
// front ("history", "repacking", "exercises", or none), by the same names.
std::string SaveTargetOf(const std::string& Asked, const std::string& Front)
{
    const FORM::TFrontWindow front = Front == "history"     ? FORM::TFrontWindow::History
                                     : Front == "repacking" ? FORM::TFrontWindow::Repacking
                                     : Front == "exercises" ? FORM::TFrontWindow::Exercises
                                                            : FORM::TFrontWindow::Main;
    return NameOf(SavedNames, FORM::SaveTargetOf(SavedNamed(Asked), front));
}

EMSCRIPTEN_BINDINGS(dstructs_companions)
{
    // The page names the commands as the command table does.
    emscripten::enum_<TCommand> commands("Command");
    for (const FORM::TCommandRow& row : FORM::CommandTable())
        commands.value(row.Name, row.Command);
    emscripten::function("shortcuts", &Shortcuts);
    emscripten::function("captions", &Captions);
    emscripten::function("keyRows", &KeyRows);
    emscripten::function("playerKeys", &PlayerKeys);
    emscripten::function("languageOf", &LanguageOf);
    emscripten::function("saveTargetOf", &SaveTargetOf);
    emscripten::function("runCommand", &RunCommand);
    emscripten::function("commandEnabled", &CommandEnabled);
    emscripten::function("pictureHint", &PictureHint);
    emscripten::function("enterAdd", &EnterAdd);
    emscripten::function("stepTo", &StepTo);
    emscripten::function("history", &History);
    emscripten::function("historyEntries", &HistoryEntries);
    emscripten::function("historyCsv", &HistoryCsv);
    emscripten::function("repackingState", &RepackingState);
    emscripten::function("repackingCommand", &RepackingCommand);
    emscripten::function("pictureSvg", &PictureSvg);
    emscripten::function("drawBeforeAfter", &DrawBeforeAfter);
    emscripten::function("fileName", &FileName);
}
