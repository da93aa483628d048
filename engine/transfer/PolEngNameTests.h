// PolEngNameTests: the Polish-to-English rules' tests of a lexeme's lemma,
// read from the ident in the cache of recent names instead of building the
// ident's category name and lemma as strings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace PolEngNames {

// Whether LemmaOfIdent(id) is the text (code page 1250): what the ident has
// after its first '_' ("I-PNOUN0_lekarz": "lekarz"), empty when it has none.
bool LemmaIs(int id, const char* text);
// The same for a Polish ident ("I-P..."); every other lemma is empty.
bool PolishLemmaIs(int id, const char* text);

// The first letters and lengths of the lemmas of a fixed list of idents
// (code page 1250): tells a name that is none of them without comparing it
// with each, for the tests asked of every word.
class CLemmaShapes {
public:
    CLemmaShapes(const char* const* idents, size_t count);
    // False only when the name is none of the idents.
    bool MayBeOneOf(const char* name) const;

private:
    std::array<uint32_t, 256> m_lengths{};  // per first letter, a bit per length
    bool m_any = false;                      // an ident without that shape: every name may be it
};

} // namespace PolEngNames
