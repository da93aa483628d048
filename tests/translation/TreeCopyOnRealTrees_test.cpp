// The direct deep copy of parse trees against the archive round trip on the
// trees that whole translations build: every copy the stages make of a real
// tree (word leaves with all their readings, parsed and transferred
// subtrees with their links) must be the tree the archive would give.
#include "model/CloneCompare.h"

#include "BilingualDictionaryFile.h"
#include "CException.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "PolLanguageModule.h"
#include "SndFstTrans.h"
#include "TranslationCallback.h"

#include "fixtures/translation/TranslationKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using translation_kit::DataDir;
using translation_kit::Quiet;

struct Row {
    const char* name;
    bool englishToPolish;
    std::vector<const char*> sentences;  // UTF-8
};

TEST(TreeCopyOnRealTrees, DirectCopiesEqualTheArchiveRoundTrip)
{
    if (!std::filesystem::exists(DataDir() + "/Eng/Eng.tdf") ||
        !std::filesystem::exists(DataDir() + "/Pol/Pol.tdf"))
        GTEST_SKIP() << "no built data in " << DataDir();
    RegisterBilingualDictionary();
    const Row rows[] = {
        {"English to Polish", true,
         {"The cat sleeps.", "I have a dog. The house is big.", "She will read the book that he gave her.",
          "There is no milk in the fridge, isn't there?", "Bill Gates founded Microsoft in 1975.",
          "The children who live next door are playing football with their friends.",
          "If it rains tomorrow, we will stay at home and watch a film.",
          "He said that he had never seen such a beautiful city before.",
          "\"Where are you going?\" she asked, looking at the map."}},
        {"Polish to English", false,
         {"Kot śpi.", "Mam psa. Dom jest duży.", "Ona przeczyta książkę, którą jej dał.",
          "W lodówce nie ma mleka.", "Dzieci, które mieszkają obok, grają w piłkę ze swoimi kolegami.",
          "Jeśli jutro będzie padać, zostaniemy w domu i obejrzymy film.",
          "Powiedział, że nigdy wcześniej nie widział tak pięknego miasta.",
          "„Dokąd idziesz?” – zapytała, patrząc na mapę."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CLanguageModule* eng = new CEngLanguageModule;
        CLanguageModule* pol = new CPolLanguageModule;
        const CString dir(DataDir().c_str());
        SetUpLanguagePair(dir, row.englishToPolish ? eng : pol, row.englishToPolish ? pol : eng, LOAD_ALL);
        std::unique_ptr<CTranslatorBase> translator;
        if (row.englishToPolish)
            translator = std::make_unique<FstSndTrans>(dir);
        else
            translator = std::make_unique<SndFstTrans>(dir);
        translator->Init();
        Quiet quiet;
        {
            clonecheck::ScopedCloneCheck check;
            for (const char* sentence : row.sentences) {
                std::string cp = platform::FromUtf8(sentence);
                std::vector<char> text(cp.begin(), cp.end());
                text.push_back('\0');
                translator->BeginTranslation();
                translator->Translate(text.data(), &quiet);
                translator->EndTranslation();
            }
            // The stages copy only what they go back to (the tagger's
            // restore keeps copies of readings, not of words): still more
            // copies than sentences are checked.
            EXPECT_GT(clonecheck::g_counts.checked, static_cast<int>(row.sentences.size()));
            EXPECT_EQ(clonecheck::g_counts.differing, 0);
        }
        translator.reset();
        ReleaseLanguagePair();
    }
}

} // namespace
