// Helpers of the transducer tests: temporary files, raw file images and
// lookups collected into vectors.
#pragma once

#include "Transducer.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tdtest {

// A temporary folder removed at the end of the test.
class TempFolder {
public:
    TempFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("tdf_") + info->test_suite_name() + "_" + info->name() + "_" +
                           std::to_string(::getpid());
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_path = std::filesystem::path(::testing::TempDir()) / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

inline std::string ReadBytes(const std::string& path)
{
    std::string out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    std::fclose(f);
    return out;
}

// The 256-byte header followed by the pair count, the pair table and the
// state area.
inline std::string FileImage(const std::string& pairs, const std::string& area, int pairCount = -1,
                             const char* header = "Korvalen Transducer             version 2.0")
{
    std::string out(256, '\0');
    out.replace(0, std::string(header).size(), header);
    const uint32_t n = pairCount < 0 ? static_cast<uint32_t>(pairs.size() / 2) : static_cast<uint32_t>(pairCount);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((n >> (8 * i)) & 0xFF);
    return out + pairs + area;
}

inline std::vector<std::string> Lookup(CTransducer& t, const std::string& text, int flags = 0)
{
    CTransducerOutput out;
    const bool found = t.Transduce(text.c_str(), &out, flags);
    EXPECT_EQ(found, !out.GetResults().empty());
    return out.GetResults();
}

// The message of a thrown CStrException*, or "" when nothing is thrown.
template <class F>
std::string StrExceptionOf(F&& f)
{
    try {
        f();
    } catch (CStrException* e) {
        std::string message = static_cast<const char*>(e->GetMessage());
        e->Delete();
        return message;
    }
    return "";
}

} // namespace tdtest
