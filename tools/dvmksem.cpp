// dvmksem: builds the semantic dictionaries Eng/EngSemantic.db and
// Pol/PolSemantic.db from WordNet (noun hierarchy and lexicographer
// classes), the built lexicons, the Polish-English dictionary and the concept
// lists of lingdata/semantic.
//
//   dvmksem --data DIR --wordnet DIR --lingdata DIR
//
// Every concept is stored under its bare name ("person") and, as its parent,
// under the ident form the grammars use ("WN-EN-person", "WN-PN-człowiek"),
// so that both look-ups of a concept name find it and answer the same.
#include "DvDictCommon.h"

#include "BilingualDictionaryFile.h"
#include "SemanticDictionary.h"

#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>

using namespace dvdict;

namespace {

// The dummy concept at index 0 (its name sorts before every other).
constexpr const char kDummyName[] = "!dummy";
// Concepts kept from WordNet at most (each is stored twice).
constexpr size_t kMaxSynsets = 13000;
// The noun lexicographer classes, by file number.
const char* const kNounClasses[] = {
    "noun.Tops", "noun.act", "noun.animal", "noun.artifact", "noun.attribute", "noun.body", "noun.cognition",
    "noun.communication", "noun.event", "noun.feeling", "noun.food", "noun.group", "noun.location", "noun.motive",
    "noun.object", "noun.person", "noun.phenomenon", "noun.plant", "noun.possession", "noun.process",
    "noun.quantity", "noun.relation", "noun.shape", "noun.state", "noun.substance", "noun.time",
};
constexpr int kFirstNounClass = 3;
// The WordNet folder given on the command line.
std::string g_wordnetFolder;

// Tag counts of the noun senses in WordNet's cntlist.rev ("lemma%1:..."
// sense_number count), keyed "lemma#sense".
std::map<std::string, int> ReadNounSenseCounts(const std::string& folder) {
    std::map<std::string, int> counts;
    std::ifstream in(folder + "/cntlist.rev");
    std::string key;
    int sense = 0, count = 0;
    while (in >> key >> sense >> count) {
        const size_t percent = key.find('%');
        if (percent == std::string::npos || key.compare(percent + 1, 1, "1") != 0) continue;
        counts[key.substr(0, percent) + "#" + std::to_string(sense)] = count;
    }
    return counts;
}

// A sense counts as common when it was tagged at least a tenth as often as
// the first sense; rarer ones ("hand" as a hired worker) give no class.
constexpr int kCommonSenseShare = 10;

std::string Underscored(std::string s) {
    std::replace(s.begin(), s.end(), ' ', '_');
    return s;
}

// "lemma" or "lemma#n": the WordNet noun sense it names; -1 when none.
long SenseOf(const WordNet& wordnet, const std::string& name) {
    std::string lemma = Trim(name);
    size_t sense = 1;
    const size_t hash = lemma.find('#');
    if (hash != std::string::npos) {
        sense = static_cast<size_t>(std::atoi(lemma.c_str() + hash + 1));
        lemma = lemma.substr(0, hash);
    }
    std::replace(lemma.begin(), lemma.end(), '_', ' ');
    const std::vector<long>& senses = wordnet.Senses(lemma, 'n');
    return sense >= 1 && sense <= senses.size() ? senses[sense - 1] : -1;
}

// A concept tree under construction: names, parents, and lexeme entries.
class ConceptTree {
public:
    // Adds a concept and its ident-form alias; returns the concept's node.
    int Add(const std::string& name, const std::string& prefix) {
        const int node = static_cast<int>(m_names.size());
        m_names.push_back(name);
        m_parents.push_back(node + 1);
        m_names.push_back(prefix + name);
        m_parents.push_back(node + 1);  // alias: a root until SetParent
        return node;
    }
    // The concept's parent is the other concept (through its alias).
    void SetParent(int node, int parent) { m_parents[node + 1] = parent; }
    void Assign(int lexeme, int node) { m_entries.insert({lexeme, node}); }
    size_t Size() const { return m_names.size(); }

    // Sorts the names (engine text, byte-wise) behind the dummy at index 0
    // and writes the file.
    void Write(const std::string& path, const char* language) {
        std::vector<std::string> engine(m_names.size());
        for (size_t i = 0; i < m_names.size(); ++i) engine[i] = ToEngine(m_names[i]);
        std::vector<int> order(m_names.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return engine[a] < engine[b]; });
        for (size_t i = 1; i < order.size(); ++i)
            if (engine[order[i]] == engine[order[i - 1]]) throw std::runtime_error("concept name twice: " + m_names[order[i]]);
        std::vector<int> position(m_names.size());
        std::vector<CString> names(m_names.size() + 1);
        std::vector<int16_t> parents(m_names.size() + 1);
        names[0] = kDummyName;
        parents[0] = 0;
        for (size_t i = 0; i < order.size(); ++i) position[order[i]] = static_cast<int>(i) + 1;
        for (size_t i = 0; i < order.size(); ++i) {
            names[i + 1] = engine[order[i]].c_str();
            parents[i + 1] = static_cast<int16_t>(position[m_parents[order[i]]]);
        }
        std::vector<CSemanticDb::Block> blocks;
        std::vector<CSemanticDb::Entry> entries;
        for (const auto& [lexeme, node] : m_entries) {
            if (blocks.empty() || lexeme - blocks.back().firstLexeme > 255)
                blocks.push_back({lexeme, static_cast<int32_t>(entries.size())});
            entries.push_back({static_cast<int16_t>(position[node]), static_cast<uint8_t>(lexeme - blocks.back().firstLexeme), 0});
        }
        CSemanticDb db;
        db.SetTables(std::move(names), std::move(parents), std::move(blocks), std::move(entries));
        if (!db.Save(path.c_str(), language)) throw std::runtime_error("cannot write " + path);
        std::cout << path << ": " << db.GetNames().size() << " concepts, " << db.GetEntries().size()
                  << " lexeme entries\n";
    }

private:
    std::vector<std::string> m_names;
    std::vector<int> m_parents;
    std::set<std::pair<int, int>> m_entries;
};

struct Selection {
    std::map<long, int> node;  // synset offset -> concept node
    int classNode[64] = {};    // lexicographer class -> concept node
};

// The concept of a synset: itself when kept, else its nearest kept
// hypernym; -1 when none.
int ConceptOfSynset(const WordNet& wordnet, const Selection& selection, long offset) {
    for (int depth = 0; depth < 64 && offset >= 0; ++depth) {
        const auto it = selection.node.find(offset);
        if (it != selection.node.end()) return it->second;
        const WordNet::Synset* s = wordnet.Get('n', offset);
        if (!s || s->hypernyms.empty()) return -1;
        offset = s->hypernyms[0];
    }
    return -1;
}

int Depth(const WordNet& wordnet, long offset) {
    int depth = 0;
    for (const WordNet::Synset* s = wordnet.Get('n', offset); s && !s->hypernyms.empty() && depth < 64; ++depth)
        s = wordnet.Get('n', s->hypernyms[0]);
    return depth;
}

// Fills the tree with the WordNet concepts: the upper noun hierarchy (as
// deep as the size allows), the named senses and the senses in alsoKept with
// their hypernyms, and the lexicographer classes.
Selection BuildWordNetConcepts(const WordNet& wordnet, const std::vector<std::pair<std::string, long>>& named,
                               const char* prefix, ConceptTree& tree, const std::vector<long>& alsoKept = {}) {
    std::map<int, std::vector<long>> byDepth;
    for (const auto& [key, synset] : wordnet.All())
        if (synset.pos == 'n') byDepth[Depth(wordnet, WordNet::OffsetOf(key))].push_back(WordNet::OffsetOf(key));
    std::set<long> kept;
    for (const auto& [depth, offsets] : byDepth) {
        if (kept.size() + offsets.size() > kMaxSynsets) break;
        kept.insert(offsets.begin(), offsets.end());
    }
    for (long offset : alsoKept)
        for (long o = offset; o >= 0;) {
            kept.insert(o);
            const WordNet::Synset* s = wordnet.Get('n', o);
            o = s && !s->hypernyms.empty() ? s->hypernyms[0] : -1;
        }
    std::map<long, std::string> names;
    for (const auto& [name, offset] : named) {
        if (!names.emplace(offset, name).second)
            throw std::runtime_error("concepts " + names[offset] + " and " + name + " name the same sense");
        for (long o = offset; o >= 0;) {
            kept.insert(o);
            const WordNet::Synset* s = wordnet.Get('n', o);
            o = s && !s->hypernyms.empty() ? s->hypernyms[0] : -1;
        }
    }
    std::set<std::string> used;
    for (const auto& [offset, name] : names) used.insert(name);
    Selection selection;
    for (long offset : kept) {
        std::string name;
        const auto n = names.find(offset);
        if (n != names.end()) {
            name = n->second;
        } else {
            const WordNet::Synset* s = wordnet.Get('n', offset);
            for (const std::string& w : s->words) {
                const std::vector<long>& senses = wordnet.Senses(Lower(w), 'n');
                if (!senses.empty() && senses[0] == offset && !used.count(Underscored(Lower(w)))) {
                    name = Underscored(Lower(w));
                    break;
                }
            }
            if (name.empty()) name = Underscored(Lower(s->words[0])) + "." + std::to_string(offset);
            used.insert(name);
        }
        selection.node[offset] = tree.Add(name, prefix);
    }
    for (long offset : kept) {
        const WordNet::Synset* s = wordnet.Get('n', offset);
        if (s && !s->hypernyms.empty()) {
            const int parent = ConceptOfSynset(wordnet, selection, s->hypernyms[0]);
            if (parent >= 0) tree.SetParent(selection.node[offset], parent);
        }
    }
    for (int c = 0; c < static_cast<int>(std::size(kNounClasses)); ++c)
        selection.classNode[kFirstNounClass + c] = tree.Add(kNounClasses[c], prefix);
    return selection;
}

// The concepts of an English noun lemma: those of its frequent senses and
// their lexicographer classes. With commonOnly the rarely tagged senses are
// left out; the Polish nouns keep them, since they reach WordNet through
// their English translations and a translation may stand for a later sense.
std::vector<int> ConceptsOfLemma(const WordNet& wordnet, const Selection& selection, const std::string& lemma,
                                 bool commonOnly) {
    static const std::map<std::string, int> counts = ReadNounSenseCounts(g_wordnetFolder);
    std::vector<int> out;
    const std::string key = Underscored(Lower(lemma));
    const std::vector<long>& senses = wordnet.Senses(Lower(lemma), 'n');
    const size_t take = std::max<size_t>(1, std::min<size_t>(3, wordnet.TaggedSenses(Lower(lemma), 'n')));
    const auto countOf = [&](size_t i) {
        const auto it = counts.find(key + "#" + std::to_string(i + 1));
        return it == counts.end() ? 0 : it->second;
    };
    const int first = countOf(0);
    for (size_t i = 0; i < senses.size() && i < take; ++i) {
        if (commonOnly && i > 0 && countOf(i) * kCommonSenseShare < first) break;
        const int c = ConceptOfSynset(wordnet, selection, senses[i]);
        if (c >= 0) out.push_back(c);
        const WordNet::Synset* s = wordnet.Get('n', senses[i]);
        if (s && s->lexFile >= kFirstNounClass && s->lexFile < 64 && selection.classNode[s->lexFile])
            out.push_back(selection.classNode[s->lexFile]);
    }
    return out;
}

std::vector<std::pair<std::string, long>> ReadNamed(const WordNet& wordnet, const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::pair<std::string, long>> out;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line.substr(0, line.find('#') == 0 ? 0 : line.size()));
        if (line.empty()) continue;
        // "name = lemma#n" names a sense other than by its lemma.
        std::string name = line, sense = line;
        const size_t eq = line.find('=');
        if (eq != std::string::npos) {
            name = Trim(line.substr(0, eq));
            sense = Trim(line.substr(eq + 1));
        }
        const long offset = SenseOf(wordnet, sense);
        if (offset < 0) throw std::runtime_error(path + ": no WordNet noun sense " + sense);
        out.push_back({name.substr(0, name.find('#')), offset});
    }
    return out;
}

struct PolishConcept {
    std::string name, parent;
    std::vector<long> senses;
    std::vector<std::string> words;
    bool gerunds = false;
};

std::vector<PolishConcept> ReadPolishConcepts(const WordNet& wordnet, const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<PolishConcept> out;
    std::string line;
    while (std::getline(in, line)) {
        if (Trim(line).empty() || Trim(line)[0] == '#') continue;
        const std::vector<std::string> f = Split(line, "|");
        if (f.size() != 3) throw std::runtime_error(path + ": expected concept | parent | senses: " + line);
        PolishConcept c{Trim(f[0]), Trim(f[1]), {}, {}, false};
        std::string senses = Trim(f[2]);
        if (senses == "gerunds") c.gerunds = true;
        else if (senses.rfind("words:", 0) == 0)
            for (const std::string& w : Split(senses.substr(6), ",")) c.words.push_back(Trim(w));
        else
            for (const std::string& s : Split(senses, ",")) {
                const long offset = SenseOf(wordnet, s);
                if (offset < 0) throw std::runtime_error(path + ": no WordNet noun sense " + s);
                c.senses.push_back(offset);
            }
        out.push_back(c);
    }
    return out;
}

// Whether the noun synset lies below `ancestor` by any of its hypernyms.
bool IsBelow(const WordNet& wordnet, long offset, long ancestor, int depth = 0) {
    if (offset == ancestor) return true;
    const WordNet::Synset* s = depth < 32 ? wordnet.Get('n', offset) : nullptr;
    if (!s) return false;
    for (const long h : s->hypernyms)
        if (IsBelow(wordnet, h, ancestor, depth + 1)) return true;
    return false;
}

// The class of the nouns that name a unit of measure in any sense
// ("degree", "foot", "pound"), however rarely the texts use that sense: a
// number before such a noun counts the unit.
constexpr const char kMeasureUnitClass[] = "measure_unit";

void BuildEnglish(const WordNet& wordnet, Lexicons& lexicons, const std::string& lingdata, const std::string& data) {
    ConceptTree tree;
    const Selection selection =
        BuildWordNetConcepts(wordnet, ReadNamed(wordnet, lingdata + "/semantic/english-concepts.txt"), "WN-EN-", tree);
    const long unit = SenseOf(wordnet, "unit_of_measurement");
    const int unitNode = tree.Add(kMeasureUnitClass, "WN-EN-");
    const int count = lexicons.LexemeCount(kEng);
    for (int n = 1; n < count; ++n) {
        if (lexicons.ClassOf(kEng, n) != 0) continue;
        for (int c : ConceptsOfLemma(wordnet, selection, lexicons.LemmaOf(kEng, n), true)) tree.Assign(n, c);
        for (const long sense : wordnet.Senses(Lower(lexicons.LemmaOf(kEng, n)), 'n'))
            if (unit >= 0 && IsBelow(wordnet, sense, unit)) {
                tree.Assign(n, unitNode);
                break;
            }
    }
    tree.Write(data + "/Eng/EngSemantic.db", "Eng");
}

void BuildPolish(const WordNet& wordnet, Lexicons& lexicons, const std::string& lingdata, const std::string& data) {
    ConceptTree tree;
    // The Polish concepts stand above the WordNet senses they name; those
    // senses are kept however deep they lie ("device" of urządzenie), or the
    // nouns below them would miss the Polish concept.
    const std::vector<PolishConcept> concepts = ReadPolishConcepts(wordnet, lingdata + "/semantic/polish-concepts.txt");
    std::vector<long> polishSenses;
    for (const PolishConcept& c : concepts) polishSenses.insert(polishSenses.end(), c.senses.begin(), c.senses.end());
    const Selection selection = BuildWordNetConcepts(
        wordnet, ReadNamed(wordnet, lingdata + "/semantic/english-concepts.txt"), "WN-PN-", tree, polishSenses);
    std::map<std::string, int> polishNode;
    for (const PolishConcept& c : concepts) polishNode[c.name] = tree.Add(c.name, "WN-PN-");
    int gerundNode = -1;
    std::vector<std::pair<std::string, int>> directWords;
    for (const PolishConcept& c : concepts) {
        const int node = polishNode[c.name];
        if (c.parent != "-") {
            const auto p = polishNode.find(c.parent);
            if (p == polishNode.end()) throw std::runtime_error("unknown parent concept " + c.parent);
            tree.SetParent(node, p->second);
        }
        for (long offset : c.senses) {
            const auto s = selection.node.find(offset);
            if (s != selection.node.end()) tree.SetParent(s->second, node);
        }
        if (c.gerunds) gerundNode = node;
        for (const std::string& w : c.words) directWords.push_back({w, node});
    }
    // Polish nouns take the concepts of their English translations.
    CBilingualDictionaryFile dictionary;
    const std::string path = data + "/PolEng/PolEng.wrd";
    if (dictionary.Open("PolEng", path.c_str()) != 0) throw std::runtime_error("cannot open " + path);
    CLexicon& polish = lexicons.Get(kPol);
    const int count = lexicons.LexemeCount(kPol);
    for (int n = 1; n < count; ++n) {
        if (lexicons.ClassOf(kPol, n) != 0) continue;
        const DWORD id = static_cast<DWORD>(LexemeId(kPol, n));
        const int translations = std::min(2, dictionary.GetTranslationCount(id, 40));
        for (int i = 0; i < translations; ++i) {
            const DWORD target = dictionary.GetTranslation(id, i, 40);
            if (IsPhraseId(target) || lexicons.ClassOf(kEng, static_cast<int>(target & kIdIndexMask)) != 0) continue;
            for (int c : ConceptsOfLemma(wordnet, selection, lexicons.LemmaOf(kEng, static_cast<int>(target & kIdIndexMask)), false))
                tree.Assign(n, c);
        }
        const int base = polish.GetDerivationBase(n, 0) & kIdIndexMask;
        if (gerundNode >= 0 && base && (polish.GetDerivation(base, 7) & kIdIndexMask) == n) tree.Assign(n, gerundNode);
    }
    for (const auto& [word, node] : directWords)
        for (const Reading& r : lexicons.LemmaLexemes(kPol, word, ClassMask(kPol, kPosN))) tree.Assign(r.lexeme, node);
    tree.Write(data + "/Pol/PolSemantic.db", "Pol");
}

}  // namespace

int main(int argc, char** argv) {
    InitLocale();
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) args[std::string(argv[i]).substr(2)] = argv[i + 1];
    for (const char* need : {"data", "wordnet", "lingdata"})
        if (!args.count(need)) {
            std::cerr << "usage: dvmksem --data DIR --wordnet DIR --lingdata DIR\n";
            return 2;
        }
    try {
        WordNet wordnet;
        g_wordnetFolder = args["wordnet"];
        if (!wordnet.Load(args["wordnet"])) throw std::runtime_error("cannot read WordNet in " + args["wordnet"]);
        Lexicons lexicons(args["data"]);
        BuildEnglish(wordnet, lexicons, args["lingdata"], args["data"]);
        BuildPolish(wordnet, lexicons, args["lingdata"], args["data"]);
    } catch (const std::exception& e) {
        std::cerr << "dvmksem: " << e.what() << "\n";
        return 1;
    } catch (CStrException* e) {
        std::cerr << "dvmksem: " << e->GetMessage().GetString() << "\n";
        delete e;
        return 1;
    }
    return 0;
}
