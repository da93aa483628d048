// A temporary registry root for settings tests, removed afterwards, with
// small helpers to read and write values of section "Settings".
#pragma once

#include "Registry.h"
#include "SettingsBlock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Points the registry at a fresh temporary folder before a test and deletes the folder afterwards,
// so values stored by one test cannot reach the next. The Stored and Store helpers go through
// AppProfile, while HasValue opens the key itself. The readers return a fallback for a missing
// value, so a test that must tell missing from stored asks HasValue.
class SettingsTestRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a literal.
        char folder[] = "/tmp/settings_test_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_root = folder;
        platform::Registry::SetRoot(m_root.c_str());
    }
    void TearDown() override
    {
        platform::Registry::SetRoot(nullptr);
        std::error_code ignored;
        // With an error_code, a failed removal is not thrown out of TearDown.
        std::filesystem::remove_all(m_root, ignored);
    }

    static bool HasValue(const char* name)
    {
        platform::RegKey key;
        if (key.Open(platform::Hive::CurrentUser, "Software\\Korvalen\\Dravolin 3\\Settings", platform::RegRead) !=
            platform::RegSuccess)
            return false;
        DWORD size = 0;
        // No data buffer is passed, so presence is tested whatever the value's type.
        return key.QueryValue(name, nullptr, nullptr, &size) == platform::RegSuccess;
    }
    static int StoredInt(const char* name) { return AppProfile::GetProfileInt("Settings", name, -12345); }
    static CString StoredString(const char* name) { return AppProfile::GetProfileString("Settings", name, "<none>"); }
    static std::vector<BYTE> StoredBinary(const char* name)
    {
        std::vector<BYTE> data;
        AppProfile::GetProfileBinary("Settings", name, data);
        return data;
    }
    static void StoreInt(const char* name, int value) { AppProfile::WriteProfileInt("Settings", name, value); }
    static void StoreString(const char* name, const char* value)
    {
        AppProfile::WriteProfileString("Settings", name, value);
    }
    static void StoreBinary(const char* name, const std::vector<BYTE>& data)
    {
        AppProfile::WriteProfileBinary("Settings", name, data.data(), static_cast<UINT>(data.size()));
    }

    std::string m_root;
};
