// The profile functions on the application's registry key and the helpers of
// CSettingsBlock.
#include "SettingsBlock.h"

#include "Registry.h"

namespace AppProfile {
namespace {

CString SectionPath(const char* section)
{
    CString path(kAppKey);
    if (section != nullptr && *section != '\0') {
        path += "\\";
        path += section;
    }
    return path;
}

bool OpenSection(const char* section, platform::RegKey& key, bool forWrite)
{
    if (forWrite)
        return key.Create(platform::Hive::CurrentUser, SectionPath(section).GetString()) == platform::RegSuccess;
    return key.Open(platform::Hive::CurrentUser, SectionPath(section).GetString(), platform::RegRead) ==
           platform::RegSuccess;
}

} // namespace

int GetProfileInt(const char* section, const char* entry, int def)
{
    platform::RegKey key;
    if (!OpenSection(section, key, false))
        return def;
    DWORD value = 0;
    if (key.QueryDWORDValue(entry, value) != platform::RegSuccess)
        return def;
    return static_cast<int>(value);
}

bool WriteProfileInt(const char* section, const char* entry, int value)
{
    platform::RegKey key;
    return OpenSection(section, key, true) &&
           key.SetDWORDValue(entry, static_cast<DWORD>(value)) == platform::RegSuccess;
}

CString GetProfileString(const char* section, const char* entry, const char* def)
{
    platform::RegKey key;
    if (!OpenSection(section, key, false))
        return CString(def);
    CString value;
    if (key.QueryStringValue(entry, value) != platform::RegSuccess)
        return CString(def);
    return value;
}

bool WriteProfileString(const char* section, const char* entry, const char* value)
{
    platform::RegKey key;
    return OpenSection(section, key, true) &&
           key.SetStringValue(entry, value ? value : "") == platform::RegSuccess;
}

bool GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data)
{
    data.clear();
    platform::RegKey key;
    if (!OpenSection(section, key, false))
        return false;
    DWORD type = platform::RegNone;
    DWORD size = 0;
    if (key.QueryValue(entry, &type, nullptr, &size) != platform::RegSuccess || type != platform::RegBinary)
        return false;
    if (key.QueryBinaryValue(entry, data) != platform::RegSuccess) {
        data.clear();
        return false;
    }
    return true;
}

bool WriteProfileBinary(const char* section, const char* entry, const void* data, UINT size)
{
    platform::RegKey key;
    return OpenSection(section, key, true) && key.SetBinaryValue(entry, data, size) == platform::RegSuccess;
}

void ReadSettingInt(const char* entry, int& value)
{
    const int stored = GetProfileInt(kSettingsSection, entry, -1);
    if (stored == -1)
        WriteProfileInt(kSettingsSection, entry, value);
    else
        value = stored;
}

void ReadSettingString(const char* entry, CString& value)
{
    CString stored = GetProfileString(kSettingsSection, entry, "");
    if (stored.IsEmpty())
        WriteProfileString(kSettingsSection, entry, value.GetString());
    else
        value = stored;
}

} // namespace AppProfile

void CSettingsBlock::WriteInt(const char* name, int& value)
{
    AppProfile::WriteProfileInt(AppProfile::kSettingsSection, name, value);
}

void CSettingsBlock::WriteString(const char* name, CString& value)
{
    AppProfile::WriteProfileString(AppProfile::kSettingsSection, name, value.GetString());
}
