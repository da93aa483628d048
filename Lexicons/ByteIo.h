// 32-bit little-endian values in byte buffers and binary file streams, the
// field form of every engine data file.
#pragma once
#include "WinTypes.h"

#include <cstdint>
#include <cstdio>
#include <vector>

inline int32_t ReadInt32(const BYTE* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

inline void AppendInt32(std::vector<BYTE>& out, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// Reads one int32; false on a short read. *got receives the bytes read.
inline bool ReadFileInt32(FILE* file, int32_t& value, size_t* got = nullptr) {
    BYTE b[4];
    const size_t n = std::fread(b, 1, 4, file);
    if (got) *got = n;
    if (n != 4) return false;
    value = ReadInt32(b);
    return true;
}

inline bool WriteFileInt32(FILE* file, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    const BYTE b[4] = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16),
                       static_cast<BYTE>(v >> 24)};
    return std::fwrite(b, 1, 4, file) == 4;
}
