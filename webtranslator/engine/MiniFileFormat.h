// The byte scrambling of the mini lexicon data files, shared by the reader and
// the data build tool that writes them (no other code).
#pragma once

namespace minifile {

inline constexpr unsigned char kScrambleKey = 0x5A;
inline constexpr int kRotation = 3;

// The stored form of a byte: rotated right, then XOR'ed with the key.
inline unsigned char Scramble(unsigned char b)
{
    const unsigned char x = static_cast<unsigned char>((b >> kRotation) | (b << (8 - kRotation)));
    return static_cast<unsigned char>(x ^ kScrambleKey);
}

// The inverse: XOR with the key, then rotated left.
inline unsigned char Unscramble(unsigned char b)
{
    const unsigned char x = static_cast<unsigned char>(b ^ kScrambleKey);
    return static_cast<unsigned char>((x << kRotation) | (x >> (8 - kRotation)));
}

}  // namespace minifile
