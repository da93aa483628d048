// The program PomirekDict: the tray pop-up dictionary.
#include "PopupDictApp.h"

#include "Path.h"

#include "DisplayCheck.h"

#include <QApplication>

#include <string>

// Stops with 1 when the display check fails, before Qt starts; otherwise joins the arguments with
// single spaces and hands them to the application object, whose result is the exit code.
int main(int argc, char** argv)
{
    if (!platform::RequireDisplay("PomirekDict"))
        return 1;
    QApplication app(argc, argv);
    std::string commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += std::string(i > 1 ? " " : "") + argv[i];
    std::string program = platform::GetExecutableDir().str();
    // "/opt/x" and "/opt/x/" both give "/opt/x/PomirekDict".
    if (!program.empty() && program.back() != '/')
        program += '/';
    program += "PomirekDict";
    CPopupDictApp popup(program);
    return popup.InitInstance(commandLine);
}
