// Small helpers of the patcher tests: a temporary folder, files in it, a
// host file with a pack, and CRCs.
#pragma once
#include "PackWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Gives the tests real files to work on: TempDir owns a folder under /tmp and removes it at the
// end, the write helpers fill it, and MakeHost builds a program file with a pack behind it. Text
// passes through the same binary writing as bytes, so line ends stay as they are.
inline Bytes ToBytes(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

class TempDir {
public:
    TempDir()
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array.
        char folder[] = "/tmp/patcher_test_XXXXXX";
        if (mkdtemp(folder))
            m_path = folder;
    }
    ~TempDir()
    {
        // The overloads with an error code do not throw, which a destructor must avoid.
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline void WriteBytes(const std::string& path, const Bytes& data)
{
    // Lets a test write inst/sub/f.txt without making the folders first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

inline void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, ToBytes(text));
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string CrcHex(const Bytes& data)
{
    char buf[16];
    // Empty data gives 0 without passing on a pointer that may be null; eight digits keep leading
    // zeros.
    uLong c = data.empty() ? 0 : crc32(crc32(0L, Z_NULL, 0), data.data(), uInt(data.size()));
    std::snprintf(buf, sizeof buf, "%08X", unsigned(c));
    return buf;
}

inline std::string CrcHex(const std::string& text)
{
    return CrcHex(ToBytes(text));
}

// A host file that starts with some program bytes and carries the entries.
inline void MakeHost(const std::string& path, const std::vector<PackWriterEntry>& entries)
{
    WriteText(path, "program image bytes");
    // A failure leaves only this function; the calling test goes on.
    ASSERT_TRUE(AppendPack(path, entries));
}
