// dvpolreport: the Polish parse report. Translates a UTF-8 text (a file or
// standard input) line by line from Polish to English and reports how many
// sentences the Polish grammar parses into one clause tree:
//   dvpolreport --data DIR [--trees] [--failed] [FILE]
// --trees prints every sentence's parse, transferred and generated trees;
// --failed prints the sentences left in fragments with their fragments.
#include "BilingualDictionaryFile.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "EngSyntGenerator.h"
#include "LanguageDirection.h"
#include "ParseTree.h"
#include "PolEngTransfer.h"
#include "PolLanguageModule.h"
#include "SndFstTrans.h"
#include "SyntForm.h"
#include "TranslationCallback.h"

#include "CException.h"
#include "DvReportCommon.h"
#include "DvToolInput.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool g_trees = false;

// One clause tree: the root is a clause whose head is a verb phrase or a
// clause. The parser gathers the fragments of a sentence it could not join
// as further MOD children of a bare clause, so a head that also carries MOD
// is such a fragment.
bool IsOneClause(const CParseTree* tree)
{
    if (tree == nullptr || !tree->IsCategoryA(ID_SNT))
        return false;
    int heads = 0;
    for (const CParseTree* child : tree->GetChildren()) {
        if (child == nullptr || !child->HasSyntRole(ID_PRED))
            continue;
        if (child->HasSyntRole(ID_MOD) || !(child->IsCategoryA(ID_VP) || child->IsCategoryA(ID_SNT)))
            return false;
        ++heads;
    }
    return heads == 1;
}

// "(CAT:ROLE child ...)", a word as "text/CAT:ROLE"; with attributes the
// first form's values of a few keys follow the category.
std::string Bracket(const CParseTree* node, bool attributes, bool root = true)
{
    if (node == nullptr)
        return "null";
    std::string roles;
    if (!root)
        for (int role : node->GetSyntRoles())
            if (role != 0)
                roles += (roles.empty() ? ":" : ",") + std::string(GetCategoryName(role).GetString());
    std::string category = GetCategoryName(node->GetCategory()).GetString();
    if (attributes) {
        std::string values;
        for (int key : {ID_NUMBER, ID_PERSON, ID_GENDER, ID_CASE, ID_TENSE, ID_VB_FORM, ID_NEG, ID_MODE, ID_COUNT}) {
            const int value = const_cast<CParseTree*>(node)->GetMorphValue(key);
            if (value != 0)
                values += (values.empty() ? "" : ",") + std::string(GetCategoryName(value).GetString());
        }
        if (!values.empty())
            category += "[" + values + "]";
        if (node->GetLexemeId() != 0 && !node->IsLeaf())
            category += "<" + std::string(GetCategoryName(node->GetLexemeId()).GetString()) + ">";
    }
    if (node->IsLeaf()) {
        std::string text = platform::ToUtf8(node->GetOwnText().GetString());
        if (attributes && node->GetLexemeId() != 0)
            text += "<" + platform::ToUtf8(GetCategoryName(node->GetLexemeId()).GetString()) + ">";
        return text + "/" + category + roles;
    }
    std::string text = "(" + category + roles;
    for (const CParseTree* child : node->GetChildren())
        text += " " + Bracket(child, attributes, false);
    return text + ")";
}

// The transfer that prints the trees it receives and returns.
class ReportingTransfer : public CPolEngTransfer {
public:
    CParseTree* ProcessTree(CParseTree* tree) override
    {
        parses.push_back(Bracket(tree, false));
        whole.push_back(IsOneClause(tree));
        if (g_trees)
            std::cout << "  parse:    " << Bracket(tree, true) << "\n";
        CParseTree* result = CPolEngTransfer::ProcessTree(tree);
        if (g_trees)
            std::cout << "  transfer: " << Bracket(result, true) << "\n";
        return result;
    }
    std::vector<std::string> parses;
    std::vector<bool> whole;
};

class ReportingGenerator : public CEngSyntGenerator {
public:
    void Generate(CParseTree* tree, std::vector<CParseTree*>& nodes) override
    {
        CEngSyntGenerator::Generate(tree, nodes);
        if (g_trees)
            std::cout << "  generate: " << Bracket(tree, true) << "\n";
    }
};

class ReportingTranslator : public SndFstTrans {
public:
    explicit ReportingTranslator(const CString& data) : SndFstTrans(data)
    {
        delete m_transfer;
        delete m_generator;
        m_transfer = transfer = new ReportingTransfer();
        m_generator = new ReportingGenerator();
    }
    // Prints each word's readings as the lexical stage gives them.
    void OnWordsAnalysed(std::vector<CParseTree*>& words) override
    {
        if (g_trees)
            for (CParseTree* word : words) {
                if (word == nullptr)
                    continue;
                std::cout << "  word " << platform::ToUtf8(word->GetOwnText().GetString()) << ":";
                for (CSyntForm* reading : word->GetSyntForms())
                    std::cout << " " << GetCategoryName(reading->GetCategory()).GetString() << "<"
                              << platform::ToUtf8(GetCategoryName(reading->GetLexemeId()).GetString()) << ">";
                std::cout << "\n";
            }
        SndFstTrans::OnWordsAnalysed(words);
    }
    ReportingTransfer* transfer;
};

class LineWriter : public CTranslationCallback {
public:
    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    BOOL BeginSentence(int, int, int* sentence) override
    {
        if (sentence != nullptr)
            *sentence = 0;
        return FALSE;
    }
    void ShowProgress(int, int) override {}
    void PutTranslation(std::vector<CTextTokenEx>& words, int) override
    {
        for (const CTextTokenEx& w : words) {
            const std::string text = w.text.str();
            if (text.empty() || text == "\r\n" || text == "\n")
                continue;
            line += (line.empty() ? "" : " ") + text;
        }
    }
    std::string line;
};


int Usage()
{
    std::cerr << "usage: dvpolreport --data DIR [--trees] [--failed] [FILE]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string data, file;
    bool failed = false;
    const bool ok = ReadReportArgs(argc, argv, data, file, [&](const std::string& a) {
        if (a == "--trees")
            g_trees = true;
        else if (a == "--failed")
            failed = true;
        else
            return false;
        return true;
    });
    if (!ok)
        return Usage();

    std::string text;
    if (!ReadToolInput("dvpolreport", file, text))
        return 1;

    int lines = 0, whole = 0;
    try {
        RegisterBilingualDictionary();
        SetUpLanguagePair(data.c_str(), new CPolLanguageModule, new CEngLanguageModule, LOAD_ALL);
        ReportingTranslator translator{CString(data.c_str())};
        translator.Init();
        translator.BeginTranslation();
        ForEachLine(text, [&](const std::string& line) {
            if (line.empty())
                return;
            if (g_trees)
                std::cout << line << "\n";
            translator.transfer->parses.clear();
            translator.transfer->whole.clear();
            LineWriter writer;
            TranslateLine(translator, line, &writer);
            bool one = !translator.transfer->parses.empty();
            for (bool w : translator.transfer->whole)
                one = one && w;
            ++lines;
            whole += one ? 1 : 0;
            if (g_trees)
                std::cout << "  output:   " << platform::ToUtf8(writer.line) << "\n";
            if (failed && !one) {
                std::cout << line << "\n";
                for (const std::string& parse : translator.transfer->parses)
                    std::cout << "  " << parse << "\n";
            }
        });
        translator.EndTranslation();
    } catch (CException* e) {
        return ReportToolError("dvpolreport", e);
    }
    ReleaseLanguagePair();
    std::cout << "one clause tree: " << whole << " of " << lines << " lines ("
              << (lines ? 100.0 * whole / lines : 0.0) << " %)\n";
    return 0;
}
