// English-to-Polish noun-phrase rules and the capitalised noun chain.
#include "EngPolTransfer.h"

#include "ParseTree.h"

CParseTree* CEngPolTransfer::TransferNounPhrase(CParseTree* node) { return TransferChildren(node); }
bool CEngPolTransfer::SplitNounChainByCapitalization(CParseTree*, CParseTree*&, CParseTree*&, CParseTree*&) {
    return false;
}
CParseTree* CEngPolTransfer::ReorderNounChainByCapitalization(CParseTree* np, CParseTree*, CParseTree*, CParseTree*) {
    return np;
}
