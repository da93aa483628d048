// Edition31::CPolEngTransfer: the 3.1 Polish-to-English transfer: the shared
// direction's passes and rules over the 3.1 transfer base, with the 3.1
// negation of a verb group and the negated conditional "would like".
#pragma once

#include "PolEngTransfer.h"
#include "TransferBase31.h"

namespace Edition31 {

class CPolEngTransfer : public CTransferBase<::CPolEngTransfer> {
public:
    // The clause rules of this edition: no "it is ..." opening, no "we can"
    // subjects of "można", "trzeba", "należy", and a MODAL below the clause
    // does not keep the object or "it" subjects away.
    CPolEngTransfer()
    {
        m_sentenceRules.itIsOpening = false;
        m_sentenceRules.modalBlocksSubject = false;
        m_sentenceRules.modalSubjects = false;
    }
    // Makes Polish to English current when the pair runs the other way, then
    // answers the pair check of the base (nothing is loaded).
    bool LoadData() override;
    // TVP: the Polish negation of any verb becomes "not" after the verb.
    CParseTree* TransferVerbGroup(CParseTree* node) override;
    // VP: the conditional "chcieć" of a negated phrase gives "wouldn't like".
    CParseTree* TransferVerbPhrase(CParseTree* node) override;
    // The parser hangs "nie" on the verb phrase ("Nie wiem": VP of NEG-ADV
    // and VERB); the negation rules read it in the verb group. The negation
    // and the verb right after it are gathered into a negated TVP that takes
    // the verb's role (the verb becomes its PRED); gives the TVP, or null
    // when the phrase has no such negation or already has its TVP.
    CParseTree* GatherNegatedVerb(CParseTree* vp);
    // "Będę pracował": the future auxiliary comes out as "will", and the
    // future verb it governs takes its own "will" as well ("I will will
    // work"); the inner one goes.
    void DropRepeatedWill(CParseTree* vp);

    // The fixed id of the Polish negation lexeme.
    static constexpr int kPolishNegation = 0x10200007;
};

}  // namespace Edition31
