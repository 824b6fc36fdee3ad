#include "DSinterface/RepackingWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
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
    Table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * Table.frameWidth();
    Table.setFixedSize(Table.horizontalHeader()->length() + frame,
                       Table.horizontalHeader()->height() + Table.verticalHeader()->length() + frame);
}

} // namespace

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
    Table = new QTableWidget(DSTRUCT::StackCount + 1, static_cast<int>(columns.size()), body_);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        auto* header = new QTableWidgetItem(FromUtf8(columns[c]));
        header->setToolTip(FromUtf8(hints[c]));
        Table->setHorizontalHeaderItem(static_cast<int>(c), header);
    }
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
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
    tbSpeed->setValue(player_.Speed());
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
    connect(chbFollow, &QCheckBox::clicked, this, &TRepackingWindow::SetFollowNewest);
    connect(&timer_, &QTimer::timeout, this, &TRepackingWindow::Tick);
    for (const FORM::TPlayerKey& key : FORM::PlayerKeys()) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key.Keys)), this);
        connect(shortcut, &QShortcut::activated, this, [this, command = key.Command] { Run(command); });
    }
    tbSpeed->installEventFilter(this);

    Refresh();
}

TRepackingWindow::~TRepackingWindow() = default;

void TRepackingWindow::Run(FORM::TPlayerCommand Command)
{
    switch (Command) {
    case FORM::TPlayerCommand::StepBack: StepBack(); return;
    case FORM::TPlayerCommand::StepForward: StepForward(); return;
    case FORM::TPlayerCommand::Rewind: player_.Rewind(); break;
    case FORM::TPlayerCommand::ToEnd: player_.ToEnd(); break;
    }
    ShowStep();
}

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
    if (watched == tbSpeed && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const FORM::TPlayerKey& playerKey : FORM::PlayerKeys())
            if (QKeySequence(QString::fromLatin1(playerKey.Keys)) == pressed) {
                event->accept();
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

// A record that has only moved in the list, its older ones dropped, keeps its explanation and frame.
void TRepackingWindow::Refresh()
{
    const int count = static_cast<int>(core_.Repackings().size());
    if (!player_.SetRecords(count, core_.RepackingsDropped()) && shownRecord_ >= 0)
        shownRecord_ = player_.Record();
    ShowRecord();
}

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
    // The record shown is explained again in the new language; its player goes on where it was.
    ShowRecord();
}

// A record is explained again only when another one is shown: the player keeps its frame.
void TRepackingWindow::ShowRecord()
{
    const int record = player_.Record();
    const bool any = record >= 0;
    lblEmpty->setVisible(!any);
    body_->setVisible(any);
    if (!any) {
        setWindowTitle(Tr(I18N::TText::RepackingTitle));
        explain_.reset();
        shownRecord_ = -1;
        timer_.stop();
        return;
    }
    const DSTRUCT::TRepacking& shown = core_.Repackings()[static_cast<std::size_t>(record)];
    if (record != shownRecord_ || FORM::ExplainsAnother(explain_.get(), shown) ||
        player_.StepCount() != explain_->StepCount()) {
        const bool retold = record == shownRecord_ && FORM::InAnotherLanguage(explain_.get(), shown);
        shownRecord_ = record;
        explain_ = std::make_unique<FORM::TRepackingExplain>(shown);
        if (retold)
            player_.Retell(explain_->StepCount());
        else
            player_.SetStepCount(explain_->StepCount());
        setWindowTitle(FromUtf8(explain_->WindowTitle()));
        lblTitle->setText(FromUtf8(explain_->Title()));
        for (int row = 0; row <= DSTRUCT::StackCount; ++row) {
            const std::vector<std::string> cells =
                row < DSTRUCT::StackCount ? explain_->Row(row) : explain_->Totals();
            for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
                auto* item = new QTableWidgetItem(FromUtf8(cells[static_cast<std::size_t>(column)]));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Read, never chosen: a cell that could be selected would be a stop to a screen
                // reader, and the totals' empty cells stops without a name.
                item->setFlags(Qt::ItemIsEnabled);
                Table->setItem(row, column, item);
            }
        }
        Table->resizeColumnsToContents();
        Table->resizeRowsToContents();
        FitTable(*Table);
        lblRule->setText(FromUtf8(explain_->Rule()));
        explain_->DrawBeforeAfter(imgBeforeAfter->Image(), MapWidth);
        FitToTexts();
    }
    lblPage->setText(FromUtf8(FORM::RecordOfCount(record, player_.RecordCount())));
    ShowStep();
}

void TRepackingWindow::ShowStep()
{
    if (explain_) {
        explain_->DrawFrame(player_.Step(), imgFrame->Image());
        lblStep->setText(FromUtf8(explain_->StepText(player_.Step())));
        imgFrame->setAccessibleDescription(lblStep->text());
        TraceLine(QStringLiteral("explain %1/%2 step %3/%4")
                      .arg(player_.Record() + 1)
                      .arg(player_.RecordCount())
                      .arg(player_.Step())
                      .arg(player_.StepCount()));
    }
    if (player_.Playing())
        timer_.start(player_.IntervalMs());
    else
        timer_.stop();
    ShowButtons();
}

void TRepackingWindow::ShowButtons()
{
    btnEarlier->setEnabled(player_.CanPageEarlier());
    btnLater->setEnabled(player_.CanPageLater());
    btnBack->setEnabled(player_.Step() > 0);
    btnForward->setEnabled(!player_.AtEnd());
    btnPlay->setText(Tr(player_.Playing() ? I18N::TText::Pause : I18N::TText::Play));
    chbFollow->setChecked(player_.FollowsNewest());
}

// The wrapped texts get the height they need at the width the table sets, the step's the most any
// of its frames needs, so that nothing covers another and the window keeps its size while playing.
// The window takes the height they need, less after a longer record, and keeps its width unless
// they need more.
void TRepackingWindow::FitToTexts()
{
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
    const QString shown = lblStep->text();
    for (int step = 0; step <= explain_->StepCount(); ++step) {
        lblStep->setText(FromUtf8(explain_->StepText(step)));
        stepHeight = std::max(stepHeight, lblStep->heightForWidth(width));
    }
    lblStep->setText(shown);
    lblStep->setFixedHeight(stepHeight);
    body_->layout()->activate();
    layout()->activate();
    resize(std::max(QWidget::width(), minimumSizeHint().width()), minimumSizeHint().height());
}

void TRepackingWindow::PageTo(int Record)
{
    if (player_.PageTo(Record))
        ShowRecord();
}

void TRepackingWindow::PageEarlier()
{
    if (player_.PageEarlier())
        ShowRecord();
}

void TRepackingWindow::PageLater()
{
    if (player_.PageLater())
        ShowRecord();
}

void TRepackingWindow::StepForward()
{
    player_.StepForward();
    ShowStep();
}

void TRepackingWindow::StepBack()
{
    player_.StepBack();
    ShowStep();
}

void TRepackingWindow::TogglePlay()
{
    player_.TogglePlay();
    ShowStep();
}

void TRepackingWindow::SetSpeed(int Level)
{
    player_.SetSpeed(Level);
    if (player_.Playing())
        timer_.start(player_.IntervalMs());
}

void TRepackingWindow::SetFollowNewest(bool Follow)
{
    player_.SetFollowNewest(Follow);
    Refresh();
}

void TRepackingWindow::Tick()
{
    player_.Tick();
    ShowStep();
}

QString TRepackingWindow::SaveBeforeAfter()
{
    if (!explain_)
        return {};
    const FORM::TRepackingExplain explain = *explain_;
    return SAVE::SavePicture(this, Tr(I18N::TText::SaveRepackingTitle),
                             FORM::SuggestedFileName(core_.Model(), FORM::TSaved::BeforeAfter),
                             [&explain](VCL::TImage& Image) { explain.DrawBeforeAfter(Image, MapWidth); });
}
