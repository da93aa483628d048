// English predicates over an infinitive that say how sure the speaker is
// ("is likely to", "was said to"): Polish says them with an adverb before
// the infinitive's verb, which takes the tense and person of be.
#pragma once

class CEngPolTransfer;
class CParseTree;

namespace EngPolRaisingPredicate {

// On an English verb phrase before its transfer: "X is likely to rise"
// becomes "X prawdopodobnie wzrośnie", "X is said to live" "X podobno
// mieszka", "X was believed to have walked" "X podobno chodził". The verb
// phrase keeps its place and attributes (person, number); be, the adjective
// or participle and "to" go, and the infinitive's verb phrase becomes the
// verb phrase's own. Nothing for other phrases.
void Apply(CEngPolTransfer& transfer, CParseTree* vp);

// On an English clause before its transfer: "It is believed that ...",
// "It was said that ..." say what people in general think or say, which
// Polish says with the impersonal verb and no subject ("Uważa się, że ...",
// "Mówiono, że ..."). Nothing for other clauses.
void ImpersonalPassive(CEngPolTransfer& transfer, CParseTree* clause);

// On an English clause before its transfer: "appear" before an infinitive
// is "seem" ("wydaje się być stary", not "pojawia się"); "it" before seem or
// appear with a that-clause says nothing in Polish ("Wydaje się, że ...").
// Nothing for other clauses.
void SeemAndAppear(CParseTree* clause);

// On an English verb phrase before its transfer: "decide" before an
// infinitive is the reflexive "zdecydować się" ("zdecydował się wyjść").
// Nothing for other phrases.
void DecideToInfinitive(CEngPolTransfer& transfer, CParseTree* vp);

// On an English verb phrase before its transfer: what came to light about
// the subject, "X was found to be Y", "X was shown to be Y", "X proved to be
// Y", is "X okazał się Y" (the bare "be" goes; with anything else on be it
// stays, "okazał się nie być"). Nothing for other phrases.
void TurnedOut(CEngPolTransfer& transfer, CParseTree* vp);

// On an English verb phrase before its transfer: "happen", "tend" and
// "continue" over an infinitive say how the deed came about, with an adverb
// on the infinitive's verb ("happened to see" "przypadkowo zobaczył", "tends
// to forget" "zwykle zapomina", "continued to work" "nadal pracował"); "seem" and "appear" over a perfect
// infinitive open the clause with "wygląda na to, że" ("seems to have
// forgotten" "Wygląda na to, że zapomniał").
// Nothing for other phrases.
void AdverbVerb(CEngPolTransfer& transfer, CParseTree* vp);

}  // namespace EngPolRaisingPredicate
