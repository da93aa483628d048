// Polish sentences that are fixed formulas as a whole ("Nie ma za co",
// "Która jest godzina?") and their English.
#pragma once

#include <functional>

class CParseTree;

// Translates a Polish phrase taken out of the tree; returns the English one.
using PhraseTranslator = std::function<CParseTree*(CParseTree*)>;

// When the words of the sentence, without its closing punctuation, are a
// formula of the data folder's table (PolEng/Formulas.txt), the tree's
// words give way to the English formula, as written, before that
// punctuation; a formula ending in "*" takes capitalised words there as
// they stand ("Mam na imię Anna": My name is Anna). A formula followed by
// names alone, with or without a comma, keeps them after a comma
// ("Pozdrawiam serdecznie, Anna": Best regards, Anna). A formula that opens
// the sentence before a comma and a clause gives way to its English there,
// the rest of the tree left to the transfer ("Nie ma problemu, zrobię to
// jutro"). A formula with "_" holds a noun phrase, which `translate` turns
// into English ("W załączniku przesyłam umowę": Please find the contract
// attached). True when the whole sentence became English words.
bool ApplySentenceFormula(CParseTree* tree, const PhraseTranslator& translate = {});
