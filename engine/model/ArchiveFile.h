// CArchiveFile: a record file of packed blocks behind a 64-byte text header,
// with a user header blob in front and a user trailer blob and the record
// count at the end.
#pragma once
#include "Packable.h"
#include "WinTypes.h"

#include <cstdio>

class CArchiveFile {
public:
    enum Mode { modeClosed = 0, modeRead = 1, modeWrite = 2 };
    // Size of the text header at the start of the file.
    static constexpr int kTextHeaderSize = 64;

    // Results of ReadRecord besides 0 (a record was read).
    enum ReadResult {
        readOk = 0,
        readNotOpen = 1,   // no file open for reading, or no object given
        readEnd = 2,       // no record left before the trailer
        readDamaged = 3,   // short read, a record running past the records, or a block that does not unpack
    };

    CArchiveFile() = default;
    // Closes any open file (writing the trailer of a file being written).
    virtual ~CArchiveFile();
    CArchiveFile(const CArchiveFile&) = delete;
    CArchiveFile& operator=(const CArchiveFile&) = delete;

    // Starts a new file: the text header, the size of the header blob and the
    // blob. The pack option becomes 1 when option is 1, else 0. Returns 0, 1
    // when the file cannot be opened, 2 when a write fails.
    int Create(const char* path, const void* header, int headerSize, int option);
    // Packs the object and appends its block; returns the file position of
    // the record, -1 when no file is open for writing or the write fails.
    // Packing errors pass through (CStrException*).
    long AppendRecord(CPackable* object);
    // Closes the file; a file being written gets the trailer blob (when given
    // with a non-zero size), the trailer size and the record count. Returns 0,
    // 1 when no file is open, 2 when writing the end of the file fails (the
    // file is closed all the same).
    int Close(const void* trailer = nullptr, int trailerSize = 0);
    // Opens a file for reading. Each output may be null; blobs are allocated
    // with new BYTE[] (null for an empty blob) and freed by the caller with
    // delete[]. Returns 0, 1 when the file cannot be opened, 2 when the header,
    // the trailer or their sizes cannot be read or do not fit in the file.
    int Open(const char* path, BYTE** header, int* headerSize, BYTE** trailer, int* trailerSize);
    // Reads the next record into the (empty) object; see ReadResult.
    int ReadRecord(CPackable* object);
    // Position the file at a record offset from AppendRecord, or at the first
    // record; both act only when reading.
    void Seek(long position);
    void Rewind();

    int GetMode() const { return m_nMode; }
    int GetRecordCount() const { return m_nRecordCount; }
    int GetRecordsRead() const { return m_nRecordsRead; }
    int GetPackOption() const { return m_nPackOption; }

    // The 64-byte text header for a creation time (local time of the clock
    // value): "Archive File\n", "Creation time: ", MM/DD/YY, " ", HH:MM:SS,
    // " \n", zero-padded.
    static void FormatTextHeader(long long clockSeconds, char out[kTextHeaderSize]);

private:
    int m_nMode = modeClosed;
    std::FILE* m_pFile = nullptr;
    int m_nRecordCount = 0;
    int m_nRecordsRead = 0;
    long m_nFirstRecord = 0;
    int m_nPackOption = 1;
    // Reading: where the records end (the trailer blob begins).
    long m_nRecordsEnd = 0;
};
