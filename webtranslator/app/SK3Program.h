// The start of the web translator as its program runs it: the options, the
// user-dictionary link of the settings, the application's start-up and the
// main dialog.
#pragma once
#include <functional>
#include <string>

class CWebTranslatorDlg;

struct SK3Options {
    int browserPort = 9222;
    std::string dataDirectory;  // empty: "data" beside the program
    bool installActivationHook = true;
    bool registerHotKeys = true;
    bool askBeforeClosing = true;
    // Runs instead of the dialog's modal loop when set (the dialog is shown).
    std::function<void(CWebTranslatorDlg&)> run;

    // --remote-debugging-port=N (or --port N) and --data DIR.
    static SK3Options FromArguments(int argc, char** argv);
};

// The drive and folder of the program file, ending in a separator.
std::string GetExeDirectory();
// InitInstance with the real dialog; the program's exit code (0, or 2 when
// the mini dictionaries cannot be read).
int RunWebTranslator(const SK3Options& options);
