// Polish given names before a family name keep their Polish form; names
// join the noun that names their kind.
#include "PolishNamePass.h"

#include "BilingualDictionary.h"
#include "CodePage.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "PhraseTransfer.h"
#include "Property.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "SyntForm.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kLanguageBits = static_cast<int>(0xF0000000u);
// Any category of the bilingual dictionary.
constexpr int kAnyCategory = 40;

bool StartsUpper(const CString& text) {
    const unsigned char c = text.GetLength() > 0 ? static_cast<unsigned char>(text[0]) : 0;
    return (c >= 'A' && c <= 'Z') || c >= 0xC0;
}

bool IsPolishName(const CParseTree* node) {
    return node && node->IsLeaf() && node->IsCategoryA(ID_PN) &&
           (node->GetLexemeId() & kLanguageBits) == kPolishLanguageId && StartsUpper(node->GetOwnText());
}

int TranslationCount(const CParseTree* node) {
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    return dictionary ? dictionary->GetTranslationCount(static_cast<DWORD>(node->GetLexemeId()), kAnyCategory) : 0;
}

// The base form of a Polish name: its ident after the category ("I-PPN_Marek").
std::string BaseForm(const CParseTree* node) { return LemmaOfIdent(node->GetLexemeId()); }

// The nouns that name the kind of a named thing: a company, a team, a
// paper, a ship ("bank", "drużyna", "gazeta").
bool NamesAKind(const CParseTree* noun) {
    if (!noun || !noun->IsLeaf() || !noun->IsCategoryA(ID_NOUN) || noun->IsCategoryA(ID_PN)) return false;
    static const char* const kKinds[] = {
        "bank",       "firma",    "spółka",      "koncern",  "korporacja", "hotel",    "restauracja", "drużyna",
        "klub",       "zespół",   "gazeta",      "dziennik", "magazyn",    "tygodnik", "miesięcznik", "program",
        "serial",     "statek",   "okręt",       "samolot",  "partia",     "organizacja", "fundacja", "agencja",
        "stacja",     "lotnisko", "stadion",     "szpital",  "marka",      "grupa",    "operacja",    "misja",
        "projekt",    "sonda",    "teleskop",    "huragan",  "tajfun",     "cyklon",   "sieć",        "kanał",
        "telewizja",  "radio",    "wytwórnia",   "linia",    "festiwal",   "konkurs",  "turniej",     "album"};
    const std::string lemma = LemmaOfIdent(noun->GetLexemeId());
    for (const char* kind : kKinds)
        if (lemma == CP1250(kind)) return true;
    return false;
}

// Whether the leaves below the children, in the order CollectLeaves lists
// them, are capitalised names not removed, and with those counted before no
// more than four; counts them.
bool AreNameLeaves(const std::vector<CParseTree*>& children, size_t& count) {
    for (CParseTree* child : children) {
        if (!child) continue;
        if (!child->IsLeaf()) {
            if (!AreNameLeaves(child->GetChildren(), count)) return false;
        } else if (++count > 4 || ParseTreeTools::IsRemoved(child) || !child->IsCategoryA(ID_PN) ||
                   !StartsUpper(child->GetOwnText())) {
            return false;
        }
    }
    return true;
}

// A noun phrase of capitalised names only (one to four) that can be in the
// nominative.
bool IsNominativeName(CParseTree* np) {
    if (!np || np->IsLeaf() || !np->IsCategoryA(ID_NP)) return false;
    size_t count = 0;
    if (!AreNameLeaves(np->GetChildren(), count) || count == 0) return false;
    CParseTree* head = np->FollowRoleChain(ID_PRED);
    return head && head->IsLeaf() && head->HasMorphValue(ID_CASE, ID_F_NOM);
}

// Deletes the phrases a move left without children, upwards.
void DeleteEmptied(CParseTree* node) {
    while (node && node->GetChildren().empty() && node->GetParent()) {
        CParseTree* up = node->GetParent();
        up->RemoveChild(node, true);
        node = up;
    }
}

// Whether a node at or below the node is a name in the nominative after a
// noun that names a kind: the names a join starts from. Changes nothing.
bool HasNameAfterKind(CParseTree* node) {
    if (IsNominativeName(node) && node->GetParent()) {
        std::vector<CParseTree*> leaves;
        node->CollectLeaves(leaves);
        if (NamesAKind(leaves.front()->GetPrevLeaf())) return true;
    }
    for (CParseTree* child : node->GetChildren())
        if (child && HasNameAfterKind(child)) return true;
    return false;
}

} // namespace

// The first translation of the name is a common English noun written in
// small letters ("Kowalski": smith), no name.
bool TranslatesAsCommonNoun(const CParseTree* node) {
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    if (!dictionary || TranslationCount(node) == 0) return false;
    const DWORD target = dictionary->GetTranslation(static_cast<DWORD>(node->GetLexemeId()), 0, kAnyCategory);
    const std::string english = target ? LemmaOfIdent(static_cast<int>(target)) : std::string();
    return !english.empty() && english[0] >= 'a' && english[0] <= 'z' &&
           GetCategoryName(static_cast<int>(target)).Find("NOUN") >= 0;
}

int AddressesBeforeNames(CParseTree* tree) {
    if (!tree) return 0;
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    int changed = 0;
    for (size_t i = 0; i + 1 < leaves.size(); ++i) {
        CParseTree* title = leaves[i];
        CParseTree* name = leaves[i + 1];
        if (!title || !name || !title->IsLeaf() || title->GetParent() != name->GetParent() || !IsPolishName(name)) continue;
        const std::string lemma = LemmaOfIdent(title->GetLexemeId());
        const char* address = lemma == "pan" || lemma == "Pan" ? "Mr" : lemma == "pani" || lemma == "Pani" ? "Mrs" : nullptr;
        if (!address) continue;
        title->SetLexemeId(0);
        title->SetText(address);
        // A family name the dictionary gives a common noun for stays as
        // written ("pan Kowalski": Mr Kowalski, not Mr smith).
        if (TranslatesAsCommonNoun(name)) {
            const std::string base = BaseForm(name);
            if (!base.empty()) {
                name->SetLexemeId(0);
                name->SetText(base.c_str());
            }
        }
        ++changed;
    }
    return changed;
}

int KeepPolishGivenNames(CParseTree* tree) {
    if (!tree) return 0;
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    int kept = 0;
    // A family name that the dictionary gives a common noun for is a
    // person's name as written ("Kowalski mieszka w Krakowie": Kowalski, not
    // the smith); only names of men (of the masculine personal gender), as a
    // place or thing ("Ziemia", "Słońce") takes its English name.
    const int personal = GetCategoryId("F-MOS", nullptr);
    std::vector<CParseTree*> families;
    for (CParseTree* name : leaves) {
        if (!IsPolishName(name) || personal == kCategoryError || !name->HasMorphValue(ID_GENDER, personal) ||
            !TranslatesAsCommonNoun(name))
            continue;
        const std::string base = BaseForm(name);
        if (base.empty() || !StartsUpper(CString(base.c_str()))) continue;
        name->SetLexemeId(0);
        name->SetText(base.c_str());
        families.push_back(name);
        ++kept;
    }
    for (size_t i = 0; i + 1 < leaves.size(); ++i) {
        CParseTree* given = leaves[i];
        CParseTree* family = leaves[i + 1];
        // (A family name kept as written above is one of no translation:
        // "Piotr Kowalski" is Piotr Kowalski.)
        const bool keptFamily = std::find(families.begin(), families.end(), family) != families.end();
        if (!IsPolishName(given) || !(IsPolishName(family) || keptFamily) || given->GetParent() != family->GetParent())
            continue;
        if (TranslationCount(given) == 0 || (!keptFamily && TranslationCount(family) != 0)) continue;
        const std::string base = BaseForm(given);
        if (base.empty() || !StartsUpper(CString(base.c_str()))) continue;
        // A word of no lexeme stays as written: the name's base form.
        given->SetLexemeId(0);
        given->SetText(base.c_str());
        ++kept;
    }
    return kept;
}

int JoinNamesToTheirKind(CParseTree* tree) {
    if (!tree) return 0;
    int joined = 0;
    // Most sentences have no such name: they are not listed node by node.
    if (!HasNameAfterKind(tree)) return 0;
    // One join at a time: a join moves and deletes nodes, so the names are
    // looked for afresh after each.
    for (bool again = true; again;) {
        again = false;
        std::vector<CParseTree*> nodes;
        tree->CollectNodes(nodes);
        for (CParseTree* name : nodes) {
            if (!IsNominativeName(name) || !name->GetParent()) continue;
            std::vector<CParseTree*> leaves;
            name->CollectLeaves(leaves);
            CParseTree* noun = leaves.front()->GetPrevLeaf();
            if (!NamesAKind(noun)) continue;
            // The whole name: a capitalised word after it is a part the
            // parse set apart ("Montreal Canadiens").
            if (CParseTree* after = leaves.back()->GetNextLeaf(); after && StartsUpper(after->GetOwnText())) continue;
            CParseTree* kind = noun->GetParent();
            if (!kind || !kind->IsCategoryA(ID_NP) || kind->FindChildByRole(ID_PRED) != noun || kind == name->GetParent())
                continue;
            // (Not a name already inside the noun's phrase, nor the noun's
            // phrase inside the name's.)
            bool nested = false;
            for (CParseTree* up = kind; up; up = up->GetParent()) nested = nested || up == name;
            for (CParseTree* up = name; up; up = up->GetParent()) nested = nested || up == kind;
            if (nested) continue;
            CParseTree* from = name->GetParent();
            // The noun's phrase stood apart, the name in a role of the clause:
            // the noun's phrase moves into the name's place.
            const bool nameHasRole = name->HasSyntRole(ID_SUBJ) || name->HasSyntRole(ID_OBJ);
            CParseTree* kindParent = kind->GetParent();
            const bool kindApart = kindParent && kindParent->IsCategoryA(ID_SNT) && kind->HasSyntRole(ID_MOD) &&
                                   !kind->HasSyntRole(ID_SUBJ) && !kind->HasSyntRole(ID_OBJ);
            if (nameHasRole && kindApart) {
                const std::vector<int> roles = name->GetSyntRoles();
                CParseTree* moved = kind;
                ParseTreeTools::MoveSubtree(moved, from, from->GetChildIndex(name));
                if (moved->GetParent() != from) continue;
                moved->GetSyntRoles() = roles;
                DeleteEmptied(kindParent);
                from = name->GetParent();
            }
            CParseTree* moved = name;
            ParseTreeTools::MoveSubtree(moved, kind, kind->GetChildIndex(noun));
            if (moved->GetParent() != kind) continue;
            moved->GetSyntRoles().assign(1, ID_MOD);
            DeleteEmptied(from);
            ++joined;
            again = true;
            break;
        }
    }
    return joined;
}

int KeepNamesOutOfCommonPhrases(CParseTree* tree) {
    if (!tree) return 0;
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    if (!dictionary) return 0;
    std::vector<CParseTree*> nodes;
    tree->CollectNodes(nodes);
    int kept = 0;
    for (CParseTree* node : nodes) {
        const CProperty* property = node->FindProperty(ID_PHRASE_TREE);
        int phrase = 0;
        if (!property || node->IsLeaf() || !GetPropertyIntValue(property, phrase) || phrase == 0) continue;
        std::vector<CParseTree*> leaves;
        node->CollectLeaves(leaves);
        // (The phrase's readings may have made its words common nouns: the
        // lexemes say they are names.)
        bool names = leaves.size() >= 2;
        for (const CParseTree* leaf : leaves)
            names = names && (leaf->GetLexemeId() & kLanguageBits) == kPolishLanguageId && StartsUpper(leaf->GetOwnText()) &&
                    GetCategoryName(leaf->GetLexemeId()).Find("I-PPN_") == 0;
        // (A person's: the family name is of a man or a woman, not a thing's
        // as "Dom" in "Biały Dom".)
        const int man = GetCategoryId("F-MOS", nullptr);
        const int woman = GetCategoryId("F-FEM", nullptr);
        if (!names || !(leaves.back()->HasMorphValue(ID_GENDER, man) || leaves.back()->HasMorphValue(ID_GENDER, woman)))
            continue;
        // The translation of a name is a name ("New York", "White House");
        // a given name with a common noun after it ("John Doe": someone
        // typical) is the phrase's other sense.
        const int target = static_cast<int>(dictionary->ChooseTranslation(static_cast<DWORD>(phrase), 0, kAnyCategory));
        CParseTree* english = target ? PhraseTransferTools::ReadTargetPhraseTree(target) : nullptr;
        if (!english) continue;
        std::vector<CParseTree*> words;
        english->CollectLeaves(words);
        bool common = false;
        for (size_t k = 1; k < words.size(); ++k)
            common = common || GetCategoryName(words[k]->GetLexemeId()).Find("I-ENOUN0_") == 0;
        // (The given name is the Polish one's own translation: "Jan" is John.)
        common = common && GetCategoryName(words.front()->GetLexemeId()).Find("I-EPN_") == 0 &&
                 static_cast<int>(dictionary->GetTranslation(static_cast<DWORD>(leaves.front()->GetLexemeId()), 0,
                                                             kAnyCategory)) == words.front()->GetLexemeId();
        delete english;
        if (!common) continue;
        node->RemoveProperty(ID_PHRASE_TREE);
        for (CParseTree* leaf : leaves) {
            leaf->RemoveProperty(ID_PHRASE_TREE);
            if (CSyntForm* name = ParseTreeTools::FindReadingOfCategory(leaf, ID_PN)) leaf->SetSyntForm(name);
            else leaf->SetCategory(ID_PN);
        }
        ++kept;
    }
    return kept;
}

