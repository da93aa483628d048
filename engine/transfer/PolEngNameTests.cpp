// PolEngNameTests: lemma tests on the cached ident of a lexeme.
#include "PolEngNameTests.h"

#include "CategoryTable.h"

#include <cstring>

namespace PolEngNames {
namespace {

bool LemmaOfNameIs(const char* name, const char* text) {
    const char* cut = std::strchr(name, '_');
    return cut ? std::strcmp(cut + 1, text ? text : "") == 0 : !text || *text == '\0';
}

} // namespace

bool LemmaIs(int id, const char* text) { return LemmaOfNameIs(CachedCategoryName(id), text); }

bool PolishLemmaIs(int id, const char* text) {
    const char* name = CachedCategoryName(id);
    if (std::strncmp(name, "I-P", 3) != 0) return !text || *text == '\0';
    return LemmaOfNameIs(name, text);
}

} // namespace PolEngNames
