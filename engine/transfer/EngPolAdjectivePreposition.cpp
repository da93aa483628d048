// The preposition of an adjective's or a noun's complement: what Polish
// says for it ("proud of": "dumny z" with the genitive, "interested in": the
// instrumental alone, "demand for": "popyt na"), read from the pair's table
// AdjectivePrepositions.txt.
#include "EngPolTransferPhrasesSupport.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "DataFolderTable.h"
#include "LanguageDirection.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

using PT = ParseTreeTools;

constexpr int kGerundForm = 0x20100009;  // F-GER-FORM

struct AdjectivePreposition {
    std::string polish;  // the Polish preposition's ident, empty for a case alone
    int complementCase = 0;
};

// Keyed on the word and the preposition, joined by a newline (see Key).
using Table = std::unordered_map<std::string, AdjectivePreposition>;

std::string Key(const std::string& word, const std::string& preposition) {
    std::string key;
    key.reserve(word.size() + 1 + preposition.size());
    key.append(word).push_back('\n');
    key.append(preposition);
    return key;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// "adjective preposition = [Polish preposition] CASE" lines; a line the
// modules cannot read is left out.
Table ReadTable(const std::string& dataDir) {
    Table table;
    std::ifstream in(dataDir + "/EngPol/AdjectivePrepositions.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::istringstream left(line.substr(0, eq)), right(line.substr(eq + 1));
        std::string adjective, preposition, first, second;
        left >> adjective >> preposition;
        right >> first >> second;
        if (adjective.empty() || preposition.empty() || first.empty()) continue;
        AdjectivePreposition row;
        const std::string caseName = second.empty() ? first : second;
        row.complementCase = GetCategoryId(caseName.c_str(), nullptr);
        if (row.complementCase == kCategoryError || row.complementCase == 0) continue;
        if (!second.empty()) {
            row.polish = "I-PPREP-" + platform::FromUtf8(first);
            const int id = GetCategoryId(row.polish.c_str(), nullptr);
            if (id == kCategoryError || id == 0) continue;
        }
        table.emplace(Key(Lower(adjective), Lower(preposition)), row);
    }
    return table;
}

// The table of the current data folder, read once per folder.
const Table& CurrentTable() {
    static CDataFolderTable<Table> table;
    return table.Get(ReadTable);
}

// Whether a lexeme's ident starts so ("I-EVERB_"), read from the cache of
// recent names without a copy of the name.
bool IdentStartsWith(int id, const char* prefix) {
    return std::strncmp(CachedCategoryName(id), prefix, std::strlen(prefix)) == 0;
}

// The English word of a lexeme's ident in lower case ("proud" of
// "I-EADJ0_proud"); empty for an ident of another language.
std::string EnglishLemma(int id) {
    const char* ident = CachedCategoryName(id);
    const char* cut = std::strrchr(ident, '_');
    return std::strncmp(ident, "I-E", 3) == 0 && cut ? Lower(cut + 1) : std::string();
}

// The word of a leaf as written, in lower case ("interested").
std::string WrittenWord(CParseTree* leaf) { return Lower(leaf->GetOwnText().GetString()); }

// The adjective whose complement the prepositional phrase is: the adjective
// phrase right before it ("is proud of"), the adjective phrase it belongs
// to, or the past participle heading the verb phrase it belongs to ("is
// interested in").
CParseTree* GoverningAdjective(CParseTree* pp) {
    CParseTree* parent = pp->GetParent();
    if (!parent) return nullptr;
    if (CParseTree* before = PT::GetLiveSibling(pp, -1); before && IsCategoryA(before->GetCategory(), ID_ADJP))
        if (CParseTree* head = PT::FindHeadLeaf(before); head && head->IsCategoryA(ID_ADJ)) return head;
    // An adverb leaf right before it that the table holds ("far from").
    if (CParseTree* before = PT::GetLiveSibling(pp, -1); before && before->IsLeaf() && before->IsCategoryA(ID_ADV))
        return before;
    if (IsCategoryA(parent->GetCategory(), ID_ADJP))
        if (CParseTree* head = PT::FindHeadLeaf(parent); head && head->IsCategoryA(ID_ADJ)) return head;
    // The verb group before it, already Polish by now ("być interesowany"):
    // its passive participle that was an English verb ("have known for
    // years" has none).
    if (IsCategoryA(parent->GetCategory(), ID_VP))
        if (CParseTree* before = PT::GetLiveSibling(pp, -1); before && !before->IsLeaf()) {
            CParseTree* participle = nullptr;
            for (CParseTree* leaf : before->GetChildren())
                if (leaf && leaf->IsLeaf() && !PT::IsRemoved(leaf) &&
                    IdentStartsWith(PT::GetOriginalLexeme(leaf), "I-EVERB_") &&
                    IdentStartsWith(leaf->GetLexemeId(), "I-PIMSB"))
                    participle = leaf;
            return participle;
        }
    return nullptr;
}

// The common noun whose complement the prepositional phrase is: the head
// of the noun phrase it belongs to, before it ("an attack on the city"),
// or the head of the object right before it in a verb phrase ("found a
// cure for the disease") while the verb has not given the preposition a
// translation of its own.
CParseTree* GoverningNoun(CParseTree* pp, CParseTree* prep) {
    CParseTree* parent = pp->GetParent();
    if (!parent) return nullptr;
    CParseTree* head = nullptr;
    if (IsCategoryA(parent->GetCategory(), ID_NP) && pp->HasSyntRole(ID_MOD)) {
        head = PT::FindChildWithRole(parent, ID_PRED);
        if (head && !PT::PrecedesSibling(head, pp)) return nullptr;
    } else if (IsCategoryA(parent->GetCategory(), ID_VP)) {
        CParseTree* object = PT::GetLiveSibling(pp, -1);
        if (!object || !object->IsCategoryA(ID_NP) || !object->HasSyntRole(ID_OBJ) ||
            PT::GetOriginalLexeme(prep) != prep->GetLexemeId())
            return nullptr;
        head = PT::FindHeadLeaf(object);
    }
    if (!head || !head->IsLeaf() || !head->IsCategoryA(ID_NOUN) || head->IsCategoryA(ID_PN) ||
        head->IsCategoryA(ID_PRON) || !IdentStartsWith(PT::GetOriginalLexeme(head), "I-ENOUN"))
        return nullptr;
    return head;
}

// The complement of the preposition: its noun phrase, or the verb phrase of
// a gerund ("responsible for cleaning"), which becomes a verbal noun.
CParseTree* ComplementOf(CParseTree* pp) {
    if (CParseTree* np = PT::FindChild(pp, ID_NP, ID_MOD)) return np;
    CParseTree* vp = PT::FindChild(pp, ID_VP, ID_MOD);
    return vp && vp->HasMorphValue(ID_VB_FORM, kGerundForm) ? vp : nullptr;
}

// The row of the adjective or noun that governs the prepositional phrase,
// null when there is none or the table lacks it.
const AdjectivePreposition* RowOf(CParseTree* pp) {
    CParseTree* prep = PT::FindChild(pp, ID_PREP, ID_PRED);
    CParseTree* np = ComplementOf(pp);
    if (!prep || !prep->IsLeaf() || !np || PT::GetLiveSibling(prep, 1) != np) return nullptr;
    const Table& table = CurrentTable();
    if (table.empty()) return nullptr;
    // The preposition as written, in lower case (its lexeme's word is not needed).
    const std::string preposition = Lower(prep->GetOwnText().GetString());
    CParseTree* adjective = GoverningAdjective(pp);
    if (!adjective) {
        CParseTree* noun = GoverningNoun(pp, prep);
        if (!noun) return nullptr;
        // "time for me", "tickets for the children": for whom it is stays "dla".
        CParseTree* complement = PT::FindHeadLeaf(np);
        if (!complement || complement->IsCategoryA(ID_PRON) ||
            (preposition == "for" && (complement->IsCategoryA(ID_PN) ||
                                      CEngPolPhraseRules::InClass(complement, "WN-EN-person") ||
                                      CEngPolPhraseRules::InClass(complement, "WN-EN-animal") ||
                                      CEngPolPhraseRules::InClass(complement, "WN-EN-organization"))))
            return nullptr;
        const auto found = table.find(Key(EnglishLemma(PT::GetOriginalLexeme(noun)) + "/n", preposition));
        return found == table.end() ? nullptr : &found->second;
    }
    const int english = PT::GetOriginalLexeme(adjective);
    const std::string lemma = EnglishLemma(english);
    const bool verb = IdentStartsWith(english, "I-EVERB_");
    auto found = verb ? table.find(Key(lemma + "/v", preposition)) : table.find(Key(WrittenWord(adjective), preposition));
    if (found == table.end() && !verb) found = table.find(Key(lemma, preposition));
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

void CEngPolPhraseRules::LoadAdjectivePrepositions() { CurrentTable(); }

bool CEngPolPhraseRules::AdjectiveGoverns(CParseTree* pp) { return pp && RowOf(pp) != nullptr; }

bool CEngPolPhraseRules::ApplyAdjectivePrepositionRules(CEngPolTransfer& t, CParseTree* pp) {
    const AdjectivePreposition* found = RowOf(pp);
    if (!found) return false;
    CParseTree* prep = PT::FindChild(pp, ID_PREP, ID_PRED);
    CParseTree* np = ComplementOf(pp);
    const AdjectivePreposition& row = *found;
    // A gerund's verb becomes a verbal noun in the case the row gives.
    if (np->IsCategoryA(ID_VP))
        if (CParseTree* verb = PT::FindHeadLeaf(np)) verb->SetMorphValue(ID_CASE, row.complementCase | kLockBit);
    if (row.polish.empty()) {
        // The case alone: the phrase becomes a noun phrase in that case.
        PT::MarkSubtreeRemoved(prep, false);
        PT::SetAttributeDown(np, ID_CASE, row.complementCase | kLockBit);
        pp->SetCategory(ID_NP);
        PT::CopyMorphForms(np, pp);
        return true;
    }
    TranslateAs(t, prep, row.polish.c_str());
    PT::SetAttributeDown(np, ID_CASE, row.complementCase | kLockBit);
    return true;
}
