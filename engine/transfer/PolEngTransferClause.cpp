// Polish-to-English clause and verb-group rules.
#include "PolEngTransfer.h"

#include "ParseTree.h"

CParseTree* CPolEngTransfer::TransferSentence(CParseTree* node) { return TransferChildren(node); }
CParseTree* CPolEngTransfer::TransferVerbGroup(CParseTree* node) { return TransferChildren(node); }
