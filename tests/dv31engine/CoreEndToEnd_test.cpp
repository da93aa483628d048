// Whole runs of the two edition 3.1 translator objects on the built data
// folder, set up as DV sets them up (the 3.1 language modules), with the
// sentences whose translation depends on the 3.1 rules meeting the trees
// the real parsers build.
#include "EngPolTrans.h"
#include "LanguageModule31.h"
#include "LanguagePair31.h"
#include "PolEngTrans.h"

#include "CException.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "TranslationCallback.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The environment variable wins without a check that data exists there. The compiled-in folder is
// taken only if it holds the English transducer file, and otherwise the path falls back to the
// build folder under the sources.
std::string DataDir() {
    if (const char* env = std::getenv("DRAVOLIN_DATA_DIR")) return env;
    if (std::filesystem::exists(std::string(DATA_DIR) + "/Eng/Eng.tdf")) return DATA_DIR;
    return std::string(SOURCE_DIR) + "/build/bin/data";
}

// The output words of each sentence, a blank before every word but punctuation.
class Collector : public CTranslationCallback {
public:
    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    // Hands out sentence numbers 0, 1, 2 and so on in order of arrival.
    BOOL BeginSentence(int, int, int* sentence) override {
        *sentence = sentences++;
        return FALSE;
    }
    void ShowProgress(int, int) override {}
    void PutTranslation(std::vector<CTextTokenEx>& out, int) override {
        for (const CTextTokenEx& w : out) {
            if (!text.empty() && w.type != 4) text += ' ';
            // The engine delivers words in its own code page; the expected texts below are UTF-8.
            text += platform::ToUtf8(w.text.str());
        }
    }
    std::string text;
    int sentences = 0;
};

// Loads the modules and both translators once for the suite, because every test can share them.
// Control runs from the language pair to the two constructors, then to Init, and each sentence
// goes through Translate with a fresh Collector.
class EndToEnd31 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string dir = DataDir();
        // Without both transducer files nothing is created. The translator pointers stay null,
        // which SetUp takes as the sign to skip.
        if (!std::filesystem::exists(dir + "/Eng/Eng.tdf") || !std::filesystem::exists(dir + "/Pol/Pol.tdf"))
            return;
        // As DV's main frame makes them: the 3.1 modules with the frame's
        // load flags, then both objects initialised.
        Edition31::SetUpLanguagePair(dir.c_str(), new Edition31::CEngLanguageModule31,
                                     new Edition31::CPolLanguageModule31, 31);
        // The engine throws exceptions as pointers, to be released with Delete. A throw in a
        // constructor leaves that pointer null, and the tests skip. A throw or a false result from
        // Init leaves both pointers set but s_ready false, and the tests fail.
        try {
            s_engPol = new Edition31::EngPolTrans(dir.c_str());
            s_polEng = new Edition31::PolEngTrans(dir.c_str());
            s_ready = s_engPol->Init() && s_polEng->Init();
        } catch (CException* e) {
            e->Delete();
        }
    }
    static void TearDownTestSuite() {
        // The translators work on the modules of the pair, so they are deleted before the pair is
        // released. Deleting null is harmless when the set-up stopped early.
        delete s_engPol;
        delete s_polEng;
        s_engPol = nullptr;
        s_polEng = nullptr;
        Edition31::ReleaseLanguagePair();
    }
    void SetUp() override {
        if (!s_engPol || !s_polEng) GTEST_SKIP() << "no built data in " << DataDir();
        ASSERT_TRUE(s_ready);
    }
    static std::string Translate(const char* utf8, bool englishToPolish) {
        // The two branches have different pointer types, so one is cast to the common base to give
        // the conditional a single type.
        Edition31::CTranslatorBase* translator = englishToPolish ? static_cast<Edition31::CTranslatorBase*>(s_engPol)
                                                                 : s_polEng;
        std::string cp = platform::FromUtf8(utf8);
        std::vector<char> text(cp.begin(), cp.end());
        // Translate receives only a pointer to a writable buffer, with no length, and a vector
        // adds no terminator by itself.
        text.push_back('\0');
        Collector collector;
        try {
            translator->BeginTranslation();
            translator->Translate(text.data(), &collector);
            translator->EndTranslation();
        } catch (CException* e) {
            char message[512];
            // The message is copied out before Delete, which ends the exception's life. The text
            // returned then differs from the expected translation, so the failed comparison prints
            // the reason.
            e->GetErrorMessage(message, sizeof message);
            e->Delete();
            return std::string("(threw: ") + message + ")";
        }
        return collector.text;
    }
    static Edition31::EngPolTrans* s_engPol;
    static Edition31::PolEngTrans* s_polEng;
    static bool s_ready;
};

Edition31::EngPolTrans* EndToEnd31::s_engPol = nullptr;
Edition31::PolEngTrans* EndToEnd31::s_polEng = nullptr;
bool EndToEnd31::s_ready = false;

// The casts succeed only if the modules registered under the two language ids are of the edition's
// own classes. An open dictionary shows that the load flags given at the start of the suite asked
// for one.
TEST_F(EndToEnd31, ModulesAreThoseOfTheEdition) {
    EXPECT_NE(dynamic_cast<Edition31::CEngLanguageModule31*>(GetLanguageModule(0x20000000)), nullptr);
    EXPECT_NE(dynamic_cast<Edition31::CPolLanguageModule31*>(GetLanguageModule(0x10000000)), nullptr);
    EXPECT_NE(GetCurrentDictionary(), nullptr);
}

// Both translators are reused from row to row, each sentence between its own BeginTranslation and
// EndTranslation. In "She does not like apples." the auxiliary and "not" must yield one "nie", and
// in the other direction "Będę pracował" must become "will work". The age row expects the word
// "lat", which has no counterpart in the source.
TEST_F(EndToEnd31, SentencesOfTheThreeOneRules) {
    struct Row {
        const char* name;
        bool englishToPolish;
        const char* source;
        const char* translation;
    } rows[] = {
        {"does not: one nie", true, "She does not like apples.", "Ona nie lubi jabłek."},
        {"do not: one nie", true, "I do not know.", "Nie wiem."},
        {"will not: one nie", true, "She will not come.", "Ona nie przyjdzie."},
        {"one czy per question", true, "Do you like music?", "Czy lubisz muzykę?"},
        {"age", true, "He is 20.", "On ma 20 lat."},
        {"there is no", true, "There is no water.", "Nie ma żadnej wody."},
        {"thanks", true, "Thank you.", "Dziękuję."},
        {"nie on the verb phrase", false, "Nie chcę iść do domu.", "I don't want to go home."},
        {"negated conditional wish", false, "Nie chciałbym tego.", "I wouldn't like it."},
        {"future auxiliary", false, "Będę pracował jutro.", "I will work tomorrow."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Translate(row.source, row.englishToPolish), row.translation);
    }
}

}  // namespace
