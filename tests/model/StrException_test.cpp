// Tests of CStrException: formatting, the error-message copy and throwing.
#include "StrException.h"

#include <gtest/gtest.h>

#include <cstring>

// Formats messages from printf-style arguments and reads them back through GetMessage, through
// GetErrorMessage into a caller's buffer, and through GetReportText on a caught pointer. Both ways
// of throwing are covered. An exception thrown as a pointer lives on the heap and its handler ends
// it with Delete, while one thrown by value is caught by reference and needs no release.
TEST(StrException, FormatsItsMessagePrintfStyle) {
    CStrException e("Could not open Transducer file %s (cwd='%s')", "Eng.tdf", "/data");
    EXPECT_STREQ(e.GetMessage(), "Could not open Transducer file Eng.tdf (cwd='/data')");
    CStrException n("count %d", 42);
    EXPECT_STREQ(n.GetMessage(), "count 42");
}

TEST(StrException, GetErrorMessageCopiesWithinTheBuffer) {
    CStrException e("brak pliku %s", "x.dat");
    struct Row { const char* name; UINT size; const char* expected; };
    // The text has 16 characters, so 17 bytes is the exact fit with the closing zero; size 4
    // leaves room for "bra" and the zero.
    const Row rows[] = {
        {"four bytes: three characters and a zero", 4, "bra"},
        {"one byte: only the zero", 1, ""},
        {"exact fit", 17, "brak pliku x.dat"},
        {"larger buffer", 64, "brak pliku x.dat"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        char buf[80];
        // Filling with X first makes a stray write visible. The largest size is 64 and buf has 80
        // bytes, so reading buf[row.size] stays inside the array.
        std::memset(buf, 'X', sizeof buf);
        EXPECT_EQ(e.GetErrorMessage(buf, row.size), TRUE);
        EXPECT_STREQ(buf, row.expected);
        EXPECT_EQ(buf[row.size], 'X');  // nothing written past the buffer size
    }
    EXPECT_EQ(e.GetErrorMessage(nullptr, 0), TRUE);
}

TEST(StrException, IsACExceptionWithItsRuntimeClass) {
    CStrException e("x");
    EXPECT_STREQ(e.GetRuntimeClass()->m_lpszClassName, "CStrException");
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_FALSE(e.IsSerializable());
}

TEST(StrException, ThrownAsPointerIsCaughtAsCException) {
    char buf[32] = {};
    try {
        throw new CStrException("blad %s", "podczas czytania");
    } catch (CException* e) {
        e->GetErrorMessage(buf, sizeof buf);
        EXPECT_STREQ(e->GetReportText(), "blad podczas czytania");
        e->Delete();
    }
    // The text was copied before Delete ended the exception, so it can still be compared here.
    EXPECT_STREQ(buf, "blad podczas czytania");
}

TEST(StrException, ThrownByValue) {
    try {
        throw CStrException("FileReadException");
    } catch (const CStrException& e) {
        EXPECT_STREQ(e.GetMessage(), "FileReadException");
    }
}
