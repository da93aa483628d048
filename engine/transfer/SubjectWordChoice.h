// Translations of an English adjective that depend on whom it is said of:
// "married" is "żonaty" of a man, "zamężna" of a woman and "po ślubie" of
// several people.
#pragma once

class CEngPolTransfer;
class CParseTree;

namespace SubjectWordChoice {

// On the English clause before its transfer: an adjective of the table after
// "be" whose subject is plural ("They are married") is translated by the
// entry's translation for several people, a Polish phrase that does not agree.
void ChooseForSeveral(CEngPolTransfer& transfer, CParseTree* clause);

// On the Polish clause or noun phrase after the transfer: an adjective of the
// table said of a woman (the subject of "być" or "zostać", or the noun the
// adjective stands before) takes the adjective for a woman.
void ChooseForWoman(CParseTree* node);

}  // namespace SubjectWordChoice
