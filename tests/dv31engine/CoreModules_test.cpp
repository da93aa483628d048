// Tests of the edition 3.1 module look-ups: Polish part-of-speech codes,
// ident resolution and user-dictionary phrase candidates.
#include "EngineHost31.h"
#include "LanguageModule31.h"

#include "CategoryIds.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"
#include "Tagger.h"
#include "model/CategoryFakeModule.h"
#include "model/FakeLexicon.h"
#include "LanguagePair31.h"
#include "TreeTools31.h"

#include "CException.h"
#include "Lexicon.h"
#include "ModuleFactories.h"
#include "WordTagger.h"
#include "LanguageModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// The whole code has to match, whatever its case: "adv" gives 3, "ADVP" is not cut down to it but
// gives 12, and "ADVERB" matches nothing and gives 0.
TEST(PosCodes31, WholeCodeIgnoringCase) {
    struct Row {
        const char* name;
        const char* code;
        int index;
    } rows[] = {
        {"small letters", "adv", 3}, {"longer code", "ADVP", 12}, {"longer word", "ADVERB", 0},
        {"acronym", "Acr", 15},       {"empty", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Edition31::GetPolishPosCodeIndex(row.code), row.index);
    }
    // The English codes are looked up apart from the Polish ones: ADV, known there as 3, is
    // unknown here.
    EXPECT_EQ(Edition31::GetEnglishPosCodeIndex("ADV"), 0);
}

// Readings of lemmas: {lexeme, category, reflexive}.
class ScriptTagger : public CAbstractTagger {
public:
    struct Reading {
        int lexeme;
        int category;
        bool reflexive;
    };
    // Lemma to readings, kept in list order because the resolvers may have to choose among
    // several.
    std::map<std::string, std::vector<Reading>> words;
    int AnalyseWord(const char* word, CParseTree* node) override {
        auto it = words.find(word);
        if (it == words.end()) return tsNoReading;
        for (const Reading& r : it->second) {
            auto* form = new CSyntForm;
            form->SetLexemeId(r.lexeme);
            form->SetCategory(r.category);
            auto* morph = new CMorphForm;
            // The value 154 under 119 is what marks a reading as reflexive. A reading that is not
            // reflexive still gets its morphological form, only without this value.
            if (r.reflexive) morph->SetValue(119, 154);
            form->GetMorphForms().push_back(morph);
            node->GetSyntForms().push_back(form);
        }
        return tsOk;
    }
    int AnalyseUnknownWord(const char*, CParseTree*, bool) override { return 0; }
    void AnalyseLexeme(int, CParseTree*) override {}
};

// The text after the hyphen is the lemma and the part before it sets the condition. VZ-bac wants
// the reflexive reading and gets 0x10200003, while VN-bac and V-bac get 0x10200002.
TEST(Idents31, PolishVerbs) {
    ScriptTagger tagger;
    // The first reading has category 21, so it is passed over for each of the three idents
    // although it comes first.
    tagger.words["bac"] = {{0x10200001, 21, false}, {0x10200002, 12, false}, {0x10200003, 12, true}};
    // With a single verb reading the reflexive condition is dropped: VZ-isc still gives
    // 0x10200009, though the reading is not reflexive.
    tagger.words["isc"] = {{0x10200009, 12, false}};
    struct Row {
        const char* name;
        const char* ident;
        int id;
    } rows[] = {
        {"reflexive", "VZ-bac", 0x10200003},     {"not reflexive", "VN-bac", 0x10200002},
        {"plain", "V-bac", 0x10200002},          {"single reading reflexive", "VZ-isc", 0x10200009},
        {"single reading plain", "V-isc", 0x10200009}, {"unknown lemma", "V-xyz", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Edition31::ResolvePolishVerbIdent(&tagger, row.ident), row.id);
    }
}

// The ident comes without its I-E prefix. It is split at the underscore, and the reading of the
// lemma with the named category is chosen, so NOUN_run passes over the verb and gives 0x20200005.
// Failure is 1 here, where the Polish resolver gives 0.
TEST(Idents31, EnglishCategoryAndLemma) {
    ScriptTagger tagger;
    tagger.words["run"] = {{0x20200004, ID_VERB, false}, {0x20200005, ID_NOUN, false}};
    EXPECT_EQ(Edition31::ResolveEnglishIdent(&tagger, "NOUN_run"), 0x20200005);
    EXPECT_EQ(Edition31::ResolveEnglishIdent(&tagger, "VERB_run"), 0x20200004);
    EXPECT_EQ(Edition31::ResolveEnglishIdent(&tagger, "NOUN"), 1);
    EXPECT_EQ(Edition31::ResolveEnglishIdent(&tagger, "ADJ_run"), 1);
}

// Spells every lexeme as the word it was given.
class WordLexicon : public fake::FakeLexicon {
public:
    explicit WordLexicon(const char* word) : m_word(word) {}
    const char* GetWord(int, int, char* text, int size, bool) override {
        std::snprintf(text, static_cast<size_t>(size), "%s", m_word);
        return text;
    }

private:
    const char* m_word;
};

// The way back from an id to its ident: the lexicon spells the lexeme, the tagger analyses that
// word, and the reading with the same id supplies the category name. If no reading has the id, or
// its category is 0, the name CONCEPT stands in.
TEST(Idents31, EnglishIdentText) {
    ScriptTagger tagger;
    tagger.words["run"] = {{0x20200004, ID_VERB, false}, {0x20200005, ID_NOUN, false}};
    tagger.words["odd"] = {{0x20200007, 0, false}};
    struct Row {
        const char* name;
        const char* lemma;
        int id;
        const char* text;
    } rows[] = {
        {"reading of the same index", "run", 0x20200005, "I-ENOUN_run"},
        {"no reading of the index", "run", 0x20200009, "I-ECONCEPT_run"},
        {"reading without a category", "odd", 0x20200007, "I-ECONCEPT_odd"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WordLexicon lexicon(row.lemma);
        EXPECT_EQ(std::string(Edition31::GetEnglishIdentText(&lexicon, &tagger, row.id)), row.text);
    }
}

// Two nouns spelled "zamek": lexemes 1 and 2; only 2 has a partner (3).
class HomonymLexicon : public fake::FakeLexicon {
public:
    // Lexeme 2 leads to lexeme 3 by derivation 5. Lexeme 1 gets none, so it can reach 3 only
    // through its homonym.
    HomonymLexicon() { AddDerivation(2, 3, 5); }
    int LookupWord(const char* word, std::vector<int>& lexemes, std::vector<int>& forms, int) override {
        lexemes.clear();
        forms.clear();
        if (std::string(word) == "zamek") lexemes = {1, 2};
        // The two lists run in parallel, so each lexeme gets a form entry, here 0.
        forms.assign(lexemes.size(), 0);
        return static_cast<int>(lexemes.size());
    }
    const char* GetLemma(int, char* text, int size) override {
        std::snprintf(text, static_cast<size_t>(size), "zamek");
        return text;
    }
};

// Every lexeme is a noun spelled "zamek".
class NounTagger : public CAbstractTagger {
public:
    int AnalyseWord(const char*, CParseTree*) override { return tsNoReading; }
    int AnalyseUnknownWord(const char*, CParseTree*, bool) override { return 0; }
    // Gives a homonym its category when only its lexeme id is known, which the derivation needs in
    // order to compare it with the node. The form is handed over to the node.
    void AnalyseLexeme(int id, CParseTree* node) override {
        auto* form = new CSyntForm;
        form->SetLexemeId(id);
        form->SetCategory(ID_NOUN);
        node->SetSyntForm(form);
        node->SetText("zamek");
    }
};

// Lexicon and tagger are borrowed from the test, which must keep them alive until the pair is
// released.
class LexiconModule : public FakeLanguageModule {
public:
    LexiconModule(CLexicon* lexicon, CAbstractTagger* tagger)
        : FakeLanguageModule(0x10000000, "Pol", 'P'), m_lexicon(lexicon), m_tagger(tagger) {}
    CLexicon* GetLexicon() const override { return m_lexicon; }
    CAbstractTagger* GetTagger() const override { return m_tagger; }

private:
    CLexicon* m_lexicon;
    CAbstractTagger* m_tagger;
};

TEST(Derivation31, HomonymWithAPartner) {
    HomonymLexicon lexicon;
    NounTagger tagger;
    // DeriveLexeme takes only a node, so it has to find the lexicon and tagger through the modules
    // of the current pair.
    Edition31::SetUpLanguagePair("data", new FakeLanguageModule(0x20000000, "Eng", 'E'),
                                 new LexiconModule(&lexicon, &tagger), 0);
    struct Row {
        const char* name;
        int lexeme;
        int category;
        int derived;
    } rows[] = {
        {"partner of the homonym", 0x10200001, ID_NOUN, 0x10200003},
        {"homonym of another category", 0x10200001, ID_VERB, 0},
        {"own partner first", 0x10200002, ID_NOUN, 0x10200003},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Traced for 0x10200001 as a noun: it has no partner of its own, its lemma "zamek" leads
        // to lexemes 1 and 2, 2 is a noun as well, and its partner 3 gives 0x10200003. As a verb
        // the node matches no homonym and the result is 0.
        std::unique_ptr<CParseTree> node(CreateTreeNode(row.lexeme, row.category, 0, nullptr));
        EXPECT_EQ(Edition31::TreeTools::DeriveLexeme(node.get(), 5, true), row.derived);
        // A derivation found is also written into the node. Without one the node keeps its lexeme.
        EXPECT_EQ(node->GetLexemeId(), row.derived ? row.derived : row.lexeme);
    }
    // Called while the lexicon and tagger, locals of this test, still exist.
    Edition31::ReleaseLanguagePair();
}

// Stands for the user dictionaries: it answers two phrases, and only for the English code. The
// value 7 of a hit must come back as the part of speech of the match.
class PhraseHost : public Edition31::CUserDictionaryHost {
public:
    int FindPartOfSpeech(const char*, int) override { return -1; }
    bool FindSource(const char* text, int code, Edition31::CUserDictHit& hit) override {
        if (code != Edition31::kUserDictEnglish) return false;
        const std::string t = text;
        if (t == "New York" || t == "New York City") {
            // The index differs between the two phrases, 8 for "New York" and 13 for "New York
            // City", so they remain distinct entries.
            hit.index = static_cast<int>(t.size());
            hit.value = 7;
            hit.text = "Nowy Jork";
            return true;
        }
        return false;
    }
    int PartOfSpeechToCategory(int, int) override { return 0; }
};

// Phrases are built from the word at position 0 onwards and each is offered to the host. "New
// York" and "New York City" are hits, giving the word counts 2 and 3, while adding "now" finds
// nothing.
TEST(UserPhrases31, CandidatesOfTwoOrMoreWords) {
    PhraseHost host;
    Edition31::SetUserDictionaryHost(&host);
    const Edition31::CEngineSettings saved = Edition31::GetEngineSettings();
    const std::vector<CString> texts = {"New", "York", "City", "now"};
    struct Row {
        const char* name;
        bool on;
        int source;
        std::vector<int> wordCounts;
    } rows[] = {
        {"setting off", false, 0x20000000, {}},
        {"English source", true, 0x20000000, {2, 3}},
        {"other direction's code", true, 0x10000000, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Edition31::GetEngineSettings().userDictionariesOn = row.on;
        std::vector<CPhraseMatch> out;
        Edition31::AppendUserDictionaryPhrases(texts, 0, row.source, out);
        std::vector<int> counts;
        for (const CPhraseMatch& m : out) {
            counts.push_back(m.GetWordCount());
            EXPECT_EQ(m.m_kind, 0x80);
            EXPECT_EQ(m.m_start, 0);
            EXPECT_EQ(m.m_partOfSpeech, 7);
        }
        EXPECT_EQ(counts, row.wordCounts);
    }
    Edition31::GetEngineSettings() = saved;
    // The host is a local, so the global pointer to it must be cleared before the test ends.
    Edition31::SetUserDictionaryHost(nullptr);
}

}  // namespace

TEST(CoreModules31, MissingTransducerFileLeavesOnlyTheLexiconEmpty) {
    // The built data folder without the transducer files: the shared modules
    // stop at the transducer; those of this edition keep their lexicon
    // without words and still load the tagger, semantic data, verb frames,
    // feature strategy and phrases.
    const std::filesystem::path data = DATA_DIR;
    if (!std::filesystem::exists(data / "Eng" / "Eng.tdf") || !std::filesystem::exists(data / "Pol" / "Pol.tdf"))
        GTEST_SKIP() << "no built data in " << DATA_DIR;
    const std::string folder = ::testing::TempDir() + "/no_tdf_" + std::to_string(::getpid());
    // Links every entry of the two language folders except Eng.tdf and Pol.tdf, so the real data
    // stays untouched and the transducer is the one thing absent.
    for (const char* language : {"Eng", "Pol"}) {
        std::filesystem::create_directories(folder + "/" + language);
        for (const auto& entry : std::filesystem::directory_iterator(data / language))
            if (entry.path().filename() != std::string(language) + ".tdf")
                std::filesystem::create_symlink(entry.path(), folder + "/" + language + "/" + entry.path().filename().string());
    }
    const int flags = LOAD_LEXICON | LOAD_PHRASES | LOAD_VERB_FRAMES;
    // Set before the pair, because the taggers are made while the modules load.
    SetTaggerFactory(&CreateWordTagger);
    // Set up as the program sets them up: the taggers find their lexicon
    // through the pair's modules.
    auto* english = new Edition31::CEngLanguageModule31;
    auto* polish = new Edition31::CPolLanguageModule31;
    ASSERT_NO_THROW(Edition31::SetUpLanguagePair(folder.c_str(), english, polish, flags));
    struct Row {
        const char* name;
        CLanguageModuleBase* module;
        const char* word;
    } rows[] = {{"English", english, "house"}, {"Polish", polish, "dom"}};
    // A lexicon object must exist and accept a look-up even without words. Ordinary words such as
    // "house" and "dom" then find no lexeme, while tagger, strategy and phrases are present in
    // both modules.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.module->GetLexicon(), nullptr);
        std::vector<int> lexemes, forms;
        row.module->GetLexicon()->LookupWord(row.word, lexemes, forms, 4);
        EXPECT_TRUE(lexemes.empty());
        EXPECT_NE(row.module->GetTagger(), nullptr) << row.module->GetLoadError().GetString();
        EXPECT_NE(row.module->GetStrategy(), nullptr);
        EXPECT_NE(row.module->GetPhrasesDatabase(), nullptr);
    }
    // Verb frames are checked for the English module alone.
    EXPECT_NE(english->GetVerbFrameDb(), nullptr);
    Edition31::ReleaseLanguagePair();
    // The counterpart: the shared English module is loaded from the same folder with the same
    // flags and must throw. The pair of this edition has been released by then.
    CEngLanguageModule shared;
    bool threw = false;
    try {
        shared.Load(folder.c_str(), flags);
    } catch (CException* e) {
        e->Delete();
        threw = true;
    }
    EXPECT_TRUE(threw);
    // Removes the links themselves and not the data files they point to.
    std::filesystem::remove_all(folder);
}
