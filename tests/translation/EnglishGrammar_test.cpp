// The English grammar on the built data folder: the English-Polish translator
// parses short sentences into the expected phrase shapes.
#include "BilingualDictionaryFile.h"
#include "CException.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "LanguageDirection.h"
#include "PolLanguageModule.h"
#include "TranslationCallback.h"
#include "fixtures/parser/GrammarTreeKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string DataDir() {
    if (const char* env = std::getenv("DRAVOLIN_DATA_DIR")) return env;
    return DATA_DIR;
}

class Quiet : public CTranslationCallback {
public:
    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    BOOL BeginSentence(int, int, int* sentence) override {
        *sentence = 0;
        return FALSE;
    }
    void ShowProgress(int, int) override {}
    void PutTranslation(std::vector<CTextTokenEx>&, int) override {}
};

struct Row {
    const char* name;
    const char* sentence;
    const char* tree;
};

class EnglishGrammarData : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(DataDir() + "/Eng/EngParser.pdt"))
            GTEST_SKIP() << "no English grammar in " << DataDir() << " (make data)";
        RegisterBilingualDictionary();
    }
    void TearDown() override { ReleaseLanguagePair(); }
};

TEST_F(EnglishGrammarData, SentencesGetPhraseTrees) {
    const Row rows[] = {
        {"subject, verb, object", "A cat scratched me.",
         "(SNT (NP:SUBJ A:DETERM cat:PRED) (VP:PRED scratched:PRED (NP:OBJ me:PRED)) .:MOD)"},
        {"prepositional phrase on the verb", "A cat ran after a mouse.",
         "(SNT (NP:SUBJ A:DETERM cat:PRED) (VP:PRED ran:PRED (PP:MOD after:PRED (NP:MOD a:DETERM mouse:PRED))) "
         ".:MOD)"},
        {"modal chain", "A computer can save time.",
         "(SNT (NP:SUBJ A:DETERM computer:PRED) (VP:PRED can:MOD (VP:PRED save:PRED (NP:OBJ time:PRED))) .:MOD)"},
        {"adjective and compound", "The old man bought a bus ticket.",
         "(SNT (NP:SUBJ The:DETERM old:MOD man:PRED) (VP:PRED bought:PRED (NP:OBJ a:DETERM bus:MOD ticket:PRED)) "
         ".:MOD)"},
        {"infinitive complement", "The thief decided to confess.",
         "(SNT (NP:SUBJ The:DETERM thief:PRED) (VP:PRED decided:PRED (SNT:PRED-COMP (VP:PRED to:MOD "
         "(VP:PRED confess:PRED)))) .:MOD)"},
        {"yes-no question: the fronted modal is also read after the subject", "Can we start?",
         "(SNT Can:COMPL (SNT:PRED (NP:SUBJ we:PRED) (VP:PRED :MOD (VP:PRED start:PRED))) ?:MOD)"},
        {"copula with an adjective", "The house is big.",
         "(SNT (NP:SUBJ The:DETERM house:PRED) (VP:PRED is:PRED (ADJP:COMPL big:PRED)) .:MOD)"},
        {"possessive ending", "The cat's toy is red.",
         "(SNT (NP:SUBJ (DP:DETERM (NP:MOD The:DETERM cat:PRED) 's:PRED) (NP:PRED toy:PRED)) (VP:PRED is:PRED "
         "(ADJP:COMPL red:PRED)) .:MOD)"},
        {"infinitive after the object", "He advised me to go.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED advised:PRED (NP:OBJ me:PRED) (SNT:PRED-COMP (VP:PRED to:MOD "
         "(VP:PRED go:PRED)))) .:MOD)"},
        {"preposition before an -ing phrase", "He got sad after reading the letter.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED got:PRED (ADJP:COMPL sad:PRED) (PP:MOD after:PRED (VP:MOD reading:PRED "
         "(NP:OBJ the:DETERM letter:PRED)))) .:MOD)"},
        {"participle phrase after the clause", "The plane crashed, closing the airport.",
         "(SNT (NP:SUBJ The:DETERM plane:PRED) (VP:PRED crashed:PRED) ,:MOD (VP:MOD closing:PRED (NP:OBJ "
         "the:DETERM airport:PRED)) .:MOD)"},
        {"the person spoken to before a request", "Tom, call me.",
         "(SNT (NP:MOD Tom:PRED) ,:MOD (VP:PRED call:PRED (NP:OBJ me:PRED)) .:MOD)"},
        {"question word before the fronted auxiliary", "What do you want?",
         "(SNT (NP:COMPL What:PRED) (SNT:PRED do:COMPL (SNT:PRED (NP:SUBJ you:PRED) (VP:PRED :MOD (VP:PRED "
         "want:PRED)))) ?:MOD)"},
        {"of phrase in the noun phrase", "A group of teenagers robbed me.",
         "(SNT (NP:SUBJ A:DETERM group:PRED (PP:MOD of:PRED (NP:MOD teenagers:PRED))) (VP:PRED robbed:PRED "
         "(NP:OBJ me:PRED)) .:MOD)"},
        {"relative clause with the relative word as its subject", "The woman who works here is nice.",
         "(SNT (NP:SUBJ The:DETERM woman:PRED (SNT:MOD (NP:COMPL who:PRED) (SNT:PRED (VP:PRED works:PRED "
         "here:MOD)))) (VP:PRED is:PRED (ADJP:COMPL nice:PRED)) .:MOD)"},
        {"relative clause with a subject of its own", "I read the book that you bought.",
         "(SNT (NP:SUBJ I:PRED) (VP:PRED read:PRED (NP:OBJ the:DETERM book:PRED (SNT:MOD that:COMPL (SNT:PRED "
         "(NP:SUBJ you:PRED) (VP:PRED bought:PRED))))) .:MOD)"},
        {"relative clause between commas", "The presenter, who was arrested, denied the attack.",
         "(SNT (NP:SUBJ The:DETERM presenter:PRED ,:MOD (SNT:MOD (NP:COMPL who:PRED) (SNT:PRED (VP:PRED was:MOD "
         "(VP:PRED arrested:PRED)))) ,:MOD) (VP:PRED denied:PRED (NP:OBJ the:DETERM attack:PRED)) .:MOD)"},
        {"apposition before the verb", "John, my friend, is a teacher.",
         "(SNT (NP:SUBJ John:PRED ,:MOD (NP:MOD my:DETERM friend:PRED) ,:MOD) (VP:PRED is:PRED (NP:OBJ a:DETERM "
         "teacher:PRED)) .:MOD)"},
        {"clauses joined by a conjunction", "I came home and she cooked dinner.",
         "(SNT (SNT:PRED (NP:SUBJ I:PRED) (VP:PRED came:PRED (NP:OBJ home:PRED))) and:CONJUNCT (SNT:COMPL "
         "(NP:SUBJ she:PRED) (VP:PRED cooked:PRED (NP:OBJ dinner:PRED)) .:MOD))"},
        {"clauses joined by a comma and a conjunction", "He is tall, but his brother is short.",
         "(SNT (SNT:PRED (NP:SUBJ He:PRED) (VP:PRED is:PRED (ADJP:COMPL tall:PRED))) ,:MOD but:CONJUNCT "
         "(SNT:COMPL (NP:SUBJ his:DETERM brother:PRED) (VP:PRED is:PRED (ADJP:COMPL short:PRED))) .:MOD)"},
        {"reported speech", "\"I am tired,\" he said.",
         "(SNT \":MOD (SNT:OBJ (NP:SUBJ I:PRED) (VP:PRED am:PRED (ADJP:COMPL tired:PRED))) ,:MOD \":MOD "
         "(NP:SUBJ he:PRED) (VP:PRED said:PRED) .:MOD)"},
        {"passive with an infinitive", "An inquiry was established to investigate.",
         "(SNT (NP:SUBJ An:DETERM inquiry:PRED) (VP:PRED was:MOD (VP:PRED established:PRED (SNT:PRED-COMP "
         "(VP:PRED to:MOD (VP:PRED investigate:PRED))))) .:MOD)"},
        {"prepositional phrase after a comma at the end", "He joined the club three seasons ago, from Sevilla.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED joined:PRED (NP:OBJ the:DETERM club:PRED) (NP:OBJ three:DETERM "
         "seasons:PRED) ago:MOD) ,:MOD (PP:MOD from:PRED (NP:MOD Sevilla:PRED)) .:MOD)"},
        {"a quotation opened at the end", "After the match, the king said, \"",
         "(SNT (PP:MOD After:PRED (NP:MOD the:DETERM match:PRED)) ,:MOD (NP:SUBJ the:DETERM king:PRED) (VP:PRED "
         "said:PRED) ,:MOD \":MOD)"},
        {"coordinated noun phrase after a preposition", "He sat between Tom and Mary.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED sat:PRED (PP:MOD between:PRED (NP:MOD (NP:PRED Tom:PRED) and:CONJUNCT "
         "(NP:COMPL Mary:PRED)))) .:MOD)"},
        {"a list of objects", "She bought apples, pears and plums.",
         "(SNT (NP:SUBJ She:PRED) (VP:PRED bought:PRED (NP:OBJ (NP:PRED apples:PRED) ,:CONJUNCT (NP:COMPL (NP:PRED "
         "pears:PRED) and:CONJUNCT (NP:COMPL plums:PRED)))) .:MOD)"},
        {"a list with a comma before the conjunction", "He visited Paris, London, and Rome.",
         "(SNT (NP:SUBJ He:PRED) (VP:PRED visited:PRED (NP:OBJ (NP:PRED Paris:PRED) ,:CONJUNCT (NP:COMPL (NP:PRED "
         "London:PRED) ,:MOD and:CONJUNCT (NP:COMPL Rome:PRED)))) .:MOD)"},
        {"the object before a clause joined by a conjunction", "I saw Tom and he saw me.",
         "(SNT (SNT:PRED (NP:SUBJ I:PRED) (VP:PRED saw:PRED (NP:OBJ Tom:PRED))) and:CONJUNCT (SNT:COMPL (NP:SUBJ "
         "he:PRED) (VP:PRED saw:PRED (NP:OBJ me:PRED)) .:MOD))"},
        {"prepositional phrase before the clause without a comma", "In 2010 he moved to Paris.",
         "(SNT (PP:MOD In:PRED (NP:MOD 2010:PRED)) (NP:SUBJ he:PRED) (VP:PRED moved:PRED (PP:MOD to:PRED (NP:MOD "
         "Paris:PRED))) .:MOD)"},
        {"so that before a clause of purpose", "He came so that she could see him.",
         "(SNT (SNT:PRED (NP:SUBJ He:PRED) (VP:PRED came:PRED)) (CONJ:MOD so:PRED that:MOD) (SNT:COMPL "
         "(NP:SUBJ she:PRED) (VP:PRED could:MOD (VP:PRED see:PRED (NP:OBJ him:PRED)))) .:MOD)"},
    };
    CLanguageModule* eng = new CEngLanguageModule;
    CLanguageModule* pol = new CPolLanguageModule;
    const CString dir(DataDir().c_str());
    try {
        SetUpLanguagePair(dir, eng, pol, LOAD_ALL);
    } catch (CException* e) {
        e->Delete();
        FAIL() << "the language pair does not load from " << DataDir();
    }
    grammar_kit::CTreeCatcher translator(dir);
    translator.Init();
    translator.EnsureGrammar(DataDir() + "/Eng/EngParser.pdt");
    ASSERT_TRUE(translator.HasGrammar());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string cp = platform::FromUtf8(row.sentence);
        std::vector<char> text(cp.begin(), cp.end());
        text.push_back('\0');
        Quiet quiet;
        translator.trees.clear();
        translator.BeginTranslation();
        translator.Translate(text.data(), &quiet);
        translator.EndTranslation();
        ASSERT_EQ(translator.trees.size(), 1u);
        EXPECT_EQ(translator.trees.front(), row.tree);
    }
}

}  // namespace
