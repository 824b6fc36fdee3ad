#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace VCL {
class TImage;
}

// Saving what the window shows: a picture as PNG or SVG, the history as CSV.
namespace SAVE {

extern const char* const PngFilter; // "PNG (*.png)"
extern const char* const SvgFilter; // "SVG (*.svg)"
extern const char* const CsvFilter; // "CSV (*.csv)"
extern const char* const StateFilter; // "JSON (*.json)", a state's document

// Writes Data to Path through a temporary file in the same folder that then takes the file's
// name, so that a failed save leaves an old file as it was. Returns the reason of a failure in
// the system's words, or an empty string.
QString WriteFile(const QString& Path, const QByteArray& Data);

// A picture drawn by the pictures' own code on any image: the window's bitmap for PNG, an SVG
// document for SVG.
using TDrawing = std::function<void(VCL::TImage& Image)>;

enum class TFormat { Png, Svg };
// The format a file name asks for by its extension, else the filter chosen.
TFormat FormatOf(const QString& Path, const QString& Filter);
// The file's bytes in that format.
QByteArray PictureBytes(TFormat Format, const TDrawing& Draw);

// Where the dialogs ask and where a failure is told; a test answers them itself. The usual ones
// are Qt's own file dialog (it can be driven from the keyboard under any window manager) and a
// warning box.
struct TAsker {
    // The chosen path (empty when cancelled); Filter in: the filter offered first, out: the one chosen.
    // Offered is the path the dialog suggests: the folder it opens in and the file name in it.
    std::function<QString(QWidget* Parent, const QString& Title, const QStringList& Filters, QString& Filter,
                          const QString& Offered)>
        AskPath;
    std::function<void(QWidget* Parent, const QString& Title, const QString& Text)> Tell;
    // A file to open (empty when cancelled), from Folder.
    std::function<QString(QWidget* Parent, const QString& Title, const QStringList& Filters,
                          const QString& Folder)>
        AskOpenPath;
};
TAsker& Asker();

// The folder a save dialog opens in: where the last save went, remembered between runs
// (QSettings), or the first time the user's pictures folder, for a document the documents folder.
QString StartFolder(bool Document);
void RememberSaveFolder(const QString& Folder);

// Asks for a path, offering Name (without an extension) in the start folder, writes the picture
// there in the format it asks for, and tells a failure. The path written, or an empty string when
// cancelled or failed.
QString SavePicture(QWidget* Parent, const QString& Title, const std::string& Name, const TDrawing& Draw);
QString SaveCsv(QWidget* Parent, const QString& Title, const std::string& Name, const std::string& Csv);
QString SaveState(QWidget* Parent, const QString& Title, const std::string& Name,
                  const std::string& Document);

// Reads up to Limit bytes of the file and one more, so that a larger file is known as such unread
// past it. The reason of a failure in the system's words, or an empty string.
QString ReadFile(const QString& Path, std::size_t Limit, std::string& Bytes);

} // namespace SAVE
