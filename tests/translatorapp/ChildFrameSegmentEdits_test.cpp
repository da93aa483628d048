// Tests of the word edits of the translation pane: the pane text and the
// paragraph ranges stay in step.
#include "ChildFrame.h"

#include "ChildFrameTestOwner.h"

#include <gtest/gtest.h>

namespace {

// Edits single words of a translated paragraph through the frame and checks that the pane text,
// the paragraph ends and the segment ranges agree afterwards. Build lays out the text and records
// each word's offsets as it goes, a test then calls one of the frame's edit methods, and
// ExpectRangesMatch reads the pane back through the recorded ranges. P and S look objects up by
// their current position in the lists, so after an edit the same index can name a different
// segment.
class SegmentEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is built, so this comes before
        // the frame.
        TestApp();
        frame = std::make_unique<CChildFrame>(owner, nullptr);
    }

    // One paragraph per word list entry, each word its own segment, words
    // separated by one blank; paragraphs separated by one blank too.
    void Build(const std::vector<std::vector<std::string>>& paragraphs, const std::string& lead = "")
    {
        std::string text = lead;
        for (const auto& words : paragraphs) {
            // The blank goes between paragraphs, not after the lead. With the lead "A.  " the
            // first paragraph therefore starts at 4, right behind the lead's own two blanks.
            if (text.size() > lead.size())
                text += ' ';
            const int start = static_cast<int>(text.size());
            // The end is not known yet, so the paragraph begins empty at its start and gets its
            // real end after its words are appended. For {"Ala", "ma"} at 0 that end is 6.
            CParagraph* p = AddParagraph(*frame, 0, 0, start, start);
            for (size_t i = 0; i < words.size(); ++i) {
                if (i)
                    text += ' ';
                const int s = static_cast<int>(text.size());
                text += words[i];
                // Both text arguments are the word itself, which is what ExpectRangesMatch later
                // expects to find between the two translation offsets.
                p->AddOutputSegment(0, 1, s, static_cast<int>(text.size()), 0, 1, 1, 2, 1, words[i].c_str(),
                                    words[i].c_str());
            }
            p->m_translationEnd = static_cast<int>(text.size());
        }
        SetPaneTexts(*frame, "", text.c_str());
    }

    std::string Text() { return frame->GetTranslationText(0, -1).GetString(); }
    CParagraph* P(size_t i) { return frame->GetParagraphList()[i]; }
    // The lookup happens before the edit it is an argument of, so the edit receives the segment
    // that stood at index i beforehand.
    CTextSegment* S(size_t p, size_t i) { return P(p)->m_outputSegments[i]; }
    // Every segment's text in the pane equals its recorded translation.
    void ExpectRangesMatch()
    {
        for (CParagraph* p : frame->GetParagraphList())
            for (CTextSegment* s : p->m_outputSegments) {
                const CString shown = frame->GetTranslationText(s->m_translationStart, s->m_translationEnd);
                // A segment whose choice is typed keeps its wording apart from the dictionary
                // translation, so the expected text depends on the choice. Comparing a typed
                // segment with GetTranslationText would check the wrong string.
                const CString& expected =
                    s->GetChoice() == CTextSegment::choiceTyped ? s->GetTypedTranslation() : s->GetTranslationText();
                EXPECT_EQ(std::string(shown.GetString()), std::string(expected.GetString()));
            }
    }

    // Declared before the frame so that it is destroyed after it; the frame is built on this
    // owner.
    FakeChildFrameOwner owner;
    std::unique_ptr<CChildFrame> frame;
};

TEST_F(SegmentEditsTest, RemoveSegment)
{
    struct Row {
        const char* name;
        size_t index;
        const char* text;
        int end;
    };
    // "Ala ma kota" is 11 long and each row loses a word plus one blank: without "kota" 11 - 5 =
    // 6, without "ma" 11 - 3 = 8, without "Ala" 11 - 4 = 7. The last word has no blank behind it
    // inside the paragraph, hence the one before it goes.
    const Row rows[] = {
        {"last word takes the blank before it", 2, "Ala ma", 6},
        {"middle word takes the blank after it", 1, "Ala kota", 8},
        {"first word takes the blank after it", 0, "ma kota", 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Build appends to the frame's list, so the previous row's paragraph must go first or P(0)
        // would still be the old one.
        frame->DeleteParagraphs();
        Build({{"Ala", "ma", "kota"}});
        frame->RemoveSegment(S(0, row.index), P(0));
        EXPECT_EQ(Text(), row.text);
        EXPECT_EQ(P(0)->m_translationEnd, row.end);
        EXPECT_EQ(P(0)->m_outputSegments.size(), 2u);
        ExpectRangesMatch();
    }
}

TEST_F(SegmentEditsTest, MoveBeforeLeftNeighbourKeepsTheLength)
{
    // The second paragraph shows whether a move disturbs what follows. "Ala ma kota" covers 0 to
    // 11 and "Pies" starts at 12, and a swap of two words must leave both numbers alone.
    Build({{"Ala", "ma", "kota"}, {"Pies"}});
    frame->MoveSegmentBefore(S(0, 2), S(0, 1), P(0));
    EXPECT_EQ(Text(), "Ala kota ma Pies");
    EXPECT_EQ(P(0)->m_translationEnd, 11);
    EXPECT_EQ(P(1)->m_translationStart, 12);
    ExpectRangesMatch();
}

TEST_F(SegmentEditsTest, MoveAfterRightNeighbour)
{
    Build({{"Ala", "ma", "kota"}, {"Pies"}});
    // The mirror case: the first word passes its right neighbour, so the segment that began at 0
    // must now begin at 3, behind "ma ".
    frame->MoveSegmentAfter(S(0, 0), S(0, 1), P(0));
    EXPECT_EQ(Text(), "ma Ala kota Pies");
    EXPECT_EQ(P(0)->m_translationEnd, 11);
    EXPECT_EQ(P(1)->m_translationStart, 12);
    ExpectRangesMatch();
}

TEST_F(SegmentEditsTest, InsertTyped)
{
    struct Row {
        const char* name;
        bool before;
        size_t index;
        const char* text;
    };
    // "Nie" and one blank add 4 characters wherever the word goes, so the first paragraph's end
    // moves from 6 to 10 and "Pies" from 7 to 11 in all three rows.
    const Row rows[] = {
        {"before the first word", true, 0, "Nie Ala ma Pies"},
        {"after the last word", false, 1, "Ala ma Nie Pies"},
        {"before the second word", true, 1, "Ala Nie ma Pies"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        frame->DeleteParagraphs();
        Build({{"Ala", "ma"}, {"Pies"}});
        if (row.before)
            frame->InsertTypedBefore(S(0, row.index), P(0), "Nie");
        else
            frame->InsertTypedAfter(S(0, row.index), P(0), "Nie");
        EXPECT_EQ(Text(), row.text);
        EXPECT_EQ(P(0)->m_translationEnd, 10);
        EXPECT_EQ(P(1)->m_translationStart, 11);
        EXPECT_EQ(P(0)->m_outputSegments.size(), 3u);
        ExpectRangesMatch();
    }
}

TEST_F(SegmentEditsTest, InsertBeforeFirstWordAfterTwoBlanksRemovesOne)
{
    // The lead puts two blanks before the paragraph. The insertion uses up one of them, so the
    // start moves back from 4 to 3, and "Nie Ala ma" with its 10 characters ends at 13.
    Build({{"Ala", "ma"}}, "A.  ");
    ASSERT_EQ(P(0)->m_translationStart, 4);
    frame->InsertTypedBefore(S(0, 0), P(0), "Nie");
    EXPECT_EQ(Text(), "A. Nie Ala ma");
    EXPECT_EQ(P(0)->m_translationStart, 3);
    EXPECT_EQ(P(0)->m_translationEnd, 13);
    ExpectRangesMatch();
}

TEST_F(SegmentEditsTest, EditShiftsOnlyLaterParagraphs)
{
    Build({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
    // "c" covers 4 to 5 and grows by 2, so its own end becomes 7 while "d" moves from 6 to 8 and
    // "e" from 8 to 10. "a" and "b" lie before the edit and keep their offsets.
    frame->ReplaceSegmentText(S(2, 0), P(2), "c", "ccc", CTextSegment::choiceTyped);
    EXPECT_EQ(Text(), "a b ccc d e");
    EXPECT_EQ(P(0)->m_translationStart, 0);
    EXPECT_EQ(P(1)->m_translationStart, 2);
    EXPECT_EQ(P(2)->m_translationEnd, 7);
    EXPECT_EQ(P(3)->m_translationStart, 8);
    EXPECT_EQ(P(4)->m_translationStart, 10);
    // The segments of a later paragraph have to shift along with its start, or their ranges would
    // point at the old text.
    EXPECT_EQ(S(4, 0)->m_translationStart, 10);
    ExpectRangesMatch();
}

TEST_F(SegmentEditsTest, ForeignParagraphOrNullChangesNothing)
{
    Build({{"Ala", "ma"}});
    // This paragraph is not in the frame's list, although the segment passed with it belongs to
    // one that is. The next two calls leave out the segment and then the paragraph.
    CParagraph foreign;
    frame->RemoveSegment(S(0, 0), &foreign);
    frame->RemoveSegment(nullptr, P(0));
    frame->InsertTypedBefore(S(0, 0), nullptr, "x");
    EXPECT_EQ(Text(), "Ala ma");
}

} // namespace
