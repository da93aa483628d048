// English-to-Polish rules of prepositional, verb-group, adjective, adverb and determiner phrases.
#include "EngPolTransfer.h"

#include "ParseTree.h"

CParseTree* CEngPolTransfer::TransferPrepositionalPhrase(CParseTree* node) { return TransferChildren(node); }
CParseTree* CEngPolTransfer::TransferTvp(CParseTree* node) { return TransferChildren(node); }
CParseTree* CEngPolTransfer::TransferAdjectivePhrase(CParseTree* node) { return TransferChildren(node); }
CParseTree* CEngPolTransfer::TransferAdverbPhrase(CParseTree* node) { return TransferChildren(node); }
CParseTree* CEngPolTransfer::TransferDeterminerPhrase(CParseTree* node) { return TransferChildren(node); }
