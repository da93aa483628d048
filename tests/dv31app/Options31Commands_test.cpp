// The window-free steps of the edition 3.1 translation commands and the
// speech options command rule.
#include "Speech31.h"
#include "TranslateCommands31.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Edition31;

// Frees the paragraphs that CutIntoParagraphs puts on the list as raw pointers.
struct ParagraphList {
    CParagraphList list;
    ~ParagraphList()
    {
        for (CParagraph* p : list)
            delete p;
    }
};

TEST(TranslateCommands, RightQuoteBecomesApostrophe)
{
    // Byte 0x92 is the right single quotation mark in the Windows code pages. The escape ends
    // before t and s because neither is a hexadecimal digit.
    EXPECT_STREQ(PrepareEngineText("don\x92t it\x92s").GetString(), "don't it's");
}

TEST(TranslateCommands, ContinueTranslatesOnlyUntranslatedAndShifts)
{
    ParagraphList p;
    // The last argument is the offset of the cut text in the document and is added to each range,
    // so 6 becomes 106.
    CutIntoParagraphs(p.list, {{0, 5}, {6, 10}, {11, 20}}, 100);
    ASSERT_EQ(p.list.size(), 3u);
    EXPECT_EQ(p.list[1]->m_sourceStart, 106);
    p.list[1]->m_state = CParagraph::stateTranslated;
    p.list[1]->m_translationStart = 0;
    p.list[1]->m_translationEnd = 4;
    p.list[2]->m_translationStart = 4;
    p.list[2]->m_translationEnd = 4;
    std::vector<int> done;
    const bool finished = TranslateParagraphList(p.list, true, [&](int i) {
        // Stands in for a translation that makes the paragraph seven characters longer. Marking
        // the state is left to this callback.
        done.push_back(i);
        p.list[i]->m_translationEnd += 7;
        p.list[i]->m_state = CParagraph::stateTranslated;
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(done, (std::vector<int>{0, 2}));
    // Paragraph 0 grew by 7 in front of this one, so its range moves from 0..4 to 7..11 although
    // it was not translated again.
    EXPECT_EQ(p.list[1]->m_translationStart, 7);
    EXPECT_EQ(p.list[1]->m_translationEnd, 11);
}

TEST(TranslateCommands, CancelStopsAfterCurrentParagraph)
{
    ParagraphList p;
    CutIntoParagraphs(p.list, {{0, 1}, {2, 3}, {4, 5}}, 0);
    int calls = 0;
    // The cancel test turns true once two paragraphs are done. The third is then not started, and
    // the result false tells the caller that the list is unfinished.
    EXPECT_FALSE(TranslateParagraphList(p.list, false, [&](int) { ++calls; }, [&] { return calls == 2; }));
    EXPECT_EQ(calls, 2);
}

TEST(TranslateCommands, CuttingAgainKeepsExistingParagraphs)
{
    ParagraphList p;
    CutIntoParagraphs(p.list, {{0, 4}}, 0);
    p.list[0]->m_state = CParagraph::stateReviewed;
    // The first range is already on the list, so its paragraph keeps the reviewed state and just
    // the new range is added. Without this, cutting again would throw away the user's work.
    CutIntoParagraphs(p.list, {{0, 4}, {5, 9}}, 0);
    ASSERT_EQ(p.list.size(), 2u);
    EXPECT_EQ(p.list[0]->m_state, CParagraph::stateReviewed);
    EXPECT_EQ(p.list[1]->m_state, CParagraph::stateNotTranslated);
}

TEST(SpeechOptions, CommandEnabledRule)
{
    // The command needs speech to be available, reading to be stopped and no translation to be
    // running. Each of the last three rows breaks one of these conditions.
    struct Row {
        const char* name;
        bool available, stopped, translating, enabled;
    } rows[] = {
        {"ready", true, true, false, true},
        {"unavailable", false, true, false, false},
        {"reading aloud", true, false, false, false},
        {"translating", true, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsSpeechOptionsEnabled(row.available, row.stopped, row.translating), row.enabled);
    }
    EXPECT_STREQ(kSpeechSampleText, "She was surprised to see so strange a shell on the sea shore.");
}

} // namespace
