// Tests of the two edition 3.1 translator objects: construction over a
// language pair, their paths and the not-translated list of each direction.
#include "EngPolTrans.h"
#include "PolEngTrans.h"

#include "fixtures/transfer/TransferBaseTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

namespace tb = transferbase_kit;

// Each test runs over its own language pair and a temporary directory with one not-translated list
// per language. Both must be in place before a translator is constructed, because construction
// already sets the direction and fills the list.
class TranslatorObjects31Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the name, so leftovers are removed before the lists are written.
        dataDir = std::filesystem::temp_directory_path() / ("dv31objects_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        for (const char* language : {"Eng", "Pol"}) std::filesystem::create_directories(dataDir / language);
        std::ofstream(dataDir / "Eng" / "DoNotTranslate.lst", std::ios::binary) << "Smith\r\nAcme\r\n";
        std::ofstream(dataDir / "Pol" / "DoNotTranslate.lst", std::ios::binary) << "Kowalski\r\n";
        english = new tb::FakeModule(tb::kEnglish, "Eng", 'E');
        polish = new tb::FakeModule(tb::kPolish, "Pol", 'P');
        SetUpLanguagePair(dataDir.string().c_str(), english, polish, 0);
    }
    void TearDown() override {
        // The two modules belong to the pair, so they are released through it and not deleted
        // here.
        ReleaseLanguagePair();
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;
    tb::FakeModule* english = nullptr;  // owned by the pair
    tb::FakeModule* polish = nullptr;
};

TEST_F(TranslatorObjects31Test, ConstructionOfBothDirections) {
    const CString dir = dataDir.string().c_str();
    struct Row {
        const char* name;
        bool forward;
        int source;
        const char* userDictionary;
        const char* listFile;
        // Expected words are in sorted order, not file order: the English file holds Smith before
        // Acme, and the list gives Acme first.
        std::vector<std::string> list;
    } rows[] = {
        {"English to Polish", true, tb::kEnglish, "\\EngPol\\EngPolUser.dct", "\\Eng\\DoNotTranslate.lst",
         {"Acme", "Smith"}},
        {"Polish to English", false, tb::kPolish, "\\PolEng\\PolEngUser.dct", "\\Pol\\DoNotTranslate.lst",
         {"Kowalski"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Edition31::CTranslatorBase> t;
        if (row.forward)
            t = std::make_unique<Edition31::EngPolTrans>(dir);
        else
            t = std::make_unique<Edition31::PolEngTrans>(dir);
        // No BeginTranslation call precedes this check, so the constructor itself must have
        // switched the global direction.
        EXPECT_EQ(GetLanguageDirection()->source, row.source);
        EXPECT_EQ(t->GetDirection().source, row.source);
        EXPECT_EQ(t->GetUserDictionaryPath(), dir + row.userDictionary);
        EXPECT_EQ(t->GetNotTranslatedListPath(), dir + row.listFile);
        std::vector<std::string> list;
        // The words come from the files written in SetUp, although the path checked above is
        // joined with backslashes.
        for (const CString& w : t->GetNotTranslatedList()) list.push_back(w.GetString());
        EXPECT_EQ(list, row.list);
        EXPECT_NE(t->GetTokenizer(), nullptr);
        EXPECT_NE(t->GetLexicalStage(), nullptr);
        EXPECT_NE(t->GetParser(), nullptr);
        EXPECT_NE(t->GetTransfer(), nullptr);
        EXPECT_NE(t->GetGenerator(), nullptr);
        EXPECT_NE(t->GetWordFormGenerator(), nullptr);
    }
}

TEST_F(TranslatorObjects31Test, BeginTranslationMakesThePairCurrent) {
    Edition31::EngPolTrans forward(dataDir.string().c_str());
    Edition31::PolEngTrans backward(dataDir.string().c_str());
    // The translator constructed last decides the direction. backward was built after forward, so
    // Polish is the source until forward.BeginTranslation() switches it back to English.
    EXPECT_EQ(GetLanguageDirection()->source, tb::kPolish);
    forward.BeginTranslation();
    EXPECT_EQ(GetLanguageDirection()->source, tb::kEnglish);
    backward.BeginTranslation();
    EXPECT_EQ(GetLanguageDirection()->source, tb::kPolish);
}

}  // namespace
