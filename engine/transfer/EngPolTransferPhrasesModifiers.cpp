// English-to-Polish rules of verb groups (TVP), adjective, adverb and
// determiner phrases: comparison, adjectival participles, partitive "of".
#include "CategoryIds.h"
#include "CodePage.h"
#include "EngPolTransfer.h"
#include "EngPolTransferPhrasesSupport.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

#include <cstring>

namespace {

using PT = ParseTreeTools;

// Dictionary contexts of a verb.
constexpr int kTransitiveContext = 35;
constexpr int kIntransitiveContext = 36;

// Polish adjectives of the learned and relational kinds ("elastyczny",
// "krytyczny", "naturalny", "kolorowy") are compared with "bardziej" even
// where the lexicon has inflected grades for them.
bool ComparedWithWord(CParseTree* adjective) {
    if (!adjective || adjective->GetLexemeId() == 0)
        return false;
    const CString name = GetCategoryName(adjective->GetLexemeId());
    for (const char* ending : {"yczny", "iczny", "alny", "arny", "owy", "owany", "ywny", "iwny"}) {
        const int length = static_cast<int>(std::strlen(ending));
        if (name.GetLength() > length + 3 && name.Right(length) == ending)
            return true;
    }
    return false;
}

}  // namespace

void CEngPolPhraseRules::ApplyAdjectivePhraseRules(CEngPolTransfer& t, CParseTree* adjp) {
    // 1. more / most + adjective: inflected comparison, or "bardzo" for an
    // adjective compared with a separate word.
    // The tagger may read more and most as adjectives or adverbs of their own
    // (of many, of much: several lexemes share the spelling), so the word and
    // its grade decide; right before the adjective only.
    CParseTree* much = ChildWithLexeme(adjp, ID_ADV0, ID_MOD, "I-EADV0_much");
    bool analytic = false;
    if (CParseTree* word = PT::GetLiveSibling(PT::FindChild(adjp, ID_ADJ, ID_PRED), -1);
        !much && word && word->IsLeaf() && (word->IsCategoryA(ID_ADJ) || word->IsCategoryA(ID_ADV)) &&
        word->HasSyntRole(ID_MOD)) {
        CString text = word->GetOwnText();
        text.MakeLower();
        const int grade = word->GetMorphValue(ID_GRADE);
        if ((text == "more" && grade == ID_F_GR_COMP) || (text == "most" && grade == ID_F_GR_SUP))
            much = word;
        // In a list of adjectives the grade would pass on to the others: "bardziej".
        CParseTree* parent = adjp->GetParent();
        analytic = parent && PT::FindChild(parent, ID_CONJ, ID_CONJUNCT);
    }
    // "much bigger", "much more expensive": much before a comparative leaves
    // the grade to it and says how much, "znacznie większy", "znacznie droższy".
    if (CParseTree* adjective = PT::FindChild(adjp, ID_ADJ, ID_PRED);
        much && IsLexeme(much, "I-EADV0_much") && adjective && adjective->IsLeaf()) {
        CParseTree* more = PT::GetLiveSibling(adjective, -1);
        CString text = more && more != much && more->IsLeaf() ? more->GetOwnText() : CString();
        text.MakeLower();
        if (adjective->GetMorphValue(ID_GRADE) == ID_F_GR_COMP || text == "more") {
            TranslateAs(t, much, "I-PADV-znacznie");
            much = text == "more" && more->GetMorphValue(ID_GRADE) == ID_F_GR_COMP ? more : nullptr;
        }
    }
    if (much) {
        if (CParseTree* adjective = PT::FindChild(adjp, ID_ADJ, ID_PRED)) {
            adjective = Transfer(t, adjective);
            CParseTree* head = PT::FindHeadLeaf(adjective);
            if (head && !analytic && !head->HasMorphValue(ID_GRAD_TYPE, ID_F_GRAD_DESCR) && ComparedWithWord(head)) {
                // The generation puts "bardziej", "najbardziej" before the positive.
                PT::CopyAttribute(adjective, much, ID_GRADE);
                head->SetMorphValue(ID_GRAD_TYPE, ID_F_GRAD_DESCR);
                PT::RemoveWithEmptyParents(much, false);
            } else if (head && (analytic || head->HasMorphValue(ID_GRAD_TYPE, ID_F_GRAD_DESCR))) {
                const int grade = much->GetMorphValueRaw(ID_GRADE);
                CParseTree* adverb = TranslateAs(t, much, "I-PADV-bardzo");
                if (adverb && grade != 0 && adverb->GetSyntForm())
                    adverb->SetMorphValue(ID_GRADE, grade);
            } else if (adjective) {
                PT::CopyAttribute(adjective, much, ID_GRADE);
                PT::RemoveWithEmptyParents(much, false);
            }
        }
    }

    // 2. noun-adjective compounds ("sugar-free"): the noun as an adjective,
    // the dash dropped.
    {
        CParseTree* noun = PT::FindChild(adjp, ID_NOUN, ID_MOD);
        CParseTree* dash = PT::FindChildWithLexeme(adjp, ID_BAL_DELIM, ID_DUMMY, ID_DASH);
        CParseTree* head = PT::FindChild(adjp, ID_ADJ, ID_PRED);
        if (!head) {
            head = PT::FindChild(adjp, ID_VERB, ID_PRED);
            if (head && !head->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM))
                head = nullptr;
        }
        CParseTree* nounHead = PT::FindHeadLeaf(noun);
        if (noun && dash && head && nounHead && PT::PrecedesSibling(noun, dash) && PT::PrecedesSibling(dash, head)) {
            PT::SelectReadingOfCategory(nounHead, ID_ADJ);
            PT::MarkSubtreeRemoved(dash, false);
        }
    }

    // 3. capable of + gerund: "zdolny do".
    if (CParseTree* capable = ChildWithLexeme(adjp, ID_ADJ0, ID_PRED, "I-EADJ0_capable");
        capable && PT::FindAncestor(adjp, ID_SNT, ID_PRED)) {
        CParseTree* pp = PT::FindChild(adjp, ID_PP, ID_MOD);
        CParseTree* of = ChildWithLexeme(pp, ID_PREP, ID_PRED, "I-EPREP_of");
        CParseTree* gerund = PT::FindHeadLeaf(PT::FindChild(pp, ID_NP, ID_MOD));
        if (of && gerund && gerund->HasMorphValue(ID_VB_FORM, kGerundForm)) {
            TranslateAs(t, capable, "I-PADJ-zdolny");
            TranslateAs(t, of, "I-PPREP-do");
        }
    }

    // 4. Participles used as adjectives: present participle -> imperfective
    // active participle, past participle -> perfective passive participle.
    CParseTree* verb = PT::FindChild(adjp, ID_VERB, ID_PRED);
    CParseTree* head = PT::FindHeadLeaf(verb);
    if (PT::CountLiveChildren(adjp) > 0 && verb && head) {
        if (head->HasMorphValue(ID_VB_FORM, kGerundForm)) {
            if (!PT::FindChild(verb, ID_NP, ID_OBJ))
                head->SetIntProperty(ID_REQ_CONTEXT, kIntransitiveContext);
            if (verb->IsLeaf()) {
                if (CParseTree* result = Transfer(t, verb)) {
                    t.MakeImperfective(result);
                    t.MakeActiveParticiple(result);
                }
            } else {
                PT::SetAttributeIfUnlocked(verb, ID_PERFECT, ID_F_PERFECT_N);
                PT::SetAttributeIfUnlocked(verb, ID_VB_FORM, ID_IMSC_ADJ);
            }
        } else if (verb->IsLeaf()) {
            if (CParseTree* result = Transfer(t, verb)) {
                t.MakePerfective(result);
                t.MakePassiveParticiple(result);
            }
        } else {
            head->SetIntProperty(ID_REQ_CONTEXT, kTransitiveContext);
            PT::SetAttributeIfUnlocked(verb, ID_PERFECT, ID_F_PERFECT_Y);
            PT::SetAttributeIfUnlocked(verb, ID_VB_FORM, ID_IMSB_ADJ);
            PT::SetAttributeIfUnlocked(verb, ID_PASSIVE, ID_F_PASSIVE_N);
        }
    }
}

void CEngPolPhraseRules::ApplyAdverbPhraseRules(CEngPolTransfer& t, CParseTree* ap) {
    // 0. how much / how many: "ile", which counts its noun like "wiele" ("Ile
    // książek kupiłeś?", "Ile to kosztuje?").
    if (CParseTree* how = ChildWithLexeme(ap, ID_ADV0, ID_MOD, "I-EADV0_how")) {
        CParseTree* much = PT::FindChildWithRole(ap, ID_PRED);
        CString word = much && much->IsLeaf() ? much->GetOwnText() : CString();
        word.MakeLower();
        const int ile = PT::LookupLexeme("ile", ID_CARD_NUM, 0, 0, false);
        // Before a noun or on its own, not before a pronoun the parse gave it ("how much it costs").
        CParseTree* parent = ap->GetParent();
        CParseTree* head = parent && parent->IsCategoryA(ID_NP) ? PT::FindHeadLeaf(parent) : nullptr;
        const bool counts = !head || (head->IsCategoryA(ID_NOUN) && !head->IsCategoryA(ID_PRON) &&
                                      !head->IsCategoryA(ID_PER_PRON));
        if ((word == "much" || word == "many") && ile != 0 && ile != kCategoryError && counts &&
            PT::CountLiveChildren(ap) == 2) {
            if (CParseTree* result = PutInPlace(much, t.TransferLeafAs(much, ile)); result && result->GetLexemeId() == ile) {
                PT::MarkSubtreeRemoved(how, false);
                // A determiner phrase, as "wiele" is: the numeral does not agree with its noun.
                if (ap->HasSyntRole(ID_DETERM))
                    ap->SetCategory(ID_DP);
                return;
            }
        }
    }

    // 1. very much: "very" alone carries the meaning.
    if (ChildWithLexeme(ap, ID_ADV0, ID_MOD, "I-EADV0_very")) {
        CParseTree* much = ChildWithLexeme(ap, ID_ADV0, ID_PRED, "I-EADV0_much");
        if (much && much->HasMorphValue(ID_GRADE, ID_F_GR_REG))
            PT::MarkSubtreeRemoved(much, false);
    }

    // 2. more than + noun phrase: "więcej".
    if (CParseTree* much = ChildWithLexeme(ap, ID_ADV0, ID_PRED, "I-EADV0_much")) {
        CParseTree* pp = PT::FindChild(ap, ID_PP, ID_MOD);
        if (DescendantWithLexeme(pp, ID_PREP, ID_PRED, "I-EPREP_than") && PT::FindChildOfCategory(pp, ID_NP))
            PT::SetLiteralWord(much, CP1250("więcej"), 0, 0);
    }

    // 3. more / most + adverb: the adverb takes the grade, "much" goes.
    if (CParseTree* much = DescendantWithLexeme(ap, ID_ADV0, ID_MOD, "I-EADV0_much")) {
        if (CParseTree* adverb = PT::FindDescendant(ap, ID_ADV0, ID_PRED)) {
            PT::CopyAttribute(adverb, much, ID_GRADE);
            PT::MarkSubtreeRemoved(much, false);
        }
    }
}

CParseTree* CEngPolTransfer::TransferTvp(CParseTree* node) {
    if (!node)
        return nullptr;
    // The passive group the verb-phrase transfer built is Polish already.
    if (PT::FindChild(node, ID_AUX, ID_PRED) &&
        (PT::FindChild(node, ID_IMSB_ADJ, ID_MOD) || PT::FindChild(node, ID_VERB, ID_MOD)))
        return node;
    return TransferVerbPhrase(node);
}

CParseTree* CEngPolTransfer::TransferAdjectivePhrase(CParseTree* node) {
    if (!node)
        return nullptr;
    CEngPolPhraseRules::ApplyAdjectivePhraseRules(*this, node);
    return TransferChildren(node);
}

CParseTree* CEngPolTransfer::TransferAdverbPhrase(CParseTree* node) {
    if (!node)
        return nullptr;
    CEngPolPhraseRules::ApplyAdverbPhraseRules(*this, node);
    return TransferChildren(node);
}

CParseTree* CEngPolTransfer::TransferDeterminerPhrase(CParseTree* node) {
    if (!node)
        return nullptr;
    // Partitive "of" after a determiner ("all of the", "some of them").
    if (CParseTree* of = CEngPolPhraseRules::DescendantWithLexeme(node, ID_PREP, ID_PRED, "I-EPREP_of"))
        PT::RemoveWithEmptyParents(of, false);
    return TransferChildren(node);
}
