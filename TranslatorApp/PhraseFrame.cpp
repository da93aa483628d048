// The sentence-beside-sentence window: filling, pair alignment, layout, title.
#include "PhraseFrame.h"

#include "ChildFrame.h"
#include "CodePage.h"
#include "InterfaceStrings.h"
#include "PaneCaption.h"
#include "PhraseCaption.h"
#include "PhraseEditCtrl.h"
#include "PhraseView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace {

// Builds a window with two linked text columns and a close button, fills it with the sentence
// pairs of a child frame and pads the shorter side of a pair with line breaks. AttachChildFrame
// has to come before ActivateFrame, which posts the message that leads through OnLayoutReady to
// Fill. Later changes of width or font reach Realign, which corrects the padding using the
// positions and break counts kept in each CParagraph. While the window is active the child frame's
// panes are disabled, and OnClose or the destructor enables them again.
bool IsSpaceChar(char c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
}


// Pads one side of a pair with a line break at its end; returns the change of length.
int AddBreak(CPhraseColumn& column, int& end)
{
    // The growth is measured instead of taken as 2. In a column that stores a break as one
    // character delta is 1, and end moves by 1 to stay behind the new break.
    const int before = column.GetLength();
    column.Replace(end, end, CString("\r\n"));
    const int delta = column.GetLength() - before;
    end += delta;
    return delta;
}

// Takes one added line break away from the end of one side; returns the change.
int RemoveBreak(CPhraseColumn& column, int& end)
{
    // Length of one stored break, measured on an insertion undone at once.
    const int before = column.GetLength();
    column.Replace(end, end, CString("\r\n"));
    const int unit = column.GetLength() - before;
    column.Replace(end, end + unit, CString(""));
    // With end at 20 and a one-character break, start becomes 19, the character between them is
    // deleted and delta is -1, which the caller adds to its running shift.
    const int start = std::max(0, end - unit);
    column.Replace(start, end, CString(""));
    const int delta = start - end;
    end = start;
    return delta;
}

} // namespace

// A run of blanks is only remembered in pendingSpace and written as one space when the run is
// over, so "  Ala \t ma " gives "Ala ma " plus the two breaks. A text of blanks alone is used up
// by the first loop and gives just the breaks.
CString FlattenSentence(const CString& text)
{
    if (text.IsEmpty())
        return text;
    const char* s = text.GetString();
    const int n = text.GetLength();
    std::string out;
    int i = 0;
    while (i < n && IsSpaceChar(s[i]))
        ++i;
    bool pendingSpace = false;
    for (; i < n; ++i) {
        if (IsSpaceChar(s[i])) {
            pendingSpace = true;
            continue;
        }
        if (pendingSpace)
            out += ' ';
        pendingSpace = false;
        out += s[i];
    }
    if (pendingSpace)
        out += ' ';
    out += "\r\n\r\n";
    return CString(out);
}

// Works on stored positions, so the column positions of the pairs in the range must match the
// columns' text on entry. Line numbers come from the columns, so a sentence wrapped over several
// lines counts with all of them.
void AlignPhrasePairs(CParagraphList& pairs, CPhraseColumn& source, CPhraseColumn& translation, int first, int last)
{
    const int count = static_cast<int>(pairs.size());
    if (count == 0)
        return;
    if (last == -1)
        last = count - 1;
    first = std::clamp(first, 0, count - 1);
    last = std::min(last, count);
    // Shifts caused by the pairs already handled. Two one-character breaks added to the
    // translation of one pair make dt 2, and both translation positions of the next pair move by 2
    // before its lines are counted.
    int ds = 0, dt = 0;
    for (int i = first; i < last; ++i) {
        CParagraph& p = *pairs[static_cast<size_t>(i)];
        p.m_sourceColumnStart += ds;
        p.m_sourceColumnEnd += ds;
        p.m_translationColumnStart += dt;
        p.m_translationColumnEnd += dt;
        // m_reserved1 / m_reserved2: blank lines added to the source / translation side.
        auto lines = [](CPhraseColumn& column, int start, int end) {
            return column.LineFromChar(end) - column.LineFromChar(start);
        };
        // Each step changes a line count by one; the bound keeps a column
        // whose lines do not follow the breaks from looping.
        for (int guard = 0; guard < 10000; ++guard) {
            const int ls = lines(source, p.m_sourceColumnStart, p.m_sourceColumnEnd);
            const int lt = lines(translation, p.m_translationColumnStart, p.m_translationColumnEnd);
            // Padding on the longer side is taken away before the shorter side gets new padding,
            // so old breaks do not pile up over repeated calls. With 3 source lines, 5 translation
            // lines and m_reserved2 at 1, one break leaves the translation (4 lines), then one is
            // added to the source (4 lines) and the loop ends.
            if (lt < ls) {
                if (p.m_reserved1 == 0) {
                    dt += AddBreak(translation, p.m_translationColumnEnd);
                    ++p.m_reserved2;
                } else {
                    ds += RemoveBreak(source, p.m_sourceColumnEnd);
                    --p.m_reserved1;
                }
            } else if (ls < lt) {
                if (p.m_reserved2 == 0) {
                    ds += AddBreak(source, p.m_sourceColumnEnd);
                    ++p.m_reserved1;
                } else {
                    dt += RemoveBreak(translation, p.m_translationColumnEnd);
                    --p.m_reserved2;
                }
            } else {
                break;
            }
        }
    }
}

// "Tekst:1" becomes "Tekst:2" with the suffix. Without a colon, or with the colon as the last
// character, only the suffix is added.
QString MakePhraseTitle(const QString& childTitle)
{
    QString title = childTitle;
    const int colon = title.lastIndexOf(':');
    if (colon >= 0 && colon + 1 < title.size())
        title[colon + 1] = QChar('2');
    return title + InterfaceText::Get(15392);
}

CPhraseFrame::CPhraseFrame(QWidget* parent) : QWidget(parent)
{
    m_resizeTimer.setSingleShot(true);
    connect(&m_resizeTimer, &QTimer::timeout, this, [this] { OnTimer(kPhraseResizeTimerId); });
    OnCreateClient();
}

CPhraseFrame::~CPhraseFrame()
{
    m_resizeTimer.stop();
    // Applies when the window is destroyed while the child frame still points to it, that is,
    // without OnClose. The comparison leaves the link alone if another window has taken it over.
    // The child frame is used here, so it must outlive this window.
    if (m_childFrame && m_childFrame->GetPhraseFrame() == this) {
        m_childFrame->SetPhraseFrame(nullptr);
        m_childFrame->EnablePanes(true);
    }
}

void CPhraseFrame::OnCreateClient()
{
    const QFont font = CPaneCaption::GuiFont();
    m_closeButton = new QPushButton(QStringLiteral("Zamknij"), this);
    m_closeButton->setFont(font);
    const QFontMetrics metrics(font);
    // All sizes follow the font: a font height of 16 gives a button height of 24 and a strip of
    // 48.
    m_buttonHeight = static_cast<int>(metrics.height() * 1.5);
    m_buttonWidth = static_cast<int>(metrics.horizontalAdvance(QStringLiteral("Zamknij")) * 1.5);
    m_stripHeight = 2 * m_buttonHeight;
    connect(m_closeButton, &QPushButton::clicked, this, [this] { OnCommand(ID_PHRASE_CLOSE); });

    m_splitter = new CSplitterWnd(this);
    m_splitter->CreateStatic(1, 2);
    m_left = new CPhraseView(this, true, m_splitter);
    m_right = new CPhraseView(this, false, m_splitter);
    m_left->resize(100, 100);
    m_right->resize(100, 100);
    m_splitter->SetPane(0, 0, m_left);
    m_splitter->SetPane(0, 1, m_right);
    m_left->GetEdit().SetOther(&m_right->GetEdit());
    m_right->GetEdit().SetOther(&m_left->GetEdit());
    // From here on resizeEvent may lay out the children; before this the pointers it uses are not
    // all set.
    m_created = true;
}

void CPhraseFrame::AttachChildFrame(CChildFrame* frame)
{
    m_childFrame = frame;
    // Points into the child frame's own list, so the positions and texts written by Fill and
    // AlignPhrasePairs end up in that list. A null frame clears both pointers, and Fill and
    // Realign then do nothing.
    m_pairs = frame ? &frame->GetParagraphList() : nullptr;
    if (!frame)
        return;
    frame->SetPhraseFrame(this);
    m_left->m_polish = frame->IsSourcePolish();
    m_right->m_polish = !frame->IsSourcePolish();
    // The views ran this in their constructors, before m_polish was known; running it again passes
    // the language on to the captions.
    m_left->OnInitialUpdate();
    m_right->OnInitialUpdate();
}

LRESULT CPhraseFrame::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    switch (message) {
    case WM_PHRASE_LAYOUT_READY:
        OnLayoutReady();
        return 0;
    case WM_PHRASE_FILL:
        Fill();
        return 0;
    case WM_PHRASE_REALIGN:
        Realign();
        return 0;
    case WM_LANGUAGE_CHANGED:
        OnLanguageChanged();
        return 0;
    default:
        return 0;
    }
}

void CPhraseFrame::PostMessage(UINT message)
{
    // The frame is the context object of the queued call, so Qt drops a message still waiting when
    // the frame is destroyed.
    QMetaObject::invokeMethod(this, [this, message] { SendMessage(message, 0, 0); }, Qt::QueuedConnection);
}

bool CPhraseFrame::OnCommand(UINT id)
{
    if (id != ID_PHRASE_CLOSE)
        return false;
    OnClose();
    return true;
}

bool CPhraseFrame::UpdateCommand(UINT id, bool& enabled)
{
    if (id == 57603) {
        // This state query also serves to set the title: as long as none has been set, each query
        // tries again.
        if (!m_titleSet)
            UpdateTitle();
        enabled = false;
        return true;
    }
    if (id == 57604) {
        enabled = false;
        return true;
    }
    return false;
}

void CPhraseFrame::ActivateFrame()
{
    if (m_childFrame)
        m_childFrame->EnablePanes(false);
    show();
    activateWindow();
    // The filling runs once the activation has finished.
    PostMessage(WM_PHRASE_LAYOUT_READY);
}

void CPhraseFrame::OnLayoutReady()
{
    // A window activated again keeps its text, since filling a second time would append the pairs
    // once more.
    if (!m_filled)
        SendMessage(WM_PHRASE_FILL, 0, 0);
    update();
}

void CPhraseFrame::Fill()
{
    if (!m_childFrame || !m_pairs || m_filled)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CPhraseEditCtrl& left = m_left->GetEdit();
    CPhraseEditCtrl& right = m_right->GetEdit();
    left.HideSelection(TRUE, TRUE);
    right.HideSelection(TRUE, TRUE);
    CEditColumn sourceColumn(left), translationColumn(right);
    for (size_t i = 0; i < m_pairs->size(); ++i) {
        CParagraph& p = *(*m_pairs)[i];
        p.m_reserved1 = p.m_reserved2 = 0;
        p.m_sourceColumnStart = left.GetTextLength();
        p.m_sourceText = FlattenSentence(m_childFrame->GetSourceText(p.m_sourceStart, p.m_sourceEnd));
        left.SetSel(p.m_sourceColumnStart, p.m_sourceColumnStart);
        left.ReplaceSel(p.m_sourceText, FALSE);
        // The end is read back from the edit, not computed from the text length, because the edit
        // may store line breaks in fewer characters than were passed in.
        p.m_sourceColumnEnd = left.GetTextLength();

        p.m_translationColumnStart = right.GetTextLength();
        p.m_translationText =
            FlattenSentence(m_childFrame->GetTranslationText(p.m_translationStart, p.m_translationEnd));
        right.SetSel(p.m_translationColumnStart, p.m_translationColumnStart);
        right.ReplaceSel(p.m_translationText, FALSE);
        p.m_translationColumnEnd = right.GetTextLength();

        // Each pair is padded before the next is inserted. The next one then starts at the current
        // end of both columns, on equal lines, and needs no shifting.
        AlignPhrasePairs(*m_pairs, sourceColumn, translationColumn, static_cast<int>(i), static_cast<int>(i) + 1);
    }
    m_filled = true;
    left.HideSelection(FALSE, TRUE);
    right.HideSelection(FALSE, TRUE);
    // Allows Realign to run; until now a resize of an edit had no positions to work with.
    m_left->m_ready = m_right->m_ready = true;
    QApplication::restoreOverrideCursor();
}

void CPhraseFrame::Realign()
{
    if (!m_left->m_ready || !m_right->m_ready || !m_pairs)
        return;
    CPhraseEditCtrl& left = m_left->GetEdit();
    CPhraseEditCtrl& right = m_right->GetEdit();
    left.HideSelection(TRUE, TRUE);
    right.HideSelection(TRUE, TRUE);
    CEditColumn sourceColumn(left), translationColumn(right);
    AlignPhrasePairs(*m_pairs, sourceColumn, translationColumn, 0, -1);
    left.HideSelection(FALSE, TRUE);
    right.HideSelection(FALSE, TRUE);
    // Brings the left column to the right one's first visible line: with 12 on the right and 9 on
    // the left it scrolls by 3.
    left.LineScroll(right.GetFirstVisibleLine() - left.GetFirstVisibleLine());
}

void CPhraseFrame::OnLanguageChanged()
{
    for (CPhraseView* view : {m_left, m_right}) {
        view->GetCaption().LoadStrings();
        view->GetCaption().update();
    }
    m_closeButton->setText(QStringLiteral("Zamknij"));
    // The suffix of the title comes from the interface texts, so the title is built anew.
    UpdateTitle();
}

void CPhraseFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_created)
        return;
    // Every resize restarts the timer, so OnTimer runs once, 200 ms after the last one. Until then
    // filled columns stay hidden and are not redrawn at each step.
    m_resizeTimer.start(kPhraseResizeDelayMs);
    if (m_filled)
        m_splitter->hide();
    if (isMinimized())
        return;
    const int w = event->size().width();
    const int h = event->size().height();
    // Centres the button in the bottom strip. With a height of 600, a strip of 48 and a button of
    // 24 its top is at 600 - 48 + 12 = 564, and the splitter gets the upper 552.
    m_closeButton->setGeometry((w - m_buttonWidth) / 2, h - m_stripHeight + (m_stripHeight - m_buttonHeight) / 2,
                               m_buttonWidth, m_buttonHeight);
    m_closeButton->show();
    m_splitter->setGeometry(0, 0, w, std::max(0, h - m_stripHeight));
    m_splitter->SetColumnInfo(0, std::max(0, w / 2), 10);
    m_splitter->RecalcLayout();
}

void CPhraseFrame::OnTimer(int id)
{
    if (id != kPhraseResizeTimerId)
        return;
    m_resizeTimer.stop();
    if (m_filled)
        m_splitter->show();
    m_splitter->update();
    // Both columns go back to the top, which also gives them a common position after the lines
    // have wrapped anew.
    m_right->GetEdit().OnVScroll(SB_TOP);
    m_left->GetEdit().OnVScroll(SB_TOP);
}

void CPhraseFrame::UpdateTitle()
{
    // Stays false without a child frame, so UpdateCommand tries again and SetFrameTitle is still
    // obeyed.
    m_titleSet = false;
    if (!m_childFrame)
        return;
    // The document's window in the multi-document area carries its title.
    const QWidget* holder = m_childFrame->parentWidget();
    const QString childTitle =
        holder && !holder->windowTitle().isEmpty() ? holder->windowTitle() : m_childFrame->windowTitle();
    const QString title = MakePhraseTitle(childTitle);
    if (windowTitle() != title)
        setWindowTitle(title);
    m_titleSet = true;
}

void CPhraseFrame::SetFrameTitle(const QString& title)
{
    if (!m_titleSet)
        setWindowTitle(title);
}

void CPhraseFrame::OnClose()
{
    if (m_closed)
        return;
    // Set before anything is closed: close() leads to closeEvent, which would otherwise call
    // OnClose again. It also makes a second Escape from another key handler harmless.
    m_closed = true;
    m_titleSet = false;
    // After the close only this local is used and no member, so the steps below do not depend on
    // the state of the frame.
    CChildFrame* child = m_childFrame;
    if (child)
        child->SetPhraseFrame(nullptr);
    // In the document area the sub-window closes with the frame; closing only
    // the frame would leave an empty sub-window behind. Within a close event
    // the close under way does it.
    if (!m_inCloseEvent) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget()))
            window->close();
        else
            close();
    }
    if (child) {
        // The panes come first, because Qt gives no keyboard focus to a disabled widget.
        child->EnablePanes(true);
        if (auto* childHolder = qobject_cast<QMdiSubWindow*>(child->parentWidget());
            childHolder && childHolder->mdiArea())
            childHolder->mdiArea()->setActiveSubWindow(childHolder);
        else
            child->activateWindow();
        child->setFocus();
    }
}

void CPhraseFrame::closeEvent(QCloseEvent* event)
{
    // A close begun by OnClose finds m_closed set and goes straight to the base class. One begun
    // by the window system runs OnClose here, with m_inCloseEvent keeping it from calling close()
    // a second time.
    if (!m_closed) {
        m_inCloseEvent = true;
        OnClose();
        m_inCloseEvent = false;
    }
    QWidget::closeEvent(event);
}

void CPhraseFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        OnClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CPhraseFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
}
