// Writes the window's icon as a PNG: at one of the sizes the window has it, for the desktop entry,
// or with --any-size at any size from 16 to 1024, for the web page's manifest:
// makeicon [--any-size] <size> <out.png>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstring>

#include "DSinterface/FormIcon.h"
#include "vcl/qt/Look.h"

namespace {

constexpr int MinAnySize = 16;
constexpr int MaxAnySize = 1024;

// Run by the build without a display: the platform's notes about that are no news.
void OnlyErrors(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    VCL::PreferOffscreen();
    qInstallMessageHandler(OnlyErrors);
    QGuiApplication application(argc, argv);
    const bool anySize = argc == 4 && std::strcmp(argv[1], "--any-size") == 0;
    if (argc != 3 && !anySize) {
        std::fprintf(stderr, "usage: makeicon [--any-size] <size> <out.png>\n");
        return 2;
    }
    const char* sizeText = argv[argc - 2];
    const char* outPath = argv[argc - 1];
    const int size = QString::fromLocal8Bit(sizeText).toInt();
    QPixmap pixmap;
    if (anySize) {
        if (size < MinAnySize || size > MaxAnySize) {
            std::fprintf(stderr, "makeicon: size %s is not within %d to %d\n", sizeText, MinAnySize,
                         MaxAnySize);
            return 2;
        }
        pixmap = FormIconPixmap(size);
    } else {
        const QIcon icon = FormIcon();
        // A size the window's icon does not have would come out scaled from another: refuse it.
        if (!icon.availableSizes().contains(QSize(size, size))) {
            std::fprintf(stderr, "makeicon: the icon is not drawn at size %s\n", sizeText);
            return 2;
        }
        pixmap = icon.pixmap(size, size);
    }
    if (!pixmap.save(QString::fromLocal8Bit(outPath), "PNG")) {
        std::fprintf(stderr, "makeicon: cannot write %s\n", outPath);
        return 1;
    }
    return 0;
}
