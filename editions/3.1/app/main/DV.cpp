// The edition 3.1 program DV: the application object's start-up, its
// windows, the event loop and the exit.
#include "App31.h"

#include "ShellUtils.h"

#include "CException.h"
#include "DisplayCheck.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Message boxes and the help window for the application object.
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
    // The question with the buttons of the Polish interface.
    bool AskYesNo(const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, QString::fromUtf8(kProgramTitle), text);
        QPushButton* yes = box.addButton(QString::fromUtf8("&Tak"), QMessageBox::YesRole);
        box.addButton(QString::fromUtf8("&Nie"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.exec();
        return box.clickedButton() == yes;
    }
    // Help pages in HTML open in the desktop's browser; anything else (a
    // missing page, compiled help) cannot be shown: false, and the caller
    // says that the help is not installed.
    bool ShowHelp(const CString& path, const CString& topic) override
    {
        (void)topic;
        const QString file = QStringFromPath(path);
        if (!QFile::exists(file) || !file.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
            return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    }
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
    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    int result = 0;
    try {
        if (app.InitInstance() && app.InitWindows(arguments))
            result = application.exec();
    } catch (CException* e) {
        // The engine's data could not be loaded: say so instead of ending silently.
        char message[512] = {};
        e->GetErrorMessage(message, sizeof message);
        e->Delete();
        QMessageBox::critical(nullptr, QString::fromUtf8(kProgramTitle), QString::fromLocal8Bit(message));
        result = 1;
    }
    app.ExitInstance();
    return result;
}
