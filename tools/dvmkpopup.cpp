// dvmkpopup: writes the pop-up dictionary's files from the built lexicons and
// bilingual dictionaries of a data folder.
//
//   dvmkpopup --data DIR
//
// Writes DIR/Eng/Eng.str and DIR/Pol/Pol.str (word lists of every headword
// with a translation or named as one, with its forms), DIR/EngPol/EngPol.str
// and DIR/PolEng/PolEng.str (translation links), DIR/Eng/EngPhrases.str and
// DIR/Pol/PolPhrases.str (the phrases the links name) and DIR/Eng/Eng.lex and
// DIR/Pol/Pol.lex (the headwords in the order of the word list box).
#include "DvDictCommon.h"

#include "BilingualDictionaryFile.h"
#include "DictionaryWriter.h"
#include "LexiconTransducer.h"
#include "PhraseDictionary.h"
#include "PopupDictLogic.h"

#include <iostream>
#include <map>
#include <set>

using namespace dvdict;

namespace {

// Passed to the dictionary both when counting and when fetching translations. The two calls must
// use the same value, or the index i would run over a different list.
constexpr int kCategory = 40;    // every domain
constexpr size_t kMaxLinks = 12; // translations kept per headword

// The word-class kind the entry view names, from a lexicon's word class.
uint16_t KindOfClass(Lang lang, int wordClass)
{
    // Indexed by the lexicon's word class, and the two languages number their classes differently:
    // class 4 gives 7 for English but 8 for Polish.
    static const uint16_t english[] = {0, 1, 2, 3, 7, 4, 6, 7, 5, 6, 7, 10, 11, 13, 15, 12, 6};
    static const uint16_t polish[] = {0, 1, 2, 3, 8, 5, 11, 12, 15, 13, 6, 4, 3, 5, 14, 14};
    if (wordClass < 0)
        return 0;
    // The bounds 17 and 16 are the lengths of the tables and must change with them. A class
    // outside the table gives 0, like an unset one.
    if (lang == kEng)
        return wordClass < 17 ? english[wordClass] : 0;
    return wordClass < 16 ? polish[wordClass] : 0;
}

// All that is gathered for one language. Each side is the source of one direction and the target
// of the other, so both CollectLinks calls add to it. WriteSide then fills wordId and display,
// which WriteLinks relies on.
struct Side {
    Lang lang;
    const char* code;
    // A set, because a lexeme can be reached as a source and many times as a target but must be
    // written once.
    std::set<int> lexemes;                      // headwords to write
    // The number is the index of the text in phrases, so the two members have to grow together.
    std::map<std::string, uint32_t> phraseNumber; // phrase text -> number
    std::vector<std::string> phrases;
    std::map<int, uint32_t> wordId;             // lexeme -> word id after the sort
    std::vector<std::string> display;           // word id -> citation form
};

// A link before word ids exist. It holds lexeme indexes, which WriteLinks exchanges for word ids
// once both word lists are built.
struct PendingLink {
    int sourceLexeme;
    bool phrase;
    int target; // lexeme, or phrase number
};

// Besides returning the links of one direction, this registers the headwords of both sides and the
// target's phrases. The phrase dictionary passed in must be that of the target language.
std::vector<PendingLink> CollectLinks(Lexicons& lexicons, CBilingualDictionaryFile& dictionary, CPhraseDictionary& phrases,
                                      Side& source, Side& target)
{
    std::vector<PendingLink> links;
    const int count = lexicons.LexemeCount(source.lang);
    for (int lexeme = 0; lexeme < count; ++lexeme) {
        const DWORD id = static_cast<DWORD>(LexemeId(source.lang, lexeme));
        const int n = dictionary.GetTranslationCount(id, kCategory);
        if (n <= 0)
            continue;
        // Targets already linked for this headword. The flag keeps lexeme 5 and phrase 5 apart,
        // and because the loop limit is the size of this set, repeats do not use up any of the
        // kMaxLinks places.
        std::set<std::pair<bool, int>> seen;
        for (int i = 0; i < n && seen.size() < kMaxLinks; ++i) {
            const CBilingualTranslation t = dictionary.GetTranslationEntry(id, i, kCategory);
            if (IsPhraseId(t.target)) {
                if (!phrases.IsOpen())
                    continue;
                int kind = 0;
                std::vector<int> words;
                const std::string text = phrases.GetPhrase(static_cast<int>(t.target), kind, words).GetString();
                if (text.empty())
                    continue;
                // The same text gets the same number for every headword: the first phrase is 0,
                // the next new one 1, and a repeat of the first finds 0 again. The number is taken
                // from the size before the text is appended.
                auto [it, added] = target.phraseNumber.emplace(text, static_cast<uint32_t>(target.phrases.size()));
                if (added)
                    target.phrases.push_back(text);
                // A phrase numbered above 0x7FFFF (524287) gets no link, nor does one already
                // linked from this headword.
                if (it->second > 0x7FFFF || !seen.insert({true, static_cast<int>(it->second)}).second)
                    continue;
                links.push_back({lexeme, true, static_cast<int>(it->second)});
            } else {
                const int targetLexeme = static_cast<int>(t.target & kIdIndexMask);
                if (!seen.insert({false, targetLexeme}).second)
                    continue;
                // A translation becomes a headword of the other side even if it has no
                // translations of its own, because a word link needs a word id to point to.
                target.lexemes.insert(targetLexeme);
                links.push_back({lexeme, false, targetLexeme});
            }
        }
        if (!seen.empty())
            source.lexemes.insert(lexeme);
    }
    return links;
}

// The headwords of a side with their forms: the stem is the longest start
// that the lemma shares with its forms (forms that begin otherwise are left
// out: the format builds every form on the stem).
std::vector<popupwriter::Headword> MakeHeadwords(Lexicons& lexicons, Side& side, size_t& formsSeen)
{
    std::vector<popupwriter::Headword> words;
    CLexicon& lexicon = lexicons.Get(side.lang);
    // All forms can be asked for only from this kind of lexicon. With another kind the cast gives
    // null and each headword is written with its lemma alone.
    auto* transducer = dynamic_cast<CTransducerLexicon*>(&lexicon);
    for (int lexeme : side.lexemes) {
        char text[512];
        const char* lemmaText = lexicon.GetLemma(lexeme, text, sizeof text);
        // A lexeme without a lemma is left out here, gets no word id, and its links are then
        // skipped in WriteLinks.
        if (!lemmaText || !*lemmaText)
            continue;
        const std::string lemma = lemmaText;
        std::vector<std::string> forms;
        if (transducer) {
            CStringArray all;
            transducer->GetAllForms(lexeme, all);
            for (int i = 0; i < all.GetSize(); ++i) {
                const std::string f = all[i].GetString();
                // The equal first byte guarantees a stem of at least one byte. A form that begins
                // differently would shrink the shared stem to nothing.
                if (!f.empty() && f != lemma && f[0] == lemma[0])
                    forms.push_back(f);
            }
        }
        formsSeen += forms.size() + 1;
        // Starts as the whole lemma and shrinks with each form. For "make" with "makes", "made"
        // and "making" it ends as "ma", and the endings are "ke", "kes", "de" and "king".
        size_t stem = lemma.size();
        for (const std::string& f : forms) {
            size_t common = 0;
            while (common < stem && common < f.size() && f[common] == lemma[common])
                ++common;
            stem = common;
        }
        popupwriter::Headword h;
        h.stem = lemma.substr(0, stem);
        // Code 0 marks the lemma and 1 any other form. WriteSide looks for code 0 to rebuild the
        // citation form.
        h.forms.push_back({0, lemma.substr(stem)});
        for (const std::string& f : forms)
            h.forms.push_back({1, f.substr(stem)});
        int pattern = 0, wordClass = -1;
        lexicon.GetMorphInfo(lexeme, pattern, wordClass);
        h.info = KindOfClass(side.lang, wordClass);
        // The key carries the lexeme index through the building of the word list, so that
        // WriteSide can tell which lexeme ended up at which position.
        h.key = static_cast<uint32_t>(lexeme);
        words.push_back(std::move(h));
    }
    return words;
}

// Writes the word list, the sorted headword list and the phrases of one language. It must run for
// both sides before WriteLinks, which reads the wordId maps filled here.
bool WriteSide(Lexicons& lexicons, Side& side, const std::string& data)
{
    size_t formsSeen = 0;
    std::vector<popupwriter::Headword> words = MakeHeadwords(lexicons, side, formsSeen);
    popupwriter::WordListReport report;
    const popupwriter::Bytes list = popupwriter::BuildWordList(words, &report);
    side.display.assign(words.size(), std::string());
    for (size_t i = 0; i < words.size(); ++i) {
        // The position in the built list is the word id. The vector must not be reordered after
        // this, or the ids in the links would name other words.
        side.wordId[static_cast<int>(words[i].key)] = static_cast<uint32_t>(i);
        for (const auto& f : words[i].forms)
            if (f.first == 0) {
                side.display[i] = words[i].stem + f.second;
                break;
            }
    }
    std::vector<uint32_t> order(words.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<uint32_t>(i);
    // Sorts the ids and leaves the words in place. Both languages use the Polish order on
    // lower-case text, and words that compare equal stay in word id order.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return PolishCompare(LowerCp1250(side.display[a]), LowerCp1250(side.display[b])) < 0;
    });
    // The phrases keep their order, because their index is the number that the links already hold.
    std::vector<std::vector<popupwriter::PhrasePart>> phrases;
    for (const std::string& p : side.phrases)
        phrases.push_back(popupwriter::LiteralPhrase(p));
    const std::string folder = data + "/" + side.code + "/" + side.code;
    if (!popupwriter::WriteBytes(folder + ".str", list) || !popupwriter::WriteBytes(folder + ".lex", popupwriter::BuildLexiconList(order))
        || !popupwriter::WriteBytes(folder + "Phrases.str", popupwriter::BuildPhraseList(phrases))) {
        std::cerr << "dvmkpopup: cannot write " << folder << ".str\n";
        return false;
    }
    std::cout << side.code << ": " << report.written << " headwords, " << formsSeen << " forms, " << side.phrases.size()
              << " phrases; " << report.skipped << " left out, " << report.reduced << " with forms dropped ("
              << report.droppedForms << " forms)\n";
    return true;
}

// Replaces lexeme indexes by word ids. A link is dropped if its source or its target word did not
// make it into a word list.
bool WriteLinks(const std::vector<PendingLink>& pending, Side& source, Side& target, const std::string& path)
{
    std::vector<popupwriter::Link> links;
    for (const PendingLink& p : pending) {
        auto s = source.wordId.find(p.sourceLexeme);
        if (s == source.wordId.end())
            continue;
        popupwriter::Link link;
        link.source = s->second;
        link.phrase = p.phrase;
        if (p.phrase) {
            // Phrase numbers were final when the links were collected, so they need no lookup.
            link.target = static_cast<uint32_t>(p.target);
        } else {
            auto t = target.wordId.find(p.target);
            if (t == target.wordId.end())
                continue;
            link.target = t->second;
        }
        links.push_back(link);
    }
    if (!popupwriter::WriteBytes(path, popupwriter::BuildTranslationLinks(links))) {
        std::cerr << "dvmkpopup: cannot write " << path << "\n";
        return false;
    }
    std::cout << path.substr(path.rfind('/') + 1) << ": " << links.size() << " links\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string data;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--data")
            data = argv[i + 1];
    if (data.empty()) {
        std::cerr << "usage: dvmkpopup --data DIR\n";
        return 2;
    }
    try {
        Lexicons lexicons(data);
        CBilingualDictionaryFile engPol, polEng;
        if (engPol.Open("EngPol", (data + "/EngPol/EngPol.wrd").c_str()) != 0
            || polEng.Open("PolEng", (data + "/PolEng/PolEng.wrd").c_str()) != 0) {
            std::cerr << "dvmkpopup: cannot open the bilingual dictionaries in " << data << "\n";
            return 1;
        }
        CPhraseDictionary engPhrases, polPhrases;
        // Phrases are optional: a failure is reported and the work goes on. If the Polish file
        // throws, the English one is not tried, and CollectLinks passes over phrases of a
        // dictionary that is not open.
        try {
            polPhrases.Open((data + "/Pol/Pol").c_str(), "Pol");
            engPhrases.Open((data + "/Eng/Eng").c_str(), "Eng");
        } catch (CStrException* e) {
            std::cerr << "dvmkpopup: " << e->GetMessage().GetString() << " (phrases left out)\n";
            delete e;
        }
        Side eng{kEng, "Eng", {}, {}, {}, {}, {}}, pol{kPol, "Pol", {}, {}, {}, {}, {}};
        const std::vector<PendingLink> engPolLinks = CollectLinks(lexicons, engPol, polPhrases, eng, pol);
        // Both directions are collected before anything is written, since each call can still add
        // headwords to either side.
        const std::vector<PendingLink> polEngLinks = CollectLinks(lexicons, polEng, engPhrases, pol, eng);
        // The order matters: both word lists come first because they assign the ids for the links.
        // The chain stops at the first failure, which the called function has already reported.
        if (!WriteSide(lexicons, eng, data) || !WriteSide(lexicons, pol, data)
            || !WriteLinks(engPolLinks, eng, pol, data + "/EngPol/EngPol.str")
            || !WriteLinks(polEngLinks, pol, eng, data + "/PolEng/PolEng.str"))
            return 1;
    } catch (const std::exception& e) {
        std::cerr << "dvmkpopup: " << e.what() << "\n";
        return 1;
    } catch (CStrException* e) {
        std::cerr << "dvmkpopup: " << e->GetMessage().GetString() << "\n";
        delete e;
        return 1;
    }
    return 0;
}
