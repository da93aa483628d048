// dvmkfilters: writes the English parser's reading filters and the tagger's
// word lists from one text file:
//   dvmkfilters --data DIR --in lingdata/eng/filters.txt
// Lines of the input ('#' starts a comment):
//   drop WORD CATEGORY    the readings of CATEGORY (a category name, is-a) of
//                         the word, in small or capital letters, go
//                         (Eng/EngRed.alt)
//   dropword LEMMA POS    every reading of the lexemes of LEMMA of the word
//                         class (N V ADJ ADV ...) goes (Eng/EngRedId.alt)
//   keepall WORD          the tagger's choice for the word is only a first
//                         reading: the others stay for the grammar (EngTagger.amb)
//   trust WORD            the tagger's choice for the word stands alone: no
//                         reading it removed comes back (EngTagger.rev)
// Errors (an unknown category, a lemma the lexicon lacks) name the line and
// fail the build.
#include "DvDictCommon.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParserEngineFilters.h"

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>

using namespace dvdict;

namespace {

struct Lists {
    CWordCategoryFilter words;
    std::set<int> lexemes;
    std::vector<std::string> ambiguous, revised;
};

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& l : lines) out << ToEngine(l) << "\n";
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    InitLocale();
    std::string data, in;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--data") data = argv[i + 1];
        else if (a == "--in") in = argv[i + 1];
    }
    if (data.empty() || in.empty()) {
        std::cerr << "usage: dvmkfilters --data DIR --in FILE\n";
        return 2;
    }
    try {
        std::ifstream file(in);
        if (!file) throw std::runtime_error("cannot read " + in);
        Lexicons lexicons(data);
        Lists lists;
        int number = 0;
        for (std::string line; std::getline(file, line);) {
            ++number;
            const size_t hash = line.find('#');
            if (hash != std::string::npos) line.erase(hash);
            std::istringstream fields(line);
            std::string verb, a, b;
            fields >> verb >> a >> b;
            if (verb.empty()) continue;
            const std::string where = in + ":" + std::to_string(number) + ": ";
            if (verb == "drop") {
                const int category = GetCategoryId(b.c_str());
                if (a.empty() || category == ID_ERROR) throw std::runtime_error(where + "unknown category " + b);
                // The parser looks the word up in small letters ("I" is "i").
                CString word(ToEngine(a).c_str());
                word.MakeLower();
                lists.words.Add(word, category);
            } else if (verb == "dropword") {
                const std::vector<Reading> readings = lexicons.LemmaLexemes(kEng, a, ClassMask(kEng, ParsePos(b)));
                if (readings.empty()) throw std::runtime_error(where + "no lexeme " + a + " (" + b + ")");
                for (const Reading& r : readings) lists.lexemes.insert(r.lexeme & 0xFFFFF);
            } else if (verb == "keepall" && !a.empty()) {
                lists.ambiguous.push_back(a);
            } else if (verb == "trust" && !a.empty()) {
                lists.revised.push_back(a);
            } else {
                throw std::runtime_error(where + "cannot read the line");
            }
        }
        const std::string eng = data + "/Eng";
        lists.words.Sort();
        if (!lists.words.Store((eng + "/EngRed.alt").c_str())) throw std::runtime_error("cannot write EngRed.alt");
        std::vector<std::string> ids;
        for (int l : lists.lexemes) ids.push_back(std::to_string(l));
        WriteLines(eng + "/EngRedId.alt", ids);
        WriteLines(eng + "/EngTagger.amb", lists.ambiguous);
        WriteLines(eng + "/EngTagger.rev", lists.revised);
        std::cout << "dvmkfilters: " << lists.words.GetPairs().size() << " word readings, " << ids.size()
                  << " lexemes, " << lists.ambiguous.size() << " ambiguous and " << lists.revised.size()
                  << " trusted words\n";
    } catch (const std::exception& e) {
        std::cerr << "dvmkfilters: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
