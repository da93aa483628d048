// Record files of packed blocks: creation, appending, reading and closing.
#include "ArchiveFile.h"

#include "StrException.h"

#include <cstring>
#include <ctime>
#include <memory>

namespace {

// Size 0 succeeds without touching data, so callers may pass a null pointer for an absent header
// or trailer.
bool WriteAll(std::FILE* f, const void* data, size_t size) {
    return size == 0 || std::fwrite(data, 1, size, f) == size;
}

bool ReadAll(std::FILE* f, void* data, size_t size) {
    return size == 0 || std::fread(data, 1, size, f) == size;
}

bool WriteInt(std::FILE* f, int value) {
    BYTE b[4];
    PutPackedInt(b, value);
    return WriteAll(f, b, 4);
}

// On a short read value is left as it was.
bool ReadInt(std::FILE* f, int& value) {
    BYTE b[4];
    if (!ReadAll(f, b, 4)) return false;
    value = GetPackedInt(b);
    return true;
}

}  // namespace

CArchiveFile::~CArchiveFile() {
    // A file still open for writing gets its closing numbers here too, but the result is lost; a
    // caller who needs to know of write errors must call Close itself.
    Close();
}

void CArchiveFile::FormatTextHeader(long long clockSeconds, char out[kTextHeaderSize]) {
    // Zeroes the whole block first, so the bytes after the text are defined when all
    // kTextHeaderSize of them are written.
    std::memset(out, 0, kTextHeaderSize);
    const std::time_t t = static_cast<std::time_t>(clockSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_mon counts from 0, hence the + 1. tm_year counts from 1900, so 2024 is 124 and 124 % 100
    // prints 24.
    std::snprintf(out, kTextHeaderSize, "Archive File\nCreation time: %02d/%02d/%02d %02d:%02d:%02d \n", tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_year % 100, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

// Lays down the text header, the header size and the header; records follow from there. Returns 1
// when the file cannot be opened and 2 when writing the start fails.
int CArchiveFile::Create(const char* path, const void* header, int headerSize, int option) {
    Close();
    m_nPackOption = option == 1 ? 1 : 0;
    m_nRecordCount = 0;
    m_nRecordsRead = 0;
    m_pFile = path ? std::fopen(path, "wb") : nullptr;
    if (!m_pFile) return 1;
    m_nMode = modeWrite;

    char text[kTextHeaderSize];
    FormatTextHeader(static_cast<long long>(std::time(nullptr)), text);
    // A null header or a size of 0 or less is stored as size 0.
    const int size = header && headerSize > 0 ? headerSize : 0;
    if (!WriteAll(m_pFile, text, kTextHeaderSize) || !WriteInt(m_pFile, size) ||
        !WriteAll(m_pFile, header, static_cast<size_t>(size)))
        return 2;
    m_nFirstRecord = std::ftell(m_pFile);
    return 0;
}

// Returns the offset where the record starts, which Seek accepts once the file is open for
// reading, or -1 on failure.
long CArchiveFile::AppendRecord(CPackable* object) {
    if (m_nMode != modeWrite || !m_pFile || !object) return -1;
    const long position = std::ftell(m_pFile);
    if (position < 0) return -1;
    BYTE* block = nullptr;
    const int size = object->Pack(&block, m_nPackOption);
    // Takes over the array Pack allocated, so it is freed on each way out.
    std::unique_ptr<BYTE[]> owned(block);
    if (size < 0 || !WriteAll(m_pFile, block, static_cast<size_t>(size))) return -1;
    ++m_nRecordCount;
    return position;
}

int CArchiveFile::Close(const void* trailer, int trailerSize) {
    if (!m_pFile) {
        m_nMode = modeClosed;
        return 1;
    }
    bool ok = true;
    if (m_nMode == modeWrite) {
        const int size = trailer && trailerSize > 0 ? trailerSize : 0;
        // The order matters to Open: trailer size and record count must be the last 8 bytes, as it
        // finds the trailer by counting back from the end.
        ok = WriteAll(m_pFile, trailer, static_cast<size_t>(size)) && WriteInt(m_pFile, size) &&
             WriteInt(m_pFile, m_nRecordCount);
    }
    // Buffered data may only reach the disk here, so a failing fclose counts as a failed write.
    if (std::fclose(m_pFile) != 0) ok = false;
    m_pFile = nullptr;
    m_nMode = modeClosed;
    return ok ? 0 : 2;
}

int CArchiveFile::Open(const char* path, BYTE** header, int* headerSize, BYTE** trailer, int* trailerSize) {
    Close();
    // The outputs are cleared before anything can fail, and the buffers are handed over only at
    // the end, so after an error the caller has nothing to free.
    if (header) *header = nullptr;
    if (trailer) *trailer = nullptr;
    if (headerSize) *headerSize = 0;
    if (trailerSize) *trailerSize = 0;
    m_pFile = path ? std::fopen(path, "rb") : nullptr;
    if (!m_pFile) return 1;

    std::unique_ptr<BYTE[]> headerBuf, trailerBuf;
    auto fail = [this]() {
        std::fclose(m_pFile);
        m_pFile = nullptr;
        m_nMode = modeClosed;
        return 2;
    };

    // Text header (not checked), then the end of the file.
    char text[kTextHeaderSize];
    if (!ReadAll(m_pFile, text, kTextHeaderSize)) return fail();
    if (std::fseek(m_pFile, 0, SEEK_END) != 0) return fail();
    const long length = std::ftell(m_pFile);
    // The least file: text header, header size, trailer size, record count.
    constexpr long kMinLength = kTextHeaderSize + 12;
    if (length < kMinLength || std::fseek(m_pFile, length - 8, SEEK_SET) != 0) return fail();
    int tSize = 0, count = 0;
    if (!ReadInt(m_pFile, tSize) || !ReadInt(m_pFile, count)) return fail();
    // Whatever exceeds the least length is shared by header, records and trailer. With 100 bytes
    // more, a trailer size of 101 is refused.
    if (tSize < 0 || tSize > length - kMinLength || count < 0) return fail();
    const long trailerStart = length - 8 - tSize;
    if (trailer && tSize > 0) {
        trailerBuf.reset(new BYTE[static_cast<size_t>(tSize)]);
        if (std::fseek(m_pFile, trailerStart, SEEK_SET) != 0 || !ReadAll(m_pFile, trailerBuf.get(), static_cast<size_t>(tSize)))
            return fail();
    }

    if (std::fseek(m_pFile, kTextHeaderSize, SEEK_SET) != 0) return fail();
    int hSize = 0;
    if (!ReadInt(m_pFile, hSize)) return fail();
    // The header must end where the trailer starts or before: with those 100 bytes and a trailer
    // of 30, it may take 70.
    if (hSize < 0 || hSize > trailerStart - (kTextHeaderSize + 4)) return fail();
    if (header && hSize > 0) {
        headerBuf.reset(new BYTE[static_cast<size_t>(hSize)]);
        if (!ReadAll(m_pFile, headerBuf.get(), static_cast<size_t>(hSize))) return fail();
    }
    m_nFirstRecord = kTextHeaderSize + 4 + hSize;
    if (std::fseek(m_pFile, m_nFirstRecord, SEEK_SET) != 0) return fail();

    m_nRecordsEnd = trailerStart;
    m_nRecordCount = count;
    m_nRecordsRead = 0;
    m_nMode = modeRead;
    if (headerSize) *headerSize = hSize;
    if (trailerSize) *trailerSize = tSize;
    // The caller owns both arrays and frees them with delete[]; a size of 0 leaves the pointer
    // null.
    if (header) *header = headerBuf.release();
    if (trailer) *trailer = trailerBuf.release();
    return 0;
}

int CArchiveFile::ReadRecord(CPackable* object) {
    if (m_nMode != modeRead || !m_pFile || !object) return readNotOpen;
    // The file position alone decides which record comes next, so Seek and Rewind need no other
    // bookkeeping.
    const long position = std::ftell(m_pFile);
    if (position < 0) return readDamaged;
    if (position >= m_nRecordsEnd) return readEnd;
    if (m_nRecordsEnd - position < 4) return readDamaged;

    BYTE word[4];
    if (!ReadAll(m_pFile, word, 4)) return readDamaged;
    const DWORD sizeWord = static_cast<DWORD>(GetPackedInt(word));
    if (!(sizeWord & kPackedSizeMark)) return readDamaged;
    const long size = static_cast<long>(sizeWord & ~kPackedSizeMark);
    // The record must end before the trailer: the size word cannot make the
    // reader allocate or read more than the file holds.
    if (size > m_nRecordsEnd - position - 4) return readDamaged;

    // Unpack expects the block as Pack wrote it, so the size word is put back in front of the
    // data.
    std::unique_ptr<BYTE[]> block(new BYTE[static_cast<size_t>(size) + 4]);
    std::memcpy(block.get(), word, 4);
    if (!ReadAll(m_pFile, block.get() + 4, static_cast<size_t>(size))) return readDamaged;
    try {
        object->Unpack(block.get());
    } catch (CStrException* e) {
        e->Delete();
        return readDamaged;
    }
    ++m_nRecordsRead;
    return readOk;
}

// Does nothing unless the file is open for reading. The position should be a record start, such as
// AppendRecord returned.
void CArchiveFile::Seek(long position) {
    if (m_nMode == modeRead && m_pFile) std::fseek(m_pFile, position, SEEK_SET);
}

void CArchiveFile::Rewind() {
    // Only the position goes back; m_nRecordsRead keeps counting.
    if (m_nMode == modeRead && m_pFile) std::fseek(m_pFile, m_nFirstRecord, SEEK_SET);
}
