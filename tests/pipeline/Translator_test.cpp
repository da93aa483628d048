// Tests of the two translator objects: construction, the shared language
// pair, data loading and runs.
#include "FstSndTrans.h"
#include "SndFstTrans.h"

#include "../fixtures/pipeline/TranslatorTestKit.h"
#include "../fixtures/transfer/TransferBaseTestKit.h"
#include "../TestSupport.h"

#include "CException.h"

#include <gtest/gtest.h>

namespace {

namespace tb = transferbase_kit;
namespace tk = translator_kit;

// Checks the translator objects for both directions against a language pair made of two fake
// modules. The pair is global and must be set up before a translator is constructed, because
// construction takes its lexicons from it and makes its own direction the current one. The fixture
// therefore installs the pair before each test and releases it afterwards. Loading, runs and word
// choices are then tested on objects whose data folder is missing or empty.
class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test programs running at the same time out of each
        // other's folder.
        dataDir = std::filesystem::temp_directory_path() /
                  ("translator_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left behind.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        english = new tb::FakeModule(tb::kEnglish, "Eng", 'E');
        polish = new tb::FakeModule(tb::kPolish, "Pol", 'P');
        SetUpLanguagePair(dataDir.string().c_str(), english, polish, 0);
    }
    void TearDown() override {
        // Releasing the pair also frees both modules, so the english and polish pointers are
        // invalid from here on.
        ReleaseLanguagePair();
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;
    tb::FakeModule* english = nullptr;  // owned by the pair
    tb::FakeModule* polish = nullptr;
};

TEST_F(TranslatorTest, ConstructionBuildsEveryStageOfTheDirection) {
    struct Row {
        const char* name;
        bool forward;
        CLanguageDirection pair;
    } rows[] = {
        {"English to Polish", true, {tb::kEnglish, tb::kPolish}},
        {"Polish to English", false, {tb::kPolish, tb::kEnglish}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CTranslatorBase> t;
        if (row.forward)
            t = std::make_unique<FstSndTrans>(CString("dir"));
        else
            t = std::make_unique<SndFstTrans>(CString("dir"));
        // Construction alone already switches the shared direction, before any translation begins.
        EXPECT_EQ(GetLanguageDirection()->source, row.pair.source);
        EXPECT_EQ(t->GetDirection().source, row.pair.source);
        EXPECT_EQ(t->GetDirection().target, row.pair.target);
        EXPECT_EQ(t->GetDataDirectoryOfObject(), CString("dir"));
        // The modules swap roles with the direction: English is the source when going forward and
        // the target when going back.
        CLexicon* sourceLexicon = (row.forward ? english : polish)->GetLexicon();
        CLexicon* targetLexicon = (row.forward ? polish : english)->GetLexicon();
        EXPECT_EQ(t->GetSourceLexicon(), sourceLexicon);
        EXPECT_EQ(t->GetTargetLexicon(), targetLexicon);
        EXPECT_NE(t->GetTokenizer(), nullptr);
        EXPECT_NE(t->GetSentenceReader(), nullptr);
        EXPECT_NE(t->GetLexicalStage(), nullptr);
        EXPECT_NE(t->GetParser(), nullptr);
        EXPECT_NE(t->GetTransfer(), nullptr);
        EXPECT_NE(t->GetGenerator(), nullptr);
        EXPECT_NE(t->GetWordFormGenerator(), nullptr);
        // The dictionary is not created by the constructor, so code that runs before loading must
        // expect null here.
        EXPECT_EQ(t->GetBilingualDictionary(), nullptr);
    }
}

// Two translators share one global direction, and the one constructed last holds it. Each must
// call BeginTranslation before its run to set the direction back to its own.
TEST_F(TranslatorTest, BeginTranslationTakesThePairBack) {
    FstSndTrans forward("dir");
    SndFstTrans backward("dir");
    EXPECT_EQ(GetLanguageDirection()->source, tb::kPolish);
    forward.BeginTranslation();
    EXPECT_EQ(GetLanguageDirection()->source, tb::kEnglish);
    EXPECT_EQ(GetLanguageDirection()->target, tb::kPolish);
    backward.BeginTranslation();
    EXPECT_EQ(GetLanguageDirection()->source, tb::kPolish);
}

TEST_F(TranslatorTest, LoaderThatThrowsReachesTheCaller) {
    // The English lexical stage cannot open its tagger data in an empty folder.
    FstSndTrans forward("dir");
    bool thrown = false;
    try {
        forward.Init();
    } catch (CException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    // The reader must be connected to its tokenizer and lexicon even though loading broke off.
    EXPECT_EQ(forward.GetSentenceReader()->GetTokenizer(), forward.GetTokenizer());
    EXPECT_EQ(forward.GetSentenceReader()->GetLexicon(), english->GetLexicon());
}

// The fake stages loaded the way the translator objects load theirs.
class LoadingPipeline : public tk::TestPipeline {
public:
    // Runs the shared loading routine with a parse table name for which no file exists.
    BOOL Init() override {
        LoadStages("\\EngParser.pdt");
        return TRUE;
    }
};

TEST_F(TranslatorTest, MissingParseTableDoesNotStopLoading) {
    LoadingPipeline pipeline;
    EXPECT_EQ(pipeline.Init(), TRUE);
    // The transfer stage must still be loaded, and just once, after the parse table was not found.
    EXPECT_EQ(pipeline.transfer->loads, 1);
}

TEST_F(TranslatorTest, EmptyTextReportsNothing) {
    FstSndTrans forward("dir");
    forward.BeginTranslation();
    tk::EventLog log;
    tk::RecordingCallback callback(log);
    // A writable array, holding only the terminating zero.
    char text[] = "";
    forward.Translate(text, &callback);
    forward.EndTranslation();
    EXPECT_TRUE(log.events.empty());
}

TEST_F(TranslatorTest, WordChoicesLastOneSentence) {
    FstSndTrans forward("dir");
    forward.SetWordChoices({CWordChoice(0, wcKeepUntranslated)});
    ASSERT_EQ(forward.GetWordChoices().size(), 1u);
    std::vector<CTextTokenEx> output;
    // The end of a sentence discards the choices, even when its output is empty.
    forward.OnSentenceDone(output);
    EXPECT_TRUE(forward.GetWordChoices().empty());
}

// Uses no fixture, so no pair is installed. The release covers a pair left by an earlier test and
// must also work when there is none.
TEST(TranslatorWithoutPair, ConstructionFailureReachesTheCreator) {
    ReleaseLanguagePair();
    const std::string message = testsupport::ErrorOf([] { FstSndTrans forward("dir"); });
    EXPECT_FALSE(message.empty());
}

} // namespace
