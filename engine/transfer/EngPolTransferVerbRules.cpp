// English-to-Polish lexical rules of the verb phrase, before and after the verb-form stage.
#include "EngPolTransfer.h"

#include "ParseTree.h"

bool CEngPolTransfer::ApplyFirstVerbPhraseRules(CParseTree*) { return false; }
void CEngPolTransfer::ApplySecondVerbPhraseRules(CParseTree*) {}
