// dvmkheadwords: writes the headword index files of the dictionary window.
//
//   dvmkheadwords --data DIR
//
// For each direction (EngPol, PolEng) every source lexeme of the bilingual
// dictionary DIR/<pair>/<pair>.wrd becomes a headword; the lexeme codes are
// written to DIR/<pair>/<pair>.lex ordered by their lower-cased headword
// texts in the collation of the source language.
#include "DvDictCommon.h"

#include "BilingualDictionaryFile.h"
#include "HeadwordIndex.h"

#include <iostream>
#include <set>

using namespace dvdict;

namespace {

constexpr int kKindMask = 0x3f00000;
constexpr int kMaxFormNumber = 2048;
constexpr int kTextBuffer = 200;

// The text the dictionary window shows for a lexeme: its form 0, else the
// first form that has a text.
std::string HeadwordText(CLexicon& lexicon, int lexeme)
{
    char buffer[kTextBuffer];
    for (int form = 0; form <= kMaxFormNumber; ++form) {
        buffer[0] = 0;
        const char* word = lexicon.GetWord(lexeme, form, buffer, kTextBuffer, false);
        if (word && *word)
            return word;
    }
    return std::string();
}

int WriteDirection(const std::string& data, Lexicons& lexicons, Lang source, const char* pair)
{
    const std::string folder = data + "/" + pair + "/";
    CBilingualDictionaryFile dictionary;
    if (dictionary.Open(pair, (folder + pair + ".wrd").c_str()) != 0) {
        std::cerr << "dvmkheadwords: cannot read " << folder << pair << ".wrd\n";
        return 1;
    }
    CLexicon& lexicon = lexicons.Get(source);
    std::set<int32_t> seen;
    std::vector<CHeadwordCandidate> candidates;
    size_t withoutText = 0;
    for (const CBilingualEntry& entry : dictionary.GetEntries()) {
        const auto code = static_cast<int32_t>(entry.source);
        if ((code & ~kIdIndexMask & ~kKindMask) != LanguageId(source) || (code & kKindMask) != kLexemeKind)
            continue;
        if (!seen.insert(code).second)
            continue;
        std::string text = HeadwordText(lexicon, code & kIdIndexMask);
        if (text.empty()) {
            ++withoutText;
            continue;
        }
        candidates.push_back({code, std::move(text)});
    }
    const std::vector<int32_t> records = OrderHeadwords(std::move(candidates), source == kPol);
    const std::string path = folder + pair + ".lex";
    if (!WriteHeadwordIndexFile(path, records)) {
        std::cerr << "dvmkheadwords: cannot write " << path << "\n";
        return 1;
    }
    std::cout << "dvmkheadwords: " << records.size() << " headwords written to " << path;
    if (withoutText)
        std::cout << " (" << withoutText << " lexemes without text left out)";
    std::cout << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc)
            data = argv[++i];
        else {
            std::cerr << "usage: dvmkheadwords --data DIR\n";
            return 2;
        }
    }
    if (data.empty()) {
        std::cerr << "usage: dvmkheadwords --data DIR\n";
        return 2;
    }
    try {
        Lexicons lexicons(data);
        int result = WriteDirection(data, lexicons, kEng, "EngPol");
        result |= WriteDirection(data, lexicons, kPol, "PolEng");
        return result;
    } catch (const std::exception& e) {
        std::cerr << "dvmkheadwords: " << e.what() << "\n";
        return 1;
    } catch (CStrException* e) {
        std::cerr << "dvmkheadwords: " << e->GetMessage().GetString() << "\n";
        delete e;
        return 1;
    }
}
