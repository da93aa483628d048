// Registry hives: the input as the current user's hive file, opened and
// walked (subkeys and values), then written back by a change.
#include "Registry.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace platform;

namespace {

// Writes the input where the registry keeps the current user's hive, opens the top key, walks it
// recursively and then sets one value. Each key yields at most 64 values and 16 subkeys, and keys
// at depth 8 are not descended from, which bounds the recursion.
void Walk(RegKey& key, int depth) {
    CString name;
    DWORD type = 0;
    for (DWORD i = 0; i < 64 && key.EnumValue(i, name, &type) == RegSuccess; ++i) {
        std::vector<BYTE> data;
        DWORD size = 0;
        key.QueryValue(name.GetString(), &type, nullptr, &size);
    }
    if (depth >= 8) return;
    for (DWORD i = 0; i < 16 && key.EnumKey(i, name) == RegSuccess; ++i) {
        RegKey sub;
        if (sub.Open(key, name.GetString(), RegRead) == RegSuccess) Walk(sub, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    // The process id keeps fuzzers running side by side out of each other's folder.
    static const fs::path root = fs::temp_directory_path() / ("dravolin-fuzz-hive-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    Registry::SetRoot(root.string().c_str());
    // The stream is a temporary, so the file is flushed and closed before Open reads it.
    std::ofstream(Registry::GetHiveFile(Hive::CurrentUser).GetString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    RegKey top;
    if (top.Open(Hive::CurrentUser, "", RegAllAccess) == RegSuccess) {
        Walk(top, 0);
        top.SetDWORDValue("FuzzWrite", 1);
    }
    Registry::SetRoot("");
    return 0;
}
