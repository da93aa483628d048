// dvdict: queries the built bilingual dictionaries.
//
//   dvdict --data DIR eng-pol|pol-eng WORD...      translations of each word
//   dvdict --data DIR eng-pol|pol-eng coverage FILE [--missing N]
//
// coverage counts the content-word tokens of a UTF-8 text (words the lexicon
// knows as a noun, verb, adjective or adverb; capitalised words inside a
// sentence are left out) and how many of them have a lemma with a
// translation; its last line is "tokens N translated M".
#include "DvDictCommon.h"

#include "BilingualDictionaryFile.h"
#include "PhraseDictionary.h"

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

using namespace dvdict;

namespace {

struct Direction {
    Lang source, target;
    const char* pair;
    const char* targetCode;
};

class DictionaryQuery {
public:
    DictionaryQuery(const std::string& data, const Direction& direction)
        : m_direction(direction), m_lexicons(data) {
        const std::string path = data + "/" + direction.pair + "/" + direction.pair + ".wrd";
        if (m_dictionary.Open(direction.pair, path.c_str()) != 0) throw std::runtime_error("cannot open " + path);
        try {
            m_phrases.Open((data + "/" + direction.targetCode + "/" + direction.targetCode).c_str(), direction.targetCode);
        } catch (CStrException* e) {
            std::cerr << "dvdict: " << e->GetMessage().GetString() << "\n";
            delete e;
        }
    }

    Lexicons& GetLexicons() { return m_lexicons; }
    int Count(int lexeme) const {
        return m_dictionary.GetTranslationCount(static_cast<DWORD>(LexemeId(m_direction.source, lexeme)), 40);
    }

    // The text of a target id: a lemma or a phrase text.
    std::string TargetText(DWORD id) {
        if (IsPhraseId(id)) {
            int kind = 0;
            std::vector<int> words;
            if (!m_phrases.IsOpen()) return "(phrase " + std::to_string(id & kIdIndexMask) + ")";
            return FromEngine(m_phrases.GetPhrase(static_cast<int>(id), kind, words).GetString());
        }
        return m_lexicons.LemmaOf(m_direction.target, static_cast<int>(id & kIdIndexMask));
    }

    void Print(const std::string& word, std::ostream& out) {
        std::vector<Reading> readings = m_lexicons.Analyse(m_direction.source, word);
        if (readings.empty() && Lower(word) != word) readings = m_lexicons.Analyse(m_direction.source, Lower(word));
        if (readings.empty()) {
            out << word << ": not in the lexicon\n";
            return;
        }
        for (const Reading& r : readings) {
            const DWORD id = static_cast<DWORD>(LexemeId(m_direction.source, r.lexeme));
            out << word << ": " << r.lemma << " (" << PosName(PosOfClass(m_direction.source, r.wordClass)) << ")";
            const int count = m_dictionary.GetTranslationCount(id, 40);
            if (count == 0) out << " -";
            for (int i = 0; i < count; ++i) {
                const CBilingualTranslation t = m_dictionary.GetTranslationEntry(id, i, 40);
                const int wordClass = IsPhraseId(t.target) ? -1
                                      : m_lexicons.ClassOf(m_direction.target, static_cast<int>(t.target & kIdIndexMask));
                out << (i ? "; " : " -> ") << TargetText(t.target);
                if (wordClass >= 0) out << " (" << PosName(PosOfClass(m_direction.target, wordClass)) << ")";
                const char* label = GetDomainEntry(t.category).label;
                if (label && *label) out << " [" << label << "]";
            }
            out << "\n";
        }
    }

private:
    Direction m_direction;
    Lexicons m_lexicons;
    CBilingualDictionaryFile m_dictionary;
    CPhraseDictionary m_phrases;
};

// Splits a line into word tokens; each token knows whether it opens a
// sentence.
struct Token {
    std::string text;
    bool sentenceStart;
};

void Tokenize(const std::string& line, std::vector<Token>& tokens) {
    const std::u32string u = ToU32(line);
    bool start = true;
    std::u32string cur;
    auto flush = [&]() {
        if (!cur.empty()) {
            tokens.push_back({FromU32(cur), start});
            start = false;
            cur.clear();
        }
    };
    for (size_t i = 0; i < u.size(); ++i) {
        const char32_t c = u[i];
        const bool inner = (c == U'\'' || c == U'’' || c == U'-') && !cur.empty() && i + 1 < u.size() && IsLetter(u[i + 1]);
        if (IsLetter(c) || inner) {
            cur.push_back(c == U'’' ? U'\'' : c);
            continue;
        }
        flush();
        if (c == U'.' || c == U'!' || c == U'?' || c == U':' || c == U';') start = true;
        if (std::iswdigit(static_cast<wint_t>(c))) start = false;
    }
    flush();
}

int Coverage(DictionaryQuery& query, Lang lang, const std::string& path, int missingToShow) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    long long tokens = 0, translated = 0;
    std::map<std::string, int> missing;
    Lexicons& lexicons = query.GetLexicons();
    auto count = [&](const std::string& word) {
        const std::vector<Reading> readings = lexicons.Analyse(lang, word);
        bool content = false, has = false;
        for (const Reading& r : readings) {
            if (IsContentClass(r.wordClass)) content = true;
            if (query.Count(r.lexeme) > 0) has = true;
        }
        if (!content) return;
        ++tokens;
        if (has) ++translated;
        else ++missing[word];
    };
    // A capitalised word that opens a sentence is taken for a name when the
    // text writes it capitalised inside sentences and never in lower case.
    std::vector<std::vector<Token>> lines;
    std::set<std::string> capitalisedInside, lowerCase;
    std::string line;
    while (std::getline(in, line)) {
        lines.emplace_back();
        Tokenize(line, lines.back());
        for (const Token& t : lines.back()) {
            if (t.sentenceStart) continue;
            (StartsUpper(t.text) ? capitalisedInside : lowerCase).insert(t.text);
        }
    }
    for (const std::vector<Token>& words : lines) {
        for (const Token& t : words) {
            if (StartsUpper(t.text) && !t.sentenceStart) continue;
            if (t.sentenceStart && StartsUpper(t.text) && capitalisedInside.count(t.text) && !lowerCase.count(Lower(t.text)))
                continue;
            std::string word = t.sentenceStart ? Lower(t.text) : t.text;
            // English contractions: the text before the apostrophe stands for
            // the word ("don't" -> do, "can't" -> can); the clitic is no
            // content word.
            const size_t apostrophe = word.find('\'');
            if (apostrophe != std::string::npos) {
                if (word.size() > 3 && word.compare(word.size() - 3, 3, "n't") == 0) {
                    word = word.substr(0, word.size() - 3);
                    if (word == "ca") word = "can";
                    else if (word == "wo") word = "will";
                    else if (word == "sha") word = "shall";
                } else {
                    word = word.substr(0, apostrophe);
                }
                if (word.empty()) continue;
            }
            if (word.find('-') != std::string::npos && lexicons.Analyse(lang, word).empty()) {
                for (const std::string& part : Split(word, "-"))
                    if (!part.empty()) count(part);
                continue;
            }
            count(word);
        }
    }
    if (missingToShow > 0) {
        std::vector<std::pair<int, std::string>> list;
        for (const auto& [w, n] : missing) list.push_back({-n, w});
        std::sort(list.begin(), list.end());
        for (int i = 0; i < missingToShow && i < static_cast<int>(list.size()); ++i)
            std::cout << "missing " << -list[i].first << " " << list[i].second << "\n";
    }
    std::cout << "tokens " << tokens << " translated " << translated << "\n";
    return 0;
}

int Usage() {
    std::cerr << "usage: dvdict --data DIR eng-pol|pol-eng WORD...\n"
                 "       dvdict --data DIR eng-pol|pol-eng coverage FILE [--missing N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    InitLocale();
    std::string data = "data";
    std::vector<std::string> args;
    int missing = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--missing" && i + 1 < argc) missing = std::atoi(argv[++i]);
        else args.push_back(a);
    }
    if (args.size() < 2) return Usage();
    Direction direction;
    if (args[0] == "eng-pol") direction = {kEng, kPol, "EngPol", "Pol"};
    else if (args[0] == "pol-eng") direction = {kPol, kEng, "PolEng", "Eng"};
    else return Usage();
    try {
        DictionaryQuery query(data, direction);
        if (args[1] == "coverage") {
            if (args.size() != 3) return Usage();
            return Coverage(query, direction.source, args[2], missing);
        }
        for (size_t i = 1; i < args.size(); ++i) query.Print(args[i], std::cout);
    } catch (const std::exception& e) {
        std::cerr << "dvdict: " << e.what() << "\n";
        return 1;
    } catch (CStrException* e) {
        std::cerr << "dvdict: " << e->GetMessage().GetString() << "\n";
        delete e;
        return 1;
    }
    return 0;
}
