// Polish sentences that are fixed formulas as a whole ("Nie ma za co",
// "Która jest godzina?") and their English.
#pragma once

class CParseTree;

// When the words of the sentence, without its closing punctuation, are a
// formula of the data folder's table (PolEng/Formulas.txt), the tree's
// words give way to the English formula, as written, before that
// punctuation; a formula ending in "*" takes capitalised words there as
// they stand ("Mam na imię Anna": My name is Anna). True when it did.
bool ApplySentenceFormula(CParseTree* tree);
