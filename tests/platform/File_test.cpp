// CFile and CMemFile.
#include "CFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// The process id runs straight into the name, as in 1234cfile.bin, so parallel runs use different
// files.
std::string TempPath(const char* name) { return testing::TempDir() + "/" + std::to_string(getpid()) + name; }

TEST(CFile, WriteReadSeek) {
    std::string path = TempPath("cfile.bin");
    {
        // The inner scope ends the writer before the file is opened again for reading.
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write("hello world", 11);
    }
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(f.GetLength(), 11u);
    f.Seek(6, CFile::begin);
    // The zeroed buffer supplies the terminator that EXPECT_STREQ needs after the five bytes read.
    char buf[16] = {};
    // From offset 6 of 11 bytes, 5 are left; the short count is the result, not an error.
    EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(f.GetFileName(), CString(path.substr(path.rfind('/') + 1)));
    f.Close();
    std::remove(path.c_str());
}

TEST(CFile, MissingFileReportsFileNotFound) {
    CFileException err;
    CFile f;
    // With an exception object passed in, Open reports through it and returns false; the
    // constructor below throws a pointer instead.
    EXPECT_FALSE(f.Open("/nonexistent/dir/file", CFile::modeRead, &err));
    EXPECT_EQ(err.m_cause, CFileException::fileNotFound);
    try {
        CFile g("/nonexistent/x", CFile::modeRead);
        ADD_FAILURE();
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        EXPECT_NE(e->GetReportText().Find("/nonexistent/x"), -1);
        e->Delete();
    }
}

TEST(CMemFile, GrowsInSteps) {
    CMemFile m;
    m.Write("x", 1);
    // One byte takes a full 1024. Then 1 + 1500 = 1501 bytes no longer fit, and the capacity goes
    // to 2048.
    EXPECT_EQ(m.GetCapacity(), 1024u);
    std::string big(1500, 'y');
    m.Write(big.data(), static_cast<UINT>(big.size()));
    EXPECT_EQ(m.GetCapacity(), 2048u);
    EXPECT_EQ(m.GetLength(), 1501u);
    m.SeekToBegin();
    char c;
    EXPECT_EQ(m.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'x');
    m.Seek(0, CFile::end);
    EXPECT_EQ(m.Read(&c, 1), 0u);
    // Detach gives the 1501 bytes written, not the capacity, and leaves the object empty.
    std::vector<BYTE> out = m.Detach();
    EXPECT_EQ(out.size(), 1501u);
    EXPECT_EQ(m.GetLength(), 0u);
}

TEST(CException, GetErrorMessageTruncates) {
    CArchiveException e(CArchiveException::endOfFile);
    char buf[4];
    EXPECT_TRUE(e.GetErrorMessage(buf, sizeof buf));
    // Four bytes hold three characters and the terminator, and the call still succeeds.
    EXPECT_STREQ(buf, "Une");
}

TEST(CException, ReportGoesToTheInstalledHandler) {
    // The variable is static because a lambda without captures can still reach it.
    static CString shown;
    CException::SetReportHandler([](const CString& text, UINT) {
        shown = text;
        return 1;
    });
    CFileException e(CFileException::fileNotFound, 2, "a.txt");
    EXPECT_EQ(e.ReportError(), 1);
    EXPECT_EQ(shown, CString("File not found: a.txt"));
    // The handler outlives this test unless it is removed; without one ReportError returns 0.
    CException::SetReportHandler(nullptr);
    EXPECT_EQ(e.ReportError(), 0);
}

}  // namespace
