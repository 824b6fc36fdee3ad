// Writes the window's icon at one of the sizes it is drawn for as a PNG, for the desktop entry:
// makeicon <size> <out.png>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

#include "DSinterface/FormIcon.h"
#include "vcl/qt/Look.h"

namespace {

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
    if (argc != 3) {
        std::fprintf(stderr, "usage: makeicon <size> <out.png>\n");
        return 2;
    }
    const QIcon icon = FormIcon();
    const int size = QString::fromLocal8Bit(argv[1]).toInt();
    // A size the icon is not drawn for would come out scaled from another: refuse it instead.
    if (!icon.availableSizes().contains(QSize(size, size))) {
        std::fprintf(stderr, "makeicon: the icon is not drawn at size %s\n", argv[1]);
        return 2;
    }
    if (!icon.pixmap(size, size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "makeicon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
