// Whole runs of the two edition 3.1 translator objects on the built data
// folder: construction, initialisation and one sentence in each direction.
#include "EngPolTrans.h"
#include "LanguagePair31.h"
#include "PolEngTrans.h"

#include "CException.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "LanguageDirection.h"
#include "PolLanguageModule.h"
#include "TranslationCallback.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::string DataDir() {
    if (const char* env = std::getenv("DRAVOLIN_DATA_DIR")) return env;
    if (std::filesystem::exists(std::string(DATA_DIR) + "/Eng/Eng.tdf")) return DATA_DIR;
    return std::string(SOURCE_DIR) + "/build/bin/data";
}

class Collector : public CTranslationCallback {
public:
    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    BOOL BeginSentence(int, int, int* sentence) override {
        *sentence = sentences++;
        return FALSE;
    }
    void ShowProgress(int, int) override {}
    void PutTranslation(std::vector<CTextTokenEx>& out, int) override {
        for (const CTextTokenEx& w : out) text += platform::ToUtf8(w.text.str()) + " ";
    }
    std::string text;
    int sentences = 0;
};

TEST(EndToEnd31, OneSentenceInEachDirection) {
    const std::string dir = DataDir();
    if (!std::filesystem::exists(dir + "/Eng/Eng.tdf") || !std::filesystem::exists(dir + "/Pol/Pol.tdf"))
        GTEST_SKIP() << "no built data in " << dir;
    struct Row {
        const char* name;
        bool forward;
        const char* source;  // UTF-8
    } rows[] = {
        {"English to Polish", true, "The cat sleeps."},
        {"Polish to English", false, "Kot śpi."},
    };
    Edition31::SetUpLanguagePair(dir.c_str(), new CEngLanguageModule, new CPolLanguageModule, LOAD_ALL);
    EXPECT_NE(GetCurrentDictionary(), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            std::unique_ptr<Edition31::CTranslatorBase> t;
            if (row.forward)
                t = std::make_unique<Edition31::EngPolTrans>(dir.c_str());
            else
                t = std::make_unique<Edition31::PolEngTrans>(dir.c_str());
            ASSERT_TRUE(t->Init());
            std::string cp = platform::FromUtf8(row.source);
            std::vector<char> text(cp.begin(), cp.end());
            text.push_back('\0');
            Collector collector;
            t->BeginTranslation();
            t->Translate(text.data(), &collector);
            t->EndTranslation();
            EXPECT_EQ(collector.sentences, 1);
            EXPECT_NE(collector.text.find('.'), std::string::npos) << collector.text;
            EXPECT_GT(collector.text.size(), 4u) << collector.text;
        } catch (CException* e) {
            char message[512];
            e->GetErrorMessage(message, sizeof message);
            e->Delete();
            ADD_FAILURE() << "run threw: " << message;
        }
    }
    Edition31::ReleaseLanguagePair();
}

}  // namespace
