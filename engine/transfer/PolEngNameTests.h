// PolEngNameTests: the Polish-to-English rules' tests of a lexeme's lemma,
// read from the ident in the cache of recent names instead of building the
// ident and its parts as strings.
#pragma once

namespace PolEngNames {

// Whether LemmaOfIdent(id) is the text (code page 1250): the ident's part
// after its first '_' ("I-PNOUN0_lekarz": "lekarz"), empty when it has none.
bool LemmaIs(int id, const char* text);
// The same for a Polish ident ("I-P..."); every other lemma is empty.
bool PolishLemmaIs(int id, const char* text);

} // namespace PolEngNames
