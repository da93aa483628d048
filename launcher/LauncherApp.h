// CLauncherApp: the launcher's application object (base folder from the
// command line or the program's own folder), and the start of the launcher of
// the chosen interface language.
#pragma once

#include "CString.h"

#include <functional>

class ILauncherSystem;

// Controls of the language dialog and what each starts below the base folder.
enum : int { IDC_POLISH = 1018, IDC_ENGLISH = 1019 };
enum : int { IDD_LANGUAGE = 156, IDB_ENGLISH_CHOICE = 161, IDB_POLISH_CHOICE = 162 };

struct LanguageChoice
{
    int buttonId;
    const char* folder;  // made current while the program starts
    const char* program; // started without waiting
};
inline constexpr LanguageChoice kPolishChoice = {IDC_POLISH, "Setup.pl/", "Setup.pl/Start"};
inline constexpr LanguageChoice kEnglishChoice = {IDC_ENGLISH, "Setup.en/", "Setup.en/Start"};

class CLauncherApp
{
public:
    // The command line without the program's name. Everything after the first
    // "-path " (with its blank) to the end is the base folder, every double
    // quote removed and "\" read as "/"; it is used exactly as written, so it
    // must end with a separator. Text before "-path " is ignored.
    void ParseCommandLine(const CString& commandLine);

    // The base folder when one was given, else the program's own folder
    // ending with "/".
    CString GetBaseDirectory() const;
    // The base folder as given; "" when none was.
    const CString& GetGivenBaseDirectory() const { return m_baseDirectory; }

    // Start-up: reads the command line, runs the language dialog (modal) and
    // answers false: the program ends when the dialog closes.
    bool InitInstance(const CString& commandLine, const std::function<void()>& runLanguageDialog);

    // argv[1..] joined with blanks: the command line as the program got it.
    static CString JoinCommandLine(int argc, const char* const* argv);

private:
    CString m_baseDirectory;
};

// The language whose launcher lives in the folder: its last component is
// that language's folder ("Setup.pl", "Setup.en"); null for any other folder.
// Started from such a folder, Start is that language's launcher and shows
// the disc menu; elsewhere it offers the choice of language.
const LanguageChoice* LanguageOfLauncherFolder(const CString& folder);

// The single application object.
CLauncherApp& GetLauncherApp();

// Starts the language's launcher: remembers the current folder, makes base +
// folder current, starts base + program without waiting (its path is its only
// argument), and restores the current folder. Answers the start's result (0
// started, -1 not, also when the program is not there).
int StartLanguageLauncher(ILauncherSystem& system, const CString& base, const LanguageChoice& choice);
