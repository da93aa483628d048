// dvparsereport: how well the English grammar covers a text. Runs the
// English-Polish translator over a UTF-8 text (a file or standard input),
// parses a copy of every sentence as the sentence loop does (phrase pruning,
// pre-parse, phrase tokens and trees, parse) and reports the share of
// sentences parsed into one clause tree and the share of questions (sentences
// ending in '?') parsed as questions (a clause tree of mode F-INDQ).
//   dvparsereport --data DIR [--trees|--fragments|--questions|--readings|--treebank|--shapes] [FILE]
// --trees prints every sentence's tree as a bracket, --fragments only those
// that fell apart, --questions the questions not parsed as questions,
// --readings every sentence's words with the categories of their readings as
// the parser gets them (the first one current) before the tree, --treebank
// each line parsed into one clause tree as a treebank entry ("S:" line, "T:"
// line with the categories of the readings, a blank line) to check by hand,
// --shapes the pairs of neighbouring fragments met most often in the
// sentences that fell apart, each with its count and a first sentence.
#include "BilingualDictionaryFile.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseLearner.h"
#include "ParseTree.h"
#include "ParserEngine.h"
#include "PolLanguageModule.h"
#include "TranslationCallback.h"

#include "CException.h"
#include "DvReportCommon.h"
#include "DvToolInput.h"

#include <fstream>
#include <iostream>
#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// "(CAT:ROLE child ...)" for an inner node, "text:ROLE" for a word.
std::string Bracket(const CParseTree* node, bool root = true)
{
    if (!node)
        return "null";
    std::string roles;
    if (!root)
        for (int role : node->GetSyntRoles())
            if (role != 0)
                roles += (roles.empty() ? ":" : ",") + std::string(GetCategoryName(role).GetString());
    if (node->IsLeaf())
        return platform::ToUtf8(node->GetOwnText().GetString()) + roles;
    std::string text = "(" + std::string(GetCategoryName(node->GetCategory()).GetString()) + roles;
    for (const CParseTree* child : node->GetChildren())
        text += " " + Bracket(child, false);
    return text + ")";
}

// The name of a fragment in a shape: a phrase's category, a word's text for a
// word that stands alone (a comma, a conjunction).
std::string FragmentName(const CParseTree* node)
{
    if (node->IsLeaf())
        return "\"" + platform::ToUtf8(node->GetOwnText().GetString()) + "\"";
    return GetCategoryName(node->GetCategory()).GetString();
}

// Pairs of neighbouring fragments: how often each pair is met and the first
// sentence it is met in.
struct Shapes {
    std::map<std::string, std::pair<int, std::string>> pairs;

    void Add(const CParseTree* tree, const std::string& sentence)
    {
        const std::vector<CParseTree*>& parts = tree->GetChildren();
        for (size_t i = 1; i < parts.size(); ++i) {
            if (!parts[i - 1] || !parts[i])
                continue;
            auto& entry = pairs[FragmentName(parts[i - 1]) + " " + FragmentName(parts[i])];
            if (entry.first++ == 0)
                entry.second = sentence;
        }
    }

    void Print(size_t most) const
    {
        std::vector<std::pair<std::string, std::pair<int, std::string>>> sorted(pairs.begin(), pairs.end());
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
        if (sorted.size() > most)
            sorted.resize(most);
        for (const auto& [pair, seen] : sorted)
            std::cout << seen.first << "\t" << pair << "\t" << seen.second << "\n";
    }
};

struct Figures {
    int sentences = 0, oneClause = 0, questions = 0, questionsParsed = 0;
};

// Parses copies of the words of every sentence and counts the outcome.
class Reporter : public FstSndTrans {
public:
    Reporter(const CString& data, int print) : FstSndTrans(data), m_print(print) {}

    void OnWordsAnalysed(std::vector<CParseTree*>& words) override
    {
        FstSndTrans::OnWordsAnalysed(words);
        CParserEngine* parser = GetParser();
        if (!parser)
            return;
        std::vector<CParseTree*> copies;
        std::string text;
        for (CParseTree* word : words) {
            if (!word)
                continue;
            copies.push_back(word->Clone());
            text += (text.empty() ? "" : " ") + platform::ToUtf8(word->GetOwnText().GetString());
        }
        if (copies.empty())
            return;
        const bool question = words.back() && std::string(words.back()->GetOwnText().GetString()) == "?";
        PrepareForParse(copies);
        std::string readings;
        if (m_print == 4)
            for (CParseTree* word : copies) {
                readings += " " + platform::ToUtf8(word->GetOwnText().GetString());
                const char* sep = "/";
                for (const CSyntForm* form : word->GetSyntForms()) {
                    readings += sep + std::string(GetCategoryName(form->GetCategory()).GetString());
                    sep = "|";
                }
            }
        CParseTree* tree = nullptr;
        const int rc = parser->Parse(copies, tree, 0);
        const bool one = rc == 0 && tree && parser->LastParseWasClause();
        ++figures.sentences;
        figures.oneClause += one;
        bool asked = false;
        if (question) {
            ++figures.questions;
            asked = one && tree->GetMorphValue(ID_MODE) == ID_F_INDQ;
            figures.questionsParsed += asked;
        }
        if (m_print == 6 && !one && tree && !tree->IsLeaf())
            shapes.Add(tree, text);
        if (m_print == 5 && one)
            std::cout << "S: " << line << "\nT: " << CCheckedTree::FromParseTree(tree).Format() << "\n\n";
        else if (m_print == 4)
            std::cout << (one ? "" : "* ") << readings.substr(1) << "\n  " << Bracket(tree) << "\n";
        else if (m_print == 2 || (m_print == 1 && !one) || (m_print == 3 && question && !asked))
            std::cout << text << "\n  " << Bracket(tree) << "\n";
        if (tree)
            delete tree->GetRoot();
    }

    Figures figures;
    Shapes shapes;     // --shapes
    std::string line;  // the input line of the sentence (--treebank)

private:
    int m_print;
};

int Usage()
{
    std::cerr << "usage: dvparsereport --data DIR [--trees|--fragments|--questions|--readings|--treebank|--shapes] [FILE]\n";
    return 2;
}

double Share(int part, int whole) { return whole ? 100.0 * part / whole : 0.0; }

} // namespace

int main(int argc, char** argv)
{
    std::string data, file;
    int print = 0;
    const bool ok = ReadReportArgs(argc, argv, data, file, [&](const std::string& a) {
        const char* const modes[] = {"--fragments", "--trees", "--questions", "--readings", "--treebank", "--shapes"};
        for (int m = 0; m < 6; ++m)
            if (a == modes[m]) {
                print = m + 1;
                return true;
            }
        return false;
    });
    if (!ok)
        return Usage();
    std::string text;
    if (!ReadToolInput("dvparsereport", file, text))
        return 1;
    try {
        RegisterBilingualDictionary();
        SetUpLanguagePair(data.c_str(), new CEngLanguageModule, new CPolLanguageModule, LOAD_ALL);
        Figures figures;
        {
            Reporter reporter(CString(data.c_str()), print);
            reporter.Init();
            reporter.BeginTranslation();
            QuietCallback quiet;
            ForEachLine(text, [&](const std::string& line) {
                reporter.line = line;
                TranslateLine(reporter, line, &quiet);
            });
            reporter.EndTranslation();
            figures = reporter.figures;
            if (print == 6)
                reporter.shapes.Print(40);
        }
        ReleaseLanguagePair();
        std::printf("sentences %d, one clause tree %d (%.1f %%), questions %d, parsed as questions %d (%.1f %%)\n",
                    figures.sentences, figures.oneClause, Share(figures.oneClause, figures.sentences),
                    figures.questions, figures.questionsParsed, Share(figures.questionsParsed, figures.questions));
    } catch (CException* e) {
        return ReportToolError("dvparsereport", e);
    }
    return 0;
}
