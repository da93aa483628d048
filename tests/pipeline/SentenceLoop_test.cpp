// Tests of the sentence loop: stage order, callback reports, progress,
// capitalisation, held line breaks, dropped readings and failures.
#include "../fixtures/pipeline/TranslatorTestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace translator_kit;

namespace {

// Builds the expected progress entries, so Progress({10, 11}) gives "progress 10/12" and "progress
// 11/12". The total of 12 is fixed in the text: a loop with another number of steps fails every
// test that compares with this list.
std::vector<std::string> Progress(std::initializer_list<int> steps) {
    std::vector<std::string> out;
    for (int s : steps) out.push_back("progress " + std::to_string(s) + "/12");
    return out;
}

// The order of the fields matters. C++ builds them as declared, so the language direction is set
// before the pipeline exists and is released after it, and the callback comes last because it
// writes into the pipeline's own log.
class SentenceLoopTest : public ::testing::Test {
protected:
    SentenceLoopTest() : direction(kEnglish, kPolish), callback(pipeline.log) {}
    // The option is a global variable, so a test that sets it to 1 would change the sentence ends
    // of the tests after it. TearDown also runs when an ASSERT has left the test early.
    void TearDown() override { g_NewLineBreak = 0; }

    // Hand-overs only, in the order they were logged. An entry holds the running number and then
    // the words, each closed by a bar, with ^ before a word marked as capitalised.
    std::vector<std::string> Puts() const { return EventsWith(pipeline.log, "put "); }

    DirectionScope direction;
    TestPipeline pipeline;
    RecordingCallback callback;
};

TEST_F(SentenceLoopTest, EmptyTextCallsNothing) {
    // Not even a progress report for step 0 may appear, as the whole log has to be empty.
    pipeline.Run("", &callback);
    EXPECT_TRUE(pipeline.log.events.empty());
}

TEST_F(SentenceLoopTest, SentenceRunsEveryStepInOrder) {
    pipeline.Run("Ala ma kota.", &callback);
    EXPECT_EQ(EventsWith(pipeline.log, "progress"), Progress({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Word ranges are character offsets with the end excluded: "Ala" fills 0 to 2 and is reported
    // as 0-3, while "kota" ends at 11, just where the period begins.
    EXPECT_EQ(EventsWith(pipeline.log, "word"),
              (std::vector<std::string>{"word 0-3", "word 4-6", "word 7-11", "word 11-12"}));
    const EventLog& log = pipeline.log;
    // Only neighbours in this list are compared, which is enough to fix the order of them all.
    // Other events may stand between two entries without failing the test.
    const std::vector<std::string> order = {"progress 1/12", "analyse",    "word 11-12", "begin 0-12",
                                            "analysed 4",       "preparse",   "parse",      "transfer",
                                            "generate",      "done 4",     "put 1 ^Ala|ma|kota|.|"};
    for (size_t i = 1; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_LT(log.IndexOf(order[i - 1]), log.IndexOf(order[i]));
    }
    // The saved readings belong to one sentence and have to be gone once it is handed over, since
    // their positions count from the start of that sentence.
    EXPECT_EQ(pipeline.GetSavedWordCount(), 0u);
}

TEST_F(SentenceLoopTest, PreParsePlaceDependsOnSourceLanguage) {
    struct Row {
        const char* name;
        int source;
        const char* after;
        const char* before;
    } rows[] = {
        {"english before the phrase merging", kEnglish, "progress 3/12", "progress 4/12"},
        {"polish after all phrase steps", kPolish, "progress 5/12", "parse"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's direction has to be in force before its pipeline is built. This scope lies
        // inside the one held by the fixture, whose own pipeline stays unused here.
        DirectionScope scope(row.source, row.source == kEnglish ? kPolish : kEnglish);
        TestPipeline p;
        RecordingCallback cb(p.log);
        p.Run("Ala ma kota.", &cb);
        // The two checks enclose the step: for English it falls between progress 3 and 4, for
        // Polish between progress 5 and the parse.
        EXPECT_LT(p.log.IndexOf(row.after), p.log.IndexOf("preparse"));
        EXPECT_LT(p.log.IndexOf("preparse"), p.log.IndexOf(row.before));
    }
}

TEST_F(SentenceLoopTest, CapitalisationOfTheFirstOutputWord) {
    struct Row {
        const char* name;
        const char* text;
        bool reverse;
        const char* put;
    } rows[] = {
        {"capital first word", "Ala ma kota.", false, "put 1 ^Ala|ma|kota|.|"},
        {"lower-case first word", "ala ma kota.", false, "put 1 ala|ma|kota|.|"},
        {"order changed by the transfer", "Ala ma kota.", true, "put 1 .|^kota|ma|Ala|"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestPipeline p;
        RecordingCallback cb(p.log);
        // With the order reversed the output starts with the period. The mark then goes to "kota",
        // the first word that is no delimiter, and "Ala" is put out without one although its text
        // keeps the capital.
        p.transfer->reverse = row.reverse;
        p.Run(row.text, &cb);
        EXPECT_EQ(EventsWith(p.log, "put "), std::vector<std::string>{row.put});
    }
}

TEST_F(SentenceLoopTest, LineBreakIsHeldOutOfTheParse) {
    // With the option on, a line feed ends a sentence. This text gives three: 0-7 with the first
    // break, 7-8 with the second break alone, and the rest from 8.
    g_NewLineBreak = 1;
    pipeline.Run("Ala ma\n\nKot.", &callback);
    // The first line's break travels as the last output word; the parser saw
    // two words only. A line of its own has only the break, without stages.
    EXPECT_EQ(Puts(), (std::vector<std::string>{"put 1 ^Ala|ma|\r\n|", "put 2 \r\n|", "put 3 ^Kot|.|"}));
    EXPECT_TRUE(pipeline.log.Has("analysed 2"));
    // Three sentences are handed over but only the first and third reach the parser, as the second
    // has no word left once its break is held back.
    EXPECT_EQ(EventsWith(pipeline.log, "parse").size(), 2u);
    std::vector<std::string> second;
    const int begin = pipeline.log.IndexOf("begin 7-8");
    // Collects the steps reported from the start of the second sentence up to its hand-over. A
    // negative index would become a huge size_t, so the loop would add nothing and the comparison
    // below would fail.
    for (size_t i = static_cast<size_t>(begin); i < pipeline.log.events.size(); ++i) {
        if (pipeline.log.events[i].rfind("put 2", 0) == 0) break;
        if (pipeline.log.events[i].rfind("progress", 0) == 0) second.push_back(pipeline.log.events[i]);
    }
    // Steps 2 to 9 are left out for a sentence that consists of a break only.
    EXPECT_EQ(second, Progress({10, 11}));
}

TEST_F(SentenceLoopTest, LineBreaksAreBlanksWithTheOptionOff) {
    pipeline.Run("Ala ma\nkota.", &callback);
    // The option is 0 here, so the line feed neither ends the sentence nor appears as a word, and
    // both lines come out as one sentence.
    EXPECT_EQ(Puts(), std::vector<std::string>{"put 1 ^Ala|ma|kota|.|"});
}

TEST_F(SentenceLoopTest, FailingStageAbandonsOnlyItsSentence) {
    // The hand-over number counts sentences that were put, not sentences read: "Kot ma." is third
    // in the text but arrives as put 2, without a gap for the failed one.
    pipeline.Run("Ala ma. boom tu. Kot ma.", &callback);
    EXPECT_EQ(Puts(), (std::vector<std::string>{"put 1 ^Ala|ma|.|", "put 2 ^Kot|ma|.|"}));
    // A failure must also drop the saved readings, or they would still be there when the next
    // sentence is saved.
    EXPECT_EQ(pipeline.GetSavedWordCount(), 0u);
}

// A value of -1 means that the callback does not stop at that point. Stopping at word 0 ends the
// word reports after "word 0-3" and skips BeginSentence; stopping at sentence 1 lets all three
// words and one BeginSentence through.
TEST_F(SentenceLoopTest, StopRequests) {
    struct Row {
        const char* name;
        int stopAtWord;
        int stopAtSentence;
        std::vector<std::string> words;
        size_t begins;
    } rows[] = {
        {"first word stops: no BeginSentence", 0, -1, {"word 0-3"}, 0},
        {"BeginSentence stops", -1, 1, {"word 0-3", "word 4-6", "word 6-7"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestPipeline p;
        RecordingCallback cb(p.log);
        cb.stopAtWord = row.stopAtWord;
        cb.stopAtSentence = row.stopAtSentence;
        p.Run("Ala ma. Kot ma.", &cb);
        EXPECT_EQ(EventsWith(p.log, "word"), row.words);
        EXPECT_EQ(EventsWith(p.log, "begin").size(), row.begins);
        // The sentence in hand is finished and handed over; no other follows.
        ASSERT_EQ(cb.puts.size(), 1u);
        // All three words are handed over even where the callback saw just one of them: a stop
        // ends the reports, not the work on the current sentence.
        EXPECT_EQ(cb.puts[0].size(), 3u);
        // std::count compares whole entries, so "analysed 3" is not counted along with "analyse".
        EXPECT_EQ(std::count(p.log.events.begin(), p.log.events.end(), "analyse"), 1);
    }
}

TEST_F(SentenceLoopTest, BlockInfoWrittenByTheCallbackReachesTheOutput) {
    pipeline.Run("Ala ma.", &callback);
    ASSERT_EQ(callback.puts.size(), 1u);
    const std::vector<CTextTokenEx>& out = callback.puts[0];
    ASSERT_EQ(out.size(), 3u);
    // The numbers rise from 1000 with the word's place, so this shows both that the block info
    // survives all stages and that each word keeps its own.
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].blockInfo.nSecond, 1000 + static_cast<int>(i));
}

TEST_F(SentenceLoopTest, ReadingsDroppedByTheParserComeBack) {
    // The fake pre-pass keeps only the first reading of each word.
    pipeline.lexical->extraReading = true;
    pipeline.Run("Ala ma.", &callback);
    // The +1 after a word stands for a second reading. As the parse leaves one reading per word,
    // it can only show up here if the saved copies were put back into the tree.
    EXPECT_EQ(Puts(), std::vector<std::string>{"put 1 ^Ala+1|ma+1|.+1|"});
}

TEST_F(SentenceLoopTest, NoTreeStillHandsOverTheSentence) {
    g_NewLineBreak = 1;
    // Without a tree the words are lost, but the break held back before the parse is still added.
    // The sentence is therefore put with the break as its only word, and the lone line feed comes
    // out as CR LF.
    pipeline.parser->noTree = true;
    pipeline.Run("Ala ma\n", &callback);
    EXPECT_EQ(Puts(), std::vector<std::string>{"put 1 \r\n|"});
}

// ---- helpers of the loop

CParseTree* Word(const char* text, int category, int lexeme = 1) {
    // The new node has one reading, made from the given lexeme and category. It belongs to the
    // caller, in these tests to a Words list or a tree.
    CParseTree* node = CreateTreeNode(lexeme, category, 0, nullptr);
    node->SetText(text);
    return node;
}

// Owns its nodes and deletes them at the end of the scope, also after a failed ASSERT. Once nodes
// are given to a tree the list has to be cleared, or they would be deleted twice.
struct Words {
    std::vector<CParseTree*> list;
    ~Words() {
        for (CParseTree* w : list) delete w;
    }
};

TEST(SentenceLoopHelpers, StartsWithCapital) {
    // The first word that is not a delimiter decides, and a sentence without such a word counts as
    // capitalised. In the digit row "12" already gives TRUE; if it were skipped, "ala" would give
    // FALSE.
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, int>> words;
        bool marked;  // the first word carries MARKED-CAPITALIZATION
        BOOL expected;
    } rows[] = {
        {"empty sentence", {}, false, TRUE},
        {"delimiters only", {{",", ID_DELIM}, {".", ID_DELIM}}, false, TRUE},
        {"capital", {{"Ala", 21}}, false, TRUE},
        {"lower case", {{"ala", 21}}, false, FALSE},
        {"lower case marked capitalised", {{"ala", 21}}, true, TRUE},
        {"delimiter then lower case", {{"\"", ID_DELIM}, {"ala", 21}}, false, FALSE},
        {"digit", {{"12", 21}, {"ala", 21}}, false, TRUE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Words w;
        for (auto [text, category] : row.words) w.list.push_back(Word(text, category));
        // The mark goes on the first node, so a marked row needs at least one word.
        if (row.marked) w.list[0]->AddProperty(new CSimpleProperty(ID_MARKED_CAPITALIZATION, 1));
        EXPECT_EQ(CTranslationPipeline::StartsWithCapital(w.list), row.expected);
    }
    // A word without readings is passed over.
    Words w;
    // A bare CParseTree has no reading. If it were looked at, its small "x" would give FALSE
    // instead of the TRUE of "Ala".
    w.list.push_back(new CParseTree);
    w.list.back()->SetText("x");
    w.list.push_back(Word("Ala", 21));
    EXPECT_EQ(CTranslationPipeline::StartsWithCapital(w.list), TRUE);
}

TEST(SentenceLoopHelpers, CapitalizeFirstWordSkipsDelimiters) {
    Words w;
    w.list = {Word("\"", ID_DELIM), Word("ala", 21), Word("ma", 21)};
    CTranslationPipeline::CapitalizeFirstWord(w.list);
    // The quotation mark is passed over without a mark of its own, "ala" gets it, and the search
    // ends there, so "ma" stays as it was.
    EXPECT_EQ(w.list[0]->FindProperty(ID_MARKED_CAPITALIZATION), nullptr);
    ASSERT_NE(w.list[1]->FindProperty(ID_MARKED_CAPITALIZATION), nullptr);
    EXPECT_EQ(w.list[1]->GetPropertyValue(ID_MARKED_CAPITALIZATION), 4);
    EXPECT_EQ(w.list[2]->FindProperty(ID_MARKED_CAPITALIZATION), nullptr);

    Words delimiters;
    // With delimiters only there is no word to mark, and the call must not fall back on the first
    // or last node.
    delimiters.list = {Word(",", ID_DELIM), Word(".", ID_DELIM)};
    CTranslationPipeline::CapitalizeFirstWord(delimiters.list);
    for (CParseTree* d : delimiters.list) EXPECT_EQ(d->FindProperty(ID_MARKED_CAPITALIZATION), nullptr);
}

// Gives the tests an object on which to call the save and restore methods. The two overrides are
// empty because no translation is run.
class HelperPipeline : public CTranslationPipeline {
public:
    BOOL BeginTranslation() override { return TRUE; }
    void EndTranslation() override {}
};

TEST(SentenceLoopHelpers, RestoreDroppedReadings) {
    HelperPipeline p;
    Words w;
    w.list = {Word("a", 21, 5), Word("b", 21, 6)};
    // The second reading gets lexeme 9 while the first has 5, so the checks below can tell which
    // of them came back.
    w.list[0]->GetSyntForms().push_back(new CSyntForm);
    w.list[0]->GetSyntForms().back()->SetLexemeId(9);
    w.list[0]->GetSyntForms().back()->SetCategory(ID_NOUN0);
    // A form with a plain value and one with alternatives, and an empty form.
    auto* form = new CMorphForm;
    // Plain values and lists of alternatives are read through different calls, so the copy has to
    // carry over both kinds.
    form->SetValue(ID_NUMBER, ID_F_PLURAL);
    form->SetValues(ID_CASE, {ID_F_NOM, ID_F_GEN});
    w.list[0]->GetSyntForms().back()->GetMorphForms().push_back(form);
    w.list[0]->GetSyntForms().back()->GetMorphForms().push_back(new CMorphForm);
    // Keeps a copy of the readings for each word and writes the word's index on its node, 0 for a
    // and 1 for b. This index is the only link back after the parser has moved the nodes.
    p.SaveWordReadings(w.list);
    ASSERT_EQ(p.GetSavedWordCount(), 2u);
    EXPECT_EQ(w.list[1]->GetPropertyValue(ID_SAVE_POSITION), 1);

    // The parser keeps only the first reading of a; b claims a position
    // beyond the copies.
    CSyntForm* dropped = w.list[0]->GetSyntForms().back();
    w.list[0]->GetSyntForms().pop_back();
    // Taking the pointer out of the vector does not free the form. Deleting it also means that the
    // restored reading has to come from a real copy, not from a kept pointer.
    delete dropped;
    w.list[1]->RemoveProperties(ID_SAVE_POSITION);
    // Two copies exist, so the valid positions are 0 and 1. Position 7 must be ignored rather than
    // used as an index.
    w.list[1]->AddProperty(new CIntProperty(ID_SAVE_POSITION, 7));

    CParseTree* tree = CreateTreeNode(0, ID_SNT, 0, nullptr);
    for (CParseTree* word : w.list) tree->InsertChild(word, -1);
    // The tree owns the nodes from here on, so the list has to let go of them before its
    // destructor runs.
    w.list.clear();
    p.RestoreDroppedReadings(tree);

    CParseTree* a = tree->GetChildren()[0];
    CParseTree* b = tree->GetChildren()[1];
    // One reading kept by the parser plus one restored, which is added behind it.
    ASSERT_EQ(a->GetSyntForms().size(), 2u);
    const CSyntForm* back = a->GetSyntForms()[1];
    EXPECT_EQ(back->GetLexemeId(), 9);
    EXPECT_EQ(back->GetCategory(), ID_NOUN0);
    ASSERT_EQ(back->GetMorphForms().size(), 2u);
    const CMorphForm* restored = back->GetMorphForms()[0];
    EXPECT_EQ(restored->GetValue(ID_NUMBER), ID_F_PLURAL);
    const std::vector<int>* cases = nullptr;
    restored->GetValues(ID_CASE, &cases);
    ASSERT_NE(cases, nullptr);
    EXPECT_EQ(*cases, (std::vector<int>{ID_F_NOM, ID_F_GEN}));
    // A form without values is brought back too, so the number and order of the forms stay the
    // same.
    EXPECT_EQ(back->GetMorphForms()[1]->GetCount(), 0);
    EXPECT_EQ(b->GetSyntForms().size(), 1u);
    EXPECT_EQ(a->FindProperty(ID_SAVE_POSITION), nullptr);
    // The position is removed even from the word whose position matched no copy, so it cannot be
    // taken for one in a later sentence.
    EXPECT_EQ(b->FindProperty(ID_SAVE_POSITION), nullptr);
    EXPECT_EQ(p.GetSavedWordCount(), 0u);
    delete tree;

    // Without a tree the copies are only dropped.
    Words again;
    again.list = {Word("c", 21)};
    p.SaveWordReadings(again.list);
    p.RestoreDroppedReadings(nullptr);
    EXPECT_EQ(p.GetSavedWordCount(), 0u);
}

TEST(SentenceLoopHelpers, TraceLogAppendsCaptionAndList) {
    // mkdtemp writes the final name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char dir[] = "/tmp/tracelogXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const char* oldTmp = std::getenv("TMPDIR");
    // The value is copied because setenv may make the pointer returned by getenv invalid.
    const std::string saved = oldTmp ? oldTmp : "";
    setenv("TMPDIR", dir, 1);
    EXPECT_EQ(CTranslationPipeline::TraceLogPath(), std::string(dir) + "/trans_log.txt");

    CStringArray words;
    words.Add("a");
    words.Add("b");
    CTranslationPipeline::TraceLogWords("W:", words);
    Words nodes;
    nodes.list = {Word("x", 21)};
    // A null caption is allowed and adds nothing before the list.
    CTranslationPipeline::TraceLogNodes(nullptr, nodes.list);

    std::ifstream in(CTranslationPipeline::TraceLogPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Each word is followed by a blank and the size note starts with another, hence two blanks
    // before the slashes. Both lines are present because the second call appends to the file.
    EXPECT_EQ(text.str(), "W:a b  //size=2\nx  //size=1\n");
    in.close();
    // rmdir removes empty directories only, so the log file has to go first.
    std::remove(CTranslationPipeline::TraceLogPath().c_str());
    if (oldTmp)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    rmdir(dir);
}

} // namespace
