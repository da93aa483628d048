// CTransferBase's phrase-transfer operations, carried out by CPhraseTransfer
// (which calls back through the stage's virtual operations).
#include "TransferBase.h"

#include "PhraseTransfer.h"

CParseTree* CTransferBase::TranslatePhrases(CParseTree* tree) {
    return CPhraseTransfer(*this).TranslatePhrases(tree);
}

CParseTree* CTransferBase::TranslatePhraseNode(CParseTree* node) {
    return CPhraseTransfer(*this).TranslatePhraseNode(node);
}

CParseTree* CTransferBase::ExpandTargetPhrases(CParseTree* tree) {
    return CPhraseTransfer(*this).ExpandTargetPhrases(tree);
}

CParseTree* CTransferBase::ExpandTargetPhrase(CParseTree* leaf) {
    return CPhraseTransfer(*this).ExpandTargetPhrase(leaf);
}
