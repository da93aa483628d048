// CDataFileHeader: building, writing and checking the 256-byte header.
#include "DataFileHeader.h"

#include <cstring>

void CDataFileHeader::Set(const char* maker, const char* type, const char* version, const char* language) {
    m_maker = maker;
    m_type = type;
    m_version = version;
    m_language = language;
}

CString CDataFileHeader::GetText() const {
    CString text = m_maker + "   " + m_type + "  ver " + m_version + "  lang " + m_language;
    // One byte of the block stays zero; comparing against the cut text lets a
    // header with over-long fields still read back as written.
    if (text.GetLength() > kSize - 1)
        text = text.Left(kSize - 1);
    return text;
}

bool CDataFileHeader::Write(FILE* stream) const {
    if (!stream)
        return false;
    unsigned char block[kSize] = {};
    CString text = GetText();
    std::memcpy(block, text.GetString(), static_cast<size_t>(text.GetLength()));
    return std::fwrite(block, 1, kSize, stream) == static_cast<size_t>(kSize);
}

bool CDataFileHeader::Read(FILE* stream) const {
    if (!stream)
        return false;
    char block[kSize];
    if (std::fread(block, 1, kSize, stream) != static_cast<size_t>(kSize))
        return false;
    const void* zero = std::memchr(block, 0, kSize);
    size_t storedLength = zero ? static_cast<size_t>(static_cast<const char*>(zero) - block) : kSize;
    CString expected = GetText();
    return storedLength == static_cast<size_t>(expected.GetLength()) &&
           std::memcmp(block, expected.GetString(), storedLength) == 0;
}
