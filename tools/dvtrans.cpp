// dvtrans: the batch translator. Translates a UTF-8 text (a file or standard
// input) line by line through the translator object of one direction and
// prints one line of output per input line as soon as it is translated:
//   dvtrans [--data DIR] --dir engpol|poleng [--auto-context] [FILE|-]
// --auto-context turns the "AutoContext" option on: the subject domains of
// the text choose among a word's translations (each line is a text of its own).
#include "BilingualDictionaryFile.h"
#include "CodePage.h"
#include "DomainStatistics.h"
#include "EngineOptions.h"
#include "EngLanguageModule.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "PolLanguageModule.h"
#include "SndFstTrans.h"
#include "TranslationCallback.h"

#include "CException.h"
#include "DvReportCommon.h"
#include "DvToolInput.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Joins the output words of the sentences of one input line: a space
// between words, none before closing punctuation or after an opening bracket
// or quotation mark (straight ones open and close by turns).
class LineWriter : public CTranslationCallback {
public:

    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    BOOL BeginSentence(int, int, int* sentence) override
    {
        if (sentence != nullptr)
            *sentence = m_sentences++;
        return FALSE;
    }
    void ShowProgress(int, int) override {}
    void PutTranslation(std::vector<CTextTokenEx>& words, int) override
    {
        for (const CTextTokenEx& w : words) {
            const std::string text = w.text.str();
            if (text.empty() || text == "\r\n" || text == "\n")
                continue;
            // Code page 1250 "\x94" closes a Polish quotation, "\x84" opens it.
            bool closing = text.find_first_of(".,;:!?)]}%\x94") == 0 && w.type == 4;
            // A straight quotation mark opens and closes by turns within the line.
            const bool straightQuote = w.type == 4 && (text == "\"" || text == "'");
            if (straightQuote && m_quoteOpen)
                closing = true;
            // Markup hugs what it marks: "<b>Zapisz</b>".
            const bool closingTag = w.type == 5 && text.compare(0, 2, "</") == 0;
            if (!m_line.empty() && !closing && !closingTag && !m_openingTag && !m_openingQuote && m_line.back() != '(' &&
                m_line.back() != '[' && m_line.back() != '\x84')
                m_line += ' ';
            m_line += text;
            m_openingTag = w.type == 5 && text.size() > 1 && text[1] != '/' && text[text.size() - 2] != '/';
            m_openingQuote = straightQuote && !m_quoteOpen;
            if (straightQuote)
                m_quoteOpen = !m_quoteOpen;
        }
    }
    // The line so far, emptied.
    std::string Take()
    {
        m_openingTag = false;
        m_openingQuote = false;
        m_quoteOpen = false;
        return std::exchange(m_line, std::string());
    }

private:
    std::string m_line;
    int m_sentences = 0;
    bool m_openingTag = false;
    bool m_openingQuote = false;  // the last word opened a straight quotation
    bool m_quoteOpen = false;     // a straight quotation is open
};

constexpr const char* kVersion = "dvtrans (Dravolin) 3.2";

void PrintHelp()
{
    std::cout << "Usage: dvtrans [--data DIR] --dir engpol|poleng [--auto-context] [FILE|-]\n"
                 "Translates a UTF-8 text line by line and prints one line of translation\n"
                 "per input line, each as soon as it is translated.\n"
                 "\n"
                 "  --dir engpol|poleng  English to Polish, or Polish to English\n"
                 "  --data DIR           the data folder (default: \"data\" beside the program)\n"
                 "  --auto-context       let the subject domains of each line choose among\n"
                 "                       a word's translations\n"
                 "  FILE                 the text to translate; none or \"-\": standard input\n"
                 "  -h, --help           this text\n"
                 "      --version        the program's version\n";
}

// A mistake on the command line: what is wrong, and where help is.
int UsageError(const std::string& what)
{
    std::cerr << "dvtrans: " << what << "\nTry 'dvtrans --help' for more information.\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string data, dir, file;
    bool autoContext = false, haveFile = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        }
        if (a == "--version") {
            std::cout << kVersion << "\n";
            return 0;
        }
        if (a == "--data" || a == "--dir") {
            if (i + 1 >= argc)
                return UsageError("option " + a + " needs a value");
            (a == "--data" ? data : dir) = argv[++i];
        } else if (a == "--auto-context") {
            autoContext = true;
        } else if (a == "-" || a.empty() || a[0] != '-') {
            if (haveFile)
                return UsageError("more than one input file: " + file + " and " + a);
            file = a;
            haveFile = true;
        } else {
            return UsageError("unknown option " + a);
        }
    }
    if (dir.empty())
        return UsageError("the direction is missing (--dir engpol or --dir poleng)");
    if (dir != "engpol" && dir != "poleng")
        return UsageError("unknown direction '" + dir + "' (engpol or poleng)");
    if (data.empty())
        data = DefaultToolDataFolder();
    if (!IsToolFolder(data)) {
        std::cerr << "dvtrans: no data folder " << data << " (give it with --data DIR)\n";
        return 1;
    }

    ToolLineReader input;
    if (!input.Open("dvtrans", file))
        return 1;
    std::ios::sync_with_stdio(false);

    const bool english = dir == "engpol";
    try {
        RegisterBilingualDictionary();
        CLanguageModule* eng = new CEngLanguageModule;
        CLanguageModule* pol = new CPolLanguageModule;
        SetUpLanguagePair(data.c_str(), english ? eng : pol, english ? pol : eng,
                          LOAD_ALL);
        if (!GetBilingualDictionaryError().IsEmpty()) {
            std::cerr << "dvtrans: " << platform::ToUtf8(GetBilingualDictionaryError().GetString()) << "\n";
            ReleaseLanguagePair();
            return 1;
        }
        std::unique_ptr<CTranslatorBase> translator;
        if (english)
            translator = std::make_unique<FstSndTrans>(CString(data.c_str()));
        else
            translator = std::make_unique<SndFstTrans>(CString(data.c_str()));
        translator->Init();
        translator->BeginTranslation();
        LineWriter writer;
        for (std::string line; input.Next(line);) {
            // The main frame resets the statistics before each text it translates.
            if (autoContext) {
                g_AutoContext = 1;
                if (CBilingualDictionary* dictionary = GetCurrentDictionary())
                    if (CDomainStatistics* statistics = dictionary->GetDomainStatistics())
                        statistics->Reset(static_cast<int>(line.size()));
            }
            // Each line is a text of its own.
            if (auto* englishToPolish = dynamic_cast<FstSndTrans*>(translator.get()))
                englishToPolish->BeginText();
            translator->TranslateText(platform::FromUtf8(line), &writer);
            // Each line as it is done: a reader at the other end of a pipe
            // gets it at once.
            std::cout << platform::ToUtf8(writer.Take()) << '\n' << std::flush;
        }
        translator->EndTranslation();
        translator.reset();
        ReleaseLanguagePair();
    } catch (CException* e) {
        return ReportToolError("dvtrans", e);
    }
    return 0;
}
