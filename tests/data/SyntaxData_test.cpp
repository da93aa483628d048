// Tests of the built syntax data (build/bin/data, or DRAVOLIN_DATA_DIR): the
// English verb frames, the Polish valency frames and the English-Polish
// valency lexicon load in the modules and give the expected frames and cases
// for a table of verbs.
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "PolLanguageModule.h"
#include "Rektion.h"
#include "StrException.h"
#include "SyntSemantic.h"
#include "UnPackDb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A variable that is set but empty counts as unset, so the paths below never start from an empty
// folder name.
std::string DataDir() {
    if (const char* env = std::getenv("DRAVOLIN_DATA_DIR"))
        if (*env) return env;
    return DATA_DIR;
}

// Both modules loaded with their lexicons and the English verb frames.
class SyntaxData : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the tests share one loaded pair of modules. A failed
    // ASSERT returns from this function before the modules are created; s_eng then stays null and
    // SetUp reports it for each test.
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::is_directory(DataDir())) << "no data folder " << DataDir();
        s_eng = new CEngLanguageModule;
        s_pol = new CPolLanguageModule;
        // English goes first and Polish second. LOAD_VERB_FRAMES is asked for besides the lexicons
        // because EnglishVerbFramesLoadInTheModule reads the frame database out of the English
        // module.
        SetUpLanguagePair(CString(DataDir().c_str()), s_eng, s_pol, LOAD_LEXICON | LOAD_VERB_FRAMES);
    }
    // Every test fails (rather than skips) without the data folder.
    void SetUp() override { ASSERT_NE(s_eng, nullptr) << "no data folder " << DataDir(); }
    static void TearDownTestSuite() {
        // The modules are given up through ReleaseLanguagePair and not deleted here; the pointers
        // are cleared so that nothing can reach the modules afterwards.
        ReleaseLanguagePair();
        s_eng = nullptr;
        s_pol = nullptr;
    }
    static std::string File(const char* name) { return DataDir() + "/" + name; }
    // Looks a lemma up as a verb and turns ID_ERROR into 0, so the tests need to compare with 0
    // alone. With refl 0 no constraint list is passed. The lemma must already be in the lexicon's
    // code page, which is why Polish verbs go through PolVerb.
    static int Verb(CLanguageModule* module, const char* lemma, int refl = 0) {
        CConstraintList constraints;
        if (refl) constraints.push_back({ID_REFL, refl});
        const int id = module->FindLexemeId(lemma, ID_VERB, refl ? &constraints : nullptr);
        return id == ID_ERROR ? 0 : id;
    }
    // The tables below hold UTF-8, so the lemma is converted before the lookup. The reflexive
    // value takes part in choosing the lexeme: "bać" is asked for with ID_F_REFL_Y, the other
    // verbs with ID_F_REFL_N.
    static int PolVerb(const char* utf8, int refl = ID_F_REFL_N) { return Verb(s_pol, platform::FromUtf8(utf8).c_str(), refl); }

    // Null until SetUpTestSuite has got past its folder check, and null again after the suite;
    // SetUp relies on this.
    static CEngLanguageModule* s_eng;
    static CPolLanguageModule* s_pol;
};

CEngLanguageModule* SyntaxData::s_eng = nullptr;
CPolLanguageModule* SyntaxData::s_pol = nullptr;

// Role names of the children of the frame's verb phrase (the PRED child of
// the root), in order.
std::vector<int> ComplementRoles(CParseTree* frame) {
    std::vector<int> roles;
    CParseTree* vp = frame ? frame->FindChildByRole(ID_PRED) : nullptr;
    // A null frame or one without a PRED child gives an empty list. That equals no row of the
    // frame test, since each row names at least one complement.
    if (!vp) return roles;
    // The verb phrase can hold a PRED child of its own, which is no complement and is left out:
    // children PRED, IOBJ, OBJ give {IOBJ, OBJ}.
    for (CParseTree* child : vp->GetChildren())
        if (!child->HasSyntRole(ID_PRED)) roles.push_back(child->GetSyntRole());
    return roles;
}

}  // namespace

// Checks the files first, then the database the module loaded from them, so a failure shows
// whether data is missing or does not load. Each verb is then looked up both by lexeme id and by
// spelling.
TEST_F(SyntaxData, EnglishVerbFramesLoadInTheModule) {
    for (const char* name : {"Eng/Ang.phr", "Eng/Ang.idx", "Eng/Ang_quick.idx"})
        EXPECT_TRUE(std::filesystem::is_regular_file(File(name))) << name;
    CUnPackDB* db = s_eng->GetVerbFrameDb();
    // On failure the module's own load error is printed, which tells more than a null pointer.
    ASSERT_NE(db, nullptr) << s_eng->GetLoadError().GetString();
    EXPECT_GT(db->GetRecordCount(), 5000);

    struct Row {
        const char* verb;
        std::vector<int> roles;  // one of its frames has these complements
    } rows[] = {
        {"give", {ID_IOBJ, ID_OBJ}},  // give somebody something
        {"give", {ID_OBJ, ID_COMPL}},  // give something to somebody
        {"wait", {ID_COMPL}},          // wait for somebody
        {"tell", {ID_IOBJ, ID_OBJ}},
        {"see", {ID_OBJ}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.verb);
        const int verb = Verb(s_eng, row.verb);
        ASSERT_NE(verb, 0);
        std::vector<CUnPackEntry*> entries;
        std::vector<int> numbers;
        // The filter accepts every number, so no frame of the verb is held back from the
        // comparison below.
        db->FindEntriesInSet(verb, entries, [](int) { return true; }, numbers);
        bool found = false;
        // The entries belong to the caller. The loop goes on after a match so that the remaining
        // ones are deleted too.
        for (CUnPackEntry* e : entries) {
            // The lists must agree in length and order: {ID_IOBJ, ID_OBJ} matches neither {ID_OBJ,
            // ID_IOBJ} nor a frame with a further complement.
            if (ComplementRoles(e->m_pTree) == row.roles) found = true;
            delete e;
        }
        EXPECT_TRUE(found);
        // The two indexes must agree: the quick lookup by spelling has to return exactly one
        // number, the first record of the range found by lexeme id.
        int first = 0, last = 0;
        db->GetRecordRange(verb, first, last);
        std::vector<int> quick;
        ASSERT_TRUE(db->QuickLookup(row.verb, quick));
        EXPECT_EQ(quick, std::vector<int>{first});
    }
}

TEST_F(SyntaxData, PolishValencyFramesGiveTheCases) {
    // The test opens its own database on the Polish lexicon of the loaded module, so the verb ids
    // from PolVerb and the ids inside the frames refer to the same lexicon.
    CSyntSemanticDB db(nullptr, s_pol->GetLexicon());
    ASSERT_TRUE(db.Open(File("Pol/PolReq.phr").c_str()));
    EXPECT_GT(db.GetIndex().size(), 200u);
    struct Row {
        const char* name;
        const char* verb;
        int refl;
        const char* frame;  // printed form of one of its frames
    } rows[] = {
        {"pomagać + dative", "pomagać", ID_F_REFL_N, "(NP_n) + --- + NP_d"},
        {"bać się + genitive", "bać", ID_F_REFL_Y, "(NP_n) + --- + NP_g"},
        {"czekać na + accusative", "czekać", ID_F_REFL_N, "(NP_n) + --- + na * NP_a"},
        {"dawać + dative + accusative", "dawać", ID_F_REFL_N, "(NP_n) + --- + NP_d + NP_a"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int verb = PolVerb(row.verb, row.refl);
        ASSERT_NE(verb, 0);
        // GetEntry hands over the entry, so the unique_ptr frees it at the end of each row.
        std::unique_ptr<CSyntSemanticEntry> entry(db.GetEntry(verb));
        ASSERT_NE(entry, nullptr);
        std::vector<std::string> frames;
        for (CSyntSemExpr* e : entry->GetExpressions()) {
            // A null expression leaves the text empty and adds an empty string, which matches no
            // row.
            CString text;
            if (e) e->Print(text, s_pol->GetLexicon());
            // Back to UTF-8, so that the result can be compared with the table and read in the
            // failure message.
            frames.push_back(platform::ToUtf8(text.str()));
        }
        // One matching frame is enough; the verb may have others, and they are listed when the
        // test fails.
        EXPECT_NE(std::find(frames.begin(), frames.end(), row.frame), frames.end()) << ::testing::PrintToString(frames);
    }
}

TEST_F(SyntaxData, ValencyLexiconGivesTheTargetCases) {
    EXPECT_TRUE(std::filesystem::is_regular_file(File("EngPol/rekcja.txt")));
    CRektion rektion("");
    rektion.ReadBinary(File("EngPol/EngPol.dat").c_str());
    ASSERT_GT(rektion.GetCount(), 1000);
    // A verb may have several records, one for each pattern, so distinct source verbs are counted
    // apart from the records.
    std::set<int> verbs;
    for (const CRektionRecord& r : rektion.GetRecords()) verbs.insert(r.sourceVerb);
    EXPECT_GE(verbs.size(), 1000u);

    const int none = CRektion::kNoPreposition;
    struct Row {
        const char* name;
        const char* source;
        const char* sourcePrep;  // "" none
        const char* target;
        int targetRefl;
        const char* targetPrep;
        int case1;
        int case2;
    } rows[] = {
        {"give somebody something", "give", "", "dawać", ID_F_REFL_N, "", ID_F_DAT, ID_F_ACC},
        {"help: pomagać + dative", "help", "", "pomagać", ID_F_REFL_N, "", ID_F_DAT, ID_F_NONE},
        {"fear: bać się + genitive", "fear", "", "bać", ID_F_REFL_Y, "", ID_F_GEN, ID_F_NONE},
        {"wait for: czekać na + accusative", "wait", "for", "czekać", ID_F_REFL_N, "na", ID_F_ACC, ID_F_NONE},
        {"depend on: zależeć od + genitive", "depend", "on", "zależeć", ID_F_REFL_N, "od", ID_F_GEN, ID_F_NONE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int source = Verb(s_eng, row.source);
        const int target = PolVerb(row.target, row.targetRefl);
        ASSERT_NE(source, 0);
        ASSERT_NE(target, 0);
        // The second argument of PrepIndex picks the side: 1 for the source preposition, 2 for the
        // target one. An empty string in the table stands for no preposition and is not looked up,
        // but becomes kNoPreposition.
        const int sourcePrep = *row.sourcePrep ? rektion.PrepIndex(row.sourcePrep, 1) : none;
        const int targetPrep = *row.targetPrep ? rektion.PrepIndex(row.targetPrep, 2) : none;
        bool found = false;
        for (const CRektionRecord& r : rektion.GetRecords()) {
            // The source preposition is part of the key: for "wait" with "for", records of "wait"
            // with another preposition or none are passed over.
            if (r.sourceVerb != source || r.sourcePrep1 != sourcePrep) continue;
            // Verb, preposition and both cases must agree in the same record. "help" needs
            // ID_F_DAT with ID_F_NONE, so a record with a second case would not satisfy it. The
            // reflexive value needs no check here, as it already went into the choice of the
            // target id.
            if (r.targetVerb == target && r.targetPrep1 == targetPrep && r.targetCase1 == row.case1 &&
                r.targetCase2 == row.case2)
                found = true;
        }
        EXPECT_TRUE(found);
    }
}
