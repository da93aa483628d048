// CEngPolTransferVerbForm: the verb-group transfer bound to the
// English-to-Polish transfer, whose leaf transfer it uses.
#pragma once

#include "EngPolTransfer.h"
#include "EngPolVerbForm.h"

// Holds only a reference to the transfer, so CEngPolTransfer can make one
// per call: return CEngPolTransferVerbForm(*this).TransferVerbPhrase(node);
// The lexical-rule hooks go to the transfer's verb rules.
class CEngPolTransferVerbForm : public CEngPolVerbForm {
public:
    explicit CEngPolTransferVerbForm(CEngPolTransfer& transfer) : CEngPolVerbForm(transfer), m_transfer(transfer) {}

    CParseTree* TransferLeaf(CParseTree* leaf) override { return m_transfer.TransferLeaf(leaf); }
    CParseTree* TransferLeafAs(CParseTree* leaf, int targetLexeme) override {
        return m_transfer.TransferLeafAs(leaf, targetLexeme);
    }
    bool ApplyFirstLexicalRules(CParseTree* vp) override { return m_transfer.ApplyFirstVerbPhraseRules(vp); }
    void ApplySecondLexicalRules(CParseTree* vp) override { m_transfer.ApplySecondVerbPhraseRules(vp); }
    CParseTree* ApplyVerbLexicalRules(CParseTree* vp, bool& goOn) override {
        return m_transfer.ApplyVerbLexicalRules(vp, goOn);
    }
    bool TransferTimeAdverbials(CParseTree* node) override { return m_transfer.TransferDurationAdverbials(node); }
    bool IsListedVerb(int lexemeId) override { return m_transfer.IsImperfectiveVerb(lexemeId); }
    bool KeepsImpersonalForm() override { return m_transfer.KeepsImpersonalVerbForm(); }

private:
    CEngPolTransfer& m_transfer;
};
