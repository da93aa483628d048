// dvmkrekcja: builds the English-Polish verb valency lexicon: the text source
// "rekcja.txt" and its binary cache EngPol.dat in the pair's folder.
//
//   dvmkrekcja --data DIR --core FILE --prepositions FILE --pronouns FILE
//              --government FILE --counts FILE [--dict-index FILE --dict-data FILE]
//              [--top N] [--out DIR] [--log-dir DIR]
//
// The English verbs are ranked by their sense counts (WordNet cntlist.rev).
// For each of the first N verbs the English lexicon knows, the hand-checked
// lines of --core are taken; verbs without them are seeded from the
// English-Polish dictionary (its first verb translation and its preposition
// collocations such as "(for sb - na kogoś)"), with the case of a Polish
// complement chosen from the pronoun, the preposition and the verb's
// government. Every line is checked against both lexicons and the
// preposition tables before it is written.
#include "CodePage.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngLanguageModule.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "PolLanguageModule.h"
#include "Rektion.h"
#include "StrException.h"
#include "Tagger.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The command line as given. dictIndex, dictData and logDir may stay empty, and top is the number
// of verbs wanted with at least one accepted line.
struct Args {
    std::string data, core, prepositions, pronouns, government, counts, dictIndex, dictData, out, logDir;
    int top = 1000;
};

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> tokens;
    std::istringstream in(text);
    std::string t;
    while (in >> t) tokens.push_back(t);
    return tokens;
}

// Strips blanks and line ends on both sides, including the carriage return of files with Windows
// line ends. Text of blanks alone becomes empty.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Lines of a UTF-8 table without comments, converted to code page 1250.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    // A table that cannot be opened ends the run; the exception is thrown as a pointer and has to
    // be released by the handler that catches it.
    if (!in) throw new CStrException("dvmkrekcja: cannot open %s", path.c_str());
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        // The mark counts as a comment only at the start of the trimmed line; later in a line it
        // is ordinary text.
        if (line.empty() || line[0] == '#') continue;
        lines.push_back(platform::FromUtf8(line));
    }
    return lines;
}

// word -> case names (first the usual one).
std::map<std::string, std::vector<std::string>> ReadCaseTable(const std::string& path) {
    std::map<std::string, std::vector<std::string>> table;
    for (const std::string& line : ReadLines(path)) {
        std::vector<std::string> t = Split(line);
        if (t.size() < 2) continue;
        // The key is every word before the first case name ("F-..."): a
        // verb, a verb with "się", or a verb with its preposition
        // ("dzwonić do F-GEN"), which is not the plain verb's government.
        size_t first = 1;
        while (first + 1 < t.size() && t[first].rfind("F-", 0) != 0) ++first;
        std::string key = t[0];
        for (size_t i = 1; i < first; ++i) key += " " + t[i];
        // A later line with the same key replaces the cases of an earlier one instead of adding to
        // them.
        table[key].assign(t.begin() + static_cast<long>(first), t.end());
    }
    return table;
}

// Reads a number written in base 64 digits, the highest digit first: "BA" is 1 * 64 + 0 = 64 and
// "Ba" is 1 * 64 + 26 = 90. A foreign character or a value beyond the int range gives -1, which
// ReadDictionary treats as a bad line.
int Decode64(const std::string& s) {
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    long long n = 0;
    for (char c : s) {
        const size_t d = digits.find(c);
        if (d == std::string::npos) return -1;
        n = n * 64 + static_cast<long long>(d);
    }
    return n > 0x7FFFFFFF ? -1 : static_cast<int>(n);
}

// The dictionary entries of the headwords (text in code page 1250).
std::map<std::string, std::string> ReadDictionary(const std::string& indexPath, const std::string& dataPath) {
    std::map<std::string, std::string> entries;
    std::ifstream data(dataPath, std::ios::binary);
    std::ifstream index(indexPath);
    // Without a readable index and data file the map stays empty. Seed then finds nothing, and
    // just the hand-checked lines are used.
    if (!data || !index) return entries;
    const std::string all((std::istreambuf_iterator<char>(data)), std::istreambuf_iterator<char>());
    std::string line;
    while (std::getline(index, line)) {
        std::vector<std::string> f;
        std::stringstream s(line);
        std::string part;
        while (std::getline(s, part, '\t')) f.push_back(part);
        if (f.size() < 3) continue;
        const int offset = Decode64(f[1]), length = Decode64(f[2]);
        // A range that reaches past the end of the data is skipped. The sum is made in size_t
        // because two large ints could overflow.
        if (offset < 0 || length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > all.size()) continue;
        // Offsets and lengths count the bytes of the UTF-8 data, so the piece is cut first and
        // converted afterwards. The texts of a headword listed more than once are joined.
        entries[platform::FromUtf8(f[0])] += platform::FromUtf8(all.substr(static_cast<size_t>(offset), static_cast<size_t>(length)));
    }
    return entries;
}

// Holds the tables and turns ranked verbs into checked valency lines. The language pair must be
// set up before it is used, LoadTables comes before Run, and the Args object has to outlive it
// because it is kept by reference.
class Builder {
public:
    Builder(const Args& args) : m_args(args) {}

    void LoadTables() {
        m_prepositionCases = ReadCaseTable(m_args.prepositions);
        m_pronounCases = ReadCaseTable(m_args.pronouns);
        // Keeps the first case alone, which is the usual one. CaseOf uses it for a complement
        // without a preposition.
        for (const auto& [verb, cases] : ReadCaseTable(m_args.government)) m_government[verb] = cases.front();
        for (const std::string& line : ReadLines(m_args.core)) {
            std::vector<std::string> t = Split(line);
            // Grouped by the first word, the English verb, with the whole line kept so that Run
            // can check and write it as it stands.
            if (!t.empty()) m_core[t[0]].push_back(line);
        }
        if (!m_args.dictIndex.empty()) m_dictionary = ReadDictionary(m_args.dictIndex, m_args.dictData);
    }

    // English verbs by falling sense count.
    std::vector<std::string> RankedVerbs() const {
        std::map<std::string, long> counts;
        std::ifstream in(m_args.counts);
        std::string key, sense, count;
        // Each record is a sense key, a sense number and a count. In a key such as
        // "give%2:40:00::" the part before the percent sign is the lemma and the 2 after it stands
        // for a verb.
        while (in >> key >> sense >> count) {
            const size_t percent = key.find('%');
            if (percent == std::string::npos || key.compare(percent + 1, 2, "2:") != 0) continue;
            const std::string lemma = key.substr(0, percent);
            // Underscores join the words of a multi-word lemma; such verbs are left out, as a
            // valency line starts with a single word.
            if (lemma.find('_') != std::string::npos) continue;
            // The counts of all verb senses are added up, so a verb is ranked by its total and not
            // by its commonest sense.
            counts[lemma] += std::atol(count.c_str());
        }
        std::vector<std::pair<std::string, long>> sorted(counts.begin(), counts.end());
        // The pairs come from a map and the sort is stable, so verbs with equal counts stay in
        // alphabetical order and the result is the same on every run.
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        std::vector<std::string> verbs;
        for (const auto& p : sorted) verbs.push_back(p.first);
        // Verbs of the hand-checked lines that WordNet does not count come last.
        for (const auto& [verb, lines] : m_core)
            if (!counts.count(verb)) verbs.push_back(verb);
        return verbs;
    }

    // Asks the tagger of the source language, which main sets up as English. One verb reading is
    // enough, so a word that is also a noun passes.
    bool IsEnglishVerb(const std::string& word) {
        CParseTree node;
        CAbstractTagger* tagger = GetSourceLanguageModule()->GetTagger();
        if (!tagger || tagger->AnalyseWord(word.c_str(), &node) != tsOk) return false;
        for (const CSyntForm* r : node.GetSyntFormsConst())
            if (r && IsCategoryA(r->GetCategory(), ID_VERB)) return true;
        return false;
    }

    // A line the lexicon reads into a record: known verbs, prepositions of
    // the tables, known cases. The reason is set when it is not.
    bool Check(const std::string& line, std::string& reason) {
        // The expected shape is an English verb and its complements, "=", then a Polish verb and
        // its complements. A complement is an optional preposition followed by "+" and a case
        // name, as in "wait for +F-ACC = czekać na +F-ACC".
        const std::vector<std::string> t = Split(line);
        const auto eq = std::find(t.begin(), t.end(), "=");
        // Each side needs at least one word, which also lets checkSide step over the verb without
        // testing for the end.
        if (eq == t.end() || eq == t.begin() || eq + 1 == t.end()) {
            reason = "no '='";
            return false;
        }
        auto checkSide = [&](std::vector<std::string>::const_iterator from, std::vector<std::string>::const_iterator to,
                             int side) {
            auto it = from + 1;
            // On the Polish side "się" belongs to the verb; without this step it would be looked
            // up as a preposition.
            if (side == 2 && it != to && *it == CP1250("się")) ++it;
            int complements = 0;
            while (it != to) {
                if ((*it)[0] != '+') {
                    // A word without "+" must be a preposition known for this side, where 1 is
                    // English and 2 is Polish.
                    if (m_scratch.PrepIndex(it->c_str(), side) == CRektion::kNoPreposition) {
                        reason = "preposition '" + *it + "' not in the table";
                        return false;
                    }
                    ++it;
                    if (it == to || (*it)[0] != '+') {
                        reason = "preposition without a case";
                        return false;
                    }
                }
                // The name is looked up without its leading "+".
                if (GetCategoryId(it->c_str() + 1) == ID_ERROR) {
                    reason = "unknown case " + *it;
                    return false;
                }
                ++complements;
                ++it;
            }
            if (complements == 0 || complements > 2) {
                reason = "needs one or two complements";
                return false;
            }
            return true;
        };
        if (!checkSide(t.begin(), eq, 1) || !checkSide(eq + 1, t.end(), 2)) return false;
        // The reader gives no direct sign when it passes over a line with an unknown verb. An
        // unchanged number of pending records is how that is noticed.
        const int before = m_scratch.GetPendingCount();
        try {
            m_scratch.ParseLine((line + "\n").c_str());
        } catch (CException* e) {
            e->Delete();
            reason = "rejected by the valency reader";
            return false;
        }
        if (m_scratch.GetPendingCount() == before) {
            reason = "verb not in the lexicon";
            return false;
        }
        return true;
    }

    // Chooses the case of a Polish complement. An empty result means that the preposition is not
    // in the table, and Seed then makes no line.
    std::string CaseOf(const std::string& polishVerb, const std::string& prep, const std::string& pronoun) const {
        std::vector<std::string> pronounCases;
        // A pronoun that is unknown or missing leaves this list empty, which below means no
        // restriction.
        if (auto p = m_pronounCases.find(pronoun); p != m_pronounCases.end()) pronounCases = p->second;
        if (!prep.empty()) {
            auto p = m_prepositionCases.find(prep);
            if (p == m_prepositionCases.end()) return "";
            // Takes the first case of the preposition that the pronoun can also have. With F-ACC
            // and F-LOC for the preposition and F-LOC alone for the pronoun the result is F-LOC;
            // with no common case the preposition's usual one is used.
            for (const std::string& c : p->second)
                if (pronounCases.empty() || std::find(pronounCases.begin(), pronounCases.end(), c) != pronounCases.end())
                    return c;
            return p->second.front();
        }
        auto g = m_government.find(polishVerb);
        // A verb missing from the government table is taken to govern the accusative.
        const std::string governed = g == m_government.end() ? "F-ACC" : g->second;
        if (pronounCases.empty() || std::find(pronounCases.begin(), pronounCases.end(), governed) != pronounCases.end())
            return governed;
        // The pronoun's form contradicts the verb's case, so the pronoun decides. The nominative
        // is passed over if there is another case, since a complement is not the subject.
        return pronounCases.front() == "F-NOM" && pronounCases.size() > 1 ? pronounCases[1] : pronounCases.front();
    }

    // Relies on Seed, which builds a name with a space for a verb with "się" and for nothing else.
    static bool IsReflexive(const std::string& polish) { return polish.find(' ') != std::string::npos; }

    // Lines from the dictionary entry of an English verb.
    std::vector<std::string> Seed(const std::string& verb) {
        std::vector<std::string> lines;
        auto entry = m_dictionary.find(verb);
        if (entry == m_dictionary.end()) return lines;
        const std::string& text = entry->second;
        // The verb part runs from this mark to the nearest following mark of another word class or
        // section. An entry without the mark yields no lines.
        size_t start = text.find("<V>");
        if (start == std::string::npos) return lines;
        start += 3;
        size_t end = text.size();
        for (const char* stop : {"<N>", "<Adj>", "<Adv>", "<Prep>", "\nII.", "\nIII."}) {
            const size_t at = text.find(stop, start);
            if (at != std::string::npos) end = std::min(end, at);
        }
        std::set<std::string> keys;  // one line per English preposition ("" for the object)
        std::istringstream senses(text.substr(start, end - start));
        std::string sense;
        bool firstSense = true;
        while (std::getline(senses, sense)) {
            sense = Trim(sense);
            // Strip the sense number ("1.").
            size_t k = 0;
            while (k < sense.size() && std::isdigit(static_cast<unsigned char>(sense[k]))) ++k;
            // The digits are removed only when a full stop follows, so "1. dawać" becomes "dawać"
            // while a sense that merely begins with a number stays whole.
            if (k > 0 && k < sense.size() && sense[k] == '.') sense = Trim(sense.substr(k + 1));
            // These lines leave firstSense as it is, so a heading or an example before the first
            // translation does not use up the chance for an object line.
            if (sense.empty() || sense[0] == '-' || sense.find("``") != std::string::npos) continue;
            std::vector<std::string> items;
            int depth = 0;
            std::string item;
            for (char c : sense) {
                if (c == '(') ++depth;
                if (c == ')') --depth;
                // Commas and semicolons separate items only outside parentheses. "czekać (for sb,
                // sth - na kogoś, coś), oczekiwać" gives two items, not four.
                if ((c == ',' || c == ';') && depth == 0) {
                    items.push_back(Trim(item));
                    item.clear();
                } else {
                    item += c;
                }
            }
            // The last item has no separator after it and must be added here.
            items.push_back(Trim(item));
            bool firstItem = true;
            for (const std::string& it : items) {
                const size_t paren = it.find('(');
                std::vector<std::string> words = Split(it.substr(0, paren));
                // Accepted are a single verb or a verb with "się". A longer wording is skipped but
                // still counts as the first item, so the next one does not take its place as the
                // main translation.
                if (words.empty() || words.size() > 2) {
                    firstItem = false;
                    continue;
                }
                std::string polish = words[0];
                if (words.size() == 2) {
                    if (words[1] != CP1250("się")) {
                        firstItem = false;
                        continue;
                    }
                    polish += " " + words[1];
                }
                if (paren != std::string::npos) {
                    const size_t close = it.find(')', paren);
                    // A parenthesis that is not closed is read to the end of the item.
                    const std::string inside = it.substr(paren + 1, close == std::string::npos ? std::string::npos : close - paren - 1);
                    const size_t dash = inside.find(" - ");
                    if (dash != std::string::npos) {
                        std::vector<std::string> eng = Split(inside.substr(0, dash));
                        std::vector<std::string> pol = Split(inside.substr(dash + 3));
                        // The English half must begin with a preposition of the table; other notes
                        // in parentheses give no line.
                        if (!eng.empty() && m_scratch.PrepIndex(eng[0].c_str(), 1) != CRektion::kNoPreposition) {
                            std::string plPrep, pronoun;
                            size_t p = 0;
                            // The Polish half may begin with a preposition, and the next word is
                            // taken as the pronoun. For "for sb - na kogoś" this gives "na" and
                            // "kogoś"; without a known preposition the first word is the pronoun.
                            if (p < pol.size() && m_prepositionCases.count(pol[p])) plPrep = pol[p++];
                            if (p < pol.size()) pronoun = pol[p];
                            std::string c = CaseOf(polish, plPrep, pronoun);
                            // "with" is the instrumental sense of z/ze.
                            if ((plPrep == "z" || plPrep == "ze") && eng[0] == "with" && pronoun.empty()) c = "F-INSTR";
                            // A reflexive verb seldom takes a bare object: a
                            // collocation without a preposition is doubtful then.
                            if (plPrep.empty() && IsReflexive(polish) && !m_government.count(polish)) c.clear();
                            // The preposition is claimed only when a case was found, so a doubtful
                            // collocation leaves room for a later one with the same preposition.
                            // The English complement is always written as F-ACC.
                            if (!c.empty() && keys.insert(eng[0]).second)
                                lines.push_back(verb + " " + eng[0] + " +F-ACC = " + polish + (plPrep.empty() ? "" : " " + plPrep) +
                                                " +" + c);
                        }
                    }
                } else if (firstSense && firstItem && !(IsReflexive(polish) && !m_government.count(polish)) &&
                           keys.insert("").second) {
                    // The plain object line comes from the first translation of the first sense.
                    // If "dawać" is not in the government table, the verb "give" gets "give +F-ACC
                    // = dawać +F-ACC".
                    lines.push_back(verb + " +F-ACC = " + polish + " +" + CaseOf(polish, "", ""));
                }
                firstItem = false;
            }
            firstSense = false;
        }
        return lines;
    }

    // Selects and checks the lines, writes the text file, builds the binary cache from it and
    // reads the cache back to compare the record counts.
    int Run() {
        const std::vector<std::string> ranked = RankedVerbs();
        std::vector<std::string> kept;
        std::map<std::string, int> dropped;
        int verbs = 0, coreVerbs = 0, seededVerbs = 0, rank = 0, handChecked = 0;
        (void)rank;
        std::set<std::string> processed;
        for (const std::string& verb : ranked) {
            // Only verbs with an accepted line are counted, so the loop may go far beyond the
            // first m_args.top places of the ranking.
            if (verbs >= m_args.top) break;
            ++rank;
            processed.insert(verb);
            if (!IsEnglishVerb(verb)) continue;
            auto core = m_core.find(verb);
            const bool fromCore = core != m_core.end();
            // Hand-checked lines replace seeding altogether: if every one of them is rejected, the
            // dictionary is not tried for that verb.
            const std::vector<std::string> lines = fromCore ? core->second : Seed(verb);
            int good = 0;
            for (const std::string& line : lines) {
                std::string reason;
                if (Check(line, reason)) {
                    kept.push_back(line);
                    ++good;
                } else {
                    // Cutting the reason at the first quote groups the counts, so all unknown
                    // prepositions fall under one heading whatever the word was.
                    ++dropped[reason.substr(0, reason.find('\''))];
                    if (fromCore) std::printf("dvmkrekcja: hand line dropped (%s): %s\n", reason.c_str(), platform::ToUtf8(line).c_str());
                }
            }
            if (!good) continue;
            ++verbs;
            if (fromCore) ++coreVerbs;
            else ++seededVerbs;
            if (fromCore && verbs <= 300) ++handChecked;
        }
        // Hand lines of verbs outside the ranking's first N are kept as well.
        for (const auto& [verb, lines] : m_core) {
            // Verbs the loop above reached were settled there, and taking them again would write
            // their lines twice. The verbs added here do not enter the printed verb counts.
            if (processed.count(verb) || !IsEnglishVerb(verb)) continue;
            for (const std::string& line : lines) {
                std::string reason;
                if (Check(line, reason)) kept.push_back(line);
            }
        }

        const std::string text = m_args.out + "/rekcja.txt";
        std::FILE* out = std::fopen(text.c_str(), "w");
        if (!out) {
            std::printf("dvmkrekcja: cannot write %s\n", text.c_str());
            return 1;
        }
        for (const std::string& line : kept) std::fprintf(out, "%s\n", line.c_str());
        // The file must be closed before ReadText opens it, or the last buffered lines could be
        // missing from the cache.
        std::fclose(out);

        int records = 0;
        {
            CRektion rektion((m_args.out + "/EngPol.dat").c_str());
            rektion.ReadText(text.c_str());
            records = rektion.GetCount();
        }  // the destructor writes the binary cache
        // A second object reads the file that the first one has just written, so a cache that does
        // not load back completely shows up in the count.
        CRektion check((m_args.out + "/EngPol.dat").c_str());
        check.ReadBinary((m_args.out + "/EngPol.dat").c_str());
        std::printf("dvmkrekcja: %d verbs (%d from hand-checked lines, %d of them among the first 300; %d seeded from the "
                    "dictionary), %zu lines, %d records (cache reads back %d)\n",
                    verbs, coreVerbs, handChecked, seededVerbs, kept.size(), records, check.GetCount());
        for (const auto& [reason, count] : dropped) std::printf("dvmkrekcja: %d lines dropped: %s\n", count, reason.c_str());
        // The exit status is 1 if fewer verbs than asked for were found or the counts differ. The
        // files have been written by then in either case.
        return verbs >= m_args.top && check.GetCount() == records ? 0 : 1;
    }

private:
    const Args& m_args;
    // Used for preposition lookups and for trial parsing in Check. Its records pile up during the
    // run, but the output is built from the kept lines by a separate object.
    CRektion m_scratch{""};
    std::map<std::string, std::vector<std::string>> m_prepositionCases, m_pronounCases;
    std::map<std::string, std::string> m_government;
    std::map<std::string, std::vector<std::string>> m_core;
    std::map<std::string, std::string> m_dictionary;
};

bool ParseArgs(int argc, char** argv, Args& args) {
    // Arguments are read in pairs, so an option without a value at the very end is ignored, while
    // an unknown option makes the call fail.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--data") args.data = value;
        else if (key == "--core") args.core = value;
        else if (key == "--prepositions") args.prepositions = value;
        else if (key == "--pronouns") args.pronouns = value;
        else if (key == "--government") args.government = value;
        else if (key == "--counts") args.counts = value;
        else if (key == "--dict-index") args.dictIndex = value;
        else if (key == "--dict-data") args.dictData = value;
        else if (key == "--top") args.top = std::atoi(value.c_str());
        else if (key == "--out") args.out = value;
        else if (key == "--log-dir") args.logDir = value;
        else return false;
    }
    // Set after the loop because --data may stand anywhere on the command line.
    if (args.out.empty()) args.out = args.data + "/EngPol";
    return !args.data.empty() && !args.core.empty() && !args.prepositions.empty() && !args.pronouns.empty() &&
           !args.government.empty() && !args.counts.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!ParseArgs(argc, argv, args)) {
        std::printf("usage: dvmkrekcja --data DIR --core FILE --prepositions FILE --pronouns FILE --government FILE "
                    "--counts FILE [--dict-index FILE --dict-data FILE] [--top N] [--out DIR] [--log-dir DIR]\n");
        return 2;
    }
    // Lines whose verbs the lexicons lack are logged beside the build, not in
    // the user's folder.
    if (!args.logDir.empty()) ::setenv("DRAVOLIN_USER_DIR", args.logDir.c_str(), 1);
    int rc = 0;
    try {
        // Must come before the Builder, whose checks need the taggers and lexicons of both
        // languages. English is the source and Polish the target, as IsEnglishVerb expects.
        SetUpLanguagePair(CString(args.data.c_str()), new CEngLanguageModule, new CPolLanguageModule, LOAD_LEXICON);
        if (!GetSourceLanguageModule()->GetTagger() || !GetTargetLanguageModule()->GetTagger()) {
            std::printf("dvmkrekcja: the lexicons in %s could not be loaded\n", args.data.c_str());
            return 1;
        }
        Builder builder(args);
        builder.LoadTables();
        rc = builder.Run();
        ReleaseLanguagePair();
    } catch (CException* e) {
        char text[512] = "";
        e->GetErrorMessage(text, sizeof text);
        e->Delete();
        // The message is converted because texts inside the program are in code page 1250, while
        // the console output is UTF-8.
        std::printf("dvmkrekcja: %s\n", platform::ToUtf8(text).c_str());
        return 1;
    }
    return rc;
}
