// Draws the window in a chosen state and saves it as a PNG, for the README and for looking at
// the window without a display: screenshot <out.png> [stack|queue|system|explain|history|exercises|menu]
// [width] The last four show a companion window (after a repacking) or the pictures' context menu. The window
// speaks the language of the locale, as the program does: LANG=en_GB.UTF-8 for English.
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <cstdio>

#include "DSinterface/DSinterface.h"
#include "DSinterface/ExercisesWindow.h"
#include "DSinterface/HistoryWindow.h"
#include "DSinterface/KeysWindow.h"
#include "DSinterface/RepackingWindow.h"
#include "DSinterface/Translators.h"
#include "i18n/Catalogue.h"
#include "ui_DSinterface.h"
#include "vcl/qt/Exception.h"
#include "vcl/qt/Look.h"

namespace {

void Add(TForm1& form, int stack, int n)
{
    form.ui->tbActive->setValue(stack);
    for (int k = 0; k < n; ++k)
        form.btnStkAddClick();
}

} // namespace

int main(int argc, char* argv[])
{
    VCL::PreferOffscreen();
    QApplication application(argc, argv);
    VCL::UseClassicLook();
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: screenshot <out.png> [stack|queue|system|explain|history|exercises|menu|keys] [width]\n");
        return 2;
    }
    const QString mode = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("system");
    I18N::SetLanguage(I18N::LanguageOfEnvironment());
    const TTranslators translators(I18N::Language());
    try {
        TForm1 form;
        form.SeedRandom(2026);
        form.show();
        if (argc > 3)
            form.resize(QString::fromLocal8Bit(argv[3]).toInt(), form.height());
        QApplication::processEvents();
        if (mode == "queue") {
            form.ui->rbQueue->setChecked(true);
            for (int k = 0; k < 6; ++k)
                form.btnStkAddClick();
            form.btnStkReadClick();
        } else if (mode == "stack") {
            for (int k = 0; k < 7; ++k)
                form.btnStkAddClick();
        } else {
            form.ui->rbNStacks->setChecked(true);
            Add(form, 6, 3);
            Add(form, 1, 7);
            Add(form, 3, 4);
            Add(form, 1, 0);
        }
        QApplication::processEvents();
        QPixmap shot = form.grab();
        if (mode == "explain") {
            // The second repacking, halfway through its moves.
            Add(form, 1, 4);
            TRepackingWindow* window = form.ShowRepackingWindow();
            window->PageEarlier();
            window->PageLater();
            for (int s = 0; s < window->Player().StepCount() / 2; ++s)
                window->StepForward();
            QApplication::processEvents();
            shot = window->grab();
        } else if (mode == "history") {
            form.Core().Undo();
            form.Core().Undo();
            THistoryWindow* window = form.ShowHistoryWindow();
            window->resize(window->width(), 360);
            QApplication::processEvents();
            window->Refresh();
            QApplication::processEvents();
            shot = window->grab();
        } else if (mode == "exercises") {
            // A task of the first kind answered with F and two stacks' first cells, one of them wrong.
            TExercisesWindow* window = form.ShowExercisesWindow();
            window->edSeed->setText(QStringLiteral("2026"));
            emit window->edSeed->returnPressed();
            FORM::TExerciseSession& session = window->Session();
            const FORM::TExerciseSolution& solution = session.Exercise().Solution();
            session.Type(0, std::to_string(solution.FreeCells));
            session.Type(2, std::to_string(solution.FirstCells[1] + 1));
            session.Check();
            session.SelectStack(2);
            window->Render();
            // All of the task in view, unscrolled.
            const auto* scroll = window->findChild<QScrollArea*>();
            const int around = window->height() - scroll->viewport()->height();
            window->resize(window->width(),
                           around + scroll->widget()->heightForWidth(scroll->viewport()->width()));
            QApplication::processEvents();
            shot = window->grab();
        } else if (mode == "keys") {
            TKeysWindow* window = form.ShowKeysWindow();
            QApplication::processEvents();
            shot = window->grab();
        } else if (mode == "menu") {
            // The menu as it opens over the chain, drawn onto the window.
            QMenu* menu = form.CommandMenu(&form);
            menu->popup(form.mapToGlobal(QPoint(60, 90)));
            QApplication::processEvents();
            const QPixmap items = menu->grab();
            QPixmap canvas(std::max(shot.width(), 60 + items.width()),
                           std::max(shot.height(), 90 + items.height()));
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            painter.drawPixmap(0, 0, shot);
            painter.drawPixmap(60, 90, items);
            painter.end();
            menu->close();
            shot = canvas;
        }
        if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const VCL::Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
