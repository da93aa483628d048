// A block of values written in one save: all of them or, when one is refused,
// none.
#include "Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using platform::RegValueWrite;

using platform::RegKey;

// Points the store at a fresh folder under /tmp, so the tests do not touch the user's own
// settings, and opens one key there for the test to use. The root is shared by the whole process,
// which is why TearDown resets it.
class RegistryBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/regblock_XXXXXX";
        // mkdtemp writes the chosen name over the X characters, so the template has to be a
        // writable array.
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_root = folder;
        platform::Registry::SetRoot(m_root.c_str());
        ASSERT_EQ(m_key.Create(platform::Hive::CurrentUser, "Software\\Test"), platform::RegSuccess);
    }
    void TearDown() override
    {
        platform::Registry::SetRoot("");
        std::error_code ignored;
        // The overload with an error code does not throw when the folder cannot be removed.
        std::filesystem::remove_all(m_root, ignored);
    }
    // The four bytes are in the machine's own order: 7 is 07 00 00 00 on a little-endian one.
    static std::string Dword(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
    std::string m_root;
    RegKey m_key;
};

TEST_F(RegistryBlockTest, EveryValueOfTheBlockIsStored)
{
    // The binary value is given with its length, as the zero byte inside would otherwise end the
    // string after one byte.
    const std::vector<RegValueWrite> block = {{"A", platform::RegDword, Dword(7)},
                                                   {"B", platform::RegString, "text"},
                                                   {"C", platform::RegBinary, std::string("\x01\x00\x02", 3)}};
    ASSERT_EQ(m_key.SetValues(block), platform::RegSuccess);
    // Makes the queries below read the file instead of the copy in memory.
    platform::Registry::DiscardCache();
    DWORD a = 0;
    CString b;
    std::vector<BYTE> c;
    EXPECT_EQ(m_key.QueryDWORDValue("A", a), platform::RegSuccess);
    EXPECT_EQ(a, 7u);
    EXPECT_EQ(m_key.QueryStringValue("B", b), platform::RegSuccess);
    EXPECT_STREQ(b, "text");
    EXPECT_EQ(m_key.QueryBinaryValue("C", c), platform::RegSuccess);
    EXPECT_EQ(c, (std::vector<BYTE>{1, 0, 2}));
}

TEST_F(RegistryBlockTest, OneRefusedValueStoresNone)
{
    struct Row { const char* name; RegValueWrite bad; };
    // Three reasons for a refusal: data of the wrong size, a type the store does not take, and a
    // name of 16384 characters.
    const Row rows[] = {
        {"dword_of_three_bytes", {"Bad", platform::RegDword, "abc"}},
        {"unknown_type", {"Bad", 99, "x"}},
        {"name_too_long", {CString(std::string(16384, 'n').c_str()), platform::RegString, "x"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The good value comes first, so a store that wrote values one by one would already have
        // kept it when it met the bad one.
        const std::vector<RegValueWrite> block = {{"Good", platform::RegDword, Dword(1)}, row.bad};
        EXPECT_EQ(m_key.SetValues(block), platform::RegInvalidParameter);
        DWORD good = 0;
        EXPECT_NE(m_key.QueryDWORDValue("Good", good), platform::RegSuccess);
    }
}

}  // namespace
