// The text pane: caption bar, rich edit, pane commands and context menus.
#include "SourceView.h"

#include "ChildFrame.h"
#include "CodePage.h"
#include "EngineOptions.h"
#include "InterfaceStrings.h"
#include "ShellUtils.h"

#include <QAction>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

QString ToQt(const CString& text)
{
    return QString::fromStdString(platform::ToUtf8(text.GetString()));
}

// Builds a QMenu from the item tree, runs it modally at a screen position and returns the id of
// the chosen item. A dismissed menu gives 0, the id that separators and popup parents carry, so
// callers can treat 0 as "nothing chosen".
UINT DefaultMenu(QWidget* owner, const std::vector<CPaneMenuItem>& items, QPoint screen)
{
    QMenu menu(owner);
    std::function<void(QMenu&, const std::vector<CPaneMenuItem>&)> fill = [&](QMenu& m,
                                                                               const std::vector<CPaneMenuItem>& list) {
        for (const CPaneMenuItem& item : list) {
            // The popup is tested before the id, because a popup parent is also built with id 0
            // and would otherwise turn into a separator.
            if (!item.popup.empty()) {
                QMenu* sub = m.addMenu(item.text);
                sub->setEnabled(item.enabled);
                fill(*sub, item.popup);
            } else if (item.id == 0) {
                m.addSeparator();
            } else {
                QAction* action = m.addAction(item.text);
                action->setData(item.id);
                action->setEnabled(item.enabled);
                // An item is made checkable only when it is checked; this has to precede
                // setChecked, which has no effect on an action that is not checkable.
                action->setCheckable(item.checked);
                action->setChecked(item.checked);
            }
        }
    };
    fill(menu, items);
    QAction* chosen = menu.exec(screen);
    return chosen ? chosen->data().toUInt() : 0;
}

CSourceView::MenuFn g_menu = &DefaultMenu;

// The program's printer: chosen in the page set-up and used by every print.
QPrinter& ApplicationPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

// Margins in hundredths of a millimetre (left, top, right, bottom).
void SetPrinterMargins(QPrinter& printer, const int margins[4])
{
    // Divided by 100.0 and not by 100, which would drop the fraction: 2540 becomes 25.4 mm.
    printer.setPageMargins(QMarginsF(margins[0] / 100.0, margins[1] / 100.0, margins[2] / 100.0, margins[3] / 100.0),
                           QPageLayout::Millimeter);
}

bool DefaultPageSetup(QWidget* parent, int margins[4])
{
    QPrinter& printer = ApplicationPrinter();
    // The dialog edits the printer's own page layout, so the margins go into the printer first and
    // are read back from it afterwards. On cancel the caller's array stays as it was.
    SetPrinterMargins(printer, margins);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Millimeter);
    // Rounded before the cast, since a product a hair below 2540 would otherwise be cut to 2539.
    margins[0] = static_cast<int>(std::lround(chosen.left() * 100));
    margins[1] = static_cast<int>(std::lround(chosen.top() * 100));
    margins[2] = static_cast<int>(std::lround(chosen.right() * 100));
    margins[3] = static_cast<int>(std::lround(chosen.bottom() * 100));
    return true;
}

CSourceView::PageSetupFn g_pageSetup = &DefaultPageSetup;

// The piece of a two-part string after its line break, in lower case with an
// upper-case first letter.
QString ShortLabel(const QString& text)
{
    // "Nie tłumacz tego wyrazu\nNie tłumacz" gives "Nie tłumacz". A text without a line break is
    // used whole.
    const int at = text.indexOf('\n');
    QString part = (at < 0 ? text : text.mid(at + 1)).toLower();
    if (!part.isEmpty())
        part[0] = part[0].toUpper();
    return part;
}

CPaneMenuItem Item(UINT id, const char* text)
{
    CPaneMenuItem item;
    item.id = id;
    item.text = QString::fromUtf8(text);
    return item;
}

CPaneMenuItem Separator()
{
    return CPaneMenuItem{};
}

// The editing items both menus end with.
void AppendEditItems(std::vector<CPaneMenuItem>& items)
{
    items.push_back(Item(ID_EDIT_CUT, "&Wytnij\tCtrl+X"));
    items.push_back(Item(ID_EDIT_COPY, "&Kopiuj\tCtrl+C"));
    items.push_back(Item(ID_EDIT_PASTE, "Wkl&ej\tCtrl+V"));
    items.push_back(Item(ID_EDIT_CLEAR, "&Usuń\tDel"));
    items.push_back(Separator());
    items.push_back(Item(ID_EDIT_SELECT_ALL, "Zaznacz &wszystko\tCtrl+A"));
    items.push_back(Separator());
    items.push_back(Item(ID_EDIT_FIND, "&Znajdź...\tCtrl+F"));
    items.push_back(Item(ID_EDIT_REPLACE, "Zamień...\tCtrl+H"));
    items.push_back(Separator());
    items.push_back(Item(ID_FORMAT_FONT, "&Czcionka..."));
}

// Enabled state of the items from the pane's command update.
void ApplyUpdates(const CSourceView& view, std::vector<CPaneMenuItem>& items)
{
    // Recurses into popups but leaves the enabled state of the popup's parent alone;
    // BuildTranslationMenu sets that one itself.
    for (CPaneMenuItem& item : items) {
        if (!item.popup.empty()) {
            ApplyUpdates(view, item.popup);
            continue;
        }
        if (item.id == 0)
            continue;
        bool enabled = true, checked = false;
        // For an id the pane does not know, UpdateCommand returns false and the item keeps the
        // state it was built with. The checked result is not used.
        if (view.UpdateCommand(item.id, enabled, checked))
            item.enabled = enabled;
    }
}

} // namespace

int MulDiv(int value, int numerator, int denominator)
{
    // Rounds to the nearest integer, halves away from zero.
    if (denominator == 0)
        return -1;
    // The product is formed in 64 bits because it can exceed an int: 2,000,000 * 1440 is
    // 2,880,000,000.
    const long long product = static_cast<long long>(value) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const long long p = product < 0 ? -product : product;
    const long long d = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
    // Adding half the divisor to the magnitude rounds it, and the sign is put back afterwards. For
    // 7 * 1 / 2 this is (7 + 1) / 2 = 4, and -7 gives -4.
    const long long r = (p + d / 2) / d;
    return static_cast<int>(negative ? -r : r);
}

int RoundToTens(int value)
{
    // Since the remainder keeps the sign, b is the multiple of ten nearer to zero and both signs
    // round alike: 14 gives 10, 15 gives 20, -14 gives -10 and -15 (m = -5, b = -10) gives -20.
    const int m = value % 10; // takes the sign of value
    const int b = value - m;
    if (m > 4)
        return b + 10;
    if (m > -5)
        return b;
    return b - 10;
}

void RoundRectToTens(int rect[4])
{
    for (int i = 0; i < 4; ++i)
        rect[i] = RoundToTens(rect[i]);
}

void ScaleRect(int rect[4], int numerator, int denominator)
{
    for (int i = 0; i < 4; ++i)
        rect[i] = MulDiv(rect[i], numerator, denominator);
}

QRect ComputePrintRect(const CPrinterPage& page, const int margins[4])
{
    // Device pixels become twips, 1440 to the inch: 4960 pixels at 600 per inch are 11904 twips.
    // The margins must already be in twips.
    const int W = MulDiv(page.physicalWidth, 1440, page.logPixelsX);
    const int H = MulDiv(page.physicalHeight, 1440, page.logPixelsY);
    const int X = MulDiv(page.offsetX, 1440, page.logPixelsX);
    const int Y = MulDiv(page.offsetY, 1440, page.logPixelsY);
    // Positions count from the corner of the printable area, not of the paper, so the unprintable
    // offset is taken off: a margin of 1440 with an offset of 240 gives 1200. A margin smaller
    // than the offset gives 0.
    const int left = std::max(0, margins[0] - X);
    const int top = std::max(0, margins[1] - Y);
    const int r = std::max(X, margins[2] - X);
    const int b = std::max(Y, margins[3] - Y);
    QRect rect;
    // setCoords stores the edges as given. QRect::width() is then right - left + 1, so use right()
    // and bottom() for the exact edges.
    rect.setCoords(left, top, W - X - r, H - Y - b);
    return rect;
}

// format lays out one page from the given position and returns where the next one starts. With 250
// characters and 100 to a page the starts are 0, 100 and 200, which makes 3 pages; an empty text
// has 0.
int CountPages(int textLength, const std::function<int(int)>& format)
{
    int pages = 0;
    int start = 0;
    while (start < textLength) {
        const int next = format(start);
        ++pages;
        // A page that takes no text would repeat for ever; it is counted once and ends the loop.
        if (next <= start)
            break;
        start = next;
    }
    return pages;
}

// Pages are numbered from 1. Each start is known only from formatting the page before it, so the
// search walks from the beginning. With 250 characters and 100 to a page, page 3 starts at 200,
// while page 4 and page 0 give -1.
int FindPageStart(int textLength, int page, const std::function<int(int)>& format)
{
    int count = 0;
    int start = 0;
    while (start < textLength) {
        if (++count == page)
            return start;
        const int next = format(start);
        if (next <= start)
            break;
        start = next;
    }
    return -1;
}

bool IsMissingFromUserDictionaries(const CTextSegment* segment, int languageId, CChildFrameOwner& owner)
{
    // With the user dictionaries switched off no word counts as missing, so this condition alone
    // cannot enable the word items of the translation menu.
    if (g_UserDictionariesOn == 0 || !segment)
        return false;
    return !owner.HasUserDictionaryEntry(segment->GetSourceText(), languageId);
}

// The view owns the caption and the edit and serves as the edit's host: edit notifications come
// back through OnEditMessage and OnEditSelChange. Both frame and document may be null, which is
// why the methods test them before use.
CSourceView::CSourceView(CChildFrame* frame, CTranslatorDoc* document, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_document(document)
{
    m_edit = new CTextEditCtrl(this, this, frame ? frame->GetMainFrame().GetTextEditFrame() : nullptr);
    m_edit->setObjectName(QString::number(IDC_PANE_EDIT));
    m_caption = new CPaneCaption(this, frame);
    m_caption->setObjectName(QString::number(IDC_PANE_CAPTION));
    m_edit->LimitText(0xFFFFFF);
    m_edit->SetEventMask(ENM_CHANGE | ENM_MOUSEEVENTS | ENM_SELCHANGE);
    // Double-clicks are delivered to the viewport of a Qt scroll area and not to the edit widget
    // itself, so eventFilter has to watch the viewport.
    m_edit->viewport()->installEventFilter(this);
}

CSourceView::~CSourceView()
{
    // The rich edit's viewport reports events to this view while it is torn
    // down: stop that before the edit goes.
    m_edit->viewport()->removeEventFilter(this);
    delete m_caption;
    m_caption = nullptr;
    // The edit is detached from its host first, so that its own destruction cannot call back into
    // a view that is already being taken apart.
    m_edit->SetHost(nullptr);
    delete m_edit;
    // eventFilter tests this pointer, so it must not keep the address of the deleted edit.
    m_edit = nullptr;
}

CChildFrameOwner& CSourceView::GetMainFrame() const
{
    // Dereferences m_frame without a test; callers make sure that the pane has a frame.
    return m_frame->GetMainFrame();
}

int CSourceView::GetCaptionHeight() const
{
    TEXTMETRIC metrics;
    GetSystemFontMetrics(metrics, const_cast<CSourceView*>(this));
    return static_cast<int>(metrics.tmHeight * 1.5);
}

void CSourceView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = GetCaptionHeight();
    const int w = event->size().width();
    m_caption->setGeometry(0, 0, w, h);
    // Three pixels stay free between caption and edit: a view 100 high with a caption of 25 puts
    // the edit at 28 with height 72. The lower bound of 0 covers a view shorter than its caption.
    m_edit->setGeometry(0, h + 3, w, std::max(0, event->size().height() - h - 3));
    m_caption->show();
    m_edit->show();
}

void CSourceView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    SetCaptionActive(true);
}

void CSourceView::SetCaptionActive(bool active)
{
    m_caption->SetActive(active);
}

// The filter sees the event before the edit does, so OnEditDoubleClick reads the selection as it
// stood before this double-click. The event is not consumed, and the edit still handles it
// afterwards.
bool CSourceView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_edit && watched == m_edit->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        UINT flags = 0;
        if (mouse->modifiers() & Qt::ShiftModifier)
            flags |= MK_SHIFT;
        if (mouse->modifiers() & Qt::ControlModifier)
            flags |= MK_CONTROL;
        if (mouse->button() == Qt::LeftButton)
            OnEditDoubleClick(flags);
    }
    return QWidget::eventFilter(watched, event);
}

LRESULT CSourceView::SendMain(UINT message)
{
    return m_frame ? GetMainFrame().SendMainFrameMessage(message, 0, 0) : 0;
}

// Carries out the pane's own commands and turns the others it knows into messages to the main
// frame. True means handled, even when nothing could be pasted or undone; false lets the menu
// functions offer the id to the frame next.
bool CSourceView::OnCommand(UINT id)
{
    switch (id) {
    case ID_EDIT_PASTE:
        if (m_edit->CanPaste(0))
            m_edit->Paste();
        return true;
    case ID_EDIT_COPY:
        m_edit->Copy();
        return true;
    case ID_EDIT_CUT:
        m_edit->Cut();
        return true;
    case ID_EDIT_UNDO:
        if (m_edit->CanUndo())
            m_edit->Undo();
        return true;
    case ID_EDIT_CLEAR:
        m_edit->ReplaceSel(CString(""), TRUE);
        return true;
    case ID_EDIT_SELECT_ALL:
        m_edit->SetSel(0, -1);
        return true;
    case ID_FORMAT_FONT:
        m_edit->OnFormatFont();
        return true;
    case ID_PAGE_SETUP:
        OnPageSetup();
        return true;
    case ID_EDIT_FIND:
        SendMain(WM_MAIN_FIND);
        return true;
    case ID_EDIT_REPLACE:
        SendMain(WM_MAIN_REPLACE);
        return true;
    case ID_DICTIONARY:
        SendMain(WM_MAIN_DICTIONARY);
        return true;
    case ID_TRANSLATE_ALL:
        SendMain(WM_MAIN_TRANSLATE_ALL);
        return true;
    case ID_TRANSLATE_SELECTION:
        SendMain(WM_MAIN_TRANSLATE_SELECTION);
        return true;
    case ID_TRANSLATE_CONTINUE:
        SendMain(WM_MAIN_CONTINUE);
        return true;
    case ID_RETRANSLATE_KEEP:
        SendMain(WM_MAIN_RETRANSLATE_KEEP);
        return true;
    case ID_RETRANSLATE_DISCARD:
        SendMain(WM_MAIN_RETRANSLATE_DISCARD);
        return true;
    default:
        // Ids 1 to 6 are reported as handled without any action, in step with UpdateCommand, which
        // shows them as enabled.
        return id >= 1 && id <= 6;
    }
}

// Returns true only when it has decided the state; otherwise enabled is left as the caller set it.
// Find, dictionary and the plain translate commands fall in that second group although OnCommand
// handles them, so their menu items keep their initial state.
bool CSourceView::UpdateCommand(UINT id, bool& enabled, bool& checked) const
{
    checked = false;
    LONG s = 0, e = 0;
    m_edit->GetSel(s, e);
    const bool readOnly = m_edit->GetReadOnly() != FALSE;
    const bool hasSelection = s != e;
    switch (id) {
    case ID_EDIT_PASTE:
        enabled = m_edit->CanPaste(0) && !readOnly;
        return true;
    case ID_EDIT_COPY:
        enabled = hasSelection;
        return true;
    case ID_EDIT_CUT:
    case ID_EDIT_CLEAR:
        enabled = hasSelection && !readOnly;
        return true;
    case ID_EDIT_UNDO:
        enabled = m_edit->CanUndo() && !readOnly;
        return true;
    case ID_EDIT_SELECT_ALL:
        enabled = m_edit->GetTextLength() > 0;
        return true;
    case ID_FORMAT_FONT:
        enabled = !(m_frame && m_frame->IsSentenceTracking()) && !readOnly;
        return true;
    case ID_RETRANSLATE_KEEP:
    case ID_RETRANSLATE_DISCARD:
        // Retranslation works on a known paragraph, so both commands are off when the selection
        // matches none in the translation.
        enabled = m_frame && m_frame->FindParagraphByTranslation(s, e) != nullptr;
        return true;
    default:
        if (id >= 1 && id <= 6) {
            enabled = true;
            return true;
        }
        return false;
    }
}

void CSourceView::OnActivateView(bool activate)
{
    SetCaptionActive(activate);
    if (activate) {
        m_edit->setFocus();
        // The title is left alone while the main frame is busy, even though this pane takes the
        // focus.
        if (!(m_frame && GetMainFrame().IsBusy()))
            UpdateDocumentTitle();
    }
}

void CSourceView::UpdateDocumentTitle()
{
    if (!m_document)
        return;
    m_document->SetTitle(m_sourcePane ? m_document->m_sourceName : m_document->m_translationName);
}

void CSourceView::OnTextChanged()
{
    if (m_document) {
        if (m_sourcePane) {
            // Only the step from unmodified to modified sets the flag and the title; further
            // typing skips both.
            if (m_document->m_sourceModified == 0) {
                m_document->m_sourceModified = 1;
                m_document->SetTitle(m_document->m_sourceName);
            }
        } else if (m_document->m_translationModified == 0) {
            m_document->m_translationModified = 1;
            m_document->SetTitle(m_document->m_translationName);
        }
    }
    if (m_frame) {
        // The paragraph ranges refer to the text as it was translated, so any edit, in either
        // pane, ends the translated state and sentence tracking. StreamIn turns the edit's events
        // off while it replaces the text.
        m_frame->ResetTranslation();
        m_frame->SetSentenceTracking(0);
    }
}

void CSourceView::RefreshCaptionDirection()
{
    m_caption->m_bSourcePane = m_sourcePane != 0;
    m_caption->m_bPolish = m_polish != 0;
    m_caption->SetState();
    m_caption->update();
}

void CSourceView::RefreshCaptionMode()
{
    m_caption->m_nManualMode = m_mode;
    m_caption->SetState();
    m_caption->update();
}

void CSourceView::RefreshCaptionTexts()
{
    m_caption->LoadStrings();
    m_caption->update();
}

void CSourceView::SetDictionaryState(int state)
{
    m_caption->DictionaryButton().SetDictionaryState(state ? 1 : 0);
}

CSourceView* CSourceView::GetSiblingPane() const
{
    if (!m_frame)
        return nullptr;
    // Any view that is not the frame's source pane gets the source pane as its sibling.
    return m_frame->GetSourcePane() == this ? m_frame->GetTranslationPane() : m_frame->GetSourcePane();
}

void CSourceView::NotifySelection(int start, int end)
{
    // Both positions travel in one parameter, the end in the upper half and the start in the lower
    // 16 bits: 5 to 10 is sent as 0x000A0005. The first parameter tells the frame which pane is
    // meant.
    if (m_frame)
        m_frame->SendMessage(WM_PANE_SELCHANGE, reinterpret_cast<WPARAM>(this),
                             static_cast<LPARAM>((static_cast<unsigned>(end) << 16) |
                                                 (static_cast<unsigned>(start) & 0xFFFF)));
}

void CSourceView::SetWordChoice(CTextSegment* sourceWord, CParagraph* paragraph, int meaningId, const void* meaning,
                                int kind)
{
    if (m_frame)
        m_frame->SetWordChoice(sourceWord, paragraph, meaningId, meaning, kind);
}

LRESULT CSourceView::OnEditMessage(CTextEditCtrl* edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)edit;
    switch (message) {
    case WM_EDIT_CHANGED:
        OnTextChanged();
        return 0;
    case WM_EDIT_SETFOCUS:
        SetCaptionActive(true);
        return 0;
    case WM_EDIT_KILLFOCUS:
        SetCaptionActive(false);
        return 0;
    case WM_LBUTTONDOWN:
        (void)wParam;
        OnEditMouseDown();
        return 0;
    case WM_RBUTTONUP: {
        // The cast to short keeps the sign: 0xFFFF is -1, a point just left of the edit, and not
        // 65535.
        const int x = static_cast<short>(lParam & 0xFFFF);
        const int y = static_cast<short>((lParam >> 16) & 0xFFFF);
        if (m_sourcePane)
            ShowSourceMenu(x, y);
        else
            ShowTranslationMenu(x, y);
        return 0;
    }
    default:
        return 0;
    }
}

void CSourceView::OnEditSelChange(CTextEditCtrl* edit, const CHARRANGE& range)
{
    (void)edit;
    NotifySelection(range.cpMin, range.cpMax);
}

void CSourceView::OnEditMouseDown()
{
    if (m_frame && GetMainFrame().GetActiveTextView() != this)
        m_frame->SetActivePane(this);
}

void CSourceView::OnEditDoubleClick(UINT keyFlags)
{
    // Shift or Ctrl with a double-click in the translation pane is a shortcut for retranslating
    // the sentence without its changes. The test for m_frame must stay ahead of the GetMainFrame
    // call below.
    if (!(keyFlags & (MK_SHIFT | MK_CONTROL)) || m_sourcePane || !m_frame)
        return;
    if (GetMainFrame().IsBusy() || !m_frame->m_translated)
        return;
    LONG s = 0, e = 0;
    m_edit->GetSel(s, e);
    if (m_frame->FindParagraphByTranslation(s, e))
        GetMainFrame().SendMainFrameMessage(WM_MAIN_RETRANSLATE_DISCARD, 0, 0);
}

std::vector<CPaneMenuItem> CSourceView::BuildSourceMenu() const
{
    std::vector<CPaneMenuItem> items;
    items.push_back(Item(ID_DICTIONARY, "&Słownik...\tF11"));
    items.push_back(Separator());
    items.push_back(Item(ID_TRANSLATE_ALL, "&Tłumacz cały tekst"));
    items.push_back(Item(ID_TRANSLATE_SELECTION, "Tłumacz &zaznaczenie"));
    items.push_back(Item(ID_TRANSLATE_CONTINUE, "Kontynuuj tłumaczenie"));
    items.push_back(Separator());
    items.push_back(Item(ID_TRANSLATE_ALL_DOCUMENTS, "Tłumacz wszystkie dokumenty"));
    items.push_back(Separator());
    AppendEditItems(items);
    ApplyUpdates(*this, items);
    return items;
}

// First finds the paragraph, output segment and source word at the end of the selection, then
// builds the items from them. The findings go out through context, because
// RunTranslationMenuCommand needs the same word and paragraph after the menu has closed. When
// nothing is found, both word items are disabled.
std::vector<CPaneMenuItem> CSourceView::BuildTranslationMenu(CTranslationMenuContext& context) const
{
    context = CTranslationMenuContext{};
    const bool translated = m_frame && m_frame->m_translated;
    const bool tracking = m_frame && m_frame->IsSentenceTracking();
    const bool busy = m_frame && GetMainFrame().IsBusy();
    const bool speaking = m_frame && GetMainFrame().IsSpeechRunning();

    LONG s = 0, e = 0;
    m_edit->GetSel(s, e);
    if (translated && !tracking) {
        const CParagraphList& list = m_frame->GetParagraphList();
        for (size_t i = 0; i < list.size(); ++i) {
            CParagraph* p = list[i];
            // Both ends count as inside and the first match wins: with ranges 0-20 and 20-45,
            // position 20 belongs to the first paragraph.
            if (p->m_translationStart <= e && e <= p->m_translationEnd) {
                context.paragraph = p;
                context.paragraphIndex = static_cast<int>(i);
                context.segment = p->FindOutputSegmentAtTranslation(e);
                if (context.segment)
                    context.sourceWord = p->FindSourceWordAt(context.segment->m_sourceStart);
                break;
            }
        }
    }
    context.word = context.segment ? context.segment->GetSourceText() : CString("");
    // The word is source text, not the text shown in this pane, so it is looked up as English when
    // m_polish is set and as Polish otherwise.
    const int language = m_polish ? kPaneLanguageEnglish : kPaneLanguagePolish;
    context.never = m_frame && GetMainFrame().IsInNotTranslatedSets(context.word, language);
    if (context.segment && context.sourceWord && context.paragraph &&
        context.paragraph->m_state == CParagraph::stateTranslated) {
        // One of the four conditions is enough. The last two keep the items available for a word
        // that is already marked, so that its mark can be taken off again.
        context.allowed = !context.segment->HasNoIds() ||
                          (m_frame && IsMissingFromUserDictionaries(context.segment, language, GetMainFrame())) ||
                          context.never || context.sourceWord->GetChoice() == CTextSegment::choiceKeepUntranslated;
    }
    const QString quoted = QStringLiteral(" \"") + ToQt(context.word) + QStringLiteral("\"");

    std::vector<CPaneMenuItem> items;
    items.push_back(Item(ID_DICTIONARY, "&Słownik...\tF11"));
    items.push_back(Separator());

    CPaneMenuItem dont = Item(ID_DONT_TRANSLATE, "");
    dont.text = ShortLabel(InterfaceText::Ui("Nie tłumacz tego wyrazu\nNie tłumacz")) + quoted;
    // A word on the "never" list cannot also be switched here; only the item below can change it.
    // The ID_MENU_ ids are set on enabled items alone, and ShowTranslationMenu acts on those.
    if (context.allowed && !context.never) {
        dont.id = ID_MENU_DONT_TRANSLATE;
        dont.checked = context.sourceWord->GetChoice() == CTextSegment::choiceKeepUntranslated;
    } else {
        dont.enabled = false;
    }
    CPaneMenuItem never = Item(ID_NEVER_TRANSLATE, "");
    never.text = ShortLabel(InterfaceText::Ui("Nigdy nie tłumacz tego wyrazu\nNigdy nie tłumacz")) + quoted;
    if (context.allowed) {
        never.id = ID_MENU_NEVER_TRANSLATE;
        never.checked = context.never;
    } else {
        never.enabled = false;
    }
    items.push_back(dont);
    items.push_back(never);

    CPaneMenuItem retranslate = Item(0, "&Tłumacz ponownie zdanie");
    retranslate.popup.push_back(Item(ID_RETRANSLATE_KEEP, "&Z uwzglednieniem zmian"));
    retranslate.popup.push_back(Item(ID_RETRANSLATE_DISCARD, "&Nie uwzgledniajac zmian"));
    items.push_back(retranslate);
    items.push_back(Separator());
    AppendEditItems(items);
    ApplyUpdates(*this, items);
    // Applied after the updates: the word items and the popup keep their state.
    items[2] = dont;
    // These positions follow the order of the push_back calls: 0 dictionary, 1 separator, 2 and 3
    // the word items, 4 the retranslate popup. An item inserted before them shifts the indexes.
    items[3] = never;
    items[4].enabled = translated && !busy && !speaking && m_frame && m_frame->FindParagraphByTranslation(s, e);
    return items;
}

void CSourceView::ShowSourceMenu(int x, int y)
{
    const std::vector<CPaneMenuItem> items = BuildSourceMenu();
    m_edit->viewport()->update();
    const UINT chosen = g_menu(this, items, m_edit->viewport()->mapToGlobal(QPoint(x, y)));
    // The command is offered to the pane, then to the frame, and goes to the main frame only when
    // both have declined it.
    if (chosen != 0 && !OnCommand(chosen) && m_frame && !m_frame->OnCommand(chosen))
        GetMainFrame().SendMainFrameMessage(0x111 /* WM_COMMAND */, chosen, 0);
}

void CSourceView::ShowTranslationMenu(int x, int y)
{
    CTranslationMenuContext context;
    const std::vector<CPaneMenuItem> items = BuildTranslationMenu(context);
    m_edit->viewport()->update();
    const UINT chosen = g_menu(this, items, m_edit->viewport()->mapToGlobal(QPoint(x, y)));
    // The smallest id of the menu is that of its first item (the dictionary).
    UINT smallest = items.front().id;
    for (const CPaneMenuItem& item : items)
        if (item.id > 0 && item.id < smallest)
            smallest = item.id;
    if (chosen == 0)
        return;
    // These two need the word and paragraph found while the menu was built, so they bypass the
    // OnCommand chain, which carries only an id.
    if (chosen == ID_MENU_NEVER_TRANSLATE || chosen == ID_MENU_DONT_TRANSLATE) {
        RunTranslationMenuCommand(chosen, context);
        return;
    }
    if (chosen >= smallest && !OnCommand(chosen) && m_frame && !m_frame->OnCommand(chosen))
        GetMainFrame().SendMainFrameMessage(0x111 /* WM_COMMAND */, chosen, 0);
}

// Both commands are toggles: "never" adds the word to the lists or removes it and saves them,
// "don't" sets or clears the choice on this one source word. Either way the paragraph is
// translated again so that the text shows the new rule, and the selection is brought back in step
// afterwards. An unknown id or a missing source word returns before that.
void CSourceView::RunTranslationMenuCommand(UINT id, const CTranslationMenuContext& context)
{
    if (!m_frame)
        return;
    CChildFrameOwner& owner = GetMainFrame();
    if (id == ID_MENU_NEVER_TRANSLATE) {
        if (owner.IsNotTranslatedWord(context.word))
            owner.RemoveNotTranslatedWord(context.word);
        else
            owner.AddNotTranslatedWord(context.word);
        owner.SaveNotTranslatedLists();
    } else if (id == ID_MENU_DONT_TRANSLATE) {
        if (!context.sourceWord)
            return;
        const int kind = context.sourceWord->GetChoice() == CTextSegment::choiceKeepUntranslated ? 0 : 1;
        SetWordChoice(context.sourceWord, context.paragraph, 0, nullptr, kind);
    } else {
        return;
    }
    owner.TranslateParagraph(context.paragraphIndex, false);
    m_frame->ResyncSelection();
    m_frame->m_translationReset = 1;
}

UINT CSourceView::RunMenu(QWidget* owner, const std::vector<CPaneMenuItem>& items, QPoint screen)
{
    return g_menu(owner, items, screen);
}

void CSourceView::SetMenuFunction(MenuFn fn)
{
    // Null restores the built-in menu, so g_menu can be called without a test. The function is
    // shared by all panes.
    g_menu = fn ? fn : &DefaultMenu;
}

void CSourceView::SetPageSetupFunction(PageSetupFn fn)
{
    g_pageSetup = fn ? fn : &DefaultPageSetup;
}

void CSourceView::OnPageSetup()
{
    if (!m_frame)
        return;
    int margins[4];
    GetMainFrame().GetPageMargins(margins);
    // Twips become hundredths of a millimetre and are rounded to tenths of a millimetre, so the
    // dialog starts with even values. 1417 twips give 2499, then 2500, and convert back to 1417.
    ScaleRect(margins, 2540, 1440);
    RoundRectToTens(margins);
    // A cancelled dialog returns here, before SetPageMargins, and the stored margins stay
    // unchanged.
    if (!g_pageSetup(this, margins))
        return;
    RoundRectToTens(margins);
    ScaleRect(margins, 1440, 2540);
    GetMainFrame().SetPageMargins(margins);
}

void CSourceView::OnFilePrint(bool preview, const int marginsTwips[4])
{
    QPrinter& printer = ApplicationPrinter();
    int margins[4] = {marginsTwips[0], marginsTwips[1], marginsTwips[2], marginsTwips[3]};
    // Works on a copy because the caller's margins are const and stay in twips.
    ScaleRect(margins, 2540, 1440);
    SetPrinterMargins(printer, margins);
    printer.setDocName(m_document ? QStringFromCp1250(m_sourcePane ? m_document->m_sourceName
                                                                    : m_document->m_translationName)
                                  : QString());
    QTextDocument* text = m_edit->document();
    if (preview) {
        QPrintPreviewDialog dialog(&printer, this);
        // The preview asks for its pages through this signal and can do so more than once, so the
        // whole document is printed to the given target each time.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [text](QPrinter* target) { text->print(target); });
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, this);
    // The dialog offers "selection" only when there is one, which keeps the fragment printed below
    // from being empty.
    if (m_edit->textCursor().hasSelection())
        dialog.setOption(QAbstractPrintDialog::PrintSelection);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (printer.printRange() == QPrinter::Selection) {
        // Only the selection: a document of the selected fragment.
        QTextDocument fragment;
        QTextCursor cursor(&fragment);
        cursor.insertFragment(m_edit->textCursor().selection());
        fragment.print(&printer);
        return;
    }
    text->print(&printer);
}

bool CSourceView::GetModify() const
{
    return m_edit->GetModify() != FALSE;
}

void CSourceView::SetModify(bool modified)
{
    m_edit->SetModify(modified ? TRUE : FALSE);
}

void CSourceView::GetSel(int& start, int& end) const
{
    LONG s = 0, e = 0;
    m_edit->GetSel(s, e);
    start = s;
    end = e;
}

void CSourceView::SetSel(int start, int end)
{
    m_edit->SetSel(start, end);
}

void CSourceView::Activate()
{
    if (m_frame)
        m_frame->SetActivePane(this);
    else
        m_edit->setFocus();
}

// Replaces the whole text. RTF is tested first, then UTF-8, and other data is taken as the
// program's own 8-bit text. The edit's events are off meanwhile, so that loading does not count as
// an edit by the user.
void CSourceView::StreamIn(const std::string& data, int format)
{
    // A new text: the paragraph ranges no longer match it.
    const BOOL previous = m_edit->EnableEvents(FALSE);
    if (format & SF_RTF) {
        m_edit->SetRtfText(CString(data));
    } else if (IsUtf8TextFormat(static_cast<UINT>(format))) {
        // Unicode text keeps the characters code page 1250 has not.
        QTextCursor cursor(m_edit->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size())));
        // Without this, Undo would bring back the text that was there before loading.
        m_edit->document()->clearUndoRedoStacks();
        m_edit->setTextCursor(QTextCursor(m_edit->document()));
    } else {
        m_edit->SetWindowText(CString(data));
    }
    // Restores the earlier state instead of simply enabling events, so a caller that had already
    // turned them off keeps them off.
    m_edit->EnableEvents(previous);
    if (m_frame && !m_frame->GetParagraphList().empty())
        m_frame->DeleteParagraphs();
}

std::string CSourceView::StreamOut(int format) const
{
    // Taken from the Qt text directly, because GetWindowText returns a CString, whose code page
    // lacks many Unicode characters.
    if (IsUtf8TextFormat(static_cast<UINT>(format))) {
        const QByteArray utf8 = m_edit->toPlainText().toUtf8();
        return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
    }
    CString text = (format & SF_RTF) ? const_cast<CTextEditCtrl*>(m_edit)->GetRtfText() : m_edit->GetWindowText();
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

void CSourceView::ClearSelection()
{
    m_edit->Clear();
}
