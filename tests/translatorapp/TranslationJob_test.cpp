// Tests of the paragraph translation job: spacing between output words,
// recorded segments and ranges, stopping, and progress reports.
#include "ParagraphTranslationJob.h"

#include "../fixtures/xplook/QtTestApp.h"
#include "TextEditCtrl.h"
#include "TextEditJobPane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// A rich edit stand-in over a plain string.
class FakePane : public ITranslationJobPane {
public:
    explicit FakePane(std::string text = {}) : text(std::move(text)) {}
    void GetSel(int& start, int& end) const override { start = selStart; end = selEnd; }
    // Accepts the ends in either order and clamps them to the text, so 0 <= selStart <= selEnd <=
    // size holds afterwards. ReplaceSel relies on this, because std::string::replace throws when
    // the start lies past the end of the text.
    void SetSel(int start, int end) override {
        const int size = static_cast<int>(text.size());
        selStart = std::clamp(std::min(start, end), 0, size);
        selEnd = std::clamp(std::max(start, end), 0, size);
    }
    CString GetSelText() const override { return GetTextRange(selStart, selEnd); }
    // The start is clamped first and then serves as the lower bound for the end, which keeps
    // std::clamp's bounds in order. A reversed range or an end of -1 therefore gives an empty
    // string; -1 does not mean "to the end" here.
    CString GetTextRange(int start, int end) const override {
        const int size = static_cast<int>(text.size());
        start = std::clamp(start, 0, size);
        end = std::clamp(end, start, size);
        return CString(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)).c_str());
    }
    // Leaves an empty selection just after the new text, so that repeated calls append. With the
    // caret at 0, "ja" moves it to 2, and a following " widze" lands at 2 and moves it to 8.
    void ReplaceSel(const CString& t) override {
        text.replace(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart), t.GetString());
        selStart = selEnd = selStart + t.GetLength();
    }
    void HideSelection(bool hide) override { hidden = hide; }
    // Formatting has no effect on a plain string, so both format calls are just counted; the
    // default one also keeps the face and size it was given.
    void ApplyFormatOf(const ITranslationJobPane&) override { ++copiedFormats; }
    void ApplyCharFormat(const CJobCharFormat& f) override {
        ++defaultFormats;
        lastFace = f.faceName.GetString();
        lastSize = f.pointSize;
    }

    std::string text;
    int selStart = 0, selEnd = 0;
    bool hidden = false;
    int copiedFormats = 0, defaultFormats = 0;
    std::string lastFace;
    int lastSize = 0;
};

class FakeProgress : public ITranslationJobProgress {
public:
    void SetProgress(int d, int t) override { done = d; total = t; ++reports; }
    bool IsCancelled() const override { return cancelled; }
    // Starting at -1 lets a test tell "nothing reported" from a real report of 0.
    int done = -1, total = -1, reports = 0;
    bool cancelled = false;
};

class FakeHost : public ITranslationJobHost {
public:
    void PumpMessages() override { ++pumps; }
    bool IsClosing() const override { return closing; }
    bool IsKeepFormatOn() const override { return keepFormat; }
    int pumps = 0;
    bool closing = false, keepFormat = false;
};

// One output word: text, type, and the source word (index into the words
// reported with AddSourceWord) it came from, or -1.
struct OutWord {
    const char* text;
    // Several output words may name the same source word; each then gets a copy of the same block
    // info, as when one source word is translated by two.
    int sourceWord;
    // Stays 0 for ordinary words. Rows pass 4 for a full stop or a closing bracket: a plain blank
    // before such a word is dropped, while a line break there is kept.
    int type = 0;
    // Alternative translation, written after the word as " <<kocur>>". The empty default adds
    // nothing.
    const char* second = "";
};

// Paragraphs over a source text, with the translator's reported words.
struct Fixture {
    FakePane source, translation;
    CParagraphList paragraphs;
    // Filled by AddSourceWord, one entry for each source word, and copied into the output words.
    // This is the link by which the job finds the source range of a translated word.
    std::vector<CBlockInfo> blocks;

    // Without explicit ranges, one paragraph covers the whole text. Ranges are half-open character
    // offsets into the source, so {0, 2} and {2, 5} touch without overlapping.
    explicit Fixture(const std::string& text, std::vector<std::pair<int, int>> paragraphRanges = {}) : source(text) {
        if (paragraphRanges.empty()) paragraphRanges.push_back({0, static_cast<int>(text.size())});
        for (auto [s, e] : paragraphRanges) {
            auto* p = new CParagraph();
            p->m_sourceStart = s;
            p->m_sourceEnd = e;
            paragraphs.push_back(p);
        }
    }
    // The list holds plain pointers, so the fixture frees the paragraphs itself. A job returned by
    // Run was given pointers to the fixture's panes and list, so it must not be used after the
    // fixture is gone.
    ~Fixture() {
        for (CParagraph* p : paragraphs) delete p;
    }
    // Translates paragraph index: words are reported relative to its start.
    std::unique_ptr<CParagraphTranslationJob> Run(int index, const std::vector<std::pair<int, int>>& srcWords,
                                                  const std::vector<OutWord>& out,
                                                  ITranslationJobProgress* progress = nullptr,
                                                  ITranslationJobHost* host = nullptr) {
        auto job = std::make_unique<CParagraphTranslationJob>(&source, &translation, progress, &paragraphs, 1,
                                                              index, host);
        // Sized before the loop, because AddSourceWord receives a reference to each element.
        // Starting afresh also drops the links left by an earlier Run on the same fixture.
        blocks.assign(srcWords.size(), CBlockInfo());
        for (size_t i = 0; i < srcWords.size(); ++i) job->AddSourceWord(srcWords[i].first, srcWords[i].second, blocks[i]);
        int sentence = -1;
        // A nonzero result means the job was told to stop; the caller gets it back with nothing
        // written. Otherwise the call has set the sentence index that PutTranslation needs.
        if (job->BeginSentence(0, 0, &sentence)) return job;
        std::vector<CTextTokenEx> words;
        for (const OutWord& w : out) {
            CTextTokenEx t;
            t.text = w.text;
            t.secondText = w.second;
            t.type = w.type;
            // With -1 the token keeps its default block info, which the job treats as a word
            // without a source range.
            if (w.sourceWord >= 0) t.blockInfo = blocks[static_cast<size_t>(w.sourceWord)];
            words.push_back(t);
        }
        job->PutTranslation(words, sentence);
        return job;
    }
};

// Spacing in the output comes from the source text between words. In "a -- b" the gap is " -- ",
// which shrinks to its last blank and gives "x y"; a gap of blanks alone, such as the tab in "
// I\tgo", is copied whole. Where the source has no gap, as in "ab", a blank is still put between
// two ordinary words.
TEST(TranslationJob, WritesWordsWithSourceSpacing) {
    struct Row {
        const char* name;
        std::string source;
        std::vector<std::pair<int, int>> srcWords;
        std::vector<OutWord> out;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"single blanks", "I see you", {{0, 1}, {2, 5}, {6, 9}}, {{"ja", 0}, {"widze", 1}, {"cie", 2}},
         "ja widze cie"},
        {"leading blanks and a tab gap kept whole", "  I\tgo", {{2, 3}, {4, 6}}, {{"ja", 0}, {"ide", 1}},
         "  ja\tide"},
        {"two words for one source word after a blank", "I went", {{0, 1}, {2, 6}},
         {{"ja", 0}, {"sie", 1}, {"udalem", 1}}, "ja sie udalem"},
        {"same source with a comma: no blank", "yes sir", {{0, 3}, {4, 7}},
         {{"tak", 0}, {",", 0}, {"prosze", 1}}, "tak, prosze"},
        {"no-word text between words: last blank only", "a -- b", {{0, 1}, {5, 6}}, {{"x", 0}, {"y", 1}},
         "x y"},
        {"no-word text ending in CR LF", "a -\r\nb", {{0, 1}, {5, 6}}, {{"x", 0}, {"y", 1}}, "x\r\ny"},
        {"adjacent words get a blank", "ab", {{0, 1}, {1, 2}}, {{"x", 0}, {"y", 1}}, "x y"},
        {"adjacent punctuation gets none", "a.", {{0, 1}, {1, 2}}, {{"x", 0}, {".", 1, 4}}, "x."},
        {"alternatives appended", "cat", {{0, 3}}, {{"kot", 0, 0, "kocur"}}, "kot <<kocur>>"},
        {"word without source after a word", "I go", {{0, 1}, {2, 4}}, {{"ja", 0}, {"sam", -1}, {"ide", 1}},
         "ja sam ide"},
        {"reordered words: gap after the word before", "big red car", {{0, 3}, {4, 7}, {8, 11}},
         {{"duzy", 0}, {"samochod", 2}, {"czerwony", 1}}, "duzy samochod czerwony"},
        {"full stop after words the translation merged", "$1.5 million.", {{0, 4}, {5, 12}, {12, 13}},
         {{"1,5 miliona", 0}, {"dolarow", 0}, {".", 2, 4}}, "1,5 miliona dolarow."},
        {"blank before a full stop in the source dropped", "a .", {{0, 1}, {2, 3}}, {{"x", 0}, {".", 1, 4}},
         "x."},
        {"line break before a closing bracket kept", "a\r\n  )", {{0, 1}, {5, 6}}, {{"x", 0}, {")", 1, 4}},
         "x\r\n  )"},
        {"full stop after a word without source", "a.", {{0, 1}, {1, 2}}, {{"x", 0}, {"sam", -1}, {".", 1, 4}},
         "x sam."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new fixture for each row, since Run writes into the translation pane and records its
        // results in the paragraph.
        Fixture f(row.source);
        f.Run(0, row.srcWords, row.out);
        EXPECT_EQ(f.translation.text, row.expected);
    }
}

TEST(TranslationJob, RecordsSegmentsAndParagraphRanges) {
    Fixture f("  I see");
    CTextTokenEx dummy;
    // The returned job is destroyed at the end of this statement, so everything checked below was
    // stored in the paragraph or the panes and does not depend on the job staying alive.
    f.Run(0, {{2, 3}, {4, 7}}, {{"ja", 0}, {"widze", 1}});
    const CParagraph& p = *f.paragraphs[0];
    ASSERT_EQ(p.m_sourceWords.size(), 2u);
    EXPECT_EQ(p.m_sourceWords[1]->m_sourceStart, 4);
    // Word numbers count from 0, so the second word has number 1.
    EXPECT_EQ(p.m_sourceWords[1]->m_wordNumber, 1);
    ASSERT_EQ(p.m_outputSegments.size(), 2u);
    const CTextSegment& second = *p.m_outputSegments[1];
    // The output is "  ja widze": two leading blanks, "ja" at 2 to 4, one blank, then "widze" from
    // 5 to 10. Segment ranges leave out the blanks around the word.
    EXPECT_EQ(second.m_translationStart, 5);
    EXPECT_EQ(second.m_translationEnd, 10);
    EXPECT_EQ(second.m_sourceStart, 4);
    EXPECT_EQ(second.m_wordNumber, 1);
    EXPECT_EQ(second.GetSourceText(), CString("see"));
    EXPECT_EQ(second.GetTranslationText(), CString("widze"));
    // The range starts at the first word, after the leading blanks, and ends with the last word.
    EXPECT_EQ(p.m_translationStart, 2);
    EXPECT_EQ(p.m_translationEnd, 10);
    // The stored texts keep just one of the two leading blanks, so they are not simply the text
    // between the recorded start and end.
    EXPECT_EQ(p.m_sourceText, CString(" I see"));
    EXPECT_EQ(p.m_translationText, CString(" ja widze"));
}

TEST(TranslationJob, IdsBecomeKinds) {
    Fixture f("cat");
    // BeginSentence is not called here; PutTranslation works with a sentence index given directly.
    auto job = std::make_unique<CParagraphTranslationJob>(&f.source, &f.translation, nullptr, &f.paragraphs, 1, 0);
    CBlockInfo info;
    job->AddSourceWord(0, 3, info);
    std::vector<CTextTokenEx> words(1);
    words[0].text = "kot";
    // The whole block info is copied before the ids are set. In the other order the copy would
    // overwrite them.
    words[0].blockInfo = info;
    words[0].blockInfo.idPhrSrc = 8;
    words[0].blockInfo.idDst = 9;
    job->PutTranslation(words, 0);
    const CTextSegment& s = *f.paragraphs[0]->m_outputSegments[0];
    // An id in idPhrSrc gives source kind 2 and is stored as the phrase id; an id in idDst gives
    // target kind 1 and is stored as the target word id.
    EXPECT_EQ(s.GetSourceKind(), 2);
    EXPECT_EQ(s.m_sourcePhraseId, 8);
    EXPECT_EQ(s.GetTargetKind(), 1);
    EXPECT_EQ(s.m_targetWordId, 9);
}

TEST(TranslationJob, SecondParagraphReplacesItsOldTranslationAndGap) {
    Fixture f("A. B.", {{0, 2}, {2, 5}});
    f.Run(0, {{0, 1}, {1, 2}}, {{"X", 0}, {".", 1, 4}});
    ASSERT_EQ(f.translation.text, "X.");
    // An old translation of the second paragraph is replaced.
    f.translation.text += " OLD.";
    // The pane now holds "X. OLD.", with "OLD." at 3 to 7. The blank at 2 lies outside this range,
    // yet it has to be replaced too, or the result would have two blanks before "Y".
    f.paragraphs[1]->m_translationStart = 3;
    f.paragraphs[1]->m_translationEnd = 7;
    // Offsets count from the paragraph's start at 2, so {1, 2} is the "B" at 3 in the whole
    // source. The recorded word start is checked as 3 below.
    f.Run(1, {{1, 2}, {2, 3}}, {{"Y", 0}, {".", 1, 4}});
    EXPECT_EQ(f.translation.text, "X. Y.");
    EXPECT_EQ(f.paragraphs[1]->m_translationStart, 3);
    EXPECT_EQ(f.paragraphs[1]->m_translationEnd, 5);
    EXPECT_EQ(f.paragraphs[1]->m_sourceWords[0]->m_sourceStart, 3);
}

TEST(TranslationJob, FormatFollowsKeepFormatOption) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keep format" : "default format");
        Fixture f("a b");
        FakeHost host;
        host.keepFormat = keep;
        f.Run(0, {{0, 1}, {2, 3}}, {{"x", 0}, {"y", 1}}, nullptr, &host);
        // Exactly one of the two format calls may be used, depending on the option. How often it
        // is called is left open, hence the comparison with 0.
        EXPECT_EQ(f.translation.copiedFormats > 0, keep);
        EXPECT_EQ(f.translation.defaultFormats > 0, !keep);
        if (!keep) {
            EXPECT_EQ(f.translation.lastFace, "Times New Roman");
            EXPECT_EQ(f.translation.lastSize, 12);
        }
    }
}

TEST(TranslationJob, BeginSentenceStops) {
    struct Row {
        const char* name;
        bool withProgress, cancelled, closing, stops;
    };
    const Row rows[] = {
        {"runs", true, false, false, false},
        {"cancelled in the dialog", true, true, false, true},
        {"application closing", true, false, true, true},
        {"closing without a dialog", false, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f("a b");
        FakeProgress progress;
        progress.cancelled = row.cancelled;
        FakeHost host;
        host.closing = row.closing;
        CParagraphTranslationJob job(&f.source, &f.translation, row.withProgress ? &progress : nullptr,
                                     &f.paragraphs, 1, 0, &host);
        int sentence = -1;
        EXPECT_EQ(job.BeginSentence(0, 3, &sentence) != FALSE, row.stops);
        // Messages are pumped once when there is a progress object, even if the job then stops.
        // Without one nothing is pumped, but a closing application still stops the job.
        EXPECT_EQ(host.pumps, row.withProgress ? 1 : 0);
        if (!row.stops) {
            EXPECT_EQ(sentence, 0);
        }
    }
}

// Of the progress, 98% follows the characters done, counting earlier paragraphs, and 2% of the
// total is a fixed share. Half way, 10 + 30 * 6 / 12 = 25 characters are done: 25 * 98 / 100 = 24,
// plus 40 * 2 / 100 = 0, makes 24. Each share is rounded down, so even the last step gives 39 of
// 40.
TEST(TranslationJob, ProgressShares) {
    // Two paragraphs of 10 and 30 characters; the second is translated.
    struct Row {
        const char* name;
        int paragraphEnd;  // end of the second paragraph
        int step, steps;
        int expectedDone;
    };
    const Row rows[] = {
        {"start of the paragraph", 40, 0, 12, 10 * 98 / 100 + 40 * 2 / 100},
        {"half way", 40, 6, 12, 25 * 98 / 100 + 40 * 2 / 100},
        {"end", 40, 12, 12, 40 * 98 / 100 + 40 * 2 / 100},
        {"zero steps", 40, 3, 0, 10 * 98 / 100 + 40 * 2 / 100},
        {"empty paragraph", 10, 12, 12, 10 * 98 / 100 + 10 * 2 / 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The source keeps its 40 characters in every row, so the row that ends at 10 shows that
        // the total follows the last paragraph's end and not the text length. Its second paragraph
        // is empty, and a step count of 0 in another row must not cause a division by zero.
        Fixture f(std::string(40, 'a'), {{0, 10}, {10, row.paragraphEnd}});
        FakeProgress progress;
        CParagraphTranslationJob job(&f.source, &f.translation, &progress, &f.paragraphs, 1, 1);
        job.ShowProgress(row.step, row.steps);
        EXPECT_EQ(progress.done, row.expectedDone);
        EXPECT_EQ(progress.total, row.paragraphEnd);
    }
}

// ReduceToSpacing returns text made of blanks alone unchanged; with other characters in it, just
// the last blank is left, or a closing CR LF as a pair. KeepLeadingBlanks stops at the first other
// character, so " - \t" gives "\t" from the first and " " from the second. Byte 0xA0, the no-break
// space of code page 1250, counts as a blank in neither.
TEST(TranslationJob, TextHelpers) {
    struct Row {
        const char* name;
        const char* input;
        const char* reduced;
        const char* leading;
    };
    const Row rows[] = {
        {"empty", "", "", ""},
        {"blanks only stay whole", " \t ", " \t ", " \t "},
        {"other text keeps the last blank", " - \t", "\t", " "},
        {"other text ending in CR LF", "x \r\n", "\r\n", ""},
        {"a single blank left", "ab c", " ", ""},
        {"no blanks", "abc", "", ""},
        {"high characters are not blanks", "\xa0\xa0", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CParagraphTranslationJob::ReduceToSpacing(row.input), CString(row.reduced));
        EXPECT_EQ(CParagraphTranslationJob::KeepLeadingBlanks(row.input), CString(row.leading));
    }
}

TEST(TranslationJob, UnknownRangeReferenceIsNoSource) {
    Fixture f("a");
    CParagraphTranslationJob job(&f.source, &f.translation, nullptr, &f.paragraphs, 1, 0);
    CTextTokenEx word;
    // No source word was added, so reference 99 matches nothing. The lookup has to answer with an
    // empty range instead of failing.
    word.blockInfo.nSecond = 99;
    EXPECT_FALSE(job.HasSourceRange(word));
    EXPECT_EQ(job.GetWordSourceRange(word), CSourceRange{});
    // The list has one paragraph, so index 1 is just past its end and the constructor refuses it.
    EXPECT_THROW(CParagraphTranslationJob(&f.source, &f.translation, nullptr, &f.paragraphs, 1, 1),
                 std::out_of_range);
}

}  // namespace

// The job on the real text-pane control.
namespace {

TEST(TranslationJobOnTextEdit, WritesIntoTheControl) {
    // Comes before the edit controls because Qt needs its application object before a widget is
    // created.
    TestApp();
    CTextEditCtrl sourceEdit, translationEdit;
    sourceEdit.SetRtfText("I  see");
    CTextEditJobPane source(sourceEdit), translation(translationEdit);
    CParagraphList paragraphs{new CParagraph()};
    paragraphs[0]->m_sourceEnd = 6;
    {
        // The inner block ends the job before the results are read and the paragraph is deleted.
        CParagraphTranslationJob job(&source, &translation, nullptr, &paragraphs, 1, 0);
        CBlockInfo a, b;
        job.AddSourceWord(0, 1, a);
        job.AddSourceWord(3, 6, b);
        std::vector<CTextTokenEx> words(2);
        words[0].text = "ja";
        words[0].blockInfo = a;
        words[1].text = "widze";
        words[1].blockInfo = b;
        job.PutTranslation(words, 0);
    }
    // For this control an end of -1 means the end of the text, unlike in FakePane. Both blanks of
    // "I  see" are kept, so the length is 2 + 2 + 5 = 9.
    EXPECT_EQ(translationEdit.GetTextRange(0, -1), CString("ja  widze"));
    EXPECT_EQ(paragraphs[0]->m_translationEnd, 9);
    delete paragraphs[0];
}

}  // namespace
