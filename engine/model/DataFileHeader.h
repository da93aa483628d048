// CDataFileHeader: the 256-byte text header at the start of the engine's
// binary data files, written by their builders and checked by their readers.
#pragma once
#include "CString.h"

#include <cstdio>

// The maker name every data-file header of the system carries.
inline constexpr const char kDataFileMaker[] = "Korvalen";

class CDataFileHeader {
public:
    // Size of the header block; a file's body starts right after it.
    static constexpr int kSize = 256;

    CDataFileHeader() = default;

    // Stores the four fields the header text is built from.
    void Set(const char* maker, const char* type, const char* version, const char* language);

    // The header text: maker, three blanks, type, "  ver ", version,
    // "  lang ", language; cut to 255 characters, as it is stored.
    CString GetText() const;

    // Writes the text zero-padded to 256 bytes at the stream's position.
    // False for a null stream or a failed write.
    bool Write(FILE* stream) const;
    // Reads 256 bytes and answers whether the stored text (up to its first
    // zero byte) equals GetText(). False for a null stream or when fewer than
    // 256 bytes can be read. After a full read the stream stands 256 bytes on.
    bool Read(FILE* stream) const;

    const CString& GetMaker() const { return m_maker; }
    const CString& GetType() const { return m_type; }
    const CString& GetVersion() const { return m_version; }
    const CString& GetLanguage() const { return m_language; }

private:
    CString m_maker;
    CString m_type;
    CString m_version;
    CString m_language;
};
