// Shared helpers of the Polish-to-English phrase rules.
#include "PolEngTransferPhrasesRules.h"

#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "PolEngTransfer.h"

namespace {
constexpr int kAnyCategory = 40;
}

// Folding ID_ERROR into 0 gives callers a single failure value to test before they use the id.
int CPolEngPhraseRules::Id(const char* ident) {
    const int id = GetCategoryId(ident, nullptr);
    return id == ID_ERROR ? 0 : id;
}

bool CPolEngPhraseRules::Is(const CParseTree* node, const char* ident) {
    if (!node) return false;
    const int id = Id(ident);
    // A node without a lexeme may report 0, so the id test keeps it from matching an unknown
    // ident, which is 0 too.
    return id != 0 && node->GetLexemeId() == id;
}

bool CPolEngPhraseRules::IsA(const CParseTree* node, const char* semanticClass) {
    if (!node) return false;
    const int id = Id(semanticClass);
    const int lexeme = node->GetLexemeId();
    return id != 0 && lexeme != 0 && IsCategoryA(lexeme, id);
}

bool CPolEngPhraseRules::IsLifeless(const CParseTree* noun) {
    if (!noun) return false;
    constexpr int kLanguageBits = static_cast<int>(0xF0000000u);
    constexpr int kPolishId = 0x10000000;
    const int living = Id(CP1250("WN-PN-byt_ożywiony"));
    int polish = noun->GetLexemeId();
    // The top four bits hold the language: 0x10100003 masks to 0x10000000, Polish, while
    // 0x20100000 masks to 0x20000000. A noun already given an English lexeme is therefore judged
    // by the id kept in ID_ORIG_ID.
    if ((polish & kLanguageBits) != kPolishId) polish = noun->GetPropertyValue(ID_ORIG_ID);
    // False also covers doubt: an unknown class or a noun without a Polish id ends here, so it
    // does not prove the noun living.
    return living != 0 && polish != 0 && (polish & kLanguageBits) == kPolishId && !IsCategoryA(polish, living);
}

CParseTree* CPolEngPhraseRules::Head(CParseTree* node) { return node ? node->FollowRoleChain(ID_PRED) : nullptr; }

bool CPolEngPhraseRules::IsExactly(const CParseTree* node, int category) {
    return node && node->GetSyntForm() && node->GetCategory() == category;
}

int CPolEngPhraseRules::Position(const CParseTree* node) {
    if (!node || !node->GetParentConst()) return kNoPosition;
    const int index = node->GetParentConst()->GetChildIndex(node);
    // A raw -1 would sort before every sibling; kNoPosition sorts last, which the verb phrase
    // rules rely on when they pick the smallest position.
    return index < 0 ? kNoPosition : index;
}

void CPolEngPhraseRules::Become(CPolEngTransfer& transfer, CParseTree* node, const char* ident) {
    if (!node) return;
    const int id = Id(ident);
    if (id == 0) return;
    CParseTree* leaf = node->IsLeaf() ? node : Head(node);
    if (!leaf || !leaf->IsLeaf()) return;
    transfer.TransferLeafAs(leaf, id);
}

bool CPolEngPhraseRules::IsUntranslated(int lexemeId) {
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    // Having no dictionary counts as untranslated, so MakePassive then leaves the participle's
    // lexeme alone.
    return !dictionary || dictionary->GetTranslationCount(static_cast<DWORD>(lexemeId), kAnyCategory) == 0;
}

CParseTree* CPolEngPhraseRules::NewWord(const char* word, int category, int role) {
    return ParseTreeTools::CreateWordNode(word, category, role, false);
}

CParseTree* CPolEngPhraseRules::WrapInWordPhrase(CParseTree* child, CParseTree* word, int category, int role,
                                                 bool wordLast) {
    // The word is owned from the call on, even on failure, so callers can pass the result of
    // NewWord directly without checking it.
    if (!child || !word) {
        delete word;
        return nullptr;
    }
    CParseTree* parent = child->GetParent();
    CParseTree* phrase = word->CloneNode();
    phrase->SetCategory(category);
    phrase->SetSyntRole(role);
    // The phrase's text is that of its children.
    phrase->SetText("");
    // The phrase must take the child's index while the child still hangs there. A child without a
    // parent gives a detached phrase that only the return value reaches.
    if (parent) parent->InsertChild(phrase, parent->GetChildIndex(child));
    phrase->InsertChild(wordLast ? child : word);
    phrase->InsertChild(wordLast ? word : child);
    return phrase;
}

void CPolEngPhraseRules::DeleteChildrenWithRole(CParseTree* node, int role) {
    if (!node) return;
    std::vector<CParseTree*>& children = node->GetChildren();
    // The index stands still after a removal because the next child slides into the gap: with 0
    // removed, the old 1 is the new 0.
    for (size_t i = 0; i < children.size();) {
        if (children[i] && children[i]->HasSyntRole(role))
            node->RemoveChildAt(static_cast<int>(i), true);
        else
            ++i;
    }
}

// Only direct children that are leaves count, and the tree is left unchanged. The "od" rule asks
// this before its general number test, so "od 1990 roku" becomes "since", not "for".
CParseTree* CPolEngPhraseRules::YearNumber(CParseTree* np) {
    if (!np || !np->IsCategoryA(ID_NP)) return nullptr;
    CParseTree* number = np->FindChildByRole(ID_DETERM);
    CParseTree* head = np->FindChildByRole(ID_PRED);
    if (!number || !head || !number->IsLeaf() || !head->IsLeaf() || !number->IsCategoryA(ID_NUM)) return nullptr;
    const CString digits = number->GetText();
    // "966" and "2011" pass; "50" and "12000" do not.
    if (digits.GetLength() < 3 || digits.GetLength() > 4) return nullptr;
    // Length alone would let "1.5" through.
    for (int i = 0; i < digits.GetLength(); ++i)
        if (digits[i] < '0' || digits[i] > '9') return nullptr;
    // "1990 roku" names a year; "9000 lat" counts years.
    const bool year = (CategoryNameIs(head->GetLexemeId(), "I-PNOUN0_rok") && !head->HasMorphValue(ID_NUMBER, ID_F_PLURAL)) ||
                      head->GetText() == "r." || head->GetText() == "r";
    return year ? number : nullptr;
}
