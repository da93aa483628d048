// The edition 3.1 letter case tables and tree toolkit variants.
#include "TreeTools31.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "MorphForm.h"
#include "SyntForm.h"
#include "Tagger.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <set>

namespace Edition31 {

namespace {

// Case partners: the i-th lower-case byte and the i-th upper-case byte.
const unsigned char kLower[] = {0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0xBF, 0x9F,  // Polish
                                0xE4, 0xF6, 0xFC,                                        // German
                                0xE0, 0xE2, 0xE9, 0xE8, 0xEB, 0xEE, 0xF4, 0xF9, 0xFB, 0xE7};  // French
// Pairing is by position alone: the byte at index 1 here is the partner of the byte at index 1 in
// kLower. An entry added, dropped or moved in one table must be changed at the same index in the
// other.
const unsigned char kUpper[] = {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0xAF, 0x8F,
                                0xC4, 0xD6, 0xDC,
                                0xC0, 0xC2, 0xC9, 0xC8, 0xCB, 0xCE, 0xD4, 0xD9, 0xDB, 0xC7};
// IndexIn bounds its loop by kLower for either table, so unequal sizes would read past the end or
// miss entries. The check catches a missing byte, not two bytes in the wrong order.
static_assert(sizeof(kLower) == sizeof(kUpper));

// Index 0 is a valid hit, so callers must test the result with >= 0 and not for truth.
int IndexIn(const unsigned char* table, unsigned char ch) {
    for (size_t i = 0; i < sizeof(kLower); ++i)
        if (table[i] == ch) return static_cast<int>(i);
    return -1;
}

// The default locale's single-byte functions see only ASCII letters.
bool AsciiUpper(unsigned char ch) { return ch < 0x80 && std::isupper(ch); }
bool AsciiLower(unsigned char ch) { return ch < 0x80 && std::islower(ch); }

constexpr int kAgreementKeys[] = {116, 114, 115, 120, 0x10100067, 108, 122};

}  // namespace

// The cast comes first because a plain char may be signed: 0xA5 would then be negative, match no
// table entry and be out of range for the ctype functions.
bool IsUpperChar(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return IndexIn(kUpper, c) >= 0 || AsciiUpper(c);
}

bool IsLowerChar(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return IndexIn(kLower, c) >= 0 || AsciiLower(c);
}

// The table is tried before ASCII. 0xE6 is at index 1 of kLower, so the result is kUpper[1], 0xC6;
// 'a' takes the ASCII branch and gives 'A'. A digit, or a letter already in upper case, comes back
// unchanged.
char ToUpperChar(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    const int i = IndexIn(kLower, c);
    if (i >= 0) return static_cast<char>(kUpper[i]);
    return AsciiLower(c) ? static_cast<char>(std::toupper(c)) : ch;
}

char ToLowerChar(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    const int i = IndexIn(kUpper, c);
    if (i >= 0) return static_cast<char>(kLower[i]);
    return AsciiUpper(c) ? static_cast<char>(std::tolower(c)) : ch;
}

namespace TreeTools {

bool NodeMatches(CParseTree* node, int category, int role, bool isA) {
    if (!node || ParseTreeTools::IsRemoved(node)) return false;
    // This test returns before category and role are compared, so role and isA have no effect for
    // ID_REF. ResolveTraces relies on that when it passes role 0.
    if (category == ID_REF) return node->FindProperty(ID_REF) != nullptr;
    const bool categoryOk = isA ? node->IsCategoryA(category) : node->GetCategory() == category;
    return categoryOk && node->GetSyntRole() == role;
}

namespace {
CParseTree* FindChildBy(CParseTree* parent, int category, int role, bool isA) {
    if (!parent || ParseTreeTools::IsRemoved(parent)) return nullptr;
    // Removed children need no test of their own here, because NodeMatches rejects them.
    for (CParseTree* child : parent->GetChildren())
        if (NodeMatches(child, category, role, isA)) return child;
    return nullptr;
}
}  // namespace

CParseTree* FindChild(CParseTree* parent, int category, int role) { return FindChildBy(parent, category, role, true); }

CParseTree* FindChildExact(CParseTree* parent, int category, int role) {
    return FindChildBy(parent, category, role, false);
}

// The caller owns the copies added to detached. A node without the PHRASE-TREE property is left as
// it is.
void DetachNonPhraseChildren(CParseTree* node, std::vector<CParseTree*>& detached) {
    if (!node || !node->FindProperty(ID_PHRASE_TREE)) return;
    const int phrase = node->GetPropertyValue(ID_PHRASE_TREE);
    // The list is copied because RemoveChild below changes the node's own children during the
    // walk.
    const std::vector<CParseTree*> children = node->GetChildren();
    for (CParseTree* child : children) {
        if (!child) continue;
        // With a node value of 7, a child valued 7 stays and is searched in turn, while a child
        // valued 9, or one without the property, is detached.
        if (child->FindProperty(ID_PHRASE_TREE) && child->GetPropertyValue(ID_PHRASE_TREE) == phrase) {
            DetachNonPhraseChildren(child, detached);
            continue;
        }
        // The copy must be made before RemoveChild, which deletes the original.
        CParseTree* copy = child->Clone();
        copy->SetParent(nullptr);
        detached.push_back(copy);
        node->RemoveChild(child, true);
    }
}

// The caller's variable is rebound to the copy, but other pointers into the old subtree still
// refer to the removed nodes. A refused move is silent, so a caller that needs to know must
// compare parents afterwards.
void MoveSubtree(CParseTree*& node, CParseTree* newParent, int index) {
    if (!node || !newParent || !node->GetParent() || ParseTreeTools::IsRemoved(node)) return;
    if (node == newParent) return;
    // The node may not be an ancestor of the new parent.
    CParseTree* above = newParent->GetParent();
    // Moving a node below itself would put a copy inside the subtree that is then marked removed.
    // The walk ends at a null parent, at a node that is its own parent, or at the guard limit.
    for (int guard = 0; above && guard < 100000; ++guard) {
        if (above == node) return;
        CParseTree* next = above->GetParent();
        if (next == above) break;
        above = next;
    }
    CParseTree* copy = node->Clone();
    // The original is marked removed only after the copy has found its place, so a failed insert
    // leaves both the tree and the caller's pointer unchanged.
    if (!newParent->InsertChild(copy, index)) {
        delete copy;
        return;
    }
    ParseTreeTools::MarkSubtreeRemoved(node, false);
    node = copy;
}

namespace {

constexpr int kImperfectiveType = 8;

// The partner of one lexeme; a backward aspect partner counts only when its
// forward partner is `original`.
int Partner(CLexicon* lexicon, int lexemeId, int type, bool forwards, int original) {
    const int partner = forwards ? lexicon->GetDerivation(lexemeId, type) : lexicon->GetDerivationBase(lexemeId, type);
    if (partner == 0) return 0;
    // Going backward from a homonym to a base P, P is accepted only if its own forward type 8
    // partner is the lexeme the search began with. This keeps a homonym's unrelated pair from
    // being taken.
    if (type == kImperfectiveType && !forwards && lexicon->GetDerivation(partner, kImperfectiveType) != original)
        return 0;
    return partner;
}

// Category and unlocked attributes of the new lexeme, GENDER from the
// lexical gender, and a lone noun's phrase made a noun phrase.
void TakeOver(CParseTree* node, CAbstractTagger* tagger, int derived) {
    if (tagger) {
        CParseTree scratch;
        // The analysis goes into a scratch tree so that the node's locked attributes can be
        // compared before anything is overwritten. Only the first reading and its first
        // morphological form are used.
        tagger->AnalyseLexeme(GetIdIndex(derived), &scratch);
        if (!scratch.GetSyntForms().empty() && scratch.GetSyntForms().front()) {
            CSyntForm* reading = scratch.GetSyntForms().front();
            node->SetCategory(reading->GetCategory());
            if (!reading->GetMorphForms().empty())
                for (const CMorphAttribute& attribute : reading->GetMorphForms().front()->GetAttributes())
                    if ((node->GetMorphValueRaw(attribute.GetKey()) & kLockMark) == 0)
                        node->SetMorphValue(attribute.GetKey(), attribute.GetValue());
            // Written after the loop, so it replaces a GENDER value the loop may have copied.
            node->SetMorphValue(ID_GENDER, scratch.GetMorphValueRaw(0x10100067));
        }
    }
    CParseTree* parent = node->GetParent();
    if (node->IsCategoryA(ID_NOUN) && parent && parent->GetSyntForm() &&
        ParseTreeTools::CountLiveChildren(parent) == 1 && !parent->IsCategoryA(ID_NOUN))
        parent->SetCategory(ID_NP);
}

}  // namespace

int DeriveLexeme(CParseTree* node, int type, bool forwards) {
    // The shared derivation has priority and its nonzero result is final. The code below is a
    // fallback for leaves that have a syntactic form.
    const int shared = ParseTreeTools::DeriveLexeme(node, type, forwards);
    if (shared != 0 || !node || !node->GetSyntForm() || !node->IsLeaf()) return shared;
    const int lexemeId = node->GetLexemeId();
    if (GetIdSubKind(lexemeId) != kSubKindLexeme || node->FindProperty(ID_PHRASE_TREE)) return 0;
    // The lexeme's language bits choose the module: the source module if they equal the
    // direction's source, otherwise the target module, which also serves when no direction is set.
    const CLanguageDirection* direction = GetLanguageDirection();
    CLanguageModule* module = direction && GetIdLanguage(lexemeId) == direction->source ? GetSourceLanguageModule()
                                                                                        : GetTargetLanguageModule();
    CLexicon* lexicon = module ? module->GetLexicon() : nullptr;
    CAbstractTagger* tagger = module ? module->GetTagger() : nullptr;
    if (!lexicon || !tagger) return 0;

    char lemma[999] = {};
    if (!lexicon->GetLemma(GetIdIndex(lexemeId), lemma, sizeof lemma) || !lemma[0]) return 0;
    std::vector<int> codes, forms;
    lexicon->LookupWord(lemma, codes, forms, 9);
    const int languageBits = GetIdLanguage(lexemeId);
    for (int code : codes) {
        // The node's own lexeme is skipped because the shared derivation has already found no
        // partner for it.
        if ((code & kIndexMask) == GetIdIndex(lexemeId)) continue;
        const int homonym = languageBits | kSubKindLexeme | (code & kIndexMask);
        CParseTree scratch;
        tagger->AnalyseLexeme(homonym, &scratch);
        if (scratch.GetSyntFormsConst().empty() || !scratch.GetSyntFormsConst().front()) continue;
        // A homonym must have the node's category and, by the next test, exactly the lemma's
        // spelling, since the lookup alone guarantees neither here.
        if (scratch.GetSyntFormsConst().front()->GetCategory() != node->GetCategory()) continue;
        if (scratch.GetText() != lemma) continue;
        const int partner = Partner(lexicon, homonym, type, forwards, lexemeId);
        if (partner == 0) continue;
        const int derived = languageBits | kSubKindLexeme | GetIdIndex(partner);
        // The first homonym with a partner ends the search, so the order of codes decides between
        // several. The old text is cleared because it belongs to the previous lexeme.
        node->SetLexemeId(derived);
        node->SetText(CString());
        TakeOver(node, tagger, derived);
        return derived;
    }
    return 0;
}

// Direct children are settled before the recursion goes deeper, and the search restarts from the
// first child after each trace because a move can change the child list.
CParseTree* ResolveTraces(CParseTree* tree) {
    if (!tree) return nullptr;
    auto live = [](CParseTree* node) { return node && !ParseTreeTools::IsRemoved(node); };
    // Remembering the traces already taken guarantees progress: one that is still live after its
    // turn is not picked again.
    std::set<CParseTree*> handled;
    // Removing a trace can also remove parents it leaves empty, this tree among them, so liveness
    // is tested on every round.
    while (live(tree)) {
        CParseTree* trace = nullptr;
        for (CParseTree* child : tree->GetChildren())
            if (NodeMatches(child, ID_REF, 0, true) && !handled.count(child)) {
                trace = child;
                break;
            }
        if (!trace) break;
        handled.insert(trace);
        CParseTree* antecedent = trace->GetRefTarget();
        if (trace->IsCategoryA(ID_VERB)) {
            if (live(antecedent)) {
                MoveSubtree(antecedent, trace->GetParent(), trace->GetIndexInParent());
                // MoveSubtree may refuse silently; equal parents show that the antecedent really
                // stands beside the trace, and only then does it take the trace's role.
                if (antecedent->GetParent() == trace->GetParent()) antecedent->SetSyntRole(trace->GetSyntRole());
            }
            ParseTreeTools::RemoveWithEmptyParents(trace, false);
            continue;
        }
        // CASE must be copied while the trace is still in place, and before a move replaces the
        // antecedent by its copy.
        if (antecedent) ParseTreeTools::CopyAttribute(ParseTreeTools::FindHeadLeaf(antecedent), trace, ID_CASE);
        CParseTree* phrase = trace->GetParent();
        CParseTree* outer = antecedent ? antecedent->GetParent() : nullptr;
        // Two live children means the trace and one other; the search below requires that other to
        // be the head preposition.
        if (outer && phrase && phrase->IsCategoryA(ID_PP) && ParseTreeTools::CountLiveChildren(phrase) == 2) {
            CParseTree* head = nullptr;
            for (CParseTree* child : phrase->GetChildren())
                if (child != trace && NodeMatches(child, ID_PREP, ID_PRED, true)) {
                    head = child;
                    break;
                }
            if (head) {
                // A stranded preposition: the PP takes the moved word's place
                // and holds the word itself.
                const int index = outer->GetChildIndex(antecedent);
                // The index in outer is read before this call, because afterwards antecedent
                // points at the copy inside the phrase and no longer at a child of outer.
                MoveSubtree(antecedent, phrase, phrase->GetChildIndex(trace));
                ParseTreeTools::RemoveWithEmptyParents(trace, false);
                const bool headFirst = phrase->GetChildIndex(head) < phrase->GetChildIndex(trace);
                // With the antecedent at index 2, the phrase goes to 2 if its preposition precedes
                // the trace, and to 3 if it follows.
                MoveSubtree(phrase, outer, headFirst ? index : index + 1);
            }
        }
        if (!ParseTreeTools::IsRemoved(trace)) ParseTreeTools::RemoveWithEmptyParents(trace, false);
    }
    // The recursion works on a copied list, since resolving a child can alter this node's
    // children.
    std::vector<CParseTree*> children = tree->GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) ResolveTraces(*it);
    return tree;
}

void CopyAgreement(CParseTree* to, CParseTree* from) {
    if (!to || !from || !to->GetSyntForm() || !from->GetSyntForm()) return;
    // Raw values are passed on, so a lock mark in the source value is handed over with it.
    for (int key : kAgreementKeys) ParseTreeTools::SetAttributeDown(to, key, from->GetMorphValueRaw(key));
}

}  // namespace TreeTools
}  // namespace Edition31
