// Translations of an English adjective chosen by whom it is said of.
#include "SubjectWordChoice.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngPolTransfer.h"
#include "LanguageDirection.h"
#include "LiteralIdCache.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "PhraseTransfer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using PT = ParseTreeTools;

// An English adjective whose Polish adjective is said of men only, with the
// one for a woman and the words for several people (UTF-8).
struct GenderedAdjective {
    const char* english;
    const char* man;      // the Polish adjective the dictionary gives first
    const char* woman;    // the Polish adjective said of a woman
    const char* several;  // a translation of the entry that does not agree
};
const GenderedAdjective kAdjectives[] = {
    {"married", "żonaty", "zamężny", "po ślubie"},
};

int Id(const std::string& ident) {
    const int id = GetCategoryId(ident.c_str(), nullptr);
    return id == kCategoryError ? 0 : id;
}

// The ids of the literal idents the rules ask for every clause and phrase.
CLiteralIdCache g_literalIds;
int LiteralId(const char* ident) {
    const int id = g_literalIds.Get(ident);
    return id == kCategoryError ? 0 : id;
}

// The lemma of a lexeme ident ("I-EADJ_married" -> "married").
std::string LemmaOf(int lexemeId) {
    if (lexemeId == 0) return {};
    const CString name = GetCategoryName(lexemeId);
    const std::string ident = name.GetString() ? name.GetString() : "";
    const size_t mark = ident.find_first_of("_-", 2);
    return ident.rfind("I-", 0) == 0 && mark != std::string::npos ? ident.substr(mark + 1) : std::string();
}

const GenderedAdjective* EnglishEntry(CParseTree* leaf) {
    if (!leaf || !leaf->IsLeaf() || !leaf->GetSyntForm() || !leaf->IsCategoryA(ID_ADJ)) return nullptr;
    const std::string lemma = LemmaOf(leaf->GetLexemeId());
    for (const GenderedAdjective& row : kAdjectives)
        if (lemma == row.english) return &row;
    return nullptr;
}

constexpr size_t kAdjectiveCount = sizeof kAdjectives / sizeof kAdjectives[0];

// The ids of the rows' Polish adjectives said of men, resolved again when the
// category epoch or the installed modules change; 0 for one they lack.
const std::array<int, kAdjectiveCount>& ManAdjectiveIds() {
    static CCategoryAnswersStamp stamp;
    static std::array<int, kAdjectiveCount> ids{};
    if (stamp.Renew())
        for (size_t i = 0; i < kAdjectiveCount; ++i)
            ids[i] = Id(std::string("I-PADJ-") + CP1250(kAdjectives[i].man));
    return ids;
}

const GenderedAdjective* PolishEntry(CParseTree* leaf) {
    if (!leaf || !leaf->IsLeaf() || !leaf->GetSyntForm() || !leaf->IsCategoryA(ID_ADJ)) return nullptr;
    const int lexeme = leaf->GetLexemeId();
    if (lexeme == 0) return nullptr;
    const std::array<int, kAdjectiveCount>& ids = ManAdjectiveIds();
    for (size_t i = 0; i < kAdjectiveCount; ++i)
        if (lexeme == ids[i]) return &kAdjectives[i];
    return nullptr;
}

bool IsCopula(CParseTree* verb, bool english) {
    const int lexeme = english ? (verb ? verb->GetLexemeId() : 0) : PT::GetOriginalLexeme(verb);
    if (!lexeme) return false;
    for (const char* ident : {"I-EAUX_be", "I-EVERB_be", "I-EVERB_become", "I-EVERB_seem", "I-EVERB_remain"})
        if (lexeme == LiteralId(ident)) return true;
    return false;
}

// The clause's verb phrases down the chain of auxiliaries, with the copula.
std::vector<CParseTree*> CopulaPhrases(CParseTree* clause, bool english) {
    std::vector<CParseTree*> found;
    for (CParseTree* vp = PT::FindChild(clause, ID_VP, ID_PRED); vp; vp = PT::FindChild(vp, ID_VP, ID_PRED))
        if (CParseTree* verb = PT::FindChild(vp, ID_VERB, ID_PRED); verb && IsCopula(verb, english))
            found.push_back(vp);
    return found;
}

// The adjective leaves that complete the copula of the verb phrase, not
// those inside a noun phrase or another clause there.
std::vector<CParseTree*> PredicateAdjectives(CParseTree* vp) {
    std::vector<CParseTree*> leaves, found;
    vp->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves) {
        if (PT::IsRemoved(leaf) || !leaf->GetSyntForm() || !leaf->IsCategoryA(ID_ADJ)) continue;
        bool direct = true;
        for (CParseTree* up = leaf->GetParent(); up && up != vp; up = up->GetParent())
            direct = direct && !up->IsCategoryA(ID_NP) && !up->IsCategoryA(ID_SNT) && !up->IsCategoryA(ID_VP);
        if (direct) found.push_back(leaf);
    }
    return found;
}

// The translation of the English lexeme that is the Polish phrase of the text.
int PhraseTranslation(int englishLexeme, const char* utf8) {
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    if (!dictionary || englishLexeme == 0) return 0;
    const CString wanted(CP1250(utf8));
    const DWORD source = static_cast<DWORD>(englishLexeme);
    for (int i = 0; i < dictionary->GetTranslationCount(source, kBilingualGeneralCategory); ++i) {
        const int target = static_cast<int>(dictionary->GetTranslation(source, i, kBilingualGeneralCategory));
        if (GetIdSubKind(target) != kSubKindPhrase) continue;
        std::unique_ptr<CParseTree> phrase(PhraseTransferTools::ReadTargetPhraseTree(target));
        if (phrase && phrase->GetText() == wanted) return target;
    }
    return 0;
}

// A subject of several: a plural head ("they", "my parents") or nouns
// joined by a conjunction ("Tom and Anna").
bool IsSeveral(CParseTree* subject) {
    if (!subject) return false;
    if (subject->GetMorphValue(ID_NUMBER) == ID_F_PLURAL) return true;
    CParseTree* head = PT::FindHeadLeaf(subject);
    if (head && head->GetMorphValue(ID_NUMBER) == ID_F_PLURAL) return true;
    int nounPhrases = 0;
    for (CParseTree* child : subject->GetChildren())
        if (child && !PT::IsRemoved(child) && child->IsCategoryA(ID_NP)) ++nounPhrases;
    return nounPhrases >= 2;
}

// A woman: "ona", a woman's name, or a feminine noun of a person ("matka").
bool IsWoman(CParseTree* head, bool plural) {
    if (!head || PT::IsRemoved(head) || !head->GetSyntForm() || head->GetMorphValue(ID_GENDER) != ID_F_FEM)
        return false;
    if (!plural && head->GetMorphValue(ID_NUMBER) == ID_F_PLURAL) return false;
    if (head->IsCategoryA(ID_PER_PRON) || head->IsCategoryA(ID_PN)) return true;
    const int person = LiteralId("WN-EN-person");
    const int english = PT::GetOriginalLexeme(head);
    return person && english && IsCategoryA(english, person);
}

void MakeWoman(CParseTree* leaf, const GenderedAdjective& row) {
    if (const int woman = Id(std::string("I-PADJ-") + CP1250(row.woman))) PT::SetLexeme(leaf, woman);
}

// The nearest clause or noun phrase above the leaf.
CParseTree* Owner(CParseTree* leaf) {
    for (CParseTree* up = leaf->GetParent(); up; up = up->GetParent())
        if (up->IsCategoryA(ID_NP) || up->IsCategoryA(ID_SNT)) return up;
    return nullptr;
}

}  // namespace

void SubjectWordChoice::ChooseForSeveral(CEngPolTransfer& transfer, CParseTree* clause) {
    if (!clause || PT::IsRemoved(clause) || !clause->IsCategoryA(ID_SNT)) return;
    if (!IsSeveral(PT::FindChild(clause, ID_NP, ID_SUBJ))) return;
    for (CParseTree* vp : CopulaPhrases(clause, true))
        for (CParseTree* leaf : PredicateAdjectives(vp)) {
            const GenderedAdjective* row = EnglishEntry(leaf);
            const int target = row ? PhraseTranslation(leaf->GetLexemeId(), row->several) : 0;
            if (!target) continue;
            CParseTree* parent = leaf->GetParent();
            CParseTree* result = transfer.TransferLeafAs(leaf, target);
            if (result && result != leaf && parent && parent->GetChildIndex(leaf) >= 0)
                parent->ReplaceChild(leaf, result, false);
        }
}

void SubjectWordChoice::ChooseForWoman(CParseTree* node) {
    if (!node) return;
    // The category before the walk over the properties for the removal mark.
    const bool clause = node->IsCategoryA(ID_SNT);
    if ((!clause && !node->IsCategoryA(ID_NP)) || PT::IsRemoved(node)) return;
    if (clause) {
        CParseTree* subject = PT::FindChild(node, ID_NP, ID_SUBJ);
        if (!subject || !IsWoman(PT::FindHeadLeaf(subject), false)) return;
        for (CParseTree* vp : CopulaPhrases(node, false))
            for (CParseTree* leaf : PredicateAdjectives(vp))
                if (const GenderedAdjective* row = PolishEntry(leaf)) MakeWoman(leaf, *row);
        return;
    }
    CParseTree* head = PT::FindHeadLeaf(node);
    if (!IsWoman(head, true)) return;
    std::vector<CParseTree*> leaves;
    node->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves)
        if (leaf != head && Owner(leaf) == node)
            if (const GenderedAdjective* row = PolishEntry(leaf)) MakeWoman(leaf, *row);
}
