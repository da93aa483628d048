// The English-to-Polish transfer of single leaves and the pronoun options.
#include "EngPolLeafTransfer.h"

#include "EngPolAgeAdjective.h"
#include "EngPolAspectPartner.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "BilingualDictionary.h"
#include "CodePage.h"
#include "DataFolderTable.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "Property.h"
#include "TransferBase.h"
#include "LiteralIdCache.h"
#include "WordAssociations.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

// Ids of the two language modules' own table that the leaf transfer reads.
constexpr int kEnglishGenitive = 0x20100000;   // GEN: the possessive 's
constexpr int kPolishMasculinePersonal = 0x1010001F;   // F-MOS
constexpr int kPolishNonMasculinePersonal = 0x10100022;   // F-NMOS
constexpr int kPolishLexicalGender = 0x10100067;   // GENDER-LEX

bool IsPolishLexeme(int lexemeId) { return (static_cast<unsigned>(lexemeId) >> 28) == 1; }

bool HasIdent(const CParseTree* node, const char* ident) {
    return node->GetLexemeId() == g_literalIds.Get(ident);
}

bool IsNegated(CParseTree* node) { return node && node->GetMorphValue(ID_NEG) == ID_F_NEG_Y; }

// The nearest VP above carries negation, or that VP's nearest clause does;
// without a VP there is no test.
bool IsUnderNegation(CParseTree* node) {
    CParseTree* verbPhrase = ParseTreeTools::FindAncestorOfCategory(node, ID_VP);
    if (!verbPhrase)
        return false;
    return IsNegated(verbPhrase) || IsNegated(ParseTreeTools::FindAncestorOfCategory(verbPhrase, ID_SNT));
}

// The node stands in a question ("Do you have any books?") or in a clause
// of if or whether, inside the nearest clause that holds it.
bool IsInQuestionOrCondition(CParseTree* node) {
    for (CParseTree* clause = ParseTreeTools::FindAncestorOfCategory(node, ID_SNT); clause;
         clause = ParseTreeTools::FindAncestorOfCategory(clause, ID_SNT)) {
        if (clause->GetMorphValue(ID_MODE) == ID_F_INDQ)
            return true;
        for (CParseTree* child : clause->GetChildren()) {
            if (!child || !child->IsLeaf() || ParseTreeTools::IsRemoved(child))
                continue;
            // The word may already be Polish: its English lexeme tells.
            const std::string ident = GetCategoryName(ParseTreeTools::GetOriginalLexeme(child)).GetString();
            auto endsWith = [&ident](const char* tail) {
                const std::string t(tail);
                return ident.size() > t.size() && ident.compare(ident.size() - t.size(), t.size(), t) == 0;
            };
            CString word = child->GetOwnText();
            word.MakeLower();
            if (word == "if" || word == "whether" ||
                (ident.rfind("I-E", 0) == 0 && (endsWith("_if") || endsWith("_whether"))))
                return true;
        }
        // A clause that is an object or a subject is its own statement; the
        // search stops at the first clause that is not a part of another.
        if (!clause->HasSyntRole(ID_PRED))
            return false;
    }
    return false;
}

// The word is written "called" (the tagger may read a bare "call" as a
// participle).
bool IsCalled(CParseTree* leaf) {
    CString text = leaf->GetOwnText();
    text.MakeLower();
    return text == "called";
}

// A participle of a perfect tense: a form of "have" stands before it in the
// sentence with at most two words between ("have you called her").
bool AfterPerfectHave(CParseTree* participle) {
    CParseTree* root = participle;
    while (root->GetParent())
        root = root->GetParent();
    std::vector<CParseTree*> leaves;
    root->CollectLeaves(leaves);
    const auto at = std::find(leaves.begin(), leaves.end(), participle);
    for (auto it = at; it != leaves.begin() && at - it < 4;) {
        --it;
        if (HasIdent(*it, "I-EAUX_have") || HasIdent(*it, "I-EVERB_have"))
            return true;
    }
    return false;
}

// A sense that the word's own phrase decides, as a Polish ident, or null.
// "born" with no "be" before it ("Born in Paris, she ...", "a child born in
// May") is the participle of birth, urodzony, not the one of carrying
// (poniesiony); "be born" has its own verb-phrase rule. "a number of" before
// a plural without an adjective of its own counts nothing: szereg, which
// takes the same genitive as liczba ("szereg sklepów").
const char* SenseByOwnPhrase(CParseTree* leaf) {
    // "then" that goes on a story, first in its clause or after "and" or a
    // comma ("and then we slept", "Then the band played"), is potem; in the
    // middle or at the end of a clause it names a time: wtedy ("we were busy
    // then", "back then").
    if (leaf->IsCategoryA(ID_ADV) && HasIdent(leaf, "I-EADV0_then")) {
        CParseTree* before = ParseTreeTools::FindPreviousLeaf(leaf);
        const bool first = !before || before->IsCategoryA(ID_SEP_DELIM) || before->IsCategoryA(ID_TER_DELIM) ||
                           ParseTreeTools::GetOriginalLexeme(before) == GetCategoryId("I-ECONJ_and") ||
                           ParseTreeTools::GetOriginalLexeme(before) == GetCategoryId("I-ECONJ0_and");
        return first ? "I-PADV-potem" : nullptr;
    }
    // "known", never a simple past, is znany outside a perfect ("known as",
    // "is known for", "known meteorites"): wiedzieć has no participle in use.
    if (leaf->IsCategoryA(ID_VERB) && HasIdent(leaf, "I-EVERB_know") && !AfterPerfectHave(leaf)) {
        CString text = leaf->GetOwnText();
        text.MakeLower();
        return text == "known" ? CP1250("I-PV-znać") : nullptr;
    }
    if (leaf->IsCategoryA(ID_VERB) && HasIdent(leaf, "I-EVERB_bear") &&
        leaf->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM)) {
        CString text = leaf->GetOwnText();
        text.MakeLower();
        if (text == "born" && !AfterPerfectHave(leaf))
            return CP1250("I-PV-urodzić");
        return nullptr;
    }
    // "just" before an amount or an article ("just one friend", "just a few
    // minutes", "just a game") means only: tylko, not właśnie.
    if (leaf->IsCategoryA(ID_ADV) && HasIdent(leaf, "I-EADV0_just")) {
        CParseTree* next = ParseTreeTools::FindNextLeaf(leaf);
        if (next && (next->IsCategoryA(ID_NUM) || next->IsCategoryA(ID_IN_ART)))
            return "I-PPART-tylko";
        return nullptr;
    }
    // "way" with a clause of its own ("a good way to save money", "the way
    // she sings") or after "in" with a word before it ("in this way", "in a
    // different way") is a manner: sposób; a road or a route stays droga
    // ("lost his way", "in the way").
    if (leaf->IsCategoryA(ID_NOUN) && HasIdent(leaf, "I-ENOUN0_way") && leaf->HasSyntRole(ID_PRED)) {
        CParseTree* np = leaf->GetParent();
        if (!np || !np->IsCategoryA(ID_NP))
            return nullptr;
        bool manner = ParseTreeTools::FindChild(np, ID_SNT, ID_MOD) != nullptr;
        if (CParseTree* holder = np->GetParent(); !manner && holder) {
            const int at = holder->GetChildIndex(np);
            CParseTree* next = at + 1 < holder->GetChildCount() ? holder->GetChildren()[at + 1] : nullptr;
            manner = holder->IsCategoryA(ID_VP) && next && next->IsCategoryA(ID_SNT) && next->HasSyntRole(ID_MOD) &&
                     ParseTreeTools::FindChild(next, ID_NP, ID_SUBJ);
            bool afterIn = false;
            for (CParseTree* child : holder->GetChildren())
                if (child->IsCategoryA(ID_PREP) &&
                    ParseTreeTools::GetOriginalLexeme(child) == GetCategoryId("I-EPREP_in"))
                    afterIn = true;
            if (holder->IsCategoryA(ID_PP) && afterIn)
                for (CParseTree* child : np->GetChildren())
                    if (child != leaf && !child->IsCategoryA(ID_DEF_ART))
                        manner = true;
        }
        return manner ? CP1250("I-PN-sposób") : nullptr;
    }
    if (!leaf->IsCategoryA(ID_NOUN) || !HasIdent(leaf, "I-ENOUN0_number") || !leaf->HasSyntRole(ID_PRED))
        return nullptr;
    CParseTree* np = leaf->GetParent();
    if (!np || !np->IsCategoryA(ID_NP))
        return nullptr;
    bool indefinite = false;
    CParseTree* of = nullptr;
    for (CParseTree* child : np->GetChildren()) {
        if (child->IsCategoryA(ID_IN_ART))
            indefinite = true;
        else if (child->IsCategoryA(ID_ADJ) || child->IsCategoryA(ID_ADJP))
            return nullptr;
        else if (child->IsCategoryA(ID_PP) && ParseTreeTools::FindChildWithLexeme(child, ID_PREP, ID_PRED,
                                                                                  GetCategoryId("I-EPREP_of")))
            of = child;
    }
    if (!indefinite || !of)
        return nullptr;
    CParseTree* counted = ParseTreeTools::FindChild(of, ID_NP, ID_MOD);
    CParseTree* head = counted ? ParseTreeTools::FindHeadLeaf(counted) : nullptr;
    if (!head || head->GetMorphValue(ID_NUMBER) != ID_F_PLURAL)
        return nullptr;
    return "I-PN-szereg";
}

// A nation's English adjective and the Polish noun of its people.
const struct {
    const char* english;
    const char* polish;
} kNations[] = {
    {"I-EPN_Spanish", "I-PN-Hiszpan"},       {"I-EPN_French", "I-PN-Francuz"},
    {"I-EPN_British", "I-PN-Brytyjczyk"},    {"I-EPN_English", "I-PN-Anglik"},
    {"I-EPN_Dutch", "I-PN-Holender"},        {"I-EPN_Irish", "I-PN-Irlandczyk"},
    {"I-EPN_Welsh", "I-PN-Walijczyk"},       {"I-EPN_Scottish", "I-PN-Szkot"},
    {"I-EPN_Chinese", "I-PN-Chińczyk"},      {"I-EPN_Japanese", "I-PN-Japończyk"},
    {"I-EPN_Portuguese", "I-PN-Portugalczyk"}, {"I-EPN_Swiss", "I-PN-Szwajcar"},
    {"I-EPN_Vietnamese", "I-PN-Wietnamczyk"},
};

// "the Spanish", "the Dutch": a nation's adjective with "the" alone before
// it names its people, said in Polish by the plural of their noun
// (Hiszpanie, Holendrzy), not by the language.
const char* PeopleOfTheNation(CParseTree* leaf) {
    if (!leaf->IsCategoryA(ID_PN) || !leaf->HasSyntRole(ID_PRED))
        return nullptr;
    const char* polish = nullptr;
    for (const auto& nation : kNations)
        if (HasIdent(leaf, nation.english))
            polish = nation.polish;
    CParseTree* np = leaf->GetParent();
    if (!polish || !np || !np->IsCategoryA(ID_NP) || np->GetChildCount() != 2)
        return nullptr;
    for (CParseTree* child : np->GetChildren())
        if (child != leaf && !child->IsCategoryA(ID_DEF_ART))
            return nullptr;
    return polish;
}

// Whether the leaf's lexeme may be one that the word rules of TransferLeaf
// name (the HasIdent tests there, in SenseByOwnPhrase, IsDifferentOfMany and
// PeopleOfTheNation): every other leaf skips those tests, which would all
// fail. A rule that names another English lexeme adds it here. A leaf whose
// lexeme is 0 or ERROR takes the tests: an ident the lexicons lack would
// match it.
bool NamedByWordRules(const CParseTree* leaf) {
    const int lexemeId = leaf->GetLexemeId();
    if (lexemeId == 0 || lexemeId == kCategoryError)
        return true;
    // The named ids, resolved again when the category epoch or the modules
    // change, with a bit per hash of an id: most leaves are answered by a
    // clear bit.
    static struct {
        CCategoryAnswersStamp stamp;
        std::array<uint64_t, 16> bits{};
        std::vector<int> ids;
    } named;
    static const std::vector<const char*> names = [] {
        std::vector<const char*> all = {
            "I-EPRON0_anybody", "I-EPRON0_anyone", "I-EPRON0_anything", "I-EDET0_any",   "I-EDET_any",
            "I-EDET0_some",     "I-EDET0_all",     "I-EVERB_call",      "I-EADJ0_different",
            "I-EADV0_then",     "I-EVERB_know",    "I-EVERB_bear",      "I-EADV0_just",  "I-ENOUN0_way",
            "I-ENOUN0_number",  "I-ENOUN0_woods",  "I-EDET0_that",
        };
        for (const auto& nation : kNations)
            all.push_back(nation.english);
        return all;
    }();
    const auto bit = [](int id) { return (static_cast<uint32_t>(id) * 0x9E3779B1u) >> 22; };  // 0..1023
    if (named.stamp.Renew()) {
        named.bits.fill(0);
        named.ids.clear();
        for (const char* name : names) {
            const int id = GetCategoryId(name);
            if (id == kCategoryError || id == 0)
                continue;
            named.ids.push_back(id);
            named.bits[bit(id) / 64] |= uint64_t{1} << (bit(id) % 64);
        }
    }
    if (!((named.bits[bit(lexemeId) / 64] >> (bit(lexemeId) % 64)) & 1))
        return false;
    return std::find(named.ids.begin(), named.ids.end(), lexemeId) != named.ids.end();
}

// A head noun the lexicon does not know, with exactly the text.
bool IsUnknownHeadNounWithText(CParseTree* node, const char* text) {
    return node->IsCategoryA(ID_NOUN) && node->HasSyntRole(ID_PRED) && node->GetLexemeId() == 0 &&
           node->GetText() == text;
}

void MarkCapitalised(CParseTree* node) {
    node->AddProperty(new CSimpleProperty(ID_MARKED_CAPITALIZATION, ID_M_TRUE));
}

// One class choice: the semantic classes (English and Polish concept ids of
// the row's name; 0 where a module lacks it) and the Polish lexeme.
struct ClassChoice {
    int englishClass = 0;
    int polishClass = 0;
    int polish = 0;
};
// English lexeme id and verb (true) or adjective -> its rows in file order.
using ClassChoiceTable = std::map<std::pair<int, bool>, std::vector<ClassChoice>>;

int KnownId(const std::string& ident) {
    const int id = GetCategoryId(ident.c_str(), nullptr);
    return id == kCategoryError ? 0 : id;
}

// "V|ADJ ids class polish-id" lines (ids in hex, the English ones joined by
// commas); a row whose class neither module knows is left out.
ClassChoiceTable ReadClassChoices(const std::string& dataDir) {
    ClassChoiceTable table;
    std::ifstream in(dataDir + "/EngPol/ClassChoices.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string pos, ids, className, polish;
        if (!(fields >> pos >> ids >> className >> polish)) continue;
        ClassChoice row;
        const std::string name = platform::FromUtf8(className);
        row.englishClass = KnownId("WN-EN-" + name);
        row.polishClass = KnownId("WN-PN-" + name);
        row.polish = static_cast<int>(std::strtoul(polish.c_str(), nullptr, 16));
        if ((!row.englishClass && !row.polishClass) || !row.polish) continue;
        std::istringstream english(ids);
        for (std::string id; std::getline(english, id, ',');)
            table[{static_cast<int>(std::strtoul(id.c_str(), nullptr, 16)), pos == "V"}].push_back(row);
    }
    return table;
}

// The table of the current data folder, read once per folder.
const ClassChoiceTable& CurrentClassChoices() {
    static CDataFolderTable<ClassChoiceTable> table;
    return table.Get(ReadClassChoices);
}

// One context choice: the Polish lexeme and the English lexemes of which one
// must stand in the sentence.
struct ContextChoice {
    std::vector<int> triggers;  // sorted
    int polish = 0;
    bool pluralOnly = false;  // only for the plural of the English noun
};
// English lexeme id -> its rows in file order.
using ContextChoiceTable = std::map<int, std::vector<ContextChoice>>;

std::vector<int> HexIds(const std::string& joined) {
    std::vector<int> ids;
    std::istringstream in(joined);
    for (std::string id; std::getline(in, id, ',');)
        if (const int n = static_cast<int>(std::strtoul(id.c_str(), nullptr, 16)))
            ids.push_back(n);
    return ids;
}

// "ids polish-id trigger-ids [plural]" lines (ids in hex, joined by commas).
ContextChoiceTable ReadContextChoices(const std::string& dataDir) {
    ContextChoiceTable table;
    std::ifstream in(dataDir + "/EngPol/ContextChoices.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string ids, polish, triggers;
        if (!(fields >> ids >> polish >> triggers)) continue;
        ContextChoice row;
        row.polish = static_cast<int>(std::strtoul(polish.c_str(), nullptr, 16));
        row.triggers = HexIds(triggers);
        std::string flag;
        row.pluralOnly = (fields >> flag) && flag == "plural";
        if (!row.polish || row.triggers.empty()) continue;
        std::sort(row.triggers.begin(), row.triggers.end());
        for (const int id : HexIds(ids))
            table[id].push_back(row);
    }
    return table;
}

const ContextChoiceTable& CurrentContextChoices() {
    static CDataFolderTable<ContextChoiceTable> table;
    return table.Get(ReadContextChoices);
}

}  // namespace

// Digits, one decimal point, digits: "2.3", "0.75".
static bool IsDecimalWithPoint(CParseTree* leaf) {
    const CString text = leaf->GetOwnText();
    const std::string t = text.GetString() ? text.GetString() : "";
    const size_t point = t.find('.');
    if (point == std::string::npos || point == 0 || point + 1 >= t.size()) return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (i != point && (t[i] < '0' || t[i] > '9')) return false;
    return true;
}

// The number stands in a phrase of the Polish preposition "o" (a clock time).
static bool IsClockTimeAfterO(CParseTree* leaf) {
    CParseTree* pp = ParseTreeTools::FindAncestorOfCategory(leaf, ID_PP);
    CParseTree* prep = pp ? ParseTreeTools::FindChild(pp, ID_PREP, ID_PRED) : nullptr;
    return prep && (HasIdent(prep, "I-PPREP-o") || HasIdent(prep, "I-EPREP_at"));
}

void CEngPolLeafTransfer::LoadClassChoices() {
    CurrentClassChoices();
    CurrentContextChoices();
    CurrentWordAssociations();
}

int CEngPolLeafTransfer::TranslationByContext(CParseTree* word) {
    if (!word || !word->IsLeaf())
        return 0;
    const ContextChoiceTable& table = CurrentContextChoices();
    if (table.empty())
        return 0;
    const auto it = table.find(ParseTreeTools::GetOriginalLexeme(word));
    if (it == table.end())
        return 0;
    CParseTree* root = word;
    while (root->GetParent())
        root = root->GetParent();
    std::vector<CParseTree*> leaves;
    root->CollectLeaves(leaves);
    std::vector<int> words;
    for (CParseTree* leaf : leaves)
        if (leaf != word && !ParseTreeTools::IsRemoved(leaf))
            words.push_back(ParseTreeTools::GetOriginalLexeme(leaf));
    const bool plural = word->GetMorphValue(ID_NUMBER) == ID_F_PLURAL;
    for (const ContextChoice& row : it->second) {
        if (row.pluralOnly && !plural)
            continue;
        for (const int w : words)
            if (std::binary_search(row.triggers.begin(), row.triggers.end(), w))
                return row.polish;
    }
    return 0;
}

int CEngPolLeafTransfer::TranslationByClass(CParseTree* word, CParseTree* classWord, bool verb) {
    if (!word || !classWord || classWord == word || !classWord->IsCategoryA(ID_NOUN))
        return 0;
    const ClassChoiceTable& table = CurrentClassChoices();
    if (table.empty())
        return 0;
    const auto it = table.find({ParseTreeTools::GetOriginalLexeme(word), verb});
    if (it == table.end())
        return 0;
    const int english = ParseTreeTools::GetOriginalLexeme(classWord);
    const int current = classWord->GetLexemeId();
    for (const ClassChoice& row : it->second) {
        if (row.englishClass && english && !IsPolishLexeme(english) && IsCategoryA(english, row.englishClass))
            return row.polish;
        if (row.polishClass && current && IsPolishLexeme(current) && IsCategoryA(current, row.polishClass))
            return row.polish;
    }
    return 0;
}

namespace {

// Words of the sentence that are no syntactic neighbours count within this
// many content words of the one translated.
constexpr long kNeighbourReach = 4;

// A word whose translation tells the sense of its neighbours: a noun, verb
// or adjective; adverbs ("very", "also") and pronouns go with anything.
bool IsContentLeaf(CParseTree* leaf) {
    return (leaf->IsCategoryA(ID_NOUN) && !leaf->IsCategoryA(ID_PRON)) || leaf->IsCategoryA(ID_VERB) ||
           leaf->IsCategoryA(ID_ADJ);
}

// A Polish lexeme id (not a phrase, not a built-in id).
bool IsPolishWordId(DWORD id) {
    return IsPolishLexeme(static_cast<int>(id)) && (id & 0x3f00000u) == 0x200000u;
}

// The Polish lexemes among the first `most` translations of an English
// lexeme; with a context, only those of any context or of that one (a verb
// used without an object takes no translation marked transitive).
std::vector<int> PolishTranslations(CBilingualDictionary& dictionary, int english, int most, int context = -1) {
    std::vector<int> out;
    const int count = std::min(dictionary.GetTranslationCount(english, kBilingualGeneralCategory), most);
    for (int i = 0; i < count; ++i) {
        const CBilingualTranslation entry = dictionary.GetTranslationEntry(english, i, kBilingualGeneralCategory);
        const DWORD t = entry.target;
        if (context >= 0 && entry.category != kBilingualGeneralCategory && entry.category != context)
            continue;
        if (IsPolishWordId(t) && std::find(out.begin(), out.end(), static_cast<int>(t)) == out.end())
            out.push_back(static_cast<int>(t));
    }
    return out;
}

// The head leaves of the phrases beside the word and beside its phrase: the
// noun an adjective modifies, a verb's object, the verb of an object, a
// noun's modifier noun.
std::vector<CParseTree*> SyntacticNeighbours(CParseTree* word) {
    std::vector<CParseTree*> out;
    CParseTree* parent = word->GetParent();
    for (int level = 0; parent && level < 2; ++level, parent = parent->GetParent()) {
        for (CParseTree* child : parent->GetChildren()) {
            if (!child || ParseTreeTools::IsRemoved(child)) continue;
            CParseTree* head = child->IsLeaf() ? child : ParseTreeTools::FindHeadLeaf(child);
            if (head && head != word && std::find(out.begin(), out.end(), head) == out.end()) out.push_back(head);
        }
    }
    return out;
}

// An English noun of time ("day", "week", "hour").
bool SaysWhen(int english) {
    if (!english || IsPolishLexeme(english)) return false;
    for (const char* name : {"WN-EN-period", "WN-EN-time_interval", "WN-EN-time_unit"})
        if (const int id = g_literalIds.Get(name); id && IsCategoryA(english, id)) return true;
    return false;
}

}  // namespace

int CEngPolLeafTransfer::TranslationByNeighbours(CParseTree* word) {
    if (!word || !word->IsLeaf() || !IsContentLeaf(word))
        return 0;
    const CWordAssociations& associations = CurrentWordAssociations();
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    if (associations.Empty() || !dictionary)
        return 0;
    const int english = ParseTreeTools::GetOriginalLexeme(word);
    if (!english || IsPolishLexeme(english))
        return 0;
    const bool verb = word->IsCategoryA(ID_VERB);
    // An auxiliary or a modal verb keeps its own word.
    if (verb && (word->IsCategoryA(ID_AUX) || word->IsCategoryA(ID_MODAL)))
        return 0;
    // A verb's translations are those of its use, with or without an object.
    const int context = !verb                                ? -1
                        : word->FindProperty(ID_REQ_CONTEXT) ? word->GetPropertyValue(ID_REQ_CONTEXT)
                                                             : kBilingualGeneralCategory;
    // The dictionary's own choice first, then its next translations.
    const DWORD first = dictionary->ChooseTranslation(english, 0, context >= 0 ? context : kBilingualGeneralCategory);
    if (!IsPolishWordId(first))
        return 0;
    // A translation the dictionary gives for just this use ("report" with an
    // object: zgłaszać) is meant for it and stays.
    if (context >= 0 && context != kBilingualGeneralCategory)
        for (int i = 0, n = dictionary->GetTranslationCount(english, kBilingualGeneralCategory); i < n; ++i)
            if (const CBilingualTranslation entry = dictionary->GetTranslationEntry(english, i, kBilingualGeneralCategory);
                entry.target == first && entry.category == context)
                return 0;
    std::vector<int> candidates{static_cast<int>(first)};
    CLanguageModule* polish = verb ? GetTargetLanguageModule() : nullptr;
    for (const int t : PolishTranslations(*dictionary, english, 6, context)) {
        // A verb's aspect is the transfer's to choose: a candidate that is
        // another aspect of one before it competes for no sense.
        const bool partner = verb && std::any_of(candidates.begin(), candidates.end(), [&](int c) {
            return EngPolAspect::AreAspectPartners(polish, c, t);
        });
        if (t != candidates[0] && !partner) candidates.push_back(t);
    }
    if (candidates.size() < 2)
        return 0;

    CParseTree* root = word;
    while (root->GetParent())
        root = root->GetParent();
    std::vector<CParseTree*> leaves;
    root->CollectLeaves(leaves);
    std::vector<CParseTree*> content;
    for (CParseTree* leaf : leaves)
        if ((leaf == word || !ParseTreeTools::IsRemoved(leaf)) && IsContentLeaf(leaf))
            content.push_back(leaf);
    const auto at = std::find(content.begin(), content.end(), word);
    if (at == content.end())
        return 0;
    const std::vector<CParseTree*> near = SyntacticNeighbours(word);
    std::vector<CWordAssociations::Neighbour> neighbours;
    const long position = at - content.begin();
    for (long i = 0; i < static_cast<long>(content.size()); ++i) {
        CParseTree* leaf = content[i];
        if (leaf == word)
            continue;
        const bool syntactic = std::find(near.begin(), near.end(), leaf) != near.end();
        if (!syntactic && std::labs(i - position) > kNeighbourReach)
            continue;
        // A verb's sense shows in the things it is said of (its subject and
        // objects), not in the other verbs and qualities around it, nor in an
        // English word of quantity that Polish makes a noun ("most": większość).
        if (verb) {
            const int source = ParseTreeTools::GetOriginalLexeme(leaf);
            if (!syntactic || !leaf->IsCategoryA(ID_NOUN) ||
                (source && !IsPolishLexeme(source) && GetCategoryName(source).Find("I-ENOUN") != 0))
                continue;
        }
        CWordAssociations::Neighbour n;
        n.weight = syntactic ? 1.0 : 0.5;
        // A verb's objects tell its sense even when they are common words
        // ("plik"); the verbs and adjectives beside a noun do not, nor a noun
        // that says when ("some day").
        n.syntactic = syntactic && verb && !SaysWhen(ParseTreeTools::GetOriginalLexeme(leaf));
        // A word already translated counts by its lemma, the others by their first translations.
        if (IsPolishWordId(static_cast<DWORD>(leaf->GetLexemeId())))
            n.lemmas.push_back(leaf->GetLexemeId());
        else if (const int other = ParseTreeTools::GetOriginalLexeme(leaf); other && !IsPolishLexeme(other))
            n.lemmas = PolishTranslations(*dictionary, other, 3);
        if (!n.lemmas.empty())
            neighbours.push_back(std::move(n));
    }
    if (!verb)
        return associations.Choose(candidates, neighbours);
    // A verb stands in Polish text in either aspect: both count for it.
    std::vector<std::vector<int>> forms;
    for (const int c : candidates) {
        forms.push_back({c});
        if (const int other = EngPolAspect::OtherAspect(polish, c))
            forms.back().push_back(other);
    }
    return associations.Choose(forms, neighbours);
}

// The head noun of the noun phrase an attributive adjective stands in.
static CParseTree* NounOfAdjective(CParseTree* adjective) {
    CParseTree* phrase = adjective->GetParent();
    if (phrase && phrase->IsCategoryA(ID_ADJP))
        phrase = phrase->GetParent();
    if (!phrase || !phrase->IsCategoryA(ID_NP))
        return nullptr;
    CParseTree* head = ParseTreeTools::FindHeadLeaf(phrase);
    return head && head != adjective ? head : nullptr;
}

// The head of the subject a predicative adjective is said of ("the
// breakfast is free"): the adjective stands in the verb phrase of the clause.
static CParseTree* SubjectOfPredicative(CParseTree* adjective) {
    CParseTree* phrase = adjective->GetParent();
    if (phrase && phrase->IsCategoryA(ID_ADJP))
        phrase = phrase->GetParent();
    if (!phrase || !phrase->IsCategoryA(ID_VP))
        return nullptr;
    CParseTree* top = ParseTreeTools::GetTopOfCategoryChain(phrase, ID_VP);
    CParseTree* clause = top ? top->GetParent() : nullptr;
    if (!clause || !clause->IsCategoryA(ID_SNT))
        return nullptr;
    return ParseTreeTools::FindHeadLeaf(ParseTreeTools::FindChild(clause, ID_NP, ID_SUBJ));
}

// "different" of a plural says that they are of many kinds: różne
// ("different countries": różne kraje, "the boys are different": różni); of
// one thing it is another one ("a different city": inne miasto).
static bool IsDifferentOfMany(CParseTree* adjective) {
    if (!adjective->IsCategoryA(ID_ADJ) || !HasIdent(adjective, "I-EADJ0_different"))
        return false;
    CParseTree* noun = NounOfAdjective(adjective);
    if (!noun)
        noun = SubjectOfPredicative(adjective);
    return noun && noun->GetMorphValue(ID_NUMBER) == ID_F_PLURAL;
}

// "all" said of the subject away from it ("they will all help", "it was all
// sold", "they are all here"): Polish puts "wszystek" in the subject's
// nominative, "wszyscy" of persons, "wszystkie" of things, "wszystko" of one
// thing or of "it".
static void AgreeFloatingAll(CParseTree* polish, CParseTree* english) {
    CParseTree* clause = ParseTreeTools::FindAncestorOfCategory(english, ID_SNT);
    CParseTree* subject = clause ? ParseTreeTools::FindChild(clause, ID_NP, ID_SUBJ) : nullptr;
    CParseTree* head = subject ? ParseTreeTools::FindHeadLeaf(subject) : nullptr;
    const int english_head = head ? ParseTreeTools::GetOriginalLexeme(head) : 0;
    const bool plural = subject && subject->GetMorphValue(ID_NUMBER) == ID_F_PLURAL &&
                        english_head != g_literalIds.Get("I-EPRON_it");
    const int person = g_literalIds.Get("WN-EN-person");
    bool personal = head && (head->IsCategoryA(ID_PER_PRON) || head->IsCategoryA(ID_PN) ||
                             GetCategoryName(english_head).Find("PER-PRON") >= 0 ||
                             (person && english_head && IsCategoryA(english_head, person)));
    // A noun already Polish says it by its gender ("dzieci" are no masculine persons).
    const int polishGender = head && IsPolishLexeme(head->GetLexemeId()) && head->IsCategoryA(ID_NOUN)
                                 ? head->GetMorphValue(ID_GENDER) : 0;
    if (polishGender != 0) personal = polishGender == kPolishMasculinePersonal;
    polish->SetMorphValue(ID_CASE, ID_F_NOM | kLockMark);
    polish->SetMorphValue(ID_NUMBER, (plural ? ID_F_PLURAL : ID_F_SING) | kLockMark);
    polish->SetMorphValue(ID_GENDER, (plural ? (personal ? kPolishMasculinePersonal : kPolishNonMasculinePersonal)
                                             : ID_F_NEUT) | kLockMark);
}

CParseTree* CEngPolLeafTransfer::TransferLeafAs(CParseTree* node, int targetLexeme) {
    if (!node)
        return nullptr;
    const int possibleNumber = node->GetMorphValue(ID_POSSIBLE_NUMB);
    // A feminine or neuter personal pronoun keeps its gender (she -> ona), locked
    // so that the lexeme's own gender does not replace it later: the Polish
    // third-person pronouns share one masculine lemma.
    int pronounGender = node->IsCategoryA(ID_PER_PRON) ? node->GetMorphValue(ID_GENDER) : 0;
    if (pronounGender != ID_F_FEM && pronounGender != ID_F_NEUT)
        pronounGender = 0;
    CParseTree* result = m_transfer.TranslateLexeme(node, targetLexeme, true);
    if (!result)
        return nullptr;
    const int lexicalGender = result->GetMorphValueRaw(kPolishLexicalGender);
    if (pronounGender != 0)
        result->SetMorphValue(ID_GENDER, pronounGender | kLockMark);
    else if (lexicalGender != 0)
        result->SetMorphValue(ID_GENDER, lexicalGender);
    // A noun that has only plural forms ("drzwi", "nożyczki") is plural, and so
    // is its phrase, whatever number the English word had ("Drzwi zamknęły się").
    if (lexicalGender != 0 && (lexicalGender & ~kLockMark) == kPolishNonMasculinePersonal &&
        result->IsCategoryA(ID_NOUN) && result->IsLeaf()) {
        result->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
        // The noun phrase it heads; its parent is the one the noun stands in until it takes its place.
        CParseTree* phrase = node->GetParent();
        if (phrase && phrase->IsCategoryA(ID_NP) && ParseTreeTools::FindHeadLeaf(phrase) == node)
            phrase->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    }
    const int nowPossible = result->GetMorphValue(ID_POSSIBLE_NUMB);
    if (nowPossible == 0 || nowPossible == ID_F_POSSIBLE_BOTH)
        result->SetMorphValue(ID_POSSIBLE_NUMB, possibleNumber);
    return result;
}

CParseTree* CEngPolLeafTransfer::TranslateAs(CParseTree* node, int targetLexeme) {
    return TransferLeafAs(node, targetLexeme);
}

CParseTree* CEngPolLeafTransfer::TransferLeafAsIdent(CParseTree* node, const char* ident) {
    return TranslateAs(node, GetCategoryId(ident));
}

namespace {
bool IsCommonWordUsedAsName(CParseTree* leaf);
const char* CountedPoint(CParseTree* leaf);
}  // namespace

CParseTree* CEngPolLeafTransfer::TransferLeaf(CParseTree* node) {
    if (!node || !node->IsLeaf())
        return node;
    if (IsPolishLexeme(node->GetLexemeId()))
        return node;
    if (EngPolAge::TransferAgeAdjective(node))
        return node;
    if (const char* point = CountedPoint(node)) {
        ParseTreeTools::SetLiteralWord(node, CP1250(point), ID_ADV, 0);
        return node;
    }
    if (IsCommonWordUsedAsName(node)) {
        ParseTreeTools::SetLiteralWord(node, node->GetOwnText().GetString(), ID_PN, 0);
        return node;
    }
    // Asked again only when a rule below has given the leaf another lexeme.
    int namedLexeme = node->GetLexemeId();
    bool namedAnswer = NamedByWordRules(node);
    const auto named = [&]() {
        if (node->GetLexemeId() != namedLexeme) {
            namedLexeme = node->GetLexemeId();
            namedAnswer = NamedByWordRules(node);
        }
        return namedAnswer;
    };

    // anyone, anything and any before a noun in a question or a condition
    // ask whether there is one at all: "ktoś", "coś", "jakiś" ("Czy ktoś
    // wie?", "Czy masz jakieś książki?", "Jeśli czegoś potrzebujesz").
    // The words first, the clause only for them.
    if (named()) {
        const char* polish = nullptr;
        if (node->IsCategoryA(ID_NOUN) && (HasIdent(node, "I-EPRON0_anybody") || HasIdent(node, "I-EPRON0_anyone")))
            polish = CP1250("I-PPRON-ktoś");
        else if (node->IsCategoryA(ID_NOUN) && HasIdent(node, "I-EPRON0_anything"))
            polish = CP1250("I-PPRON-coś");
        else if (node->IsCategoryA(ID_DET) && node->HasSyntRole(ID_DETERM) &&
                 (HasIdent(node, "I-EDET0_any") || HasIdent(node, "I-EDET_any")))
            polish = CP1250("I-PDETP-jakiś");
        if (polish && !IsUnderNegation(node) && IsInQuestionOrCondition(node))
            if (CParseTree* result = TransferLeafAsIdent(node, polish))
                node = result;
    }
    // anybody, anyone / anything in a negated clause: nikt / nic.
    if (named() && node->IsCategoryA(ID_NOUN) && (HasIdent(node, "I-EPRON0_anybody") || HasIdent(node, "I-EPRON0_anyone")) &&
        IsUnderNegation(node))
        node = TransferLeafAsIdent(node, "I-PPRON-nikt");
    if (node && named() && node->IsCategoryA(ID_NOUN) && HasIdent(node, "I-EPRON0_anything") && IsUnderNegation(node))
        node = TransferLeafAsIdent(node, "I-PPRON-nic");
    // "any" before a noun in a negated clause: żaden ("nie mam żadnych
    // pieniędzy").
    if (node && named() && node->IsCategoryA(ID_DET) && node->HasSyntRole(ID_DETERM) &&
        (HasIdent(node, "I-EDET0_any") || HasIdent(node, "I-EDET_any")) && IsUnderNegation(node))
        node = TransferLeafAsIdent(node, CP1250("I-PDETP-żaden"));
    // "some" before a plural noun: "niektóry" ("w niektórych regionach",
    // "poza niektórymi biurami"), not "trochę", which measures a mass; the
    // noun phrase rules have chosen for subjects and objects already.
    if (node && named() && node->IsCategoryA(ID_DET) && HasIdent(node, "I-EDET0_some")) {
        CParseTree* np = node->GetParent();
        CParseTree* noun = np && np->IsCategoryA(ID_NP) ? ParseTreeTools::FindChild(np, ID_NOUN, ID_PRED) : nullptr;
        if (noun && noun->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
            node = TransferLeafAsIdent(node, CP1250("I-PDETP-niektóry"));
    }
    if (!node)
        return node;

    // "all" that determines no noun of its own.
    if (named() && HasIdent(node, "I-EDET0_all") && node->GetParent() && !node->GetParent()->IsCategoryA(ID_NP)) {
        CParseTree* english = node->GetParent();
        CParseTree* all = TransferLeafAsIdent(node, "I-PDETP-wszystek");
        if (all && all->GetLexemeId() == g_literalIds.Get("I-PDETP-wszystek")) {
            AgreeFloatingAll(all, english);
            return all;
        }
        node = all;
    }
    if (!node)
        return node;

    // Forms of address the lexicon lacks.
    static const struct {
        const char* text;
        const char* ident;
    } kTitles[] = {
        {"Ms.", "I-PN-Pani"}, {"Ms", "I-PN-Pani"},   {"Miss", "I-PN-Panna"},
        {"Mrs.", "I-PN-Pani"}, {"Mrs", "I-PN-Pani"}, {"Mr.", "I-PN-Pan"},
    };
    for (const auto& title : kTitles) {
        if (node && IsUnknownHeadNounWithText(node, title.text))
            node = TransferLeafAsIdent(node, title.ident);
    }
    if (!node)
        return node;

    // An adjective whose sense its noun's class decides ("free breakfast":
    // darmowe), or its subject's where it is said of one ("the meal is free").
    if (node->IsCategoryA(ID_ADJ)) {
        CParseTree* noun = NounOfAdjective(node);
        if (const int chosen = TranslationByClass(node, noun ? noun : SubjectOfPredicative(node), false))
            return TranslateAs(node, chosen);
    }

    // "called" as a participle names ("a particle called a photon", "it is
    // called the core"): nazywać, not dzwonić.
    if (named() && node->IsCategoryA(ID_VERB) && HasIdent(node, "I-EVERB_call") &&
        node->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM) && IsCalled(node) && !AfterPerfectHave(node))
        return TransferLeafAsIdent(node, CP1250("I-PV-nazywać"));

    if (named() && IsDifferentOfMany(node))
        if (CParseTree* chosen = TransferLeafAsIdent(node, CP1250("I-PADJ-różny")))
            return chosen;
    if (const char* people = named() ? PeopleOfTheNation(node) : nullptr)
        if (CParseTree* chosen = TransferLeafAsIdent(node, CP1250(people))) {
            ParseTreeTools::SetAttributeDown(chosen, ID_NUMBER, ID_F_PLURAL);
            return chosen;
        }
    if (const char* own = named() ? SenseByOwnPhrase(node) : nullptr)
        if (CParseTree* chosen = TransferLeafAsIdent(node, own)) {
            // "w ten sposób": the manner after "w" is in the accusative.
            CParseTree* np = chosen->GetParent();
            if (own == std::string(CP1250("I-PN-sposób")) && np && np->GetParent() &&
                np->GetParent()->IsCategoryA(ID_PP))
                ParseTreeTools::SetAttributeDown(np, ID_CASE, ID_F_ACC | kLockMark);
            return chosen;
        }

    // A noun, verb or adjective whose sense another word of the sentence
    // decides ("goals" beside "scored" or "season": gole, not cele); the
    // hand-made table first, then the lemmas seen near each other in Polish
    // text ("the right button": prawy, not właściwy). The user's own
    // dictionary entry for the word wins over both.
    if ((node->IsCategoryA(ID_NOUN) || node->IsCategoryA(ID_VERB) || node->IsCategoryA(ID_ADJ)) &&
        !m_transfer.HasUserDictionaryEntry(node)) {
        if (const int chosen = TranslationByContext(node))
            return TranslateAs(node, chosen);
        if (const int chosen = TranslationByNeighbours(node))
            return TranslateAs(node, chosen);
    }

    // "woods" is one forest in Polish.
    if (named() && HasIdent(node, "I-ENOUN0_woods"))
        ParseTreeTools::SetAttributeDown(node, ID_NUMBER, ID_F_SING);

    // The possessive ending and particles have no word of their own.
    if (node->IsCategoryA(kEnglishGenitive))
        ParseTreeTools::RemoveWithEmptyParents(node, false);
    if (node->IsCategoryA(ID_PART))
        ParseTreeTools::RemoveWithEmptyParents(node, false);
    // Polish has no articles.
    if (node->IsCategoryA(ID_DEF_ART) || node->IsCategoryA(ID_IN_ART)) {
        ParseTreeTools::RemoveWithEmptyParents(node, false);
        return node;
    }

    // A decimal number takes the Polish comma ("2.3": "2,3"); a clock time after
    // "o" keeps its point ("o 9.30").
    if (node->IsCategoryA(ID_NUM) && IsDecimalWithPoint(node) && !IsClockTimeAfterO(node)) {
        CString text = node->GetOwnText();
        std::string t = text.GetString();
        t[t.find('.')] = ',';
        node->SetText(t.c_str());
    }

    // An unknown NOUN0 word without number is taken as a singular nominative.
    if (node->GetCategory() == ID_NOUN0 && node->GetLexemeId() == 0 && node->IsMorphValueUnset(ID_NUMBER)) {
        ParseTreeTools::SetAttributeDown(node, ID_CASE, ID_F_NOM);
        ParseTreeTools::SetAttributeDown(node, ID_NUMBER, ID_F_SING);
    }

    // "that" standing for a thing ("I did that", "Don't do that"): "to", not
    // the masculine "tamtego" of the dictionary's "tamten".
    if (named() && HasIdent(node, "I-EDET0_that") && node->HasSyntRole(ID_PRED) && node->GetParent() &&
        node->GetParent()->IsCategoryA(ID_NP) && ParseTreeTools::CountLiveChildren(node->GetParent()) == 1)
        if (CParseTree* to = TransferLeafAsIdent(node, "I-PDETP-to"); to && to->GetLexemeId() == GetCategoryId("I-PDETP-to")) {
            to->SetMorphValue(ID_GENDER, ID_F_NEUT);
            to->SetMorphValue(ID_NUMBER, ID_F_SING);
            return to;
        }
    CParseTree* result = ApplyPronounOptions(node);
    result = result ? AttributeAsAdjective(result) : result;
    return result ? NameOfAPerson(KeepPersonsNameAsWritten(result)) : result;
}

// An English adjective before its noun whose translation is a Polish noun
// that is also an adjective or a pronoun of the same spelling ("inny"): that
// word, which agrees with the noun ("w innych miastach").
CParseTree* CEngPolLeafTransfer::AttributeAsAdjective(CParseTree* leaf) {
    if (!leaf->IsLeaf() || !leaf->IsCategoryA(ID_NOUN) || !IsPolishLexeme(leaf->GetLexemeId()) ||
        !leaf->HasSyntRole(ID_MOD))
        return leaf;
    CParseTree* phrase = leaf->GetParent();
    if (phrase && phrase->IsCategoryA(ID_ADJP))
        phrase = phrase->GetParent();
    if (!phrase || !phrase->IsCategoryA(ID_NP))
        return leaf;
    const int english = ParseTreeTools::GetOriginalLexeme(leaf);
    if (!english || GetCategoryName(english).Find("I-EADJ") != 0)
        return leaf;
    const CString name = GetCategoryName(leaf->GetLexemeId());
    const int underscore = name.Find('_');
    if (name.Find("I-PNOUN") != 0 || underscore < 0)
        return leaf;
    const CString lemma = name.Mid(underscore + 1);
    for (int category : {ID_ADJ, ID_DET0}) {
        const int id = ParseTreeTools::LookupLexeme(lemma.GetString(), category, 0, 0, false);
        if (id == 0 || id == kCategoryError || id == leaf->GetLexemeId())
            continue;
        if (CParseTree* word = TransferLeafAs(leaf, id); word && word->GetLexemeId() == id)
            return word;
    }
    return leaf;
}

// The Polish name lexeme spelt as the text ("I-PPN_Tom"), 0 when the Polish
// lexicon has none; `gender` is its lexical gender.
static int FindPolishNameSpeltAs(const CString& text, int& gender) {
    gender = 0;
    const int polish = ParseTreeTools::LookupLexeme(text.GetString(), ID_PN, 0, 0, false);
    // The name itself, not a form of another spelt alike ("Mario" of "Maria").
    if (polish == 0 || polish == kCategoryError || GetCategoryName(polish) != CString("I-PPN_") + text)
        return 0;
    CParseTree* probe = CreateTreeNode(0, ID_PN, ID_PRED, nullptr);
    ParseTreeTools::ReplaceLexeme(probe, false, text.GetString(), polish);
    gender = probe->GetLexemeId() == polish ? probe->GetMorphValueRaw(kPolishLexicalGender) & ~kLockMark : 0;
    delete probe;
    return polish;
}

int PolishNameSpeltAs(const CString& text, int& gender) {
    gender = 0;
    if (text.IsEmpty())
        return 0;
    // The answers (lexeme, gender) by text, kept while the category epoch and
    // the installed modules are those that gave them: the names of a text
    // come back in sentence after sentence, and each answer is a word
    // analysis and a probe. At most a few thousand names are kept.
    static struct {
        CCategoryAnswersStamp stamp;
        std::unordered_map<std::string, std::pair<int, int>> answers;
    } memo;
    if (memo.stamp.Renew() || memo.answers.size() >= 4096)
        memo.answers.clear();
    const std::string key = text.GetString();
    if (const auto it = memo.answers.find(key); it != memo.answers.end()) {
        gender = it->second.second;
        return it->second.first;
    }
    const int polish = FindPolishNameSpeltAs(text, gender);
    memo.answers.emplace(key, std::make_pair(polish, gender));
    return polish;
}

namespace {

// English given names of women (the Polish ones of the same spelling, such
// as "Anna", come from the Polish lexicon with their gender).
bool IsWomansGivenName(const CString& text) {
    static const char* const kNames[] = {
        "Mary", "Alice", "Jane", "Susan", "Sarah", "Emily", "Emma", "Elizabeth", "Jennifer", "Jessica",
        "Linda", "Patricia", "Barbara", "Margaret", "Dorothy", "Helen", "Nancy", "Karen", "Betty", "Lisa",
        "Sandra", "Ashley", "Kimberly", "Donna", "Carol", "Michelle", "Amanda", "Melissa", "Deborah",
        "Stephanie", "Rebecca", "Laura", "Sharon", "Cynthia", "Kathleen", "Amy", "Shirley", "Angela",
        "Brenda", "Pamela", "Nicole", "Samantha", "Katherine", "Christine", "Rachel", "Carolyn", "Janet",
        "Catherine", "Heather", "Diane", "Julie", "Joyce", "Victoria", "Kelly", "Christina", "Lauren",
        "Joan", "Evelyn", "Olivia", "Judith", "Megan", "Cheryl", "Martha", "Andrea", "Frances", "Hannah",
        "Jacqueline", "Ann", "Gloria", "Jean", "Kathryn", "Teresa", "Sara", "Janice", "Doris", "Julia",
        "Grace", "Judy", "Theresa", "Madison", "Beverly", "Denise", "Marilyn", "Amber", "Danielle",
        "Brittany", "Diana", "Abigail", "Natalie", "Sophia", "Alexis", "Lori", "Kayla", "Charlotte",
        "Isabella", "Hillary", "Kate", "Lucy", "Molly", "Sally", "Sue", "Peggy", "Wendy", "Rose", "Iris",
        "Daisy", "Holly", "Ruby", "Pearl", "Violet", "Lily", "Penny", "Dawn"};
    for (const char* name : kNames)
        if (text == name)
            return true;
    return false;
}

bool StartsCapital(const CParseTree* leaf) {
    const CString text = leaf->GetOwnText();
    return !text.IsEmpty() && text[0] >= 'A' && text[0] <= 'Z';
}

bool IsNameLeaf(CParseTree* leaf) { return leaf->GetSyntForm() && leaf->IsCategoryA(ID_PN); }

// A name already given its Polish lexeme (its text comes only at generation).
bool IsPolishName(CParseTree* leaf) { return IsNameLeaf(leaf) && IsPolishLexeme(leaf->GetLexemeId()); }

// The name of a man: spelt so in the Polish lexicon, or already its lexeme.
bool IsMansName(CParseTree* leaf) {
    int gender = 0;
    if (IsPolishName(leaf))
        gender = leaf->GetMorphValueRaw(kPolishLexicalGender) & ~kLockMark;
    else if (PolishNameSpeltAs(leaf->GetOwnText(), gender) == 0)
        return false;
    return gender == kPolishMasculinePersonal;
}


bool IsWordText(const CString& text) {
    if (text.IsEmpty()) return false;
    const unsigned char c = static_cast<unsigned char>(text[0]);
    return (c >= '0' && c <= '9') || IsUpperChar(text[0]) || IsLowerChar(text[0]);
}

// The English word a leaf stood for: its text, or for a leaf already
// translated (which keeps no text) the lemma of its source lexeme, with the
// capital letter the source had.
CString SourceWord(CParseTree* leaf) {
    const CString text = leaf->GetOwnText();
    if (!text.IsEmpty()) return text;
    const int english = ParseTreeTools::GetOriginalLexeme(leaf);
    if (english == 0 || IsPolishLexeme(english)) return text;
    const CString ident = GetCategoryName(english);
    const int underscore = ident.Find("_");
    if (ident.Find("I-E") != 0 || underscore < 0) return text;
    CString word = ident.Mid(underscore + 1);
    if (!word.IsEmpty() && leaf->FindProperty(ID_MARKED_CAPITALIZATION) && IsLowerChar(word[0])) {
        std::string w = word.GetString();
        w[0] = ToUpperChar(w[0]);
        word = w.c_str();
    }
    return word;
}

// An ordinal alone before a comma at the start of a sentence counts the
// points of what is said ("First, let's check the facts": "Po pierwsze,
// sprawdźmy fakty"), never a floor or a unit of time.
const char* CountedPoint(CParseTree* leaf) {
    static const struct {
        const char* english;
        const char* polish;
    } kPoints[] = {{"First", "po pierwsze"},   {"Firstly", "po pierwsze"}, {"Second", "po drugie"},
                   {"Secondly", "po drugie"},  {"Third", "po trzecie"},    {"Thirdly", "po trzecie"},
                   {"Fourth", "po czwarte"},   {"Fourthly", "po czwarte"}};
    const CString text = leaf->GetOwnText();
    const char* polish = nullptr;
    for (const auto& point : kPoints)
        if (text == point.english) polish = point.polish;
    if (!polish || !leaf->GetParent()) return nullptr;
    CParseTree* root = leaf;
    while (root->GetParent()) root = root->GetParent();
    std::vector<CParseTree*> leaves;
    root->CollectLeaves(leaves);
    size_t at = 0;
    while (at < leaves.size() && leaves[at] != leaf) ++at;
    if (at + 1 >= leaves.size() || leaves[at + 1]->GetOwnText() != ",") return nullptr;
    for (size_t i = 0; i < at; ++i)
        if (IsWordText(SourceWord(leaves[i]))) return nullptr;
    return polish;
}

// A capitalised word inside a sentence whose dictionary lemma is a common
// word ("Trump said", "shares of Apple fell", "a fan of Joker") is a name:
// it keeps its spelling. The evidence for the common word wins: the first
// word of the sentence or after a colon or quotation mark, a sentence of
// capitalised words (a headline), a word the dictionary holds in a phrase,
// a title or part of a name before another capitalised word ("President
// Trump", "Apple Music"), a word before "of" or after "the" ("the
// Ministry of Health", "the Senate"), a plural ("Democrats").
bool IsCommonWordUsedAsName(CParseTree* leaf) {
    if (leaf->GetCategory() != ID_NOUN0 || leaf->GetLexemeId() == 0 || leaf->FindProperty(ID_PHRASE_TREE) ||
        leaf->FindProperty(ID_ALL_CAPITALIZED) || leaf->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
        return false;
    const CString text = leaf->GetOwnText();
    // An abbreviation ("No. 5", "Fig. 2") is a common word.
    if (text.GetLength() < 2 || !IsUpperChar(text[0]) || !IsLowerChar(text[1]) || text.Find(".") >= 0) return false;
    const CString ident = GetCategoryName(leaf->GetLexemeId());
    const int underscore = ident.Find("_");
    if (ident.Find("I-E") != 0 || underscore < 0 || underscore + 1 >= ident.GetLength() ||
        !IsLowerChar(ident[underscore + 1]))
        return false;
    CParseTree* root = leaf;
    while (root->GetParent()) root = root->GetParent();
    std::vector<CParseTree*> leaves;
    root->CollectLeaves(leaves);
    const auto found = std::find(leaves.begin(), leaves.end(), leaf);
    if (found == leaves.end()) return false;
    const size_t at = static_cast<size_t>(found - leaves.begin());
    size_t words = 0, capitalised = 0, first = leaves.size();
    for (size_t i = 0; i < leaves.size(); ++i) {
        const CString t = SourceWord(leaves[i]);
        if (!IsWordText(t)) continue;
        if (first == leaves.size()) first = i;
        ++words;
        if (IsUpperChar(t[0])) ++capitalised;
    }
    if (first >= at) return false;
    // The capital of the sentence's first word says nothing of it.
    const auto capitalisedWord = [&](size_t i) {
        const CString t = SourceWord(leaves[i]);
        return i != first && IsWordText(t) && IsUpperChar(t[0]);
    };
    if (capitalised * 2 > words) return false;
    CParseTree* before = at > 0 ? leaves[at - 1] : nullptr;
    CParseTree* after = at + 1 < leaves.size() ? leaves[at + 1] : nullptr;
    if (before) {
        const CString t = SourceWord(before);
        if (!IsWordText(t) && t != "," && t != "(") return false;
        if (t.CompareNoCase("the") == 0) return false;
        // The last word of a capitalised name is mostly its kind ("Macbeth
        // Street", "Mara River", "Trinity College"); after a title it is a
        // family name ("President Trump").
        static const char* const kTitles[] = {"President", "Senator", "Governor", "Mr", "Mrs", "Ms", "Dr",
                                              "Minister", "Chancellor", "Mayor", "Judge", "Sir"};
        if (capitalisedWord(at - 1) &&
            std::none_of(std::begin(kTitles), std::end(kTitles), [&](const char* title) { return t == title; }))
            return false;
        // The name of an institution goes on after "of" ("the Ministry of
        // Health", "the Bank of England").
        if (t == "of" && at > 1 && capitalisedWord(at - 2)) return false;
    }
    if (after) {
        const CString t = SourceWord(after);
        if (IsWordText(t) && (IsUpperChar(t[0]) || t == "of")) return false;
        // A word before a number names a numbered thing ("Room 101", "Gate 5").
        if (IsWordText(t) && t[0] >= '0' && t[0] <= '9') return false;
    }
    return true;
}

}  // namespace

CParseTree* CEngPolLeafTransfer::KeepPersonsNameAsWritten(CParseTree* leaf) {
    if (!leaf->IsLeaf() || !IsPolishLexeme(leaf->GetLexemeId()) || leaf->FindProperty(ID_PHRASE_TREE) ||
        !leaf->GetParent() || !leaf->GetParent()->IsCategoryA(ID_NP))
        return leaf;
    // A capitalised word right before a family name the dictionary lacks is
    // a given name, never a common word ("Jan Kos", not "styczeń Kos"). The
    // tests of the words come before the names of the lexemes are read.
    CParseTree* next = ParseTreeTools::GetLiveSibling(leaf, 1);
    if (!leaf->HasSyntRole(ID_MOD) || !leaf->IsCategoryA(ID_NOUN) || !next || !next->IsLeaf() ||
        !StartsCapital(next) || next->FindProperty(ID_PHRASE_TREE) ||
        (next->GetLexemeId() != 0 && !next->IsCategoryA(ID_PN)))
        return leaf;
    // The translated leaf has no text of its own: the English name is read
    // from its source lexeme ("I-EPN_Mark").
    const int english = ParseTreeTools::GetOriginalLexeme(leaf);
    if (english == 0 || IsPolishLexeme(english))
        return leaf;
    const CString ident = GetCategoryName(english);
    const int underscore = ident.Find("_");
    if (ident.Find("I-E") != 0 || underscore < 0 || underscore + 1 >= ident.GetLength())
        return leaf;
    const CString text = ident.Mid(underscore + 1);
    if (text[0] < 'A' || text[0] > 'Z')
        return leaf;
    // Titles, abbreviations ("Mt") and the quarters of the world before a
    // name are translated as they are.
    static const char* const kNotGivenNames[] = {"Mister", "Miss",   "Sir",    "Lord",    "Lady",   "King",
                                                 "Queen",  "Prince", "Saint",  "Mount",   "North",  "South",
                                                 "East",   "West",   "Doctor", "Captain", "General"};
    for (const char* word : kNotGivenNames)
        if (text == word)
            return leaf;
    if (text.GetLength() <= 2 || GetCategoryName(leaf->GetLexemeId()).Find("I-PNOUN") != 0)
        return leaf;
    ParseTreeTools::SetLiteralWord(leaf, text.GetString(), ID_PN, leaf->HasSyntRole(ID_PRED) ? ID_PRED : ID_MOD);
    return leaf;
}

CParseTree* CEngPolLeafTransfer::NameOfAPerson(CParseTree* leaf) {
    // A name the dictionary leaves as it is that the Polish lexicon has as the
    // name of a person, spelt the same, takes that name, so that it inflects
    // ("Widziałem Toma", "Dałem Tomowi książkę").
    if (!leaf->IsLeaf() || IsPolishLexeme(leaf->GetLexemeId()) || !leaf->GetSyntForm() || !leaf->IsCategoryA(ID_PN))
        return leaf;
    const CString text = leaf->GetOwnText();
    if (text.IsEmpty())
        return leaf;
    CParseTree* root = leaf;
    while (root->GetParent())
        root = root->GetParent();
    std::vector<CParseTree*> leaves;
    root->CollectLeaves(leaves);
    size_t i = 0;
    while (i < leaves.size() && leaves[i] != leaf)
        ++i;
    if (i == leaves.size())
        return leaf;
    // The run of names the leaf stands in, within its own phrase.
    size_t first = i, last = i;
    auto inRun = [&](size_t j) {
        return !ParseTreeTools::IsRemoved(leaves[j]) && IsNameLeaf(leaves[j]) &&
               (StartsCapital(leaves[j]) || IsPolishName(leaves[j])) && leaves[j]->GetParent() == leaf->GetParent();
    };
    while (first > 0 && inRun(first - 1))
        --first;
    while (last + 1 < leaves.size() && inRun(last + 1))
        ++last;
    // A capitalised word beside the run (not the first of the sentence) or a
    // name outside the phrase makes a name of several words of another kind
    // ("Bill Gates Foundation", "San Francisco"): Polish inflects what its own
    // grammar says, not each word. A title before a man's names ("Senator
    // John Kerry") is no part of them.
    const size_t words = last - first + 1;
    // A woman's English given name that Polish lacks makes the run a woman's
    // name: kept as written, it is feminine ("Mary była zmęczona").
    if (IsWomansGivenName(leaves[first]->GetOwnText()))
        for (size_t j = first; j <= last; ++j)
            if (!IsPolishLexeme(leaves[j]->GetLexemeId()))
                leaves[j]->SetMorphValue(ID_GENDER, ID_F_FEM);
    // The run follows a title made the head of its phrase ("pan", "senator").
    const bool afterTitle = first > 0 && leaves[first - 1]->GetParent() == leaf->GetParent() &&
                            leaves[first - 1]->HasSyntRole(ID_PRED) && IsPolishLexeme(leaves[first - 1]->GetLexemeId());
    for (size_t j : {first - 1, last + 1}) {
        if (j >= leaves.size() || ParseTreeTools::IsRemoved(leaves[j]) || (j < first && afterTitle))
            continue;
        if (IsNameLeaf(leaves[j]) || (StartsCapital(leaves[j]) && j > 0 && (words == 1 || j > last)))
            return leaf;
    }
    if (words > 3)
        return leaf;
    int gender = 0;
    const int polish = PolishNameSpeltAs(text, gender);
    if (polish == 0)
        return leaf;
    if (words == 1) {
        if (gender != kPolishMasculinePersonal && gender != ID_F_FEM)
            return leaf;
    } else {
        // A man's given name and family name ("John Howard", "George Bush")
        // inflect word by word ("Johna Howarda", "Johnowi Howardowi") when
        // every word is the name of a man in the Polish lexicon and the last
        // heads the phrase (not "a Tom Hanks film"). A woman's foreign family
        // name keeps its form, so her names stay as written.
        if (!leaves[last]->HasSyntRole(ID_PRED) && !afterTitle)
            return leaf;
        for (size_t j = first; j <= last; ++j)
            if (!IsMansName(leaves[j]))
                return leaf;
    }
    CParseTree* result = TransferLeafAs(leaf, polish);
    if (!result)
        return leaf;
    // The given names take the case of the family name that heads the phrase.
    if (words > 1) {
        if (leaf == leaves[last]) {
            for (size_t j = first; j < last; ++j)
                if (IsPolishName(leaves[j]))
                    ParseTreeTools::LinkAdjustPair(leaves[j], result);
        } else if (IsPolishName(leaves[last])) {
            ParseTreeTools::LinkAdjustPair(result, leaves[last]);
        }
    }
    return result;
}

CParseTree* CEngPolLeafTransfer::ApplyPronounOptions(CParseTree* leaf) {
    if (!leaf || !leaf->IsLeaf() || ParseTreeTools::IsRemoved(leaf))
        return leaf;

    if (HasIdent(leaf, "I-EPRON_I")) {
        if (g_TranslateI == 1 || g_TranslateI == 2) {
            // The English person, number and case stay; only lexeme and gender change.
            leaf->SetLexemeId(GetCategoryId("I-PPPRON-ja"));
            leaf->SetMorphValue(ID_GENDER, g_TranslateI == 1 ? ID_F_MASC : ID_F_FEM);
            return leaf;
        }
        return TranslateAs(leaf, 0);
    }
    if (HasIdent(leaf, "I-EPRON_you"))
        return TranslateYou(leaf, g_TranslateYou);
    if (HasIdent(leaf, "I-EDET0_your"))
        return TranslateYour(leaf, g_TranslateYou);
    return TranslateAs(leaf, 0);
}

CParseTree* CEngPolLeafTransfer::TranslateYou(CParseTree* leaf, int option) {
    if (option < 0 || option > 14)
        option = 0;
    const bool capital = option >= 5;
    const char* ident = nullptr;   // null: the dictionary's translation
    int gender = 0;
    bool plural = false;
    bool thirdPerson = false;
    switch (option) {
    case 1: case 6: ident = "I-PPPRON-ty"; gender = ID_F_MASC; break;
    case 2: case 7: ident = "I-PPPRON-ty"; gender = ID_F_FEM; break;
    case 3: case 8: ident = "I-PPPRON-wy"; gender = kPolishMasculinePersonal; break;
    case 4: case 9: ident = "I-PPPRON-wy"; gender = kPolishNonMasculinePersonal; break;
    case 10: ident = "I-PN-pan"; thirdPerson = true; break;
    case 11: ident = "I-PN-pani"; thirdPerson = true; break;
    case 12: ident = "I-PN-pan"; thirdPerson = true; plural = true; break;
    case 13: ident = "I-PN-pani"; thirdPerson = true; plural = true; break;
    case 14: ident = CP1250("I-PN-państwo"); thirdPerson = true; plural = true; break;
    default: break;
    }
    CParseTree* node = ident ? TransferLeafAsIdent(leaf, ident) : TranslateAs(leaf, 0);
    if (!node)
        return node;
    if (gender)
        node->SetMorphValue(ID_GENDER, gender);
    if (plural)
        node->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    if (thirdPerson)
        node->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
    if (capital)
        MarkCapitalised(node);
    return node;
}

CParseTree* CEngPolLeafTransfer::TranslateYour(CParseTree* leaf, int option) {
    if (option < 0 || option > 14)
        option = 0;
    const bool capital = option >= 5;
    const char* ident = nullptr;   // null: the dictionary's translation
    bool plural = false;
    switch (option) {
    case 1: case 2: case 6: case 7: ident = CP1250("I-PDETP-twój"); break;
    case 3: case 4: case 8: case 9: ident = "I-PDETP-wasz"; break;
    case 10: ident = "I-PN-pan"; break;
    case 11: ident = "I-PN-pani"; break;
    case 12: ident = "I-PN-pan"; plural = true; break;
    case 13: ident = "I-PN-pani"; plural = true; break;
    case 14: ident = CP1250("I-PN-państwo"); break;
    default: break;
    }
    const bool asNounPhrase = option >= 10;
    CParseTree* node = ident ? TransferLeafAsIdent(leaf, ident) : TranslateAs(leaf, 0);
    if (!node)
        return node;
    if (plural)
        node->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    if (asNounPhrase)
        node->SetMorphValue(ID_CASE, ID_F_GEN);
    if (capital)
        MarkCapitalised(node);
    if (!asNounPhrase)
        return node;

    // "your" addressed as Pan/Pani/Państwo: a genitive noun phrase around
    // the translated leaf, in the determiner's place.
    CParseTree* phrase = node->Clone();
    phrase->SetCategory(ID_NP);
    CParseTree* parent = node->GetParent();
    if (parent) {
        parent->InsertChild(phrase, node->GetIndexInParent());
        CParseTree* moved = node;
        ParseTreeTools::MoveSubtree(moved, phrase, -1);
    } else {
        phrase->InsertChild(node);
    }
    return phrase;
}
