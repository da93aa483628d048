// Writing side of the patcher's data: a pack appended to a host file and the
// packed containers of patch data and new files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PackWriterEntry {
    std::string name;               // normalised on writing
    std::vector<unsigned char> data; // the bytes the reader sees
    bool packed = false;             // store zlib-compressed
};

// Appends the entries and the directory to the end of the host file.
// False when the file cannot be written.
bool AppendPack(const std::string& hostPath, const std::vector<PackWriterEntry>& entries);

// The container of patch data and new files: a zlib stream, a reserved
// 32-bit field and the unpacked length.
std::vector<unsigned char> MakePatchContainer(const std::vector<unsigned char>& unpacked);

// One record of patch data: a literal run of bytes, or a copy of a range of
// the old file.
struct PatchRecordDesc {
    bool copy = false;
    uint32_t sourceOffset = 0;
    uint32_t length = 0;                 // copy length
    std::vector<unsigned char> literal;  // literal bytes
};
std::vector<unsigned char> EncodePatchRecords(const std::vector<PatchRecordDesc>& records);

// Records that turn oldData into newData: runs of at least 16 equal bytes
// found through a block index become copies, the rest literals.
std::vector<PatchRecordDesc> DiffFiles(const std::vector<unsigned char>& oldData,
                                       const std::vector<unsigned char>& newData);

// A script written in UTF-8 with any line ends, as the pack holds it: code
// page 1250 with CR LF line ends (a '//' comment ends only at CR LF).
std::string PrepareScriptText(const std::string& utf8);
