// The profile functions on the application's registry key and the helpers of
// CSettingsBlock.
#include "SettingsBlock.h"

#include "Registry.h"

#include <map>
#include <string>
#include <vector>

namespace AppProfile {
namespace {

// The writes kept by the innermost batch of this thread, by section path.
struct PendingWrites {
    // Grouped by section so that Commit opens each key once and hands all its values to a single
    // SetValues call. The empty path stands for the application key itself.
    std::map<std::string, std::vector<platform::RegValueWrite>> sections;
};
// Both pointers belong to one thread. This one names the innermost open batch, while t_pending is
// created by the outermost batch and shared by those nested in it.
thread_local CProfileBatch* t_batch = nullptr;
thread_local PendingWrites* t_pending = nullptr;

// Keeps a write for the batch; false when no batch is open.
bool Keep(const char* section, platform::RegValueWrite write)
{
    if (!t_batch || !t_pending)
        return false;
    std::vector<platform::RegValueWrite>& values = t_pending->sections[std::string(section ? section : "")];
    // A value written twice keeps its last value, as single writes would.
    for (platform::RegValueWrite& kept : values)
        if (kept.name.CompareNoCase(write.name) == 0) {
            // Names are compared without case, as registry value names are: "Size" = 1 followed by
            // "SIZE" = 2 leaves one entry holding 2, in the place of the first.
            kept = std::move(write);
            return true;
        }
    values.push_back(std::move(write));
    return true;
}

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
    // Create makes a missing key, so the first write to a section succeeds; the read path below
    // uses Open, so that looking up a setting leaves no empty key behind.
    if (forWrite)
        return key.Create(platform::Hive::CurrentUser, SectionPath(section).GetString()) == platform::RegSuccess;
    return key.Open(platform::Hive::CurrentUser, SectionPath(section).GetString(), platform::RegRead) ==
           platform::RegSuccess;
}

} // namespace

int GetProfileInt(const char* section, const char* entry, int def)
{
    // Reads go straight to the registry and do not consult the pending writes: inside an open
    // batch this returns the stored value, not one kept a moment ago.
    platform::RegKey key;
    if (!OpenSection(section, key, false))
        return def;
    DWORD value = 0;
    if (key.QueryDWORDValue(entry, value) != platform::RegSuccess)
        return def;
    // The cast undoes the one in WriteProfileInt: -1 is stored as 0xFFFFFFFF and comes back as -1.
    return static_cast<int>(value);
}

bool WriteProfileInt(const char* section, const char* entry, int value)
{
    // While a batch is open, true means only that the write was kept; whether it reached the
    // registry is known from the result of the outermost Commit.
    if (Keep(section, platform::RegValueWrite::Dword(entry, static_cast<DWORD>(value))))
        return true;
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
    if (Keep(section, platform::RegValueWrite::String(entry, value ? value : "")))
        return true;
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
    // Asks for type and size alone, with no buffer, so that a value of another type is turned down
    // before its bytes are read.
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
    if (Keep(section, platform::RegValueWrite::Binary(entry, data, size)))
        return true;
    platform::RegKey key;
    return OpenSection(section, key, true) && key.SetBinaryValue(entry, data, size) == platform::RegSuccess;
}

CProfileBatch::CProfileBatch() : m_outer(t_batch)
{
    // An inner batch adds to the outer one, which writes everything.
    if (!t_batch)
        t_pending = new PendingWrites;
    t_batch = this;
}

CProfileBatch::~CProfileBatch()
{
    // Must run while t_pending still exists. The result is dropped here, so a caller that has to
    // know about a failure calls Commit itself; the sections are then empty and this second call
    // writes nothing.
    if (!m_outer)
        Commit();
    t_batch = m_outer;
    if (!t_batch) {
        delete t_pending;
        t_pending = nullptr;
    }
}

bool CProfileBatch::Commit()
{
    if (m_outer || !t_pending)
        return true;
    bool ok = true;
    for (auto& [section, values] : t_pending->sections) {
        platform::RegKey key;
        // ok stands last in the condition so that the remaining sections are still written after
        // one has failed.
        ok = OpenSection(section.c_str(), key, true) && key.SetValues(values) == platform::RegSuccess && ok;
    }
    t_pending->sections.clear();
    return ok;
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
