// dvtagreport: which word readings break English parses. Runs the
// English-Polish translator over a UTF-8 text (a file or standard input) and,
// for every sentence that does not parse into one clause tree, tries each
// other reading of each word in front of the one the tagger chose; a reading
// that makes the sentence one clause tree is reported with the tagger's class
// of the word and of its neighbours, one line each:
//   WORD<TAB>CHOSEN>BETTER<TAB>PREV-CLASS _ NEXT-CLASS<TAB>SENTENCE
// where CHOSEN and BETTER are parser categories and the classes are the
// tagger's. The last line gives the counts: fragments, fragments that one
// reading mends. With --classes every sentence's words are printed with the
// tagger's classes instead.
//   dvtagreport --data DIR [--classes] [FILE]
#include "BilingualDictionaryFile.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "EngParser.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "ParserEngine.h"
#include "PolLanguageModule.h"
#include "StatTagger.h"
#include "TagClassMap.h"
#include "TranslationCallback.h"

#include "CException.h"
#include "DvReportCommon.h"
#include "DvToolInput.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void DeleteAll(std::vector<CParseTree*>& words)
{
    for (CParseTree* w : words)
        delete w;
    words.clear();
}

std::vector<CParseTree*> CloneAll(const std::vector<CParseTree*>& words)
{
    std::vector<CParseTree*> out;
    for (CParseTree* w : words)
        out.push_back(w->Clone());
    return out;
}

std::string Text(const CParseTree* w) { return platform::ToUtf8(w->GetOwnText().GetString()); }

std::string Category(const CSyntForm* f) { return GetCategoryName(f->GetCategory()).GetString(); }

class Reporter : public FstSndTrans {
public:
    Reporter(const CString& data, bool classes) : FstSndTrans(data), m_classes(classes) {}

    void OnWordsAnalysed(std::vector<CParseTree*>& words) override
    {
        FstSndTrans::OnWordsAnalysed(words);
        CParserEngine* parser = GetParser();
        auto* eng = dynamic_cast<CEngParser*>(parser);
        if (!eng)
            return;
        std::vector<CParseTree*> raw;
        std::string text;
        for (CParseTree* word : words)
            if (word) {
                raw.push_back(word->Clone());
                text += (text.empty() ? "" : " ") + Text(word);
            }
        if (raw.empty())
            return;
        // The tagger's classes, on copies of their own.
        std::vector<std::string> classes;
        if (CStatTaggerBase* tagger = eng->GetStatTagger()) {
            std::vector<CParseTree*> tagged = CloneAll(raw);
            std::vector<BYTE> chosen;
            tagger->FixTagSequence(tagged, &chosen);
            for (BYTE c : chosen) {
                const CTagClassDef* def = tagger->GetClassMap() ? tagger->GetClassMap()->GetClassDef(c) : nullptr;
                classes.push_back(def ? def->GetName().GetString() : "?");
            }
            DeleteAll(tagged);
        }
        classes.resize(raw.size(), "?");
        if (m_classes) {
            std::string line;
            for (size_t i = 0; i < raw.size(); ++i)
                line += (i ? " " : "") + Text(raw[i]) + "/" + classes[i];
            std::cout << line << "\n";
            DeleteAll(raw);
            return;
        }
        std::vector<CParseTree*> prepared = CloneAll(raw);
        DeleteAll(raw);
        PrepareForParse(prepared);
        if (!Parses(parser, prepared)) {
            ++fragments;
            bool mended = false;
            for (size_t i = 0; i < prepared.size(); ++i) {
                const std::vector<CSyntForm*>& readings = prepared[i]->GetSyntForms();
                std::vector<std::string> tried;
                for (size_t k = 1; k < readings.size(); ++k) {
                    const std::string cat = Category(readings[k]);
                    if (cat == Category(readings[0]) || std::find(tried.begin(), tried.end(), cat) != tried.end())
                        continue;
                    tried.push_back(cat);
                    std::vector<CParseTree*> trial = CloneAll(prepared);
                    std::vector<CSyntForm*>& r = trial[i]->GetSyntForms();
                    CSyntForm* moved = r[k];
                    r.erase(r.begin() + static_cast<long>(k));
                    r.insert(r.begin(), moved);
                    trial[i]->SetSyntForm(moved);
                    const bool one = Parses(parser, trial);
                    DeleteAll(trial);
                    if (!one)
                        continue;
                    mended = true;
                    // Phrase tokens merge words: the classes line up only
                    // when the counts agree, else the neighbours' categories.
                    const bool aligned = classes.size() == prepared.size();
                    auto around = [&](size_t j) {
                        const std::vector<CSyntForm*>& rs = prepared[j]->GetSyntForms();
                        return aligned ? classes[j] : rs.empty() ? std::string("~") : "~" + Category(rs.front());
                    };
                    const std::string prev = i > 0 ? around(i - 1) : "^";
                    const std::string next = i + 1 < prepared.size() ? around(i + 1) : "$";
                    std::cout << Text(prepared[i]) << "\t" << Category(readings[0]) << ">" << cat << "\t" << prev
                              << " _ " << next << "\t" << text << "\n";
                }
            }
            mendable += mended;
        }
        DeleteAll(prepared);
    }

    int fragments = 0, mendable = 0;

private:
    static bool Parses(CParserEngine* parser, std::vector<CParseTree*>& words)
    {
        std::vector<CParseTree*> copies = CloneAll(words);
        CParseTree* tree = nullptr;
        const int rc = parser->Parse(copies, tree, 0);
        const bool one = rc == 0 && tree && parser->LastParseWasClause();
        if (tree)
            delete tree->GetRoot();
        return one;
    }

    bool m_classes;
};

int Usage()
{
    std::cerr << "usage: dvtagreport --data DIR [--classes] [FILE]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string data, file;
    bool classes = false;
    const bool ok = ReadReportArgs(argc, argv, data, file, [&](const std::string& a) {
        if (a != "--classes")
            return false;
        classes = true;
        return true;
    });
    if (!ok)
        return Usage();
    std::string text;
    if (!ReadToolInput("dvtagreport", file, text))
        return 1;
    try {
        RegisterBilingualDictionary();
        SetUpLanguagePair(data.c_str(), new CEngLanguageModule, new CPolLanguageModule, LOAD_ALL);
        int fragments = 0, mendable = 0;
        {
            Reporter reporter(CString(data.c_str()), classes);
            reporter.Init();
            reporter.BeginTranslation();
            QuietCallback quiet;
            ForEachLine(text, [&](const std::string& line) { TranslateLine(reporter, line, &quiet); });
            reporter.EndTranslation();
            fragments = reporter.fragments;
            mendable = reporter.mendable;
        }
        ReleaseLanguagePair();
        if (!classes)
            std::printf("fragments %d, mended by one other reading %d\n", fragments, mendable);
    } catch (CException* e) {
        return ReportToolError("dvtagreport", e);
    }
    return 0;
}
