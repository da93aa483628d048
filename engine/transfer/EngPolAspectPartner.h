// Aspect partners of Polish verbs that the lexicon links to no partner: the
// perfective of a prefixed imperfective ("odwiedzać" -> "odwiedzić",
// "zatrzymywać" -> "zatrzymać") found from its ending, or of an unprefixed
// one from the prefix "z-".
#pragma once

#include <functional>
#include <string>

class CLanguageModule;
class CParseTree;

namespace EngPolAspect {

// The perfective lemma for an imperfective one (UTF-8): the first candidate,
// made by replacing a known imperfective ending, that isPerfective accepts;
// empty when none does.
std::string PerfectiveByEnding(const std::string& imperfective,
                               const std::function<bool(const std::string&)>& isPerfective);

// The perfective lemma an unprefixed imperfective one (UTF-8) makes with the
// plain prefix "z-" ("niszczyć" -> "zniszczyć") when isPerfective accepts
// it; empty for a prefixed verb, one starting with a voiceless consonant, or
// when it is refused. Tried after the endings.
std::string PerfectiveByPrefix(const std::string& imperfective,
                               const std::function<bool(const std::string&)>& isPerfective);

// The perfective partner that its ending gives an imperfective verb lexeme
// of the Polish module (same reflexivity); 0 for any other lexeme or when no
// candidate is a perfective verb of the lexicon.
int PerfectivePartner(CLanguageModule* polish, int lexemeId);

// The verb lexeme of the other aspect that the lexicon links to a Polish
// verb ("zrobić" for "robić" and back), else the perfective PerfectivePartner
// finds; 0 when there is none.
int OtherAspect(CLanguageModule* polish, int verb);

// Whether two Polish verb lexemes are one verb in its two aspects ("robić",
// "zrobić"), or one lemma twice: by the lexicon's aspect link, by the
// partner PerfectivePartner finds, or by their common lemma.
bool AreAspectPartners(CLanguageModule* polish, int a, int b);

// Gives a translated verb leaf the perfective partner found by its ending
// when its lexeme is an imperfective verb of the target lexicon; returns the
// new lexeme id, 0 when the leaf keeps its verb.
int MakePerfectiveByEnding(CParseTree* verb);

// A verb leaf whose lexeme is the imperfective one of two verbs spelled alike
// ("kupić", which the lexicon also has as an imperfective) takes the
// perfective one; returns its id, 0 when the leaf keeps its lexeme.
int PreferPerfectiveHomonym(CParseTree* verb);

// Whether a verb leaf's lexeme is the imperfective one of two verbs spelled
// alike ("stać", to stand, beside the perfective "stać się"): the lexicon's
// aspect link, which names the lemma only, belongs to the perfective one, so
// the imperfective verb has no imperfective partner to take.
bool IsImperfectiveHomonym(CParseTree* verb);

} // namespace EngPolAspect
