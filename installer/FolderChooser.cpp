// The folder chooser's logic without its dialog.
#include "FolderChooser.h"

#include "InstallEngine.h"

#include <cstdlib>
#include <sys/stat.h>

namespace installer {

namespace {

// Replaces the first %s and leaves other percent signs as plain text; a pattern without %s comes
// back unchanged.
std::string Format(const std::string& pattern, const std::string& path)
{
    std::string text = pattern;
    std::size_t pos = text.find("%s");
    if (pos != std::string::npos)
        text.replace(pos, 2, path);
    return text;
}

} // namespace

void FolderChooser::Prepare(InfFile* inf, const std::string& programPathSubfolder, const std::string& defaultFolder)
{
    InfCursor c;
    // Without the key, the texts keep the values they had before.
    if (FindInfSection(inf, "InstallerSetup", "GetFolderMsgs", c)) {
        title = GetInfFieldText(c, 1);
        caption = GetInfFieldText(c, 2);
        cannotCreate = GetInfFieldText(c, 3);
        useExisting = GetInfFieldText(c, 4);
        cancelText = GetInfFieldText(c, 5);
    }
    programPath = InfPath(programPathSubfolder);
    installFolder = InfPath(defaultFolder);
    accepted = false;
}

std::string FolderChooser::ListedFolder(const std::string& path) const
{
    std::string p = InfPath(path);
    if (!programPath.empty()) {
        // The last occurrence counts. With programPath "Games/App", a p of "/opt/Games/App" gives
        // "/opt", and "/Games/App" gives "/".
        std::size_t at = p.rfind("/" + programPath);
        if (at != std::string::npos)
            return at == 0 ? std::string("/") : p.substr(0, at);
    }
    std::size_t slash = p.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : p.substr(0, slash);
}

std::string FolderChooser::StartFolder() const
{
    std::string p = InfPath(installFolder);
    struct stat st;
    // Climbs one folder per round: if just /opt exists, "/opt/a/b" is tried, then "/opt/a", then
    // "/opt". A relative path skips the loop and gets the home folder.
    while (!p.empty() && p[0] == '/') {
        if (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return p;
        // Cutting "/" would give "/" again, so the loop has to end here.
        if (p == "/")
            break;
        const std::size_t slash = p.rfind('/');
        p = slash == 0 ? std::string("/") : p.substr(0, slash);
    }
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string("/");
}

std::string FolderChooser::PathAfterPick(const std::string& folder) const
{
    std::string p = InfPath(folder);
    AppendBackslash(p);
    return p + programPath;
}

bool FolderChooser::ValidateFolder(const std::string& path, ISetupPrompt* prompt)
{
    // Cleared first, so that every refusal below leaves it false; installFolder keeps its former
    // value until a folder is accepted.
    accepted = false;
    std::string p = InfPath(path);
    // "/opt/app//" becomes "/opt/app", while "/" alone is kept.
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    if (p.empty() || p[0] != '/' || !HasNoParentStep(p)) {
        // Only a full path without parent steps names the folder unambiguously.
        if (prompt)
            prompt->ShowMessage(caption, Format(cannotCreate, path));
        return false;
    }
    struct stat st;
    bool exists = ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (!exists) {
        // A plain file at p counts as missing above, so it comes here as well. A new folder is
        // created without a question.
        if (!CreateDirectoryChain(0, p)) {
            if (prompt)
                prompt->ShowMessage(caption, Format(cannotCreate, p));
            return false;
        }
    } else if (!useExistingWithoutAsking && (!prompt || !prompt->Confirm(caption, Format(useExisting, p)))) {
        // Without a prompt there is nobody to ask, so an existing folder is refused unless
        // useExistingWithoutAsking is set.
        return false;
    }
    // Stores the cleaned path, which can differ from the text passed in.
    installFolder = p;
    accepted = true;
    return true;
}

} // namespace installer
