// Path helpers: joining, separators, name parts, existence and the program's folder.
#include "Path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::DirExists;
using platform::EnsureTrailingSlash;
using platform::FileExists;
using platform::GetDirName;
using platform::GetExtension;
using platform::GetFileName;
using platform::JoinPath;
using platform::NormalizeSlashes;
using platform::StripTrailingSlash;

struct JoinRow {
    const char* name;
    const char* a;
    const char* b;
    const char* expected;
};

// Separators of either kind and any number at the joint become one slash, and backslashes
// elsewhere turn into slashes. An empty first part adds no slash, since "/Eng.tdf" would turn a
// relative path into an absolute one; an empty second part leaves the trailing slash.
TEST(PathTest, JoinPathPutsExactlyOneSlashBetween)
{
    const JoinRow rows[] = {
        {"plain", "data", "Eng.tdf", "data/Eng.tdf"},
        {"slash after a", "data/", "Eng.tdf", "data/Eng.tdf"},
        {"slash before b", "data", "/Eng.tdf", "data/Eng.tdf"},
        {"slashes on both sides", "data//", "//Eng.tdf", "data/Eng.tdf"},
        {"backslash suffix", "data\\", "Eng.tdf", "data/Eng.tdf"},
        {"backslash prefix", "data", "\\Eng", "data/Eng"},
        {"mixed inside", "C:\\prog\\data", "Pol\\Pol.lxf", "C:/prog/data/Pol/Pol.lxf"},
        {"absolute a", "/opt/dv/", "data", "/opt/dv/data"},
        {"root a", "/", "etc", "/etc"},
        {"empty a keeps b relative", "", "Eng.tdf", "Eng.tdf"},
        {"empty b", "data", "", "data/"},
        {"slash inside b kept", "a", "b/c", "a/b/c"},
    };
    for (const JoinRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(JoinPath(row.a, row.b), row.expected);
    }
}

struct OneArgRow {
    const char* name;
    const char* input;
    const char* expected;
};

// Takes any helper that maps one CString to another and runs it over a table written in the call.
// The trace names the row, because a failure is reported at the line in here and not in the table.
void CheckRows(CString (*fn)(const CString&), std::initializer_list<OneArgRow> rows)
{
    for (const OneArgRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fn(row.input), row.expected);
    }
}

TEST(PathTest, NormalizeSlashesTurnsBackslashesIntoSlashes)
{
    CheckRows(NormalizeSlashes, {
        {"mixed", "a\\b/c\\", "a/b/c/"},
        {"none", "a/b", "a/b"},
        {"empty", "", ""},
    });
}

TEST(PathTest, StripAndEnsureTrailingSlash)
{
    // Trailing separators go, whatever their kind and number, but a path made only of them keeps
    // one slash: two backslashes give "/", as an empty result would no longer mean the root.
    CheckRows(StripTrailingSlash, {
        {"one slash", "a/b/", "a/b"},
        {"several separators", "a/b/\\/", "a/b"},
        {"no slash", "a/b", "a/b"},
        {"root stays root", "/", "/"},
        {"only separators", "\\\\", "/"},
        {"empty", "", ""},
    });
    // The result ends in exactly one slash, so "a//" becomes "a/". An empty path stays empty,
    // because a slash added to it would name the root.
    CheckRows(EnsureTrailingSlash, {
        {"missing", "a/b", "a/b/"},
        {"present", "a/b/", "a/b/"},
        {"backslash normalised", "a\\b\\", "a/b/"},
        {"doubled", "a//", "a/"},
        {"root", "/", "/"},
        {"empty stays empty", "", ""},
    });
}

TEST(PathTest, NameParts)
{
    // The name is what follows the last separator of either kind, so a path that ends in one has
    // an empty name.
    CheckRows(GetFileName, {
        {"file in folder", "/opt/dv/data/Eng.tdf", "Eng.tdf"},
        {"windows path", "C:\\dv\\DV.exe", "DV.exe"},
        {"bare name", "Eng.tdf", "Eng.tdf"},
        {"trailing slash", "/opt/dv/", ""},
        {"empty", "", ""},
    });
    // An empty result means that the path names no folder, while "/" means the root: "Eng.tdf"
    // gives the first and "/Eng.tdf" the second. A trailing slash ends the folder part itself, so
    // "/opt/dv/" gives "/opt/dv" and not "/opt".
    CheckRows(GetDirName, {
        {"file in folder", "/opt/dv/data/Eng.tdf", "/opt/dv/data"},
        {"windows path", "C:\\dv\\DV.exe", "C:/dv"},
        {"file in root", "/Eng.tdf", "/"},
        {"bare name", "Eng.tdf", ""},
        {"doubled separator", "a//b", "a"},
        {"trailing slash", "/opt/dv/", "/opt/dv"},
    });
    // The dot belongs to the result, so "name." gives ".". It counts only inside the last name and
    // not as its first character, which leaves "dir.d/README" and ".profile" without an extension.
    CheckRows(GetExtension, {
        {"simple", "dir/Eng.tdf", ".tdf"},
        {"last dot wins", "pack.tar.gz", ".gz"},
        {"none", "dir/README", ""},
        {"dot in folder only", "dir.d/README", ""},
        {"hidden file", "/home/u/.profile", ""},
        {"trailing dot", "name.", "."},
        {"backslash folder with dot", "a.b\\c", ""},
    });
}

TEST(PathTest, FileAndDirExist)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pathtest-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream((dir / "f.txt").string()) << "x";
    std::string d = dir.string(), f = (dir / "f.txt").string();

    // The two checks tell files from folders: each must refuse what the other accepts, not merely
    // find that something exists.
    EXPECT_TRUE(FileExists(f.c_str()));
    EXPECT_FALSE(DirExists(f.c_str()));
    EXPECT_TRUE(DirExists(d.c_str()));
    EXPECT_FALSE(FileExists(d.c_str()));
    EXPECT_FALSE(FileExists((d + "/missing").c_str()));
    EXPECT_FALSE(DirExists((d + "/missing").c_str()));
    // An empty path names nothing, neither the current folder nor a file.
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(DirExists(""));
    // Windows-style separators reach the same file.
    EXPECT_TRUE(FileExists((d + "\\f.txt").c_str()));

    // The checks above are EXPECTs, so a failing one does not leave the test early and the folder
    // is still removed.
    std::filesystem::remove_all(dir);
}

TEST(PathTest, ExecutableDirHoldsTheRunningTest)
{
    CString dir = platform::GetExecutableDir();
    // An empty path must stop the test here, as the last character is read at length minus one
    // below.
    ASSERT_FALSE(dir.IsEmpty());
    EXPECT_TRUE(DirExists(dir));
    EXPECT_NE(dir.GetAt(dir.GetLength() - 1), '/');
    CString exe = platform::GetExecutablePath();
    // Both sides come without a trailing slash, so they can be compared as text.
    EXPECT_EQ(GetDirName(exe), dir);
    EXPECT_TRUE(FileExists(exe));
}

} // namespace
