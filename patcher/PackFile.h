// The pack-aware file layer: named entries appended behind a host file, read
// through the same calls that fall back to the file system.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Marks a pack entry record, so that it is told apart from a C stream.
constexpr uint32_t kPackEntryMarker = 0x10293847;

// One directory entry of a registered pack.
struct PackEntry {
    uint32_t marker = kPackEntryMarker;
    std::string name;          // normalised, as stored in the directory
    uint32_t dataOffset = 0;   // from the start of the host file
    uint32_t size = 0;         // length as the reader sees it
    uint32_t position = 0;     // shared read position, 0..size
    FILE* stream = nullptr;    // the pack's stream, or a text-mode stream of its own
    uint32_t packedLength = 0; // 0: stored as is; else zlib data of this length
};

// A handle of the layer: a C stream or a PackEntry.
using PackHandle = void*;

// Registers the file as a pack. Returns the sum of the entry sizes; 0 when
// the file cannot be opened or carries no valid directory (nothing is
// registered then); -1 when the registry cannot grow.
int OpenPack(const char* path);
// Unregisters the first pack registered under path (compared upper-cased).
// 0 when one was closed, -1 when none is registered.
int ClosePack(const char* path);
// Number of registered packs.
int GetPackCount();

// Turns '/' into '\', removes "..\" with the component before it, upper-cases.
std::string NormalizePackName(const char* name);

// fopen with the mode string of the C run time; a matching pack entry is
// answered first. Entries are read-only: a write mode never opens one.
PackHandle PackFopen(const char* name, const char* mode);
int PackFclose(PackHandle handle);
int PackFseek(PackHandle handle, long offset, int origin);
long PackFtell(PackHandle handle);
size_t PackFread(void* buffer, size_t size, size_t count, PackHandle handle);
// True when the handle is an entry of a registered pack.
bool IsPackEntry(PackHandle handle);
// The C stream of a handle that is not a pack entry (null for an entry).
FILE* PackStream(PackHandle handle);

// The file-system path that the fall-back opens for a normalised name:
// separators become '/', and each component is matched without regard to
// case when the exact one is missing; a file to be created that has no
// match keeps the upper-case name.
std::string ResolveFallbackPath(const std::string& normalised, bool forCreate);
