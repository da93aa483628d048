// English-to-Polish clause rules.
#include "EngPolTransfer.h"

#include "ParseTree.h"

CParseTree* CEngPolTransfer::TransferSentence(CParseTree* node) { return TransferChildren(node); }
