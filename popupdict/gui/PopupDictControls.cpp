// The search field, word list, entry view and history menu.
#include "PopupDictControls.h"

#include "CodePage.h"
#include "DictionaryFiles.h"
#include "PopupDictLogic.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

// Turns keys, clicks and scrolling into lookups: the search field passes its navigation keys to
// the word list, which reports the chosen word by rowChosen, and the entry view reports a clicked
// translation by translationClicked. The word list works with indexes into the whole lexicon list,
// and Fill makes items for a few rows of it, so each view change goes through Fill. The entry view
// keeps the records of the shown entry, and both clicks and the pointer shape depend on their text
// positions. Dictionary text is code page 1250 and passes through the two converters here on its
// way to and from Qt.
QString FromCp1250(const std::string& text) { return QString::fromStdString(platform::ToUtf8(text)); }
std::string ToCp1250(const QString& text) { return platform::FromUtf16(text.toStdU16String()); }

CSearchEdit::CSearchEdit(QWidget* parent) : QLineEdit(parent) {}

void CSearchEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        emit escapePressed();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Without a list set, these keys fall through to the line edit's own handling.
        if (m_list) {
            m_list->HandleKey(event->key());
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

CWordListBox::CWordListBox(QWidget* parent) : QListWidget(parent)
{
    // The built-in bars would span just the few real items, so both stay hidden and m_scroll
    // stands in for the vertical one.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("34545"));
    // actionTriggered reports the user's actions and not setValue, so Fill can move the bar
    // without starting another scroll. For a drag the new place is in sliderPosition, as value is
    // updated only after this signal.
    connect(m_scroll, &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: Scroll(static_cast<int>(ListScroll::LineUp)); break;
        case QAbstractSlider::SliderSingleStepAdd: Scroll(static_cast<int>(ListScroll::LineDown)); break;
        case QAbstractSlider::SliderPageStepSub: Scroll(static_cast<int>(ListScroll::PageUp)); break;
        case QAbstractSlider::SliderPageStepAdd: Scroll(static_cast<int>(ListScroll::PageDown)); break;
        case QAbstractSlider::SliderToMinimum: Scroll(static_cast<int>(ListScroll::Top)); break;
        case QAbstractSlider::SliderToMaximum: Scroll(static_cast<int>(ListScroll::Bottom)); break;
        case QAbstractSlider::SliderMove:
            Scroll(static_cast<int>(ListScroll::Thumb), m_scroll->sliderPosition());
            break;
        default: break;
        }
    });
    UpdateVisibleRows();
}

// Must run again whenever the size changes. Both lower limits of 1 matter: the first prevents a
// division by zero, the second keeps one row in a very low window. The right margin keeps the rows
// from lying under m_scroll.
void CWordListBox::UpdateVisibleRows()
{
    const int itemHeight = std::max(1, fontMetrics().height() + 2);
    m_visibleRows = std::max(1, viewport()->height() / itemHeight);
    const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_scroll->setGeometry(width() - w - frameWidth(), frameWidth(), w, height() - 2 * frameWidth());
    setViewportMargins(0, 0, w, 0);
}

// Keeps both pointers without copying, so the lexicon and the word list must stay alive until the
// next call. A negative selectedIndex shows the list from its start with nothing selected, and
// EmitSelected then sends no signal.
void CWordListBox::SetContent(const std::vector<uint32_t>* lexicon, CWordList* words, int selectedIndex)
{
    m_lexicon = lexicon;
    m_words = words;
    m_selected = selectedIndex;
    m_scroll->setRange(0, GetCount());
    Fill(selectedIndex < 0 ? 0 : selectedIndex, false);
    EmitSelected();
}

std::string CWordListBox::GetRowText(int index) const
{
    if (!m_lexicon || !m_words || index < 0 || index >= GetCount())
        return {};
    return GetDisplayForm(*m_words, (*m_lexicon)[static_cast<size_t>(index)]);
}

// Items are rebuilt from scratch, so no item pointer may be used across a call. With
// selectFirstRow the first row shown becomes the selection; otherwise m_selected stays even when
// it is out of view, and its highlight returns once its row is shown again.
int CWordListBox::Fill(int first, bool selectFirstRow)
{
    setUpdatesEnabled(false);
    clear();
    const int n = GetCount();
    if (n == 0) {
        setUpdatesEnabled(true);
        return 0;
    }
    const CRowRange r = VisibleRowRange(first, n, m_visibleRows);
    int selectedRow = -1;
    for (int i = r.start; i < r.stop && i < n; ++i) {
        auto* item = new QListWidgetItem(FromCp1250(GetRowText(i)), this);
        // The lexicon index travels with the item, so a click finds its word without knowing
        // m_first.
        item->setData(Qt::UserRole, i);
        if (i == m_selected)
            selectedRow = i - r.start;
    }
    m_first = r.start;
    m_scroll->blockSignals(true);
    m_scroll->setRange(0, n);
    m_scroll->setValue(r.start);
    m_scroll->blockSignals(false);
    if (selectFirstRow) {
        setCurrentRow(0);
        m_selected = r.start;
    } else if (selectedRow >= 0) {
        setCurrentRow(selectedRow);
    }
    setUpdatesEnabled(true);
    return r.start;
}

// Ignores an index outside the list. With m_first 100, index 103 just moves the highlight to row 3
// if that row is shown; an index out of view refills the rows from there. Sends no rowChosen,
// which is left to the caller.
void CWordListBox::SelectIndex(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    m_selected = index;
    if (index >= m_first && index < m_first + count())
        setCurrentRow(index - m_first);
    else
        Fill(index, true);
}

void CWordListBox::EmitSelected()
{
    if (m_selected >= 0 && m_selected < GetCount())
        emit rowChosen(FromCp1250(GetRowText(m_selected)));
}

// Moves the view and not the selection, so the search text stays as it is. thumb is the dragged
// position and is passed on with every action.
void CWordListBox::Scroll(int action, int thumb)
{
    const int n = GetCount();
    const int target = ListScrollTarget(static_cast<ListScroll>(action), m_first, n, m_visibleRows, thumb);
    // The check below goes by the start really shown, not by target: with 100 entries and 10 rows,
    // a drag that ends on 89 is moved on to 90.
    const int shown = Fill(target, false);
    // Dragging onto the last full page shows its last row whole.
    if (static_cast<ListScroll>(action) == ListScroll::Thumb && n - m_visibleRows == shown + 1)
        Fill(shown + 1, false);
}

// Enter sends the selected word again. Up on the first entry and Down on the last return early, so
// no repeated rowChosen follows.
void CWordListBox::HandleKey(int key)
{
    const int n = GetCount();
    if (n == 0)
        return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        break;
    case Qt::Key_PageUp:
        // The selection moves before the rows are refilled, so Fill can highlight it at once;
        // SelectIndex then covers a selection outside the new rows. With 10 rows, selection 25
        // becomes 15, and 4 becomes 0.
        m_selected = std::max(0, m_selected - m_visibleRows);
        Fill(std::max(0, m_first - m_visibleRows), false);
        SelectIndex(m_selected);
        break;
    case Qt::Key_PageDown:
        // No selection (-1) counts as 0 here, and the last entry is the limit: with 100 entries
        // and 10 rows, 95 goes to 99.
        m_selected = std::min(n - 1, std::max(0, m_selected) + m_visibleRows);
        Fill(m_first + m_visibleRows, false);
        SelectIndex(m_selected);
        break;
    case Qt::Key_Up:
        if (m_selected <= 0)
            return;
        if (m_selected == m_first)
            Fill(m_first - 1, false);
        SelectIndex(m_selected - 1);
        break;
    case Qt::Key_Down:
        if (m_selected >= n - 1)
            return;
        // On the last full row the view first moves by one, so the selection goes on line by line.
        // With m_first 20 and 10 rows, this happens from index 29 on; otherwise SelectIndex could
        // refill the list with the new word on top.
        if (m_selected >= m_first + m_visibleRows - 1)
            Fill(m_first + 1, false);
        SelectIndex(m_selected + 1);
        break;
    default:
        return;
    }
    EmitSelected();
}

// The row count must be renewed before Fill, which uses it to choose the rows.
void CWordListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    UpdateVisibleRows();
    Fill(m_first, false);
}

void CWordListBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        HandleKey(event->key());
        return;
    default:
        // The base class does not see these keys, so the list's own type-ahead search stays out.
        // The event lives only during this call, so a receiver must use it directly and not
        // through a queued connection.
        emit keyForSearch(event);
    }
}

void CWordListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidgetItem* item = itemAt(event->position().toPoint());
    if (!item)
        return;
    // Read before the Fill below, which deletes the item.
    m_selected = item->data(Qt::UserRole).toInt();
    // A click on the partly visible row below the last full one scrolls it into view.
    if (row(item) >= m_visibleRows)
        Fill(m_first + 1, false);
    SelectIndex(m_selected);
    EmitSelected();
}

// One line per event, however large the turn.
void CWordListBox::wheelEvent(QWheelEvent* event)
{
    Scroll(static_cast<int>(event->angleDelta().y() > 0 ? ListScroll::LineUp : ListScroll::LineDown));
}

// The sign of the stored height is dropped: -16 and 16 both give 16 pixels, and 0 gives 1. A
// weight of 0 or less becomes 400, and the others are held within the 1 to 1000 that Qt accepts.
QFont FontFromLogFont(const CPopupLogFont& f)
{
    QFont font(FromCp1250(f.faceName));
    font.setPixelSize(std::max(1, std::abs(f.height)));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight <= 0 ? 400 : f.weight, 1, 1000)));
    font.setItalic(f.italic != 0);
    font.setUnderline(f.underline != 0);
    font.setStrikeOut(f.strikeOut != 0);
    return font;
}

QTextCharFormat CharFormatFrom(const CPopupCharFormat& c)
{
    QTextCharFormat f;
    f.setFontFamilies({FromCp1250(c.faceName)});
    // Twips are twentieths of a point: 240 gives 12 points. The limit keeps the size above zero.
    f.setFontPointSize(std::max(1.0, c.height / 20.0));
    f.setFontWeight((c.effects & CPopupCharFormat::kEffectBold) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.effects & CPopupCharFormat::kEffectItalic);
    f.setFontUnderline(c.effects & CPopupCharFormat::kEffectUnderline);
    f.setFontStrikeOut(c.effects & CPopupCharFormat::kEffectStrikeOut);
    // Red is in the lowest byte: 0x00FF8000 gives red 0, green 0x80, blue 0xFF.
    f.setForeground(QColor(c.color & 0xFF, (c.color >> 8) & 0xFF, (c.color >> 16) & 0xFF));
    return f;
}

CEntryView::CEntryView(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus); // the keyboard focus stays where it was
    const CPopupFonts defaults = CPopupFonts::Defaults();
    SetFormats(defaults.word, defaults.part, defaults.trans);
}

// The order is the numbering of CEntryRun::format, which ShowEntry uses as an index. Text already
// shown keeps its old look until the next ShowEntry.
void CEntryView::SetFormats(const CPopupCharFormat& word, const CPopupCharFormat& part, const CPopupCharFormat& trans)
{
    m_formats[0] = word;
    m_formats[1] = part;
    m_formats[2] = trans;
}

// Records go together with the text, or a click in the empty view could still hit an old
// translation.
void CEntryView::Clear()
{
    m_records.clear();
    clear();
}

void CEntryView::ShowEntry(CDictionarySet& set, const std::vector<uint32_t>& ids, bool approximate,
                           bool englishToPolish, bool englishInterface)
{
    setUpdatesEnabled(false);
    clear();
    m_records = CollectEntryRecords(set, ids);
    const std::vector<CEntryRun> runs = RenderEntry(m_records, approximate, englishToPolish, englishInterface);
    QTextCursor cursor(document());
    for (const CEntryRun& run : runs) {
        // The view keeps one character per line break, as the layout counts them.
        std::string text;
        text.reserve(run.text.size());
        for (size_t i = 0; i < run.text.size(); ++i) {
            // Drops the '\r' of a "\r\n" pair, so "a\r\nb" takes 3 positions. Keeping it would
            // shift the text after it away from the positions in the records, and clicks would hit
            // the wrong translation.
            if (run.text[i] == '\r' && i + 1 < run.text.size() && run.text[i + 1] == '\n')
                continue;
            text += run.text[i];
        }
        cursor.insertText(FromCp1250(text), CharFormatFrom(m_formats[run.format]));
    }
    // The view's own cursor is pushed to the end by the inserted text; a long entry should show
    // its beginning.
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
    setUpdatesEnabled(true);
}

// Returns an index into m_records and selects that translation in the text. A receiver of the
// signal may show another entry at once; the returned index then still refers to the former
// records.
int CEntryView::ClickAt(int position)
{
    const int hit = HitTestEntry(m_records, position);
    if (hit < 0)
        return -1;
    QTextCursor c(document());
    c.setPosition(m_records[hit].start);
    c.setPosition(m_records[hit].end, QTextCursor::KeepAnchor);
    setTextCursor(c);
    emit translationClicked(FromCp1250(m_records[hit].translation));
    return hit;
}

// The base class finishes its own mouse handling first, since it could otherwise undo the
// selection made by ClickAt. A drag released over a translation counts as a click too.
void CEntryView::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        ClickAt(cursorForPosition(event->position().toPoint()).position());
}

// The base class is not called, so dragging does not select text.
void CEntryView::mouseMoveEvent(QMouseEvent* event)
{
    const int position = cursorForPosition(event->position().toPoint()).position();
    viewport()->setCursor(HitTestEntry(m_records, position) >= 0 ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

CHistoryMenu::CHistoryMenu(const QFont& font, QWidget* parent) : QMenu(parent) { setFont(font); }

void CHistoryMenu::AddItem(int id, const QString& text)
{
    QAction* a = addAction(text);
    // The command id is kept as the action's data, where the code that handles the chosen action
    // can read it.
    a->setData(id);
}
