// Tests of the English and Polish language modules: own category tables, word
// classes, ident resolution, concept idents, loading and ownership.
#include "EngLanguageModule.h"
#include "PolLanguageModule.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "Lexicon.h"
#include "ModuleCategoryTables.h"
#include "ModuleFactories.h"
#include "MorphStore.h"
#include "PhraseDatabase.h"
#include "PhraseDictionary.h"
#include "SemanticNet.h"
#include "StrException.h"
#include "UnPackDb.h"
#include "lexicons/LexiconTestFiles.h"
#include "lexicons/PhraseTestUtil.h"
#include "model/FakeLexicon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

using fake::FakeTagger;

// ---- doubles ------------------------------------------------------------------

struct FakeStrategy {
    // The language is all the tests need to tell which module a strategy was made for.
    int language;
};
// The factory takes plain functions, which cannot carry state, so the counters are globals. The
// fixture resets them before each test.
int g_strategiesMade = 0;
// A multiset, not a set, so that deleting the same address twice shows as a count of 2.
std::multiset<const void*> g_strategiesDeleted;

CFeatureStrategy* MakeStrategy(int language) {
    ++g_strategiesMade;
    // The object behind the CFeatureStrategy pointer is really a FakeStrategy. It may only be
    // passed around as a pointer; calling a member of CFeatureStrategy on it would be undefined.
    return reinterpret_cast<CFeatureStrategy*>(new FakeStrategy{language});
}
void DeleteStrategy(CFeatureStrategy* strategy) {
    g_strategiesDeleted.insert(strategy);
    // Cast back to the type it was created as, since deleting it through the other type would be
    // undefined.
    delete reinterpret_cast<FakeStrategy*>(strategy);
}
int StrategyLanguage(CFeatureStrategy* strategy) {
    // Gives 0 for null, so a test can compare the language without checking first that a strategy
    // is current.
    return strategy ? reinterpret_cast<FakeStrategy*>(strategy)->language : 0;
}

// A tagger that counts its destruction.
class CountedTagger : public FakeTagger {
public:
    CountedTagger(int language, int* destroyed) : FakeTagger(language), m_destroyed(destroyed) {}
    // The counter is reached by pointer and must outlive the tagger; the factory below passes a
    // global one.
    ~CountedTagger() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

int g_taggersDestroyed = 0;
CAbstractTagger* MakeCountedTagger(int language) { return new CountedTagger(language, &g_taggersDestroyed); }
// Throws a pointer to a heap object, in the style of MFC, so whoever catches it has to catch by
// pointer and call Delete. The text contains the class name that the load error is searched for.
CAbstractTagger* FailingTagger(int) { throw new CStrException("Brak leksykonu angielskiego przy tworzeniu CEngTagger"); }

// Lexicon that knows only lemmas of lexeme numbers.
class LemmaLexicon : public CLexicon {
public:
    // Keyed by the bare lexeme number, without language or sub-kind bits.
    std::map<int, std::string> lemmas;

    int LookupWord(const char*, std::vector<int>& lexemes, std::vector<int>& formCodes, int) override {
        // Both lists are emptied even though nothing is ever found, so a caller cannot mistake old
        // contents for readings.
        lexemes.clear();
        formCodes.clear();
        return 0;
    }
    int GetMorphInfo(int, int& pattern, int& wordClass) override { return pattern = wordClass = 0; }
    const char* GetWord(int, int, char* text, int size, bool) override { return GetLemma(0, text, size); }
    const char* GetLemma(int id, char* text, int size) override {
        // The mask keeps the low 20 bits, so a full id such as EngLex(7) and the plain number 7
        // find the same lemma.
        auto it = lemmas.find(id & 0xfffff);
        // An unknown lexeme gives an empty text, and a long lemma is cut to the buffer and still
        // terminated.
        std::snprintf(text, static_cast<size_t>(size), "%s", it == lemmas.end() ? "" : it->second.c_str());
        return text;
    }
    int GetFlexionSet(int, std::vector<int>& formCodes) override { formCodes.clear(); return 0; }
    int GetDerivation(int, int) override { return 0; }
    int GetDerivationBase(int, int) override { return 0; }
};

// Semantic data that knows a few names and records what it was asked.
class NameNet : public CSemanticNet {
public:
    std::map<std::string, int> ids;
    // Names are recorded as they arrive, before the prefix is stripped, so tests can see both
    // their spelling and the order of the attempts.
    std::vector<std::string> asked;
    CString GetName(int id) override {
        for (const auto& [name, value] : ids)
            if ((value & 0xfffff) == (id & 0xfffff))
                return CString(name.c_str());
        return CString();
    }
    int GetId(const char* name) override {
        asked.push_back(name);
        // As the semantic dictionary does: "N-person" looks up "person".
        auto it = ids.find(name[0] && name[1] == '-' ? name + 2 : name);
        // 1 is the answer for a name the data does not hold.
        return it == ids.end() ? 1 : it->second;
    }
    bool IsA(int, int) override { return false; }
    void GetRelated(int, int, std::vector<int>&) override {}
};

// Gives a test access to what a module owns.
template <class Module>
class Open : public Module {
public:
    // Reset deletes the part the module held before and makes it owner of the new one. The
    // explicit this-> is required because the base class depends on the template parameter.
    void GiveTagger(CAbstractTagger* tagger) { this->m_tagger.reset(tagger); }
    void GiveLexicon(CLexicon* lexicon) { this->m_lexicon.reset(lexicon); }
    void GiveSemantics(CSemanticNet* net) { this->m_semantics.reset(net); }
};

constexpr int kEng = kEnglishLanguageId;
constexpr int kPol = kPolishLanguageId;
// A full lexeme id combines the language, the sub-kind and the number in the low 20 bits.
int EngLex(int n) { return kEng | kSubKindLexeme | n; }
int PolLex(int n) { return kPol | kSubKindLexeme | n; }

// Installs an English (source) and Polish (target) module pair with the
// counting strategy factory; releases everything afterwards.
class ModulePairTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory has to be in place before the modules are created and set up, so that every
        // strategy passes through the counting functions from the start.
        SetFeatureStrategyFactory(MakeStrategy, DeleteStrategy);
        g_strategiesMade = 0;
        g_strategiesDeleted.clear();
        g_taggersDestroyed = 0;
        english = new Open<CEngLanguageModule>;
        polish = new Open<CPolLanguageModule>;
        // With flags 0 no data is loaded: the modules have neither lexicon nor tagger, and a test
        // adds just the parts it needs.
        SetUpLanguagePair(dir.Path().c_str(), english, polish, 0);
    }
    void TearDown() override {
        // The pair goes first, while DeleteStrategy is still installed; strategies released after
        // the factory is cleared would not reach the function that matches their creation.
        ReleaseLanguagePair();
        SetFeatureStrategyFactory(nullptr, nullptr);
        SetTaggerFactory(nullptr);
    }

    lextest::TempDir dir;
    // Both pointers dangle once the pair is released, so a test that releases it early has to
    // assign new modules.
    Open<CEngLanguageModule>* english = nullptr;  // owned by the pair
    Open<CPolLanguageModule>* polish = nullptr;
};

// ---- category tables -------------------------------------------------------------

TEST(LanguageModuleTables, EveryRowStandsAtItsIdAndResolvesBothWays) {
    CEngLanguageModule english;
    CPolLanguageModule polish;
    struct Row {
        const char* name;
        CLanguageModuleBase* module;
        // The expected number of rows without the closing "!MAXNAMES" row.
        int count;
        int languageId;
    } rows[] = {{"English", &english, 97, kEng}, {"Polish", &polish, 138, kPol}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.module->GetCategoryCount(), row.count);
        const CCategoryEntry* table = row.module->GetCategoryTable();
        std::set<int> ids;
        for (int i = 0; i < row.count; ++i) {
            const CCategoryEntry& e = table[i];
            SCOPED_TRACE(e.name);
            // The mask keeps the upper 12 bits, which hold the language and the sub-kind. The low
            // 20 bits are the row's index.
            EXPECT_EQ(e.id & static_cast<int>(0xfff00000u), row.languageId | kSubKindOwnCategory);
            ids.insert(e.id);
            // The expected side is a std::string so that the texts are compared and not the
            // addresses.
            EXPECT_EQ(row.module->GetCategoryEntry(e.id & 0xfffff).name, std::string(e.name));
            EXPECT_EQ(row.module->NameToId(e.name, false, nullptr), e.id);
            EXPECT_EQ(std::string(row.module->IdToName(e.id)), e.name);
            EXPECT_EQ(row.module->GetIdKind(e.id), e.kind);
        }
        // As many distinct ids as rows, the smallest index 0 and the largest count - 1: together
        // these prove that the indexes fill the range without a hole, in whatever order the rows
        // stand.
        EXPECT_EQ(static_cast<int>(ids.size()), row.count);  // every index once
        EXPECT_EQ(*ids.begin() & 0xfffff, 0);
        EXPECT_EQ(*ids.rbegin() & 0xfffff, row.count - 1);
        // The closing row stands just behind the counted ones and can be read through the table
        // and through GetCategoryEntry.
        EXPECT_STREQ(table[row.count].name, "!MAXNAMES");
        EXPECT_STREQ(row.module->GetCategoryEntry(row.count).name, "!MAXNAMES");
        // An index beyond the closing row does not run off the table but gives the same entry as
        // index 2.
        EXPECT_EQ(row.module->GetCategoryEntry(row.count + 1).id, row.module->GetCategoryEntry(2).id);
        EXPECT_EQ(row.module->NameToId("NO-SUCH-NAME", false, nullptr), kCategoryError);
        // The closing row has a name but is no category, so its id does not resolve.
        EXPECT_EQ(std::string(row.module->IdToName(row.languageId | kSubKindOwnCategory | row.count)), "ERROR!");
    }
}

TEST(LanguageModuleTables, RowsOutOfIndexOrderKeepTheirOwnIds) {
    CEngLanguageModule english;
    CPolLanguageModule polish;
    // The static order puts F-LIST-Y before F-LIST-N and F-NMOS before F-MOS.
    EXPECT_EQ(std::string(english.GetCategoryTable()[20].name), "F-LIST-Y");
    EXPECT_EQ(english.NameToId("F-LIST-Y", false, nullptr), 0x20100015);
    EXPECT_EQ(english.NameToId("F-LIST-N", false, nullptr), 0x20100014);
    // Here position and index lie further apart: row 31 has index 34 (0x22), while index 31 (0x1F)
    // belongs to F-MOS.
    EXPECT_EQ(std::string(polish.GetCategoryTable()[31].name), "F-NMOS");
    EXPECT_EQ(polish.NameToId("F-NMOS", false, nullptr), 0x10100022);
    EXPECT_EQ(polish.NameToId("F-MOS", false, nullptr), 0x1010001F);
    EXPECT_EQ(polish.NameToId("...", false, nullptr), 0x1010003D);
    EXPECT_EQ(polish.NameToId("GENDER-LEX", false, nullptr), 0x10100067);
    EXPECT_EQ(english.NameToId("SEM-NATURAL_LANGUAGE-N", false, nullptr), 0x20100060);
    // The lookup helpers for the data tools agree with the modules.
    EXPECT_EQ(FindModuleCategoryId("NN-NNPS"), 0x20100040);
    EXPECT_STREQ(FindModuleCategoryName(0x10100066), "GEN-OBJ");
}

TEST(LanguageModuleTables, BuiltInNamesOnlyWhenAsked) {
    CEngLanguageModule english;
    EXPECT_EQ(english.NameToId("VERB", true, nullptr), ID_VERB);
    // The second argument decides whether built-in names count. Without it a module answers only
    // for its own table, and a shared name such as VERB is an error.
    EXPECT_EQ(english.NameToId("VERB", false, nullptr), kCategoryError);
    // A built-in id combined with the language bits is still found in the built-in table.
    EXPECT_EQ(std::string(english.IdToName(kEng | ID_VERB)), "VERB");
    EXPECT_EQ(english.GetIdKind(EngLex(5)), CK_LEXEME);
    EXPECT_EQ(english.GetIdKind(kEng | kSubKindPhrase | 5), CK_LEXEME);
    // Bits that form no known sub-kind give kind 0, not an error.
    EXPECT_EQ(english.GetIdKind(kEng | 0x500000 | 5), 0);
}

TEST_F(ModulePairTest, OwnIdsWalkTheirParentsIntoTheBuiltInTable) {
    const int progressiveY = 0x20100007, progressive = 0x20100006, symDm = 0x20100032, symDelim = 0x2010003B;
    struct Row {
        const char* name;
        int id, ancestor;
        bool isA;
        // The category directly below the ancestor on the way up from id. From progressiveY to
        // ID_F_MORPH the path passes progressive, so that is the branch. Under a direct parent the
        // branch is the id itself, and it is empty when id equals the ancestor or is unrelated to
        // it.
        std::vector<int> branch;
    } rows[] = {
        {"own parent", progressiveY, progressive, true, {progressiveY}},
        {"built-in grandparent", progressiveY, ID_F_MORPH, true, {progressive}},
        {"own chain", symDm, symDelim, true, {symDm}},
        {"built-in beyond the own chain", symDm, ID_DELIM, true, {symDelim}},
        {"walk continues in the built-in table", symDm, ID_SYNT_ELEM, true, {ID_DELIM}},
        {"unrelated", symDm, ID_VERB, false, {}},
        {"own id under itself", symDm, symDm, true, {}},
        {"top-level own row", 0x20100005, ID_F_MORPH, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // These global functions find the owning module through the installed pair, which is why
        // the test needs the fixture and not just two modules.
        EXPECT_EQ(IsCategoryA(row.id, row.ancestor), row.isA);
        EXPECT_EQ(GetCategoryBranch(row.id, row.ancestor), row.branch);
    }
    // Concepts depend on the semantic data. With none loaded, the answers are "no" and an empty
    // list instead of a failure.
    EXPECT_FALSE(english->IsA(kEng | kConceptBit | 3, kEng | kConceptBit | 4));
    EXPECT_TRUE(english->GetRelated(kEng | kConceptBit | 3, ID_NOUN).empty());
    // Names of both modules resolve through the id space.
    EXPECT_EQ(GetCategoryId("F-PROGRESSIVE-N"), 0x20100008);
    EXPECT_EQ(GetCategoryId("GEN-OBJ"), 0x10100066);
    EXPECT_EQ(std::string(GetCategoryName(0x10100066)), "GEN-OBJ");
}

// ---- word classes ------------------------------------------------------------------

TEST(LanguageModuleWordClasses, NumbersAndCategoriesBothWays) {
    CEngLanguageModule english;
    CPolLanguageModule polish;
    struct Row {
        const char* name;
        CLanguageModule* module;
        // The numbers belong to each language: the acronym is 14 in English and 15 in Polish, so a
        // number means nothing without its module.
        int number, category;
    } rows[] = {
        {"English noun", &english, 0, ID_NOUN0},      {"English PRONDEM", &english, 7, 0x20100002},
        {"English REL-PRON", &english, 16, ID_REL_PRON}, {"English acronym", &english, 14, ID_ACRONYM},
        {"Polish noun", &polish, 0, ID_NOUN0},        {"Polish personal pronoun", &polish, 4, ID_PER_PRON},
        {"Polish contraction", &polish, 14, ID_CONTRACTION}, {"Polish acronym", &polish, 15, ID_ACRONYM},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.module->GetWordClassCategory(row.number), row.category);
        EXPECT_EQ(row.module->GetWordClassIndex(row.category), row.number);
    }
    // 17 is the first number past the English classes and 16 the first past the Polish ones. Out
    // of range, negative numbers included, gives 0.
    EXPECT_EQ(english.GetWordClassCategory(17), 0);
    EXPECT_EQ(polish.GetWordClassCategory(16), 0);
    EXPECT_EQ(polish.GetWordClassCategory(-1), 0);
    // Numbers 12 and 13 repeat ADV0 and NUM: the first number answers.
    EXPECT_EQ(polish.GetWordClassIndex(ID_ADV0), 3);
    EXPECT_EQ(polish.GetWordClassIndex(ID_NUM), 5);
    // An unknown category gives -1, because 0 is already the number of the noun.
    EXPECT_EQ(polish.GetWordClassIndex(ID_ART), -1);
    // The name is taken by number and not by category, so 12 keeps its own name although its
    // category is the same as that of 3.
    EXPECT_EQ(std::string(polish.GetWordClassName(12)), "ADVP");
    EXPECT_EQ(std::string(polish.GetWordClassName(16)), "");
}

TEST(LanguageModuleWordClasses, PrefixTableSortedLongestFirstAndStable) {
    CPolLanguageModule first;
    // Longest first matters because an ident takes the first prefix that begins its text: with "N"
    // ahead of "NUM", a numeral would be read as a noun. Prefixes of equal length have a fixed
    // order too.
    const char* expected[] = {"PPRON", "CONTR", "PRON", "DETP", "ADVP", "NUMP", "PREP", "CONJ",
                              "PART",  "EXCL",  "ADJ",  "ADV",  "NUM",  "ACR",  "N",    "V"};
    auto check = [&] {
        for (int i = 0; i < CPolLanguageModule::kWordClassPrefixCount; ++i)
            EXPECT_STREQ(CPolLanguageModule::GetWordClassPrefixes()[i].prefix, expected[i]) << i;
    };
    check();
    // The table is shared by all Polish modules, so creating another one while the first lives
    // must not reorder it.
    CPolLanguageModule second;
    check();
}

TEST_F(ModulePairTest, EnglishWordClassNameIsTheCategoryPartOfTheIdent) {
    // The two parts work together: the tagger supplies the category and the lexicon the lemma,
    // which gives "I-E" + "VERB" + "_" + "believe".
    auto* lexicon = new LemmaLexicon;
    lexicon->lemmas = {{7, "believe"}, {8, "a_lot"}};
    auto* tagger = new FakeTagger(kEng);
    tagger->AddLexeme(7, ID_VERB, {});
    tagger->AddLexeme(8, ID_ADV, {});
    english->GiveLexicon(lexicon);
    english->GiveTagger(tagger);
    EXPECT_EQ(std::string(english->GetIdentText(EngLex(7))), "I-EVERB_believe");
    EXPECT_EQ(std::string(english->GetWordClassName(7)), "VERB");
    // The cut is made at the last '_'.
    EXPECT_EQ(std::string(english->GetWordClassName(8)), "ADV_a");
    EXPECT_EQ(std::string(GetCategoryName(EngLex(7))), "I-EVERB_believe");
}

// Ident texts are kept while the lexicon and tagger that gave them stay; a
// new lexicon spells its lexemes anew.
TEST_F(ModulePairTest, IdentTextsFollowTheLexiconThatGaveThem) {
    auto* first = new LemmaLexicon;
    first->lemmas = {{7, "believe"}};
    auto* tagger = new FakeTagger(kEng);
    tagger->AddLexeme(7, ID_VERB, {});
    english->GiveLexicon(first);
    english->GiveTagger(tagger);
    EXPECT_EQ(std::string(english->GetIdentText(EngLex(7))), "I-EVERB_believe");
    // The repeated call may be answered from the kept text and must give the same result.
    EXPECT_EQ(std::string(english->GetIdentText(EngLex(7))), "I-EVERB_believe");

    // Made while the first one lives, so that it cannot take its address.
    auto* second = new LemmaLexicon;
    second->lemmas = {{7, "trust"}};
    // Deletes the first lexicon. A kept text that was not dropped along with it would still say
    // "believe".
    english->GiveLexicon(second);
    // The tagger is unchanged, so only the lemma part differs.
    EXPECT_EQ(std::string(english->GetIdentText(EngLex(7))), "I-EVERB_trust");
}

// ---- idents ----------------------------------------------------------------------------

TEST_F(ModulePairTest, EnglishIdentsResolveThroughTheTagger) {
    auto* tagger = new FakeTagger(kEng);
    // The order of the readings matters, since the first that qualifies is taken. A modal counts
    // as a verb, so lexeme 12 comes before the plain verb 13.
    tagger->AddWord("believe", {EngLex(11), ID_NOUN, {}});
    tagger->AddWord("believe", {EngLex(12), ID_MODAL, {{{ID_NEG, ID_F_NEG_N}}}});
    tagger->AddWord("believe", {EngLex(13), ID_VERB, {{{ID_NEG, ID_F_NEG_Y}}}});
    english->GiveTagger(tagger);
    // The form of lexeme 12 has the value ID_F_NEG_N, so this pair skips it and selects 13. A list
    // without pairs restricts nothing and leaves 12.
    const CConstraintList negated = {{ID_NEG, ID_F_NEG_Y}};
    const CConstraintList none;
    struct Row {
        const char* name;
        const char* ident;
        const CConstraintList* constraints;
        int id;
    } rows[] = {
        {"first reading whose category is-a VERB", "I-EVERB_believe", nullptr, EngLex(12)},
        {"a form must hold the pairs", "I-EVERB_believe", &negated, EngLex(13)},
        {"an empty list holds for any form", "I-EVERB_believe", &none, EngLex(12)},
        {"other category", "I-ENOUN_believe", nullptr, EngLex(11)},
        {"no reading of the category", "I-EADJ_believe", nullptr, kCategoryError},
        {"unknown category name", "I-ENOSUCH_believe", nullptr, kCategoryError},
        {"no lemma", "I-EVERB_", nullptr, kCategoryError},
        {"no separator", "I-EVERB", nullptr, kCategoryError},
        {"unknown word", "I-EVERB_disbelieve", nullptr, kCategoryError},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(english->NameToId(row.ident, false, row.constraints), row.id);
    }
    // A null ident is answered like an unknown one.
    EXPECT_EQ(english->ResolveIdent(nullptr, nullptr), kCategoryError);
    // The Polish module does not answer English idents.
    EXPECT_EQ(polish->NameToId("I-EVERB_believe", false, nullptr), kCategoryError);
    // The global look-up does not need the language either and reaches the English module.
    EXPECT_EQ(GetCategoryId("I-EVERB_believe"), EngLex(12));
}

// Answers are kept while the tagger that gave them stays; a new tagger
// answers anew, so no id of the old data survives it.
TEST_F(ModulePairTest, IdentAnswersFollowTheTaggerThatGaveThem) {
    auto* first = new FakeTagger(kEng);
    first->AddWord("believe", {EngLex(12), ID_VERB, {}});
    english->GiveTagger(first);
    EXPECT_EQ(english->NameToId("I-EVERB_believe", false, nullptr), EngLex(12));
    // A failed look-up is asked on purpose: if misses are remembered, they have to be forgotten
    // together with the found ids.
    EXPECT_EQ(english->NameToId("I-EVERB_trust", false, nullptr), kCategoryError);

    auto* second = new FakeTagger(kEng);
    second->AddWord("believe", {EngLex(13), ID_VERB, {}});
    second->AddWord("trust", {EngLex(14), ID_VERB, {}});
    // Deletes the first tagger, whose lexeme 12 must not appear in any later answer.
    english->GiveTagger(second);
    EXPECT_EQ(english->NameToId("I-EVERB_believe", false, nullptr), EngLex(13));
    // Found now, although the same ident failed under the first tagger.
    EXPECT_EQ(english->NameToId("I-EVERB_trust", false, nullptr), EngLex(14));
}

TEST_F(ModulePairTest, PolishIdentsByPrefix) {
    auto* tagger = new FakeTagger(kPol);
    tagger->AddWord("mamy", {PolLex(21), ID_NOUN0, {}});
    // Two verb readings that differ only in the reflexive value. The ident letter Z asks for
    // ID_F_REFL_Y, N for ID_F_REFL_N, and plain V takes the first, 22.
    tagger->AddWord("mamy", {PolLex(22), ID_VERB, {{{ID_REFL, ID_F_REFL_N}}}});
    tagger->AddWord("mamy", {PolLex(23), ID_VERB, {{{ID_REFL, ID_F_REFL_Y}}}});
    tagger->AddWord("dwa", {PolLex(31), ID_NUM, {}});
    // "dwa" is both numeral and noun, so a prefix read as N instead of NUM would show as 32.
    tagger->AddWord("dwa", {PolLex(32), ID_NOUN0, {}});
    tagger->AddWord("i", {PolLex(41), ID_CONJ0, {}});
    tagger->AddWord("on", {PolLex(51), ID_PER_PRON, {}});
    polish->GiveTagger(tagger);
    const CConstraintList reflexive = {{ID_REFL, ID_F_REFL_Y}};
    // After "I-P" comes the prefix, then '-' and the word. "I-PPPRON-on" is therefore P for Polish
    // followed by PPRON. For "NX" no row fits exactly; "N" is the longest that begins the text,
    // and the X is ignored.
    struct Row {
        const char* name;
        const char* ident;
        const CConstraintList* constraints;
        int id;
    } rows[] = {
        {"verb", "I-PV-mamy", nullptr, PolLex(22)},
        {"reflexive verb", "I-PVZ-mamy", nullptr, PolLex(23)},
        {"non-reflexive verb", "I-PVN-mamy", nullptr, PolLex(22)},
        {"caller's pairs added", "I-PV-mamy", &reflexive, PolLex(23)},
        {"noun", "I-PN-mamy", nullptr, PolLex(21)},
        {"NUM is read as the numeral, not N", "I-PNUM-dwa", nullptr, PolLex(31)},
        {"conjunction", "I-PCONJ-i", nullptr, PolLex(41)},
        {"personal pronoun before PRON", "I-PPPRON-on", nullptr, PolLex(51)},
        {"the English shape has no '-'", "I-PVERB_mamy", nullptr, kCategoryError},
        {"prefix no row names", "I-PQ-mamy", nullptr, kCategoryError},
        {"longest prefix that begins the text", "I-PNX-mamy", nullptr, PolLex(21)},
        {"no reading of the category", "I-PADJ-mamy", nullptr, kCategoryError},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(polish->NameToId(row.ident, false, row.constraints), row.id);
    }
    // The same ident and pair as in the row with the caller's pairs, this time through the global
    // function, which has to hand the pair on to the module.
    EXPECT_EQ(GetCategoryIdWithValues("I-PV-mamy", ID_REFL, ID_F_REFL_Y, kCategoryError), PolLex(23));
}

TEST_F(ModulePairTest, WithoutTaggerOrLexiconIdentsDoNotResolve) {
    EXPECT_EQ(english->NameToId("I-EVERB_believe", false, nullptr), kCategoryError);
    EXPECT_EQ(polish->NameToId("I-PV-mamy", false, nullptr), kCategoryError);
    // With no lexicon to spell the lexeme, the text is the error name and not an empty one.
    EXPECT_EQ(std::string(english->GetIdentText(EngLex(3))), "ERROR!");
}

TEST(LanguageModuleIdents, FormatIdentCutsToTheBuffer) {
    CEngLanguageModule english;
    CPolLanguageModule polish;
    char buffer[32];
    EXPECT_STREQ(english.FormatIdent(buffer, sizeof buffer, "VERB", "believe"), "I-EVERB_believe");
    // Polish idents are written with '_' before the lemma, while the look-up expects '-'. A
    // formatted Polish ident therefore cannot be fed back to NameToId.
    EXPECT_STREQ(polish.FormatIdent(buffer, sizeof buffer, "VERB", "miec"), "I-PVERB_miec");
    // Size 8 leaves room for seven characters and the terminator, so the text ends right after
    // "I-EVERB".
    EXPECT_STREQ(english.FormatIdent(buffer, 8, "VERB", "believe"), "I-EVERB");
    // A null buffer is handed back as null, and nothing is written.
    EXPECT_EQ(english.FormatIdent(nullptr, 8, "VERB", "x"), nullptr);
}

// ---- concepts ------------------------------------------------------------------------------

TEST_F(ModulePairTest, ConceptIdentsAndSemanticClasses) {
    auto* net = new NameNet;
    // The two names are stored differently, one with the whole "WN-EN-" prefix and one bare, so
    // both ways of asking are exercised.
    net->ids = {{"WN-EN-person", kEng | kConceptBit | 4}, {"quantity", kEng | kConceptBit | 9}};
    english->GiveSemantics(net);
    auto* polishNet = new NameNet;
    polishNet->ids = {{CP1250("WN-PN-człowiek"), kPol | kConceptBit | 6}};
    polish->GiveSemantics(polishNet);

    const int personY = 0x2010004F, personN = 0x2010005E, quantityY = 0x20100043;
    EXPECT_EQ(english->GetSemanticConceptId(personY), kEng | kConceptBit | 4);
    // The -Y and -N values of a class name the same concept; which of the two was meant is for the
    // caller to tell from the id.
    EXPECT_EQ(english->GetSemanticConceptId(personN), kEng | kConceptBit | 4);
    // Only the first question is checked, because the order matters: the shorter form is tried
    // when the whole ident is unknown.
    EXPECT_EQ(net->asked.front(), "WN-EN-person");  // the whole ident first
    // Names stored without the prefix are found by the name look-up's form.
    EXPECT_EQ(english->GetSemanticConceptId(quantityY), kEng | kConceptBit | 9);
    EXPECT_EQ(english->GetSemanticConceptId(0x20100042), 0);  // the root is no class
    EXPECT_EQ(english->GetSemanticConceptId(ID_NOUN), 0);
    // The Polish -Y and -N classes form two blocks in the same order, so the same offset, 25,
    // leads to the same concept in both.
    const int czlowiekY = 0x1010003F + 25, czlowiekN = 0x10100068 + 25;
    EXPECT_EQ(polish->GetSemanticConceptId(czlowiekY), kPol | kConceptBit | 6);
    EXPECT_EQ(polish->GetSemanticConceptId(czlowiekN), kPol | kConceptBit | 6);

    // "WN-E..." names go to the semantic data from the fifth character on.
    net->asked.clear();
    // Asked as "N-person", the net looks for "person", which it does not hold, and its answer 1
    // becomes an error.
    EXPECT_EQ(english->NameToId("WN-EN-person", false, nullptr), kCategoryError);
    EXPECT_EQ(net->asked, std::vector<std::string>{"N-person"});
    // The net matches the low 20 bits, so the own-category bit in the id does not disturb the
    // look-up of concept 4.
    EXPECT_EQ(std::string(english->IdToName(kEng | kConceptBit | kSubKindOwnCategory | 4)), "WN-EN-person");
}

TEST(LanguageModuleConcepts, BelongsToSemanticClassNeedsEnglishLexemes) {
    CEngLanguageModule english;
    english.GetSemanticClasses().Add({EngLex(5)}, {1});
    // One Polish lexeme in the list is enough for "no", even though the English one was added to
    // the class.
    EXPECT_FALSE(english.BelongsToSemanticClass({EngLex(5), PolLex(5)}, 1));
    // For English lexemes alone the module has to agree with its class table; the test compares
    // the two and does not fix the answer itself.
    EXPECT_EQ(english.BelongsToSemanticClass({EngLex(5)}, 1),
              english.GetSemanticClasses().BelongsToClass({EngLex(5)}, 1));
}

// ---- loading and ownership -------------------------------------------------------------------

TEST_F(ModulePairTest, SetUpEndsWithTheSourceStrategyAndReloadKeepsIt) {
    // One strategy per module. The Polish one must not remain current, since the source language
    // is English.
    EXPECT_EQ(g_strategiesMade, 2);
    EXPECT_EQ(StrategyLanguage(GetFeatureStrategy()), kEng);
    EXPECT_EQ(GetFeatureStrategy(), english->GetStrategy());
    // The options dialog reloads the phrase data of both modules.
    CFeatureStrategy* old = english->GetStrategy();
    english->Load(dir.Path().c_str(), LOAD_PHRASES);
    // Polish is reloaded last on purpose: its new strategy must not take the place of the current
    // English one.
    polish->Load(dir.Path().c_str(), LOAD_PHRASES);
    EXPECT_EQ(g_strategiesDeleted.count(old), 1u);
    EXPECT_EQ(GetFeatureStrategy(), english->GetStrategy());  // never the deleted one
    // Swapping the direction makes Polish the source, and the current strategy follows the source
    // language.
    SetLanguageDirection(kPol, kEng);
    EXPECT_EQ(GetFeatureStrategy(), polish->GetStrategy());
}

TEST_F(ModulePairTest, PhraseLoadAnswersZeroOnlyWhenEverythingOpened) {
    // No phrase files: the phrase database fails and ends the load.
    EXPECT_EQ(english->Load(dir.Path().c_str(), LOAD_PHRASES | LOAD_PHRASE_DICTIONARY), 1);
    EXPECT_NE(std::string(english->GetLoadError()).find("Eng.phr"), std::string::npos);
    EXPECT_EQ(english->GetPhraseDictionary(), nullptr);
    EXPECT_EQ(english->GetLexicon(), nullptr);  // the phrase flag alone loads no lexicon
    // The module looks in a subfolder named after its language code, not in the data folder
    // itself.
    EXPECT_EQ(std::string(english->GetDataDir()), dir.Path() + "/Eng");

    // A phrase database and its dictionary phrases in the module folder.
    const std::string folder = dir.Path() + "/Eng";
    std::filesystem::create_directories(folder);
    {
        CPhraseDatabase db;
        CParseTree* phrase = MakePhrase({{EngLex(1), "kick"}, {EngLex(2), "bucket"}}, EngLex(9));
        ASSERT_EQ(db.AddPhrase(phrase, kPhraseKindC), 0);
        // The caller still owns the tree after AddPhrase, so it is deleted here, before the
        // database is saved.
        delete phrase;
        ASSERT_EQ(db.Save((folder + "/Eng").c_str(), "Eng", 1), 0);
        // The dictionary is written from the database as read back from disk, so the phrase files
        // have to be saved first.
        CPhraseDatabase reread;
        ASSERT_EQ(reread.Open((folder + "/Eng").c_str(), "Eng", 1), 0);
        CPhraseDictionary dictionary;
        dictionary.Save(reread, (folder + "/EngPhrases.db").c_str(), "Eng");
    }
    // Exactly the same flags as the failed call above; only the files are new.
    EXPECT_EQ(english->Load(dir.Path().c_str(), LOAD_PHRASES | LOAD_PHRASE_DICTIONARY), 0);
    ASSERT_NE(english->GetPhrasesDatabase(), nullptr);
    EXPECT_EQ(english->GetPhrasesDatabase()->GetPhraseCount(), 1);
    ASSERT_NE(english->GetPhraseDictionary(), nullptr);
    EXPECT_TRUE(english->GetPhraseDictionary()->IsOpen());
    // A successful load clears the message left by the failed one.
    EXPECT_TRUE(std::string(english->GetLoadError()).empty());
}

// An English and a Polish data folder with nothing but an empty transducer.
void WriteMinimalLexicons(const lextest::TempDir& dir) {
    for (const char* code : {"Eng", "Pol"}) {
        std::filesystem::create_directories(dir.Path() + "/" + code);
        lextest::TransducerBytes t;
        // The transducer is the one file a lexicon load cannot do without; here it holds a single
        // word, just to be readable.
        t.Add("x", lextest::Code(1, 0));
        dir.Write(std::string(code) + "/" + code + ".tdf", t.Build());
    }
}

TEST_F(ModulePairTest, LexiconLoadCreatesTaggerAndSemantics) {
    WriteMinimalLexicons(dir);
    // The taggers are made during the load, so the factory has to be set before SetUpLanguagePair.
    SetTaggerFactory(MakeCountedTagger);
    // Deletes the modules made by SetUp, whose strategies are already in the counters. The totals
    // at the end therefore cover both pairs.
    ReleaseLanguagePair();
    english = new Open<CEngLanguageModule>;
    polish = new Open<CPolLanguageModule>;
    SetUpLanguagePair(dir.Path().c_str(), english, polish, LOAD_LEXICON);
    // The casts bring both modules to their common base, as the braced list needs one element
    // type.
    for (CLanguageModuleBase* module : {static_cast<CLanguageModuleBase*>(english), static_cast<CLanguageModuleBase*>(polish)}) {
        SCOPED_TRACE(std::string(module->GetLanguageCode()));
        EXPECT_NE(module->GetLexicon(), nullptr);
        EXPECT_NE(module->GetTagger(), nullptr);
        EXPECT_NE(module->GetSemanticNet(), nullptr);
    }
    // Loading the lexicon again replaces the tagger.
    english->Load(dir.Path().c_str(), LOAD_LEXICON);
    EXPECT_EQ(g_taggersDestroyed, 1);
    // Each part is deleted once: two taggers, and every strategy made.
    ReleaseLanguagePair();
    EXPECT_EQ(g_taggersDestroyed, 3);
    EXPECT_EQ(static_cast<int>(g_strategiesDeleted.size()), g_strategiesMade);
    for (const void* s : g_strategiesDeleted)
        EXPECT_EQ(g_strategiesDeleted.count(s), 1u);
    // No strategy may stay current after the release, since all of them are deleted.
    EXPECT_EQ(GetFeatureStrategy(), nullptr);
}

// A Polish folder: "mamy" is a form of the verbs 5 (non-reflexive) and 6
// (reflexive) and of the noun 7; "mieć" is the lemma form of verb 5. The
// morphology store knows REFL on the verbs' set 0.
void WritePolishLexicon(const lextest::TempDir& dir) {
    using lextest::Code;
    using lextest::Int32s;
    std::filesystem::create_directories(dir.Path() + "/Pol");
    lextest::TransducerBytes t;
    // Code takes the lexeme and the form number. Form 1 of verb 5 and form 0 of verb 6 are what
    // sets the two readings of "mamy" apart.
    t.Add("mamy", Code(5, 1));
    t.Add("mamy", Code(6, 0));
    t.Add("mamy", Code(7, 0));
    t.Add(CP1250("mieć"), Code(5, 0));
    dir.Write("Pol/Pol.tdf", t.Build());
    // The word class sits in the low four bits and the set number above them: entry(0, 1), a noun
    // of set 1, is 16.
    auto entry = [](int wordClass, int set) { return wordClass | set << 4; };
    // The position in this list is the lexeme number. Five zeros fill 0 to 4, then come the verbs
    // 5 and 6 and the noun 7.
    dir.Write("Pol/Pol.lxf", Int32s({0, 0, 0, 0, 0, entry(1, 0), entry(1, 0), entry(0, 1)}));
    dir.Write("Pol/PolFlexSet.dat", Int32s({2, 1, 0, 1, 0}));  // word classes 0 and 1: lemma form 0
    CMorphStore store;
    CMorphFeatureTables& tables = store.GetTables();
    // The order of the values gives the form numbers their meaning: 0 is reflexive and 1 is not,
    // in line with the codes in the transducer.
    tables.AddFlexFeature({ID_REFL, {ID_F_REFL_Y, ID_F_REFL_N}});
    // Set 0 holds the feature just added, by its index 0. Set 1, for nouns, has no features.
    tables.AddFlexSet({0});
    tables.AddFlexSet({});
    tables.AddLexSet({});
    tables.AddLexSet({});
    // The layouts are computed from the features and sets, so those have to be complete by now.
    tables.BuildLayouts();
    CPosMorphRecord verb, noun;
    verb.SetDefaultCategory(ID_VERB);
    noun.SetDefaultCategory(ID_NOUN0);
    // The order must match the set numbers in the lexeme entries: record 0 for verbs, record 1 for
    // nouns.
    store.GetRecords() = {verb, noun};
    store.Write((dir.Path() + "/Pol/PolMorph.dat").c_str());
}

TEST_F(ModulePairTest, WithoutTaggerIdentsResolveFromTheLexicon) {
    WriteMinimalLexicons(dir);
    // Written second so that its "Pol.tdf" replaces the minimal one; in the other order the words
    // would be lost.
    WritePolishLexicon(dir);
    EXPECT_EQ(polish->Load(dir.Path().c_str(), LOAD_LEXICON), 0);
    // No tagger factory is set, so every answer below has to come from the lexicon and the
    // morphology store.
    ASSERT_EQ(polish->GetTagger(), nullptr);
    struct Row {
        const char* name;
        const char* ident;
        int id;
    } rows[] = {
        {"reflexive reading", "I-PVZ-mamy", PolLex(6)},
        {"non-reflexive reading", "I-PVN-mamy", PolLex(5)},
        {"noun", "I-PN-mamy", PolLex(7)},
        {"no adjective", "I-PADJ-mamy", kCategoryError},
        {"unknown word", "I-PV-miewamy", kCategoryError},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(polish->NameToId(row.ident, false, nullptr), row.id);
    }
    // The lemma is the word spelled by form 0 of lexeme 5, and its category comes from the verb
    // record.
    EXPECT_EQ(std::string(polish->GetIdentText(PolLex(5))), CP1250("I-PVERB_mieć"));
    // Without its morphology store the lexicon alone resolves nothing.
    std::filesystem::remove(dir.Path() + "/Pol/PolMorph.dat");
    // A missing store does not fail the load. The result is still 0, and only the message tells
    // that something is absent.
    EXPECT_EQ(polish->Load(dir.Path().c_str(), LOAD_LEXICON), 0);
    EXPECT_EQ(polish->NameToId("I-PN-mamy", false, nullptr), kCategoryError);
    EXPECT_NE(std::string(polish->GetLoadError()), "");
}

TEST_F(ModulePairTest, FailingTaggerLeavesNoneAndIsReported) {
    WriteMinimalLexicons(dir);
    SetTaggerFactory(FailingTagger);
    // The exception is caught inside Load. Unlike a missing transducer, a failed tagger costs only
    // the tagger: the lexicon stays and the result is 0.
    EXPECT_EQ(english->Load(dir.Path().c_str(), LOAD_LEXICON), 0);
    EXPECT_EQ(english->GetTagger(), nullptr);
    EXPECT_NE(english->GetLexicon(), nullptr);
    // The text of the exception reaches the load error, where the class name identifies the part
    // that failed.
    EXPECT_NE(std::string(english->GetLoadError()).find("CEngTagger"), std::string::npos);
    EXPECT_EQ(english->NameToId("I-EVERB_x", false, nullptr), kCategoryError);
}

TEST_F(ModulePairTest, VerbFramesOnlyWithTheirFlag) {
    std::filesystem::create_directories(dir.Path() + "/Eng");
    // The folder is empty, so the phrase load fails with 1; what matters here is that it creates
    // no frame database.
    EXPECT_EQ(english->Load(dir.Path().c_str(), LOAD_PHRASES), 1);
    EXPECT_EQ(english->GetVerbFrameDb(), nullptr);
    english->Load(dir.Path().c_str(), LOAD_VERB_FRAMES);
    ASSERT_NE(english->GetVerbFrameDb(), nullptr);
    std::vector<CUnPackEntry*> entries;
    std::vector<int> records;
    // The cast gives the null pointer its type. A lexeme without frames leaves the list empty and
    // needs no parse state.
    english->FindReqEntries(EngLex(12345), entries, static_cast<CParseState*>(nullptr), records);
    EXPECT_TRUE(entries.empty());
}

TEST_F(ModulePairTest, MissingTransducerLeavesTheLoad) {
    // Without a transducer Load does not return a code but throws a CStrException pointer. The
    // inner handler frees that object and throws an int in its place, the type this check waits
    // for. If Load threw nothing, no int would arrive and the test would fail.
    EXPECT_THROW(
        {
            try {
                english->Load(dir.Path().c_str(), LOAD_LEXICON);
            } catch (CStrException* e) {
                // The message is copied before Delete, because the text belongs to the exception
                // object.
                const std::string message(e->GetMessage());
                e->Delete();
                EXPECT_NE(message.find("Transducer"), std::string::npos);
                throw 1;
            }
        },
        int);
}

}  // namespace
