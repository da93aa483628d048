// A column view of the sentence-beside-sentence window and its stored font.
#include "PhraseView.h"

#include "ChildFrame.h"
#include "PhraseCaption.h"
#include "PhraseEditCtrl.h"
#include "PhraseFrame.h"
#include "SettingsBlock.h"
#include "SourceView.h"

#include <QFontDialog>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QWheelEvent>

#include <cstring>
#include <vector>

namespace {

// Holds one column, a caption strip above a text edit, and handles its commands, context menu,
// wheel and font. The font is kept in the settings as a fixed block of bytes: the constructor
// loads it, and OnFormatFont gives a newly chosen one to both columns, saves it and has the frame
// realign the pairs. ShowContextMenu asks UpdateCommand for the state of each item and passes the
// choice to OnCommand. Find and dictionary requests go on to the main frame through the child
// frame.
void PutDword(unsigned char* out, DWORD v)
{
    // The lowest byte comes first whatever the machine's own order: 240 is written as F0 00 00 00,
    // and GetDword reads it back as 240.
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

DWORD GetDword(const unsigned char* in)
{
    DWORD v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<DWORD>(in[i]) << (8 * i);
    return v;
}

bool DefaultFontDialog(QWidget* parent, CHARFORMAT& format)
{
    QFont initial(QString::fromLatin1(format.szFaceName));
    // yHeight counts twentieths of a point, so 240 is 12 points; the way back multiplies by 20.
    if (format.yHeight > 0)
        initial.setPointSizeF(format.yHeight / 20.0);
    initial.setBold(format.dwEffects & CFE_BOLD);
    initial.setItalic(format.dwEffects & CFE_ITALIC);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return false;
    // At most 31 bytes are copied into the cleared 32-byte field, so a terminating zero remains.
    const QByteArray face = font.family().toLatin1().left(31);
    std::memset(format.szFaceName, 0, sizeof(format.szFaceName));
    std::memcpy(format.szFaceName, face.constData(), static_cast<size_t>(face.size()));
    format.yHeight = static_cast<LONG>(font.pointSizeF() * 20);
    format.dwEffects = (font.bold() ? CFE_BOLD : 0) | (font.italic() ? CFE_ITALIC : 0) |
                       (font.underline() ? CFE_UNDERLINE : 0) | (font.strikeOut() ? CFE_STRIKEOUT : 0);
    format.dwMask |= CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    return true;
}

} // namespace

// The layout is fixed: six 4-byte values at 0 to 23, single bytes at 24 and 25, the face name at
// 26 to 57. UnpackCharFormat uses the same offsets, and blocks already saved depend on them, so
// both must change together. Clearing first gives any bytes after the name a defined value.
void PackCharFormat(const CHARFORMAT& format, unsigned char out[kCharFormatBytes])
{
    std::memset(out, 0, kCharFormatBytes);
    PutDword(out + 0, format.cbSize);
    PutDword(out + 4, format.dwMask);
    PutDword(out + 8, format.dwEffects);
    PutDword(out + 12, static_cast<DWORD>(format.yHeight));
    PutDword(out + 16, static_cast<DWORD>(format.yOffset));
    PutDword(out + 20, format.crTextColor);
    out[24] = format.bCharSet;
    out[25] = format.bPitchAndFamily;
    std::memcpy(out + 26, format.szFaceName, 32);
    out[57] = 0; // the face name always ends
}

CHARFORMAT UnpackCharFormat(const unsigned char in[kCharFormatBytes])
{
    CHARFORMAT format;
    format.cbSize = GetDword(in + 0);
    format.dwMask = GetDword(in + 4);
    format.dwEffects = GetDword(in + 8);
    format.yHeight = static_cast<LONG>(GetDword(in + 12));
    format.yOffset = static_cast<LONG>(GetDword(in + 16));
    format.crTextColor = GetDword(in + 20);
    format.bCharSet = in[24];
    format.bPitchAndFamily = in[25];
    std::memcpy(format.szFaceName, in + 26, 32);
    // Stored bytes need not contain a zero, so the end of the name is forced here too.
    format.szFaceName[31] = 0;
    return format;
}

CHARFORMAT DefaultPhraseFont()
{
    CHARFORMAT format;
    format.cbSize = kCharFormatBytes;
    format.dwMask = 0xE800000F;
    format.dwEffects = 0;
    // 240 twentieths of a point, that is 12 points.
    format.yHeight = 240;
    format.yOffset = 0;
    format.crTextColor = 0;
    format.bCharSet = 238;
    format.bPitchAndFamily = 0x22;
    std::strcpy(format.szFaceName, "Arial");
    return format;
}

CHARFORMAT LoadPhraseFont()
{
    std::vector<BYTE> data;
    // A block of another length cannot be read with the fixed offsets, so it counts as absent and
    // the default font is used.
    if (AppProfile::GetProfileBinary("Settings", "Font_pp", data) && data.size() == kCharFormatBytes)
        return UnpackCharFormat(data.data());
    return DefaultPhraseFont();
}

void SavePhraseFont(const CHARFORMAT& format)
{
    unsigned char bytes[kCharFormatBytes];
    PackCharFormat(format, bytes);
    AppProfile::WriteProfileBinary("Settings", "Font_pp", bytes, kCharFormatBytes);
}

CPhraseView::FontDialogFn CPhraseView::s_fontDialog = &DefaultFontDialog;

void CPhraseView::SetFontDialog(FontDialogFn fn)
{
    // Null brings back the standard dialog, so OnFormatFont can call the pointer without testing
    // it.
    s_fontDialog = fn ? fn : &DefaultFontDialog;
}

CPhraseView::CPhraseView(CPhraseFrame* frame, bool sourceColumn, QWidget* parent)
    : QWidget(parent), m_sourceColumn(sourceColumn), m_frame(frame)
{
    m_edit = new CPhraseEditCtrl(this, this);
    m_edit->setObjectName(QString::number(IDC_PHRASE_EDIT));
    m_edit->SetDefaultCharFormat(LoadPhraseFont());
    // Qt delivers wheel events of a scrolling widget to its viewport, so the filter has to sit
    // there and not on the edit.
    m_edit->viewport()->installEventFilter(this);
    m_caption = new CPhraseCaption(this);
    OnInitialUpdate();
}

CPhraseView::~CPhraseView() = default;

// Only copies the flags to the children, so it can run repeatedly: once from the constructor and
// again when AttachChildFrame has set the language.
void CPhraseView::OnInitialUpdate()
{
    m_caption->m_sourceColumn = m_sourceColumn;
    m_caption->m_polish = m_polish;
    m_edit->m_sourceColumn = m_sourceColumn;
    m_caption->update();
}

void CPhraseView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The caption takes one and a half font heights: with a font height of 16 it gets 24, and a
    // view 500 high leaves 476 for the edit.
    const int h = static_cast<int>(fontMetrics().height() * 1.5);
    const int w = event->size().width();
    m_caption->setGeometry(0, 0, w, h);
    m_edit->setGeometry(0, h, w, std::max(0, event->size().height() - h));
}

bool CPhraseView::OnCommand(UINT id)
{
    CChildFrame* child = m_frame ? m_frame->GetChildFrame() : nullptr;
    switch (id) {
    case ID_EDIT_COPY:
        m_edit->Copy();
        return true;
    case ID_EDIT_FIND:
        if (child)
            child->GetMainFrame().SendMainFrameMessage(WM_MAIN_FIND, 0, 0);
        // The command counts as handled even without a child frame; it then has no effect.
        return true;
    case ID_DICTIONARY:
        if (child)
            child->GetMainFrame().SendMainFrameMessage(WM_MAIN_DICTIONARY, 0, 0);
        return true;
    case ID_FORMAT_FONT:
        OnFormatFont();
        return true;
    default:
        return false;
    }
}

bool CPhraseView::UpdateCommand(UINT id, bool& enabled) const
{
    if (id == ID_EDIT_COPY) {
        LONG s = 0, e = 0;
        m_edit->GetSel(s, e);
        // Copying needs a selection; equal start and end mean that there is none.
        enabled = s != e;
        return true;
    }
    if (id == ID_EDIT_REPLACE) {
        enabled = false;
        return true;
    }
    return false;
}

void CPhraseView::ShowContextMenu(QPoint point)
{
    std::vector<CPaneMenuItem> items(4);
    items[0].id = ID_DICTIONARY;
    items[0].text = QString::fromUtf8("&Słownik...");
    items[1].id = ID_EDIT_COPY;
    items[1].text = QString::fromUtf8("&Kopiuj\tCtrl+C");
    items[2].id = ID_EDIT_FIND;
    items[2].text = QString::fromUtf8("&Znajdź...\tCtrl+F");
    items[3].id = ID_FORMAT_FONT;
    items[3].text = QString::fromUtf8("&Czcionka...");
    for (CPaneMenuItem& item : items) {
        bool enabled = true;
        // False means that the view has no say about the command, and the item then keeps its
        // initial state.
        if (UpdateCommand(item.id, enabled))
            item.enabled = enabled;
    }
    const UINT chosen = CSourceView::RunMenu(this, items, mapToGlobal(point));
    // Zero stands for a menu closed without a choice.
    if (chosen)
        OnCommand(chosen);
}

void CPhraseView::OnMouseWheel(int delta, QPoint globalPoint)
{
    // Only the sign of delta counts: -120 and -240 both scroll one line down.
    const int lines = delta < 0 ? 1 : -1;
    auto over = [&](CPhraseEditCtrl* edit) {
        return edit && edit->isVisible() && edit->rect().contains(edit->mapFromGlobal(globalPoint));
    };
    // The column under the pointer is scrolled, even if the event arrived at the other one.
    if (over(m_edit))
        m_edit->LineScroll(lines);
    else if (over(m_edit->GetOther()))
        m_edit->GetOther()->LineScroll(lines);
}

void CPhraseView::OnFormatFont()
{
    CHARFORMAT format;
    m_edit->GetSelectionCharFormat(format);
    // A cancelled dialog leaves the columns and the stored font as they were.
    if (!s_fontDialog(this, format))
        return;
    m_edit->SetDefaultCharFormat(format);
    if (m_edit->GetOther())
        m_edit->GetOther()->SetDefaultCharFormat(format);
    // The stored size field must describe the saved block, whatever the edit put there.
    format.cbSize = kCharFormatBytes;
    SavePhraseFont(format);
    // A new font wraps the sentences differently, so the padding is recalculated at once, after
    // both columns have the font.
    if (m_frame)
        m_frame->SendMessage(WM_PHRASE_REALIGN, 0, 0);
}

bool CPhraseView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        OnMouseWheel(wheel->angleDelta().y(), wheel->globalPosition().toPoint());
        // Consumed here; otherwise the edit would scroll a second time by its own step.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CPhraseView::wheelEvent(QWheelEvent* event)
{
    OnMouseWheel(event->angleDelta().y(), event->globalPosition().toPoint());
    event->accept();
}

void CPhraseView::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape && m_frame)
        m_frame->OnClose();
}
