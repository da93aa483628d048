// Polish sentences that are fixed formulas as a whole and their English.
#include "PolishFormulaPass.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "DataFolderTable.h"
#include "ParserEngine.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "CategoryTable.h"

#include <fstream>
#include <map>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The Polish words of a formula (code page 1250, lower case, one space
// apart) and its English words.
using FormulaTable = std::map<std::string, std::vector<std::string>>;

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string Lower(const std::string& cp1250) {
    return std::string(CParserEngine::LowerCaseText(CString(cp1250.c_str())).GetString());
}

// Lines "polish words | english words" (UTF-8, '#' comments); a line that is
// not of that shape is left out.
FormulaTable ReadFormulas(const std::string& dataDir) {
    FormulaTable table;
    std::ifstream in(dataDir + "/PolEng/Formulas.txt");
    for (std::string line; std::getline(in, line);) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const size_t bar = line.find('|');
        if (bar == std::string::npos) continue;
        const std::vector<std::string> polish = Words(Lower(platform::FromUtf8(Trim(line.substr(0, bar)))));
        const std::vector<std::string> english = Words(platform::FromUtf8(Trim(line.substr(bar + 1))));
        if (polish.empty() || english.empty()) continue;
        std::string key;
        for (const std::string& w : polish) key += (key.empty() ? "" : " ") + w;
        table.emplace(key, english);
    }
    return table;
}

const FormulaTable& Formulas() {
    static CDataFolderTable<FormulaTable> table;
    return table.Get(ReadFormulas);
}

bool StartsUpper(const CString& text) {
    const unsigned char c = text.GetLength() > 0 ? static_cast<unsigned char>(text[0]) : 0;
    return (c >= 'A' && c <= 'Z') || c >= 0xC0;
}

// A word of no lexeme, which the generation writes as it stands.
CParseTree* LiteralWord(const std::string& text) {
    CParseTree* node = CreateTreeNode(0, ID_EXCLAM, ID_MOD, nullptr);
    node->SetText(text.c_str());
    return node;
}

// Up to how many words a formula runs.
constexpr size_t kLongestFormula = 8;

// The English of the words [0, count) when they are a formula, else null.
const std::vector<std::string>* FormulaOf(const FormulaTable& formulas, const std::vector<std::string>& words,
                                          size_t count) {
    if (count == 0 || count > kLongestFormula || count > words.size()) return nullptr;
    std::string key;
    for (size_t i = 0; i < count; ++i) key += (key.empty() ? "" : " ") + words[i];
    const auto it = formulas.find(key);
    return it == formulas.end() ? nullptr : &it->second;
}

// A comma of the English words.
CParseTree* NewComma() {
    CParseTree* node = CreateTreeNode(ID_COMMA, ID_SEP_DELIM, ID_MOD, nullptr);
    node->SetText(",");
    return node;
}

// Whether the word is a form of the polite address ("Pana", "Pani"), which
// a capital makes no name.
bool IsPoliteAddress(const CString& text) {
    const int lexeme = ParseTreeTools::LookupLexeme(Lower(text.GetString()).c_str(), ID_NOUN0, 0, 0, true);
    if (lexeme == 0) return false;
    const CString name = GetCategoryName(lexeme);
    return name == "I-PNOUN0_pan" || name == "I-PNOUN0_pani" || name == CP1250("I-PNOUN0_państwo");
}

// Whether the leaves [from, end) are a few names: capitalised words that the
// lexicon knows as names or not at all ("Anna", "Jan Kowalski").
bool AreNames(const std::vector<CParseTree*>& leaves, size_t from, size_t end) {
    if (from >= end || end - from > 4) return false;
    for (size_t k = from; k < end; ++k)
        if (!StartsUpper(leaves[k]->GetOwnText()) ||
            !(leaves[k]->IsCategoryA(ID_PN) || leaves[k]->GetLexemeId() == 0) || IsPoliteAddress(leaves[k]->GetOwnText()))
            return false;
    return true;
}

// Replaces every child of the tree with the words, keeping the leaves from
// `closingFrom` on (the closing punctuation) after them. The sentence's own
// comma, when given, stands where "," stands in `out`; elsewhere a new one.
void ReplaceWords(CParseTree* tree, const std::vector<CParseTree*>& leaves, size_t closingFrom,
                  const std::vector<std::string>& out, CParseTree* comma = nullptr) {
    std::vector<CParseTree*> closing;
    for (size_t i = closingFrom; i < leaves.size(); ++i) closing.push_back(leaves[i]);
    if (comma) closing.push_back(comma);
    for (CParseTree* leaf : closing)
        if (CParseTree* parent = leaf->GetParent()) parent->RemoveChild(leaf, false);
    if (comma) closing.pop_back();
    while (!tree->GetChildren().empty()) tree->RemoveChildAt(0, true);
    for (const std::string& w : out) {
        CParseTree* word = w != "," ? LiteralWord(w) : comma ? std::exchange(comma, nullptr) : NewComma();
        if (word && !tree->InsertChild(word)) delete word;
    }
    delete comma;
    for (CParseTree* leaf : closing)
        if (!tree->InsertChild(leaf)) delete leaf;
}

// The largest node below the tree whose leaves are exactly the first
// `count` leaves, null when no one node holds just those.
CParseTree* NodeOfFirstLeaves(CParseTree* tree, const std::vector<CParseTree*>& leaves, size_t count) {
    CParseTree* found = nullptr;
    for (CParseTree* node = leaves.front(); node && node != tree; node = node->GetParent()) {
        std::vector<CParseTree*> under;
        node->CollectLeaves(under);
        if (under.size() > count) break;
        if (under.size() == count && under.front() == leaves.front()) found = node;
    }
    return found;
}

// The largest node below the tree whose leaves are exactly the leaves
// [from, end), null when no one node holds just those.
CParseTree* NodeOfLeaves(CParseTree* tree, const std::vector<CParseTree*>& leaves, size_t from, size_t end) {
    CParseTree* found = nullptr;
    for (CParseTree* node = leaves[from]; node && node != tree; node = node->GetParent()) {
        std::vector<CParseTree*> under;
        node->CollectLeaves(under);
        if (under.front() != leaves[from] || under.size() > end - from) break;
        if (under.size() == end - from) found = node;
    }
    return found;
}

// A question after the formula and its comma is the sentence's own question
// ("Przepraszam, gdzie jest dworzec?": excuse me, where is the station?),
// not a clause the formula's verb takes: the clause after the comma becomes
// a main clause of the sentence in the question mode, as the parse makes
// one after an interjection ("Hej, gdzie jesteś?"); its "czy" asks.
void AskAfterFormula(CParseTree* tree, const std::vector<CParseTree*>& leaves, size_t from, size_t end) {
    if (end >= leaves.size() || leaves[end]->GetOwnText() != "?" || from >= end) return;
    // (The comma may open the clause's node.)
    CParseTree* clause = NodeOfLeaves(tree, leaves, from, end);
    if (!clause || !clause->IsCategoryA(ID_SNT)) clause = NodeOfLeaves(tree, leaves, from - 1, end);
    if (!clause || !clause->IsCategoryA(ID_SNT) || clause->GetParent() != tree) return;
    clause->SetSyntRole(ID_PRED);
    clause->SetMorphValue(ID_MODE, ID_F_INDQ);
    tree->SetMorphValue(ID_MODE, ID_F_INDQ);
    // (A conjunction that is a question adverb too asks with it: "jak" is
    // how, not as.)
    for (CParseTree* child : clause->GetChildren()) {
        if (!child || !child->IsLeaf() || !child->HasSyntRole(ID_CONJUNCT)) continue;
        if (GetCategoryName(child->GetLexemeId()) == "I-PPART-PYT_czy") {
            child->SetSyntRole(ID_MOD);
        } else if (CSyntForm* adverb = ParseTreeTools::FindReadingOfCategory(child, ID_ADV0);
                   adverb && child->IsCategoryA(ID_CONJ)) {
            child->SetSyntForm(adverb);
            child->SetSyntRole(ID_MOD);
        }
    }
}

// A formula that opens the sentence before a comma ("Pozdrawiam serdecznie,
// Anna"; "Nie ma problemu, zrobię to jutro"). Before names alone (a
// letter's signature) the sentence is the formula, the comma and the names
// as written (words the lexicon knows only as common words are no names);
// before a clause the formula's words stand for the clause that
// holds them, and the rest is translated as ever. A comma before "że" makes
// the formula part of the sentence ("Oczywiście, że przyjdę"): left alone.
bool ApplyOpeningFormula(CParseTree* tree, const FormulaTable& formulas, const std::vector<CParseTree*>& leaves,
                         const std::vector<std::string>& words, size_t end) {
    for (size_t count = 1; count + 1 < end && count <= kLongestFormula; ++count) {
        if (leaves[count]->GetOwnText() != ",") continue;
        const std::vector<std::string>* english = FormulaOf(formulas, words, count);
        if (!english || words[count + 1] == CP1250("że")) return false;
        if (AreNames(leaves, count + 1, end)) {
            std::vector<std::string> out = *english;
            out.push_back(",");
            for (size_t k = count + 1; k < end; ++k) out.push_back(leaves[k]->GetOwnText().GetString());
            ReplaceWords(tree, leaves, end, out, leaves[count]);
            return true;
        }
        // A formula that opens with a preposition may be an adverbial of the
        // clause after the comma ("Na razie, nie mamy planów": for now), not
        // of a noun phrase ("Z pozdrowieniami, Zespół Obsługi Klienta").
        bool verbAfter = false;
        for (size_t k = count + 1; k < end; ++k)
            verbAfter = verbAfter || leaves[k]->IsCategoryA(ID_VERB) || leaves[k]->IsCategoryA(ID_AUX);
        if (leaves[0]->IsCategoryA(ID_PREP) && verbAfter) return false;
        CParseTree* clause = NodeOfFirstLeaves(tree, leaves, count);
        CParseTree* parent = clause ? clause->GetParent() : nullptr;
        if (!parent) return false;
        int at = clause->GetIndexInParent();
        parent->RemoveChildAt(at, true);
        for (const std::string& w : *english)
            if (CParseTree* word = LiteralWord(w)) {
                if (parent->InsertChild(word, at)) ++at;
                else delete word;
            }
        AskAfterFormula(tree, leaves, count + 1, end);
        return false;
    }
    return false;
}

// Whether the English phrase has a word that does a determiner's job ("my
// contract", "two files") or is a name.
bool IsDetermined(CParseTree* phrase) {
    if (phrase->IsLeaf()) return true;
    for (CParseTree* child : phrase->GetChildren()) {
        if (!child || ParseTreeTools::IsRemoved(child) || child->IsCategoryA(ID_ORD_NUM)) continue;
        if (child->HasSyntRole(ID_DETERM) || child->IsCategoryA(ID_DET) || child->IsCategoryA(ID_NUM) ||
            child->IsCategoryA(ID_ART) || child->IsCategoryA(ID_DP) || child->IsCategoryA(ID_PER_PRON))
            return true;
        if (CParseTree* head = child->FollowRoleChain(ID_PRED); head && head != child && head->IsCategoryA(ID_DET))
            return true;
    }
    CParseTree* head = phrase->FollowRoleChain(ID_PRED);
    return !head || head->IsCategoryA(ID_PN);
}

// A formula with a noun phrase in it ("w załączniku przesyłam _ | please
// find the _ attached"): the words before the "_" open the sentence and the
// rest is one noun phrase, which is translated and set among the English
// words. A "the" before the "_" goes into the phrase unless a word of its
// own determines it ("Please find my CV attached").
bool ApplyPhraseFormula(CParseTree* tree, const FormulaTable& formulas, const std::vector<CParseTree*>& leaves,
                        const std::vector<std::string>& words, size_t end, const PhraseTranslator& translate) {
    if (!translate) return false;
    std::string key;
    for (size_t count = 1; count < end && count <= kLongestFormula; ++count) {
        key += (key.empty() ? "" : " ") + words[count - 1];
        const auto it = formulas.find(key + " _");
        if (it == formulas.end()) continue;
        // The noun phrase whose leaves are the rest of the sentence.
        CParseTree* phrase = nullptr;
        for (CParseTree* node = leaves[count]; node && node != tree; node = node->GetParent()) {
            std::vector<CParseTree*> under;
            node->CollectLeaves(under);
            if (under.front() != leaves[count] || under.size() > end - count) break;
            if (under.size() == end - count && node->IsCategoryA(ID_NP)) phrase = node;
        }
        if (!phrase) return false;
        std::vector<CParseTree*> closing;
        for (size_t i = end; i < leaves.size(); ++i) closing.push_back(leaves[i]);
        for (CParseTree* leaf : closing)
            if (CParseTree* parent = leaf->GetParent()) parent->RemoveChild(leaf, false);
        phrase->GetParent()->RemoveChild(phrase, false);
        while (!tree->GetChildren().empty()) tree->RemoveChildAt(0, true);
        phrase->SetSyntRole(ID_OBJ);
        phrase = translate(phrase);
        const std::vector<std::string>& english = it->second;
        for (size_t k = 0; k < english.size(); ++k) {
            if (english[k] == "_") {
                if (!phrase) continue;
                if (!tree->InsertChild(phrase)) delete phrase;
                continue;
            }
            if (english[k] == "the" && k + 1 < english.size() && english[k + 1] == "_") {
                if (phrase && !IsDetermined(phrase))
                    if (CParseTree* article = ParseTreeTools::CreateWordNode("the", ID_DEF_ART, ID_DETERM, false))
                        if (!phrase->InsertChild(article, 0)) delete article;
                continue;
            }
            if (CParseTree* word = LiteralWord(english[k]))
                if (!tree->InsertChild(word)) delete word;
        }
        for (CParseTree* leaf : closing)
            if (!tree->InsertChild(leaf)) delete leaf;
        return true;
    }
    return false;
}

} // namespace

bool ApplySentenceFormula(CParseTree* tree, const PhraseTranslator& translate) {
    if (!tree || tree->IsLeaf()) return false;
    const FormulaTable& formulas = Formulas();
    if (formulas.empty()) return false;
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    size_t end = leaves.size();
    while (end > 0 && leaves[end - 1]->IsCategoryA(ID_DELIM)) --end;
    if (end == 0 || end > 16) return false;
    std::vector<std::string> words;
    for (size_t i = 0; i < end; ++i) words.push_back(Lower(leaves[i]->GetOwnText().GetString()));
    // The whole sentence, or its first words before names ("mam na imię *"),
    // or a formula and the names of those it speaks to or of the one who
    // signs ("Dobranoc Marek", "Pozdrawiam Anna Nowak").
    const std::vector<std::string>* english = nullptr;
    size_t names = end;
    bool addressed = false;
    std::string key;
    for (size_t i = 0; i < end && i < kLongestFormula && !english; ++i) {
        key += (key.empty() ? "" : " ") + words[i];
        if (i + 1 == end) {
            if (auto it = formulas.find(key); it != formulas.end()) english = &it->second;
        } else if (auto it = formulas.find(key + " *"); it != formulas.end()) {
            bool allNames = true;
            for (size_t k = i + 1; k < end; ++k) allNames = allNames && StartsUpper(leaves[k]->GetOwnText());
            if (allNames) english = &it->second, names = i + 1;
        } else if (auto whole = formulas.find(key); whole != formulas.end() && AreNames(leaves, i + 1, end)) {
            english = &whole->second, names = i + 1, addressed = true;
        }
    }
    if (!english)
        return ApplyPhraseFormula(tree, formulas, leaves, words, end, translate) ||
               ApplyOpeningFormula(tree, formulas, leaves, words, end);
    std::vector<std::string> out;
    for (const std::string& w : *english)
        if (w == "*")
            for (size_t k = names; k < end; ++k) out.push_back(leaves[k]->GetOwnText().GetString());
        else
            out.push_back(w);
    if (addressed) {
        out.push_back(",");
        for (size_t k = names; k < end; ++k) out.push_back(leaves[k]->GetOwnText().GetString());
    }
    // The closing punctuation stays; every other child goes.
    ReplaceWords(tree, leaves, end, out);
    return true;
}
