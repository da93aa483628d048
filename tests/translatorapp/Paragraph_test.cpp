// Tests of the paragraph and segment model: kinds, choices, lookups and the
// translation-range bookkeeping.
#include "Paragraph.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A meaning id with the given sub-kind in bits 20-25.
int MeaningId(int subKind, int index) { return (2 << 28) | (subKind << 20) | index; }

// A paragraph whose output segments cover [0,3] [4,8] [9,12] of the translation.
void AddThreeSegments(CParagraph& p) {
    // The paragraph's range has to match its segments: it starts with the first one and ends at 12
    // with the last. The range tests check that edits keep the end in step.
    p.m_translationStart = 0;
    p.m_translationEnd = 12;
    // End minus start equals the length of the translated text: "raz" takes 0 to 3, "dwa!" 4 to 8
    // and "trz" 9 to 12. One position lies between neighbours.
    p.AddOutputSegment(0, 3, 0, 3, 0, 11, 1, 21, 1, "one", "raz");
    p.AddOutputSegment(4, 7, 4, 8, 1, 12, 2, 22, 2, "two", "dwa!");
    p.AddOutputSegment(8, 13, 9, 12, 2, 0, 0, 0, 0, "three", "trz");
}

// Gathers the range starts in list order, so one comparison checks the number, the order and the
// position of the segments.
std::vector<int> Starts(const CParagraph& p) {
    std::vector<int> v;
    for (const CTextSegment* s : p.m_outputSegments) v.push_back(s->m_translationStart);
    return v;
}
std::vector<int> Ends(const CParagraph& p) {
    std::vector<int> v;
    for (const CTextSegment* s : p.m_outputSegments) v.push_back(s->m_translationEnd);
    return v;
}

// The kind given with an id decides where it is stored: kind 1 in the word field, kind 2 in the
// phrase field. With another kind the id is dropped and the segment reports kind 0.
TEST(TextSegment, ConstructorStoresIdsByKind) {
    struct Row {
        const char* name;
        int sourceKind, targetKind;
        int srcWord, srcPhrase, dstWord, dstPhrase;
        int expectSrcKind, expectDstKind;
    };
    const Row rows[] = {
        {"words", 1, 1, 5, 0, 7, 0, 1, 1},
        {"phrases", 2, 2, 0, 5, 0, 7, 2, 2},
        {"unknown kinds store nothing", 3, 0, 0, 0, 0, 0, 0, 0},
        {"mixed", 1, 2, 5, 0, 0, 7, 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The ids 5 and 7 are the same for each row, so only the kinds can cause a difference in
        // the result.
        CTextSegment s(1, 2, 3, 4, 0, 5, row.sourceKind, 7, row.targetKind, "a", "b");
        EXPECT_EQ(s.m_sourceWordId, row.srcWord);
        EXPECT_EQ(s.m_sourcePhraseId, row.srcPhrase);
        EXPECT_EQ(s.m_targetWordId, row.dstWord);
        EXPECT_EQ(s.m_targetPhraseId, row.dstPhrase);
        EXPECT_EQ(s.GetSourceKind(), row.expectSrcKind);
        EXPECT_EQ(s.GetTargetKind(), row.expectDstKind);
        // Nothing has changed the segment yet, so the initial kinds must equal the current ones.
        EXPECT_EQ(s.GetInitialSourceKind(), row.expectSrcKind);
        EXPECT_EQ(s.GetInitialTargetKind(), row.expectDstKind);
        EXPECT_EQ(s.HasNoIds(), row.expectSrcKind == 0 && row.expectDstKind == 0);
        EXPECT_EQ(s.GetChoice(), 0);
    }
}

TEST(TextSegment, SetMeaningOverwritesTargetIdsOnlyForPhraseMeanings) {
    CTextSegment phrase(0, 1, 0, 1, 0, 5, 1, 7, 1, "a", "b");
    // Sub-kind 3 makes the id 0x20300009. It replaces the target word id 7 and also fills the
    // phrase id, which was 0.
    phrase.SetMeaning(MeaningId(3, 9), nullptr);
    EXPECT_EQ(phrase.m_targetWordId, MeaningId(3, 9));
    EXPECT_EQ(phrase.m_targetPhraseId, MeaningId(3, 9));
    EXPECT_EQ(phrase.GetInitialTargetWordId(), 7);  // the translator's id is kept

    CTextSegment word(0, 1, 0, 1, 0, 5, 1, 7, 1, "a", "b");
    // Sub-kind 2 makes the id 0x20200009. The target ids keep the values from the constructor, and
    // the choice is found only through GetMeaningId.
    word.SetMeaning(MeaningId(2, 9), nullptr);
    EXPECT_EQ(word.m_targetWordId, 7);
    EXPECT_EQ(word.m_targetPhraseId, 0);
    EXPECT_EQ(word.GetMeaningId(), MeaningId(2, 9));
}

TEST(TextSegment, ChoiceOperations) {
    // Only the address of this variable matters. It plays the part of a dictionary entry and its
    // value is not read here.
    int entry = 0;
    CTextSegment s;
    // The calls follow one another on the same segment on purpose: each new choice has to drop the
    // data of the one before. The kinds are 3 for typed text, 2 for a meaning, 1 for untranslated
    // and 0 for none.
    s.ChooseTypedTranslation("kot");
    EXPECT_EQ(s.GetChoice(), 3);
    EXPECT_EQ(s.GetTypedTranslation(), CString("kot"));
    s.ChooseMeaning(42, &entry);
    EXPECT_EQ(s.GetChoice(), 2);
    EXPECT_EQ(s.GetMeaning(), &entry);
    EXPECT_TRUE(s.GetTypedTranslation().IsEmpty());
    s.KeepUntranslated();
    // Both the entry pointer and the id of the former meaning must be gone, not just the choice
    // kind.
    EXPECT_EQ(s.GetChoice(), 1);
    EXPECT_EQ(s.GetMeaning(), nullptr);
    EXPECT_EQ(s.GetMeaningId(), 0);
    s.ClearChoice();
    EXPECT_FALSE(s.HasChoice());
}

TEST(Paragraph, ClearKeepsRangesAndResetsState) {
    CParagraph p;
    EXPECT_EQ(p.m_state, -1);
    p.m_sourceStart = 3;
    p.m_sourceEnd = 9;
    // Set away from the initial -1 so that the reset by Clear can be seen.
    p.m_state = 0;
    p.m_sourceText = "x";
    p.AddSourceWord(3, 5, 0);
    AddThreeSegments(p);
    p.Clear();
    EXPECT_TRUE(p.m_sourceWords.empty());
    EXPECT_TRUE(p.m_outputSegments.empty());
    EXPECT_TRUE(p.m_sourceText.IsEmpty());
    EXPECT_EQ(p.m_state, -1);
    // The ranges survive although the texts, words and segments are gone. The value 12 below comes
    // from AddThreeSegments.
    EXPECT_EQ(p.m_sourceStart, 3);
    EXPECT_EQ(p.m_translationEnd, 12);
}

// Where ranges overlap or touch, the later entry wins. Position 4 lies in both source words, 0 to
// 5 and 3 to 8, so the second is found. Translation position 4 ends one segment and starts the
// next, and again the second is found.
TEST(Paragraph, FindsScanFromTheEnd) {
    CParagraph p;
    p.AddSourceWord(0, 5, 0);
    p.AddSourceWord(3, 8, 1);  // overlaps the first
    // Both segments cover source 1 to 4. A lookup at source position 0 is treated as 1, so it
    // finds a segment although neither range contains 0.
    p.AddOutputSegment(1, 4, 0, 4, 0, 0, 0, 0, 0, "", "");
    p.AddOutputSegment(1, 4, 4, 9, 0, 0, 0, 0, 0, "", "");
    struct Row {
        const char* name;
        CTextSegment* got;
        CTextSegment* expected;
    };
    // The rows hold pointers into the paragraph, so all words and segments have to be added before
    // the table is built.
    const Row rows[] = {
        {"overlap picks the later source word", p.FindSourceWordAt(4), p.m_sourceWords[1]},
        {"only the first holds it", p.FindSourceWordAt(1), p.m_sourceWords[0]},
        {"nothing there", p.FindSourceWordAt(20), nullptr},
        {"position 0 looks for 1", p.FindOutputSegmentAtSource(0), p.m_outputSegments[1]},
        {"translation boundary belongs to the later", p.FindOutputSegmentAtTranslation(4),
         p.m_outputSegments[1]},
        {"translation start", p.FindOutputSegmentAtTranslation(0), p.m_outputSegments[0]},
        {"source word out of range", p.GetSourceWord(2), nullptr},
        {"negative source word index", p.GetSourceWord(-1), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.got, row.expected);
    }
}

TEST(Paragraph, WordChoicesRoundTrip) {
    int entry = 0;
    CParagraph p;
    // Gives the words the ranges 0 to 3, 4 to 7 and 8 to 11, with the indexes 0 to 2.
    for (int i = 0; i < 3; ++i) p.AddSourceWord(i * 4, i * 4 + 3, i);
    // Word 1 is left without a choice. Only words with a choice are saved, so two records are
    // expected for three words.
    p.SetSourceWordChoice(p.m_sourceWords[0], 0, nullptr, 1);
    p.SetSourceWordChoice(p.m_sourceWords[2], 77, &entry, 2);
    // This segment is not in the paragraph's list, so setting a choice for it through the
    // paragraph must change nothing.
    CTextSegment foreign;
    p.SetSourceWordChoice(&foreign, 0, nullptr, 1);
    EXPECT_EQ(foreign.GetChoice(), 0);

    std::vector<CWordChoice> list;
    p.SaveWordChoices(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].m_wordIndex, 0);
    EXPECT_EQ(list[0].m_kind, 1);
    EXPECT_EQ(list[1].m_wordIndex, 2);
    EXPECT_EQ(list[1].m_meaningId, 77);
    // The record keeps the entry as a number rather than a pointer. It must differ from 0 and -1,
    // and after restoring it has to lead back to the same entry.
    EXPECT_NE(list[1].m_meaningRef, 0);
    EXPECT_NE(list[1].m_meaningRef, -1);

    // A new translation brings two source words only: the record for word 2 is skipped.
    for (CTextSegment* s : p.m_sourceWords) delete s;
    // The words were just deleted, so their pointers must leave the list before new words are
    // added.
    p.m_sourceWords.clear();
    p.AddSourceWord(0, 3, 0);
    p.AddSourceWord(4, 7, 1);
    // This record stands after the one for the missing word 2, so it also shows that a skipped
    // record does not stop the restoring of later ones.
    list.push_back(CWordChoice(1, 2, 77, list[1].m_meaningRef));
    p.RestoreWordChoices(list);
    EXPECT_EQ(p.m_sourceWords[0]->GetChoice(), 1);
    EXPECT_EQ(p.m_sourceWords[1]->GetChoice(), 2);
    EXPECT_EQ(p.m_sourceWords[1]->GetMeaningId(), 77);
    EXPECT_EQ(p.m_sourceWords[1]->GetMeaning(), &entry);
}

// Each row makes one edit on a fresh paragraph and lists the result, all the ranges and the new
// paragraph end. Apart from the two plain shifts, whose lambdas return 0 themselves, the result
// equals the change of the end, which was 12.
TEST(Paragraph, RangeOperations) {
    struct Row {
        const char* name;
        std::function<int(CParagraph&)> edit;
        int result;
        std::vector<int> starts, ends;
        int paragraphEnd;
    };
    // In the second row everything from position 4 on moves back by one: 4 to 8 becomes 3 to 7 and
    // 9 to 12 becomes 8 to 11. The first segment ends at 3, before that point, and stays.
    const std::vector<Row> rows = {
        {"shift translation", [](CParagraph& p) { p.ShiftTranslation(5); return 0; }, 0,
         {5, 9, 14}, {8, 13, 17}, 17},
        {"shift from a removed character",
         [](CParagraph& p) { p.ShiftTranslationFrom(4, -1); return 0; }, 0, {0, 3, 8}, {3, 7, 11}, 11},
        {"replace longer", [](CParagraph& p) {
             // The text grows from 4 to 6 characters. The segment keeps its start and its end goes
             // from 8 to 10, while the third segment moves as a whole from 9 to 11.
             return p.ReplaceSegmentText(p.m_outputSegments[1], "dwa!", "dwaaaa", 0); },
         2, {0, 4, 11}, {3, 10, 14}, 14},
        {"replace equal length changes no range", [](CParagraph& p) {
             return p.ReplaceSegmentText(p.m_outputSegments[1], "dwa!", "dwa?", 3); },
         0, {0, 4, 9}, {3, 8, 12}, 12},
        {"replace foreign segment", [](CParagraph& p) {
             // The new text is two characters longer, but the segment does not belong to the
             // paragraph, so nothing may move.
             CTextSegment other;
             return p.ReplaceSegmentText(&other, "a", "abc", 0); },
         0, {0, 4, 9}, {3, 8, 12}, 12},
        {"shift after segment", [](CParagraph& p) {
             // The given segment keeps its own range 0 to 3. Only the segments behind it move, by
             // the two characters of the text.
             return p.ShiftAfterSegment(p.m_outputSegments[0], " x"); },
         2, {0, 6, 11}, {3, 10, 14}, 14},
        {"shift after with empty text", [](CParagraph& p) {
             return p.ShiftAfterSegment(p.m_outputSegments[0], ""); },
         0, {0, 4, 9}, {3, 8, 12}, 12},
        {"shift from segment", [](CParagraph& p) {
             // Unlike ShiftAfterSegment, this moves the given segment too: 4 becomes 6.
             return p.ShiftFromSegment(p.m_outputSegments[1], "ab"); },
         2, {0, 6, 11}, {3, 10, 14}, 14},
        {"insert typed before", [](CParagraph& p) {
             // The new segment takes over the start of the given one, 4 to 7, and pushes that one
             // to 7 to 11.
             return p.InsertTypedBefore(p.m_outputSegments[1], "ab "); },
         3, {0, 4, 7, 12}, {3, 7, 11, 15}, 15},
        {"insert typed after", [](CParagraph& p) {
             // The new segment starts where the given one ends, at 8, and the third moves from 9
             // to 11.
             return p.InsertTypedAfter(p.m_outputSegments[1], "ab"); },
         2, {0, 4, 8, 11}, {3, 8, 10, 14}, 14},
        {"insert moved before", [](CParagraph& p) {
             // Only the length of the old range 50 to 53 counts. The segment is placed at 0 to 3
             // and the others move up by 3.
             auto* moved = new CTextSegment(0, 0, 50, 53, -1, 0, 0, 0, 0, "", "abc");
             return p.InsertSegmentBefore(p.m_outputSegments[0], moved); },
         3, {0, 3, 7, 12}, {3, 6, 11, 15}, 15},
        {"insert moved after", [](CParagraph& p) {
             auto* moved = new CTextSegment(0, 0, 50, 52, -1, 0, 0, 0, 0, "", "ab");
             return p.InsertSegmentAfter(p.m_outputSegments[2], moved); },
         2, {0, 4, 9, 12}, {3, 8, 12, 14}, 14},
        {"insert a segment already in the list", [](CParagraph& p) {
             // A segment must not be in the list twice, so this is refused with 0 and the order
             // stays.
             return p.InsertSegmentAfter(p.m_outputSegments[0], p.m_outputSegments[2]); },
         0, {0, 4, 9}, {3, 8, 12}, 12},
        {"remove middle", [](CParagraph& p) { return p.RemoveSegment(p.m_outputSegments[1]); },
         -4, {0, 5}, {3, 8}, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParagraph p;
        AddThreeSegments(p);
        EXPECT_EQ(row.edit(p), row.result);
        EXPECT_EQ(Starts(p), row.starts);
        EXPECT_EQ(Ends(p), row.ends);
        EXPECT_EQ(p.m_translationEnd, row.paragraphEnd);
    }
}

TEST(Paragraph, ReplaceWithTypedKindStoresTypedTranslation) {
    CParagraph p;
    AddThreeSegments(p);
    // The last argument 3 marks the new text as typed by the user, so it is stored as the
    // segment's choice besides replacing the old text.
    p.ReplaceSegmentText(p.m_outputSegments[1], "dwa!", "dwa?", 3);
    EXPECT_EQ(p.m_outputSegments[1]->GetChoice(), 3);
    EXPECT_EQ(p.m_outputSegments[1]->GetTypedTranslation(), CString("dwa?"));
}

TEST(Paragraph, InsertedTypedSegmentCarriesTheText) {
    CParagraph p;
    AddThreeSegments(p);
    p.InsertTypedAfter(p.m_outputSegments[0], "xy");
    const CTextSegment* typed = p.m_outputSegments[1];
    EXPECT_EQ(typed->GetChoice(), 3);
    EXPECT_EQ(typed->GetTypedTranslation(), CString("xy"));
    // Typed text has no counterpart in the source, so the source range is empty.
    EXPECT_EQ(typed->m_sourceStart, 0);
    EXPECT_EQ(typed->m_sourceEnd, 0);
}

TEST(Paragraph, RemovingTheOnlySegment) {
    CParagraph p;
    // The range starts at 10 rather than 0, so taking a length for a position would show: the end
    // has to go back from 15 to 10, not to 0.
    p.m_translationStart = 10;
    p.m_translationEnd = 15;
    p.AddOutputSegment(0, 4, 10, 15, 0, 0, 0, 0, 0, "word", "slowo");
    EXPECT_EQ(p.RemoveSegment(p.m_outputSegments[0]), -5);
    EXPECT_TRUE(p.m_outputSegments.empty());
    EXPECT_EQ(p.m_translationEnd, 10);
}

}  // namespace
