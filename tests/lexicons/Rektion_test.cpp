// Tests of the verb valency lexicon: the text lines, the binary cache, the
// unknown-verb log and the rewriting of a clause.
#include "Rektion.h"

#include "CodePage.h"
#include "Property.h"
#include "ScopedEnv.h"
#include "StrException.h"
#include "TransducerTestUtil.h"
#include "ValencyTestFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace valency_test;
using tdtest::ReadBytes;
using tdtest::TempFolder;
using tdtest::WriteBytes;

namespace {

constexpr int kWait = kEng | kLexeme | 6, kHelp = kEng | kLexeme | 7, kFear = kEng | kLexeme | 8;
constexpr int kFor = kEng | kLexeme | 50;
constexpr int kCzekac = kPol | kLexeme | 12, kPomagac = kPol | kLexeme | 13, kBac = kPol | kLexeme | 15,
              kBacSie = kPol | kLexeme | 16, kNa = kPol | kLexeme | 30, kDeszcz = kPol | kLexeme | 31;

// Members are built in declared order and destroyed in reverse: dir must precede userDir, whose
// value is a path inside it, and pair comes last because it holds pointers to eng and pol. Log
// reads from the same user folder that the environment variable names.
class RektionTest : public ::testing::Test {
protected:
    RektionTest() : userDir("DRAVOLIN_USER_DIR", dir.File("user").c_str()) {
        eng.tagger.words = {{"wait", {{kWait, ID_VERB}}}, {"help", {{kHelp, ID_VERB}}}, {"fear", {{kFear, ID_VERB}}}};
        // The reflexive value decides which reading a target verb gets: bać has one reading of
        // each kind, so plain bać and bać się lead to different lexemes, while czekać and pomagać
        // have just the non-reflexive one.
        pol.tagger.words = {
            {CP1250("czekać"), {{kCzekac, ID_VERB, ID_F_REFL_N}}},
            {CP1250("pomagać"), {{kPomagac, ID_VERB, ID_F_REFL_N}}},
            {CP1250("bać"), {{kBac, ID_VERB, ID_F_REFL_N}, {kBacSie, ID_VERB, ID_F_REFL_Y}}},
            {CP1250("padać"), {{kPol | kLexeme | 40, ID_VERB}}},  // no REFL value
        };
        // A record holds a preposition as a table position. These idents let it be turned into a
        // lexeme id, which is how a phrase with kFor can end up with kNa.
        eng.names["I-EPREP_for"] = kFor;
        pol.names["I-PPREP_na"] = kNa;
        pair = std::make_unique<ScopedPair>(&eng, &pol);
    }
    // Converts to the code page before writing, since the literals here are UTF-8 and the fake
    // tagger's words are CP1250. Each call overwrites the same file, so a path from an earlier
    // call then leads to the newer text.
    std::string Source(const std::string& utf8) {
        const std::string path = dir.File("rekcja.txt");
        WriteBytes(path, platform::FromUtf8(utf8));
        return path;
    }
    std::string Log() {
        const std::string path = dir.File("user") + "/NieMaWSlowniku.txt";
        return std::filesystem::exists(path) ? platform::ToUtf8(ReadBytes(path)) : std::string();
    }
    // Runs f and hands back the text of a CStrException, which is thrown as a pointer and so
    // caught as one. The text is copied before Delete, after which the object must not be used.
    // Other exception types pass through.
    template <class F>
    static std::string ThrownMessage(F&& f) {
        try {
            f();
        } catch (CStrException* e) {
            std::string text = e->GetMessage().str();
            e->Delete();
            return text;
        }
        return "<no exception>";
    }

    TempFolder dir;
    ScopedEnv userDir;
    FakeModule eng{kEng, 'E'};
    FakeModule pol{kPol, 'P'};
    std::unique_ptr<ScopedPair> pair;
};

}  // namespace

TEST_F(RektionTest, TextLinesBecomeRecordsInSourceOrder) {
    CRektion rektion(dir.File("cache.dat").c_str());
    rektion.ReadText(Source("wait +F-ACC = czekać +F-GEN\n"
                            "wait for +F-ACC = czekać na +F-ACC\n"
                            "\n"
                            "help +F-ACC to +F-ACC = pomagać +F-DAT\n"
                            "fear +F-ACC = bać się +F-GEN\n")
                        .c_str());
    ASSERT_EQ(rektion.GetCount(), 4);
    const std::vector<CRektionRecord*>& index = rektion.GetSourceIndex();
    // The record with a preposition is tried first.
    EXPECT_EQ(index[0]->sourceVerb, kWait);
    // Prepositions are stored as positions in the language's table: 3 is "for" and 7 is "na",
    // while 255 stands for no preposition.
    EXPECT_EQ(index[0]->sourcePrep1, 3);
    EXPECT_EQ(index[0]->targetPrep1, 7);
    EXPECT_EQ(index[0]->targetCase1, ID_F_ACC);
    EXPECT_EQ(index[1]->sourcePrep1, 255);
    EXPECT_EQ(index[1]->targetCase1, ID_F_GEN);
    // Records of one verb stand together and FindFirst gives the position of the first: wait fills
    // 0 and 1, so help begins at 2. A verb of the other language gives -1.
    EXPECT_EQ(rektion.FindFirst(index, kWait, 1), 0);
    EXPECT_EQ(rektion.FindFirst(index, kHelp, 1), 2);
    EXPECT_EQ(rektion.FindFirst(index, kCzekac, 1), -1);
    // Direction 2 goes with the target index and compares target verbs, so the id that was not
    // found above is now at 0.
    EXPECT_EQ(rektion.FindFirst(rektion.GetTargetIndex(), kCzekac, 2), 0);
    // A first complement without a preposition, then a second one.
    const CRektionRecord* help = index[2];
    EXPECT_EQ(help->sourcePrep1, 255);
    EXPECT_EQ(help->sourceCase1, ID_F_ACC);
    EXPECT_EQ(help->sourcePrep2, 7);
    EXPECT_EQ(help->sourceCase2, ID_F_ACC);
    // The target side has a single complement, so its second slot holds the empty values 255 and
    // ID_F_NONE even though the source side fills both.
    EXPECT_EQ(help->targetPrep2, 255);
    EXPECT_EQ(help->targetCase2, ID_F_NONE);
    // "się" selects the reflexive reading.
    EXPECT_EQ(index[3]->targetVerb, kBacSie);
    EXPECT_TRUE(rektion.HasSourceRecord(kWait, 3));
    EXPECT_FALSE(rektion.HasSourceRecord(kHelp, 3));
    EXPECT_EQ(Log(), "");
}

// A target verb without a suitable reading costs only its own line, which is logged and makes no
// record, with no exception. "czekać się" fails because czekać has no reflexive reading, and padać
// because its reading carries no reflexive value at all.
TEST_F(RektionTest, UnknownVerbsAreLoggedInTheUserFolder) {
    const auto cwdLog = std::filesystem::current_path() / "NieMaWSlowniku.txt";
    // The working folder may already hold such a file, so the test compares its presence before
    // and after instead of demanding that it be absent.
    const bool cwdLogBefore = std::filesystem::exists(cwdLog);
    CRektion rektion(dir.File("cache.dat").c_str());
    rektion.ReadText(Source("wait +F-ACC = czekać się +F-GEN\n"
                            "help +F-ACC = padać +F-DAT\n")
                         .c_str());
    EXPECT_EQ(rektion.GetCount(), 0);
    EXPECT_EQ(Log(), "czasownik docelowy w linii: wait +F-ACC = czekać się +F-GEN\n"
                     "czasownik docelowy w linii: help +F-ACC = padać +F-DAT\n");
    EXPECT_EQ(std::filesystem::exists(cwdLog), cwdLogBefore);
}

// Unlike an unknown target verb, an unknown source verb or case name stops the reading with an
// exception.
TEST_F(RektionTest, TextErrorsThrow) {
    CRektion rektion(dir.File("cache.dat").c_str());
    struct Row {
        const char* name;
        const char* text;
        const char* message;
    } rows[] = {
        {"source verb unknown", "sing +F-ACC = czekać +F-GEN\n", "<CRektion::ParseLine> AnalyseWord('sing') != tsOk"},
        {"unknown case", "wait +F-XYZ = czekać +F-GEN\n",
         "<CRektion::ConvertCase> case='F-XYZ'\nPossible values: F-NOM, F-GEN, F-DAT, F-ACC, F-INSTR, F-LOC"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = Source(row.text);
        EXPECT_EQ(ThrownMessage([&] { rektion.ReadText(path.c_str()); }), row.message);
    }
    const std::string missing = dir.File("none.txt");
    EXPECT_EQ(ThrownMessage([&] { rektion.ReadText(missing.c_str()); }),
              "<CRektion::ReadText> could not open '" + missing + "'");
}

TEST_F(RektionTest, CacheIsWrittenAfterTextAndReadBack) {
    const std::string cache = dir.File("EngPol.dat");
    {
        // The inner scope ends before the file is read, so whatever the destructor writes is on
        // disk by then.
        CRektion rektion(cache.c_str());
        rektion.ReadText(Source("wait for +F-ACC = czekać na +F-ACC\nhelp +F-ACC = pomagać +F-DAT\n").c_str());
        EXPECT_TRUE(rektion.IsChanged());
    }
    // A four-byte count and 40 bytes for each record: two records make 84 bytes.
    EXPECT_EQ(ReadBytes(cache).size(), 4u + 2 * 40);
    CRektion rektion(dir.File("other.dat").c_str());
    rektion.ReadBinary(cache.c_str());
    ASSERT_EQ(rektion.GetCount(), 2);
    EXPECT_FALSE(rektion.IsChanged());
    const CRektionRecord* first = rektion.GetSourceIndex()[0];
    EXPECT_EQ(first->sourceVerb, kWait);
    EXPECT_EQ(first->targetVerb, kCzekac);
    EXPECT_EQ(first->targetPrep1, 7);
    EXPECT_EQ(first->targetPrep2, 255);
}

// A missing file and a count of zero are both accepted as an empty lexicon, while a count that the
// file cannot satisfy throws and leaves no records behind.
TEST_F(RektionTest, DamagedOrEmptyCaches) {
    CRektion rektion(dir.File("unused.dat").c_str());
    rektion.ReadBinary(dir.File("missing.dat").c_str());
    EXPECT_EQ(rektion.GetCount(), 0);
    WriteBytes(dir.File("zero.dat"), std::string(4, '\0'));
    rektion.ReadBinary(dir.File("zero.dat").c_str());
    EXPECT_EQ(rektion.GetCount(), 0);
    std::unique_ptr<CParseTree> clause(CreateTreeNode(0, ID_SNT, 0, nullptr));
    EXPECT_EQ(rektion.Apply(clause.get(), 1), clause.get());

    struct Row {
        const char* name;
        // Counts are stored low byte first. This one announces 10,000 records and 40 bytes follow,
        // enough for one; in the last row two records need 80 bytes but 60 follow. The explicit
        // lengths keep the zero bytes in the strings.
        std::string bytes;
    } rows[] = {
        {"count beyond the file", std::string("\x10\x27\x00\x00", 4) + std::string(40, '\0')},
        {"negative count", std::string("\xff\xff\xff\xff", 4)},
        {"last record cut short", std::string("\x02\x00\x00\x00", 4) + std::string(60, '\0')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(dir.File("bad.dat"), row.bytes);
        EXPECT_NE(ThrownMessage([&] { rektion.ReadBinary(dir.File("bad.dat").c_str()); }), "<no exception>");
        EXPECT_EQ(rektion.GetCount(), 0);
    }
}

// The language bits choose the table, and a value without one gives a null pointer that callers
// have to check. The largest table here has 47 words, so 255 cannot be mistaken for a position.
TEST_F(RektionTest, PrepositionTables) {
    CRektion rektion(dir.File("unused.dat").c_str());
    EXPECT_EQ(GetPrepositionTable(kPol)->size(), 47u);
    EXPECT_EQ(GetPrepositionTable(kEng)->size(), 8u);
    EXPECT_EQ(GetPrepositionTable(0x30000000)->size(), 32u);
    EXPECT_EQ(GetPrepositionTable(0x40000000)->size(), 31u);
    EXPECT_EQ(GetPrepositionTable(0x50000000), nullptr);
    EXPECT_EQ((*GetPrepositionTable(0x40000000))[0].str(), "\xE0");
    // The second argument picks the side, 1 for the source language and 2 for the target. Letter
    // case is ignored, and a word outside the table gives 255.
    EXPECT_EQ(rektion.PrepIndex("FOR", 1), 3);
    EXPECT_EQ(rektion.PrepIndex("beside", 1), 255);
    EXPECT_EQ(rektion.PrepIndex(CP1250("wśród"), 2), 38);
    EXPECT_EQ(rektion.PrepIndex("zza", 2), 46);
}

TEST_F(RektionTest, ForwardRewritesThePhraseAndTheVerb) {
    CRektion rektion(dir.File("unused.dat").c_str());
    rektion.ReadText(Source("wait for +F-ACC = czekać na +F-ACC\nhelp +F-ACC = pomagać +F-DAT\n").c_str());
    std::unique_ptr<CParseTree> clause(CreateTreeNode(0, ID_SNT, 0, nullptr));
    CParseTree* verb = CreateTreeNode(kWait, ID_VERB, ID_PRED, clause.get());
    verb->SetText("waits");
    // The phrase and its preposition both carry the preposition's lexeme, so a rewrite has to
    // change the two together.
    CParseTree* pp = CreateTreeNode(kFor, ID_PP, ID_MOD, clause.get());
    CParseTree* prep = CreateTreeNode(kFor, ID_PREP, ID_PRED, pp);
    CParseTree* np = CreateTreeNode(kDeszcz, ID_NP, 0, pp);
    np->SetMorphValue(ID_CASE, ID_F_ACC);
    rektion.Apply(clause.get(), 1);
    EXPECT_EQ(pp->GetLexemeId(), kNa);
    EXPECT_EQ(prep->GetLexemeId(), kNa);
    EXPECT_EQ(pp->GetPropertyValue(ID_ORIG_ID), kFor);
    // The case is written back with the extra bit 0x400000 even though it stays accusative, so the
    // raw value differs from the one set above.
    EXPECT_EQ(np->GetMorphValueRaw(ID_CASE), ID_F_ACC | 0x400000);
    EXPECT_EQ(verb->GetLexemeId(), kCzekac);
    EXPECT_EQ(verb->GetPropertyValue(ID_ORIG_ID), kWait);
    EXPECT_EQ(verb->GetOwnText().str(), "");
    EXPECT_GT(pol.tagger.lexemeAnalyses, 0);

    // The object pattern: the case changes in place.
    std::unique_ptr<CParseTree> other(CreateTreeNode(0, ID_SNT, 0, nullptr));
    CParseTree* help = CreateTreeNode(kHelp, ID_VERB, ID_PRED, other.get());
    CParseTree* object = CreateTreeNode(kDeszcz, ID_NP, ID_OBJ, other.get());
    object->SetMorphValue(ID_CASE, ID_F_ACC);
    rektion.Apply(other.get(), 1);
    EXPECT_EQ(object->GetMorphValueRaw(ID_CASE), ID_F_DAT | 0x400000);
    EXPECT_EQ(help->GetLexemeId(), kPomagac);

    // A case that does not match leaves the clause alone.
    std::unique_ptr<CParseTree> third(CreateTreeNode(0, ID_SNT, 0, nullptr));
    CParseTree* help2 = CreateTreeNode(kHelp, ID_VERB, ID_PRED, third.get());
    CreateTreeNode(kDeszcz, ID_NP, ID_OBJ, third.get())->SetMorphValue(ID_CASE, ID_F_GEN);
    rektion.Apply(third.get(), 1);
    // The record asks for an accusative and the object is genitive. The verb must keep its lexeme
    // as well, or the clause would be left half rewritten.
    EXPECT_EQ(help2->GetLexemeId(), kHelp);
}

// Direction 2 reads the same record from right to left: pomagać with a dative becomes help with an
// accusative, and the case gets the same extra bit.
TEST_F(RektionTest, BackwardRewritesTargetToSource) {
    CRektion rektion(dir.File("unused.dat").c_str());
    rektion.ReadText(Source("help +F-ACC = pomagać +F-DAT\n").c_str());
    std::unique_ptr<CParseTree> clause(CreateTreeNode(0, ID_SNT, 0, nullptr));
    CParseTree* verb = CreateTreeNode(kPomagac, ID_VERB, ID_PRED, clause.get());
    CParseTree* object = CreateTreeNode(kDeszcz, ID_NP, ID_OBJ, clause.get());
    object->SetMorphValue(ID_CASE, ID_F_DAT);
    rektion.Apply(clause.get(), 2);
    EXPECT_EQ(verb->GetLexemeId(), kHelp);
    EXPECT_EQ(object->GetMorphValueRaw(ID_CASE), ID_F_ACC | 0x400000);
}
