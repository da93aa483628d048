// dvdict: queries the built bilingual dictionaries.
//
//   dvdict [--data DIR] eng-pol|pol-eng WORD...    translations of each word or phrase
//   dvdict [--data DIR] eng-pol|pol-eng coverage FILE|- [--missing N]
//
// coverage counts the content-word tokens of a UTF-8 text (words the lexicon
// knows as a noun, verb, adjective or adverb; capitalised words inside a
// sentence are left out) and how many of them have a lemma with a
// translation; its last line is "tokens N translated M".
#include "DvDictCommon.h"
#include "DvToolInput.h"

#include "BilingualDictionaryFile.h"
#include "PhraseDictionary.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

using namespace dvdict;

namespace {

// The fixed data of one translation direction. pair names both the folder and the .wrd file
// (data/EngPol/EngPol.wrd), and the two codes name the phrase dictionaries of the target and the
// source language. main fills it with string literals, so copies can keep the pointers.
struct Direction {
    Lang source, target;
    const char* pair;
    const char* targetCode;
    const char* sourceCode;
};

// Answers lookups in one direction: an id found through the source lexicon or the source phrase
// dictionary is the key into m_dictionary, and the target ids it yields are turned back into text
// through the target side.
class DictionaryQuery {
public:
    // Throws when the .wrd file does not open, since nothing can be answered without it. The
    // phrase dictionaries are optional: OpenPhrases reports a failure and the query goes on.
    DictionaryQuery(const std::string& data, const Direction& direction)
        : m_direction(direction), m_lexicons(data) {
        const std::string path = data + "/" + direction.pair + "/" + direction.pair + ".wrd";
        if (m_dictionary.Open(direction.pair, path.c_str()) != 0) throw std::runtime_error("cannot open " + path);
        OpenPhrases(m_phrases, data, direction.targetCode);
        OpenPhrases(m_sourcePhrases, data, direction.sourceCode);
    }

    Lexicons& GetLexicons() { return m_lexicons; }
    // Takes a lexeme number as a Reading holds it and builds the dictionary id from it first. The
    // 40 is the value AddLine passes too, so coverage and the printed lists count on the same
    // terms.
    int Count(int lexeme) const {
        return m_dictionary.GetTranslationCount(static_cast<DWORD>(LexemeId(m_direction.source, lexeme)), 40);
    }

    // The text of a target id: a lemma or a phrase text.
    std::string TargetText(DWORD id) {
        // GetPhrase gets the phrase id whole, while a lemma is looked up by the index under
        // kIdIndexMask. Without an open target phrase dictionary the text falls back to "(phrase
        // N)", so the translation still shows up in the line.
        if (IsPhraseId(id)) {
            int kind = 0;
            std::vector<int> words;
            if (!m_phrases.IsOpen()) return "(phrase " + std::to_string(id & kIdIndexMask) + ")";
            return FromEngine(m_phrases.GetPhrase(static_cast<int>(id), kind, words).GetString());
        }
        return m_lexicons.LemmaOf(m_direction.target, static_cast<int>(id & kIdIndexMask));
    }

    // Prints the translations of a word or a phrase, each line once; false
    // when the lexicon knows neither.
    bool Print(const std::string& word, std::ostream& out) {
        // A known word without a translation still yields a line, ending in " -", and so counts as
        // found. An empty list means that no reading or phrase gave a line.
        std::vector<std::string> lines;
        if (word.find(' ') != std::string::npos) PhraseLines(word, lines);
        else WordLines(word, lines);
        if (lines.empty()) {
            out << word << ": not in the lexicon\n";
            return false;
        }
        for (const std::string& line : lines) out << line << "\n";
        return true;
    }

private:
    // CStrException arrives as a pointer, so the handler deletes it once the message is printed.
    // Nothing is rethrown; TargetText and PhraseLines ask IsOpen before they read from a phrase
    // dictionary.
    static void OpenPhrases(CPhraseDictionary& phrases, const std::string& data, const char* code) {
        try {
            phrases.Open((data + "/" + code + "/" + code).c_str(), code);
        } catch (CStrException* e) {
            std::cerr << "dvdict: " << e->GetMessage().GetString() << "\n";
            delete e;
        }
    }

    // "head: translation; translation" of one dictionary id, added unless the
    // same line is there already (two lexemes of one lemma and class often
    // share their translations).
    void AddLine(const std::string& head, DWORD id, std::vector<std::string>& lines) {
        std::string line = head;
        const int count = m_dictionary.GetTranslationCount(id, 40);
        if (count == 0) line += " -";
        for (int i = 0; i < count; ++i) {
            const CBilingualTranslation t = m_dictionary.GetTranslationEntry(id, i, 40);
            // -1 stands for a phrase, which gets no word class in brackets after its text. For a
            // lemma the index alone is passed, as in TargetText.
            const int wordClass = IsPhraseId(t.target) ? -1
                                  : m_lexicons.ClassOf(m_direction.target, static_cast<int>(t.target & kIdIndexMask));
            line += (i ? "; " : " -> ") + TargetText(t.target);
            if (wordClass >= 0) line += " (" + std::string(PosName(PosOfClass(m_direction.target, wordClass))) + ")";
            const char* label = GetDomainEntry(t.category).label;
            if (label && *label) line += " [" + std::string(label) + "]";
        }
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }

    void WordLines(const std::string& word, std::vector<std::string>& lines) {
        std::vector<Reading> readings = m_lexicons.Analyse(m_direction.source, word);
        // The lower-case spelling is tried only when the word as typed has no reading, so a
        // capitalised word with readings of its own does not bring in those of its lower-case
        // twin.
        if (readings.empty() && Lower(word) != word) readings = m_lexicons.Analyse(m_direction.source, Lower(word));
        for (const Reading& r : readings) {
            const DWORD id = static_cast<DWORD>(LexemeId(m_direction.source, r.lexeme));
            AddLine(word + ": " + r.lemma + " (" + PosName(PosOfClass(m_direction.source, r.wordClass)) + ")", id, lines);
        }
    }

    // A phrase ("ice cream", "look after") is a headword of the source
    // language's phrase dictionary, reached through the readings of its
    // first word; its dictionary id is the phrase id of its number.
    void PhraseLines(const std::string& phrase, std::vector<std::string>& lines) {
        if (!m_sourcePhrases.IsOpen()) return;
        // The phrase with its blanks reduced to single spaces: "ice", two blanks and "cream"
        // become "ice cream", which can then equal the stored text.
        std::string wanted;
        for (const std::string& part : Split(phrase, " "))
            if (!part.empty()) wanted += (wanted.empty() ? "" : " ") + part;
        const std::string first = wanted.substr(0, wanted.find(' '));
        std::vector<Reading> readings = m_lexicons.Analyse(m_direction.source, first);
        // Unlike WordLines, this joins the readings of both spellings. Extra readings do no harm
        // here, because the comparison of the whole text decides in the end.
        if (Lower(first) != first) {
            const std::vector<Reading> lower = m_lexicons.Analyse(m_direction.source, Lower(first));
            readings.insert(readings.end(), lower.begin(), lower.end());
        }
        // Several readings, and the two ids tried for each, can lead to the same phrase number;
        // seen keeps a phrase from being fetched and compared again.
        std::vector<int> seen;
        for (const Reading& r : readings) {
            // The index may hold a word as its number or as its full id.
            for (int wordId : {r.lexeme & kIdIndexMask, LexemeId(m_direction.source, r.lexeme)}) {
                for (int number : m_sourcePhrases.GetPhrasesWithWord(wordId)) {
                    if (std::find(seen.begin(), seen.end(), number) != seen.end()) continue;
                    seen.push_back(number);
                    int kind = 0;
                    std::vector<int> words;
                    const std::string text = FromEngine(m_sourcePhrases.GetPhrase(number, kind, words).GetString());
                    // Sharing a word is not enough: the whole text has to agree, letter case
                    // aside.
                    if (Lower(text) != Lower(wanted)) continue;
                    AddLine(phrase + ": " + text + " (phrase)",
                            static_cast<DWORD>(PhraseId(m_direction.source, number)), lines);
                }
            }
        }
    }

    Direction m_direction;
    Lexicons m_lexicons;
    CBilingualDictionaryFile m_dictionary;
    CPhraseDictionary m_phrases;
    CPhraseDictionary m_sourcePhrases;
};

// Splits a line into word tokens; each token knows whether it opens a
// sentence.
struct Token {
    std::string text;
    bool sentenceStart;
};

// Appends the tokens of one line. The flag start is set anew on each call, so the first word of a
// line counts as a sentence opening even when the sentence began on the line before.
void Tokenize(const std::string& line, std::vector<Token>& tokens) {
    const std::u32string u = ToU32(line);
    bool start = true;
    std::u32string cur;
    // Closes the current token, if there is one. start is cleared only when a token was stored, so
    // blanks and quotation marks between a full stop and the next word leave it set.
    auto flush = [&]() {
        if (!cur.empty()) {
            tokens.push_back({FromU32(cur), start});
            start = false;
            cur.clear();
        }
    };
    for (size_t i = 0; i < u.size(); ++i) {
        const char32_t c = u[i];
        // An apostrophe or hyphen belongs to the word only between a begun token and a following
        // letter: "don't" and "well-known" stay whole, while a closing quote or a trailing hyphen
        // ends the token.
        const bool inner = (c == U'\'' || c == U'’' || c == U'-') && !cur.empty() && i + 1 < u.size() && IsLetter(u[i + 1]);
        if (IsLetter(c) || inner) {
            // The typographic apostrophe becomes the plain one, so that Coverage has a single
            // character to look for.
            cur.push_back(c == U'’' ? U'\'' : c);
            continue;
        }
        // The finished token must be stored before start changes: in "end. Next" the full stop
        // first stores "end" with the old flag and only then marks "Next" as an opening.
        flush();
        if (c == U'.' || c == U'!' || c == U'?' || c == U':' || c == U';') start = true;
        // After a number the next word no longer opens the sentence, so its capital is read as one
        // inside the sentence.
        if (std::iswdigit(static_cast<wint_t>(c))) start = false;
    }
    flush();
}

// Reads the whole text before it counts, because the evidence on whether a capitalised opening
// word is a name may come many lines later.
int Coverage(DictionaryQuery& query, Lang lang, const std::string& path, int missingToShow) {
    std::ifstream file;
    if (path != "-") {
        file.open(path);
        if (!file) throw std::runtime_error("cannot read " + path);
    }
    std::istream& in = path == "-" ? std::cin : file;
    long long tokens = 0, translated = 0;
    std::map<std::string, int> missing;
    Lexicons& lexicons = query.GetLexicons();
    auto count = [&](const std::string& word) {
        const std::vector<Reading> readings = lexicons.Analyse(lang, word);
        // One content reading makes the word count, and one reading with a translation, of
        // whatever class, makes it translated. A word without readings is no content word and
        // enters neither total.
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
    // Filled from tokens inside sentences only; an opening word is capitalised anyway and would
    // prove nothing.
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
            // If the text has "in May" but no "may" inside a sentence, an opening "May" is left
            // out; a single "may" inside a sentence makes it count as "may".
            if (t.sentenceStart && StartsUpper(t.text) && capitalisedInside.count(t.text) && !lowerCase.count(Lower(t.text)))
                continue;
            std::string word = t.sentenceStart ? Lower(t.text) : t.text;
            // English contractions: the text before the apostrophe stands for
            // the word ("don't" -> do, "can't" -> can); the clitic is no
            // content word.
            const size_t apostrophe = word.find('\'');
            if (apostrophe != std::string::npos) {
                // "can't" loses three characters and leaves "ca", which is mended to "can";
                // "isn't" leaves "is". Other forms are cut at the apostrophe: "it's" gives "it".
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
            // A compound the lexicon knows counts as one token. Otherwise its parts are counted
            // one by one, so "well-known" can add two tokens.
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
        // The negated count makes the plain ascending sort put the most frequent word first and
        // order equal counts by spelling.
        for (const auto& [w, n] : missing) list.push_back({-n, w});
        std::sort(list.begin(), list.end());
        for (int i = 0; i < missingToShow && i < static_cast<int>(list.size()); ++i)
            std::cout << "missing " << -list[i].first << " " << list[i].second << "\n";
    }
    std::cout << "tokens " << tokens << " translated " << translated << "\n";
    return 0;
}

void PrintHelp() {
    std::cout << "Usage: dvdict [--data DIR] eng-pol|pol-eng WORD...\n"
                 "       dvdict [--data DIR] eng-pol|pol-eng coverage FILE|- [--missing N]\n"
                 "Prints the translations of each word or phrase (\"ice cream\", \"look after\")\n"
                 "as the dictionary of the direction holds them; coverage counts the content\n"
                 "words of a UTF-8 text that have a translation.\n"
                 "\n"
                 "  --data DIR    the data folder (default: \"data\" beside the program)\n"
                 "  --missing N   with coverage: the N most frequent words without a translation\n"
                 "  -h, --help    this text\n"
                 "      --version the program's version\n"
                 "\n"
                 "Exit status: 0 when every word was found, 1 when one is not in the lexicon\n"
                 "or the data cannot be read, 2 for a wrong command line.\n";
}

// Returns the exit status, so a caller can report and leave in one statement.
int UsageError(const std::string& what) {
    std::cerr << "dvdict: " << what << "\nTry 'dvdict --help' for more information.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    InitLocale();
    std::string data;
    std::vector<std::string> args;
    int missing = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        }
        if (a == "--version") {
            std::cout << "dvdict (Dravolin) 3.2\n";
            return 0;
        }
        if (a == "--data" || a == "--missing") {
            if (i + 1 >= argc) return UsageError("option " + a + " needs a value");
            if (a == "--data") data = argv[++i];
            else missing = std::atoi(argv[++i]);
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" is no option but the name for standard input, hence the test on the size.
            return UsageError("unknown option " + a);
        } else {
            args.push_back(a);
        }
    }
    if (args.empty()) return UsageError("the direction is missing (eng-pol or pol-eng)");
    Direction direction;
    if (args[0] == "eng-pol") direction = {kEng, kPol, "EngPol", "Pol", "Eng"};
    else if (args[0] == "pol-eng") direction = {kPol, kEng, "PolEng", "Eng", "Pol"};
    else return UsageError("unknown direction '" + args[0] + "' (eng-pol or pol-eng)");
    if (args.size() < 2) return UsageError("no word to look up");
    if (data.empty()) data = DefaultToolDataFolder();
    if (!IsToolFolder(data)) {
        std::cerr << "dvdict: no data folder " << data << " (give it with --data DIR)\n";
        return 1;
    }
    try {
        DictionaryQuery query(data, direction);
        // "coverage" is a command only in the first place after the direction; further on it is
        // looked up like other words.
        if (args[1] == "coverage") {
            if (args.size() != 3) return UsageError("coverage takes one FILE (or - for standard input)");
            return Coverage(query, direction.source, args[2], missing);
        }
        // A miss does not end the loop: the remaining words are still printed, and the exit status
        // tells that one was missing.
        bool allFound = true;
        for (size_t i = 1; i < args.size(); ++i)
            if (!query.Print(args[i], std::cout)) allFound = false;
        return allFound ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "dvdict: " << e.what() << "\n";
        return 1;
    } catch (CStrException* e) {
        std::cerr << "dvdict: " << e->GetMessage().GetString() << "\n";
        delete e;
        return 1;
    }
}
