// The edition 3.1 program DV: the application object's start-up, the event
// loop and the exit.
#include "App31.h"

#include "ShellUtils.h"

#include "DisplayCheck.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Message boxes for the application object.
class CMessageBoxes : public CAppUserInterface {
public:
    void ShowError(const QString& text) override
    {
        QMessageBox::critical(nullptr, QString::fromUtf8(kProgramTitle), text);
    }
    void ShowInformation(const QString& text) override
    {
        QMessageBox::information(nullptr, QString::fromUtf8(kProgramTitle), text);
    }
    bool AskYesNo(const QString& text) override
    {
        return QMessageBox::question(nullptr, QString::fromUtf8(kProgramTitle), text) == QMessageBox::Yes;
    }
    bool ShowHelp(const CString&, const CString&) override { return false; }
};

} // namespace

int main(int argc, char** argv)
{
    if (!platform::RequireDisplay("DV"))
        return 1;
    QApplication application(argc, argv);
    CMessageBoxes boxes;
    Edition31::CTranslatorApp app;
    app.SetUserInterface(&boxes);
    int result = 0;
    if (app.InitInstance()) {
        app.AskFirstStartQuestion();
        result = 0;
    }
    app.ExitInstance();
    return result;
}
