// PolEngNameTests: lemma tests on the cached ident of a lexeme.
#include "PolEngNameTests.h"

#include "CategoryTable.h"

#include <cstring>

namespace PolEngNames {
namespace {

// A name without '_' has an empty lemma, so only a null or empty text matches it.
bool LemmaOfNameIs(const char* name, const char* text) {
    const char* cut = std::strchr(name, '_');
    return cut ? std::strcmp(cut + 1, text ? text : "") == 0 : !text || *text == '\0';
}

} // namespace

bool LemmaIs(int id, const char* text) { return LemmaOfNameIs(CachedCategoryName(id), text); }

// An ident outside "I-P" matches only a null or empty text: "I-ENOUN0_hair" is not "hair" here.
bool PolishLemmaIs(int id, const char* text) {
    const char* name = CachedCategoryName(id);
    if (std::strncmp(name, "I-P", 3) != 0) return !text || *text == '\0';
    return LemmaOfNameIs(name, text);
}

CLemmaShapes::CLemmaShapes(const char* const* idents, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const char* cut = idents[i] ? std::strchr(idents[i], '_') : nullptr;
        const size_t length = cut ? std::strlen(cut + 1) : 0;
        // A length of 32 or more has no bit in the mask; one such ident makes MayBeOneOf accept
        // every name.
        if (!cut || length == 0 || length >= 32) {
            m_any = true;
            continue;
        }
        // "I-PNOUN0_lekarz" sets bit 6 under 'l'; the cast keeps letters above 127 from giving a
        // negative index.
        m_lengths[static_cast<unsigned char>(cut[1])] |= uint32_t{1} << length;
    }
}

bool CLemmaShapes::MayBeOneOf(const char* name) const {
    if (m_any) return true;
    const char* cut = name ? std::strchr(name, '_') : nullptr;
    if (!cut) return false;
    const size_t length = std::strlen(cut + 1);
    // True is only a maybe: after "lekarz" every six-letter lemma in 'l' passes, so an exact
    // comparison must follow.
    return length < 32 && ((m_lengths[static_cast<unsigned char>(cut[1])] >> length) & 1) != 0;
}

} // namespace PolEngNames
