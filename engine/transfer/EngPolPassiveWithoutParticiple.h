// The passive of a verb whose Polish translation has no passive participle
// ("pomóc", "ufać", "towarzyszyć": their object is not in the accusative).
#pragma once

class CEngPolTransfer;
class CParseTree;

namespace EngPolPassiveWithoutParticiple {

// In a transferred clause whose verb the verb-form stage left with the locked
// passive (it found no participle), the clause is made active: with an agent
// ("by" and a noun phrase) the agent becomes the subject and the subject the
// object ("Pielęgniarki opiekowały się pacjentami"); without one the verb
// takes the impersonal form and the subject becomes its object: the "-no,
// -to" form in the past ("Pomożono mu"), the third person with "się" in the
// present and future, "można", "trzeba" or "należy" with the infinitive
// after a modal ("Nie można mu ufać").
void ApplyToClause(CEngPolTransfer& transfer, CParseTree* clause);

} // namespace EngPolPassiveWithoutParticiple
