// Polish-to-English rules of verb, noun, prepositional, adjective, adverb and determiner phrases.
#include "PolEngTransfer.h"

#include "ParseTree.h"

CParseTree* CPolEngTransfer::TransferVerbPhrase(CParseTree* node) { return TransferChildren(node); }
CParseTree* CPolEngTransfer::TransferNounPhrase(CParseTree* node) { return TransferChildren(node); }
CParseTree* CPolEngTransfer::TransferPrepositionalPhrase(CParseTree* node) { return TransferChildren(node); }
CParseTree* CPolEngTransfer::TransferAdjectivePhrase(CParseTree* node) { return TransferChildren(node); }
CParseTree* CPolEngTransfer::TransferAdverbPhrase(CParseTree* node) { return TransferChildren(node); }
CParseTree* CPolEngTransfer::TransferDeterminerPhrase(CParseTree* node) { return TransferChildren(node); }
void CPolEngTransfer::SetPossessiveDeterminer(CParseTree*, CParseTree*) {}
