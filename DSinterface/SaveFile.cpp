/*
 * Turns a drawing or a text into bytes, asks the user for a path and writes the bytes there.
 * Pictures and documents go the same way: a folder and a name are offered, the answer gets the
 * filter's extension if it has none, and SaveBytes writes the file, then remembers its folder or
 * tells the failure. Dialogs and boxes are reached through the one shared Asker(). An empty string
 * means success from WriteFile and ReadFile, but cancelled or failed from the Save functions.
 */
#include "DSinterface/SaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

#include "DSinterface/Texts.h"
#include "DSinterface/Trace.h"
#include "vcl/qt/BitmapImage.h"
#include "vcl/svg/SvgImage.h"

namespace SAVE {

// SuffixOf cuts the extension out of these texts and FormatOf compares SvgFilter whole, so each
// has to keep its "*.ext" right before the closing bracket.
const char* const PngFilter = "PNG (*.png)";
const char* const SvgFilter = "SVG (*.svg)";
const char* const CsvFilter = "CSV (*.csv)";
const char* const StateFilter = "JSON (*.json)";

namespace {

// Filter is changed only when a path was accepted; after a cancel the caller still holds the one
// it passed.
QString AskWithQtDialog(QWidget* Parent, const QString& Title, const QStringList& Filters, QString& Filter,
                        const QString& Offered)
{
    QFileDialog dialog(Parent, Title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(Filters);
    dialog.selectNameFilter(Filter);
    const QFileInfo offered(Offered);
    dialog.setDirectory(offered.absolutePath());
    dialog.selectFile(offered.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    Filter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

QString AskOpenWithQtDialog(QWidget* Parent, const QString& Title, const QStringList& Filters,
                            const QString& Folder)
{
    QFileDialog dialog(Parent, Title, Folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(Filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TellInBox(QWidget* Parent, const QString& Title, const QString& Text)
{
    QMessageBox::warning(Parent, Title, Text);
}

// The extension a filter such as "PNG (*.png)" gives a name typed without one.
QString SuffixOf(const QString& Filter)
{
    // In "PNG (*.png)" the star is at 5 and the bracket at 10, so mid(7, 3) gives png.
    const qsizetype dot = Filter.indexOf(QLatin1String("*."));
    const qsizetype end = Filter.indexOf(QLatin1Char(')'), dot);
    return dot < 0 || end < 0 ? QString() : Filter.mid(dot + 2, end - dot - 2);
}

// With the PNG filter, map becomes map.png, while map.jpg keeps its name: an extension already
// there wins over the filter.
QString WithSuffix(const QString& Path, const QString& Filter)
{
    const QString suffix = SuffixOf(Filter);
    if (suffix.isEmpty() || !QFileInfo(Path).suffix().isEmpty())
        return Path;
    return Path + QLatin1Char('.') + suffix;
}

const char* const LastFolderKey = "save/lastFolder";

// The path a dialog offers: the name, with the extension of the filter offered first, in the
// folder a save of its kind opens in.
QString Offered(bool Document, const std::string& Name, const QString& Filter)
{
    return QDir(StartFolder(Document)).filePath(WithSuffix(QString::fromStdString(Name), Filter));
}

QString SaveBytes(QWidget* Parent, const QString& Title, const QString& Path, const QByteArray& Data)
{
    const QString error = WriteFile(Path, Data);
    if (error.isEmpty()) {
        // Remembered only after a successful write, so a failed save doesn't change where the next
        // dialog opens.
        RememberSaveFolder(QFileInfo(Path).absolutePath());
        TraceLine(QStringLiteral("saved ") + Path);
        return Path;
    }
    const QString told = Tr(I18N::TText::SaveFailed) + QLatin1Char(' ') + Path + QLatin1String(":\n") + error;
    // A trace is one line, so the break is replaced, in a copy because replace works in place. It
    // is written before the box, which holds up this call until closed.
    TraceLine(QStringLiteral("told ") + QString(told).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    Asker().Tell(Parent, Title, told);
    return {};
}

} // namespace

// Unbuffered: Qt's buffer, flushed at the commit, takes a write that stopped part-way (a full
// disk, a limit on a file's size) for a whole one and commits the truncated file. Qt gives no
// reason for such a write either; the system's text for its error is the reason then.
QString WriteFile(const QString& Path, const QByteArray& Data)
{
    QSaveFile file(Path);
    // Cleared first, so that a code left by an earlier call isn't taken for this save's reason.
    errno = 0;
    // A short write counts as a failure: only the full size leads to the commit.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(Data) == Data.size();
    QString error = file.errorString();
    if (written) {
        written = file.commit();
        // The commit can fail too, when the temporary file takes the final name, so its error
        // replaces the one read before.
        error = file.errorString();
    } else {
        file.cancelWriting();
    }
    if (written)
        return {};
    const int code = errno;
    // Qt's own reason comes first. Its placeholder text explains nothing, so the system's code is
    // used instead, and the catalogue's text when that code is 0.
    if (!error.isEmpty() && error != QLatin1String("Unknown error"))
        return error;
    return code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : Tr(I18N::TText::WriteError);
}

QString StartFolder(bool Document)
{
    const QString last = QSettings().value(QLatin1String(LastFolderKey)).toString();
    // A remembered folder that is no longer there is passed over for the standard one.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QStandardPaths::writableLocation(Document ? QStandardPaths::DocumentsLocation
                                                     : QStandardPaths::PicturesLocation);
}

void RememberSaveFolder(const QString& Folder) { QSettings().setValue(QLatin1String(LastFolderKey), Folder); }

// The name wins over the filter: map.SVG is SVG even under the PNG filter, while map.txt follows
// the filter.
TFormat FormatOf(const QString& Path, const QString& Filter)
{
    const QString suffix = QFileInfo(Path).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return TFormat::Svg;
    if (suffix == QLatin1String("png"))
        return TFormat::Png;
    return Filter == QLatin1String(SvgFilter) ? TFormat::Svg : TFormat::Png;
}

QByteArray PictureBytes(TFormat Format, const TDrawing& Draw)
{
    if (Format == TFormat::Svg) {
        // Both images start at 0 by 0, which leaves the size to Draw.
        VCL::TSvgImage image(0, 0);
        Draw(image);
        return QByteArray::fromStdString(image.Svg());
    }
    VCL::TBitmapImage image(0, 0);
    Draw(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.Bitmap().save(&buffer, "PNG");
    return bytes;
}

TAsker& Asker()
{
    // Made on the first call and handed out by reference, so a function replaced in it stays
    // replaced for later calls. The initializers follow the order of TAsker's fields.
    static TAsker asker{AskWithQtDialog, TellInBox, AskOpenWithQtDialog};
    return asker;
}

QString SavePicture(QWidget* Parent, const QString& Title, const std::string& Name, const TDrawing& Draw)
{
    QString filter = QLatin1String(PngFilter);
    const QString chosen =
        Asker().AskPath(Parent, Title, {QLatin1String(PngFilter), QLatin1String(SvgFilter)}, filter,
                        Offered(false, Name, filter));
    if (chosen.isEmpty())
        return {};
    // By now filter is the one chosen in the dialog: map under SVG becomes map.svg, and FormatOf
    // reads SVG from that name.
    const QString path = WithSuffix(chosen, filter);
    return SaveBytes(Parent, Title, path, PictureBytes(FormatOf(path, filter), Draw));
}

namespace {

// A document of one kind, its filter the only one offered.
QString SaveDocument(QWidget* Parent, const QString& Title, const char* Filter, const std::string& Name,
                     const std::string& Text)
{
    QString filter = QLatin1String(Filter);
    const QString chosen = Asker().AskPath(Parent, Title, {filter}, filter, Offered(true, Name, filter));
    if (chosen.isEmpty())
        return {};
    return SaveBytes(Parent, Title, WithSuffix(chosen, filter), QByteArray::fromStdString(Text));
}

} // namespace

QString SaveCsv(QWidget* Parent, const QString& Title, const std::string& Name, const std::string& Csv)
{
    return SaveDocument(Parent, Title, CsvFilter, Name, Csv);
}

QString SaveState(QWidget* Parent, const QString& Title, const std::string& Name, const std::string& Document)
{
    return SaveDocument(Parent, Title, StateFilter, Name, Document);
}

QString ReadFile(const QString& Path, std::size_t Limit, std::string& Bytes)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    // With Limit 1000, a file of 1500 bytes gives 1001, and a size above Limit is the caller's
    // sign that the file is too large. Bytes is left alone on a failure.
    const QByteArray read = file.read(static_cast<qint64>(Limit) + 1);
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    Bytes = read.toStdString();
    return {};
}

} // namespace SAVE
