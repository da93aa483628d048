// English nouns said in the singular whose Polish translation is said in the
// plural ("money": pieniądze, "news": wiadomości, "research": badania).
#pragma once

class CParseTree;

namespace PluralTranslation {

// On a Polish noun phrase after the transfer: a listed noun that heads it
// and stands for the listed English noun becomes plural, and its phrase with
// it, so that its words and its verb agree in the plural.
void Apply(CParseTree* node);

}  // namespace PluralTranslation
