// The first word of a Polish sentence: a capital that only the position asks for.
#pragma once

#include <vector>

class CParseTree;

// A sentence's first word is capitalised whatever it is, so the capital says
// nothing of a name there. A first word that the lexicon reads as a
// conjunction or a particle ("Ani", "Lecz", "Tedy", "Oby") loses its
// readings as a name, unless the next word is capitalised too ("Ani
// Kowalskiej": a given name before a family name), and its readings as the
// imperative of a full verb ("lecz": cure, "wręcz": hand); one read as a
// conjunction also loses those as an inflected form of a common noun
// ("albo" of "alba"): a sentence hardly opens with those. The auxiliary
// ("Bądź"), pronouns and words of other classes keep every reading. A first
// word that is also an adjective agreeing with the lower-case noun after it
// ("Łączna liczba", "Nowa ustawa") loses its readings as a name.
void ReadPolishSentenceStart(std::vector<CParseTree*>& nodes);
