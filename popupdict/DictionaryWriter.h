// Writers of the pop-up dictionary's files (word lists, translation links,
// phrase lists, lexicon lists), used by the data build; the readers are
// CWordList, CTranslationFile, CPhraseList and ReadLexiconList.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace popupwriter {

using Bytes = std::vector<uint8_t>;

// One headword of a word list: the stored word (its stem) and its forms as
// (tag, affix) pairs; a form is stem + affix, or for an affix "pre-suf" with
// the dash past its first byte pre + stem + suf. Tag 0 is the citation form.
struct Headword
{
    std::string stem;
    std::vector<std::pair<uint16_t, std::string>> forms;
    uint16_t info = 0; // low 4 bits: the word-class kind
    uint32_t key = 0;  // the caller's own number, kept through the sort
};

// What the word-list writer reports: how many headwords it wrote and how
// many it left out or reduced to their citation form to keep within the
// format's limits.
struct WordListReport
{
    size_t written = 0;
    size_t skipped = 0; // stem longer than 83 bytes or empty
    size_t reduced = 0; // forms dropped to keep the tables within limits
    size_t droppedForms = 0;
};

// Sorts the headwords into word-index order (ascending unsigned bytes of the
// stem, stable) and builds the file; afterwards words[i] has word id i (no
// aliases are written). Headwords that cannot be stored are removed from the
// vector (see the report).
Bytes BuildWordList(std::vector<Headword>& words, WordListReport* report = nullptr);

// A translation-link record: source word id (without the 0x200000 flag),
// whether the target is a phrase, and the target word id or phrase number
// (19 bits).
struct Link
{
    uint32_t source = 0;
    bool phrase = false;
    uint32_t target = 0;
};
// Records are written in ascending source order (the order of equal sources
// is kept).
Bytes BuildTranslationLinks(std::vector<Link> links);

// A phrase part: a word form (word id, tag) or literal text (at most 63 bytes).
struct PhrasePart
{
    bool isWord = false;
    uint32_t id = 0;
    uint16_t tag = 0;
    std::string text;
};
// Literal parts of a phrase text split at blanks (at most 15 parts; words
// longer than 63 bytes are cut).
std::vector<PhrasePart> LiteralPhrase(const std::string& text);
Bytes BuildPhraseList(const std::vector<std::vector<PhrasePart>>& phrases);

// The archive form of an array of 32-bit values.
Bytes BuildLexiconList(const std::vector<uint32_t>& ids);

// Writes the bytes to the path, making its folder; false on failure.
bool WriteBytes(const std::string& path, const Bytes& data);

} // namespace popupwriter
