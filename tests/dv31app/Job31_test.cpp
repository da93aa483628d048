// Tests of the edition 3.1 translation job: retranslation of one paragraph,
// absolute sentence ranges and the progress bar over the whole document.
#include "Job31.h"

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
    // Puts the ends in order and clamps them to the text, which ReplaceSel relies on. With seven
    // characters, SetSel(9, 3) selects 3 to 7.
    void SetSel(int start, int end) override {
        const int size = static_cast<int>(text.size());
        selStart = std::clamp(std::min(start, end), 0, size);
        selEnd = std::clamp(std::max(start, end), 0, size);
    }
    CString GetSelText() const override { return GetTextRange(selStart, selEnd); }
    // The start is clamped first and then serves as the lower bound for the end, so a reversed
    // range gives an empty string and not a negative length.
    CString GetTextRange(int start, int end) const override {
        const int size = static_cast<int>(text.size());
        start = std::clamp(start, 0, size);
        end = std::clamp(end, start, size);
        return CString(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)).c_str());
    }
    // Needs the ordered, in-range selection that SetSel leaves. Afterwards the selection is empty
    // and sits behind the new text: replacing 0 to 3 with one character leaves it at 1.
    void ReplaceSel(const CString& t) override {
        text.replace(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart), t.GetString());
        selStart = selEnd = selStart + t.GetLength();
    }
    void HideSelection(bool) override {}
    void ApplyFormatOf(const ITranslationJobPane&) override {}
    void ApplyCharFormat(const CJobCharFormat&) override {}

    std::string text;
    int selStart = 0, selEnd = 0;
};

// The values start at -1 so that a missing report cannot pass for a reported 0, and the counter
// tells whether a call was made at all.
class FakeProgress : public ITranslationJobProgress {
public:
    void SetProgress(int d, int t) override { done = d; total = t; ++reports; }
    bool IsCancelled() const override { return cancelled; }
    int done = -1, total = -1, reports = 0;
    bool cancelled = false;
};

// Owns the paragraphs, while the jobs get just the address of the list. It must therefore outlive
// the jobs, and it also frees paragraphs that were put on the list by other code.
struct ParagraphList {
    CParagraphList list;
    ~ParagraphList() {
        for (CParagraph* p : list) delete p;
    }
    CParagraph* Add(int sourceStart, int sourceEnd, int translationStart, int translationEnd) {
        auto* p = new CParagraph();
        p->m_sourceStart = sourceStart;
        p->m_sourceEnd = sourceEnd;
        p->m_translationStart = translationStart;
        p->m_translationEnd = translationEnd;
        list.push_back(p);
        return p;
    }
};


}  // namespace

TEST(Job31, RetranslatesOneParagraph) {
    FakePane source("aa. bb."), translation("AA. BB.");
    ParagraphList paragraphs;
    paragraphs.Add(0, 3, 0, 3);
    paragraphs.Add(4, 7, 4, 7);
    // The constructor itself selects the translation that is to be replaced. The first paragraph
    // has no predecessor, so its selection starts at 0.
    Edition31::CParagraphTranslationJob first(&source, &translation, nullptr, &paragraphs.list, 1, 0);
    EXPECT_EQ(translation.selStart, 0);
    EXPECT_EQ(translation.selEnd, 3);
    // The selection starts at 3, where the previous paragraph ends, and not at 4, so the space
    // between the two paragraphs is replaced as well.
    Edition31::CParagraphTranslationJob second(&source, &translation, nullptr, &paragraphs.list, 1, 1);
    EXPECT_EQ(translation.selStart, 3);
    EXPECT_EQ(translation.selEnd, 7);
    EXPECT_EQ(source.selStart, 3);
    int sentence = 0;
    // The range is relative to the paragraph, which starts at 4, so 0 to 3 becomes 4 to 7. The
    // result false means that the job may go on.
    ASSERT_FALSE(second.BeginSentence(0, 3, &sentence));
    EXPECT_EQ(second.GetSentenceStart(), 4);  // absolute
    EXPECT_EQ(second.GetSentenceEnd(), 7);
    EXPECT_EQ(paragraphs.list.size(), 2u);  // no paragraph added while retranslating
    // The list has indexes 0 and 1, so 2 is refused in the constructor.
    EXPECT_THROW(Edition31::CParagraphTranslationJob(&source, &translation, nullptr, &paragraphs.list, 1, 2),
                 std::out_of_range);
}

TEST(Job31, ProgressBarSpansTheDocument) {
    FakePane source(std::string(500, 'x')), translation;
    ParagraphList paragraphs;
    // Five adjoining paragraphs of 100 characters cover the text, so paragraph 2 runs from 200 to
    // 300.
    for (int i = 0; i < 5; ++i) paragraphs.Add(i * 100, i * 100 + 100, 0, 0);
    FakeProgress progress;
    Edition31::CParagraphTranslationJob job(&source, &translation, &progress, &paragraphs.list, 1, 2);
    EXPECT_EQ(job.GetTotal(), 500);  // the whole document
    // Without a sentence there is no position to count from, so the call must not reach the
    // progress object.
    job.ShowProgress(5, 10);         // no sentence yet
    EXPECT_EQ(progress.reports, 0);
    int sentence = 0;
    job.BeginSentence(0, 100, &sentence);
    // These two early steps of the sentence are not passed on, while the step at half way is.
    job.ShowProgress(0, 10);
    job.ShowProgress(1, 10);
    EXPECT_EQ(progress.reports, 0);
    job.ShowProgress(5, 10);
    EXPECT_EQ(progress.total, 500);
    // Half of the sentence from 200 to 300 puts the position at 250. Of that 97 percent counts,
    // 242 after integer division, plus 3 percent of the total, 15, which makes 257 of 500.
    EXPECT_EQ(progress.done, 250 * 97 / 100 + 500 * 3 / 100);
    // Cancelling shows up at the start of the next sentence, where BeginSentence returns true.
    progress.cancelled = true;
    EXPECT_TRUE(job.BeginSentence(100, 120, &sentence));
}
