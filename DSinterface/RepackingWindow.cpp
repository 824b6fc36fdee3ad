/*
 * Explains one repacking at a time, with a table, a picture of before and after, and an animation
 * played or stepped through. The record, step, speed and explanation belong to the core; Player
 * and Explain fetch them at each use, and the window keeps no copy between calls. Show(true) draws
 * the record with ShowRecord and then its step with ShowStep, while Show(false) draws the step
 * alone. The controls are connected to commands such as StepForward and SetSpeed, and ShowStep
 * sets the controls from the player's state. While there is no explanation the body is hidden and
 * one line of words stands in its place.
 */
#include "DSinterface/RepackingWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "DSinterface/SaveFile.h"
#include "DSinterface/Texts.h"
#include "DSinterface/Trace.h"
#include "form/CompanionTexts.h"
#include "form/Pictures.h"
#include "vcl/qt/ImageView.h"

namespace {

// Wide enough for a cell of the map to be ten pixels.
constexpr int MapWidth = 560;

QString FromUtf8(const std::string& Text) { return QString::fromStdString(Text); }

// The table shows all its rows and columns without scrolling.
void FitTable(QTableWidget& Table)
{
    // The size is taken from the headers' present lengths, so columns and rows must have been
    // fitted to their contents first. The hidden vertical header takes no width, but its length is
    // still the sum of the row heights. Columns of 350 pixels in all with a frame of 1 give a
    // width of 352.
    Table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * Table.frameWidth();
    Table.setFixedSize(Table.horizontalHeader()->length() + frame,
                       Table.horizontalHeader()->height() + Table.verticalHeader()->length() + frame);
}

} // namespace

// Builds every widget once, for all records. The words that depend on a record stay empty until
// Show at the end, which therefore has to come after the last widget is made.
TRepackingWindow::TRepackingWindow(FORM::TFormCore& Core, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(Core)
{
    setWindowTitle(Tr(I18N::TText::RepackingTitle));
    setObjectName(QStringLiteral("RepackingWindow"));
    auto* outer = new QVBoxLayout(this);
    lblEmpty = new QLabel(Tr(I18N::TText::NoRepackingYet), this);
    // Before any repacking the window's words are all it has: they take the focus, to be read.
    lblEmpty->setFocusPolicy(Qt::StrongFocus);
    outer->addWidget(lblEmpty);
    // All but lblEmpty lives in this one widget, so that ShowRecord can switch between the two by
    // hiding one of them.
    body_ = new QWidget(this);
    outer->addWidget(body_);
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* pages = new QHBoxLayout;
    btnEarlier = new QPushButton(Tr(I18N::TText::Earlier), body_);
    lblPage = new QLabel(body_);
    lblPage->setAlignment(Qt::AlignCenter);
    btnLater = new QPushButton(Tr(I18N::TText::Later), body_);
    pages->addWidget(btnEarlier);
    pages->addWidget(lblPage, 1);
    pages->addWidget(btnLater);
    layout->addLayout(pages);

    lblTitle = new QLabel(body_);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblTitle->setWordWrap(true);
    layout->addWidget(lblTitle);

    const auto columns = FORM::TRepackingExplain::Columns();
    const auto hints = FORM::TRepackingExplain::ColumnHints();
    // One row for each stack and a last one for the totals.
    Table = new QTableWidget(DSTRUCT::StackCount + 1, static_cast<int>(columns.size()), body_);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        auto* header = new QTableWidgetItem(FromUtf8(columns[c]));
        header->setToolTip(FromUtf8(hints[c]));
        Table->setHorizontalHeaderItem(static_cast<int>(c), header);
    }
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    // The table takes no keyboard focus, so Tab goes past it to the controls.
    Table->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(Table, 0, Qt::AlignLeft);

    lblLegend = new QLabel(FromUtf8(FORM::TRepackingExplain::Legend()), body_);
    lblLegend->setWordWrap(true);
    layout->addWidget(lblLegend);

    lblRule = new QLabel(body_);
    lblRule->setWordWrap(true);
    lblRule->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblRule);

    imgBeforeAfter = new VCL::TImageView(body_);
    layout->addWidget(imgBeforeAfter, 0, Qt::AlignLeft);

    lblMoves = new QLabel(Tr(I18N::TText::Moves), body_);
    layout->addWidget(lblMoves);
    imgFrame = new VCL::TImageView(body_);
    // To a screen reader the animation is its picture and, as its description, the step's words.
    imgFrame->setAccessibleName(lblMoves->text());
    // The bitmap gets the size of its view, for DrawFrame, which is handed the image without a
    // size. DrawBeforeAfter is told its width at each call, so the other picture has only its view
    // fixed here.
    imgFrame->Image().SetBitmapWidth(MapWidth);
    imgFrame->Image().SetBitmapHeight(FORM::ExplainMapHeight);
    imgFrame->setFixedSize(MapWidth, FORM::ExplainMapHeight);
    imgBeforeAfter->setFixedSize(MapWidth, FORM::BeforeAfterHeight);
    layout->addWidget(imgFrame, 0, Qt::AlignLeft);
    lblStep = new QLabel(body_);
    lblStep->setWordWrap(true);
    lblStep->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(lblStep);

    auto* player = new QHBoxLayout;
    btnBack = new QPushButton(Tr(I18N::TText::StepBack), body_);
    btnPlay = new QPushButton(Tr(I18N::TText::Play), body_);
    btnForward = new QPushButton(Tr(I18N::TText::StepForward), body_);
    tbSpeed = new QSlider(Qt::Horizontal, body_);
    tbSpeed->setRange(FORM::PlayerMinSpeed, FORM::PlayerMaxSpeed);
    tbSpeed->setPageStep(1);
    tbSpeed->setTickPosition(QSlider::TicksBelow);
    player->addWidget(btnBack);
    player->addWidget(btnPlay);
    player->addWidget(btnForward);
    player->addSpacing(12);
    lblSpeed = new QLabel(Tr(I18N::TText::Speed), body_);
    // The label names the slider for a screen reader.
    lblSpeed->setBuddy(tbSpeed);
    player->addWidget(lblSpeed);
    player->addWidget(tbSpeed, 1);
    layout->addLayout(player);

    auto* bottom = new QHBoxLayout;
    chbFollow = new QCheckBox(Tr(I18N::TText::Follow), body_);
    btnSave = new QPushButton(Tr(I18N::TText::SavePicture), body_);
    bottom->addWidget(chbFollow);
    bottom->addStretch(1);
    bottom->addWidget(btnSave);
    layout->addLayout(bottom);
    layout->addStretch(1);

    connect(btnEarlier, &QPushButton::clicked, this, &TRepackingWindow::PageEarlier);
    connect(btnLater, &QPushButton::clicked, this, &TRepackingWindow::PageLater);
    connect(btnBack, &QPushButton::clicked, this, &TRepackingWindow::StepBack);
    connect(btnForward, &QPushButton::clicked, this, &TRepackingWindow::StepForward);
    connect(btnPlay, &QPushButton::clicked, this, &TRepackingWindow::TogglePlay);
    connect(tbSpeed, &QSlider::valueChanged, this, &TRepackingWindow::SetSpeed);
    connect(btnSave, &QPushButton::clicked, this, &TRepackingWindow::SaveBeforeAfter);
    // clicked comes from the user alone, not from setChecked, so ShowStep can set the box without
    // sending a command. The slider's valueChanged has no such difference, hence the blocker
    // there.
    connect(chbFollow, &QCheckBox::clicked, this, &TRepackingWindow::SetFollowNewest);
    for (const FORM::TPlayerKey& key : FORM::PlayerKeys()) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key.Keys)), this);
        // The command is copied into the lambda, which is called long after the loop's key is
        // gone.
        connect(shortcut, &QShortcut::activated, this, [this, command = key.Command] { Run(command); });
    }
    // Needed because of the shortcuts above: they hold in the whole window, and would otherwise
    // take their keys from the focused slider.
    tbSpeed->installEventFilter(this);

    Show(true);
}

TRepackingWindow::~TRepackingWindow() = default;

// isVisibleTo asks whether the widget would be seen if this window were shown, so the choice is
// right even before the window opens. If neither widget can take it, the focus stays where it is.
void TRepackingWindow::FocusPlayer()
{
    if (btnPlay->isVisibleTo(this) && btnPlay->isEnabled())
        btnPlay->setFocus();
    else if (lblEmpty->isVisibleTo(this))
        lblEmpty->setFocus();
}

// The speed slider keeps the player's keys for itself, as a slider's own: they move it.
bool TRepackingWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends ShortcutOverride to the focused widget before it tries the shortcuts. Accepting it
    // makes the key arrive as an ordinary key press, which the slider then handles.
    if (watched == tbSpeed && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key and modifiers are compared together, so a key pressed with Ctrl does not match the
        // same key listed without it.
        const QKeySequence pressed(key->keyCombination());
        for (const FORM::TPlayerKey& playerKey : FORM::PlayerKeys())
            if (QKeySequence(QString::fromLatin1(playerKey.Keys)) == pressed) {
                event->accept();
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

// The record goes first: fitting its texts puts back the step's words that lblStep held before,
// perhaps of another record, and ShowStep then writes the right ones.
void TRepackingWindow::Show(bool Explanation)
{
    if (Explanation)
        ShowRecord();
    ShowStep();
}

// The window's title, the table's cells and the play button are not set here, since they depend on
// the record or the player; the closing Show(true) writes them, and measures the texts again, as
// new words may need other heights.
void TRepackingWindow::Retranslate()
{
    lblEmpty->setText(Tr(I18N::TText::NoRepackingYet));
    btnEarlier->setText(Tr(I18N::TText::Earlier));
    btnLater->setText(Tr(I18N::TText::Later));
    const auto columns = FORM::TRepackingExplain::Columns();
    const auto hints = FORM::TRepackingExplain::ColumnHints();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        QTableWidgetItem* header = Table->horizontalHeaderItem(static_cast<int>(c));
        header->setText(FromUtf8(columns[c]));
        header->setToolTip(FromUtf8(hints[c]));
    }
    lblLegend->setText(FromUtf8(FORM::TRepackingExplain::Legend()));
    lblMoves->setText(Tr(I18N::TText::Moves));
    imgFrame->setAccessibleName(lblMoves->text());
    btnBack->setText(Tr(I18N::TText::StepBack));
    btnForward->setText(Tr(I18N::TText::StepForward));
    lblSpeed->setText(Tr(I18N::TText::Speed));
    chbFollow->setText(Tr(I18N::TText::Follow));
    btnSave->setText(Tr(I18N::TText::SavePicture));
    // The core has explained the record shown again in the new language; its player goes on where it was.
    Show(true);
}

const FORM::TRepackingPlayer& TRepackingWindow::Player() const { return core_.Shown().Companions.Player; }

// Null while there is nothing to explain, so callers test it before use. The object is the core's;
// ask again rather than keep the pointer.
const FORM::TRepackingExplain* TRepackingWindow::Explain() const { return core_.Explanation(); }

// The order of the steps matters: cells are filled, columns and rows fitted to them, the table's
// size fixed, and only then are the texts fitted, since they take their width from the table.
void TRepackingWindow::ShowRecord()
{
    const FORM::TRepackingExplain* explain = Explain();
    lblEmpty->setVisible(explain == nullptr);
    body_->setVisible(explain != nullptr);
    if (explain == nullptr) {
        setWindowTitle(Tr(I18N::TText::RepackingTitle));
        return;
    }
    setWindowTitle(FromUtf8(explain->WindowTitle()));
    lblTitle->setText(FromUtf8(explain->Title()));
    for (int row = 0; row <= DSTRUCT::StackCount; ++row) {
        // The loop runs one past the stacks. Were there 10, rows 0 to 9 would be the stacks and
        // row 10 the totals.
        const std::vector<std::string> cells =
            row < DSTRUCT::StackCount ? explain->Row(row) : explain->Totals();
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            auto* item = new QTableWidgetItem(FromUtf8(cells[static_cast<std::size_t>(column)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Read, never chosen: a cell that could be selected would be a stop to a screen
            // reader, and the totals' empty cells stops without a name.
            item->setFlags(Qt::ItemIsEnabled);
            // The table owns its items and deletes the one it replaces, so new items for every
            // record do not pile up.
            Table->setItem(row, column, item);
        }
    }
    Table->resizeColumnsToContents();
    Table->resizeRowsToContents();
    FitTable(*Table);
    lblRule->setText(FromUtf8(explain->Rule()));
    explain->DrawBeforeAfter(imgBeforeAfter->Image(), MapWidth);
    FitToTexts();
}

// Cheap enough in layout terms to run at each step: no label changes its size here, as FitToTexts
// has already made room for the longest step.
void TRepackingWindow::ShowStep()
{
    const FORM::TRepackingPlayer& player = Player();
    // Without an explanation only the drawing and its words are skipped; the controls below are
    // still set from the player.
    if (const FORM::TRepackingExplain* explain = Explain()) {
        lblPage->setText(FromUtf8(FORM::RecordOfCount(player.Record(), player.RecordCount())));
        explain->DrawFrame(player.Step(), imgFrame->Image());
        lblStep->setText(FromUtf8(explain->StepText(player.Step())));
        imgFrame->setAccessibleDescription(lblStep->text());
        TraceLine(QStringLiteral("explain %1/%2 step %3/%4")
                      .arg(player.Record() + 1)
                      .arg(player.RecordCount())
                      .arg(player.Step())
                      .arg(player.StepCount()));
    }
    btnEarlier->setEnabled(player.CanPageEarlier());
    btnLater->setEnabled(player.CanPageLater());
    // Steps count from 0, so there is a way back from step 1 on.
    btnBack->setEnabled(player.Step() > 0);
    btnForward->setEnabled(!player.AtEnd());
    btnPlay->setText(Tr(player.Playing() ? I18N::TText::Pause : I18N::TText::Play));
    chbFollow->setChecked(player.FollowsNewest());
    // Held to the end of the method, it keeps setValue from sending SetSpeed for a speed the
    // player already has.
    const QSignalBlocker quiet(tbSpeed);
    tbSpeed->setValue(player.Speed());
}

// The wrapped texts get the height they need at the width the table sets, the step's the most any
// of its frames needs, so that nothing covers another and the window keeps its size while playing.
// The window takes the height they need, less after a longer record, and keeps its width unless
// they need more.
void TRepackingWindow::FitToTexts()
{
    // The explanation must exist: it is dereferenced untested, and ShowRecord calls this only
    // after its own test for null.
    const FORM::TRepackingExplain& explain = *Explain();
    const int width = std::max(Table->width(), MapWidth);
    // A label's heightForWidth is never below its minimum height: the height a longer text fixed
    // is let go first, or a shorter text would keep it, with blank bands above and below.
    for (QLabel* label : {lblTitle, lblLegend, lblRule, lblStep}) {
        label->setFixedWidth(width);
        label->setMinimumHeight(0);
    }
    for (QLabel* label : {lblTitle, lblLegend, lblRule})
        label->setFixedHeight(label->heightForWidth(width));
    int stepHeight = 0;
    // lblStep itself is the measure, so that font and wrapping are the real ones; its words are
    // kept here and put back after the loop.
    const QString shown = lblStep->text();
    // Step 0 and step StepCount both have words, so a count of 3 means four texts. If they need
    // 16, 32, 16 and 48 pixels, the label is fixed at 48.
    for (int step = 0; step <= explain.StepCount(); ++step) {
        lblStep->setText(FromUtf8(explain.StepText(step)));
        stepHeight = std::max(stepHeight, lblStep->heightForWidth(width));
    }
    lblStep->setText(shown);
    lblStep->setFixedHeight(stepHeight);
    // Layouts normally catch up later, from the event loop. Activating them now, the inner one
    // first, makes minimumSizeHint below reckon with the new heights.
    body_->layout()->activate();
    layout()->activate();
    // With a least width of 600, a window 700 wide stays at 700 and one of 500 grows to 600. The
    // height is set to the least one each time, so a height the user dragged does not last.
    resize(std::max(QWidget::width(), minimumSizeHint().width()), minimumSizeHint().height());
}

// Returns an empty string when there is no explanation to save.
QString TRepackingWindow::SaveBeforeAfter()
{
    if (Explain() == nullptr)
        return {};
    // A copy, so that the picture is still of the record shown at the call should the core move to
    // another while SavePicture runs. The lambda refers to this local, so it must not be kept
    // after the call.
    const FORM::TRepackingExplain explain = *Explain();
    return SAVE::SavePicture(this, Tr(I18N::TText::SaveRepackingTitle),
                             FORM::SuggestedFileName(core_.Model(), FORM::TSaved::BeforeAfter),
                             [&explain](VCL::TImage& Image) { explain.DrawBeforeAfter(Image, MapWidth); });
}
