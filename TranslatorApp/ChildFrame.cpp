// The document window: panes, direction and mode, selection synchronisation
// and the pocket dictionary column.
#include "ChildFrame.h"

#include "AppSettings.h"
#include "LanguageDirection.h"
#include "PhraseFrame.h"
#include "SourceView.h"
#include "SpellChecker.h"
#include "StrException.h"
#include "TranslateView.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

namespace {

bool g_firstWindowShown = false;

// Preferred width of the pocket dictionary column.
int PreferredWidth(const QWidget* view)
{
    const int hint = view ? view->sizeHint().width() : 0;
    return hint > 0 ? hint : 250;
}

LPARAM SelectionParam(int start, int end)
{
    // Start goes in the low 16 bits, end in the high 16: 5 and 9 give 0x00090005. Positions from
    // 65536 up lose their higher bits, which has no effect here because SendMessage drops lParam
    // and OnPaneSelChange asks the pane for its selection.
    return static_cast<LPARAM>((static_cast<unsigned>(end) << 16) | (static_cast<unsigned>(start) & 0xFFFF));
}

// Selects a range of a pane with its notifications off.
void SelectQuietly(CSourceView* pane, int start, int end)
{
    if (!pane)
        return;
    CTextEditCtrl& edit = pane->GetEdit();
    // Without the pause, selecting in one pane would report back as a selection change and the
    // panes would answer each other. Restoring the previous state rather than TRUE keeps an outer
    // pause in force.
    const BOOL previous = edit.EnableEvents(FALSE);
    edit.SetSel(start, end);
    edit.EnableEvents(previous);
}

void CollapseQuietly(CSourceView* pane)
{
    if (!pane)
        return;
    LONG s = 0, e = 0;
    pane->GetEdit().GetSel(s, e);
    SelectQuietly(pane, s, s);
}

// Scrolls a pane up so that the line of position is visible; never down.
void ScrollUpTo(CSourceView* pane, int position)
{
    CTextEditCtrl& edit = pane->GetEdit();
    const int line = edit.LineFromChar(position);
    const int first = edit.GetFirstVisibleLine();
    if (line < first)
        edit.LineScroll(line - first);
}

// The window that carries the frame: its document window in the main
// window's document area, or the frame itself when it stands alone.
QWidget* WindowOf(QWidget* frame)
{
    QWidget* parent = frame->parentWidget();
    return parent && parent->inherits("QMdiSubWindow") ? parent : frame;
}

} // namespace

CChildFrame::CChildFrame(CChildFrameOwner& owner, CTranslatorDoc* document, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_document(document), m_splitter(this)
{
    m_dictionaryTimer.setSingleShot(true);
    m_dictionaryTimer.setInterval(kDictionaryDelayMs);
    connect(&m_dictionaryTimer, &QTimer::timeout, this, [this] { OnTimer(kDictionaryTimerId); });
    // Comes last: it schedules a dictionary update, which may start the timer configured above.
    OnCreateClient();
}

CChildFrame::~CChildFrame()
{
    // The pending look-up holds pointers into the paragraphs, so it is stopped before they go.
    // DeleteParagraphs is not used here, as it would resynchronise the panes of a window being
    // destroyed.
    m_dictionaryTimer.stop();
    for (CParagraph* paragraph : m_paragraphs)
        delete paragraph;
    m_paragraphs.clear();
}

void CChildFrame::OnCreateClient()
{
    m_splitter.CreateStatic(1, 2);
    m_translateView = new CTranslateView(this, m_document, &m_splitter);
    m_dictionaryView = new CDictionaryView(this, &m_splitter);
    m_translateView->resize(100, 100);
    m_dictionaryView->resize(100, 100);
    m_splitter.SetPane(0, 0, m_translateView);
    m_splitter.SetPane(0, 1, m_dictionaryView);
    m_splitter.SetActivePaneFunctions([this] { return m_activeView; }, [this](QWidget* view) { SetActiveView(view); });
    m_clientCreated = 1;

    const int preferred = PreferredWidth(m_dictionaryView);
    QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    // On a screen 1024 wide with a preferred width of 250 the text column gets 774; the clamp
    // covers a screen narrower than the dictionary column.
    m_splitter.SetColumnInfo(0, std::max(0, screenWidth - preferred), 0);
    m_splitter.SetColumnInfo(1, preferred, 0);
    if (!m_dictionaryVisible)
        m_splitter.HideColumn(1);
    ScheduleDictionaryUpdate(nullptr, nullptr, nullptr, 0, 0, 1);

    m_sourcePane = m_translateView->GetSourcePane();
    m_translationPane = m_translateView->GetTranslationPane();
    m_sourcePane->m_sourcePane = 1;
    m_translationPane->m_sourcePane = 0;

    // A new window takes the direction of the previously active one and falls back on the
    // remembered one; anything but 1 then counts as 0, English to Polish.
    CChildFrame* previous = m_owner.GetPreviousActiveChildFrame(this);
    m_direction = previous ? previous->GetDirection() : m_owner.GetRememberedDirection();
    m_direction = m_direction == 1 ? 1 : 0;
    ApplyDirection();
    m_mode = 0;
    UpdatePanesMode();
    m_activeView = m_sourcePane;

    CAppSettings* settings = m_owner.GetSettings();
    // The command is queued, so it runs from the event loop after construction. It is a toggle,
    // and so opens the column only if that is still hidden by then.
    if (settings && settings->m_transDictionariesOn)
        PostCommand(ID_TOGGLE_POCKET_DICTIONARY);
}

void CChildFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_clientCreated)
        return;
    m_dictionaryView->setUpdatesEnabled(false);
    m_splitter.setGeometry(0, 0, event->size().width(), event->size().height());
    if (!isMinimized() && m_dictionaryVisible)
        LayoutColumns(event->size().width());
    m_splitter.RecalcLayout();
    m_dictionaryView->setUpdatesEnabled(true);
}

// Only the text column is set; both callers run RecalcLayout afterwards. A width of 1000 and a
// preferred 250 give 750, and a window narrower than the dictionary gives 0.
void CChildFrame::LayoutColumns(int width)
{
    m_splitter.SetColumnInfo(0, std::max(0, width - PreferredWidth(m_dictionaryView)), 0);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    OnCloseFrame();
    OnDestroyFrame();
    QWidget::closeEvent(event);
}

// A direct, synchronous call into the handler, with no queue in between. For WM_PANE_SELCHANGE
// wParam must carry a pane pointer. The result is 0 for known and unknown messages alike, so it
// tells the caller nothing.
LRESULT CChildFrame::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_PANE_SELCHANGE:
        OnPaneSelChange(reinterpret_cast<CSourceView*>(wParam));
        return 0;
    case WM_DIRECTION_ENG_POL:
        OnEnglishToPolish();
        return 0;
    case WM_DIRECTION_POL_ENG:
        OnPolishToEnglish();
        return 0;
    case WM_LANGUAGE_CHANGED:
        OnLanguageChanged();
        return 0;
    case WM_TOGGLE_POCKET_DICTIONARY:
        OnToggleDictionary();
        return 0;
    default:
        return 0;
    }
}

bool CChildFrame::OnCommand(UINT id)
{
    switch (id) {
    case ID_ENGLISH_TO_POLISH:
        OnEnglishToPolish();
        return true;
    case ID_POLISH_TO_ENGLISH:
        OnPolishToEnglish();
        return true;
    case ID_TOGGLE_POCKET_DICTIONARY:
        OnToggleDictionary();
        return true;
    case ID_NEXT_PANE:
        OnNextPane();
        return true;
    case ID_SPELL_CHECK:
        OnSpellCheck();
        return true;
    default:
        return false;
    }
}

bool CChildFrame::UpdateCommand(UINT id, bool& enabled, bool& checked) const
{
    enabled = true;
    checked = false;
    switch (id) {
    case ID_ENGLISH_TO_POLISH:
        checked = m_direction == 0;
        return true;
    case ID_POLISH_TO_ENGLISH:
        checked = m_direction == 1;
        return true;
    case ID_TOGGLE_POCKET_DICTIONARY:
        checked = m_dictionaryVisible != 0;
        return true;
    case ID_NEXT_PANE:
    case ID_SPELL_CHECK:
        return true;
    default:
        return false;
    }
}

void CChildFrame::PostCommand(UINT id)
{
    // The frame is the context object, so Qt drops the queued call if the frame is destroyed
    // first.
    QMetaObject::invokeMethod(this, [this, id] { OnCommand(id); }, Qt::QueuedConnection);
}

bool CChildFrame::IsSourcePolish() const
{
    return m_sourcePane && m_sourcePane->m_polish != 0;
}

// Any non-zero value becomes 1 before the comparison, so the owner hears about real changes alone.
// The former state is returned so that a caller can put it back.
int CChildFrame::SetSentenceTracking(int on)
{
    const int previous = m_sentenceTracking;
    m_sentenceTracking = on ? 1 : 0;
    if (previous != m_sentenceTracking)
        m_owner.OnSentenceTrackingChanged(m_sentenceTracking != 0);
    return previous;
}

void CChildFrame::SetPhraseFrame(CPhraseFrame* frame)
{
    m_phraseFrame = frame;
    m_phraseWindowOpen = frame ? 1 : 0;
}

CString CChildFrame::GetSourceText(int start, int end)
{
    return m_sourcePane ? m_sourcePane->GetEdit().GetText(start, end) : CString();
}

CString CChildFrame::GetTranslationText(int start, int end)
{
    return m_translationPane ? m_translationPane->GetEdit().GetText(start, end) : CString();
}

// The whole range must lie in one paragraph, ends included. With paragraphs 0 to 10 and 10 to 20,
// position 10 gives the first, and the range 8 to 12 gives null.
CParagraph* CChildFrame::FindParagraphByTranslation(int start, int end) const
{
    for (CParagraph* p : m_paragraphs)
        if (p->m_translationStart <= start && end <= p->m_translationEnd)
            return p;
    return nullptr;
}

// Compares addresses and does not read the paragraph, so it can be asked about a pointer whose
// paragraph may have been deleted.
bool CChildFrame::IsOwnParagraph(const CParagraph* paragraph) const
{
    return paragraph && std::find(m_paragraphs.begin(), m_paragraphs.end(), paragraph) != m_paragraphs.end();
}

int CChildFrame::ParagraphIndex(const CParagraph* paragraph) const
{
    auto it = std::find(m_paragraphs.begin(), m_paragraphs.end(), paragraph);
    return it == m_paragraphs.end() ? -1 : static_cast<int>(it - m_paragraphs.begin());
}

void CChildFrame::SetWordChoice(CTextSegment* sourceWord, CParagraph* paragraph, int meaningId, const void* meaning,
                                int kind)
{
    if (IsOwnParagraph(paragraph))
        paragraph->SetSourceWordChoice(sourceWord, meaningId, meaning, kind);
}

void CChildFrame::SetWordChoice(CParagraph* paragraph, CTextSegment* word, int meaningId, const void* meaning,
                                int kind, bool polishToEnglish)
{
    (void)polishToEnglish;
    SetWordChoice(word, paragraph, meaningId, meaning, kind);
}

void CChildFrame::CheckUntranslated()
{
    m_someUntranslated = std::any_of(m_paragraphs.begin(), m_paragraphs.end(),
                                     [](const CParagraph* p) { return p->m_state == CParagraph::stateNotTranslated; });
}

// Relies on the order of the state values: whatever comes up to and including stateTranslated
// counts as unreviewed. As in CheckUntranslated, an empty list gives false.
void CChildFrame::CheckUnreviewed()
{
    m_someUnreviewed = std::any_of(m_paragraphs.begin(), m_paragraphs.end(),
                                   [](const CParagraph* p) { return p->m_state <= CParagraph::stateTranslated; });
}

void CChildFrame::DeleteParagraphs()
{
    for (CParagraph* paragraph : m_paragraphs)
        delete paragraph;
    m_paragraphs.clear();
    m_cutIntoParagraphs = 0;
    // The context pointed into the deleted paragraphs.
    m_context.paragraph = nullptr;
    m_context.sourceWord = nullptr;
    m_context.outputSegment = nullptr;
    if (m_dictionaryView)
        m_dictionaryView->ClearWordContext();
    // Start, end and side of the context were kept for this call. In word mode, with no paragraphs
    // left, it collapses the other pane's selection and replaces the old look-up by one without a
    // word.
    ResyncSelection();
}

void CChildFrame::ResetTranslation()
{
    DeleteParagraphs();
    // Tested before the flag is cleared below: the reset is recorded only if there was a
    // translation to lose.
    if (m_translated)
        m_translationReset = 1;
    m_cutIntoParagraphs = 0;
    m_translated = 0;
    CheckUntranslated();
    CheckUnreviewed();
}

void CChildFrame::OnEnglishToPolish()
{
    // Choosing the direction already in force keeps the translation; a real change discards it,
    // since it was made the other way round.
    if (m_direction == 1)
        ResetTranslation();
    m_direction = 0;
    ApplyDirection();
    // The direction the user chose here is the one the next new window opens
    // in, as after this window takes the focus again.
    m_owner.SetRememberedDirection(m_direction);
}

void CChildFrame::OnPolishToEnglish()
{
    if (m_direction == 0)
        ResetTranslation();
    m_direction = 1;
    ApplyDirection();
    // The direction the user chose here is the one the next new window opens
    // in, as after this window takes the focus again.
    m_owner.SetRememberedDirection(m_direction);
}

// Unlike the two commands above, it leaves the owner's remembered direction alone. A value other
// than 1 counts as 0.
void CChildFrame::SetDirection(int direction)
{
    direction = direction == 1 ? 1 : 0;
    if (direction != m_direction)
        ResetTranslation();
    m_direction = direction;
    ApplyDirection();
}

void CChildFrame::ApplyDirection()
{
    if (!m_sourcePane || !m_translationPane)
        return;
    // The panes are opposites: direction 1 makes the source Polish and the translation English, 0
    // the reverse.
    m_sourcePane->m_polish = m_direction == 1 ? 1 : 0;
    m_translationPane->m_polish = m_direction != 1 ? 1 : 0;
    m_sourcePane->RefreshCaptionDirection();
    m_translationPane->RefreshCaptionDirection();
}

void CChildFrame::SetMode(int mode)
{
    m_mode = mode;
    UpdatePanesMode();
    RepaintPanes();
}

void CChildFrame::UpdatePanesMode()
{
    for (CSourceView* pane : {m_sourcePane, m_translationPane})
        if (pane) {
            pane->m_mode = m_mode;
            pane->RefreshCaptionMode();
        }
}

void CChildFrame::RepaintPanes()
{
    for (CSourceView* pane : {m_sourcePane, m_translationPane})
        if (pane) {
            // A scroll area draws its text in the viewport, so updating the edit alone would not
            // repaint the text.
            pane->GetEdit().viewport()->update();
            pane->GetEdit().update();
        }
}

void CChildFrame::UpdateWindow()
{
    update();
}

void CChildFrame::EnablePanes(bool enable)
{
    m_splitter.setEnabled(enable);
}

CSourceView* CChildFrame::GetActiveTextPane() const
{
    // The cast is valid because the pointer equals one of the two text panes; with the dictionary
    // active the result is null.
    if (m_activeView && (m_activeView == m_sourcePane || m_activeView == m_translationPane))
        return static_cast<CSourceView*>(m_activeView);
    return nullptr;
}

void CChildFrame::SetActivePane(CSourceView* pane)
{
    SetActiveView(pane);
}

void CChildFrame::SetActiveView(QWidget* view)
{
    if (view == m_activeView)
        return;
    // Has to be read before m_activeView changes, since the answer is derived from it. The member
    // is then set before the notifications, so a nested call for the same view returns at once.
    CSourceView* previous = GetActiveTextPane();
    m_activeView = view;
    if (previous)
        previous->OnActivateView(false);
    if (CSourceView* pane = GetActiveTextPane())
        pane->OnActivateView(true);
    else if (view)
        view->setFocus();
}

void CChildFrame::OnNextPane()
{
    if (CSourceView* pane = GetActiveTextPane())
        SetActivePane(pane->GetSiblingPane());
}

void CChildFrame::ShowDictionaryPane(bool show)
{
    m_dictionaryView->setUpdatesEnabled(false);
    if (show) {
        if (m_splitter.IsColumnHidden(1))
            m_splitter.ShowColumn();
        // Set before the selection is replayed below: ScheduleDictionaryUpdate starts the timer
        // only for a visible column, and the replay is what fills it with the current word.
        m_dictionaryVisible = 1;
        m_sourcePane->SetDictionaryState(1);
        LayoutColumns(width());
        if (CSourceView* pane = GetActiveTextPane()) {
            LONG s = 0, e = 0;
            pane->GetEdit().GetSel(s, e);
            SendMessage(WM_PANE_SELCHANGE, reinterpret_cast<WPARAM>(pane), SelectionParam(s, e));
        }
    } else {
        if (!m_splitter.IsColumnHidden(1))
            m_splitter.HideColumn(1);
        m_dictionaryVisible = 0;
        // Otherwise a look-up still waiting would put text back into the pane being emptied.
        m_dictionaryTimer.stop();
        if (CDictRichEdit* text = m_dictionaryView->GetPane())
            text->SetWindowText(CString(""));
        m_sourcePane->SetDictionaryState(0);
    }
    m_splitter.RecalcLayout();
    m_dictionaryView->setUpdatesEnabled(true);
}

void CChildFrame::OnToggleDictionary()
{
    ShowDictionaryPane(!m_dictionaryVisible);
}

void CChildFrame::RefreshDictionaryPane()
{
    if (!m_dictionaryVisible)
        return;
    m_dictionaryView->LoadFonts();
    m_dictionaryView->ShowWordInfo(m_context.paragraph, m_context.sourceWord, m_context.outputSegment, m_context.start,
                                   m_context.end, m_context.fromSource != 0, &m_sourcePane->GetEdit(),
                                   &m_translationPane->GetEdit(), m_direction == 0);
}

void CChildFrame::ScheduleDictionaryUpdate(CParagraph* paragraph, CTextSegment* sourceWord,
                                           CTextSegment* outputSegment, int start, int end, int fromSource)
{
    m_context = CDictionaryContext{paragraph, sourceWord, outputSegment, start, end, fromSource};
    if (m_dictionaryVisible) {
        // Restarting puts the look-up off until the selection has rested for the full delay, so a
        // run of quick changes ends in one look-up, for the last of them.
        m_dictionaryTimer.stop();
        m_dictionaryTimer.start(kDictionaryDelayMs);
    }
}

void CChildFrame::OnTimer(int id)
{
    if (id == kDictionaryTimerId) {
        m_dictionaryTimer.stop();
        // A look-up sets the engine's direction and uses its taggers: never
        // in the middle of a translation, which runs the events between its
        // sentences, nor while the engine loads. The pane shows the word once
        // the translation or the load is over.
        if (m_owner.IsTranslationRunning() || m_owner.IsEngineLoading()) {
            m_dictionaryTimer.start(kDictionaryDelayMs);
            return;
        }
        if (m_dictionaryView && m_sourcePane && m_translationPane)
            m_dictionaryView->ShowWordInfo(m_context.paragraph, m_context.sourceWord, m_context.outputSegment,
                                           m_context.start, m_context.end, m_context.fromSource != 0,
                                           &m_sourcePane->GetEdit(), &m_translationPane->GetEdit(), m_direction == 0);
    }
}

void CChildFrame::ResyncSelection()
{
    if (m_dictionaryVisible)
        m_dictionaryTimer.stop();
    CSourceView* pane = m_context.fromSource ? m_sourcePane : m_translationPane;
    if (pane)
        SendMessage(WM_PANE_SELCHANGE, reinterpret_cast<WPARAM>(pane), SelectionParam(m_context.start, m_context.end));
}

void CChildFrame::OnPaneSelChange(CSourceView* pane)
{
    if (!pane || (pane != m_sourcePane && pane != m_translationPane))
        return;
    if (m_owner.IsTranslationRunning() || m_speaking)
        return;
    LONG s = 0, e = 0;
    pane->GetEdit().GetSel(s, e);
    if (m_sentenceTracking)
        SyncSentences(pane, s, e);
    else
        SyncWords(pane, s, e);
}

void CChildFrame::SyncWords(CSourceView* pane, int s, int e)
{
    const bool fromSource = pane == m_sourcePane;
    CParagraph* context = nullptr;
    CParagraph* found = nullptr;
    CTextSegment* word = nullptr;
    CTextSegment* segment = nullptr;
    // After the loop, context is the matching paragraph, or the last one when none matches, or
    // null for an empty list. Paragraphs 0 to 10 and 11 to 20 with the selection ending at 25
    // leave found null and context on the second.
    for (CParagraph* p : m_paragraphs) {
        context = p;
        const int start = fromSource ? p->m_sourceStart : p->m_translationStart;
        const int end = fromSource ? p->m_sourceEnd : p->m_translationEnd;
        // The end of the selection picks the paragraph, with both borders included, while the
        // look-ups below use the selection's start.
        if (start <= e && e <= end) {
            found = p;
            break;
        }
    }
    if (found) {
        if (fromSource) {
            word = found->FindSourceWordAt(s);
            if (word)
                segment = found->FindOutputSegmentAtSource(s);
        } else {
            segment = found->FindOutputSegmentAtTranslation(s);
            // A segment with an empty source range has no source word to look for. One that
            // carries ids and is of a source kind other than 1 or 2 leaves word null too.
            if (segment && segment->m_sourceEnd > segment->m_sourceStart &&
                (segment->HasNoIds() || segment->GetSourceKind() == 1 || segment->GetSourceKind() == 2))
                word = found->FindSourceWordAt(segment->m_sourceStart);
        }
    }

    if (fromSource) {
        // The other pane marks the counterpart or, when there is none or its kind does not allow
        // it, loses its selection so that no stale mark remains.
        if (segment && (segment->HasNoIds() || segment->GetTargetKind() == 0 || segment->GetTargetKind() == 1))
            SelectQuietly(m_translationPane, segment->m_translationStart, segment->m_translationEnd);
        else
            CollapseQuietly(m_translationPane);
    } else {
        // Stricter than the look-up above: a segment with ids and source kind 2 still passes its
        // word to the dictionary, but the source pane shows no selection for it.
        if (word && (!segment || segment->HasNoIds() || segment->GetSourceKind() == 1))
            SelectQuietly(m_sourcePane, word->m_sourceStart, word->m_sourceEnd);
        else
            CollapseQuietly(m_sourcePane);
    }
    ScheduleDictionaryUpdate(context, word, segment, s, e, fromSource ? 1 : 0);
}

void CChildFrame::SyncSentences(CSourceView* pane, int s, int e)
{
    if (!m_translated || m_paragraphs.empty())
        return;
    ScheduleDictionaryUpdate(nullptr, nullptr, nullptr, 0, 0, 1);
    const bool fromSource = pane == m_sourcePane;
    CSourceView* other = fromSource ? m_translationPane : m_sourcePane;
    int sourceStart = 0, translationStart = 0, sourceEnd = 0, translationEnd = 0;
    bool haveEnd = false;
    for (CParagraph* p : m_paragraphs) {
        const int start = fromSource ? p->m_sourceStart : p->m_translationStart;
        const int end = fromSource ? p->m_sourceEnd : p->m_translationEnd;
        // Start and end are matched separately, so the marking widens to whole paragraphs. With 0
        // to 10, 10 to 25 and 25 to 40, a selection from 5 to 30 becomes 0 to 40. The end is
        // excluded here, so position 10 belongs to the second.
        if (start <= s && s < end) {
            sourceStart = p->m_sourceStart;
            translationStart = p->m_translationStart;
        }
        if (start <= e && e < end) {
            sourceEnd = p->m_sourceEnd;
            translationEnd = p->m_translationEnd;
            haveEnd = true;
            break;
        }
    }
    // Reached, for instance, when the selection ends behind the last paragraph; the pane the user
    // works in is left alone.
    if (!haveEnd) {
        CollapseQuietly(other);
        return;
    }
    // Both panes are set, so the user's own selection is widened too. The quiet calls keep this
    // from starting another round.
    SelectQuietly(m_translationPane, translationStart, translationEnd);
    SelectQuietly(m_sourcePane, sourceStart, sourceEnd);
    ScrollUpTo(m_sourcePane, sourceStart);
    ScrollUpTo(m_translationPane, translationStart);
}

void CChildFrame::OnLanguageChanged()
{
    for (CSourceView* pane : {m_sourcePane, m_translationPane})
        if (pane)
            pane->RefreshCaptionTexts();
    if (m_dictionaryView)
        m_dictionaryView->ReloadStrings();
    if (CSourceView* pane = GetActiveTextPane()) {
        LONG s = 0, e = 0;
        pane->GetEdit().GetSel(s, e);
        SendMessage(WM_PANE_SELCHANGE, reinterpret_cast<WPARAM>(pane), SelectionParam(s, e));
    }
}

void CChildFrame::OnSpellCheck()
{
    CSourceView* pane = GetActiveTextPane();
    if (!pane)
        return;
    // Direction 0 translates into Polish: the translation pane is Polish and the source English;
    // direction 1 swaps them.
    const bool polish = pane == m_translationPane ? m_direction == 0 : m_direction == 1;
    const int language = polish ? kSpellPolish : kSpellEnglish;
    SetLanguageDirection(kPaneLanguageEnglish, kPaneLanguagePolish);
    // Hidden for the time of the check and shown again after the try block, a point that both a
    // normal end and a CStrException reach.
    m_sourcePane->GetEdit().HideSelection(TRUE, FALSE);
    m_translationPane->GetEdit().HideSelection(TRUE, FALSE);
    bool finished = true;
    try {
        m_owner.RunSpellCheck(pane->GetEdit(), language);
    } catch (CStrException* error) {
        // A cancellation ends the check quietly; any other engine error
        // ends the command without the completion message.
        finished = error->GetMessage() == CString(kSpellCancelMessage);
        error->Delete();
    }
    m_sourcePane->GetEdit().HideSelection(FALSE, FALSE);
    m_translationPane->GetEdit().HideSelection(FALSE, FALSE);
    // A cancellation leaves finished true and so gets the message as well.
    if (finished)
        m_owner.ShowMessage(IDS_SPELL_CHECK_DONE);
}

void CChildFrame::OnSetFocusFrame()
{
    // An open phrase window takes the focus over from the document window, except while saving
    // all. Otherwise the owner takes this window's tracking state and direction.
    if (m_owner.IsSavingAll() || !m_phraseWindowOpen) {
        m_owner.OnSentenceTrackingChanged(m_sentenceTracking != 0);
        m_owner.SetRememberedDirection(m_direction);
    } else if (m_phraseFrame) {
        m_phraseFrame->activateWindow();
        m_phraseFrame->setFocus();
    }
}

void CChildFrame::OnCloseFrame()
{
    if (m_phraseWindowOpen && m_phraseFrame)
        m_phraseFrame->OnClose();
}

void CChildFrame::OnDestroyFrame()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    m_dictionaryTimer.stop();
    CAppSettings* settings = m_owner.GetSettings();
    if (settings)
        settings->m_transDictionariesOn = m_dictionaryVisible;
    // Written before DeleteParagraphs, while the window still has its paragraphs.
    if (m_document && m_owner.IsClosingFrame(this))
        m_document->WriteLastDocSettings();
    DeleteParagraphs();
    if (m_speaking)
        m_owner.StopSpeaking();
    // Read by OnShowWindow of a later window. The state is taken from the carrying window, because
    // inside a document area that is the one that gets maximised.
    if (settings)
        settings->m_childMaximized = WindowOf(this)->isMaximized() ? 1 : 0;
    m_owner.SetRememberedDirection(m_direction);
}

bool CChildFrame::OnShowWindow(bool show)
{
    CAppSettings* settings = m_owner.GetSettings();
    // The flag is set only when a window is maximised here, so a first window shown at normal size
    // does not use it up. With a single document the flag is disregarded.
    if (settings && settings->m_rememberSizes && show && settings->m_childMaximized &&
        (!g_firstWindowShown || IsSingleDocument())) {
        WindowOf(this)->showMaximized();
        g_firstWindowShown = true;
        return true;
    }
    return false;
}

void CChildFrame::ResetFirstWindowForTesting()
{
    g_firstWindowShown = false;
}
