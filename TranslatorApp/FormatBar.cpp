// The format bar and its font-name and font-size boxes.
#include "FormatBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

const char* const kInvalidNumberText = "Nieprawidłowa liczba.";
const char* const kInvalidSizeText = "Nieprawidłowy rozmiar czcionki.";

namespace {

QString ToQ(const CString& s) { return QString::fromUtf8(s.GetString()); }
CString FromQ(const QString& s) { return CString(s.toUtf8().constData()); }

constexpr int kStandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The character set a writing system stands for (DEFAULT_CHARSET when none).
BYTE CharSetOf(QFontDatabase::WritingSystem ws)
{
    switch (ws) {
    case QFontDatabase::Latin: return 0;
    case QFontDatabase::Symbol: return 2;
    case QFontDatabase::Japanese: return 128;
    case QFontDatabase::Korean: return 129;
    case QFontDatabase::SimplifiedChinese: return 134;
    case QFontDatabase::TraditionalChinese: return 136;
    case QFontDatabase::Greek: return 161;
    case QFontDatabase::Vietnamese: return 163;
    case QFontDatabase::Hebrew: return 177;
    case QFontDatabase::Arabic: return 178;
    case QFontDatabase::Cyrillic: return 204;
    case QFontDatabase::Thai: return 222;
    default: return DEFAULT_CHARSET;
    }
}

} // namespace

// ---- Qt font source ------------------------------------------------------

std::vector<CEnumFont> CQtFontEnumerator::EnumFaces(bool perScript)
{
    std::vector<CEnumFont> result;
    for (const QString& family : QFontDatabase::families()) {
        CEnumFont f;
        f.desc.m_strName = FromQ(family);
        f.scalable = QFontDatabase::isScalable(family);
        f.raster = !f.scalable;
        f.desc.m_dwFlags = QFontDatabase::isSmoothlyScalable(family) ? TRUETYPE_FONTTYPE : 0;
        if (perScript) {
            for (QFontDatabase::WritingSystem ws : QFontDatabase::writingSystems(family)) {
                CEnumFont g = f;
                g.desc.m_strScript = FromQ(QFontDatabase::writingSystemName(ws));
                g.desc.m_nCharSet = CharSetOf(ws);
                result.push_back(g);
            }
        } else {
            result.push_back(f);
        }
    }
    return result;
}

std::vector<CEnumFont> CQtFontEnumerator::EnumFace(const CString& face)
{
    std::vector<CEnumFont> result;
    QString family = ToQ(face);
    if (!QFontDatabase::families().contains(family))
        return result;
    CEnumFont f;
    f.desc.m_strName = face;
    f.scalable = QFontDatabase::isScalable(family);
    f.raster = !f.scalable;
    if (f.raster) {
        for (int points : QFontDatabase::pointSizes(family)) {
            CEnumFont g = f;
            g.cellHeight = points * GetPixelsPerInch() / 72;
            result.push_back(g);
        }
    } else {
        result.push_back(f);
    }
    return result;
}

// ---- common box ----------------------------------------------------------

CFormatComboBox::CFormatComboBox(CFormatBar* bar, int id) : QComboBox(bar), m_bar(bar), m_id(id)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setFont(QApplication::font());
    setMaxVisibleItems(12);
}

bool CFormatComboBox::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        focusNextPrevChild(key == Qt::Key_Tab);
        return true;
    case Qt::Key_Escape:
        m_bar->SyncToView();
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_bar->Notify(m_id, NM_RETURN);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!(modifiers & (Qt::AltModifier | Qt::ControlModifier)) && !view()->isVisible()) {
            showPopup();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void CFormatComboBox::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(event->key(), event->modifiers()))
        QComboBox::keyPressEvent(event);
}

void CFormatComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    m_bar->Notify(m_id, NM_SETFOCUS);
}

void CFormatComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (view()->isVisible())
        return;
    if (m_id == IDC_FONTNAME)
        m_bar->ApplyFontName();
    else
        m_bar->ApplySize();
}

void CFormatComboBox::showPopup()
{
    if (m_id == IDC_FONTSIZE)
        m_bar->FillSizeList();
    QComboBox::showPopup();
}

void CFormatComboBox::hidePopup()
{
    QComboBox::hidePopup();
    m_bar->Notify(m_id, NM_RETURN);
}

// ---- font names ----------------------------------------------------------

namespace {

// Draws a name entry: selection colours, a TrueType mark at the left and the
// text 22 pixels right of the left edge.
class CFontNameDelegate : public QStyledItemDelegate {
public:
    explicit CFontNameDelegate(CFontNameComboBox* box) : QStyledItemDelegate(box), m_box(box) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_box->GetItemHeight());
        return size;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const CFontDesc* desc = m_box->GetDesc(index.row());
        if (desc && (desc->m_dwFlags & TRUETYPE_FONTTYPE)) {
            QFont small = option.font;
            small.setPixelSize(9);
            small.setBold(true);
            painter->save();
            painter->setFont(small);
            painter->drawText(QRect(option.rect.left(), option.rect.top(), 16, 15), Qt::AlignCenter, "TT");
            painter->restore();
        }
        QRect text = option.rect.adjusted(22, 0, 0, 0);
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(Qt::DotLine);
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }

private:
    CFontNameComboBox* m_box;
};

} // namespace

CFontNameComboBox::CFontNameComboBox(CFormatBar* bar) : CFormatComboBox(bar, IDC_FONTNAME)
{
    lineEdit()->setMaxLength(32);
    setItemDelegate(new CFontNameDelegate(this));
}

void CFontNameComboBox::SetItemHeight(int height) { m_itemHeight = std::max(15, height); }

CFontNameComboBox::~CFontNameComboBox() = default;

void CFontNameComboBox::ClearEntries()
{
    clear();
    m_entries.clear();
}

void CFontNameComboBox::AddFont(const CFontDesc& desc, bool doubleByteSystem)
{
    if (desc.m_nCharSet == MAC_CHARSET)
        return;
    if (doubleByteSystem && !desc.m_strName.IsEmpty() && desc.m_strName.GetString()[0] == '@')
        return;
    m_arrayFontDesc.push_back(std::make_unique<CFontDesc>(desc));
}

int CFontNameComboBox::CompareItems(int id1, const QString& text1, int id2, const QString& text2)
{
    if (id1 == -1)
        return -1;
    if (id2 == -1)
        return 1;
    return QString::compare(text1, text2, Qt::CaseInsensitive);
}

void CFontNameComboBox::FillFontList(CFontEnumerator& fonts, bool perScript, bool doubleByteSystem)
{
    const QString remembered = currentText();
    ClearEntries();
    for (const CEnumFont& f : fonts.EnumFaces(perScript)) {
        if (f.raster)
            continue;
        CFontDesc desc = f.desc;
        desc.m_dwFlags = (f.desc.m_dwFlags & TRUETYPE_FONTTYPE) ? TRUETYPE_FONTTYPE : 0;
        if (!perScript)
            desc.m_strScript = CString();
        AddFont(desc, doubleByteSystem);
    }
    std::map<CString, int> seen;
    for (const auto& d : m_arrayFontDesc)
        ++seen[d->m_strName];
    for (auto& d : m_arrayFontDesc) {
        QString text = ToQ(d->m_strName);
        if (seen[d->m_strName] > 1 && !d->m_strScript.IsEmpty())
            text += " (" + ToQ(d->m_strScript) + ")";
        int at = 0;
        while (at < count() && CompareItems(0, itemText(at), 0, text) <= 0)
            ++at;
        insertItem(at, text, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(d.get())));
        m_entries.push_back(std::move(d));
    }
    m_arrayFontDesc.clear();
    SetTextOrEntry(remembered);
}

const CFontDesc* CFontNameComboBox::GetDesc(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return reinterpret_cast<const CFontDesc*>(itemData(index).value<quintptr>());
}

int CFontNameComboBox::FindExact(const QString& text) const
{
    return findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

void CFontNameComboBox::SetTextOrEntry(const QString& text)
{
    int at = text.isEmpty() ? -1 : findText(text, Qt::MatchStartsWith);
    if (at >= 0) {
        setCurrentIndex(at);
    } else {
        setCurrentIndex(-1);
        setEditText(text);
    }
}

QString CFontNameComboBox::GetShownText() const
{
    return currentIndex() >= 0 ? itemText(currentIndex()) : currentText();
}

void CFontNameComboBox::MatchFont(const CString& face, BYTE charSet)
{
    const QString qface = ToQ(face);
    for (int i = 0; i < count(); ++i) {
        if (!itemText(i).startsWith(qface, Qt::CaseInsensitive))
            continue;
        const CFontDesc* d = GetDesc(i);
        if (d && d->m_strName == face && (charSet == DEFAULT_CHARSET || d->m_nCharSet == charSet)) {
            if (currentIndex() != i)
                setCurrentIndex(i);
            return;
        }
    }
    int exact = FindExact(qface);
    if (exact >= 0) {
        setCurrentIndex(exact);
    } else {
        setCurrentIndex(-1);
        setEditText(qface);
    }
}

// ---- font sizes ----------------------------------------------------------

CFontSizeComboBox::CFontSizeComboBox(CFormatBar* bar) : CFormatComboBox(bar, IDC_FONTSIZE)
{
    lineEdit()->setMaxLength(4);
}

int CFontSizeComboBox::ParseTwipSize(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const char* p = bytes.constData();
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == 0)
        return -1;
    char* end = nullptr;
    double points = std::strtod(p, &end);
    if (end == p)
        return -2;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != 0)
        return -2;
    if (points < 0)
        return 0;
    if (points * 20 > 2147483647.0)
        return 2147483647;
    return static_cast<int>(points * 20);
}

QString CFontSizeComboBox::TwipSizeText(int twips)
{
    if (twips < 0)
        return QString();
    long h = (static_cast<long>(twips) + 5) / 10;
    char buffer[32];
    if (h % 2 == 1)
        std::snprintf(buffer, sizeof buffer, "%.1f", h / 2.0);
    else
        std::snprintf(buffer, sizeof buffer, "%ld", (static_cast<long>(twips) + 5) / 20);
    return QString::fromLatin1(buffer);
}

int CFontSizeComboBox::GetTwipSize() const
{
    return ParseTwipSize(currentIndex() >= 0 ? itemText(currentIndex()) : currentText());
}

void CFontSizeComboBox::SetTwipSize(int twips)
{
    if (twips != GetTwipSize()) {
        const QString text = TwipSizeText(twips);
        int at = text.isEmpty() ? -1 : findText(text, Qt::MatchFixedString);
        if (at >= 0) {
            setCurrentIndex(at);
        } else {
            setCurrentIndex(-1);
            setEditText(text);
        }
    }
    m_nTwipsLast = twips;
}

void CFontSizeComboBox::InsertSize(int twips)
{
    const QString text = TwipSizeText(twips);
    if (findText(text, Qt::MatchFixedString) >= 0)
        return;
    int at = 0;
    while (at < count() && itemData(at).toInt() <= twips)
        ++at;
    insertItem(at, text, twips);
}

void CFontSizeComboBox::EnumFontSizes(CFontEnumerator& fonts, const CString& face)
{
    const QString shown = currentText();
    clear();
    if (!face.IsEmpty()) {
        m_nLogVert = fonts.GetPixelsPerInch();
        if (m_nLogVert <= 0)
            m_nLogVert = 96;
        for (const CEnumFont& f : fonts.EnumFace(face)) {
            if (f.scalable) {
                clear();
                for (int points : kStandardSizes)
                    insertItem(count(), QString::number(points), points * 20);
                break;
            }
            InsertSize((f.cellHeight - f.internalLeading) * 1440 / m_nLogVert);
        }
    }
    setCurrentIndex(-1);
    setEditText(shown);
}

// ---- the bar -------------------------------------------------------------

CFormatBar::CFormatBar(CFormatBarOwner* owner, QWidget* parent, CFontEnumerator* fonts)
    : CToolBarXP(parent), m_owner(owner), m_fonts(fonts)
{
    setWindowTitle("Formatowanie");
    setObjectName("FormatBar");
    if (!m_fonts) {
        m_ownFonts = std::make_unique<CQtFontEnumerator>();
        m_fonts = m_ownFonts.get();
    }
    QFontMetrics metrics(QApplication::font());
    m_szBaseUnits = QSize(metrics.averageCharWidth(), metrics.height());
}

CFormatBar::~CFormatBar() = default;

bool CFormatBar::Create(bool perScript, bool doubleByteSystem)
{
    m_comboFontName = new CFontNameComboBox(this);
    m_comboFontName->SetItemHeight(m_szBaseUnits.height());
    m_comboFontSize = new CFontSizeComboBox(this);
    m_comboFontName->setProperty("controlId", IDC_FONTNAME);
    m_comboFontSize->setProperty("controlId", IDC_FONTSIZE);
    m_comboFontName->resize(m_szBaseUnits.width() * 96 / 2, m_comboFontName->sizeHint().height());
    m_comboFontSize->resize(m_szBaseUnits.width() * 10, m_comboFontSize->sizeHint().height());
    if (!InsertControl(0, m_comboFontName) || !InsertControl(1, m_comboFontSize))
        return false;
    m_comboFontName->FillFontList(*m_fonts, perScript, doubleByteSystem);
    return true;
}

void CFormatBar::PositionCombos()
{
    if (!m_comboFontName || !m_comboFontSize)
        return;
    m_comboFontName->resize(m_comboFontName->width(), m_comboFontSize->height());
    m_comboFontName->SetItemHeight(m_szBaseUnits.height());
    for (CFormatComboBox* box : {static_cast<CFormatComboBox*>(m_comboFontName),
                                 static_cast<CFormatComboBox*>(m_comboFontSize)}) {
        int index = CommandToIndex(box->GetId());
        if (index < 0)
            continue;
        QRect slot = GetItemRect(index);
        box->move(box->x(), slot.top() + (slot.height() - box->height()) / 2);
    }
}

void CFormatBar::UpdateCmdUI()
{
    if (!m_comboFontName)
        return;
    const bool enable = !m_bLocked && m_owner && m_owner->HasActiveTextView() && !m_owner->IsActiveViewReadOnly();
    m_comboFontName->setEnabled(enable);
    m_comboFontSize->setEnabled(enable);
    QWidget* focus = QApplication::focusWidget();
    const bool boxFocused = focus && (focus == m_comboFontName || focus == m_comboFontSize ||
                                      m_comboFontName->isAncestorOf(focus) ||
                                      m_comboFontSize->isAncestorOf(focus));
    if (!boxFocused)
        SyncToView();
}

void CFormatBar::SyncToView()
{
    if (!m_comboFontName)
        return;
    CHARFORMAT format;
    int twips = -1;
    if (m_owner && m_owner->GetSelectionFormat(format)) {
        if ((format.dwMask & CFM_FACE) && (format.dwMask & CFM_CHARSET)) {
            char face[33] = {};
            std::memcpy(face, format.szFaceName, 32);
            m_comboFontName->MatchFont(CString(face), format.bCharSet);
        } else {
            m_comboFontName->setCurrentIndex(-1);
            m_comboFontName->setEditText(QString());
        }
        if (format.dwMask & CFM_SIZE)
            twips = format.yHeight;
    } else {
        m_comboFontName->setCurrentIndex(-1);
        m_comboFontName->setEditText(QString());
    }
    m_comboFontSize->SetTwipSize(twips);
}

void CFormatBar::SetLocked(BOOL locked)
{
    if (m_comboFontName) {
        m_comboFontName->setEnabled(!locked);
        m_comboFontSize->setEnabled(!locked);
    }
    m_bLocked = locked;
}

void CFormatBar::Notify(int controlId, int code)
{
    if (m_owner)
        m_owner->OnFormatBarNotify(controlId, code);
}

void CFormatBar::ApplyFontName()
{
    Notify(IDC_FONTNAME, NM_KILLFOCUS);
    QString text = m_comboFontName->GetShownText();
    m_comboFontName->SetTextOrEntry(text);
    text = m_comboFontName->GetShownText();
    if (text.isEmpty())
        return;
    CHARFORMAT format;
    format.dwMask = CFM_FACE | CFM_CHARSET;
    int exact = m_comboFontName->FindExact(text);
    const CFontDesc* desc = m_comboFontName->GetDesc(exact);
    if (desc) {
        std::strncpy(format.szFaceName, desc->m_strName.GetString(), 31);
        format.bCharSet = desc->m_nCharSet;
        format.bPitchAndFamily = desc->m_nPitchAndFamily;
    } else {
        std::strncpy(format.szFaceName, text.toUtf8().left(31).constData(), 31);
        format.bCharSet = DEFAULT_CHARSET;
        format.bPitchAndFamily = 0;
    }
    if (m_owner)
        m_owner->SetSelectionFormat(format);
}

// Reads the size box; reports a bad text and falls back to the last size.
bool CFormatBar::ReadSize(int& twips)
{
    twips = m_comboFontSize->GetTwipSize();
    if (twips == -2 || (twips >= 0 && twips < 20) || twips > 32760) {
        if (m_owner)
            m_owner->ShowInformation(QString::fromUtf8(twips == -2 ? kInvalidNumberText : kInvalidSizeText));
        twips = m_comboFontSize->GetLastTwipSize();
        return false;
    }
    return true;
}

void CFormatBar::FillSizeList()
{
    CString face;
    int exact = m_comboFontName->FindExact(m_comboFontName->GetShownText());
    if (const CFontDesc* desc = m_comboFontName->GetDesc(exact))
        face = desc->m_strName;
    int twips = 0;
    ReadSize(twips);
    m_comboFontSize->EnumFontSizes(*m_fonts, face);
    m_comboFontSize->setEditText(QString());
    m_comboFontSize->SetTwipSize(twips);
}

void CFormatBar::ApplySize()
{
    Notify(IDC_FONTSIZE, NM_KILLFOCUS);
    int twips = 0;
    if (!ReadSize(twips)) {
        m_comboFontSize->SetTwipSize(twips);
        return;
    }
    if (twips <= 0)
        return;
    CHARFORMAT format;
    format.dwMask = CFM_SIZE;
    format.yHeight = twips;
    m_comboFontSize->SetTwipSize(twips);
    if (m_owner)
        m_owner->SetSelectionFormat(format);
}
