// Lexical transfer of one node: target choice, reading fallbacks, numbers,
// forced targets and hints, alternatives and target phrases.
#include "TransferBase.h"

#include "../fixtures/transfer/TransferBaseTestKit.h"

#include "CategoryTable.h"
#include "EngineUtils.h"
#include "Property.h"

#include <gtest/gtest.h>

#include <memory>

using namespace transferbase_kit;

namespace {

// Runs TranslateLexeme on single leaf nodes against fake language modules and a bilingual
// dictionary filled by hand. A test sets up the fakes, builds a leaf with one or more readings,
// may hang properties on it that steer the choice, and then checks what the node holds: lexeme id,
// category, own text, morphological values and ID_ORIG_ID, which records the source lexeme. Table
// tests build a new leaf for each row, because translation rewrites the node in place. The entries
// from SetUp, Eng(1) to Pol(1) and Eng(3) to Pol(3), are the defaults that steering properties
// have to override.
constexpr int kAlternatives = 370;

// Walks the whole property list, so that a property added twice shows up as 2; a plain
// FindProperty check would pass in that case too. Null entries in the list are skipped.
int PropertyCount(CParseTree* node, int type) {
    int count = 0;
    for (CProperty* p : node->GetProperties())
        if (p && p->GetType() == type) ++count;
    return count;
}

class LexemeTest : public TransferBaseTest {
protected:
    // The base SetUp has to run first, because the lines after it write through the polish pointer
    // that the base fixture provides.
    void SetUp() override {
        TransferBaseTest::SetUp();
        // cat -> kot (masculine noun)
        dictionary.Add(Eng(1), Pol(1));
        // The fake tagger is keyed by the bare number 1, while the dictionary wants the coded id
        // Pol(1). Both must name the same lexeme, or the translated word would find no analysis to
        // take its category and gender from.
        polish->tagger.lexemes[1] = {0, ID_NOUN, {{ID_GENDER, ID_F_MASC}, {ID_NUMBER, ID_F_SING}}};
        // lexeme 3 (a noun reading of "dog") -> pies
        dictionary.Add(Eng(3), Pol(3));
        polish->tagger.lexemes[3] = {0, ID_NOUN0, {{ID_GENDER, ID_F_MASC}}};
    }
    // The leaf has no parent, so the unique_ptr is its sole owner. TranslateLexeme hands back this
    // same node, so its result must not be deleted a second time.
    std::unique_ptr<CParseTree> Leaf(const char* text, std::vector<Reading> readings) {
        return std::unique_ptr<CParseTree>(Word(text, std::move(readings)));
    }
};

TEST_F(LexemeTest, TranslatedWordTakesTargetLexemeAnalysisAndOrigId) {
    // The source number is plural with the lock bit set, while the analysis of lexeme 1 says
    // singular. The two disagree on purpose, so the last check can tell which one won.
    auto node = Leaf("cats", {{Eng(1), ID_NOUN, {{ID_NUMBER, ID_F_PLURAL | kLockMark}}}});
    CParseTree* result = transfer.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(result, node.get());
    EXPECT_EQ(node->GetLexemeId(), Pol(1));
    EXPECT_EQ(node->GetCategory(), ID_NOUN);
    // Once a target lexeme is set the node's own text is emptied: the word is now given by the
    // lexeme id, and "cats" must not linger.
    EXPECT_EQ(node->GetOwnText(), "");
    EXPECT_EQ(node->GetPropertyValue(ID_ORIG_ID), Eng(1));
    EXPECT_EQ(node->GetMorphValue(ID_GENDER), ID_F_MASC);
    // The locked source value is not overwritten by the target analysis.
    EXPECT_EQ(node->GetMorphValueRaw(ID_NUMBER), ID_F_PLURAL | kLockMark);
}

// The target analysis is taken afresh for every word, asked once or again,
// and follows the data when the module's data is replaced.
TEST_F(LexemeTest, TargetAnalysisHoldsForEveryWordAndFollowsTheData) {
    // The rows share one source lexeme, so the second and third could be served from an earlier
    // answer. The third shows that a lock belongs to the single node: its neuter stays, though the
    // same analysis put masculine on the nodes before it.
    const struct {
        const char* name;
        Attributes source;
        int gender;  // raw value on the node afterwards
    } rows[] = {
        {"first time", {}, ID_F_MASC},
        {"asked again", {}, ID_F_MASC},
        {"a locked value of the word stays", {{ID_GENDER, ID_F_NEUT | kLockMark}}, ID_F_NEUT | kLockMark},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto node = Leaf("cat", {{Eng(1), ID_NOUN, row.source}});
        transfer.TranslateLexeme(node.get(), 0, true);
        EXPECT_EQ(node->GetCategory(), ID_NOUN);
        EXPECT_EQ(node->GetMorphValueRaw(ID_GENDER), row.gender);
    }
    // The analysis is changed in place under the same lexeme id, and advancing the epoch announces
    // the change. An answer remembered from the rows above would still give ID_NOUN and masculine,
    // and both checks below would fail.
    polish->tagger.lexemes[1] = {0, ID_NOUN0, {{ID_GENDER, ID_F_FEM}}};
    AdvanceCategoryEpoch();
    auto node = Leaf("cat", {{Eng(1), ID_NOUN}});
    transfer.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(node->GetCategory(), ID_NOUN0);
    EXPECT_EQ(node->GetMorphValue(ID_GENDER), ID_F_FEM);
}

TEST_F(LexemeTest, WordsLeftAsTheyAre) {
    struct Row {
        const char* name;
        Reading reading;
    };
    // Each row reaches the untranslated outcome by another way: a lexeme that is punctuation, one
    // that is already Polish, and Eng(9), which has no dictionary entry. In each case ID_ORIG_ID
    // must be absent, as it marks a node that went through translation.
    const Row rows[] = {
        {"punctuation lexeme", {ID_COMMA, ID_COMMA}},
        {"target-language lexeme", {Pol(1), ID_NOUN}},
        {"no translation anywhere", {Eng(9), ID_NOUN}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto node = Leaf("w", {row.reading});
        EXPECT_EQ(transfer.TranslateLexeme(node.get(), 0, true), node.get());
        EXPECT_EQ(node->GetLexemeId(), row.reading.lexeme);
        EXPECT_EQ(node->GetCategory(), row.reading.category);
        EXPECT_EQ(node->GetOwnText(), "w");
        EXPECT_EQ(node->FindProperty(ID_ORIG_ID), nullptr);
    }
}

TEST_F(LexemeTest, CompatibleLaterReadingStandsInForUntranslatedFirst) {
    // Reading 2 is a verb (not compatible); reading 3 a NOUN0 with a translation.
    auto node = Leaf("dog", {{Eng(2), ID_NOUN}, {Eng(4), ID_VERB}, {Eng(3), ID_NOUN0}});
    // The verb reading gets a translation as well, and it stands before the noun reading. Only the
    // category test can therefore reject it; a search that took the first translated reading would
    // end at Pol(4).
    dictionary.Add(Eng(4), Pol(4));
    transfer.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(node->GetLexemeId(), Pol(3));
    EXPECT_EQ(node->GetCategory(), ID_NOUN0);   // from the target analysis
    EXPECT_EQ(node->GetPropertyValue(ID_ORIG_ID), Eng(3));
    // Two readings are tried for one node, yet the source id must be recorded once, and for the
    // reading that was used, Eng(3) rather than Eng(2).
    EXPECT_EQ(PropertyCount(node.get(), ID_ORIG_ID), 1);
}

TEST_F(LexemeTest, TargetCategoryComesFromAnalysisNotFromStandInReading) {
    polish->tagger.lexemes[3] = {0, ID_PN, {}};
    auto node = Leaf("dog", {{Eng(2), ID_NOUN}, {Eng(3), ID_NOUN0}});
    transfer.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(node->GetLexemeId(), Pol(3));
    EXPECT_EQ(node->GetCategory(), ID_PN);
}

TEST_F(LexemeTest, WithoutSearchFlagOtherReadingsAreNotTried) {
    auto node = Leaf("dog", {{Eng(2), ID_NOUN}, {Eng(3), ID_NOUN0}});
    // With false as the last argument the search stops at the first reading. Eng(3) has a
    // translation but is not looked at, so the node keeps Eng(2) and gets no ID_ORIG_ID.
    transfer.TranslateLexeme(node.get(), 0, false);
    EXPECT_EQ(node->GetLexemeId(), Eng(2));
    EXPECT_EQ(node->FindProperty(ID_ORIG_ID), nullptr);
}

TEST_F(LexemeTest, FreshAnalysisOfTextGivesTranslation) {
    // The node's sole reading, Eng(6), has no entry, so the text "geese" is looked up in the
    // English tagger again. Both readings found there are translatable, and the verb is listed
    // first, so order alone would give Pol(7).
    english->tagger.words["geese"] = {{Eng(7), ID_VERB}, {Eng(5), ID_NOUN1}};
    dictionary.Add(Eng(7), Pol(7));
    dictionary.Add(Eng(5), Pol(5));
    polish->tagger.lexemes[5] = {0, ID_NOUN, {}};
    auto node = Leaf("geese", {{Eng(6), ID_NOUN}});
    transfer.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(node->GetLexemeId(), Pol(5));   // the verb reading is not compatible
    EXPECT_EQ(node->GetPropertyValue(ID_ORIG_ID), Eng(5));
}

TEST_F(LexemeTest, RequiredContextPicksThatCategory) {
    dictionary.Add(Eng(8), Pol(20));
    // The entry under category 35 is added after the plain one, so taking the first entry for
    // Eng(8) would give Pol(20) and fail.
    dictionary.Add(Eng(8), Pol(21), 35);
    auto node = Leaf("run", {{Eng(8), ID_VERB}});
    node->AddProperty(new CSimpleProperty(ID_REQ_CONTEXT, 35));
    transfer.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(node->GetLexemeId(), Pol(21));
}

TEST_F(LexemeTest, CompoundPartPrefersCompoundTranslation) {
    struct Row {
        const char* name;
        bool compoundEntry;
        int expected;
    };
    const Row rows[] = {{"+comp entry first", true, Pol(31)}, {"falls back to context", false, Pol(30)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing also drops the SetUp entries, and it keeps the category 39 entry of the first
        // row from answering in the second, where the plain Pol(30) is expected.
        dictionary.entries.clear();
        dictionary.Add(Eng(10), Pol(30));
        if (row.compoundEntry) dictionary.Add(Eng(10), Pol(31), 39);
        auto node = Leaf("apple", {{Eng(10), ID_NOUN}});
        node->AddProperty(new CSimpleProperty(ID_PART_OF_COMPOUND_WORD, 1));
        transfer.TranslateLexeme(node.get(), 0, true);
        EXPECT_EQ(node->GetLexemeId(), row.expected);
        EXPECT_EQ(node->GetPropertyValue(ID_ORIG_ID), Eng(10));
    }
}

TEST_F(LexemeTest, NumberToWord) {
    CString words25;
    // The expected words come from the number writer itself, so the test checks that a cardinal is
    // routed through it, not how 25 is spelled.
    CPolNumberWriter().NumberToWords(25, words25);
    struct Row {
        const char* name;
        int category;
        int number;
        CString expected;
    };
    const Row rows[] = {
        {"ordinal in digits", ID_ORD_NUM, 25, "25."},
        {"cardinal in Polish words", ID_NUM, 25, words25},
        {"negative number in digits", ID_NUM, -3, "-3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto node = Leaf("25", {{Eng(11), row.category}});
        node->AddProperty(new CIntProperty(ID_NUMBER_TO_WORD, row.number));
        transfer.TranslateLexeme(node.get(), 0, true);
        // A written number has no target lexeme, so the id becomes 0 and the node's own text
        // carries the result. The source id is still kept in ID_ORIG_ID.
        EXPECT_EQ(node->GetLexemeId(), 0);
        EXPECT_EQ(node->GetOwnText(), row.expected);
        EXPECT_EQ(node->GetPropertyValue(ID_ORIG_ID), Eng(11));
    }
    // If the writer produced nothing, the cardinal row could match an empty text with an empty
    // text; this check rules that out.
    EXPECT_FALSE(words25.IsEmpty());
}

TEST_F(LexemeTest, PresetAndForcedTargets) {
    polish->tagger.lexemes[40] = {0, ID_ADJ, {}};
    polish->tagger.lexemes[41] = {0, ID_ADJ, {}};
    struct Row {
        const char* name;
        int preset;
        int forced;   // TRANSFER-TRANSLATE, 0 none
        int hint;     // TRANSLATE-HINT id, 0 none
        int expected;
    };
    // Eng(1) also has the dictionary entry Pol(1), so each row must override it. The last row sets
    // both properties: the hint Pol(40) wins over the forced Pol(41), and the losing property is
    // removed from the node all the same.
    const Row rows[] = {
        {"preset target", Pol(40), 0, 0, Pol(40)},
        {"forced over dictionary", 0, Pol(41), 0, Pol(41)},
        {"hint over forced", 0, Pol(41), Pol(40), Pol(40)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto node = Leaf("cat", {{Eng(1), ID_NOUN}});
        if (row.forced) node->AddProperty(new CSimpleProperty(ID_TRANSFER_TRANSLATE, row.forced));
        if (row.hint) node->AddProperty(new CAdvancedProperty(ID_TRANSLATE_HINT, row.hint, -1));
        transfer.TranslateLexeme(node.get(), row.preset, true);
        EXPECT_EQ(node->GetLexemeId(), row.expected);
        EXPECT_EQ(node->GetPropertyValue(ID_ORIG_ID), Eng(1));
        EXPECT_EQ(node->FindProperty(ID_TRANSFER_TRANSLATE), nullptr);
    }
}

TEST_F(LexemeTest, KeepUntranslatedHintKeepsSourceLexemeAndSkipsUserDictionaries) {
    g_UserDictionariesOn = 1;
    auto node = Leaf("cat", {{Eng(1), ID_NOUN}});
    // A hint id of 0 means keep the source word, although the dictionary has Pol(1) for it. Unlike
    // a word that merely lacks a translation, this node does get ID_ORIG_ID, and its user
    // dictionary mark is cleared.
    node->AddProperty(new CAdvancedProperty(ID_TRANSLATE_HINT, 0, -1));
    node->AddProperty(new CIntProperty(ID_USER_DICTIONARY_PART, 3));
    transfer.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(node->GetLexemeId(), Eng(1));
    EXPECT_EQ(node->GetOwnText(), "cat");
    EXPECT_EQ(node->GetPropertyValue(ID_ORIG_ID), Eng(1));
    EXPECT_EQ(node->FindProperty(ID_USER_DICTIONARY_PART), nullptr);
}

TEST_F(LexemeTest, AlternativeTranslations) {
    struct Row {
        const char* name;
        int option;
        std::vector<int> alternatives;
        bool expectProperty;
    };
    const Row rows[] = {
        {"option off", 0, {Pol(50), Pol(51)}, false},
        {"option on, empty list", 1, {}, false},
        {"option on, two alternatives", 1, {Pol(50), Pol(51)}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_ShowAlternativeTranslations = row.option;
        // Each row starts from an empty dictionary, so the main translation has to be added again.
        // The alternatives go in under category 38 and must come back in the order they were
        // added.
        dictionary.entries.clear();
        dictionary.Add(Eng(1), Pol(1));
        for (int id : row.alternatives) dictionary.Add(Eng(1), id, 38);
        auto node = Leaf("cat", {{Eng(1), ID_NOUN}});
        transfer.TranslateLexeme(node.get(), 0, true);
        auto* list = dynamic_cast<CIdVectorProperty*>(node->FindProperty(kAlternatives));
        ASSERT_EQ(list != nullptr, row.expectProperty);
        if (list) {
            EXPECT_EQ(list->GetIds(), row.alternatives);
        }
    }
}

TEST_F(LexemeTest, StandInReadingGetsOneAlternativesList) {
    g_ShowAlternativeTranslations = 1;
    dictionary.Add(Eng(3), Pol(52), 38);
    auto node = Leaf("dog", {{Eng(2), ID_NOUN}, {Eng(3), ID_NOUN0}});
    transfer.TranslateLexeme(node.get(), 0, true);
    EXPECT_EQ(node->GetLexemeId(), Pol(3));
    // Eng(2) is tried before Eng(3) stands in for it. The list must be attached once for the node,
    // not once for each reading tried.
    EXPECT_EQ(PropertyCount(node.get(), kAlternatives), 1);
}

TEST_F(LexemeTest, SourcePhraseMarks) {
    // Phrase numbers count from 1 in the order given here, so 1 is the phrase with flags 0x50 and
    // 2 the one with 0x20. The nodes below are all "cat", which leaves the phrase mark as the only
    // difference between the rows.
    GivePhrases(*english, {{Word("kick the bucket", {{Eng(60), ID_VERB}}), 0x50},
                           {Word("hot dog", {{Eng(61), ID_NOUN}}), 0x20}});
    struct Row {
        const char* name;
        int phrase;
        bool translated;
    };
    const Row rows[] = {
        {"phrase of the phrase pass", 2, false},
        {"tree phrase", 1, true},
        {"phrase index 0", 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto node = Leaf("cat", {{Eng(1), ID_NOUN}});
        node->AddProperty(new CIntProperty(ID_PHRASE_TREE, row.phrase));
        transfer.TranslateLexeme(node.get(), 0, true);
        EXPECT_EQ(node->GetLexemeId(), row.translated ? Pol(1) : Eng(1));
    }
}

TEST_F(LexemeTest, TargetPhrases) {
    polish->lexicon.lemmas[70] = "dom";
    polish->tagger.lexemes[70] = {0, ID_NOUN, {{ID_GENDER, ID_F_MASC}}};
    CParseTree* several = CreateTreeNode(Pol(90), ID_NP, 0, nullptr);
    Word("czerwony", {{Pol(71), ID_ADJ}}, several);
    Word("dom", {{Pol(70), ID_NOUN}}, several);
    // The three phrases become PolPhrase(1) to PolPhrase(3), and PolPhrase(9) names none of them.
    // A phrase of one leaf is unpacked into that leaf's lexeme, category and text; otherwise the
    // phrase id itself stays as the lexeme, with a placeholder text and the source category.
    GivePhrases(*polish, {{Word("dom", {{Pol(70), ID_NOUN}}), 0x20},
                          {Word("domy", {{Pol(70), ID_NOUN1, {{ID_NUMBER, ID_F_PLURAL}}}}), 0x20},
                          {several, 0x20}});
    struct Row {
        const char* name;
        int phrase;
        int lexeme;
        int category;
        const char* text;
    };
    const Row rows[] = {
        {"single base-form leaf", PolPhrase(1), Pol(70), ID_NOUN, "dom"},
        {"single inflected leaf", PolPhrase(2), Pol(70), ID_NOUN1, "domy"},
        {"several words", PolPhrase(3), PolPhrase(3), ID_NOUN, "---phrase id---"},
        {"unreadable phrase", PolPhrase(9), PolPhrase(9), ID_NOUN, "---phrase id---"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto node = Leaf("house", {{Eng(12), ID_NOUN}});
        transfer.TranslateLexeme(node.get(), row.phrase, true);
        EXPECT_EQ(node->GetLexemeId(), row.lexeme);
        EXPECT_EQ(node->GetCategory(), row.category);
        EXPECT_EQ(node->GetOwnText(), row.text);
        EXPECT_EQ(node->GetPropertyValue(ID_ORIG_ID), Eng(12));
    }
    auto inflected = Leaf("house", {{Eng(12), ID_NOUN}});
    transfer.TranslateLexeme(inflected.get(), PolPhrase(2), true);
    // The plural can only come from the phrase's leaf, since the analysis given for lexeme 70 has
    // a gender but no number.
    EXPECT_EQ(inflected->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
}

TEST_F(LexemeTest, AutoContextCountsTranslatedWordInDomainStatistics) {
    CDomainStatistics statistics;
    dictionary.statistics = &statistics;
    dictionary.Add(Eng(13), Pol(13), 5);
    for (int option : {0, 1}) {
        SCOPED_TRACE(option);
        g_AutoContext = option;
        statistics.Reset(-1);
        auto node = Leaf("bank", {{Eng(13), ID_NOUN}});
        transfer.TranslateLexeme(node.get(), 0, true);
        EXPECT_EQ(node->GetLexemeId(), Pol(13));
        // The option value doubles as the expected count: 0 leaves domain 5 uncounted, 1 counts
        // the word once. The translation is Pol(13) either way.
        EXPECT_EQ(statistics.GetTextCount(5), option);
    }
}

TEST_F(LexemeTest, NullNodeGivesNull) { EXPECT_EQ(transfer.TranslateLexeme(nullptr, 0, true), nullptr); }

} // namespace
