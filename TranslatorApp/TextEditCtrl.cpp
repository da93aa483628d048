// The text panes' rich edit: rich-edit operations on QTextEdit, the
// notification switch, RTF streams and the messages to host and main frame.
#include "TextEditCtrl.h"

#include "CodePage.h"
#include "FindReplace.h"
#include "Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// The character set of a run is kept as a property of its format.
constexpr int kCharSetProperty = QTextFormat::UserProperty + 1250;
// Stream blocks and the most a stream-in reads.
constexpr LONG kStreamBlock = 4096;
// 268,435,456 bytes. StreamIn checks it after each appended block, so the data can pass it by less
// than one block, and the byte count still fits the LONG it returns.
constexpr qsizetype kMaxStreamIn = 256 * 1024 * 1024;

QString FromCp1250(const CString& text)
{
    const std::u16string u = platform::ToUtf16(text.str());
    return QString::fromStdU16String(u);
}

// The pane's paragraph and line separators become the single bytes "\r" and "\v" before the
// code-page conversion. Each then takes one byte in engine text and one position in the pane,
// which ScanWideChars counts on when it skips them.
CString ToCp1250(const QString& text)
{
    QString t = text;
    t.replace(QChar(0x2029), QChar('\r'));
    t.replace(QChar(0x2028), QChar('\v'));
    return CString(platform::FromUtf16(t.toStdU16String()));
}

// Rich-edit line ends ("\r\n", "\r", "\n") become paragraph separators.
QString PaneText(const CString& text)
{
    // The pair has to go first: replacing "\r" and "\n" singly would turn "a\r\nb" into three
    // paragraphs with an empty one in the middle instead of two.
    QString t = FromCp1250(text);
    t.replace(QStringLiteral("\r\n"), QString(QChar(0x2029)));
    t.replace(QChar('\r'), QChar(0x2029));
    t.replace(QChar('\n'), QChar(0x2029));
    return t;
}

// Red sits in the lowest byte and blue in the third: red 0x11, green 0x22, blue 0x33 give
// 0x00332211. QColorOf unpacks the same order, so the two must change together.
DWORD ColorRefOf(const QColor& c)
{
    return static_cast<DWORD>(c.red()) | (static_cast<DWORD>(c.green()) << 8) | (static_cast<DWORD>(c.blue()) << 16);
}

QColor QColorOf(DWORD c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// One run's format as a CHARFORMAT with every field filled.
CHARFORMAT ToCharFormat(const QTextCharFormat& f, const QFont& defaultFont)
{
    // The code below only ors bits into dwEffects and copies at most size - 1 bytes of the face
    // name, so it depends on a new CHARFORMAT starting out zeroed.
    CHARFORMAT cf;
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_SIZE | CFM_FACE |
                CFM_COLOR | CFM_CHARSET | CFM_OFFSET;
    if (f.fontWeight() >= QFont::Bold)
        cf.dwEffects |= CFE_BOLD;
    if (f.fontItalic())
        cf.dwEffects |= CFE_ITALIC;
    if (f.fontUnderline())
        cf.dwEffects |= CFE_UNDERLINE;
    if (f.fontStrikeOut())
        cf.dwEffects |= CFE_STRIKEOUT;
    // A run without a brush of its own is reported as automatic colour, not as black, so that
    // writing the format back does not pin a colour onto the text.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        cf.crTextColor = ColorRefOf(f.foreground().color());
    else
        cf.dwEffects |= CFE_AUTOCOLOR;
    // A run that names no size shows in the document's default font, so that size is reported for
    // it. Heights are twentieths of a point and the 0.5 rounds: 12 points give 240, 10.5 give 210.
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : defaultFont.pointSizeF();
    cf.yHeight = static_cast<LONG>(points * 20 + 0.5);
    // value(0) yields an empty string when the run names no family, and the default font's family
    // is then used.
    QString family = f.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = defaultFont.family();
    const std::string face = platform::FromUtf16(family.toStdU16String());
    std::strncpy(cf.szFaceName, face.c_str(), sizeof(cf.szFaceName) - 1);
    cf.bCharSet = f.hasProperty(kCharSetProperty) ? static_cast<BYTE>(f.intProperty(kCharSetProperty)) : 1;
    return cf;
}

// Only fields named in dwMask become properties of the result. A caller can therefore merge it
// into existing text and leave the attributes that were not named as they are.
QTextCharFormat ToQtFormat(const CHARFORMAT& cf)
{
    QTextCharFormat f;
    if (cf.dwMask & CFM_BOLD)
        f.setFontWeight((cf.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    if (cf.dwMask & CFM_ITALIC)
        f.setFontItalic((cf.dwEffects & CFE_ITALIC) != 0);
    if (cf.dwMask & CFM_UNDERLINE)
        f.setFontUnderline((cf.dwEffects & CFE_UNDERLINE) != 0);
    if (cf.dwMask & CFM_STRIKEOUT)
        f.setFontStrikeOut((cf.dwEffects & CFE_STRIKEOUT) != 0);
    if ((cf.dwMask & CFM_SIZE) && cf.yHeight > 0)
        f.setFontPointSize(cf.yHeight / 20.0);
    if ((cf.dwMask & CFM_FACE) && cf.szFaceName[0]) {
        // The face field may be filled to its last byte without a terminator. The buffer is one
        // byte longer and zeroed, so the copied name ends in any case.
        char face[sizeof(cf.szFaceName) + 1] = {};
        std::memcpy(face, cf.szFaceName, sizeof(cf.szFaceName));
        f.setFontFamilies(QStringList{FromCp1250(CString(face))});
    }
    if (cf.dwMask & CFM_COLOR) {
        // On this fresh format the call leaves no foreground property, and a merge of the result
        // cannot remove a colour. SetSelectionCharFormat takes the colour away itself for that
        // reason.
        if (cf.dwEffects & CFE_AUTOCOLOR)
            f.clearForeground();
        else
            f.setForeground(QColorOf(cf.crTextColor));
    }
    if (cf.dwMask & CFM_CHARSET)
        f.setProperty(kCharSetProperty, static_cast<int>(cf.bCharSet));
    return f;
}

// Mouse key flags as window messages carry them.
WPARAM KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// Packs y into the high word and x into the low one. The masks keep a negative coordinate inside
// its own 16 bits: x = -1, y = 5 gives 0x0005FFFF.
LPARAM PointParam(QPoint p)
{
    return static_cast<LPARAM>((static_cast<DWORD>(p.y() & 0xFFFF) << 16) | static_cast<DWORD>(p.x() & 0xFFFF));
}

// Opens the font dialog preset from cf and writes the choice back into it. When the user cancels,
// cf is left untouched, so the caller must look at the result before applying it. Colour and
// character set pass through unchanged.
bool DefaultFontDialog(QWidget* parent, CHARFORMAT& cf)
{
    QFont font(FromCp1250(CString(std::string(cf.szFaceName, strnlen(cf.szFaceName, sizeof(cf.szFaceName))))));
    if (cf.yHeight > 0)
        font.setPointSizeF(cf.yHeight / 20.0);
    font.setBold((cf.dwEffects & CFE_BOLD) != 0);
    font.setItalic((cf.dwEffects & CFE_ITALIC) != 0);
    font.setUnderline((cf.dwEffects & CFE_UNDERLINE) != 0);
    font.setStrikeOut((cf.dwEffects & CFE_STRIKEOUT) != 0);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (!ok)
        return false;
    const std::string face = platform::FromUtf16(chosen.family().toStdU16String());
    // strncpy below writes at most size - 1 bytes. Clearing the whole field first guarantees the
    // final terminator.
    std::memset(cf.szFaceName, 0, sizeof(cf.szFaceName));
    std::strncpy(cf.szFaceName, face.c_str(), sizeof(cf.szFaceName) - 1);
    cf.yHeight = static_cast<LONG>(chosen.pointSizeF() * 20 + 0.5);
    // Of the old effects only the automatic-colour bit survives, since the dialog offers no
    // colour. The other effects are rebuilt from the chosen font, so one that was switched off
    // there really goes away.
    DWORD effects = cf.dwEffects & CFE_AUTOCOLOR;
    if (chosen.bold())
        effects |= CFE_BOLD;
    if (chosen.italic())
        effects |= CFE_ITALIC;
    if (chosen.underline())
        effects |= CFE_UNDERLINE;
    if (chosen.strikeOut())
        effects |= CFE_STRIKEOUT;
    cf.dwEffects = effects;
    cf.dwMask |= CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_FACE;
    return true;
}

// One pointer shared by all panes; CTextEditCtrl::SetFontDialog swaps it, and null there brings
// the default back, so OnFormatFont can call it without a check.
CTextEditCtrl::FontDialogFn g_fontDialog = &DefaultFontDialog;

// Stream callbacks over a CString: out appends each block, in consumes the
// string from its front.
DWORD StreamOutToString(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done)
{
    // The cookie is the address of the caller's string, which has to stay alive until StreamOut
    // returns.
    auto* target = reinterpret_cast<CString*>(cookie);
    target->str().append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(std::max<LONG>(count, 0)));
    *done = count;
    return 0;
}

DWORD StreamInFromString(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done)
{
    auto* source = reinterpret_cast<CString*>(cookie);
    // Hands out what is left, up to the block size. A string of 10,000 bytes goes out as 4096,
    // 4096 and 1808, and the next call reports 0, which StreamIn takes as the end.
    const LONG n = std::min<LONG>(source->GetLength(), std::max<LONG>(count, 0));
    if (n > 0) {
        std::memcpy(buffer, source->GetString(), static_cast<size_t>(n));
        source->str().erase(0, static_cast<size_t>(n));
    }
    *done = n;
    return 0;
}

} // namespace

// ---------------------------------------------------------------- CRichEditCtrl

CRichEditCtrl::CRichEditCtrl(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    setUndoRedoEnabled(true);
    // Before anything that reads positions hears of the change.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { OnContentsChange(position, removed, added); });
    connect(this, &QTextEdit::textChanged, this, [this] { OnTextChanged(); });
    // One caret move can raise both signals connected below. Comparing with the last known range
    // lets OnSelectionChanged run once per real change, and not for a signal that leaves the range
    // as it was.
    auto selection = [this] {
        CHARRANGE now;
        GetSel(now);
        if (now.cpMin == m_lastSel.cpMin && now.cpMax == m_lastSel.cpMax)
            return;
        m_lastSel = now;
        OnSelectionChanged();
    };
    connect(this, &QTextEdit::cursorPositionChanged, this, selection);
    connect(this, &QTextEdit::selectionChanged, this, selection);
}

CRichEditCtrl::~CRichEditCtrl() = default;

// Appends to out, in ascending order, the characters whose engine byte count differs from their
// UTF-16 unit count. The offset is the pane position of the text's first unit, and the stored
// extra is bytes minus units: one unit that takes five bytes gives 4. Positions are converted
// between the two counts from these entries alone.
void CRichEditCtrl::ScanWideChars(const QString& text, int offset, std::vector<WideChar>& out)
{
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The paragraph and line separators of a selection are one byte
        // ("\r", "\v") in engine text.
        if (c < 0x80 || c == 0x2029 || c == 0x2028)
            continue;
        int units = 1;
        char32_t code = c;
        // A surrogate pair is one character of two units, so both halves are judged together.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            units = 2;
        } else if (QChar::isSurrogate(c)) {
            continue;  // a lone half becomes one byte ('?')
        }
        const int bytes = platform::EngineLength(code);
        if (bytes != units)
            out.push_back({offset + i, offset + i + units, bytes - units});
        // Steps over the low half of a pair; the loop's own increment covers the first unit.
        i += units - 1;
    }
}

// Batches nest, and only the outermost call opens the edit block. While one is open
// OnContentsChange does nothing, so code that edits the text has to report its change through
// TrackChange itself, as ReplaceSel and Clear do.
void CRichEditCtrl::BeginEditBatch()
{
    if (m_editBatchDepth++ > 0)
        return;
    m_editBatch = QTextCursor(document());
    m_editBatch.beginEditBlock();
}

void CRichEditCtrl::EndEditBatch()
{
    // A call without a matching BeginEditBatch is ignored, and an inner one only lowers the depth.
    if (m_editBatchDepth == 0 || --m_editBatchDepth > 0)
        return;
    // The block's end reports all its changes as one; they are tracked already.
    m_closingEditBatch = true;
    // contentsChange is raised from inside this call, when the depth is already back at 0. The
    // flag around it keeps OnContentsChange from applying the batch's changes a second time.
    m_editBatch.endEditBlock();
    m_closingEditBatch = false;
    m_editBatch = QTextCursor();
}

void CRichEditCtrl::OnContentsChange(int position, int removed, int added)
{
    if (m_editBatchDepth > 0 || m_closingEditBatch)
        return;
    TrackChange(position, removed, added);
}

// Updates the wide-character list for one edit without rescanning the document. The arguments are
// pane positions; position and removed describe the text before the edit. The list stays sorted
// and free of overlaps, which the binary searches here and in the conversions need. The document
// must already hold the new text, because the added part is read back from it.
void CRichEditCtrl::TrackChange(int position, int removed, int added)
{
    // No list has been built yet, so nothing can be out of date; WideChars will scan the whole
    // text when it is first needed.
    if (!m_wideKnown)
        return;
    m_wideSumsKnown = false;
    // The wide characters the change touched go, those after it move, and the
    // added text is scanned; a surrogate pair split by the change is seen
    // whole by scanning one character more on each side.
    const int from = std::max(0, position - 1);
    // In old positions. With position 10, 2 units removed and 5 added, from is 9, to is 13 and
    // delta is 3: entries reaching into 9..13 are dropped, those starting at 13 or later move by
    // 3, and the new text is scanned from 9 to 16.
    const int to = position + removed + 1;
    auto first = std::lower_bound(m_wide.begin(), m_wide.end(), from,
                                  [](const WideChar& w, int p) { return w.after <= p; });
    auto last = std::lower_bound(first, m_wide.end(), to, [](const WideChar& w, int p) { return w.start < p; });
    const int delta = added - removed;
    for (auto it = last; it != m_wide.end(); ++it) {
        it->start += delta;
        it->after += delta;
    }
    // Widened to the full extent of the dropped entries, so that a pair only partly inside the
    // stretch is read whole again and not lost.
    const int scanFrom = std::min(from, first != m_wide.end() ? first->start : from);
    const int scanTo = std::max(to + delta, last != m_wide.begin() && last != first ? std::prev(last)->after + delta : 0);
    const auto at = m_wide.erase(first, last);
    // characterCount includes the final paragraph mark, which is not a position a cursor can pass.
    // The clamps below need the limit because the scan reaches one unit beyond the change.
    const int length = std::max(0, document()->characterCount() - 1);
    QTextCursor c(document());
    c.setPosition(std::clamp(scanFrom, 0, length));
    c.setPosition(std::clamp(scanTo, 0, length), QTextCursor::KeepAnchor);
    std::vector<WideChar> found;
    ScanWideChars(c.selectedText(), c.selectionStart(), found);
    // Only those inside the scanned stretch that are not already kept.
    const int keptBefore = at != m_wide.begin() ? std::prev(at)->after : -1;
    // INT_MAX and the -1 above stand for no neighbour on that side, so nothing is filtered out
    // there.
    const int keptAfter = at != m_wide.end() ? at->start : INT_MAX;
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const WideChar& w) { return w.start < keptBefore || w.after > keptAfter; }),
                found.end());
    // Inserting at the gap left by the erase keeps the list in order.
    m_wide.insert(at, found.begin(), found.end());
}

// Gives the up-to-date list, building it and its running sums only when needed. The two have
// separate flags: an edit patches the list in TrackChange but merely marks the sums stale. Callers
// that read m_wideSums must call this first.
const std::vector<CRichEditCtrl::WideChar>& CRichEditCtrl::WideChars() const
{
    if (!m_wideKnown) {
        m_wide.clear();
        ScanWideChars(document()->toPlainText(), 0, m_wide);
        m_wideKnown = true;
        m_wideSumsKnown = false;
    }
    if (!m_wideSumsKnown) {
        m_wideSums.resize(m_wide.size());
        // Each sum is the shift that holds from the end of that character on: extras of 4, -1 and
        // 4 give the sums 4, 3 and 7.
        LONG sum = 0;
        for (size_t i = 0; i < m_wide.size(); ++i)
            m_wideSums[i] = sum += m_wide[i].extra;
        m_wideSumsKnown = true;
    }
    return m_wide;
}

// Converts a pane position to engine bytes by adding the extras of the wide characters that end at
// or before it. With one such character at 3..4 and an extra of 4, position 3 stays 3 and position
// 4 becomes 8.
LONG CRichEditCtrl::EngineFromPane(int pane) const
{
    const std::vector<WideChar>& wide = WideChars();
    if (wide.empty())
        return pane;
    const auto after = std::upper_bound(wide.begin(), wide.end(), pane,
                                        [](int p, const WideChar& w) { return p < w.after; });
    return pane + (after == wide.begin() ? 0 : m_wideSums[static_cast<size_t>(after - wide.begin()) - 1]);
}

// The inverse of EngineFromPane. With a character at 3..4 and an extra of 4, engine position 8
// gives 4, while 5, 6 and 7 lie inside its bytes and give 3, so a cursor never lands within it.
int CRichEditCtrl::PaneFromEngine(LONG engine) const
{
    const std::vector<WideChar>& wide = WideChars();
    if (wide.empty())
        return static_cast<int>(engine);
    // The wide characters that end at or before the position, in engine
    // bytes: the one k ends at after + sums[k].
    size_t lo = 0, hi = wide.size();
    // Finds the first character whose end lies beyond the position. The ends in engine bytes rise
    // along the list, which makes the halving valid.
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (wide[mid].after + m_wideSums[mid] <= engine)
            lo = mid + 1;
        else
            hi = mid;
    }
    int pane = static_cast<int>(engine - (lo == 0 ? 0 : m_wideSums[lo - 1]));
    // Inside a character's mark: the position before the character.
    if (lo < wide.size() && pane > wide[lo].start)
        pane = wide[lo].start;
    return pane;
}

// In engine bytes, without the final paragraph mark that characterCount includes; an empty
// document gives 0. It is the upper limit for the positions the other methods accept.
LONG CRichEditCtrl::GetTextLength() const
{
    return EngineFromPane(std::max(0, document()->characterCount() - 1));
}

CString CRichEditCtrl::GetWindowText() const
{
    return GetTextRangeRaw(0, -1);
}

// Replaces the whole text, forgets the undo history and puts the caret at the start. It leaves the
// tracking of wide characters to contentsChange, which is ignored during an edit batch, so it
// belongs outside one.
void CRichEditCtrl::SetWindowText(const CString& text)
{
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    c.insertText(PaneText(text));
    document()->clearUndoRedoStacks();
    QTextCursor start(document());
    setTextCursor(start);
}

// A selection over an engine range. A negative end, or one past the text, means the end of the
// text, and start is pulled into range.
QTextCursor CRichEditCtrl::RangeCursor(LONG start, LONG end) const
{
    const LONG length = GetTextLength();
    if (end < 0 || end > length)
        end = length;
    start = std::clamp<LONG>(start, 0, length);
    QTextCursor c(document());
    c.setPosition(PaneFromEngine(start));
    c.setPosition(PaneFromEngine(end), QTextCursor::KeepAnchor);
    return c;
}

CString CRichEditCtrl::GetTextRangeRaw(LONG start, LONG end) const
{
    // Read block by block, as a cursor's selected text (blocks joined by
    // paragraph separators): a cursor would lay the block out to find its x.
    const LONG length = GetTextLength();
    if (end < 0 || end > length)
        end = length;
    start = std::clamp<LONG>(start, 0, length);
    // An empty or reversed range gives an empty string; unlike SetSel, the ends are not swapped.
    if (end <= start)
        return CString();
    // The engine counts code-page bytes; the pane counts UTF-16 units.
    start = PaneFromEngine(start);
    end = PaneFromEngine(end);
    QString text;
    text.reserve(end - start);
    // The condition is <= so that a range ending just behind a separator still reaches the next
    // block, which contributes that separator. In "ab", "cd" the range 1..4 gives "b\rc" and 1..3
    // gives "b\r".
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        const int from = block.position();
        const QString blockText = block.text();
        if (from > start)
            text += QChar::ParagraphSeparator;
        const int begin = std::max<int>(start - from, 0);
        const int stop = std::min<int>(end - from, static_cast<int>(blockText.size()));
        if (stop > begin)
            text += QStringView(blockText).mid(begin, stop - begin);
        // The range ends within this block's text or right at its end, so the separator behind it
        // is not part of the result.
        if (from + blockText.size() >= end)
            break;
    }
    return ToCp1250(text);
}

// In engine bytes, with start <= end whichever end of the selection the caret is at; both are
// equal when nothing is selected.
void CRichEditCtrl::GetSel(LONG& start, LONG& end) const
{
    const QTextCursor c = SelCursor();
    start = EngineFromPane(c.selectionStart());
    end = EngineFromPane(c.selectionEnd());
}

void CRichEditCtrl::GetSel(CHARRANGE& range) const
{
    GetSel(range.cpMin, range.cpMax);
}

// Positions are engine bytes. A negative start drops the selection, and a negative or too large
// end means the end of the text, so (0, -1) selects everything. Reversed ends are swapped, which
// leaves the caret at the higher one.
void CRichEditCtrl::SetSel(LONG start, LONG end)
{
    const LONG length = GetTextLength();
    QTextCursor c = SelCursor();
    if (start < 0) {
        // no selection: the caret stays where the selection ends
        c.setPosition(c.selectionEnd());
        SetSelCursor(c);
        return;
    }
    if (end < 0 || end > length)
        end = length;
    start = std::min(start, length);
    if (start > end)
        std::swap(start, end);
    // A detached selection is never drawn: inside an edit block the cursor
    // skips working out its place on the line, which lays the block out.
    if (m_detached)
        c.beginEditBlock();
    c.setPosition(PaneFromEngine(start));
    c.setPosition(PaneFromEngine(end), QTextCursor::KeepAnchor);
    if (m_detached)
        c.endEditBlock();
    SetSelCursor(c);
}

void CRichEditCtrl::SetSel(const CHARRANGE& range)
{
    SetSel(range.cpMin, range.cpMax);
}

// Replaces the selection and leaves the caret behind the new text. With canUndo FALSE undo is
// switched off for the insertion, and Qt then also clears the history, so earlier edits can no
// longer be undone either.
void CRichEditCtrl::ReplaceSel(const CString& text, BOOL canUndo)
{
    QTextCursor c = SelCursor();
    const bool undo = document()->isUndoRedoEnabled();
    if (!canUndo)
        document()->setUndoRedoEnabled(false);
    // Taken before the insertion, which collapses the selection. TrackChange needs the old extent.
    const int from = c.selectionStart();
    const int removed = c.selectionEnd() - from;
    c.insertText(PaneText(text));
    // During a batch contentsChange is ignored, so the change is reported here. Outside one the
    // signal does it, and reporting twice would shift the stored positions twice.
    if (m_editBatchDepth > 0)
        TrackChange(from, removed, c.position() - from);
    if (!canUndo)
        document()->setUndoRedoEnabled(undo);
    SetSelCursor(c);
}

void CRichEditCtrl::Clear()
{
    // Works like ReplaceSel with an empty text, except that the removal can be undone.
    QTextCursor c = SelCursor();
    const int from = c.selectionStart();
    const int removed = c.selectionEnd() - from;
    c.removeSelectedText();
    if (m_editBatchDepth > 0)
        TrackChange(from, removed, 0);
    SetSelCursor(c);
}

void CRichEditCtrl::SetReadOnly(BOOL readOnly)
{
    setReadOnly(readOnly != FALSE);
}

BOOL CRichEditCtrl::GetReadOnly() const
{
    return isReadOnly() ? TRUE : FALSE;
}

void CRichEditCtrl::HideSelection(BOOL hide, BOOL permanent)
{
    (void)permanent;
    // Without this test a second hide or show would rebuild the palette for nothing.
    if (m_bHideSelection == hide)
        return;
    m_bHideSelection = hide;
    QPalette p = palette();
    if (hide) {
        // The selection stays set and is only drawn in the pane's ordinary colours, so GetSel
        // still returns it while it is hidden.
        p.setColor(QPalette::Highlight, p.color(QPalette::Base));
        p.setColor(QPalette::HighlightedText, p.color(QPalette::Text));
    } else {
        // An empty palette removes the overrides and lets the widget inherit its colours again. It
        // would also remove any other colour set on this pane's palette.
        p = QPalette();
    }
    setPalette(p);
}

void CRichEditCtrl::LimitText(LONG limit)
{
    // Zero or less stores 0xFFFFFF, that is 16,777,215.
    m_nLimit = limit <= 0 ? 0xFFFFFF : limit;
}

BOOL CRichEditCtrl::CanUndo() const
{
    return document()->isUndoAvailable() ? TRUE : FALSE;
}

void CRichEditCtrl::Undo()
{
    undo();
}

void CRichEditCtrl::EmptyUndoBuffer()
{
    document()->clearUndoRedoStacks();
}

BOOL CRichEditCtrl::GetModify() const
{
    return document()->isModified() ? TRUE : FALSE;
}

void CRichEditCtrl::SetModify(BOOL modified)
{
    document()->setModified(modified != FALSE);
}

namespace {

// A block that has not been laid out has no lines yet and counts as one. The line methods all use
// this count, so their numbering agrees.
int BlockLines(const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    const int n = layout ? layout->lineCount() : 0;
    return n > 0 ? n : 1;
}

} // namespace

int CRichEditCtrl::GetLineCount() const
{
    int lines = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines += BlockLines(b);
    return lines;
}

// Zero-based line number, counting wrapped lines. If the first block wraps into 3 lines, the first
// line of the second block is 3. A negative position asks for the line of the visible caret.
int CRichEditCtrl::LineFromChar(LONG position) const
{
    if (position < 0)
        position = EngineFromPane(textCursor().position());
    position = PaneFromEngine(std::min(position, GetTextLength()));
    int line = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        // length() includes the block's separator, so the position right behind the last letter
        // still belongs to this block.
        if (position < b.position() + b.length()) {
            const QTextLayout* layout = b.layout();
            if (layout && layout->lineCount() > 0) {
                const QTextLine l = layout->lineForTextPosition(position - b.position());
                if (l.isValid())
                    line += l.lineNumber();
            }
            return line;
        }
        line += BlockLines(b);
    }
    return std::max(0, line - 1);
}

// The engine position where a line begins, the counterpart of LineFromChar. A negative line means
// the caret's line, and a line past the last one gives -1.
LONG CRichEditCtrl::LineIndex(int line) const
{
    if (line < 0)
        line = LineFromChar(-1);
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const int n = BlockLines(b);
        if (line < n) {
            const QTextLayout* layout = b.layout();
            if (layout && layout->lineCount() > 0)
                return EngineFromPane(b.position() + layout->lineAt(line).textStart());
            return EngineFromPane(b.position());
        }
        // From here on the number is relative to the next block.
        line -= n;
    }
    return -1;
}

// The first line whose bottom edge lies below the top of the view, so a line that is only partly
// scrolled out still counts as visible.
int CRichEditCtrl::GetFirstVisibleLine() const
{
    const int top = verticalScrollBar()->value();
    QAbstractTextDocumentLayout* docLayout = document()->documentLayout();
    int line = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        // The block's rectangle is in document coordinates, but the lines' rectangles are relative
        // to their block, hence the addition of rect.top() below.
        const QRectF rect = docLayout->blockBoundingRect(b);
        const QTextLayout* layout = b.layout();
        const int n = BlockLines(b);
        for (int i = 0; i < n; ++i) {
            double bottom = rect.bottom();
            if (layout && layout->lineCount() > i)
                bottom = rect.top() + layout->lineAt(i).rect().bottom();
            if (bottom > top)
                return line + i;
        }
        line += n;
    }
    return std::max(0, line - 1);
}

void CRichEditCtrl::LineScroll(int lines)
{
    const int target = std::max(0, GetFirstVisibleLine() + lines);
    QAbstractTextDocumentLayout* docLayout = document()->documentLayout();
    int line = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const int n = BlockLines(b);
        if (target < line + n) {
            const QRectF rect = docLayout->blockBoundingRect(b);
            const QTextLayout* layout = b.layout();
            double y = rect.top();
            if (layout && layout->lineCount() > target - line)
                y += layout->lineAt(target - line).rect().top();
            verticalScrollBar()->setValue(static_cast<int>(y));
            return;
        }
        line += n;
    }
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// Compares the runs of the selection. Format takes the values of the first run, and dwMask keeps
// only the bits of attributes that are the same in all of them. Bold 12 point text followed by
// plain 10 point text returns bold and 240, but with CFM_BOLD and CFM_SIZE cleared. Callers must
// check the mask before trusting a value.
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& format) const
{
    const QTextCursor sel = SelCursor();
    const QFont defaultFont = document()->defaultFont();
    const int start = sel.selectionStart();
    const int end = sel.selectionEnd();
    // With nothing selected the caret's format is returned under its full mask.
    if (start == end) {
        format = ToCharFormat(sel.charFormat(), defaultFont);
        return format.dwMask;
    }
    bool first = true;
    DWORD mask = 0;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The first and last blocks can hold runs that lie wholly outside the selection.
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            const CHARFORMAT cf = ToCharFormat(f.charFormat(), defaultFont);
            if (first) {
                format = cf;
                mask = cf.dwMask;
                first = false;
                continue;
            }
            // The differing effect bits are used directly as mask bits, which relies on each CFE_
            // effect having the same value as its CFM_ flag. Colour is compared apart because it
            // also depends on crTextColor.
            const DWORD differ = cf.dwEffects ^ format.dwEffects;
            mask &= ~(differ & (CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED));
            if (differ & CFE_AUTOCOLOR || cf.crTextColor != format.crTextColor)
                mask &= ~CFM_COLOR;
            if (cf.yHeight != format.yHeight)
                mask &= ~CFM_SIZE;
            if (std::strncmp(cf.szFaceName, format.szFaceName, sizeof(cf.szFaceName)) != 0)
                mask &= ~CFM_FACE;
            if (cf.bCharSet != format.bCharSet)
                mask &= ~CFM_CHARSET;
        }
    }
    // A selection holding nothing but paragraph ends has no runs, so the cursor's own format
    // stands in.
    if (first)
        format = ToCharFormat(sel.charFormat(), defaultFont);
    else
        format.dwMask = mask;
    return format.dwMask;
}

// Applies the fields named in the mask to the selection, or to the text inserted next when nothing
// is selected.
BOOL CRichEditCtrl::SetSelectionCharFormat(const CHARFORMAT& format)
{
    const QTextCharFormat f = ToQtFormat(format);
    // A merge only adds properties: the automatic colour must take the text's own colour away.
    const bool autoColor = (format.dwMask & CFM_COLOR) && (format.dwEffects & CFE_AUTOCOLOR);
    QTextCursor c = SelCursor();
    if (c.hasSelection()) {
        c.mergeCharFormat(f);
        if (autoColor) {
            // Setting a format splits and merges the block's fragments, which
            // invalidates a fragment iterator: the pieces are collected first.
            struct Piece {
                int from;
                int to;
                QTextCharFormat format;
            };
            std::vector<Piece> pieces;
            const int start = c.selectionStart();
            const int end = c.selectionEnd();
            for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fragment = it.fragment();
                    const int from = std::max(start, fragment.position());
                    const int to = std::min(end, fragment.position() + fragment.length());
                    // Runs without a colour of their own already show the automatic one and need
                    // no change.
                    if (from >= to || !fragment.charFormat().hasProperty(QTextFormat::ForegroundBrush))
                        continue;
                    // The piece gets its complete own format back minus the colour. The merge
                    // above has already run, so the copy includes the newly set attributes.
                    QTextCharFormat own = fragment.charFormat();
                    own.clearForeground();
                    pieces.push_back({from, to, own});
                }
            }
            // Setting formats changes no text, so the positions collected above stay valid
            // throughout this loop.
            for (const Piece& p : pieces) {
                QTextCursor piece(document());
                piece.setPosition(p.from);
                piece.setPosition(p.to, QTextCursor::KeepAnchor);
                piece.setCharFormat(p.format);
            }
        }
    } else if (m_detached) {
        // The format of what is inserted at the detached caret next.
        QTextCharFormat current = m_detachedCursor.charFormat();
        current.merge(f);
        if (autoColor)
            current.clearForeground();
        m_detachedCursor.setCharFormat(current);
    } else {
        QTextCharFormat current = currentCharFormat();
        current.merge(f);
        if (autoColor)
            current.clearForeground();
        setCurrentCharFormat(current);
    }
    return TRUE;
}

// Detaching gives the selection methods a cursor of their own, starting from the visible
// selection, so that positions can be set without moving the visible caret. Attaching again makes
// that cursor the visible selection. Repeating the current state does nothing, so calls do not
// nest.
void CRichEditCtrl::DetachSelection(bool detach)
{
    if (detach == m_detached)
        return;
    if (detach) {
        m_detachedCursor = textCursor();
        m_detached = true;
    } else {
        m_detached = false;
        setTextCursor(m_detachedCursor);
        m_detachedCursor = QTextCursor();
    }
}

// Changes the font used by text that sets no font of its own. Only face, size and the four effects
// are applied; a colour or character set in the mask has no effect here.
BOOL CRichEditCtrl::SetDefaultCharFormat(const CHARFORMAT& format)
{
    QFont font = document()->defaultFont();
    if ((format.dwMask & CFM_FACE) && format.szFaceName[0])
        font.setFamily(FromCp1250(CString(std::string(format.szFaceName, strnlen(format.szFaceName, sizeof(format.szFaceName))))));
    if ((format.dwMask & CFM_SIZE) && format.yHeight > 0)
        font.setPointSizeF(format.yHeight / 20.0);
    if (format.dwMask & CFM_BOLD)
        font.setBold((format.dwEffects & CFE_BOLD) != 0);
    if (format.dwMask & CFM_ITALIC)
        font.setItalic((format.dwEffects & CFE_ITALIC) != 0);
    if (format.dwMask & CFM_UNDERLINE)
        font.setUnderline((format.dwEffects & CFE_UNDERLINE) != 0);
    if (format.dwMask & CFM_STRIKEOUT)
        font.setStrikeOut((format.dwEffects & CFE_STRIKEOUT) != 0);
    document()->setDefaultFont(font);
    return TRUE;
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& format) const
{
    // An empty run format makes ToCharFormat take face and size from the default font.
    format = ToCharFormat(QTextCharFormat(), document()->defaultFont());
    return format.dwMask;
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& format) const
{
    const Qt::Alignment a = SelCursor().blockFormat().alignment();
    // An alignment that is neither centred, right nor justified is reported as left.
    format.dwMask = PFM_ALIGNMENT;
    format.wAlignment = (a & Qt::AlignHCenter) ? PFA_CENTER
                        : (a & Qt::AlignRight) ? PFA_RIGHT
                        : (a & Qt::AlignJustify) ? PFA_JUSTIFY
                                                 : PFA_LEFT;
    return format.dwMask;
}

BOOL CRichEditCtrl::SetParaFormat(const PARAFORMAT& format)
{
    if (!(format.dwMask & PFM_ALIGNMENT))
        return TRUE;
    Qt::Alignment a = Qt::AlignLeft;
    if (format.wAlignment == PFA_CENTER)
        a = Qt::AlignHCenter;
    else if (format.wAlignment == PFA_RIGHT)
        a = Qt::AlignRight;
    else if (format.wAlignment == PFA_JUSTIFY)
        a = Qt::AlignJustify;
    QTextCursor c = SelCursor();
    QTextBlockFormat bf;
    bf.setAlignment(a);
    // The merge reaches every paragraph the selection touches and leaves their other paragraph
    // properties alone.
    c.mergeBlockFormat(bf);
    return TRUE;
}

void CRichEditCtrl::Copy()
{
    copy();
}

void CRichEditCtrl::Cut()
{
    cut();
}

void CRichEditCtrl::Paste()
{
    paste();
}

BOOL CRichEditCtrl::CanPaste(UINT format) const
{
    (void)format;
    return canPaste() ? TRUE : FALSE;
}

// Writes the text, or the visible selection with SFF_SELECTION, to the callback in blocks of at
// most 4096 bytes and returns the number of bytes it took. An error code from the callback ends
// the output and is left in dwError.
LONG CRichEditCtrl::StreamOut(UINT format, EDITSTREAM& stream)
{
    stream.dwError = 0;
    if (!stream.pfnCallback)
        return 0;
    QByteArray data;
    const QTextCursor sel = textCursor();
    const bool selection = (format & SFF_SELECTION) != 0;
    // These are pane positions, as WriteRtf is given them; the plain-text branch converts them to
    // the engine bytes GetTextRangeRaw takes. An end of -1 stands for the end of the text.
    const int start = selection ? sel.selectionStart() : 0;
    const int end = selection ? sel.selectionEnd() : -1;
    if (format & SF_RTF) {
        data = platform::WriteRtf(*document(), start, end);
    } else {
        CString text = GetTextRangeRaw(EngineFromPane(start), end < 0 ? -1 : EngineFromPane(end));
        std::string out;
        // Paragraph ends are a lone "\r" in engine text; the stream carries them as "\r\n".
        for (char ch : text.str()) {
            if (ch == '\r')
                out += "\r\n";
            else
                out += ch;
        }
        data = QByteArray(out.data(), static_cast<qsizetype>(out.size()));
    }
    LONG written = 0;
    for (qsizetype at = 0; at < data.size();) {
        const LONG n = static_cast<LONG>(std::min<qsizetype>(kStreamBlock, data.size() - at));
        QByteArray block = data.mid(at, n);
        LONG done = 0;
        const DWORD error = stream.pfnCallback(stream.dwCookie, reinterpret_cast<BYTE*>(block.data()), n, &done);
        if (error != 0) {
            stream.dwError = error;
            break;
        }
        // A callback that takes nothing would otherwise be offered the same block forever.
        if (done <= 0)
            break;
        // The callback may take less than it was offered: if it takes 1000 of 4096 bytes, the next
        // block starts at byte 1000. The limit keeps a larger report from skipping data.
        done = std::min(done, n);
        written += done;
        at += done;
    }
    return written;
}

// Reads the whole stream first and only then changes the document, replacing either everything or,
// with SFF_SELECTION, the visible selection. If the callback fails, dwError is set and the bytes
// received so far are still inserted. Returns the number of bytes read, not of characters.
LONG CRichEditCtrl::StreamIn(UINT format, EDITSTREAM& stream)
{
    stream.dwError = 0;
    if (!stream.pfnCallback)
        return 0;
    QByteArray data;
    std::vector<BYTE> buffer(kStreamBlock);
    for (;;) {
        LONG done = 0;
        const DWORD error = stream.pfnCallback(stream.dwCookie, buffer.data(), kStreamBlock, &done);
        if (error != 0) {
            stream.dwError = error;
            break;
        }
        if (done <= 0)
            break;
        // Limits the count to the buffer in case the callback reports more than it was asked for.
        data.append(reinterpret_cast<const char*>(buffer.data()), std::min(done, kStreamBlock));
        if (data.size() > kMaxStreamIn)
            break; // more than any pane holds: the rest is not read
    }
    QTextCursor c = textCursor();
    const bool selection = (format & SFF_SELECTION) != 0;
    if (!selection)
        c.select(QTextCursor::Document);
    if (format & SF_RTF) {
        platform::ReadRtf(data, c, !selection);
    } else {
        c.removeSelectedText();
        platform::InsertCp1250Text(data, c);
    }
    // After a full load the caret goes to the start of the text; a replaced selection leaves it
    // where the insertion ended.
    if (!selection) {
        c.movePosition(QTextCursor::Start);
    }
    setTextCursor(c);
    return static_cast<LONG>(data.size());
}

DWORD CRichEditCtrl::SetEventMaskRaw(DWORD mask)
{
    const DWORD previous = m_dwEventMask;
    m_dwEventMask = mask;
    return previous;
}

// Builds a press and delivers it to the viewport, where a scroll area receives its mouse input.
// sendEvent is synchronous, so the handlers have run when this returns.
void CRichEditCtrl::SendMouseDown(Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(point), QPointF(viewport()->mapToGlobal(point)), button,
                  button, modifiers);
    QCoreApplication::sendEvent(viewport(), &e);
}

void CRichEditCtrl::SendMouseUp(Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers modifiers)
{
    // The button is named as the one released, but the set of held buttons is empty, because a
    // release reports the state after it.
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(point), QPointF(viewport()->mapToGlobal(point)), button,
                  Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(viewport(), &e);
}

// The key runs through the virtual keyPressEvent before this returns, so a call from within a key
// handler re-enters that handler.
void CRichEditCtrl::SendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(this, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(this, &release);
}

QPoint CRichEditCtrl::PosFromChar(LONG position) const
{
    QTextCursor c(document());
    c.setPosition(PaneFromEngine(std::clamp<LONG>(position, 0, GetTextLength())));
    return cursorRect(c).topLeft();
}

void CRichEditCtrl::keyPressEvent(QKeyEvent* event)
{
    // The Insert key as a rich edit knows it: alone it toggles overwrite,
    // with Shift it pastes, with Ctrl it copies.
    if (event->key() == Qt::Key_Insert) {
        // Keeping only these three drops flags such as the keypad's, so Insert on the numeric pad
        // works too. Other combinations, such as Ctrl+Shift+Insert, are accepted without doing
        // anything.
        const Qt::KeyboardModifiers m = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (m == Qt::NoModifier)
            setOverwriteMode(!overwriteMode());
        else if (m == Qt::ShiftModifier) {
            if (!isReadOnly())
                Paste();
        } else if (m == Qt::ControlModifier)
            Copy();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- CTextEditCtrl

CTextEditCtrl::CTextEditCtrl(QWidget* parent, CTextEditHost* host, CTextEditFrame* frame)
    : CRichEditCtrl(parent), m_host(host), m_frame(frame)
{
    // Sets the document's default font, so text without a format of its own appears in 12 point
    // Times New Roman.
    CHARFORMAT cf;
    GetDefaultCharFormat(cf, IDS_DEFAULT_FACE);
    SetDefaultCharFormat(cf);
}

CTextEditCtrl::~CTextEditCtrl() = default;

// An unknown id gives an empty name, which SetDefaultCharFormat treats as no change of face.
CString CTextEditCtrl::LoadFaceName(UINT id)
{
    if (id == IDS_DEFAULT_FACE)
        return CString("Times New Roman");
    return CString();
}

void CTextEditCtrl::SetFontDialog(FontDialogFn fn)
{
    g_fontDialog = fn ? fn : &DefaultFontDialog;
}

DWORD CTextEditCtrl::SetEventMask(DWORD mask)
{
    m_dwSavedEventMask = mask;
    return SetEventMaskRaw(mask);
}

// Switches the change and selection notifications and returns the previous state. Callers pass
// that value back afterwards, so a nested pair inside an already silent section does not switch
// them on early.
BOOL CTextEditCtrl::EnableEvents(BOOL enable)
{
    enable = enable ? TRUE : FALSE;
    // Leaving early matters when events are already off: a second pass would save the zero mask
    // over the real one, and it could not be restored.
    if (enable == m_bEventsEnabled)
        return m_bEventsEnabled;
    const BOOL previous = m_bEventsEnabled;
    if (enable) {
        SetEventMask(m_dwSavedEventMask);
    } else {
        // SetEventMask(0) also overwrites the saved mask with 0. The real mask is therefore read
        // before the call and stored after it.
        const DWORD current = GetEventMask();
        SetEventMask(0);
        m_dwSavedEventMask = current;
    }
    m_bEventsEnabled = enable;
    return previous;
}

CString CTextEditCtrl::GetTextRange(LONG start, LONG end) const
{
    if (end == -1)
        end = GetTextLength();
    return GetTextRangeRaw(start, end);
}

CString CTextEditCtrl::GetSelectedText() const
{
    LONG start = 0, end = 0;
    GetSel(start, end);
    return GetTextRangeRaw(start, end);
}

// Replaces a range without change or selection notices reaching the host. Because ReplaceSel runs
// with canUndo FALSE, the pane's undo history is cleared too.
void CTextEditCtrl::ReplaceRange(CHARRANGE range, const CString& text)
{
    const BOOL previous = EnableEvents(FALSE);
    SetSel(range);
    ReplaceSel(text, FALSE);
    EnableEvents(previous);
}

void CTextEditCtrl::ScrollToPosition(LONG position)
{
    LineScroll(LineFromChar(position) - GetFirstVisibleLine());
}

CHARFORMAT CTextEditCtrl::GetSelectionFormat() const
{
    CHARFORMAT cf;
    GetSelectionCharFormat(cf);
    return cf;
}

void CTextEditCtrl::SetSelectionFormat(CHARFORMAT format, BOOL forcePolish)
{
    if (forcePolish && m_host && m_host->IsPolishText())
        format.bCharSet = EASTEUROPE_CHARSET;
    SetSelectionCharFormat(format);
}

// Sets bold, italic and underline from effects but keeps strikeout. In a mixed selection the
// strikeout of the first run decides and is applied to the whole.
void CTextEditCtrl::SetSelectionEffects(DWORD effects)
{
    CHARFORMAT cf = GetSelectionFormat();
    const bool strike = (cf.dwEffects & CFE_STRIKEOUT) != 0;
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    cf.dwEffects = effects;
    if (strike)
        cf.dwEffects |= CFE_STRIKEOUT;
    SetSelectionCharFormat(cf);
}

void CTextEditCtrl::GetDefaultCharFormat(CHARFORMAT& format, UINT faceId)
{
    const CString face = LoadFaceName(faceId);
    format = CHARFORMAT();
    format.cbSize = 60;
    format.dwMask = CFM_SIZE | CFM_COLOR | CFM_OFFSET | CFM_PROTECTED | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
                    CFM_STRIKEOUT | CFM_FACE;
    format.dwEffects = CFE_AUTOCOLOR;
    // In twentieths of a point: 12 points.
    format.yHeight = 240;
    format.yOffset = 0;
    format.crTextColor = 0;
    format.bCharSet = 0;
    format.bPitchAndFamily = 0;
    std::strncpy(format.szFaceName, face.GetString(), sizeof(format.szFaceName) - 1);
    format.szFaceName[sizeof(format.szFaceName) - 1] = 0;
}

void CTextEditCtrl::OnFormatFont()
{
    CHARFORMAT cf = GetSelectionFormat();
    // A selection in several colours has lost its colour bit. Adding it again means that
    // confirming the dialog gives the whole selection the first run's colour.
    cf.dwMask |= CFM_COLOR;
    if (g_fontDialog(this, cf))
        SetSelectionFormat(cf, FALSE);
}

void CTextEditCtrl::Paste()
{
    CRichEditCtrl::Paste();
}

// Returns true for each id it knows, even when nothing could be done, for example when no frame is
// set or there is nothing to paste. False tells the caller to look for another handler.
bool CTextEditCtrl::OnCommand(UINT id)
{
    switch (id) {
    case ID_EDIT_COPY:
        Copy();
        return true;
    case ID_EDIT_CUT:
        Cut();
        return true;
    case ID_EDIT_PASTE:
        if (CanPaste(0))
            Paste();
        return true;
    case ID_FORMAT_FONT:
        OnFormatFont();
        return true;
    case ID_DICTIONARY:
        if (m_frame)
            m_frame->SendMessage(WM_PANE_DICTIONARY, 0, 0);
        return true;
    case ID_EDIT_FIND:
        if (m_frame)
            m_frame->SendMessage(WM_PANE_FIND, 0, 0);
        return true;
    case ID_EDIT_REPLACE:
        if (m_frame)
            m_frame->SendMessage(WM_PANE_REPLACE, 0, 0);
        return true;
    default:
        return false;
    }
}

CString CTextEditCtrl::GetRtfText()
{
    CString out;
    EDITSTREAM es;
    // Passing a local's address is fine because StreamOut makes all its callback calls before it
    // returns.
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
    es.pfnCallback = &StreamOutToString;
    StreamOut(SF_RTF, es);
    return out;
}

CString CTextEditCtrl::GetSelectedRtf()
{
    CString out;
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
    es.pfnCallback = &StreamOutToString;
    StreamOut(SF_RTF | SFF_SELECTION, es);
    return out;
}

void CTextEditCtrl::SetRtfText(const CString& rtf)
{
    // The callback eats the string from its front, so it works on a copy and the caller's text
    // stays intact.
    CString source = rtf;
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    es.pfnCallback = &StreamInFromString;
    StreamIn(SF_RTF, es);
}

void CTextEditCtrl::ReplaceSelectionRtf(const CString& rtf)
{
    // A copy again, because reading consumes it. The visible selection is replaced, and an empty
    // one makes this an insertion at the caret.
    CString source = rtf;
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    es.pfnCallback = &StreamInFromString;
    StreamIn(SF_RTF | SFF_SELECTION, es);
}

LRESULT CTextEditCtrl::SendToHost(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a host the message is dropped and 0 is returned.
    return m_host ? m_host->OnEditMessage(this, message, wParam, lParam) : 0;
}

void CTextEditCtrl::OnTextChanged()
{
    if (m_dwEventMask & ENM_CHANGE)
        SendToHost(WM_EDIT_CHANGED);
}

void CTextEditCtrl::OnSelectionChanged()
{
    // The mask is tested here, so EnableEvents(FALSE) silences this notice. The range still enters
    // m_lastSel, so no late notice follows when events come back on.
    if ((m_dwEventMask & ENM_SELCHANGE) && m_host) {
        CHARRANGE range;
        GetSel(range);
        m_host->OnEditSelChange(this, range);
    }
}

void CTextEditCtrl::keyPressEvent(QKeyEvent* event)
{
    // A key stops a paused reading of this pane and keeps where it stood.
    if (m_frame && m_frame->GetSpeakingEdit() == this && m_frame->IsSpeechPaused()) {
        LONG start = 0, end = 0;
        GetSel(start, end);
        // The frame is given both ends one higher than GetSel counts them.
        m_frame->SetReadingPosition(start + 1, end + 1);
        m_frame->StopSpeech();
        // Lifted before the key reaches the base class below, so that this same key can already
        // edit the text.
        SetReadOnly(FALSE);
    }
    // A new pane starts in insert mode; on its first key it takes the
    // frame's shared overwrite mode by a plain Insert press of its own.
    if (m_bFirstKey) {
        // Cleared before SendKey, which re-enters this method; otherwise the inner press would
        // send another one without end.
        m_bFirstKey = FALSE;
        const bool overwrite = m_frame && m_frame->IsOverwriteMode();
        const bool isInsert = event->key() == Qt::Key_Insert;
        // After the first key the pane's mode matches the frame's. A letter with overwrite on
        // needs one extra press. A plain Insert with overwrite off also gets one, so that the two
        // toggles cancel out; with overwrite on, the key itself makes the switch.
        if ((!isInsert && overwrite) || (isInsert && !overwrite))
            SendKey(Qt::Key_Insert, Qt::NoModifier);
    }
    CRichEditCtrl::keyPressEvent(event);
}

void CTextEditCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Sent before the base class moves the caret, so the host still finds the selection as it
        // was before the click.
        SendToHost(WM_LBUTTONDOWN, KeyFlags(event->buttons(), event->modifiers()), PointParam(point));
    } else if (event->button() == Qt::RightButton) {
        OnRButtonDown(event);
    }
    CRichEditCtrl::mousePressEvent(event);
}

// Moves the caret to the clicked place by simulating a left click, as the base class does not do
// this for the right button, but keeps a selection that was clicked into. Notices are off and the
// highlight is hidden meanwhile, so the intermediate states neither reach the host as selection
// changes nor flicker.
void CTextEditCtrl::OnRButtonDown(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const BOOL previous = EnableEvents(FALSE);
    HideSelection(TRUE, TRUE);
    CHARRANGE before;
    GetSel(before);
    // The simulated press passes through mousePressEvent, so the host also receives
    // WM_LBUTTONDOWN; the event mask does not hold back mouse messages.
    SendMouseDown(Qt::LeftButton, point, event->modifiers());
    SendMouseUp(Qt::LeftButton, point, event->modifiers());
    CHARRANGE after;
    GetSel(after);
    // With 5..10 selected, a click landing at 7, or exactly at 5 or 10, brings the selection back,
    // while one at 12 leaves the caret there.
    if (before.cpMin <= after.cpMax && after.cpMax <= before.cpMax)
        SetSel(before);
    HideSelection(FALSE, TRUE);
    EnableEvents(previous);
}

void CTextEditCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const QPoint point = event->position().toPoint();
        SendToHost(WM_RBUTTONUP, KeyFlags(event->buttons(), event->modifiers()), PointParam(point));
    }
    CRichEditCtrl::mouseReleaseEvent(event);
}

void CTextEditCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The word is selected first; the pause that follows blocks the interface thread for its whole
    // length.
    CRichEditCtrl::mouseDoubleClickEvent(event);
    // The pause keeps the word selection of a double click from being
    // taken as the start of a drag by the next press.
    QThread::msleep(kDoubleClickPauseMs);
}

void CTextEditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting the event without showing anything suppresses QTextEdit's own menu. The host
    // learns of the right click through WM_RBUTTONUP.
    event->accept();
}

void CTextEditCtrl::focusInEvent(QFocusEvent* event)
{
    // The base class goes first, so the pane has finished its own focus handling when the host is
    // told. Focus messages are sent whatever the event mask says.
    CRichEditCtrl::focusInEvent(event);
    SendToHost(WM_EDIT_SETFOCUS);
}

void CTextEditCtrl::focusOutEvent(QFocusEvent* event)
{
    CRichEditCtrl::focusOutEvent(event);
    SendToHost(WM_EDIT_KILLFOCUS);
}
