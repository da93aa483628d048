// dvmktagger: builds the English statistical tagger's five data files from
// the word/tag counts and tag bigrams of a tagged corpus, the tag classes
// and the tag map of lingdata/eng and the built English lexicon, and the
// list of the corpus's names that are also common words (EngNames.txt).
//
// dvmktagger --lexicon DIR/Eng --classes tagclasses.txt --map penn-map.txt
//            --rules tagger-rules.txt --counts COUNTS-DIR --out DIR
#include "CodePage.h"
#include "CException.h"
#include "EngLexicon.h"
#include "ParseTree.h"
#include "StatDictionary.h"
#include "StatTagger.h"
#include "StrException.h"
#include "TagClassMap.h"
#include "WordTagger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The context rules of a rules file: the rule lines in the text form of the
// rule set, with comment lines ("#") and blank lines between them. Every
// class and rule type named must exist.
std::string ReadRules(const std::string& path, const CTagClassMap& classes) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::string out;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;)
            w.push_back(x);
        size_t k = 0;
        // An optional first word in percent signs is stepped over, so k is the index of FROM. All
        // later positions are counted from k: FROM at k, TO at k + 1, TYPE at k + 2 and the
        // context from k + 3.
        if (w[0].size() >= 2 && w[0].front() == '%' && w[0].back() == '%')
            k = 1;
        const std::string where = path + ":" + std::to_string(lineNo) + ": ";
        if (w.size() < k + 3)
            throw std::runtime_error(where + "expected FROM TO TYPE [CONTEXT...]");
        const int type = GetContextRuleType(w[k + 2].c_str());
        if (type == 0)
            throw std::runtime_error(where + "unknown rule type " + w[k + 2]);
        // The rule type fixes the number of context classes: one up to type 6, two for 7 to 9,
        // three for 10 and 11, none above. The count must match exactly; a type 8 rule with a
        // leading percent word therefore has 1 + 3 + 2 = 6 words.
        const size_t context = type <= 6 ? 1 : type <= 9 ? 2 : type <= 11 ? 3 : 0;
        if (w.size() != k + 3 + context)
            throw std::runtime_error(where + w[k + 2] + " takes " + std::to_string(context) + " context classes");
        // Class id 0 means that the name is not in the class table. The type word at k + 2 is left
        // out of this check, as it names no class.
        for (size_t i = k; i < w.size(); ++i)
            if (i != k + 2 && classes.GetClassId(w[i].c_str()) == 0)
                throw std::runtime_error(where + "unknown tag class " + w[i]);
        out += line.substr(first) + "\n";
    }
    return out;
}

using TagCounts = std::vector<std::pair<std::string, double>>;

// Lines KEY: { tag: number, tag: number } of the corpus's YAML files.
std::map<std::string, TagCounts> ReadYamlMap(const std::string& path) {
    std::map<std::string, TagCounts> out;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::string line;
    while (std::getline(in, line)) {
        // The first ": {" splits key from body, so a key may itself hold a colon. From the line
        // "He": { prp: 12, nnp: 3 } with its key in quotes come the key He and the pairs (prp, 12)
        // and (nnp, 3). Lines without that separator are passed over.
        const size_t open = line.find(": {");
        if (open == std::string::npos || line.rfind("---", 0) == 0)
            continue;
        std::string key = line.substr(0, open);
        if (key.size() >= 2 && key.front() == '"' && key.back() == '"')
            key = key.substr(1, key.size() - 2);
        std::string body = line.substr(open + 3);
        const size_t close = body.rfind('}');
        if (close != std::string::npos)
            body = body.substr(0, close);
        std::stringstream items(body);
        std::string item;
        TagCounts counts;
        while (std::getline(items, item, ',')) {
            const size_t colon = item.find(':');
            if (colon == std::string::npos)
                continue;
            std::string tag = item.substr(0, colon);
            // Trims spaces on both sides. A tag of spaces alone becomes empty without an error:
            // the first erase clears it, and the second then starts at npos + 1, which wraps to 0.
            tag.erase(0, tag.find_first_not_of(' '));
            tag.erase(tag.find_last_not_of(' ') + 1);
            counts.emplace_back(tag, std::atof(item.c_str() + colon + 1));
        }
        // A key met again replaces the counts read before; they are not added together.
        out[key] = counts;
    }
    return out;
}

// Holds what is needed to turn a corpus tag into a class id. The classes must be read before the
// tag map, whose names are looked up in them, and the lexicon before the tagger, which is given a
// bare pointer to it. Since members are destroyed in reverse order, the tagger goes before its
// lexicon.
struct Builder {
    CTagClassMap classes;
    std::map<std::string, std::vector<BYTE>> tagMap;  // corpus tag -> classes, preferred first
    std::unique_ptr<CEngLexicon> lexicon;
    std::unique_ptr<CEngTagger> tagger;

    void ReadTagMap(const std::string& path) {
        std::ifstream in(path);
        if (!in)
            throw std::runtime_error("cannot open " + path);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream ls(line);
            std::string tag, name;
            ls >> tag;
            while (ls >> name) {
                const BYTE id = classes.GetClassId(name.c_str());
                if (id == 0)
                    throw std::runtime_error(path + ": unknown tag class " + name);
                // Ids are kept in the order of the line, which MapTag takes as the order of
                // preference. A second line for the same tag adds its classes behind the earlier
                // ones.
                tagMap[tag].push_back(id);
            }
        }
    }

    // Candidate classes of a word as the tagger would see it inside a sentence.
    std::vector<BYTE> Candidates(const std::string& word) {
        CParseTree node;
        node.SetText(word.c_str());
        // AnalyseWord returns 0 when it knows the word. Both lookups are given the same node, and
        // the guess for unknown words is made when neither succeeds.
        const bool known = tagger->AnalyseWord(word.c_str(), &node) == 0;
        // A capitalised corpus word stands mostly at a sentence start, where
        // the lexical stage also gives it the readings of its lower-case form
        // ("He" is the proper name and the pronoun).
        bool lowerKnown = false;
        if (!word.empty() && word[0] >= 'A' && word[0] <= 'Z') {
            std::string lower = word;
            lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
            lowerKnown = tagger->AnalyseWord(lower.c_str(), &node) == 0;
        }
        if (!known && !lowerKnown)
            tagger->AnalyseUnknownWord(word.c_str(), &node, false);
        std::unique_ptr<CTaggedWord> w(classes.MakeTaggedWord(&node));
        return w->GetCandidates();
    }

    // Picks the class under which a token of this tag is counted, or 0 when the tag has no classes
    // in the map. With mapped classes 5 and 7, candidates 7 and 9 give 7, a lone candidate 9 gives
    // 9, and candidates 9 and 11 give 5, although the word does not have it.
    BYTE MapTag(const std::string& tag, const std::vector<BYTE>& candidates) {
        auto it = tagMap.find(tag);
        if (it == tagMap.end() || it->second.empty())
            return 0;
        for (BYTE c : it->second)
            if (std::find(candidates.begin(), candidates.end(), c) != candidates.end())
                return c;
        // An unknown word keeps its only class.
        if (candidates.size() == 1)
            return candidates.front();
        return it->second.front();
    }
};

// Whether the corpus reads the capitalised word as a name and hardly ever
// writes it in lower case ("Trump", "Baker"; not "Apple", "Park", "Water",
// which it also writes often as common words): such a word opening a
// sentence before its verb names someone.
bool IsCorpusName(const std::string& word, const std::vector<std::pair<std::string, double>>& counts,
                  const std::map<std::string, std::vector<std::pair<std::string, double>>>& words) {
    if (word.size() < 2 || word[0] < 'A' || word[0] > 'Z')
        return false;
    // Plain ASCII lower-case letters must follow the capital, which rules out abbreviations,
    // hyphenated words and words with accented letters.
    for (size_t i = 1; i < word.size(); ++i)
        if (word[i] < 'a' || word[i] > 'z')
            return false;
    double name = 0, total = 0;
    for (const auto& [tag, count] : counts) {
        total += count;
        if (tag == "nnp" || tag == "nnps")
            name += count;
    }
    // At least 5 name readings, making up at least 90 % of the total. With 40 of 42 the word
    // passes, as 0.9 * 42 is 37.8.
    if (name < 5 || name < 0.9 * total)
        return false;
    std::string lower = word;
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    double common = 0;
    if (const auto it = words.find(lower); it != words.end())
        for (const auto& [tag, count] : it->second)
            common += count;
    // The lower-case form, under all its tags, may be at most an eighth as frequent as the name:
    // for 40 name readings, 5 lower-case tokens pass and 6 do not. A form missing from the counts
    // gives 0 and passes.
    return common * 8 <= name;
}

// Puts the most frequent class first; equal counts keep their order. Counts are not changed here,
// as AddScaled has already brought them into range.
void SortAndClamp(CStatDictEntry* e) {
    std::stable_sort(e->records.begin(), e->records.end(),
                     [](const CStatRecord& a, const CStatRecord& b) { return a.count > b.count; });
}

void AddScaled(CStatDictionary& dict, const std::string& word, const std::map<BYTE, double>& counts) {
    double top = 0;
    for (const auto& [c, n] : counts)
        top = std::max(top, n);
    // Brings the largest count down to 65535 and the others in proportion. Counts of 131070 and 3
    // are halved to 65535 and 2 (1.5 rounded); when the top already fits, nothing is scaled.
    const double scale = top > 65535 ? 65535 / top : 1.0;
    CStatDictEntry* e = dict.FindOrAdd(word.c_str());
    if (e == nullptr)
        throw std::runtime_error("statistic dictionary is full");
    for (const auto& [c, n] : counts) {
        const unsigned v = static_cast<unsigned>(std::lround(n * scale));
        if (v > 0)
            dict.AddCount(e, c, 0, v);
    }
    // Fractional counts below one half all round to 0 and would leave the word without a class. It
    // then gets the lowest class id in the map with a count of 1.
    if (e->records.empty() && !counts.empty())
        dict.AddCount(e, counts.begin()->first, 0, 1);
    SortAndClamp(e);
}

std::string Arg(int argc, char** argv, const char* name) {
    // Options may come in any order and the first match wins. A name standing last has no value
    // after it and is reported as missing.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == name)
            return argv[i + 1];
    throw std::runtime_error(std::string("missing ") + name);
}

int Run(int argc, char** argv) {
    const std::string lexDir = Arg(argc, argv, "--lexicon");
    const std::string classPath = Arg(argc, argv, "--classes");
    const std::string mapPath = Arg(argc, argv, "--map");
    const std::string rulesPath = Arg(argc, argv, "--rules");
    const std::string countsDir = Arg(argc, argv, "--counts");
    const std::string outDir = Arg(argc, argv, "--out");

    Builder b;
    if (!b.classes.ReadText(classPath.c_str()))
        throw std::runtime_error("cannot open " + classPath);
    for (const auto& [id, def] : b.classes.GetClasses())
        for (const CSyntForm* r : def->GetNode()->GetSyntFormsConst())
            if (r->GetCategory() == 1)
                throw std::runtime_error(classPath + ": class " + std::string(def->GetName()) +
                                         " names an unknown category");
    b.ReadTagMap(mapPath);
    const std::string rulesSource = ReadRules(rulesPath, b.classes);
    b.lexicon = std::make_unique<CEngLexicon>(lexDir.c_str());
    if (!b.lexicon->Load())
        throw std::runtime_error("cannot load the English lexicon in " + lexDir);
    b.tagger = std::make_unique<CEngTagger>(b.lexicon.get(), (lexDir + "/EngMorph.dat").c_str());

    const auto words = ReadYamlMap(countsDir + "/words.yml");
    const auto bigrams = ReadYamlMap(countsDir + "/tags.yml");
    const auto unknown = ReadYamlMap(countsDir + "/unknown.yml");
    // Class ids index the start and transition tables directly, so these need one place more than
    // there are classes. Index 0, which no class has, stands for the sentence boundary.
    const int n = b.classes.GetCount() + 1;

    // Corpus names whose lower-case form the lexicon knows: only those can
    // be mistaken for common words.
    std::vector<std::string> names;
    for (const auto& [word, counts] : words) {
        if (!IsCorpusName(word, counts, words))
            continue;
        std::string lower = word;
        // The shift to lower case is valid because IsCorpusName has let through ASCII words with a
        // capital first letter. For the same reason the word needs no code page conversion here.
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        CParseTree node;
        if (b.tagger->AnalyseWord(lower.c_str(), &node) == 0)
            names.push_back(word);
    }

    CStatDictionary wordDict(&b.classes);
    CStatDictionary suffixDict(&b.classes);
    std::map<std::string, std::map<BYTE, double>> suffixCounts;
    std::map<std::string, std::map<BYTE, double>> tagToClass;  // corpus tag -> class -> tokens
    std::map<std::string, double> tagTotal;
    int skipped = 0;
    for (const auto& [utf8, counts] : words) {
        const std::string word = platform::FromUtf8(utf8);
        if (word.empty() || word.size() > 255) {
            ++skipped;
            continue;
        }
        const std::vector<BYTE> candidates = b.Candidates(word);
        std::map<BYTE, double> classCounts;
        double total = 0;
        for (const auto& [tag, count] : counts) {
            const BYTE c = b.MapTag(tag, candidates);
            // The tag's total also takes in tokens that map to no class, because the bigram
            // figures are later multiplied by the frequency of the whole tag. Only mapped tokens
            // enter classCounts and tagToClass.
            tagTotal[tag] += count;
            total += count;
            if (c == 0)
                continue;
            classCounts[c] += count;
            tagToClass[tag][c] += count;
        }
        if (classCounts.empty())
            continue;
        AddScaled(wordDict, word, classCounts);
        // Rare long words stand for the unknown ones: their endings.
        std::string lower = word;
        for (char& ch : lower)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a');
        // A word seen at most 3 times and longer than 5 bytes adds its class counts to its last
        // one to four letters: "unbowed", seen twice, adds 2 to each of "d", "ed", "wed" and
        // "owed".
        if (total <= 3 && lower.size() > 5)
            for (size_t len = 1; len <= 4; ++len)
                for (const auto& [c, v] : classCounts)
                    suffixCounts[lower.substr(lower.size() - len)][c] += v;
    }
    // The corpus's own classes of unknown endings.
    for (const auto& [key, counts] : unknown) {
        // Keys are an ending between two marker characters, so a usable one has at least 3. The
        // named keys and those starting with "-hyp" describe other kinds of word and give no
        // ending.
        if (key.size() < 3 || key == "-unknown-" || key == "-cap-" || key == "-abr-" || key == "-sym-" ||
            key.rfind("-hyp", 0) == 0)
            continue;
        const std::string ending = key.substr(1, key.size() - 2);
        for (const auto& [tag, count] : counts) {
            auto it = b.tagMap.find(tag);
            // There is no word to analyse here, hence no candidates to choose among, and the tag's
            // preferred class takes the whole count.
            if (it != b.tagMap.end() && !it->second.empty())
                suffixCounts[ending][it->second.front()] += count;
        }
    }
    // Scaling waits until both sources of endings have been summed, so that their counts stay in
    // proportion to each other.
    for (const auto& [ending, counts] : suffixCounts)
        AddScaled(suffixDict, ending, counts);

    // Class bigrams: each corpus tag's bigram counts shared out over the
    // classes its tokens went to.
    auto share = [&](const std::string& tag) {
        // Returns fractions that add up to 1: a tag with 30 tokens in class 4 and 10 in class 9
        // gives 0.75 and 0.25. A tag without mapped tokens gives an empty map, and its bigrams
        // then add nothing.
        std::map<BYTE, double> w;
        double sum = 0;
        for (const auto& [c, v] : tagToClass[tag])
            sum += v;
        if (sum > 0)
            for (const auto& [c, v] : tagToClass[tag])
                w[c] = v / sum;
        return w;
    };
    std::vector<double> start(static_cast<size_t>(n), 0.0);
    std::vector<std::vector<double>> trans(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 0.0));
    for (const auto& [tag, classMap] : tagToClass)
        for (const auto& [c, v] : classMap)
            start[c] += v;
    for (const auto& [from, nexts] : bigrams) {
        const double fromCount = tagTotal[from];
        const auto wf = share(from);
        for (const auto& [to, p] : nexts) {
            const auto wt = share(to);
            // The bigram figure is a share of the first tag's tokens, turned back into a count.
            // With p = 0.2 and 1000 tokens the count is 200; if the two classes hold 0.75 and 0.5
            // of their tags, their cell gains 75.
            const double count = p * fromCount;
            for (const auto& [cf, xf] : wf)
                for (const auto& [ct, xt] : wt)
                    trans[cf][ct] += count * xf * xt;
            // A sentence ends with the final punctuation: what follows it
            // starts the next sentence.
            if (from == "pp")
                for (const auto& [ct, xt] : wt)
                    trans[0][ct] += count * xt;
        }
    }
    // Each "pp" token closes a sentence, so their number serves as the frequency of the boundary
    // state. The total below starts at index 1 to leave this state out of the token count.
    start[0] = tagTotal["pp"];
    double total = 0;
    for (int i = 1; i < n; ++i)
        total += start[static_cast<size_t>(i)];

    // The five files.
    b.classes.SaveBinary((outDir + "/EngTaggerBin.col").c_str());
    if (!wordDict.WriteBinary((outDir + "/EngTaggerBin.wrd").c_str()) ||
        !suffixDict.WriteBinary((outDir + "/EngTaggerBin.sfx").c_str()))
        throw std::runtime_error("cannot write the dictionaries into " + outDir);
    {
        const std::string rulesText = outDir + "/EngTaggerBin.rul.txt";
        // The rule set reads from a path, so the checked rules pass through a temporary file. The
        // unnamed stream is destroyed at the end of this statement, which flushes and closes the
        // file before ReadText opens it.
        std::ofstream(rulesText) << rulesSource;
        CContextRuleSet rules(&b.classes);
        rules.ReadText(rulesText.c_str());
        std::remove(rulesText.c_str());
        rules.SaveBinary((outDir + "/EngTaggerBin.rul").c_str());
    }
    {
        std::ofstream hmm(outDir + "/EngTagger.hmm");
        // The order of the numbers is the format: token total, table size n, n start counts, then
        // n rows of n transition counts, with the row as the preceding class. All are rounded to
        // whole numbers.
        hmm << static_cast<unsigned long long>(std::llround(total)) << "\n" << n << "\n";
        for (int i = 0; i < n; ++i)
            hmm << std::llround(start[static_cast<size_t>(i)]) << (i + 1 < n ? " " : "\n");
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                hmm << std::llround(trans[static_cast<size_t>(i)][static_cast<size_t>(j)]) << (j + 1 < n ? " " : "\n");
        if (!hmm)
            throw std::runtime_error("cannot write " + outDir + "/EngTagger.hmm");
    }
    {
        std::ofstream out(outDir + "/EngNames.txt");
        out << "# Capitalised words that the tagged corpus reads as names and seldom writes in lower case\n";
        for (const std::string& name : names)
            out << name << "\n";
        if (!out)
            throw std::runtime_error("cannot write " + outDir + "/EngNames.txt");
    }
    std::cout << "dvmktagger: " << b.classes.GetCount() << " tag classes, " << wordDict.GetEntryCount()
              << " words, " << names.size() << " names, " << suffixDict.GetEntryCount() << " endings, " << skipped << " words skipped\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "dvmktagger: " << e.what() << "\n";
    } catch (CException* e) {
        // The exception arrives as a pointer and is released with Delete, so its message is first
        // copied into a local buffer and printed. Both handlers fall through to exit status 1.
        char text[512];
        e->GetErrorMessage(text, sizeof text);
        std::cerr << "dvmktagger: " << text << "\n";
        e->Delete();
    }
    return 1;
}
