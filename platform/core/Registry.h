// The registry store: hives of keys with integer, string and binary values,
// kept as files, and RegKey, the key handle the programs use.
#pragma once
#include "CString.h"
#include "WinTypes.h"

#include <string>
#include <vector>

namespace platform {

enum class Hive { ClassesRoot, CurrentUser, LocalMachine, Users };

// Results of every registry call: the system's error numbers, so that code
// that stores or compares them keeps working.
enum RegResult : LONG {
    RegSuccess = 0,
    RegNotFound = 2,          // key or value missing
    RegAccessDenied = 5,      // write through a read-only handle, key with subkeys, hive root
    RegInvalidHandle = 6,     // the handle is not open
    RegWrongType = 13,        // the value exists with another type (or a DWORD of another size)
    RegInvalidParameter = 87, // null pointer, bad type, name too long
    RegBadPath = 161,         // empty component or leading "\" in a key path
    RegMoreData = 234,        // buffer too small; the size needed is returned
    RegNoMoreItems = 259,     // enumeration past the end
    RegCorrupt = 1015,        // the hive file was damaged; it was set aside
    RegIoFailed = 1016,       // the hive file could not be read or written
    RegKeyDeleted = 1018,     // the key of this handle no longer exists
};

// Value types, numbered as on the system.
enum RegType : DWORD { RegNone = 0, RegString = 1, RegBinary = 3, RegDword = 4 };

// Access asked for when a key is opened.
enum RegAccess : UINT { RegRead = 1, RegWrite = 2, RegAllAccess = 3 };

// Limits: key names 1..255 bytes without "\", value names up to 16383 bytes,
// key paths at most 512 keys deep.
constexpr int kRegMaxKeyName = 255;
constexpr int kRegMaxValueName = 16383;
constexpr int kRegMaxDepth = 512;

// Store-wide settings and the hive files.
//
// Each hive is one file <root>/<HKCU|HKLM|HKCR|HKU>.hive. Root: SetRoot(path)
// when set, else $DRAVOLIN_REGISTRY_ROOT, else $XDG_CONFIG_HOME (or
// ~/.config) + "/dravolin/registry". Every call locks <hive>.lock with flock,
// reads the file again when it changed on disk, and a change is saved before
// the call returns: written to <hive>.tmp, fsync'ed, renamed over the hive,
// so that a crash leaves either the old or the new hive, never a part of one.
// A leftover <hive>.tmp is deleted when the hive is next read.
//
// A hive file that does not parse is renamed to <hive>.corrupt (or
// .corrupt.2, .3, ... when that exists), the call that found it returns
// RegCorrupt, and the hive starts empty.
//
// Key and value names match without regard to case (code page 1250 case
// tables) and keep the case they were created with. Subkeys enumerate in
// name order, values in the order they were first set. Strings are byte
// strings stored without a terminator.
class Registry {
public:
    // "" or null: back to the default root. Forgets cached hives.
    static void SetRoot(const char* path);
    static CString GetRoot();
    static CString GetHiveFile(Hive hive);
    // "HKCU", "HKLM", "HKCR", "HKU".
    static const char* GetHiveName(Hive hive);
    // Accepts the short names and the HKEY_... names, without regard to case.
    static bool ParseHiveName(const char* name, Hive& hive);

    // Forgets the in-memory copies; the next call reads the files.
    static void DiscardCache();
    // Test hook: when on, a save stops after writing and syncing the
    // temporary file, as a crash before the rename would; the call returns
    // RegIoFailed and the in-memory copy is dropped.
    static void SetStopBeforeRenameForTesting(bool on);
};

// An open key. Not copyable; closing or destroying it does not touch the
// store. A handle names its key by path: when the key is deleted, calls
// through the handle return RegKeyDeleted (until a key of that path exists
// again).
class RegKey {
public:
    RegKey() = default;
    ~RegKey() = default;
    // A moved-from key is closed.
    RegKey(RegKey&& other) noexcept;
    RegKey& operator=(RegKey&& other) noexcept;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    // Opens the key path (components separated by "\"; "" or null is the
    // parent itself), creating missing keys. created (when given) tells
    // whether the last key was made by this call.
    LONG Create(Hive hive, const char* path, UINT access = RegAllAccess, bool* created = nullptr);
    LONG Create(const RegKey& parent, const char* path, UINT access = RegAllAccess, bool* created = nullptr);
    // Opens an existing key; RegNotFound when it is missing.
    LONG Open(Hive hive, const char* path, UINT access = RegAllAccess);
    LONG Open(const RegKey& parent, const char* path, UINT access = RegAllAccess);
    void Close();
    bool IsOpen() const { return m_open; }
    Hive GetHive() const { return m_hive; }
    // The key's path below its hive as created, "\"-separated.
    CString GetPath() const;

    // Raw read in the manner of RegQueryValueEx: type (when given) receives
    // the value's type; with data null only *size is set to the size needed;
    // a string comes back with a terminating zero counted in *size; a buffer
    // too small gives RegMoreData with *size set to the size needed. The
    // name "" or null is the key's default value.
    LONG QueryValue(const char* name, DWORD* type, void* data, DWORD* size) const;
    LONG QueryDWORDValue(const char* name, DWORD& value) const;
    // *chars: buffer size in bytes on entry; the length with the terminator
    // on return (also with RegMoreData).
    LONG QueryStringValue(const char* name, char* buf, DWORD* chars) const;
    LONG QueryStringValue(const char* name, CString& value) const;
    // *size: buffer size on entry; the value's size on return.
    LONG QueryBinaryValue(const char* name, void* data, DWORD* size) const;
    LONG QueryBinaryValue(const char* name, std::vector<BYTE>& value) const;

    // Raw write in the manner of RegSetValueEx. A RegDword takes exactly 4
    // bytes; a RegString drops one terminating zero when present.
    LONG SetValue(const char* name, DWORD type, const void* data, DWORD size);
    LONG SetDWORDValue(const char* name, DWORD value);
    LONG SetStringValue(const char* name, const char* value);
    LONG SetBinaryValue(const char* name, const void* data, DWORD size);
    // One value of a block write.
    struct ValueWrite {
        CString name;
        DWORD type = RegNone;
        std::string data;
    };
    // Sets every value of the block in one locked read-change-save, so that
    // another process never sees or leaves half of the block; nothing is set
    // when one value is refused.
    LONG SetValues(const std::vector<ValueWrite>& values);

    LONG DeleteValue(const char* name);
    // Deletes a subkey that has no subkeys of its own (RegAccessDenied
    // otherwise).
    LONG DeleteSubKey(const char* path);
    // Deletes a subkey with everything below it.
    LONG RecurseDeleteKey(const char* path);

    // Subkey or value name number index; RegNoMoreItems past the end.
    LONG EnumKey(DWORD index, CString& name) const;
    // *chars: buffer size in bytes on entry; the name's length without the
    // terminator on return (RegMoreData when it does not fit).
    LONG EnumKey(DWORD index, char* name, DWORD* chars) const;
    LONG EnumValue(DWORD index, CString& name, DWORD* type = nullptr) const;
    LONG QueryInfo(DWORD* subKeys, DWORD* values) const;
    // Changes are on disk when each call returns; kept for callers that
    // flush.
    LONG Flush();

private:
    LONG OpenImpl(Hive hive, std::vector<CString> base, const char* path, UINT access, bool create, bool* created);

    bool m_open = false;
    Hive m_hive = Hive::CurrentUser;
    UINT m_access = 0;
    std::vector<CString> m_path; // key names as created
};

} // namespace platform
