// The translator program DV3: the application object's start-up, the event
// loop and the shutdown.
#include "TranslatorApp.h"

#include "ShellUtils.h"

#include "CException.h"
#include "DisplayCheck.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    if (!platform::RequireDisplay("DV3"))
        return 1;
    QApplication application(argc, argv);
    CTranslatorApp app;
    SetTranslatorApp(&app);
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    int result = 0;
    try {
        if (app.InitInstance(arguments))
            result = application.exec();
    } catch (CException* e) {
        // A start-up step failed: say so instead of ending silently. (The
        // engine loads behind the shown window and reports its own failure.)
        char message[512] = {};
        e->GetErrorMessage(message, sizeof message);
        e->Delete();
        QMessageBox::critical(nullptr, QString::fromUtf8(kProgramTitle), QString::fromLocal8Bit(message));
        result = 1;
    }
    app.ExitInstance();
    SetTranslatorApp(nullptr);
    return result;
}
