// What the report tools share: a callback that drops the translation, the
// loop over the lines of the input and the report of an engine error.
#pragma once

#include "CException.h"
#include "CodePage.h"
#include "TranslationCallback.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// Takes no source words, keeps every sentence and drops the translation.
class QuietCallback : public CTranslationCallback {
public:
    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    BOOL BeginSentence(int, int, int* sentence) override
    {
        if (sentence)
            *sentence = 0;
        return FALSE;
    }
    void ShowProgress(int, int) override {}
    void PutTranslation(std::vector<CTextTokenEx>&, int) override {}
};

// Calls each(line) for every line of text, a trailing '\r' dropped.
template <class Each> void ForEachLine(const std::string& text, Each each)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        each(line);
    }
}

// Translates one UTF-8 line as a NUL-terminated buffer in the code page.
template <class Translator> void TranslateLine(Translator& translator, const std::string& line,
                                               CTranslationCallback* callback)
{
    const std::string cp = platform::FromUtf8(line);
    std::vector<char> buffer(cp.begin(), cp.end());
    buffer.push_back('\0');
    translator.Translate(buffer.data(), callback);
}

// "<tool>: <message>" on standard error; deletes the exception, returns 1.
inline int ReportToolError(const char* tool, CException* e)
{
    char message[512];
    e->GetErrorMessage(message, sizeof message);
    std::cerr << tool << ": " << platform::ToUtf8(message) << "\n";
    e->Delete();
    return 1;
}

// Reads "--data DIR", the tool's own options (option(arg) is true when it
// takes arg) and at most one FILE; false on anything else or without --data.
template <class Option>
bool ReadReportArgs(int argc, char** argv, std::string& data, std::string& file, Option option)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (option(a))
            continue;
        else if (!a.empty() && a[0] != '-' && file.empty())
            file = a;
        else
            return false;
    }
    return !data.empty();
}
