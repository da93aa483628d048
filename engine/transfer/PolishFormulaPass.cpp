// Polish sentences that are fixed formulas as a whole and their English.
#include "PolishFormulaPass.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "DataFolderTable.h"
#include "ParserEngine.h"
#include "ParseTree.h"

#include <fstream>
#include <map>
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

} // namespace

bool ApplySentenceFormula(CParseTree* tree) {
    if (!tree || tree->IsLeaf()) return false;
    const FormulaTable& formulas = Formulas();
    if (formulas.empty()) return false;
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    size_t end = leaves.size();
    while (end > 0 && leaves[end - 1]->IsCategoryA(ID_DELIM)) --end;
    if (end == 0 || end > 8) return false;
    std::vector<std::string> words;
    for (size_t i = 0; i < end; ++i) words.push_back(Lower(leaves[i]->GetOwnText().GetString()));
    // The whole sentence, or its first words before names ("mam na imię *").
    const std::vector<std::string>* english = nullptr;
    size_t names = end;
    std::string key;
    for (size_t i = 0; i < end && !english; ++i) {
        key += (key.empty() ? "" : " ") + words[i];
        if (i + 1 == end) {
            if (auto it = formulas.find(key); it != formulas.end()) english = &it->second;
        } else if (auto it = formulas.find(key + " *"); it != formulas.end()) {
            bool allNames = true;
            for (size_t k = i + 1; k < end; ++k) allNames = allNames && StartsUpper(leaves[k]->GetOwnText());
            if (allNames) english = &it->second, names = i + 1;
        }
    }
    if (!english) return false;
    std::vector<std::string> out;
    for (const std::string& w : *english)
        if (w == "*")
            for (size_t k = names; k < end; ++k) out.push_back(leaves[k]->GetOwnText().GetString());
        else
            out.push_back(w);
    // The closing punctuation stays; every other child goes.
    std::vector<CParseTree*> closing;
    for (size_t i = end; i < leaves.size(); ++i) closing.push_back(leaves[i]);
    for (CParseTree* leaf : closing)
        if (CParseTree* parent = leaf->GetParent()) parent->RemoveChild(leaf, false);
    while (!tree->GetChildren().empty()) tree->RemoveChildAt(0, true);
    for (const std::string& w : out)
        if (CParseTree* word = LiteralWord(w))
            if (!tree->InsertChild(word)) delete word;
    for (CParseTree* leaf : closing)
        if (!tree->InsertChild(leaf)) delete leaf;
    return true;
}
