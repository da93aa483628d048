// FileMapping: a whole file opened read-only, mapped with mmap or read into
// memory.
#pragma once
#include "WinTypes.h"

#include <cstddef>
#include <vector>

namespace platform {

// The bytes of one file for reading. The mapped form shares pages with the
// page cache; the in-memory form holds a private copy. A mapped file that
// another process truncates while it is mapped makes reads past the new end
// fault, so data files are replaced by rename, never rewritten in place.
class FileMapping {
public:
    enum class Mode {
        Map,           // mmap; falls back to reading when the file cannot be mapped
        ReadIntoMemory // always read the whole file into memory
    };

    FileMapping() = default;
    // Opens the file; throws CFileException* (fileNotFound for a missing
    // file, accessDenied for a folder or an unreadable file, invalidFile for
    // something that is not a regular file).
    explicit FileMapping(const char* path, Mode mode = Mode::Map);
    ~FileMapping();

    FileMapping(FileMapping&& other) noexcept;
    FileMapping& operator=(FileMapping&& other) noexcept;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    // Opens the file (closing what was open); throws as the constructor.
    void Open(const char* path, Mode mode = Mode::Map);
    void Close();

    bool IsOpen() const { return m_open; }
    // True when the bytes are mapped rather than copied.
    bool IsMapped() const { return m_map != nullptr; }
    // Never null once open, also for an empty file.
    const BYTE* data() const;
    size_t size() const { return m_size; }

private:
    void Reset() noexcept;

    void* m_map = nullptr;       // mmap region, or null
    std::vector<BYTE> m_copy;    // in-memory form
    size_t m_size = 0;
    bool m_open = false;
};

} // namespace platform
