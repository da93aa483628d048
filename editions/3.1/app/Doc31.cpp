// The last-document record of the edition 3.1 document and translation names.
#include "Doc31.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Edition31 {

// Keeps a small binary record of the last document and builds the names of translation files. The
// writer gathers four integers and two length-prefixed strings in one buffer and writes it with a
// single call. The reader takes the same fields in the same order through one position, which the
// helpers move forward. Nothing in the file marks the fields, so the two functions have to change
// together.
const char* const kLastDocSettingsFile = "LastDocSettings.ini";
const char* const kLastDocSourceFile = "LastDocSource.rtf";
const char* const kLastDocTranslationFile = "LastDocTranslation.rtf";

namespace {

// Shifting an unsigned copy gives the same byte order on every host, for negative values too: 258
// becomes 02 01 00 00 and -1 becomes FF FF FF FF.
void PutInt(std::string& out, int value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads a little-endian integer at pos; 0 (and pos at the end) when short.
int GetInt(const std::vector<char>& data, size_t& pos) {
    if (data.size() - pos < 4) {
        pos = data.size();
        return 0;
    }
    uint32_t v = 0;
    // The step through unsigned char prevents sign extension; a byte of 0x80 would otherwise set
    // all the bits above it as well.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(data[pos + i])) << (8 * i);
    pos += 4;
    return static_cast<int>(v);
}

CString GetString(const std::vector<char>& data, size_t& pos) {
    const size_t before = pos;
    const int length = GetInt(data, pos);
    // An unchanged position means the data had already ended before the length.
    if (pos == before) return CString();
    // A bad length leaves no reliable start for the next field, so the rest is given up: an
    // over-long path makes the name empty too.
    if (length < 0 || length > kMaxLastDocString || data.size() - pos < static_cast<size_t>(length)) {
        pos = data.size();
        return CString();
    }
    CString text(data.data() + pos, length);
    pos += static_cast<size_t>(length);
    return text;
}

}  // namespace

bool WriteLastDocSettings(const CString& path, const CLastDocSettings& settings) {
    std::error_code error;
    const std::filesystem::path file(path.GetString());
    if (std::filesystem::exists(file, error)) {
        std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                     error);
        std::filesystem::remove(file, error);
    }
    std::string bytes;
    PutInt(bytes, settings.sourcePaneActive);
    PutInt(bytes, settings.polishSource);
    PutInt(bytes, settings.selectionStart);
    PutInt(bytes, settings.selectionEnd);
    PutInt(bytes, settings.sourcePath.GetLength());
    bytes += settings.sourcePath.str();
    PutInt(bytes, settings.sourceName.GetLength());
    bytes += settings.sourceName.str();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool ReadLastDocSettings(const CString& path, CLastDocSettings& settings) {
    std::ifstream in(path.GetString(), std::ios::binary);
    if (!in) return false;
    // The record is small; a file far beyond its largest size is read only so far.
    constexpr size_t kLargestRecord = 24 + 2 * kMaxLastDocString;
    // Six 32-bit integers make up the 24 bytes, so the buffer has 24 + 2 * 9999 + 1 = 20023 bytes.
    std::vector<char> data(kLargestRecord + 1);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<size_t>(in.gcount()));
    size_t pos = 0;
    settings.sourcePaneActive = GetInt(data, pos);
    settings.polishSource = GetInt(data, pos);
    settings.selectionStart = GetInt(data, pos);
    settings.selectionEnd = GetInt(data, pos);
    settings.sourcePath = GetString(data, pos);
    settings.sourceName = GetString(data, pos);
    return true;
}

CString MakeTranslationName(const CString& sourceName, const CString& suffix, bool insert) {
    // No full stop and insert false both end as -1 and so append. With the suffix "_t", "a.b.rtf"
    // becomes "a.b_t.rtf".
    const int dot = insert ? sourceName.ReverseFind('.') : -1;
    if (dot < 0) return sourceName + suffix;
    return sourceName.Left(dot) + suffix + sourceName.Mid(dot);
}

}  // namespace Edition31
