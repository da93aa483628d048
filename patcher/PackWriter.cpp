// Writing side of the patcher's data: pack directory, zlib containers and
// patch records.
#include "PackWriter.h"

#include "PackFile.h"

#include "CodePage.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

namespace {

// The low byte goes first on any machine, so 0x01020304 is stored as 04 03 02 01; GetU32 in the
// patch engine reads this order back.
void PutU32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

} // namespace

// The entry data comes first, then the directory, and the directory's own offset forms the last
// four bytes, so it can be found from the end of the file.
bool AppendPack(const std::string& hostPath, const std::vector<PackWriterEntry>& entries)
{
    FILE* f = std::fopen(hostPath.c_str(), "ab");
    if (!f)
        return false;
    // Before the first write, the position of an append stream need not be the end; after the
    // seek, ftell gives the host's length, the base of the offsets below.
    std::fseek(f, 0, SEEK_END);
    long start = std::ftell(f);
    if (start < 0) {
        std::fclose(f);
        return false;
    }
    uint32_t offset = uint32_t(start);
    std::vector<unsigned char> body, dir;
    PutU32(dir, uint32_t(entries.size()));
    for (const auto& e : entries) {
        std::vector<unsigned char> stored = e.data;
        uint32_t packedLen = 0;
        if (e.packed) {
            // On entry len is the room for the worst case; compress sets it to the length used, to
            // which the buffer is then cut.
            uLongf len = compressBound(uLong(e.data.size()));
            stored.resize(len);
            if (::compress(stored.data(), &len, e.data.data(), uLong(e.data.size())) != Z_OK) {
                std::fclose(f);
                return false;
            }
            stored.resize(len);
            packedLen = uint32_t(len);
        }
        const std::string name = NormalizePackName(e.name.c_str());
        // Offsets count from the start of the host: behind a host of 1000 bytes, a first entry
        // stored in 40 bytes has offset 1000 and the second 1040.
        PutU32(dir, offset + uint32_t(body.size()));
        PutU32(dir, uint32_t(e.data.size()));
        PutU32(dir, packedLen);
        // The stored length counts the closing NUL, so "A.SCR" is written with length 6.
        PutU32(dir, uint32_t(name.size() + 1));
        dir.insert(dir.end(), name.begin(), name.end());
        dir.push_back(0);
        body.insert(body.end(), stored.begin(), stored.end());
    }
    const uint32_t dirOffset = offset + uint32_t(body.size());
    PutU32(dir, dirOffset);
    bool ok = std::fwrite(body.data(), 1, body.size(), f) == body.size()
        && std::fwrite(dir.data(), 1, dir.size(), f) == dir.size();
    // fclose runs even after a failed write, and its result counts because buffered bytes may
    // reach the disk only here.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

std::vector<unsigned char> MakePatchContainer(const std::vector<unsigned char>& unpacked)
{
    uLongf len = compressBound(uLong(unpacked.size()));
    std::vector<unsigned char> out(len);
    if (::compress(out.data(), &len, unpacked.data(), uLong(unpacked.size())) != Z_OK)
        throw std::runtime_error("compression failed");
    out.resize(len);
    // These eight bytes behind the zlib stream are what LoadPatchData takes off again before it
    // inflates.
    PutU32(out, 0);
    PutU32(out, uint32_t(unpacked.size()));
    return out;
}

std::vector<unsigned char> EncodePatchRecords(const std::vector<PatchRecordDesc>& records)
{
    std::vector<unsigned char> out;
    for (const auto& r : records) {
        // The top bit tells the kinds apart: copying 32 bytes from offset 16 gives 0x80000020,
        // 0x00000010, while five literal bytes give 0x00000005 and the bytes.
        if (r.copy) {
            PutU32(out, 0x80000000u | (r.length & 0x7fffffffu));
            PutU32(out, r.sourceOffset);
        } else {
            PutU32(out, uint32_t(r.literal.size()));
            out.insert(out.end(), r.literal.begin(), r.literal.end());
        }
    }
    return out;
}

std::vector<PatchRecordDesc> DiffFiles(const std::vector<unsigned char>& oldData,
                                       const std::vector<unsigned char>& newData)
{
    constexpr size_t kBlock = 16;
    auto key = [](const unsigned char* p) {
        uint64_t h = 1469598103934665603ull;
        for (size_t i = 0; i < kBlock; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
        return h;
    };
    std::unordered_map<uint64_t, size_t> index;
    // Only whole blocks at multiples of 16 are indexed, and emplace keeps the first of equal ones.
    // An equal run must be 31 bytes long to be certain to cover such a block.
    for (size_t i = 0; i + kBlock <= oldData.size(); i += kBlock)
        index.emplace(key(&oldData[i]), i);

    std::vector<PatchRecordDesc> out;
    auto addLiteral = [&](unsigned char c) {
        if (out.empty() || out.back().copy)
            out.push_back(PatchRecordDesc{});
        out.back().literal.push_back(c);
    };
    size_t i = 0;
    while (i < newData.size()) {
        if (i + kBlock <= newData.size()) {
            auto it = index.find(key(&newData[i]));
            // Different blocks can share a key, so the bytes themselves decide.
            if (it != index.end() && std::memcmp(&oldData[it->second], &newData[i], kBlock) == 0) {
                size_t o = it->second, n = kBlock;
                // The match grows forward only, and its cap keeps the length within the 31 bits of
                // a copy record.
                while (i + n < newData.size() && o + n < oldData.size() && oldData[o + n] == newData[i + n]
                       && n < 0x7fffffffu)
                    ++n;
                PatchRecordDesc r;
                r.copy = true;
                r.sourceOffset = uint32_t(o);
                r.length = uint32_t(n);
                out.push_back(std::move(r));
                i += n;
                continue;
            }
        }
        addLiteral(newData[i++]);
    }
    return out;
}

std::string PrepareScriptText(const std::string& utf8)
{
    const std::string text = platform::FromUtf8(utf8);
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    // Only an LF without a CR before it gets one: "a\nb\r\n" becomes "a\r\nb\r\n", and a lone CR
    // stays as it is.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}
