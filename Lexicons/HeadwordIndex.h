// The headword index of a dictionary direction: the collation of headword
// texts (code page 1250) in the order of the source language, and the
// ordering of a direction's lexeme codes by their headwords. The index files
// ("EngPol/EngPol.lex", "PolEng/PolEng.lex") are sequences of 4-byte
// little-endian lexeme codes without a header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Compares two headword texts: letters by the alphabet of the language (for
// Polish ą after a, ć after c, ... ź and ż after z; for English every letter
// with a diacritic counts as its base letter), case and diacritics only
// decide between texts that are otherwise equal, and byte order last.
// Blanks and marks sort before digits, digits before letters. The result is
// negative, zero (byte-equal texts only) or positive. Uses no locale.
int CompareHeadwords(std::string_view a, std::string_view b, bool polish);

// The text lower-cased character by character (code page 1250).
std::string LowerHeadword(std::string_view text);

// A lexeme code of the index with the headword text the list shows for it.
struct CHeadwordCandidate {
    int32_t code = 0;
    std::string text;
};

// The codes ordered by their lower-cased headwords; of several codes whose
// headwords are equal once lower-cased only the first in full collation
// order (lower case first) stays; candidates without text are dropped.
std::vector<int32_t> OrderHeadwords(std::vector<CHeadwordCandidate> candidates, bool polish);

// Writes the records through a temporary file beside path, renamed over it
// at the end; false (path untouched) when it cannot be written.
bool WriteHeadwordIndexFile(const std::string& path, const std::vector<int32_t>& records);
