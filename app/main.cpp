#include <QApplication>
#include <QMessageBox>
#include <iostream>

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
        // The box is gone once closed; a terminal or a session log keeps the reason.
        std::cerr << "dstructs: " << error.what() << '\n';
        QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromUtf8(error.what()));
        return 1;
    }
}
