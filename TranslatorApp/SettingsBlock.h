// The application's profile functions (values of the application's registry
// key) and CSettingsBlock, the base of an option group.
#pragma once
#include "CString.h"
#include "WinTypes.h"

#include <vector>

// The profile functions on HKCU\Software\Korvalen\Dravolin 3\<section>.
namespace AppProfile {

inline constexpr const char* kAppKey = "Software\\Korvalen\\Dravolin 3";
inline constexpr const char* kSettingsSection = "Settings";

// The stored integer, or def when the value is missing or not an integer.
int GetProfileInt(const char* section, const char* entry, int def);
// Writes a DWORD value; false when the store could not be written.
bool WriteProfileInt(const char* section, const char* entry, int value);
// The stored string, or def when missing or not a string.
CString GetProfileString(const char* section, const char* entry, const char* def = "");
bool WriteProfileString(const char* section, const char* entry, const char* value);
// False (data emptied) when the value is missing or not binary.
bool GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data);
bool WriteProfileBinary(const char* section, const char* entry, const void* data, UINT size);

// The read rule of every option: with absentMarker as the value of a missing
// entry, a result equal to the marker writes value back (the default) and
// keeps it; any other result replaces value.
void ReadSettingInt(const char* entry, int& value);
void ReadSettingString(const char* entry, CString& value);

// While one lives, the profile writes of its thread are kept and then written
// as one block per section (when it ends, or at Commit): a program reading or
// saving the same section at the same time sees all of them or none.
class CProfileBatch {
public:
    CProfileBatch();
    ~CProfileBatch();
    CProfileBatch(const CProfileBatch&) = delete;
    CProfileBatch& operator=(const CProfileBatch&) = delete;
    // Writes what was kept; false when some section could not be written.
    bool Commit();

private:
    CProfileBatch* m_outer;
};

} // namespace AppProfile

// An option group that loads, saves and puts itself into force as a unit.
class CSettingsBlock {
public:
    virtual ~CSettingsBlock() = default;
    // Writes every value of the group to section "Settings".
    virtual void Save() = 0;
    // Reads every value; a missing one is written back with the member's value.
    virtual void Load() = 0;
    // Copies the values into their engine switches.
    virtual void Apply() = 0;

    // -1 marks a missing integer (a stored -1 counts as missing).
    void ReadInt(const char* name, int& value) { AppProfile::ReadSettingInt(name, value); }
    // "" marks a missing string (a stored "" counts as missing).
    void ReadString(const char* name, CString& value) { AppProfile::ReadSettingString(name, value); }
    void WriteInt(const char* name, int& value);
    void WriteString(const char* name, CString& value);
};
