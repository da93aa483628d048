// CTransferBase's shared passes: verb phrases, compound and shared words and
// tree phrases, each carried out by its own class over this stage.
#include "TransferBase.h"

#include "TreePhrasePass.h"
#include "VerbPhrasePass.h"
#include "WordExpansion.h"

int CTransferBase::InsertVerbPhrases(CParseTree* tree) { return CVerbPhrasePass().InsertVerbPhrases(tree); }

void CTransferBase::ExpandCompoundWords(CParseTree* node)
{
    CWordExpansion(*this, [this](CParseTree* n) { return TransferNode(n); }).ExpandCompoundWords(node);
}

void CTransferBase::ExpandSharedWords(CParseTree* node)
{
    CWordExpansion(*this, [this](CParseTree* n) { return TransferNode(n); }).ExpandSharedWords(node);
}

void CTransferBase::PushAgreementDown(CParseTree* node) { CWordExpansion::PushAgreementDown(node); }

int CTransferBase::ApplyTreePhrases(CParseTree*& tree)
{
    CTransferTreePhraseHost host(*this);
    return CTreePhrasePass(host).ApplyTreePhrases(tree);
}
