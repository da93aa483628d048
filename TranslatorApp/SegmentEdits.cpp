// Word-level edits of the translation pane that keep the paragraph ranges of
// the edited paragraph and of all later paragraphs in step with the text.
#include "ChildFrame.h"

#include "SourceView.h"

// Each edit changes the text in the pane first, then lets the paragraph adjust its segment ranges,
// and last moves all later paragraphs by the total change in length. The pane and the ranges are
// separate records of the same text, so a step done in one must be matched in the other before the
// next position is read. Moving a segment is a removal followed by an insertion of a copy. The
// edits also tidy blanks, and each blank added or taken counts in the total.
CTextEditCtrl* CChildFrame::TranslationEdit() const
{
    return m_translationPane ? &m_translationPane->GetEdit() : nullptr;
}

// The end is exclusive: equal ends insert, and an empty text deletes. Without a translation pane
// nothing happens.
void CChildFrame::ReplaceTranslation(int start, int end, const CString& text)
{
    if (CTextEditCtrl* edit = TranslationEdit())
        edit->ReplaceRange(CHARRANGE{start, end}, text);
}

// Positions below zero are simply not blank, so callers may ask for P - 2 near the start of the
// text; the length test covers a read that yields no character.
bool CChildFrame::IsBlankAt(int position)
{
    if (position < 0)
        return false;
    const CString text = GetTranslationText(position, position + 1);
    return text.GetLength() == 1 && IsBlank(text.GetString()[0]);
}

// The paragraph itself is left alone, since its own methods have already adjusted it. The repaint
// happens even when nothing has to move.
void CChildFrame::ShiftLaterParagraphs(const CParagraph* paragraph, int delta)
{
    const int index = ParagraphIndex(paragraph);
    if (index >= 0 && delta != 0)
        for (size_t i = static_cast<size_t>(index) + 1; i < m_paragraphs.size(); ++i)
            m_paragraphs[i]->ShiftTranslation(delta);
    if (CTextEditCtrl* edit = TranslationEdit()) {
        edit->viewport()->update();
        edit->update();
    }
}

void CChildFrame::ReplaceSegmentText(CTextSegment* segment, CParagraph* paragraph, const CString& oldText,
                                     const CString& newText, int kind)
{
    if (!segment || !IsOwnParagraph(paragraph))
        return;
    // Must come first: it needs the segment's range as it stood before the new text.
    ReplaceTranslation(segment->m_translationStart, segment->m_translationEnd, newText);
    const int change = paragraph->ReplaceSegmentText(segment, oldText, newText, kind);
    ShiftLaterParagraphs(paragraph, change);
}

// Takes one neighbouring blank along. Removing "two" from "one two three" leaves two blanks at 3
// and 4; the one at 4 goes, giving "one three" and a change of -4.
void CChildFrame::RemoveSegment(CTextSegment* segment, CParagraph* paragraph)
{
    if (!segment || !IsOwnParagraph(paragraph) || paragraph->IndexOfOutputSegment(segment) < 0)
        return;
    const int S = segment->m_translationStart;
    ReplaceTranslation(S, segment->m_translationEnd, CString(""));
    int change = paragraph->RemoveSegment(segment);
    bool removed = false;
    // The blank after the gap is tried first, and only inside the paragraph, so a separator behind
    // its end stays.
    if (S + 1 <= paragraph->m_translationEnd && S != paragraph->m_translationEnd && IsBlankAt(S)) {
        ReplaceTranslation(S, S + 1, CString(""));
        paragraph->ShiftTranslationFrom(S, -1);
        change -= 1;
        removed = true;
    }
    // Reached when the last segment went: removing "three" from "one two three" leaves a blank at
    // the end, which is taken here.
    if (!removed && S - 1 >= paragraph->m_translationStart && IsBlankAt(S - 1)) {
        ReplaceTranslation(S - 1, S, CString(""));
        paragraph->ShiftTranslationFrom(S - 1, -1);
        change -= 1;
    }
    ShiftLaterParagraphs(paragraph, change);
}

namespace {

// A copy of a segment with the translation range [0, length).
CTextSegment* CopyForMove(const CTextSegment& segment, int length)
{
    auto* copy = new CTextSegment(segment);
    copy->m_translationStart = 0;
    copy->m_translationEnd = length;
    return copy;
}

} // namespace

// Moving "three" before "one" in "one two three": the removal gives "one two", the insertion
// "threeone two", and the blank "three one two". Later paragraphs go back 6 and forward 6.
void CChildFrame::MoveSegmentBefore(CTextSegment* moved, CTextSegment* target, CParagraph* paragraph)
{
    if (!moved || !target || moved == target || !IsOwnParagraph(paragraph) ||
        paragraph->IndexOfOutputSegment(moved) < 0 || paragraph->IndexOfOutputSegment(target) < 0)
        return;
    // Text and copy are taken before the removal, which deletes the text from the pane; moved is
    // not used after it.
    const CString text = GetTranslationText(moved->m_translationStart, moved->m_translationEnd);
    CTextSegment* copy = CopyForMove(*moved, text.GetLength());
    // This already shifts the later paragraphs for the removal, so the sum at the end covers the
    // insertion alone.
    RemoveSegment(moved, paragraph);
    // Read only now, because the removal may have moved the target.
    const int P = target->m_translationStart;
    ReplaceTranslation(P, P, text);
    const int n = paragraph->InsertSegmentBefore(target, copy);
    int b = 0;
    // Of two blanks before the inserted text one is dropped.
    if (IsBlankAt(P - 2) && IsBlankAt(P - 1)) {
        ReplaceTranslation(P - 1, P, CString(""));
        paragraph->ShiftTranslationFrom(P - 1, -1);
        // A blank taken from before the paragraph moves its start as well.
        if (paragraph->m_translationStart > P - 1)
            --paragraph->m_translationStart;
        b = -1;
    }
    // The target's start now lies behind the inserted text, so the blank separates the two.
    ReplaceTranslation(target->m_translationStart, target->m_translationStart, CString(" "));
    paragraph->ShiftFromSegment(target, CString(" "));
    ShiftLaterParagraphs(paragraph, n + b + 1);
}

// Moving "one" after "three" in "one two three" gives "two three", then "two threeone", then "two
// three one".
void CChildFrame::MoveSegmentAfter(CTextSegment* moved, CTextSegment* target, CParagraph* paragraph)
{
    if (!moved || !target || moved == target || !IsOwnParagraph(paragraph) ||
        paragraph->IndexOfOutputSegment(moved) < 0 || paragraph->IndexOfOutputSegment(target) < 0)
        return;
    const CString text = GetTranslationText(moved->m_translationStart, moved->m_translationEnd);
    CTextSegment* copy = CopyForMove(*moved, text.GetLength());
    RemoveSegment(moved, paragraph);
    const int P = target->m_translationEnd;
    ReplaceTranslation(P, P, text);
    const int n = paragraph->InsertSegmentAfter(target, copy);
    int b = 0;
    // P + n is the first position behind the inserted text; if two blanks follow there, one is
    // dropped.
    if (IsBlankAt(P + n) && IsBlankAt(P + n + 1)) {
        ReplaceTranslation(P + n, P + n + 1, CString(""));
        paragraph->ShiftTranslationFrom(P + n, -1);
        b = -1;
    }
    // The blank goes to the target's end, in front of the inserted text.
    ReplaceTranslation(target->m_translationEnd, target->m_translationEnd, CString(" "));
    paragraph->ShiftAfterSegment(target, CString(" "));
    ShiftLaterParagraphs(paragraph, n + b + 1);
}

// Typing "big" before "car" in "red car" gives "red bigcar", then "red big car"; later paragraphs
// move by 3 + 0 + 1 = 4.
void CChildFrame::InsertTypedBefore(CTextSegment* segment, CParagraph* paragraph, const CString& text)
{
    if (!segment || !IsOwnParagraph(paragraph) || paragraph->IndexOfOutputSegment(segment) < 0)
        return;
    const int P = segment->m_translationStart;
    ReplaceTranslation(P, P, text);
    const int n = paragraph->InsertTypedBefore(segment, text);
    int b = 0;
    if (IsBlankAt(P - 2) && IsBlankAt(P - 1)) {
        ReplaceTranslation(P - 1, P, CString(""));
        paragraph->ShiftTranslationFrom(P - 1, -1);
        // A blank taken from before the paragraph moves its start as well.
        if (paragraph->m_translationStart > P - 1)
            --paragraph->m_translationStart;
        b = -1;
    }
    // The start is read again because the typed text and a dropped blank have moved the segment
    // since P was taken.
    ReplaceTranslation(segment->m_translationStart, segment->m_translationStart, CString(" "));
    paragraph->ShiftFromSegment(segment, CString(" "));
    ShiftLaterParagraphs(paragraph, n + b + 1);
}

// Typing "big" after "red" in "red car" gives "redbig car", then "red big car", again a shift of
// 4.
void CChildFrame::InsertTypedAfter(CTextSegment* segment, CParagraph* paragraph, const CString& text)
{
    if (!segment || !IsOwnParagraph(paragraph) || paragraph->IndexOfOutputSegment(segment) < 0)
        return;
    const int P = segment->m_translationEnd;
    ReplaceTranslation(P, P, text);
    const int n = paragraph->InsertTypedAfter(segment, text);
    int b = 0;
    if (IsBlankAt(P + n) && IsBlankAt(P + n + 1)) {
        ReplaceTranslation(P + n, P + n + 1, CString(""));
        paragraph->ShiftTranslationFrom(P + n, -1);
        b = -1;
    }
    ReplaceTranslation(segment->m_translationEnd, segment->m_translationEnd, CString(" "));
    paragraph->ShiftAfterSegment(segment, CString(" "));
    // If a doubled blank was dropped, b = -1 cancels the added one and the shift is just n.
    ShiftLaterParagraphs(paragraph, n + b + 1);
}
