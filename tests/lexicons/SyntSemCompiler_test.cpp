// Tests of the valency text compiler: definitions, syntax and semantic lines,
// merging, and every error it reports.
#include "SyntSemantic.h"

#include "CodePage.h"
#include "TransducerTestUtil.h"
#include "ValencyTestFakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace valency_test;
using tdtest::ReadBytes;
using tdtest::TempFolder;
using tdtest::WriteBytes;

namespace {

constexpr int kHuman = kPol | kConceptBit | 7;
constexpr int kInformation = kPol | kConceptBit | 8;
constexpr int kCzekac = kPol | kLexeme | 12, kPomagac = kPol | kLexeme | 13, kWspomagac = kPol | kLexeme | 14;
constexpr int kBac = kPol | kLexeme | 15, kBacSie = kPol | kLexeme | 16, kNa = kPol | kLexeme | 30;

// db keeps pointers into pol, so pol is declared earlier and outlives it. A test gives source text
// to Compile, then reads the messages through Report and the stored result through Frames, which
// takes the bare lexeme number without the language bits.
class CompilerTest : public ::testing::Test {
protected:
    CompilerTest() {
        auto verb = [](int id, int refl = ID_F_REFL_N) { return Reading{id, ID_VERB, refl}; };
        // duży gets a verb reading with number 250000, which lies beyond the default entry table,
        // so a test can reach that limit.
        pol.tagger.words = {
            {CP1250("czekać"), {verb(kCzekac)}},
            {CP1250("pomagać"), {verb(kPomagac)}},
            {CP1250("wspomagać"), {verb(kWspomagac)}},
            {CP1250("bać"), {verb(kBac), verb(kBacSie, ID_F_REFL_Y)}},
            {"na", {{kNa, ID_PREP}}},
            {CP1250("duży"), {verb(kPol | kLexeme | 250000)}},
        };
        // The keys are bare lexeme numbers. 15 and 16 share the text bać, so the tests tell the
        // plain and the reflexive verb apart by index and not by what is printed.
        pol.lexicon.words = {{12, CP1250("czekać")}, {13, CP1250("pomagać")}, {14, CP1250("wspomagać")},
                             {15, CP1250("bać")},    {16, CP1250("bać")},     {30, "na"}};
        pol.names[CP1250("WN-PN-człowiek")] = kHuman;
        pol.names["WN-PN-informacja"] = kInformation;
        pair = std::make_unique<ScopedPair>(&eng, &pol);
        db = std::make_unique<CSyntSemanticDB>(&pol.tagger, &pol.lexicon);
        report = std::tmpfile();
        db->SetReportStream(report);
    }
    ~CompilerTest() override { std::fclose(report); }

    // Compiles UTF-8 source text (converted to code page 1250).
    int Compile(const std::string& utf8) {
        const std::string path = dir.File("src.txt");
        WriteBytes(path, platform::FromUtf8(utf8));
        return db->CompileText(path.c_str());
    }
    std::string Report() {
        // The stream was last written to, so it has to be flushed and repositioned before reading;
        // the rewind also makes the text start at the first message.
        std::fflush(report);
        std::rewind(report);
        std::string text;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, report)) text += buffer;
        return platform::ToUtf8(text);
    }
    // The printed expressions of the entry of a lexeme index, one a line.
    std::string Frames(int index) {
        CSyntSemanticEntry* entry = db->GetEntryTable().size() > static_cast<size_t>(index) ? db->GetEntryTable()[index] : nullptr;
        if (!entry) return "<none>";
        std::string out;
        for (CSyntSemExpr* e : entry->GetExpressions()) {
            CString text;
            if (e) e->Print(text, &pol.lexicon);
            out += platform::ToUtf8(text.str()) + "\n";
        }
        return out;
    }

    TempFolder dir;
    FakeModule pol{kPol, 'P'};
    FakeModule eng{kEng, 'E'};
    std::unique_ptr<ScopedPair> pair;
    std::unique_ptr<CSyntSemanticDB> db;
    std::FILE* report = nullptr;
};

}  // namespace

TEST_F(CompilerTest, FixtureDefinitionsMergeSplitAndRestrict) {
    const std::string source = ReadBytes(std::string(FIXTURES_DIR) + "/syntdb/polreq-small.txt");
    EXPECT_EQ(Compile(source), 0);
    EXPECT_EQ(Report(), "");
    EXPECT_EQ(db->GetEntryTable().size(), static_cast<size_t>(CSyntSemanticDB::kTableSize));
    // Two definitions of czekać: the first's expressions, then the second's.
    EXPECT_EQ(Frames(12),
              "(NP_n) + --- + na * NP_Asg[{WN-PN-człowiek}]\n"
              "NP_Nsg + --- + NP_Gsg\n"
              "NP_Nsg + --- + NP_Asg + {NP_Asg[{[WN-PN-informacja; !WN-PN-człowiek]}]; S}\n");
    // Two verbs joined by "-" get copies of the same frames.
    EXPECT_EQ(Frames(13), "NP_Nsg + --- + NP_Dsg\n");
    EXPECT_EQ(Frames(14), "NP_Nsg + --- + NP_Dsg\n");
    // Each verb needs its own copy: with a shared one, a change to the frame of one verb would
    // show up in the other.
    EXPECT_NE(db->GetEntryTable()[13]->GetExpression(0), db->GetEntryTable()[14]->GetExpression(0));
    // The reflexive verb takes its reflexive reading.
    EXPECT_EQ(Frames(15), "<none>");
    EXPECT_EQ(Frames(16), "NP_Nsg + --- + NP_Gsg\n");

    // Saved and read back, the entries print the same.
    const std::string path = dir.File("PolReq.phr");
    ASSERT_TRUE(db->Save(path.c_str()));
    // No tagger is given here, since reading a saved file back does not analyse any words.
    CSyntSemanticDB loaded(nullptr, &pol.lexicon);
    ASSERT_TRUE(loaded.Open(path.c_str()));
    EXPECT_EQ(loaded.GetIndex().size(), 4u);
    // GetEntry takes the full id and leaves its result to the caller to free, unlike the pointers
    // in GetEntryTable, which are used here without being freed.
    std::unique_ptr<CSyntSemanticEntry> entry(loaded.GetEntry(kCzekac));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetExpressionCount(), 3);
}

TEST_F(CompilerTest, SyntaxLineShapes) {
    // In the printed form + joins the members of a set and * those of a sequence; round brackets
    // mark something optional, braces a required group or a choice. A nominative without a number,
    // NP_n, becomes optional, while NP_Nsg stays required.
    struct Row {
        const char* name;
        const char* line;
        const char* printed;
    } rows[] = {
        {"three children of a set", "NP_Nsg --- NP_Asg", "NP_Nsg + --- + NP_Asg"},
        {"verb's place first", "--- NP_Asg", "--- + NP_Asg"},
        {"number-free nominative optional", "NP_n --- NP_g", "(NP_n) + --- + NP_g"},
        {"label dropped", " 12. NP_Nsg --- NP_Isg", "NP_Nsg + --- + NP_Isg"},
        {"comma becomes a sequence element", "NP_Nsg --- NP_Asg , S", "NP_Nsg + --- + NP_Asg * , * S"},
        {"occurrence numbers cut", "NP_Nsg --- NP_Asg1,2", "NP_Nsg + --- + NP_Asg"},
        {"alternatives in any bracket", "NP_Nsg --- (NP_Asg; NP_Gsg)", "NP_Nsg + --- + {NP_Asg; NP_Gsg}"},
        {"required group", "NP_Nsg --- {na * NP_Lsg}", "NP_Nsg + --- + {na * NP_Lsg}"},
        {"optional group", "NP_Nsg --- (NP_Dsg)", "NP_Nsg + --- + (NP_Dsg)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int err = -1;
        std::unique_ptr<CSyntSemExpr> expr(db->ParseSyntaxLine(CString(row.line), err));
        ASSERT_NE(expr, nullptr);
        EXPECT_EQ(err, 0);
        CString text;
        expr->Print(text, &pol.lexicon);
        EXPECT_EQ(text.str(), row.printed);
    }
    int err = -1;
    std::unique_ptr<CSyntSemExpr> set(db->ParseSyntaxLine(CString("NP_Nsg --- NP_Asg"), err));
    ASSERT_EQ(set->GetNodeType(), CSyntSemExpr::kGroup);
    auto* group = static_cast<CSyntSemGroup*>(set.get());
    EXPECT_EQ(group->GetKind(), CSyntSemGroup::kSet);
    ASSERT_EQ(group->GetChildCount(), 3);
    EXPECT_EQ(static_cast<CSyntSemSlot*>(group->GetChild(1))->m_nSlotCode, 2);
    // Without --- the line has no place for the verb, so the parser returns null and puts 12 in
    // err. ParseSemanticLine hands its code back as the result instead.
    EXPECT_EQ(db->ParseSyntaxLine(CString("NP_Nsg NP_Asg"), err), nullptr);
    EXPECT_EQ(err, 12);
    std::vector<CSyntSemExpr*> none;
    EXPECT_EQ(db->ParseSemanticLine(CString("NP_Asg [Hum]"), none), 13);
}

TEST_F(CompilerTest, NumberedSemanticLineRestrictsOneSlot) {
    // Occurrences are counted through all expressions of the definition: the first line holds one
    // NP_Asg and the second two, so number 3 is the last of them, and that one alone gets the
    // class.
    EXPECT_EQ(Compile("<<czekać>>\n<<\nI.\nNP_Nsg --- NP_Asg\nNP_Nsg --- NP_Asg * NP_Asg\nNP_Asg 3 --> [Hum]\n>>\n"), 0);
    EXPECT_EQ(Frames(12), "NP_Nsg + --- + NP_Asg\nNP_Nsg + --- + NP_Asg * NP_Asg[{WN-PN-człowiek}]\n");
}

// A faulty line inside a definition is reported and leaves the result at 0, while a break in the
// order of headers, << and >> gives the error's number as the result. A result of 0 therefore does
// not mean that the source had no errors; the report has to be read as well.
TEST_F(CompilerTest, ReportedErrors) {
    struct Row {
        const char* name;
        const char* source;
        int result;
        const char* report;  // the first reported line, "" for none
    } rows[] = {
        {"no expression without an error", "<<czekać>>\n<<\nNP_Nsg --- NP_Asg +\n>>\n", 0, "Error in line: 3: Brak błędów."},
        {"body without a definition", "<<\n", 1, "Error in line: 1: Nie może być definicji bez czasownika !"},
        {"unknown verb", "<<nieznany>>\n<<\nNP_Nsg --- NP_Asg\n>>\n", 0,
         "Error in line: 1: Podany czasownik nie występuje w słowniku !"},
        {"closing without a body", ">>\n", 3,
         "Error in line: 1: Definicja nie została otwarta, a więc nie może być zamknięta !"},
        {"header before closing", "<<czekać>>\n<<\n<<czekać>>\n", 4,
         "Error in line: 3: Poprzednia definicja nie została zamknięta !"},
        {"semantics before syntax", "<<czekać>>\n<<\nI.\nNP_Asg --> [Hum]\n>>\n", 0,
         "Error in line: 4: Nie może być danych semantycznych bez wymagań składniowych !"},
        {"syntax after semantics", "<<czekać>>\n<<\nNP_Nsg --- NP_Asg\nNP_Asg --> [Hum]\nNP_Nsg --- NP_Gsg\n>>\n", 0,
         "Error in line: 5: Nie może być wymagań składniowych wplecionych w dane semantyczne !"},
        {"unknown symbol", "<<czekać>>\n<<\nNP_Nsg --- xyz\n>>\n", 0,
         "Error in line: 3: Symbol podstawowy nie został rozpoznany ani jako kategoria składniowa ani jako słowo !"},
        {"unknown slot before the arrow", "<<czekać>>\n<<\nNP_Nsg --- NP_Asg\nNP_X --> [Hum]\n>>\n", 0,
         "Error in line: 4: Symbol podstawowy nie został rozpoznany ani jako kategoria składniowa ani jako słowo !"},
        {"restriction without a bracket", "<<czekać>>\n<<\nNP_Nsg --- NP_Asg\nNP_Asg --> Hum\n>>\n", 0,
         "Error in line: 4: Brak nawiasu otwierającego !"},
        {"empty braces", "<<czekać>>\n<<\nNP_Nsg --- {}\n>>\n", 0, "Error in line: 3: Brak nawiasu zamykającego !"},
        {"empty parentheses", "<<czekać>>\n<<\nNP_Nsg --- ( )\n>>\n", 0, "Error in line: 3: Brak nawiasu zamykającego !"},
        {"unclosed bracket", "<<czekać>>\n<<\nNP_Nsg --- {NP_Asg\n>>\n", 0, "Error in line: 3: Brak nawiasu zamykającego !"},
        {"two restrictions of one slot", "<<czekać>>\n<<\nNP_Nsg --- NP_Asg\nNP_Asg --> [Hum]\nNP_Asg --> [Inf]\n>>\n", 0,
         "Error in line: 5: Dla tego samego symbolu zdefiniowano więcej niż jedno równanie semantyczne !"},
        {"no reflexive reading", "<<czekać się>>\n<<\nNP_Nsg --- NP_Asg\n>>\n", 0,
         "Error in line: 1: Brak czasownika zwrotnego !"},
        {"second body after closing", "<<czekać>>\n<<\n>>\n<<\n", 1,
         "Error in line: 4: Nie może być definicji bez czasownika !"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::rewind(report);
        // The old database is destroyed while its stream is still open. Only then is that stream
        // closed and a new one attached, so each row reads its own messages.
        db = std::make_unique<CSyntSemanticDB>(&pol.tagger, &pol.lexicon);
        std::fclose(report);
        report = std::tmpfile();
        db->SetReportStream(report);
        EXPECT_EQ(Compile(row.source), row.result);
        const std::string text = Report();
        // Just the first line is compared, because the message is followed by the error buffer,
        // which is checked separately below.
        EXPECT_EQ(text.substr(0, text.find('\n')), row.report);
        if (!text.empty()) {
            EXPECT_NE(text.find("\nError buffer: "), std::string::npos);
        }
    }
}

TEST_F(CompilerTest, OutcomesOfFailingDefinitions) {
    // An unknown verb skips its definition; a missing reflexive reading keeps it.
    EXPECT_EQ(Compile("<<nieznany>>\n<<\nNP_Nsg --- NP_Asg\n>>\n<<czekać się>>\n<<\nNP_Nsg --- NP_Dsg\n>>\n"), 0);
    EXPECT_EQ(Frames(12), "NP_Nsg + --- + NP_Dsg\n");
    // A source that cannot be opened gives the result 10, not an exception.
    EXPECT_EQ(db->CompileText(dir.File("missing.txt").c_str()), 10);
}

TEST_F(CompilerTest, LexemeIndexBeyondTheTableIsReportedAndSkipped) {
    // Number 250000 does not make the table grow. Its definition is dropped and reported with the
    // number, and the next one is compiled as usual.
    EXPECT_EQ(Compile("<<duży>>\n<<\nNP_Nsg --- NP_Asg\n>>\n<<czekać>>\n<<\nNP_Nsg --- NP_Asg\n>>\n"), 0);
    EXPECT_NE(Report().find("250000"), std::string::npos);
    EXPECT_EQ(db->GetEntryTable().size(), static_cast<size_t>(CSyntSemanticDB::kTableSize));
    EXPECT_EQ(Frames(12), "NP_Nsg + --- + NP_Asg\n");

    // A larger table holds it.
    db = std::make_unique<CSyntSemanticDB>(&pol.tagger, &pol.lexicon);
    db->SetReportStream(nullptr);
    // The size is set before compiling. With 300000 places, index 250000 is inside the table, so
    // the definition that was dropped above is now stored.
    db->SetTableSize(300000);
    EXPECT_EQ(Compile("<<duży>>\n<<\nNP_Nsg --- NP_Asg\n>>\n"), 0);
    EXPECT_EQ(Frames(250000), "NP_Nsg + --- + NP_Asg\n");
}

TEST_F(CompilerTest, RestrictionItems) {
    struct Row {
        const char* name;
        const char* item;
        int id;
    } rows[] = {
        {"abbreviation", "Hum", kHuman},
        {"concept word", " informacja ", kInformation},
        {"negated", "-Hum", kHuman | CSyntSemClass::kNegated},
        {"plus sign", "+Inf", kInformation},
        {"unknown word without a source tagger reading", "kamień", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A minus sign adds the negation flag to the id and a plus sign changes nothing. Spaces
        // round the word are ignored, and a word that cannot be resolved gives 0.
        EXPECT_EQ(db->GetSemanticId(CString(platform::FromUtf8(row.item))), row.id);
    }
    int err = 0;
    // Null together with err 0 means that there is no restriction, so callers have to look at err
    // to recognise a failure.
    EXPECT_EQ(db->ParseSemantics(CString(""), err), nullptr);
    EXPECT_EQ(err, 0);
    // One empty item discards the whole bracket, Hum included.
    EXPECT_EQ(db->ParseSemantics(CString("[Hum; ]"), err), nullptr);  // an empty item: no restriction
    EXPECT_EQ(err, 0);
    // Two brackets side by side become one outer group in braces. The bracket with a single item
    // loses its own brackets, while [Inf; Hum] stays grouped inside. Print gets no lexicon here
    // and still finds the concept names.
    std::unique_ptr<CSyntSemExpr> two(db->ParseSemantics(CString("[Hum] [Inf; Hum]"), err));
    ASSERT_NE(two, nullptr);
    CString text;
    two->Print(text, nullptr);
    EXPECT_EQ(platform::ToUtf8(text.str()), "{WN-PN-człowiek; [WN-PN-informacja; WN-PN-człowiek]}");
}
