// The patch engine: runs the update script of the pack against the source
// folder (the old files as shipped) and the destination folder (the
// installation), with CRC checks, folder and file steps and binary patches.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform { class FileMapping; }

// (overall percent, file percent, file name or null, expanded status text).
using PatchProgressFn = std::function<void(int, int, const char*, const char*)>;

// Results of a run.
enum PatchResult {
    PatchOk = 0,
    PatchNoSpace = 1,
    PatchFailed = 2,     // invalid script, missing folder, a step that could not be done
    PatchCrcChanged = 3, // CRC mismatch after the installation was changed
    PatchCrcSkipped = 6, // CRC mismatch before anything was changed
};

// One record of unpacked patch data.
struct PatchPiece {
    uint32_t sourceOffset = 0;
    uint32_t length = 0;
    bool copy = false;
    std::vector<unsigned char> literal;
};

// A whole file opened read-only (mapped); an empty file opens without a view.
class CMappedFile {
public:
    CMappedFile();
    ~CMappedFile();
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const;
    const unsigned char* View() const;
    uint64_t Size() const;

private:
    std::unique_ptr<platform::FileMapping> m_map;
};

// The folder, a separator when it lacks one, and the name ('\' become '/').
std::string MakeFullPath(const std::string& folder, const std::string& name);
// True when a name taken from a script stays inside its folder: not
// absolute, no drive, no ".." component.
bool IsSafeRelativeName(const std::string& name);
// True when a folder on the way from folder to folder/name (the name itself
// not counted) is a symbolic link.
bool PassesThroughLink(const std::string& folder, const std::string& name);

int RunPatchScript(const char* programPath, const char* sourceFolder, const char* destFolder,
                   const PatchProgressFn& progress, FILE* log);

// The L unpacked bytes of a patch data entry; false when the entry cannot
// be opened, read whole or inflated to its full length.
bool LoadPatchData(const char* entryName, std::vector<unsigned char>& out);
// False when the data cannot be loaded or its records do not fill it.
bool LoadPatchRecords(const char* entryName, std::vector<PatchPiece>& pieces);
// 0, or 1 when the destination cannot be written. Copies must lie inside
// the source (checked first: 1 otherwise).
int WritePatchedFile(const std::vector<PatchPiece>& pieces, const CMappedFile& source, const std::string& destPath,
                     const PatchProgressFn& progress, int overall, const char* status);
// 0; 3 when the entry cannot be loaded; 2 when the destination cannot be opened.
int WriteDataFile(const char* entryName, const std::string& destPath);

uint32_t MappedFileCrc32(const CMappedFile& file, const PatchProgressFn& progress, int overall,
                         const char* fileName, const char* status);
// CRC-32 of a file; 0 for an empty or missing file.
uint32_t FileCrc32(const std::string& path, const PatchProgressFn& progress = {}, int overall = 0,
                   const char* status = nullptr);
bool VerifyFileCrc(const std::string& folder, const std::string& name, const char* expectedHex,
                   const PatchProgressFn& progress, int overall, const char* status);
// "\"%08X\"" of the file's CRC-32.
void FormatFileCrc(const std::string& folder, const std::string& name, std::string& out);
bool CopyFileWithProgress(const std::string& source, const std::string& dest, const PatchProgressFn& progress,
                          int overall);
// 0, or 1 when the folder cannot be entered.
int RemoveDirectoryTree(const std::string& path);
bool HasFreeDiskSpace(const std::string& path, uint32_t required);
// Test hook: answers the free bytes of a path instead of the file system
// (false: cannot be read). An empty function restores the file system.
void SetFreeSpaceQueryForTesting(std::function<bool(const std::string&, uint64_t&)> query);

// Gives the owner write access to an existing file or folder (the "normal"
// attributes of the installation's files).
void MakeWritable(const std::string& path);
