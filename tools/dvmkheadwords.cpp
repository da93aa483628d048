// dvmkheadwords: writes the headword lists of the dictionary windows
// (EngPol/EngPol.lex, PolEng/PolEng.lex): the lexeme ids of every word that
// the bilingual dictionary of the direction translates, in the alphabetical
// order of the source language, as 4-byte little-endian values.
#include "DvDictCommon.h"

#include "BilingualDictionaryFile.h"
#include "Collation31.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace dvdict;

namespace {

void WriteList(Lexicons& lexicons, Lang lang, const std::string& data, const char* pair) {
    CBilingualDictionaryFile dictionary;
    const std::string path = data + "/" + pair + "/" + pair + ".wrd";
    if (dictionary.Open(pair, path.c_str()) != 0) throw std::runtime_error("cannot open " + path);
    const unsigned language = static_cast<unsigned>(LanguageId(lang));
    std::set<DWORD> sources;
    for (const CBilingualEntry& entry : dictionary.GetEntries())
        if ((entry.source & 0xF0000000u) == language && !IsPhraseId(entry.source) &&
            (entry.source & 0x3f00000u) == static_cast<unsigned>(kLexemeKind))
            sources.insert(entry.source);
    // The lemma in the engine's code page, as the window compares them.
    struct Headword {
        DWORD id;
        CString lemma;
    };
    std::vector<Headword> words;
    for (DWORD id : sources) {
        const std::string lemma = lexicons.LemmaOf(lang, static_cast<int>(id));
        if (!lemma.empty()) words.push_back({id, CString(ToEngine(lemma).c_str())});
    }
    const bool polish = lang == kPol;
    std::stable_sort(words.begin(), words.end(), [polish](const Headword& a, const Headword& b) {
        return Edition31::CollateText(a.lemma, b.lemma, polish) < 0;
    });
    // One row per spelling: the entry of a headword shows all its readings.
    words.erase(std::unique(words.begin(), words.end(),
                            [](const Headword& a, const Headword& b) { return a.lemma == b.lemma; }),
                words.end());
    const std::string out = data + "/" + pair + "/" + pair + ".lex";
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot write " + out);
    for (const Headword& word : words) {
        const unsigned char bytes[4] = {static_cast<unsigned char>(word.id), static_cast<unsigned char>(word.id >> 8),
                                        static_cast<unsigned char>(word.id >> 16),
                                        static_cast<unsigned char>(word.id >> 24)};
        file.write(reinterpret_cast<const char*>(bytes), 4);
    }
    if (!file) throw std::runtime_error("cannot write " + out);
    std::cout << pair << ".lex: " << words.size() << " headwords\n";
}

}  // namespace

int main(int argc, char** argv) {
    InitLocale();
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) args[std::string(argv[i]).substr(2)] = argv[i + 1];
    if (!args.count("data")) {
        std::cerr << "usage: dvmkheadwords --data DIR\n";
        return 2;
    }
    try {
        Lexicons lexicons(args["data"]);
        WriteList(lexicons, kEng, args["data"], "EngPol");
        WriteList(lexicons, kPol, args["data"], "PolEng");
    } catch (const std::exception& e) {
        std::cerr << "dvmkheadwords: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
