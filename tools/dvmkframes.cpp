// dvmkframes: builds the English verb-frame database (Ang.phr, Ang.idx,
// Ang_quick.idx) from the hand-written frames of lingdata/frames and the verb
// frames of WordNet, for every verb the English lexicon knows.
//
//   dvmkframes --data DIR --wordnet DIR --frames FILE [--out DIR]
//
// DIR is the data folder (the English lexicon in DIR/Eng); the files are
// written into --out (default DIR/Eng). Frames are lists of slots after the
// verb: NP:OBJ NP:IOBJ PP PP:<prep> ADJ INF INF:to S:<conj> ING PART:<word>.
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "ParseTree.h"
#include "StrException.h"
#include "Tagger.h"
#include "Transducer.h"
#include "UnPackDb.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Frame = std::vector<std::string>;

// The generic WordNet verb frames as slot lists.
const std::map<int, Frame> kWordNetFrames = {
    {1, {}}, {2, {}}, {3, {}}, {4, {"PP"}}, {5, {"NP:OBJ", "ADJ"}}, {6, {"ADJ"}}, {7, {"ADJ"}},
    {8, {"NP:OBJ"}}, {9, {"NP:OBJ"}}, {10, {"NP:OBJ"}}, {11, {"NP:OBJ"}}, {12, {"PP:to"}}, {13, {"PP:on"}},
    {14, {"NP:IOBJ", "NP:OBJ"}}, {15, {"NP:OBJ", "PP:to"}}, {16, {"NP:OBJ", "PP:from"}},
    {17, {"NP:OBJ", "PP:with"}}, {18, {"NP:OBJ", "PP:of"}}, {19, {"NP:OBJ", "PP:on"}}, {20, {"NP:OBJ", "PP"}},
    {21, {"NP:OBJ", "PP"}}, {22, {"PP"}}, {23, {}}, {24, {"NP:OBJ", "INF:to"}}, {25, {"NP:OBJ", "INF"}},
    {26, {"S:that"}}, {27, {"PP:to"}}, {28, {"INF:to"}}, {29, {"S:whether"}}, {30, {"NP:OBJ", "PP:into"}},
    {31, {"NP:OBJ", "PP:with"}}, {32, {"INF"}}, {33, {"ING"}}, {34, {"S:that"}}, {35, {"INF"}},
};

// The prepositions ReadSentenceFrames looks for in the sample sentences. The match is on the whole
// token, so a preposition missing from this set is passed over like any other word.
const std::set<std::string> kSentencePrepositions = {"about", "after", "against", "at",   "for",  "from", "in",
                                                     "into",  "of",    "on",      "over", "to",   "with"};

// data and frames have no default, and ParseArgs refuses a call without them. An empty out is
// filled in from data.
struct Args {
    std::string data, wordnet = "/usr/share/wordnet", frames, out;
};

// Turns slot lists into parse trees with the lexeme ids of the loaded lexicon. One builder serves
// the whole run, so the cache and the counts of unknown slots gather over every verb.
class FrameBuilder {
public:
    explicit FrameBuilder(CLanguageModule* eng) : m_eng(eng) {}

    // Lexeme id of a word in a category whose lemma is the word; 0 none.
    int Lexeme(const std::string& word, int category) {
        // The same word is asked for in several categories ("to" as ID_PART and as ID_PREP), so
        // the category is part of the key.
        const std::string key = word + "\t" + std::to_string(category);
        auto cached = m_cache.find(key);
        if (cached != m_cache.end()) return cached->second;
        // Stays 0 when the tagger or lexicon is absent, the analysis fails or no reading fits.
        int found = 0;
        CParseTree node;
        CAbstractTagger* tagger = m_eng->GetTagger();
        CLexicon* lexicon = m_eng->GetLexicon();
        if (tagger && lexicon && tagger->AnalyseWord(word.c_str(), &node) == tsOk) {
            // The first fitting reading wins, so the tagger's order of readings decides between
            // lexemes with the same lemma.
            for (const CSyntForm* r : node.GetSyntFormsConst()) {
                // Category -1: any category.
                if (!r || (category != -1 && !IsCategoryA(r->GetCategory(), category))) continue;
                char lemma[256] = "";
                // The lemma must equal the word itself: an inflected form such as "went", with the
                // lemma "go", gives no lexeme here.
                if (!lexicon->GetLemma(r->GetLexemeId(), lemma, sizeof lemma) || word != lemma) continue;
                found = r->GetLexemeId();
                break;
            }
        }
        // A failed search is stored as 0 too, so an unknown word is analysed only once per
        // category.
        m_cache[key] = found;
        return found;
    }

    // S(NP/SUBJ, VP/PRED(VERB/PRED, slots...)); null when a slot names a word
    // the lexicon does not have.
    CParseTree* Build(int verb, const Frame& frame) {
        // Only the verb node carries the lexeme: a pattern takes the first node
        // with it (in pre-order) as its head.
        CParseTree* s = CreateTreeNode(0, ID_SNT, 0, nullptr);
        CreateTreeNode(0, ID_NP, ID_SUBJ, s);
        CParseTree* vp = CreateTreeNode(0, ID_VP, ID_PRED, s);
        CreateTreeNode(verb, ID_VERB, ID_PRED, vp);
        for (const std::string& slot : frame) {
            // "PP:to" splits into the kind "PP" and the argument "to". In "ADJ" there is no colon,
            // so the kind is the whole slot and the argument is empty.
            const size_t colon = slot.find(':');
            const std::string kind = slot.substr(0, colon);
            const std::string arg = colon == std::string::npos ? "" : slot.substr(colon + 1);
            bool ok = true;
            if (kind == "NP") {
                CreateTreeNode(0, ID_NP, arg == "IOBJ" ? ID_IOBJ : ID_OBJ, vp);
            } else if (kind == "PP") {
                // A bare PP leaves the preposition open: lexeme 0 is accepted and no ID_PREP node
                // is made. A named preposition must be found, and its lexeme goes on both the PP
                // node and the ID_PREP child.
                const int prep = arg.empty() ? 0 : Lexeme(arg, ID_PREP);
                ok = arg.empty() || prep;
                CParseTree* pp = CreateTreeNode(prep, ID_PP, ID_COMPL, vp);
                if (prep) CreateTreeNode(prep, ID_PREP, ID_PRED, pp);
                CreateTreeNode(0, ID_NP, ID_OBJ, pp);
            } else if (kind == "ADJ") {
                CreateTreeNode(0, ID_ADJ, ID_PRED_COMP, vp);
            } else if (kind == "INF") {
                CParseTree* inf = CreateTreeNode(0, ID_VP, ID_INF_COMP, vp);
                if (arg == "to") {
                    // The particle reading is preferred to the preposition. The node below is
                    // ID_PART whichever was found; the repeated call is answered from the cache.
                    const int to = Lexeme("to", ID_PART) ? Lexeme("to", ID_PART) : Lexeme("to", ID_PREP);
                    ok = to != 0;
                    CreateTreeNode(to, ID_PART, ID_DUMMY, inf);
                }
                CreateTreeNode(0, ID_VERB, ID_PRED, inf);
            } else if (kind == "S") {
                // When the word has no conjunction reading, a lexeme of any category will do, but
                // the node is still made as ID_CONJ.
                const int conj = Lexeme(arg, ID_CONJ) ? Lexeme(arg, ID_CONJ) : Lexeme(arg, -1);
                ok = conj != 0;
                CParseTree* clause = CreateTreeNode(0, ID_SNT, ID_COMPL, vp);
                CreateTreeNode(conj, ID_CONJ, ID_CONJUNCT, clause);
                CreateTreeNode(0, ID_VP, ID_PRED, clause);
            } else if (kind == "ING") {
                CParseTree* ing = CreateTreeNode(0, ID_VP, ID_OBJ, vp);
                CreateTreeNode(0, ID_VERB, ID_PRED, ing);
            } else if (kind == "PART") {
                // Adverb first, then preposition; the category of the lexeme found does not change
                // the node, which is ID_PART either way.
                int word = Lexeme(arg, ID_ADV);
                if (!word) word = Lexeme(arg, ID_PREP);
                ok = word != 0;
                CreateTreeNode(word, ID_PART, ID_MOD, vp);
            } else {
                // An unknown kind of slot rejects the frame by the same path as a missing word.
                ok = false;
            }
            if (!ok) {
                // Counted under the full slot text, such as "PP:to". The first bad slot ends the
                // frame, so later slots of the same frame are not counted.
                ++m_unknownWords[slot];
                delete s;
                return nullptr;
            }
        }
        // The caller takes over the tree.
        return s;
    }

    // Slots whose word the lexicon lacks, with their counts.
    const std::map<std::string, int>& GetUnknownWords() const { return m_unknownWords; }

private:
    // Borrowed: the builder never frees the module, which must outlive each call of Lexeme and
    // Build.
    CLanguageModule* m_eng;
    std::map<std::string, int> m_unknownWords;
    // Word, tab and category number to lexeme id, with 0 for a word that was looked up and not
    // found.
    std::map<std::string, int> m_cache;
};

// Reads the arguments as pairs of key and value. An unknown key fails the call, as does a missing
// --data or --frames.
bool ParseArgs(int argc, char** argv, Args& args) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--data") args.data = argv[i + 1];
        else if (key == "--wordnet") args.wordnet = argv[i + 1];
        else if (key == "--frames") args.frames = argv[i + 1];
        else if (key == "--out") args.out = argv[i + 1];
        else return false;
    }
    // Set after the loop, so the default follows --data wherever it stands on the command line.
    if (args.out.empty()) args.out = args.data + "/Eng";
    return !args.data.empty() && !args.frames.empty();
}

// verb -> frames, in the order first seen.
struct FrameTable {
    // The map sorts the verbs by their bytes; the order in which frames were first seen is kept
    // inside each vector.
    std::map<std::string, std::vector<Frame>> frames;
    void Add(const std::string& verb, const Frame& frame) {
        std::vector<Frame>& list = frames[verb];
        // Several WordNet frame numbers share one slot list (8 to 11 are all NP:OBJ), so a verb
        // with frames 8 and 9 gets a single entry here.
        if (std::find(list.begin(), list.end(), frame) == list.end()) list.push_back(frame);
    }
};

// A lone "-" is left out, so the text "-" gives an empty frame: the verb with nothing after it.
Frame SplitSlots(const std::string& text) {
    Frame frame;
    std::istringstream in(text);
    std::string slot;
    while (in >> slot)
        if (slot != "-") frame.push_back(slot);
    return frame;
}

// Returns the number of lines taken, repeated frames included, or -1 when the file cannot be
// opened.
int ReadHandFrames(const std::string& path, FrameTable& table) {
    std::ifstream in(path);
    if (!in) {
        std::printf("dvmkframes: cannot open %s\n", path.c_str());
        return -1;
    }
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        // Only the verb is converted from UTF-8; the slots go in as they are read.
        table.Add(platform::FromUtf8(line.substr(0, tab)), SplitSlots(line.substr(tab + 1)));
        ++count;
    }
    return count;
}

// data.verb: "offset lexfile pos w_cnt(hex) word lexid ... p_cnt ptrs... f_cnt + f_num w_num ... | gloss"
void ReadWordNetFrames(const std::string& path, FrameTable& table) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The licence text at the head of WordNet's data files is indented with spaces.
        if (line.empty() || line[0] == ' ') continue;
        const size_t bar = line.find(" | ");
        std::istringstream f(line.substr(0, bar));
        std::string offset, lexfile, pos, hexCount;
        f >> offset >> lexfile >> pos >> hexCount;
        // The word count is hexadecimal: "0a" means ten words.
        const int wordCount = static_cast<int>(std::strtol(hexCount.c_str(), nullptr, 16));
        std::vector<std::string> words;
        for (int i = 0; i < wordCount; ++i) {
            std::string word, lexId;
            f >> word >> lexId;
            words.push_back(word);
        }
        int pointers = 0;
        // The pointers are of no use here, but their four fields each must be read past to reach
        // the frame count.
        f >> pointers;
        for (int i = 0; i < pointers; ++i) {
            std::string a, b, c, d;
            f >> a >> b >> c >> d;
        }
        int frameCount = 0;
        f >> frameCount;
        for (int i = 0; i < frameCount; ++i) {
            std::string plus, number, which;
            f >> plus >> number >> which;
            const int frame = std::atoi(number.c_str());
            // The word number is hexadecimal and counts from 1, with 0 for every word of the
            // synset. So "02" gives the frame to words[1] alone.
            const int target = static_cast<int>(std::strtol(which.c_str(), nullptr, 16));
            auto it = kWordNetFrames.find(frame);
            if (it == kWordNetFrames.end()) continue;
            for (int w = 0; w < wordCount; ++w) {
                if (target && target != w + 1) continue;
                std::string word = words[static_cast<size_t>(w)];
                // WordNet joins the parts of a multiword verb with underscores, as in "give_up";
                // the frames here are for single words.
                if (word.find('_') != std::string::npos) continue;
                std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
                table.Add(word, it->second);
            }
        }
    }
}

// sents.vrb sentences: a preposition right after the verb gives a PP frame,
// a later one an object and a PP.
void ReadSentenceFrames(const std::string& wordnet, FrameTable& table) {
    // Sentence number to sentence text, filled first because sentidx.vrb refers to the sentences
    // by number.
    std::map<int, std::string> sentences;
    {
        std::ifstream in(wordnet + "/sents.vrb");
        std::string line;
        while (std::getline(in, line)) {
            const size_t space = line.find(' ');
            if (space != std::string::npos) sentences[std::atoi(line.substr(0, space).c_str())] = line.substr(space + 1);
        }
    }
    std::ifstream in(wordnet + "/sentidx.vrb");
    std::string line;
    while (std::getline(in, line)) {
        // A line is a sense key, a space and a comma-separated list of sentence numbers. The verb
        // is the part of the key before the percent sign.
        const size_t percent = line.find('%');
        const size_t space = line.find(' ');
        if (percent == std::string::npos || space == std::string::npos) continue;
        const std::string verb = line.substr(0, percent);
        if (verb.find('_') != std::string::npos) continue;
        std::stringstream numbers(line.substr(space + 1));
        std::string n;
        while (std::getline(numbers, n, ',')) {
            auto it = sentences.find(std::atoi(n.c_str()));
            if (it == sentences.end()) continue;
            std::istringstream words(it->second);
            std::vector<std::string> tokens;
            std::string t;
            while (words >> t) tokens.push_back(t);
            // "%s" marks the place of the verb and must be a token of its own; a sentence without
            // it gives no frame.
            auto at = std::find(tokens.begin(), tokens.end(), "%s");
            if (at == tokens.end()) continue;
            // In "They %s to the park" the preposition follows the verb at once and gives PP:to.
            // In "They %s the box from the car" words stand between, which are taken as the
            // object: NP:OBJ PP:from. Only the first listed preposition counts.
            for (auto w = at + 1; w != tokens.end(); ++w) {
                if (!kSentencePrepositions.count(*w)) continue;
                if (w == at + 1) table.Add(verb, {"PP:" + *w});
                else table.Add(verb, {"NP:OBJ", "PP:" + *w});
                break;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!ParseArgs(argc, argv, args)) {
        std::printf("usage: dvmkframes --data DIR --frames FILE [--wordnet DIR] [--out DIR]\n");
        return 2;
    }
    try {
        auto* eng = new CEngLanguageModule;
        // The English module serves as both sides of the pair, since only its lexicon and tagger
        // are needed.
        SetUpLanguagePair(CString(args.data.c_str()), eng, eng, LOAD_LEXICON);
        if (!eng->GetTagger() || !eng->GetLexicon()) {
            std::printf("dvmkframes: the English lexicon in %s/Eng could not be loaded\n", args.data.c_str());
            return 1;
        }
        FrameTable hand, wordnet;
        const int handLines = ReadHandFrames(args.frames, hand);
        if (handLines < 0) return 1;
        ReadWordNetFrames(args.wordnet + "/data.verb", wordnet);
        ReadSentenceFrames(args.wordnet, wordnet);

        // Hand frames first, then WordNet's; verbs in lemma (byte) order.
        FrameTable all;
        for (const auto& [verb, frames] : hand.frames)
            for (const Frame& f : frames) all.Add(verb, f);
        for (const auto& [verb, frames] : wordnet.frames)
            for (const Frame& f : frames) all.Add(verb, f);

        FrameBuilder builder(eng);
        CUnPackDB db;
        db.CreateDataFile((args.out + "/Ang.phr").c_str());
        db.CreateIndexFile((args.out + "/Ang.idx").c_str());
        // Sequence numbers count the records in the order they are added, before the database is
        // sorted.
        std::map<std::string, int> firstSequence;  // verb -> sequence number of its first record
        int sequence = 0, verbs = 0, unknown = 0, skippedFrames = 0;
        for (const auto& [verb, frames] : all.frames) {
            const int lexeme = builder.Lexeme(verb, ID_VERB);
            // A verb without a verb lexeme is dropped with all its frames, before any tree is
            // built.
            if (!lexeme) {
                ++unknown;
                continue;
            }
            bool any = false;
            for (const Frame& frame : frames) {
                CParseTree* tree = builder.Build(lexeme, frame);
                if (!tree) {
                    ++skippedFrames;
                    continue;
                }
                std::vector<CParseTree*> leaves;
                tree->CollectLeaves(leaves);
                std::vector<int> ids;
                // The record is indexed under the lexemes of its leaves, cut to their low 20 bits.
                // Open slots carry 0 and add nothing: for NP:OBJ PP:to the ids are those of the
                // verb and of "to".
                for (CParseTree* leaf : leaves)
                    if (int id = leaf->GetLexemeId() & 0xFFFFF) ids.push_back(id);
                // Taken before the counter moves on. Rejected frames do not advance it, so this is
                // the verb's first stored record even when its first frame was skipped.
                if (!any) firstSequence[verb] = sequence;
                any = true;
                db.Add(new CUnPackEntry(lexeme & 0xFFFFF, tree), ids, true);
                ++sequence;
            }
            if (any) ++verbs;
        }
        std::vector<int> numbers;
        // Sorting moves the records; numbers then gives the new number for each old sequence
        // number, so the quick index can be written only after this.
        db.Sort(&numbers);
        db.SaveIndex();

        CTransducer quick;
        quick.SetReport(nullptr);
        for (const auto& [verb, seq] : firstSequence) {
            char hex[16];
            // The quick index maps a verb to its record number in hexadecimal: record 26 is
            // written as "1a".
            std::snprintf(hex, sizeof hex, "%x", numbers[static_cast<size_t>(seq)]);
            quick.AddWord(verb.c_str(), hex, 1);
        }
        quick.Write((args.out + "/Ang_quick.idx").c_str());
        std::printf("dvmkframes: %d hand frame lines; %d verbs with %d frames; %d verbs not in the lexicon; "
                    "%d frames naming unknown words\n",
                    handLines, verbs, sequence, unknown, skippedFrames);
        for (const auto& [slot, count] : builder.GetUnknownWords())
            std::printf("dvmkframes: %d frames skipped: no word for %s\n", count, slot.c_str());
        ReleaseLanguagePair();
    } catch (CException* e) {
        char text[512] = "";
        e->GetErrorMessage(text, sizeof text);
        // The exception is thrown as a pointer and must be released by hand, after its message has
        // been copied out.
        e->Delete();
        std::printf("dvmkframes: %s\n", text);
        return 1;
    }
    return 0;
}
