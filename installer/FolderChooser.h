// The folder chooser's logic: where it opens, the path a picked folder
// gives, and the check that accepts a folder for the installation.
#pragma once
#include "InfFile.h"
#include "SetupHost.h"

#include <string>

namespace installer {

struct FolderChooser {
    // GetFolderMsgs: title, caption, cannot-create text (%s), use-existing
    // question (%s), Cancel text.
    std::string title, caption, cannotCreate, useExisting, cancelText;
    std::string programPath;   // appended to every folder picked
    std::string installFolder; // the accepted folder is written here
    bool accepted = false;
    bool useExistingWithoutAsking = false;

    // Reads GetFolderMsgs and clears the accepted mark.
    void Prepare(InfFile* inf, const std::string& programPathSubfolder, const std::string& defaultFolder);
    // The folder whose subfolders the chooser lists for a path: the path cut
    // before the ProgramPath subfolder when it holds it, else at its last
    // separator; "" for a path without one.
    std::string ListedFolder(const std::string& path) const;
    // Where the chooser opens: the nearest existing folder on the way up from
    // the proposed installation folder, else the home folder.
    std::string StartFolder() const;
    // The path shown after picking a folder: the folder, a separator and the
    // ProgramPath subfolder.
    std::string PathAfterPick(const std::string& folder) const;
    // Creates a missing folder (or asks about an existing one) and accepts
    // it; a refusal clears the accepted mark.
    bool ValidateFolder(const std::string& path, ISetupPrompt* prompt);
};

} // namespace installer
