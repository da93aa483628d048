// The transfer stage around the lexical transfer: rection loading and its
// cached language pair, the default child transfer and the user-dictionary
// lookup.
#include "TransferBase.h"

#include "../fixtures/transfer/TransferBaseTestKit.h"

#include "Property.h"
#include "Rektion.h"
#include "UserDataManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

using namespace transferbase_kit;

namespace {

// Checks the steps around the lexical transfer: loading the rection lexicon, passing children
// through TransferNode, looking words up in user dictionaries, and the word lookup offered to the
// rules. LoadRection depends on a language pair cached in static state, so its tests turn on the
// order of calls and on when that pair is forgotten. The user dictionary tests write a small
// dictionary file, load it into the manager and clear it again in TearDown. The lookup test then
// swaps the language pair to show that earlier answers do not survive it.
class RectionTest : public TransferBaseTest {
protected:
    // LoadRection needs the phrase databases of both languages. What the phrases say does not
    // matter to these tests, so one for each side is enough.
    void GiveBothPhraseDatabases() {
        GivePhrases(*english, {{Word("a b", {{Eng(1), ID_NOUN}}), 0x20}});
        GivePhrases(*polish, {{Word("c d", {{Pol(1), ID_NOUN}}), 0x20}});
    }
    // Writes <data>/EngPol/EngPol.dat with the count and the record bytes.
    void WriteCache(int32_t count, int recordBytes) {
        std::filesystem::create_directories(dataDir / "EngPol");
        std::ofstream out(dataDir / "EngPol" / "EngPol.dat", std::ios::binary);
        // The count is written as four raw bytes in the machine's own order, followed by
        // zero-filled records. It is independent of recordBytes, which lets a test claim 1000
        // records and store the bytes of one.
        out.write(reinterpret_cast<const char*>(&count), 4);
        out << std::string(static_cast<size_t>(recordBytes), '\0');
    }
};

TEST_F(RectionTest, MissingDataFailsAndUnchangedPairStaysFailed) {
    EXPECT_FALSE(transfer.LoadRection());   // no phrase databases
    EXPECT_EQ(transfer.GetRektion(), nullptr);
    EXPECT_EQ(CTransferBase::GetCachedSourceLanguage(), kEnglish);
    EXPECT_EQ(CTransferBase::GetCachedTargetLanguage(), kPolish);
    GiveBothPhraseDatabases();
    // The pair was cached even though the first attempt failed, so supplying the databases
    // afterwards changes nothing. A new attempt needs the cached pair to be reset first.
    EXPECT_FALSE(transfer.LoadRection());   // same pair: nothing is tried
    EXPECT_EQ(transfer.GetRektion(), nullptr);
}

TEST_F(RectionTest, NoDictionaryFails) {
    GiveBothPhraseDatabases();
    // Both phrase databases are in place, so the absent dictionary is the one thing that can make
    // the load fail.
    g_currentDictionary = nullptr;
    EXPECT_FALSE(transfer.LoadRection());
    EXPECT_EQ(transfer.GetRektion(), nullptr);
}

TEST_F(RectionTest, CacheFiles) {
    struct Row {
        const char* name;
        int32_t count;     // -1: no file
        int recordBytes;
        bool loaded;
        int records;
    };
    // A missing file and a damaged one differ: without a file the load succeeds with an empty
    // lexicon, while a count of 1000 over the bytes of one record fails and leaves no lexicon at
    // all.
    const Row rows[] = {
        {"missing cache gives an empty lexicon", -1, 0, true, 0},
        {"one record", 1, CRektion::kRecordSize, true, 1},
        {"count beyond the file", 1000, CRektion::kRecordSize, false, 0},
    };
    GiveBothPhraseDatabases();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(dataDir / "EngPol");
        if (row.count >= 0) WriteCache(row.count, row.recordBytes);
        // The cached pair is static and so shared between instances. With it unset, LoadRection
        // takes the pair as changed and reads the files; the new stage in each row starts without
        // a lexicon.
        CTransferBase::ResetCachedLanguages();
        TestTransfer stage;
        EXPECT_EQ(stage.LoadRection(), row.loaded);
        ASSERT_EQ(stage.GetRektion() != nullptr, row.loaded);
        if (stage.GetRektion()) {
            EXPECT_EQ(stage.GetRektion()->GetCount(), row.records);
        }
    }
}

TEST_F(RectionTest, LoadedLexiconIsKeptAndDestructorForgetsPair) {
    GiveBothPhraseDatabases();
    ASSERT_TRUE(transfer.LoadData());
    CRektion* loaded = transfer.GetRektion();
    ASSERT_NE(loaded, nullptr);
    // False here means that the pair is unchanged and nothing was loaded. It does not mean that
    // there is no lexicon, so callers have to look at GetRektion for that.
    EXPECT_FALSE(transfer.LoadRection());
    { TestTransfer other; }
    // The short-lived instance above resets the static pair in its destructor, which affects
    // transfer too. The next LoadRection returns true again but must keep the lexicon that
    // transfer already owns, hence the same pointer.
    EXPECT_EQ(CTransferBase::GetCachedSourceLanguage(), -1);
    EXPECT_TRUE(transfer.LoadRection());   // pair re-read; lexicon not reloaded
    EXPECT_EQ(transfer.GetRektion(), loaded);
}

TEST_F(RectionTest, ApplyRectionWithoutLexiconReturnsNode) {
    std::unique_ptr<CParseTree> node(Word("go", {{Eng(1), ID_VERB}}));
    EXPECT_EQ(transfer.ApplyRection(node.get(), kEnglish, 0), node.get());
    EXPECT_EQ(transfer.ApplyRection(nullptr, kEnglish, 0), nullptr);
}

// Replaces a leaf "x" by a new leaf "y" and disposes of a leaf "gone".
class ReplacingTransfer : public TestTransfer {
public:
    // The override may delete the node it is given and return another node or null. The caller
    // must therefore use only the returned pointer and not touch the old child again.
    CParseTree* TransferNode(CParseTree* node) override {
        if (node && node->GetOwnText() == "x") {
            delete node;
            return Word("y", {{0, ID_NOUN}});
        }
        if (node && node->GetOwnText() == "gone") {
            delete node;
            return nullptr;
        }
        return TestTransfer::TransferNode(node);
    }
};

TEST_F(TransferBaseTest, TransferChildrenReplacesEachChild) {
    dictionary.Add(Eng(1), Pol(1));
    std::unique_ptr<CParseTree> root(CreateTreeNode(0, ID_NP, 0, nullptr));
    Word("cat", {{Eng(1), ID_NOUN}}, root.get());
    Word("x", {{0, ID_NOUN}}, root.get());
    Word("gone", {{0, ID_NOUN}}, root.get());
    Word("dog", {{Eng(2), ID_NOUN}}, root.get());
    ReplacingTransfer stage;
    EXPECT_EQ(stage.TransferChildren(root.get()), root.get());
    // Four children go in and three remain: the null returned for "gone" closes its slot, so "dog"
    // moves from index 3 to 2. An index advanced past the removed slot would skip "dog" or leave a
    // gap.
    ASSERT_EQ(root->GetChildCount(), 3);
    EXPECT_EQ(root->GetChildren()[0]->GetLexemeId(), Pol(1));
    EXPECT_EQ(root->GetChildren()[1]->GetOwnText(), "y");
    // The new leaf is created without a parent, so TransferChildren has to link it to the root
    // itself.
    EXPECT_EQ(root->GetChildren()[1]->GetParent(), root.get());
    EXPECT_EQ(root->GetChildren()[2]->GetLexemeId(), Eng(2));
    EXPECT_EQ(stage.TransferChildren(nullptr), nullptr);
}

class UserDictionaryTest : public TransferBaseTest {
protected:
    void SetUp() override {
        TransferBaseTest::SetUp();
        g_UserDictionariesOn = 1;
        const std::string path = (dataDir / "user.dvu").string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before LoadDictionaries reads it. Binary mode keeps the line ends exactly as
        // written.
        std::ofstream(path, std::ios::binary)
            << "//DV3UserDictionary ver.2.0\r\n//EngPol\r\n//\r\n\r\n"
               "kitten[ID=1] _ kotek[ID=5]\r\n"
               "Smith _ Kowalski\r\n"
               "hot dog _ hot-dog\r\n";
        CStringArray paths;
        paths.Add(path.c_str());
        GetUserDataManager()->GetDictionaries().LoadDictionaries(paths, {kEnglish, kPolish, 0}, "format", "missing");
        polish->tagger.lexemes[5] = {0, ID_NOUN, {}};
        // A rival translation for Eng(1): Pol(5) shows that the user dictionary answered, Pol(1)
        // that the bilingual one did.
        dictionary.Add(Eng(1), Pol(1));
    }
    // Global index of the entry with the source text.
    static int EntryIndex(const char* source) {
        CUserDictionaryManager& manager = GetUserDataManager()->GetDictionaries();
        for (int i = 0; i < manager.GetEntryCount(); ++i)
            if (manager.GetEntry(i) && manager.GetEntry(i)->m_source == source) return i;
        // A missing entry is recorded as a failure and the test goes on with index 0, because the
        // fatal assertions of GoogleTest cannot be used in a function that returns a value.
        ADD_FAILURE() << "no entry " << source;
        return 0;
    }
    void TearDown() override {
        // The loaded entries belong to the manager, not to this fixture, so they are removed here
        // before the base class takes down the rest.
        GetUserDataManager()->GetDictionaries().DeleteAll();
        TransferBaseTest::TearDown();
    }
};

TEST_F(UserDictionaryTest, EntryByLexemeGivesItsTargetLexeme) {
    // The node's text is "cat" while the entry says "kitten", so the match can only come from
    // lexeme id 1.
    std::unique_ptr<CParseTree> node(Word("cat", {{Eng(1), ID_NOUN}}));
    transfer.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(node->GetLexemeId(), Pol(5));
    EXPECT_EQ(node->GetPropertyValue(ID_ORIG_ID), Eng(1));
}

TEST_F(UserDictionaryTest, SwitchedOffUsesBilingualDictionary) {
    g_UserDictionariesOn = 0;
    std::unique_ptr<CParseTree> node(Word("cat", {{Eng(1), ID_NOUN}}));
    transfer.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(node->GetLexemeId(), Pol(1));
}

TEST_F(UserDictionaryTest, FreeTextEntryForWordWithoutLexeme) {
    std::unique_ptr<CParseTree> node(Word("Smith", {{0, ID_NOUN0}}));
    node->AddProperty(new CSimpleProperty(ID_MARKED_CAPITALIZATION, 4));
    transfer.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(node->GetLexemeId(), 0);
    EXPECT_EQ(node->GetOwnText(), "Kowalski");
    EXPECT_EQ(node->FindProperty(ID_MARKED_CAPITALIZATION), nullptr);
    // Only the presence of the property is checked, as the source word has no lexeme whose id
    // could be compared.
    EXPECT_NE(node->FindProperty(ID_ORIG_ID), nullptr);
}

TEST_F(UserDictionaryTest, FreeTextLookupRetriesCommonNounWithoutPartOfSpeech) {
    // The words' own part of speech matches no entry (the entries have none
    // stored but the lookup asks for 3); only NOUN0 is asked again with -1.
    english->partsOfSpeech[ID_NOUN0] = 3;
    english->partsOfSpeech[ID_PN] = 3;
    struct Row {
        const char* name;
        int category;
        bool found;
    };
    const Row rows[] = {{"NOUN0 retried", ID_NOUN0, true}, {"PN not retried", ID_PN, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CParseTree> node(Word("Smith", {{0, row.category}}));
        // The target is passed by reference, and 0 means that none has been chosen yet; another
        // value would end the lookup before it starts.
        int target = 0;
        EXPECT_EQ(transfer.TranslateByUserDictionary(node.get(), target), row.found);
        EXPECT_STREQ(node->GetOwnText().GetString(), row.found ? "Kowalski" : "Smith");
    }
}

TEST_F(UserDictionaryTest, MultiWordExpressionNode) {
    std::unique_ptr<CParseTree> node(Word("hot dog", {{0, ID_NOUN}}));
    node->AddProperty(new CIntProperty(ID_USER_DICTIONARY_PHRASE, 1));
    node->AddProperty(new CIntProperty(ID_USER_DICTIONARY_PART, -1));
    int target = 0;
    EXPECT_TRUE(transfer.TranslateByUserDictionary(node.get(), target));
    // The entry gives free text, so success is told by the return value and the node's text while
    // the target stays 0. Both marks must be gone afterwards.
    EXPECT_EQ(target, 0);
    EXPECT_EQ(node->GetOwnText(), "hot-dog");
    EXPECT_EQ(node->FindProperty(ID_USER_DICTIONARY_PHRASE), nullptr);
    EXPECT_EQ(node->FindProperty(ID_USER_DICTIONARY_PART), nullptr);
}

TEST_F(UserDictionaryTest, PresetTargetSkipsLookup) {
    std::unique_ptr<CParseTree> node(Word("Smith", {{0, ID_NOUN0}}));
    node->AddProperty(new CIntProperty(ID_USER_DICTIONARY_PART, 2));
    // "Smith" does have an entry, so the false result comes from the preset target alone. The user
    // dictionary mark is removed even though no lookup is made.
    int target = Pol(9);
    EXPECT_FALSE(transfer.TranslateByUserDictionary(node.get(), target));
    EXPECT_EQ(node->GetOwnText(), "Smith");
    EXPECT_EQ(node->FindProperty(ID_USER_DICTIONARY_PART), nullptr);
}

TEST_F(UserDictionaryTest, HintNamingUserEntry) {
    struct Row {
        const char* name;
        const char* source;
        int lexeme;
        const char* text;
    };
    const Row rows[] = {
        {"entry with target lexeme", "kitten", Pol(5), ""},
        {"entry with free text", "Smith", 0, "Kowalski"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Ordinary user dictionary lookup is switched off, and the bilingual entry would give
        // Pol(1). The expected results can therefore come only from the hint.
        g_UserDictionariesOn = 0;
        std::unique_ptr<CParseTree> node(Word("cat", {{Eng(1), ID_NOUN}}));
        // The hint id combines the target language, the 0x500000 mark and the entry's index by
        // bitwise or. The index is looked up by source text, so the test does not depend on how
        // the manager numbers its entries.
        node->AddProperty(new CAdvancedProperty(ID_TRANSLATE_HINT, kPolish | 0x500000 | EntryIndex(row.source), -1));
        transfer.TranslateLexeme(node.get(), 0, true);
        EXPECT_EQ(node->GetLexemeId(), row.lexeme);
        EXPECT_STREQ(node->GetOwnText().GetString(), row.text);
    }
}

// The rules' word lookups give the tree toolkit's answers, asked once or
// again, and follow the data when another pair is loaded.
TEST_F(TransferBaseTest, LookupLexemeAnswersAsTheToolkitAndFollowsTheData) {
    // The genitive reading stands first, so asking for the nominative has to pass over it to reach
    // Pol(21). The verb has no case, yet it is found when a case is asked for: the key and value
    // pick among readings and do not rule out a word that lacks them.
    polish->tagger.words["zamek"] = {{Pol(20), ID_NOUN, {{ID_CASE, ID_F_GEN}}},
                                     {Pol(21), ID_NOUN, {{ID_CASE, ID_F_NOM}}},
                                     {Pol(22), ID_VERB}};
    english->tagger.words["have"] = {{Eng(30), ID_VERB}};
    struct Row {
        const char* name;
        const char* word;
        int category;
        int key;
        int value;
        bool source;
        int expected;
    };
    const Row rows[] = {
        {"reading with key = value", "zamek", ID_NOUN, ID_CASE, ID_F_NOM, false, Pol(21)},
        {"same word, other value", "zamek", ID_NOUN, ID_CASE, ID_F_GEN, false, Pol(20)},
        {"other category", "zamek", ID_VERB, ID_CASE, ID_F_NOM, false, Pol(22)},
        {"source lexicon", "have", ID_VERB, 0, 0, true, Eng(30)},
        {"word of the other lexicon", "have", ID_VERB, 0, 0, false, 0},
        {"unknown word", "xyzzy", ID_NOUN, 0, 0, false, 0},
    };
    // The second round repeats the same questions, so a remembered answer has to equal the first
    // one. Rows that differ only in value, category or lexicon catch answers stored under too
    // coarse a key.
    for (int round = 0; round < 2; ++round)
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (round ? " (asked again)" : ""));
            EXPECT_EQ(CTransferBase::LookupLexeme(row.word, row.category, row.key, row.value, row.source),
                      row.expected);
            EXPECT_EQ(ParseTreeTools::LookupLexeme(row.word, row.category, row.key, row.value, row.source),
                      row.expected);
        }

    // A buffer of the caller that holds another word at the same address.
    char buffer[16] = "zamek";
    EXPECT_EQ(CTransferBase::LookupLexeme(buffer, ID_VERB, 0, 0, false), Pol(22));
    // The address stays the same while the text changes. Answers remembered by pointer instead of
    // by content would still return the lexeme of "zamek".
    std::strcpy(buffer, "have");
    EXPECT_EQ(CTransferBase::LookupLexeme(buffer, ID_VERB, 0, 0, true), Eng(30));
    EXPECT_EQ(CTransferBase::LookupLexeme(buffer, ID_VERB, 0, 0, false), 0);

    // Another pair with other words: the earlier answers are not kept.
    ReleaseLanguagePair();
    // The old pair is released before the fixture's pointers are replaced. The new English module
    // gets no words, so "have" must now give 0, and "zamek" must give Pol(40) instead of the
    // earlier Pol(21).
    english = new FakeModule(kEnglish, "Eng", 'E');
    polish = new FakeModule(kPolish, "Pol", 'P');
    polish->tagger.words["zamek"] = {{Pol(40), ID_NOUN}};
    SetUpLanguagePair(dataDir.string().c_str(), english, polish, 0);
    EXPECT_EQ(CTransferBase::LookupLexeme("zamek", ID_NOUN, ID_CASE, ID_F_NOM, false), Pol(40));
    EXPECT_EQ(CTransferBase::LookupLexeme("have", ID_VERB, 0, 0, true), 0);
}

} // namespace
