// The translate commands: ranges, paragraphs, navigation, finish sounds.
#include "TranslateCommands.h"

#include "AppSettings.h"
#include "BilingualDictionary.h"
#include "DomainStatistics.h"
#include "LanguageDirection.h"
#include "SentenceReader.h"
#include "Tokenizer.h"
#include "TranslationPipeline.h"
#include "TranslatorBase.h"

#include "CodePage.h"
#include "TonePlayer.h"

#include <algorithm>
#include <cstring>

namespace {

// The selection of a pane, saved and put back around a command.
struct SavedSel {
    int start = 0;
    int end = 0;
    // A null pane leaves both positions at 0, so the later steps that use the saved numbers work
    // with an empty selection at the start of the text.
    void Save(ITranslatePane* pane) { if (pane) pane->GetSel(start, end); }
    void Restore(ITranslatePane* pane) const { if (pane) pane->SetSel(start, end); }
};

// The count is signed on purpose: the backward searches start from count - 1, which must come out
// as -1 for an empty list so that their loops end at once.
int ParagraphCount(ITranslateDocFrame& frame) { return static_cast<int>(frame.GetParagraphs().size()); }

} // namespace

// Judges by the first character alone. "...and so on" counts as holding no text because it begins
// with a dot, while a sentence that begins with a blank or a tab counts as text.
bool CTranslateCommands::HoldsText(const CString& text)
{
    if (text.IsEmpty())
        return false;
    const char first = text[0];
    return first != '.' && first != '\n' && first != '\r';
}

// Looks up by positions in the translation, not in the source. Both ends are inclusive, so a caret
// at 10 between translations 0..10 and 10..20 finds the earlier sentence. A selection that reaches
// over two sentences lies in neither and gives -1, which callers must test before indexing the
// list.
int CTranslateCommands::FindParagraphCovering(const CParagraphList& list, int start, int end)
{
    for (size_t i = 0; i < list.size(); ++i) {
        const CParagraph* p = list[i];
        if (p && p->m_translationStart <= start && p->m_translationEnd >= end)
            return static_cast<int>(i);
    }
    return -1;
}

// The direction of the document picks the engine. The result can be null when the host has none
// for that direction, so each caller tests it.
ITranslateEngine* CTranslateCommands::EngineFor(ITranslateDocFrame& frame)
{
    return m_host.GetEngine(frame.IsEnglishToPolish());
}

// Puts the program in its translating state; each call needs a matching EndTranslationUI. The
// paragraphs hold plain character positions in both panes, so typing during the run would put them
// out of step with the text. Read-only panes prevent that even though messages are pumped between
// sentences.
void CTranslateCommands::BeginTranslationUI(ITranslateDocFrame& frame)
{
    m_host.SetBusy(true);
    m_host.SetBarsForTranslation(true);
    for (ITranslatePane* pane : {frame.GetSourcePane(), frame.GetTranslationPane()}) {
        if (!pane)
            continue;
        pane->SetReadOnly(true);
        pane->HideSelection(true);
        pane->EnableEvents(false);
    }
    if (ITranslateEngine* engine = EngineFor(frame))
        engine->BeginTranslation();
}

// Undoes BeginTranslationUI. The checks run while the program still counts as busy and the panes'
// events are still off. Emptying the undo buffers keeps the user from stepping back to a text that
// the paragraph positions no longer describe.
void CTranslateCommands::EndTranslationUI(ITranslateDocFrame& frame)
{
    frame.RunChecks();
    m_host.SetBarsForTranslation(false);
    for (ITranslatePane* pane : {frame.GetSourcePane(), frame.GetTranslationPane()}) {
        if (!pane)
            continue;
        pane->SetReadOnly(false);
        pane->HideSelection(false);
        pane->EnableEvents(true);
        pane->EmptyUndoBuffer();
    }
    if (ITranslateEngine* engine = EngineFor(frame))
        engine->EndTranslation();
    frame.Repaint();
    m_host.SetBusy(false);
    frame.Activate();
}

// Appends one paragraph per sentence to the frame's list. The engine counts positions from the
// start of text, and sourceOffset turns them into positions of the source pane: with an offset of
// 120, a sentence at 0..35 is stored as 120..155. Each translation starts out empty at
// insertPosition; the translating loop later moves them apart as the texts grow.
void CTranslateCommands::CutIntoParagraphs(ITranslateDocFrame& frame, const CString& text, int sourceOffset,
                                           int insertPosition, ITranslateProgress* progress)
{
    ITranslateEngine* engine = EngineFor(frame);
    if (engine && m_edition) {
        m_edition->CutIntoParagraphs(m_host, frame, *engine, text, sourceOffset, insertPosition, progress);
    } else if (engine) {
        engine->BeginCutting(text, m_host.Settings().GetTranslationParams().m_newLineBreak != 0);
        m_host.SetWaitCursor(true);
        const int length = text.GetLength();
        int start = 0;
        int end = 0;
        // The document's first paragraph takes the blanks before it, as each
        // later one takes those after the paragraph before: its translation
        // then starts with the same indent.
        bool documentStart = sourceOffset == 0 && frame.GetParagraphs().empty();
        while (engine->NextSentence(start, end)) {
            // Without a progress object the cut runs through in one go: no messages are pumped and
            // it can't be paused or cancelled. For the bar, a sentence ending at 5000 in a text of
            // 10000 sets 100 of 10000, which is 1 %.
            if (progress) {
                // Only about one sentence in a hundred updates the bar: the
                // cutting fills its first 2 %.
                if (m_host.Random() < 300)
                    progress->SetProgress(end * 2 / 100, length);
                // Pumping lets clicks on the progress dialog arrive at all, since the cut runs on
                // the same thread as the windows. While paused, the loop below sleeps until a
                // message comes, and it also ends on cancel or close so that a paused cut can't
                // hold up either.
                m_host.PumpMessages();
                while (progress->IsPaused() && !progress->IsCancelled() && !m_host.IsClosing())
                    m_host.WaitForMessages();
                if (progress->IsCancelled() || m_host.IsClosing())
                    break;
            }
            // The raw pointer passes to the frame's list with the push_back below. The commands
            // here remove paragraphs through the frame's DeleteParagraphs and don't delete them
            // one by one.
            auto* paragraph = new CParagraph;
            paragraph->m_sourceStart = documentStart ? 0 : start + sourceOffset;
            documentStart = false;
            paragraph->m_sourceEnd = end + sourceOffset;
            paragraph->m_translationStart = insertPosition;
            paragraph->m_translationEnd = insertPosition;
            frame.GetParagraphs().push_back(paragraph);
        }
        m_host.SetWaitCursor(false);
    }
    // TranslateRange and EnsureCut cut only while this flag is false. Cutting again without
    // clearing the list first would append the same sentences a second time, which is what the
    // append setting makes use of.
    frame.SetCut(true);
}

// Translates one sentence: reads its source text, selects its old translation, runs the engine and
// marks the sentence translated. When the new translation has another length, the paragraphs after
// it must be moved by the difference; that is left to the caller, as the loop in TranslateRange
// and TranslateParagraph do.
void CTranslateCommands::RunParagraphJob(ITranslateDocFrame& frame, int index, ITranslateProgress* progress)
{
    CParagraphList& list = frame.GetParagraphs();
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    CParagraph* paragraph = list[index];
    ITranslatePane* source = frame.GetSourcePane();
    ITranslatePane* translation = frame.GetTranslationPane();
    ITranslateEngine* engine = EngineFor(frame);
    if (!source || !translation || !engine)
        return; // no translator of this direction: the command does nothing
    CString text = source->GetTextRange(paragraph->m_sourceStart, paragraph->m_sourceEnd);
    translation->SetSel(paragraph->m_translationStart, paragraph->m_translationEnd);
    std::vector<CWordChoice> choices;
    // The user's word choices are held in this local vector across the run: the engine gets them
    // as input, and they are put back into the paragraph afterwards, whatever the run did to its
    // words.
    paragraph->SaveWordChoices(choices);
    engine->SetWordChoices(choices);
    // The engine takes a writable char pointer, so it gets a copy of its own. The + 1 takes in the
    // closing NUL; the blank-filling loop stops before that last element, and for an empty text it
    // doesn't run at all.
    std::vector<char> buffer(text.GetString(), text.GetString() + text.GetLength() + 1);
    // A NUL inside the text would end it early: it reads as a blank, so
    // the words after it are translated and every position stays.
    for (size_t i = 0; i + 1 < buffer.size(); ++i)
        if (buffer[i] == '\0')
            buffer[i] = ' ';
    if (m_edition) {
        m_edition->RunJob(m_host, frame, *engine, index, buffer.data(), progress);
    } else {
        CParagraphTranslationJob job(source->GetJobPane(), translation->GetJobPane(), progress, &list,
                                     frame.IsEnglishToPolish() ? 1 : 0, index, m_host.GetJobHost());
        // The job lives on this stack frame. The host may hold its address only while Translate
        // runs, so the pointer is set to null before the block ends and the job is destroyed.
        m_host.SetCurrentJob(&job);
        engine->Translate(buffer.data(), &job);
        m_host.SetCurrentJob(nullptr);
    }
    paragraph->RestoreWordChoices(choices);
    // This also replaces the state of a sentence reviewed by hand, so from here on HasUserChoices
    // finds it only by its word choices.
    paragraph->m_state = CParagraph::stateTranslated;
}

void CTranslateCommands::CloseIfAsked()
{
    // A close asked for while the translation ran stopped it; the window
    // closes now that the panes and the bars are back.
    if (m_host.IsClosing())
        m_host.CloseMainWindow();
}

// Runs the automatic translation over the paragraph list, cutting the source range first when that
// hasn't been done. An end of -1 means up to the end of the text. Returns true only when the loop
// ran to its end; a missing document, a busy program, a cancel or a closing window gives false,
// and callers then leave out the finish sound and the shutdown.
bool CTranslateCommands::TranslateRange(int start, int end, int insertPosition, bool onlyUntranslated, bool fromFirst,
                                        bool showProgress)
{
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame || m_host.IsBusy() || m_host.IsClosing())
        return false;
    // Messages are pumped during the run, so a command chosen in the main window could otherwise
    // start in the middle of it. The earlier state is remembered because the window may have been
    // disabled already by someone else.
    const bool wasEnabled = m_host.IsMainWindowEnabled();
    m_host.EnableMainWindow(false);
    BeginTranslationUI(*frame);
    ITranslatePane* source = frame->GetSourcePane();
    const int length = end < 0 ? (source ? source->GetTextLength() : 0) : end - start;
    if (ITranslateEngine* engine = EngineFor(*frame))
        engine->ResetDomainStatistics(length);

    CAppSettings& settings = m_host.Settings();
    std::unique_ptr<ITranslateProgress> progress;
    if (showProgress) {
        progress = m_host.CreateProgress();
        if (progress) {
            if (settings.m_minimizeOnTranslate) {
                progress->ShowDialog(false);
                m_host.MinimizeForProgress(true);
            } else {
                progress->ShowDialog(true);
            }
        }
    } else {
        m_host.SetWaitCursor(true);
    }

    frame->SetSomeUntranslated(false);
    // Must be taken before the cut. When translations are appended, the list still holds the
    // earlier paragraphs: with 12 of them the new ones start at index 12, and the first 12 are
    // left alone. After DeleteParagraphs the count is 0 and both choices agree.
    const int first = fromFirst ? 0 : ParagraphCount(*frame);
    // When the frame is already cut, as for a continued translation, start, end and insertPosition
    // play no part in the cutting; the positions stored in the paragraphs are used.
    if (!frame->IsCut()) {
        CString text = source ? source->GetTextRange(start, end) : CString();
        CutIntoParagraphs(*frame, text, start, insertPosition, progress.get());
        if (progress)
            progress->RestartEstimate();
    }

    bool finished = true;
    // With an edition object set, that object runs the whole loop and calls back for each
    // paragraph job; the loop below then doesn't run, because its condition tests m_edition.
    if (m_edition)
        finished = m_edition->TranslateParagraphs(m_host, *frame, first, onlyUntranslated, progress.get(),
                                                  [&](int i) { RunParagraphJob(*frame, i, progress.get()); });
    for (int i = first; !m_edition && i < ParagraphCount(*frame); ++i) {
        m_host.PumpMessages();
        while (progress && progress->IsPaused() && !progress->IsCancelled() && !m_host.IsClosing()) {
            // Paused: sleep until the user does something.
            m_host.WaitForMessages();
            progress->RestartEstimate();
        }
        if (m_host.IsClosing()) {
            finished = false;
            break;
        }
        CParagraph* paragraph = frame->GetParagraphs()[i];
        if (onlyUntranslated && paragraph->m_state != CParagraph::stateNotTranslated)
            continue;
        // The job writes the new end into the paragraph, so the old one has to be noted before the
        // run to measure the change.
        const int oldEnd = paragraph->m_translationEnd;
        RunParagraphJob(*frame, i, progress.get());
        // All paragraphs of one cut begin at the same insertion point, and this shift is what lays
        // them out one after another. If the first translation grows from 0..0 to 0..40, every
        // later paragraph moves by 40 and the second is then written at 40. It relies on the list
        // being in the order of the translation text.
        const int delta = paragraph->m_translationEnd - oldEnd;
        if (delta != 0) {
            for (int k = i + 1; k < ParagraphCount(*frame); ++k)
                frame->GetParagraphs()[k]->ShiftTranslation(delta);
        }
        // Tested after the shift, so a run stopped here still leaves the later paragraphs at
        // positions that match the text written so far, and the continue command can pick up from
        // them.
        if ((progress && progress->IsCancelled()) || m_host.IsClosing()) {
            finished = false;
            break;
        }
    }

    // The window is enabled before the progress dialog goes away. On Windows, closing a dialog
    // whose owner is still disabled passes activation to another application's window.
    m_host.EnableMainWindow(wasEnabled);
    if (showProgress) {
        if (progress && settings.m_minimizeOnTranslate) {
            m_host.MinimizeForProgress(false);
            progress->ShowDialog(true);
        }
        progress.reset();
    } else {
        m_host.SetWaitCursor(false);
    }
    m_host.EnableMainWindow(wasEnabled);
    m_host.ActivateMainWindow();
    // Set after a cancelled run too: UpdateCommand offers the continue command only for a frame
    // that counts as translated.
    frame->SetTranslated(true);
    EndTranslationUI(*frame);
    CloseIfAsked();
    return finished;
}

// The manual counterpart of TranslateRange: it cuts if needed, then opens the dialog at the first
// sentence to review instead of looping over the paragraphs itself. The cut gets no progress
// object, so it can't be cancelled. When no sentence with text is found, no dialog opens, but the
// frame still counts as translated.
void CTranslateCommands::ReviewRange(int start, int end, int insertPosition, bool fromFirst)
{
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame || m_host.IsBusy())
        return;
    frame->SetSomeUnreviewed(false);
    const int first = fromFirst ? 0 : ParagraphCount(*frame);
    if (!frame->IsCut()) {
        ITranslatePane* source = frame->GetSourcePane();
        CString text = source ? source->GetTextRange(start, end) : CString();
        CutIntoParagraphs(*frame, text, start, insertPosition, nullptr);
    }
    const int index = FindFirstSentenceToReview(first);
    if (index >= 0)
        m_host.RunManualDialog(*frame, index);
    frame->SetTranslated(true);
    frame->RunChecks();
}

// Makes room for the new translation and finds where it goes. Without the append setting, the old
// paragraphs and the old translation text are both removed; they have to go together, since the
// paragraphs point into that text. With it, both stay and the new text follows. Returns what
// TranslateRange returns.
bool CTranslateCommands::PrepareAutomaticTranslation(int start, int end)
{
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame)
        return false;
    const bool append = m_host.Settings().m_appendTranslations != 0;
    if (!append) {
        frame->DeleteParagraphs();
        frame->SetCut(false);
    }
    int insert = 0;
    if (ITranslatePane* pane = frame->GetTranslationPane()) {
        pane->EnableEvents(false);
        // The pane may be read-only at this point, so that state is lifted for the edit and then
        // put back as it was rather than simply switched off.
        const bool readOnly = pane->IsReadOnly();
        pane->SetReadOnly(false);
        pane->HideSelection(true);
        if (append) {
            pane->SetSel(-1, -1);
            // The cut flag is cleared although the paragraphs stay, so that TranslateRange cuts
            // the source again and adds the new sentences behind the old ones.
            frame->SetCut(false);
        } else {
            pane->SetSel(0, -1);
            pane->ReplaceSel(CString());
        }
        pane->SetModify(false);
        pane->HideSelection(false);
        pane->SetReadOnly(readOnly);
        pane->EnableEvents(true);
        int selEnd = 0;
        // The insertion point is read back from the pane: 0 after the text was cleared, or the end
        // of the old translation when appending, for example 500 behind a text of 500 characters.
        // Without a translation pane it stays 0.
        pane->GetSel(insert, selEnd);
    }
    return TranslateRange(start, end, insert, false, false, true);
}

// Takes the same steps as PrepareAutomaticTranslation but hands over to ReviewRange, so a change
// to how the pane or the list is prepared belongs in both. The false at the end limits the search
// for a first sentence to the paragraphs of the new cut.
void CTranslateCommands::PrepareManualTranslation(int start, int end)
{
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame)
        return;
    const bool append = m_host.Settings().m_appendTranslations != 0;
    if (!append) {
        frame->DeleteParagraphs();
        frame->SetCut(false);
    }
    int insert = 0;
    if (ITranslatePane* pane = frame->GetTranslationPane()) {
        pane->EnableEvents(false);
        const bool readOnly = pane->IsReadOnly();
        pane->SetReadOnly(false);
        pane->HideSelection(true);
        if (append) {
            pane->SetSel(-1, -1);
            frame->SetCut(false);
        } else {
            pane->SetSel(0, -1);
            pane->ReplaceSel(CString());
        }
        pane->SetModify(false);
        pane->HideSelection(false);
        pane->SetReadOnly(readOnly);
        pane->EnableEvents(true);
        int selEnd = 0;
        pane->GetSel(insert, selEnd);
    }
    ReviewRange(start, end, insert, false);
}

// A sentence counts as the user's work when it was reviewed or when one of its words carries a
// choice. Edits typed straight into the translation aren't seen here; callers test
// IsTranslationModified for those.
bool CTranslateCommands::HasUserChoices(ITranslateDocFrame& frame)
{
    for (const CParagraph* paragraph : frame.GetParagraphs()) {
        if (paragraph->m_state == CParagraph::stateReviewed)
            return true;
        for (const CTextSegment* word : paragraph->m_sourceWords)
            if (word->HasChoice())
                return true;
    }
    return false;
}

// With the warning switched off the answer is yes without a question. The "don't ask" tick is
// stored whichever button was pressed, so after a no with the tick set, the next command goes
// ahead unasked.
bool CTranslateCommands::ConfirmDiscardTranslationChanges()
{
    CAppSettings& settings = m_host.Settings();
    if (!settings.m_warningAfterModifiedTranslated)
        return true;
    bool dontAsk = false;
    const bool yes = m_host.RunDiscardChangesDialog(dontAsk);
    if (dontAsk)
        settings.m_warningAfterModifiedTranslated = 0;
    return yes;
}

// The window setting picks the pane that gets the focus, and the other pane just gets its old
// selection back. The cursor setting then applies to the focused pane: 0 goes to the start, 1
// restores the saved selection, 2 goes to the end, and another value leaves the selection as the
// run left it.
void CTranslateCommands::PlaceFocusAfterTranslation(ITranslateDocFrame& frame, int srcStart, int srcEnd, int trStart,
                                                    int trEnd)
{
    CAppSettings& settings = m_host.Settings();
    ITranslatePane* source = frame.GetSourcePane();
    ITranslatePane* translation = frame.GetTranslationPane();
    ITranslatePane* focus = nullptr;
    int savedStart = 0;
    int savedEnd = 0;
    if (settings.m_afterTranslationWindowIndex != 0) {
        if (source)
            source->SetSel(srcStart, srcEnd);
        focus = translation;
        savedStart = trStart;
        savedEnd = trEnd;
    } else {
        if (translation)
            translation->SetSel(trStart, trEnd);
        focus = source;
        savedStart = srcStart;
        savedEnd = srcEnd;
    }
    if (!focus)
        return;
    switch (settings.m_afterTranslationCursorPosition) {
    case 0: focus->SetSel(0, 0); break;
    case 1: focus->SetSel(savedStart, savedEnd); break;
    case 2: focus->SetSel(-1, -1); break;
    default: break;
    }
    focus->SetFocus();
}

void CTranslateCommands::OnTranslate(bool activeIsSourcePane)
{
    if (!activeIsSourcePane)
        return;
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame)
        return;
    CAppSettings& settings = m_host.Settings();
    SavedSel src;
    SavedSel tr;
    // Both selections are saved before anything moves them: the caret is set to 0 before speaking
    // starts, and the run itself selects text in the translation pane.
    src.Save(frame->GetSourcePane());
    tr.Save(frame->GetTranslationPane());
    const bool append = settings.m_appendTranslations != 0;
    if (frame->GetMode() == 0) {
        // Only something the user made is lost: an edit of the translation or
        // the word choices and reviews of its sentences. A translation the
        // program wrote alone is replaced without the warning.
        if (!append && (frame->IsTranslationModified() || (frame->IsTranslated() && HasUserChoices(*frame))) &&
            !ConfirmDiscardTranslationChanges())
            return;
        frame->SetTranslationModified(false);
        // When all documents are translated in a row, the caret isn't moved and no reading is
        // started for each of them.
        if (!m_translatingAll) {
            if (ITranslatePane* source = frame->GetSourcePane())
                source->SetSel(0, 0);
            if (settings.m_speakOnTranslate)
                m_host.StartSpeaking();
        }
        if (PrepareAutomaticTranslation(0, -1)) {
            PlayFinishSound();
            ShutdownAfterTranslation();
        }
    } else {
        // As above: a translation the program wrote alone goes without the warning.
        if (!append && (frame->IsTranslationModified() || (frame->IsTranslated() && HasUserChoices(*frame))) &&
            !ConfirmDiscardTranslationChanges())
            return;
        frame->SetTranslationModified(false);
        PrepareManualTranslation(0, -1);
    }
    PlaceFocusAfterTranslation(*frame, src.start, src.end, tr.start, tr.end);
}

// Differs from OnTranslate in three ways: the warning comes for any translated frame, even one
// without user choices; the old selections come back instead of the cursor settings being applied;
// and the focus stays with the source. That the selection isn't empty is checked in UpdateCommand,
// not here.
void CTranslateCommands::OnTranslateSelection(bool activeIsSourcePane)
{
    if (!activeIsSourcePane)
        return;
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame || !frame->GetSourcePane() || frame->GetSourcePane()->IsReadOnly())
        return;
    CAppSettings& settings = m_host.Settings();
    ITranslatePane* source = frame->GetSourcePane();
    SavedSel src;
    SavedSel tr;
    src.Save(source);
    tr.Save(frame->GetTranslationPane());
    const bool append = settings.m_appendTranslations != 0;
    if (!append && (frame->IsTranslationModified() || frame->IsTranslated()) && !ConfirmDiscardTranslationChanges())
        return;
    frame->SetTranslationModified(false);
    int start = src.start;
    int end = src.end;
    // The cut needs an ascending range, while a selection could be given from its far end.
    if (start > end)
        std::swap(start, end);
    if (frame->GetMode() == 0) {
        if (settings.m_speakOnTranslate)
            m_host.StartSpeaking();
        if (PrepareAutomaticTranslation(start, end)) {
            PlayFinishSound();
            ShutdownAfterTranslation();
        }
    } else {
        PrepareManualTranslation(start, end);
    }
    src.Restore(source);
    tr.Restore(frame->GetTranslationPane());
    source->SetFocus();
}

// Goes through the existing paragraphs from the first and translates those still untranslated.
// Nothing is cleared and finished sentences are kept, so there is no question about discarding
// changes. The 0, -1 and 0 matter only if the frame hasn't been cut yet.
void CTranslateCommands::OnContinueTranslation(bool activeIsSourcePane)
{
    if (!activeIsSourcePane)
        return;
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame)
        return;
    SavedSel src;
    SavedSel tr;
    src.Save(frame->GetSourcePane());
    tr.Save(frame->GetTranslationPane());
    if (frame->GetMode() == 0) {
        if (m_host.Settings().m_speakOnTranslate)
            m_host.StartSpeaking();
        const bool done = TranslateRange(0, -1, 0, true, true, true);
        frame->SetTranslationModified(false);
        if (done) {
            PlayFinishSound();
            ShutdownAfterTranslation();
        }
    } else {
        ReviewRange(0, -1, 0, true);
    }
    PlaceFocusAfterTranslation(*frame, src.start, src.end, tr.start, tr.end);
}

void CTranslateCommands::OnTranslateAllDocuments(bool activeIsSourcePane)
{
    if (!activeIsSourcePane || !m_host.GetActiveDocFrame())
        return;
    // The list is taken once, before the loop, because activating each frame in turn would change
    // an order that starts from the active one. Its first entry is the document the user started
    // from, which is activated again at the end.
    const std::vector<ITranslateDocFrame*> frames = m_host.GetDocFramesFromActive();
    m_translatingAll = true;
    for (ITranslateDocFrame* frame : frames) {
        if (m_host.IsClosing())
            break; // the window closes: no further document is begun
        m_host.ActivateDocFrame(*frame);
        ITranslatePane* source = frame->GetSourcePane();
        if (source && source->GetTextLength() > 0)
            OnTranslate(true);
    }
    if (!frames.empty())
        m_host.ActivateDocFrame(*frames.front());
    m_translatingAll = false;
}

void CTranslateCommands::OnRetranslateKeepChanges(bool activeIsSourcePane)
{
    if (!activeIsSourcePane)
        return;
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame || !frame->GetTranslationPane())
        return;
    int start = 0;
    int end = 0;
    frame->GetTranslationPane()->GetSel(start, end);
    if (frame->GetMode() == 0) {
        // A selection outside any single sentence gives -1; the question is then skipped, and
        // RetranslateParagraphAt makes the same search and does nothing.
        const int index = FindParagraphCovering(frame->GetParagraphs(), start, end);
        if (index >= 0 && frame->GetParagraphs()[index]->m_state == CParagraph::stateReviewed &&
            !m_host.AskYesNo(CP1250("To zdanie przetłumaczono w trybie ręcznym.\nTłumaczenie w trybie automatycznym "
                                    "usunie poprawki naniesione w tekście tłumaczenia.\nPrzetłumaczyć w trybie "
                                    "automatycznym?")))
            return;
        RetranslateParagraphAt(start, end, false, true);
    } else {
        // The manual mode goes by the start of the selection alone, so it also works when the
        // selection reaches into the next sentence.
        ReviewParagraphAt(start, false);
    }
}

void CTranslateCommands::OnRetranslateDiscardChanges(bool activeIsSourcePane)
{
    if (!activeIsSourcePane)
        return;
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame || !frame->GetTranslationPane())
        return;
    int start = 0;
    int end = 0;
    frame->GetTranslationPane()->GetSel(start, end);
    if (!m_host.AskYesNo(CP1250("To zdanie było już tłumaczone.\nPonowne tłumaczenie zdania usunie poprawki "
                                "wrowadzone w tekście tłumaczenia.\nPonownie przetłumaczyć to zdanie?")))
        return;
    if (frame->GetMode() == 0)
        RetranslateParagraphAt(start, end, true, true);
    else
        ReviewParagraphAt(start, true);
}

// The mode is more than a switch between 0 and 1: the sentence searches compare it as a number
// with each paragraph's m_state, so the mode values and the order of the states depend on each
// other.
void CTranslateCommands::OnModeChosen(unsigned command)
{
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame)
        return;
    if (command == kCmdModeAutomatic)
        frame->SetMode(0);
    else if (command == kCmdModeManual)
        frame->SetMode(1);
}

void CTranslateCommands::RetranslateParagraphAt(int start, int end, bool clear, bool showProgress)
{
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame)
        return;
    const int index = FindParagraphCovering(frame->GetParagraphs(), start, end);
    if (index < 0)
        return;
    // Clearing has to come before the run, because RunParagraphJob saves the paragraph's word
    // choices at its start and would carry the old ones over.
    if (clear)
        frame->GetParagraphs()[index]->Clear();
    TranslateParagraph(index, showProgress);
}

void CTranslateCommands::ReviewParagraphAt(int position, bool clear)
{
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame)
        return;
    const int index = FindParagraphCovering(frame->GetParagraphs(), position, position);
    // The position is passed as an empty range, so on the border of two sentences the earlier one
    // is taken.
    if (index < 0)
        return;
    if (clear)
        frame->GetParagraphs()[index]->Clear();
    m_host.RunManualDialog(*frame, index);
    frame->SetTranslated(true);
    frame->RunChecks();
}

// Runs the job for one sentence with the same frame around it as TranslateRange. It works on the
// active document and returns without doing anything while the program is busy or when the index
// is out of range.
void CTranslateCommands::TranslateParagraph(int index, bool showProgress)
{
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame || m_host.IsBusy() || index < 0 || index >= ParagraphCount(*frame))
        return;
    const bool wasEnabled = m_host.IsMainWindowEnabled();
    m_host.EnableMainWindow(false);
    BeginTranslationUI(*frame);
    SavedSel src;
    SavedSel tr;
    src.Save(frame->GetSourcePane());
    tr.Save(frame->GetTranslationPane());
    CParagraph* paragraph = frame->GetParagraphs()[index];
    const int oldEnd = paragraph->m_translationEnd;
    std::unique_ptr<ITranslateProgress> progress;
    if (showProgress) {
        progress = m_host.CreateProgress();
        if (progress)
            progress->ShowDialog(true);
    } else {
        m_host.SetWaitCursor(true);
    }
    RunParagraphJob(*frame, index, progress.get());
    // If the old translation took 50..80 and the new one ends at 86, the delta is 6 and all later
    // paragraphs move up by 6; a shorter text gives a negative delta and moves them back.
    const int delta = paragraph->m_translationEnd - oldEnd;
    if (delta != 0) {
        for (int k = index + 1; k < ParagraphCount(*frame); ++k)
            frame->GetParagraphs()[k]->ShiftTranslation(delta);
    }
    m_host.EnableMainWindow(wasEnabled);
    // The wait cursor was set only when no dialog was wanted. If a dialog was wanted but the host
    // created none, there is neither a dialog to close nor a cursor to reset.
    if (progress)
        progress.reset();
    else if (!showProgress)
        m_host.SetWaitCursor(false);
    src.Restore(frame->GetSourcePane());
    tr.Restore(frame->GetTranslationPane());
    if (ITranslatePane* translation = frame->GetTranslationPane())
        translation->SetFocus();
    m_host.ActivateMainWindow();
    frame->SetTranslated(true);
    EndTranslationUI(*frame);
    CloseIfAsked();
}

// The index isn't checked here, so callers must pass one inside the list. Without a source pane no
// sentence holds text.
bool CTranslateCommands::ParagraphHoldsText(ITranslateDocFrame& frame, int index)
{
    const CParagraph* p = frame.GetParagraphs()[index];
    ITranslatePane* source = frame.GetSourcePane();
    if (!source)
        return false;
    return HoldsText(source->GetTextRange(p->m_sourceStart, p->m_sourceEnd));
}

// Lets the sentence searches work on a document that hasn't been translated yet: the whole source
// is cut and all translations start at 0. On a cut frame it costs nothing, so each search calls it
// first.
void CTranslateCommands::EnsureCut(ITranslateDocFrame& frame)
{
    if (frame.IsCut())
        return;
    ITranslatePane* source = frame.GetSourcePane();
    CString text = source ? source->GetTextRange(0, -1) : CString();
    CutIntoParagraphs(frame, text, 0, 0, nullptr);
}

// Carries a sentence without text over to the translation so that the user isn't asked to review
// it. The frame must be the active one, since TranslateParagraph fetches its frame from the host.
// The state is set again because that call can return early, and the sentence would otherwise be
// tried anew at each search.
void CTranslateCommands::TranslateEmptyOnTheSpot(ITranslateDocFrame& frame, int index)
{
    TranslateParagraph(index, false);
    frame.GetParagraphs()[index]->m_state = CParagraph::stateTranslated;
}

// Finds the next sentence with text after index; -1 starts at the first. With skip set, sentences
// whose state is already beyond the mode are passed over. The search also changes the document:
// untranslated sentences without text are translated on the way.
int CTranslateCommands::SearchForward(ITranslateDocFrame& frame, int index, bool skip)
{
    const int mode = frame.GetMode();
    for (int i = std::max(index + 1, 0); i < ParagraphCount(frame); ++i) {
        CParagraph* p = frame.GetParagraphs()[i];
        if (skip && p->m_state > mode)
            continue;
        if (ParagraphHoldsText(frame, i))
            return i;
        if (p->m_state == CParagraph::stateNotTranslated)
            TranslateEmptyOnTheSpot(frame, i);
    }
    return -1;
}

int CTranslateCommands::FindNextSentence(int index)
{
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame)
        return -1;
    EnsureCut(*frame);
    if (frame->GetParagraphs().empty())
        return -1;
    const int found = SearchForward(*frame, index, true);
    // The first round looks for sentences that still need work in this mode. If none follows, the
    // second round accepts any sentence with text, so the user can go on through finished ones; -1
    // means that no text follows at all.
    return found >= 0 ? found : SearchForward(*frame, index, false);
}

int CTranslateCommands::FindPrevSentence(int index)
{
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame)
        return -1;
    EnsureCut(*frame);
    const int mode = frame->GetMode();
    // An index past the end is brought back into the list: 100 with 8 paragraphs starts at 7.
    // Unlike the forward search there is no second round, so finished sentences aren't returned.
    for (int i = std::min(index - 1, ParagraphCount(*frame) - 1); i >= 0; --i) {
        CParagraph* p = frame->GetParagraphs()[i];
        if (p->m_state > mode)
            continue;
        if (ParagraphHoldsText(*frame, i))
            return i;
        if (p->m_state == CParagraph::stateNotTranslated)
            TranslateEmptyOnTheSpot(*frame, i);
    }
    return -1;
}

// Answers without translating anything, though it may cut the document first. It matches only the
// first round of FindNextSentence, so it can say false where that function would still return a
// finished sentence.
bool CTranslateCommands::HasNextSentence(int index)
{
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame)
        return false;
    EnsureCut(*frame);
    const int mode = frame->GetMode();
    for (int i = std::max(index + 1, 0); i < ParagraphCount(*frame); ++i)
        if (frame->GetParagraphs()[i]->m_state <= mode && ParagraphHoldsText(*frame, i))
            return true;
    return false;
}

bool CTranslateCommands::HasPrevSentence(int index)
{
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame)
        return false;
    EnsureCut(*frame);
    const int mode = frame->GetMode();
    for (int i = std::min(index - 1, ParagraphCount(*frame) - 1); i >= 0; --i)
        if (frame->GetParagraphs()[i]->m_state <= mode && ParagraphHoldsText(*frame, i))
            return true;
    return false;
}

// Starts at index itself, not after it, and is stricter than the other searches: a sentence whose
// state equals the mode is passed over too.
int CTranslateCommands::FindFirstSentenceToReview(int index)
{
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    if (!frame)
        return -1;
    EnsureCut(*frame);
    if (frame->GetParagraphs().empty())
        return -1;
    const int mode = frame->GetMode();
    for (int i = std::max(index, 0); i < ParagraphCount(*frame); ++i) {
        CParagraph* p = frame->GetParagraphs()[i];
        if (p->m_state >= mode)
            continue;
        if (ParagraphHoldsText(*frame, i))
            return i;
        if (p->m_state == CParagraph::stateNotTranslated)
            TranslateEmptyOnTheSpot(*frame, i);
    }
    // FindNextSentence starts one after its argument, so index - 1 covers the same range again
    // under its looser test: for 12 it gets 11 and begins at 12.
    return FindNextSentence(index - 1);
}

void CTranslateCommands::PlaySound(int mode)
{
    for (const platform::Tone& tone : platform::FinishSoundTones(mode)) {
        // A tone without a frequency stands for a pause between the sounds.
        if (tone.frequency > 0)
            m_host.Beep(tone.frequency, tone.milliseconds);
        else
            m_host.Sleep(tone.milliseconds);
    }
}

void CTranslateCommands::BeepOnce() { PlaySound(0); }
void CTranslateCommands::BeepTriple() { PlaySound(1); }
void CTranslateCommands::BeepTrill() { PlaySound(2); }

// The setting uses the same numbers 0 to 2 that the three functions above pass to PlaySound;
// another value makes no sound.
void CTranslateCommands::PlayFinishSound()
{
    CAppSettings& settings = m_host.Settings();
    if (!settings.m_beepOnFinishTranslation)
        return;
    switch (settings.m_beepModeOnFinishTranslation) {
    case 0: BeepOnce(); break;
    case 1: BeepTriple(); break;
    case 2: BeepTrill(); break;
    default: break;
    }
}

void CTranslateCommands::ShutdownAfterTranslation()
{
    CAppSettings& settings = m_host.Settings();
    if (!settings.m_shutdownRequest)
        return;
    if (m_host.RunShutdownDialog()) {
        m_host.SaveBothTexts();
        // The flag has to be set before the settings are saved, or the next start wouldn't find
        // it; the shutdown comes last, when texts and settings are stored.
        settings.m_systemShutdownOnLastRun = 1;
        m_host.SaveAllSettings();
        m_host.ShutdownSystem();
    } else {
        // A refusal withdraws the request, so later translations end without asking again.
        settings.m_shutdownRequest = 0;
    }
}

TranslateCommandUI CTranslateCommands::UpdateCommand(unsigned id, bool activeIsSourceView, bool activeIsSourcePane,
                                                     bool phraseView) const
{
    TranslateCommandUI ui;
    ITranslateDocFrame* frame = m_host.GetActiveDocFrame();
    const bool busy = m_host.IsBusy();
    ITranslatePane* source = frame ? frame->GetSourcePane() : nullptr;
    // This test includes the null checks of frame and source, so the cases below may use either
    // pointer once usable has been found true.
    const bool usable = activeIsSourceView && frame && source && !source->IsReadOnly() && !busy;
    switch (id) {
    case kCmdTranslateAll:
        ui.enabled = usable && source->GetTextLength() > 0;
        break;
    case kCmdTranslateSelection: {
        if (usable && activeIsSourcePane) {
            int s = 0;
            int e = 0;
            source->GetSel(s, e);
            ui.enabled = s != e;
        }
        break;
    }
    case kCmdTranslateContinue:
        // The flag that counts depends on the mode: untranslated sentences in the automatic mode,
        // unreviewed ones in the manual mode.
        ui.enabled = usable && frame->IsTranslated() &&
                     (frame->GetMode() == 0 ? frame->IsSomeUntranslated() : frame->IsSomeUnreviewed());
        break;
    case kCmdTranslateAllDocuments:
        ui.enabled = usable;
        break;
    case kCmdModeMenu:
        ui.enabled = (activeIsSourceView || phraseView) && !busy;
        break;
    case kCmdModeAutomatic:
        ui.enabled = frame != nullptr;
        ui.checked = frame && frame->GetMode() == 0;
        break;
    case kCmdModeManual:
        ui.enabled = frame != nullptr;
        ui.checked = frame && frame->GetMode() == 1;
        break;
    default:
        ui.enabled = usable;
        break;
    }
    return ui;
}

// --- the engine's translator object ---

BOOL CTranslatorEngineAdapter::BeginTranslation() { return m_translator ? m_translator->BeginTranslation() : FALSE; }

void CTranslatorEngineAdapter::EndTranslation()
{
    if (m_translator)
        m_translator->EndTranslation();
}

void CTranslatorEngineAdapter::SetWordChoices(const std::vector<CWordChoice>& choices)
{
    if (m_translator)
        m_translator->SetWordChoices(choices);
}

void CTranslatorEngineAdapter::Translate(char* text, CTranslationCallback* callback)
{
    if (m_translator)
        m_translator->Translate(text, callback);
}

// Keeps its own copy of the text and notes the ranges to cut, which NextSentence then works
// through. In line break mode "Ala\r\nkot" gives the ranges 0..3 and 5..8; otherwise the whole
// text is a single range. Calling it again drops what was left of an earlier cut.
void CTranslatorEngineAdapter::BeginCutting(const CString& text, bool lineBreakMode)
{
    m_cutText.assign(text.GetString(), text.GetString() + text.GetLength());
    m_lines.clear();
    m_nextLine = 0;
    m_lineOffset = 0;
    m_lineOpen = false;
    if (lineBreakMode) {
        // A line break ends a sentence: each line is cut on its own, as the
        // batch translator takes each line as a text of its own, so no
        // sentence runs on into the next line (after "35°W." for one).
        // The panes end their paragraphs with a carriage return alone, files
        // with a line feed or both.
        int begin = 0;
        const int length = static_cast<int>(m_cutText.size());
        // The loop runs one step past the end and reads a line break there, so a last line without
        // one is closed too. A text that does end in a break gets an empty range at the end, which
        // OpenNextLine skips.
        for (int i = 0; i <= length; ++i) {
            const char c = i < length ? m_cutText[static_cast<size_t>(i)] : '\n';
            if (c != '\n' && c != '\r')
                continue;
            m_lines.push_back({begin, i});
            // A carriage return with a line feed is one break, so the line feed is stepped over.
            if (c == '\r' && i + 1 < length && m_cutText[static_cast<size_t>(i) + 1] == '\n')
                ++i;
            begin = i + 1;
        }
    } else {
        m_lines.push_back({0, static_cast<int>(m_cutText.size())});
    }
    m_lineBreakMode = lineBreakMode;
}

// Loads the next line that isn't empty into the tokenizer and the reader. The caller must have
// made sure that the translator has both, as NextSentence does. Returns false when the lines are
// used up.
bool CTranslatorEngineAdapter::OpenNextLine()
{
    CTokenizer* tokenizer = m_translator->GetTokenizer();
    CSentenceReader* reader = m_translator->GetSentenceReader();
    while (m_nextLine < m_lines.size()) {
        const auto [begin, stop] = m_lines[m_nextLine++];
        if (stop <= begin)
            continue;
        // The tokenizer reads (and prepares) its text in place.
        m_lineText.assign(m_cutText.begin() + begin, m_cutText.begin() + stop);
        // The buffer is a member because the tokenizer goes on reading from it after this function
        // returns. It may move in memory when refilled, so SetText has to follow each refill.
        m_lineText.push_back('\0');
        m_lineOffset = begin;
        tokenizer->SetText(m_lineText.data(), m_lineBreakMode);
        tokenizer->PrepareText();
        reader->Init(tokenizer, m_translator->GetSourceLexicon(), nullptr);
        m_lineOpen = true;
        return true;
    }
    m_lineOpen = false;
    return false;
}

// Gives the next sentence with positions counted from the start of the whole text. When the open
// line has no more sentences the next one is opened, so callers don't notice the line borders;
// false means that the text is finished or that there is no translator to read it.
bool CTranslatorEngineAdapter::NextSentence(int& start, int& end)
{
    if (!m_translator || !m_translator->GetSentenceReader() || !m_translator->GetTokenizer())
        return false;
    CSentenceReader* reader = m_translator->GetSentenceReader();
    for (;;) {
        if ((!m_lineOpen || !reader->HasMoreSentences()) && !OpenNextLine())
            return false;
        // A line just opened may hold no sentence at all; it is closed and the loop goes on to the
        // next one instead of ending the cut.
        if (!reader->HasMoreSentences()) {
            m_lineOpen = false;
            continue;
        }
        std::vector<CTextTokenEx> tokens;
        int endKind = 0;
        int sentence = 0;
        if (reader->NextSentence(tokens, endKind, &sentence, start, end) < 0) {
            m_lineOpen = false;
            continue;
        }
        // The reader counts from the start of its line: a sentence at 0..3 in a line that begins
        // at 5 becomes 5..8.
        start += m_lineOffset;
        end += m_lineOffset;
        return true;
    }
}

// The statistics belong to the current dictionary, not to this adapter's translator, so the reset
// works without a translator and does nothing when no dictionary is loaded.
void CTranslatorEngineAdapter::ResetDomainStatistics(int textLength)
{
    if (CBilingualDictionary* dictionary = GetCurrentDictionary())
        if (CDomainStatistics* statistics = dictionary->GetDomainStatistics())
            statistics->Reset(textLength);
}
