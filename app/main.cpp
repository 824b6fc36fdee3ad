#include <QApplication>
#include <QMessageBox>

#include "DSinterface/DSinterface.h"
#include "vcl/qt/Exception.h"
#include "vcl/qt/Look.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    VCL::UseClassicLook();
    try {
        TForm1 form;
        form.show();
        return QApplication::exec();
    } catch (const VCL::Exception& error) {
        QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromUtf8(error.what()));
        return 1;
    }
}
