// CLauncherApp: the launcher's application object and the start of the
// launcher of the chosen interface language.
#include "LauncherApp.h"

#include "LauncherSystem.h"
#include "Path.h"

// Settles the base folder at start-up and starts the launcher of one language from it.
// InitInstance parses the command line before running the dialog, so GetBaseDirectory can already
// answer with the given folder. That folder is kept in the application object; a line without
// "-path " leaves it unchanged.
void CLauncherApp::ParseCommandLine(const CString& commandLine)
{
    const std::string& line = commandLine.str();
    size_t at = line.find("-path ");
    if (at == std::string::npos)
        return;
    std::string folder;
    // The 6 skips "-path " itself. For -path "D:\Disc\" the folder becomes D:/Disc/.
    for (char ch : line.substr(at + 6)) {
        if (ch != '"')
            folder += ch;
    }
    m_baseDirectory = platform::NormalizeSlashes(CString(folder));
}

CString CLauncherApp::GetBaseDirectory() const
{
    if (!m_baseDirectory.IsEmpty())
        return m_baseDirectory;
    CString dir = platform::GetExecutableDir();
    return dir.IsEmpty() ? CString() : platform::EnsureTrailingSlash(dir);
}

bool CLauncherApp::InitInstance(const CString& commandLine, const std::function<void()>& runLanguageDialog)
{
    ParseCommandLine(commandLine);
    if (runLanguageDialog)
        runLanguageDialog();
    return false;
}

CString CLauncherApp::JoinCommandLine(int argc, const char* const* argv)
{
    CString line;
    // Starts at 1 to leave out the program's name. Arguments are joined without quoting, and
    // ParseCommandLine reads to the end of the line, so a folder with blanks survives.
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

CLauncherApp& GetLauncherApp()
{
    static CLauncherApp app;
    return app;
}

const LanguageChoice* LanguageOfLauncherFolder(const CString& folder)
{
    const CString name = platform::GetFileName(platform::StripTrailingSlash(folder));
    for (const LanguageChoice* choice : {&kPolishChoice, &kEnglishChoice}) {
        CString own(choice->folder);
        // Both names lose their trailing slash before the comparison, as the folder constants end
        // with one.
        own = platform::StripTrailingSlash(own);
        if (name == own)
            return choice;
    }
    return nullptr;
}

int StartLanguageLauncher(ILauncherSystem& system, const CString& base, const LanguageChoice& choice)
{
    if (!system.FileExists(base + choice.program))
        return -1;
    CString remembered = system.GetCurrentDirectory();
    system.SetCurrentDirectory(base + choice.folder);
    CString program = base + choice.program;
    int result = system.Spawn(program, {program}, false);
    // Restoring at once does not disturb the started program, which has its own current folder by
    // then.
    if (!remembered.IsEmpty())
        system.SetCurrentDirectory(remembered);
    return result;
}
