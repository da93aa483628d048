// The word-forms list: sorted forms in 16-pixel rows, hover highlight,
// selection, tooltips and its own vertical scroll bar.
#include "FlexFormsCtrl.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <cstring>

namespace {

int ScrollBarWidth(const QWidget* w)
{
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

const QRect kHiddenRect(QPoint(-1000, -1000), QPoint(-1000, -1000));

}  // namespace

CFlexFormsCtrl::CFlexFormsCtrl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CFlexFormsCtrl::~CFlexFormsCtrl()
{
    RemoveAll();
}

int CFlexFormsCtrl::CompareItems(const CFormItem& a, const CFormItem& b)
{
    if (a.meaningId != b.meaningId)
        return a.meaningId < b.meaningId ? -1 : 1;
    return std::strcmp(a.text.GetString(), b.text.GetString());
}

void CFlexFormsCtrl::SortAndDeduplicate()
{
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const CFormItem* a, const CFormItem* b) { return CompareItems(*a, *b) < 0; });
    std::vector<CFormItem*> kept;
    for (CFormItem* item : m_items) {
        if (!kept.empty() && CompareItems(*kept.back(), *item) == 0)
            delete item;
        else
            kept.push_back(item);
    }
    m_items = std::move(kept);
}

int CFlexFormsCtrl::SetItems(const CStringArray& texts, int meaningId)
{
    RemoveAll();
    for (int i = 0; i < texts.GetSize(); ++i) {
        auto* item = new CFormItem;
        item->text = texts[i];
        item->meaningId = meaningId;
        m_items.push_back(item);
    }
    SortAndDeduplicate();
    return GetCount();
}

std::vector<CFormItem*> CFlexFormsCtrl::GetVisibleItems() const
{
    if (m_filter.IsEmpty())
        return m_items;
    std::vector<CFormItem*> visible;
    for (CFormItem* item : m_items)
        if (item->text.str().starts_with(m_filter.str()))
            visible.push_back(item);
    return visible;
}

CFormItem* CFlexFormsCtrl::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)];
}

void CFlexFormsCtrl::SelectContaining(const CString& text)
{
    ClearSelectedFlags();
    const std::vector<CFormItem*> visible = GetVisibleItems();
    for (size_t i = 0; i < visible.size(); ++i) {
        if (visible[i]->text.str().find(text.str()) == std::string::npos)
            continue;
        visible[i]->flags |= CFormItem::flagSelected;
        if (m_scrollBar)
            m_scrollBar->setValue(static_cast<int>(i));
        else
            m_pendingFirstRow = static_cast<int>(i);
        break;
    }
    update();
}

void CFlexFormsCtrl::RemoveAll()
{
    m_pendingFirstRow = 0;
    m_filter.Empty();
    for (CFormItem* item : m_items)
        delete item;
    m_items.clear();
}

void CFlexFormsCtrl::ClearSelectedFlags()
{
    for (CFormItem* item : GetVisibleItems())
        item->flags &= ~CFormItem::flagSelected;
}

CFormItem* CFlexFormsCtrl::HitTest(QPoint point) const
{
    for (CFormItem* item : GetVisibleItems())
        if (item->rect.contains(point))
            return item;
    return nullptr;
}

void CFlexFormsCtrl::SetFilterText(const CString& text)
{
    m_filter = text;
    update();
}

void CFlexFormsCtrl::ParseFormList(const CString& text)
{
    RemoveAll();
    const std::string& all = text.str();
    const size_t dash = all.find('-');
    std::string rest = dash == std::string::npos ? all : all.substr(dash + 1);
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('-', start);
        if (end == std::string::npos)
            end = rest.size();
        const std::string piece = rest.substr(start, end - start);
        auto* item = new CFormItem;
        const size_t star = piece.find('*');
        item->text = CString(piece.substr(0, star));
        if (star != std::string::npos && piece.size() >= star + 2)
            item->code = CString(piece.substr(star + 1, piece.size() - star - 2));
        const std::string& code = item->code.str();
        const std::string digits = code.size() > 7 ? code.substr(code.size() - 7) : code;
        item->meaningId = std::atoi(digits.c_str());
        item->entry = CString(piece);
        m_items.push_back(item);
        start = end + 1;
    }
    SortAndDeduplicate();
}

QRect CFlexFormsCtrl::GetClientRect() const
{
    return QRect(0, 0, std::max(width() - 2, 0), std::max(height() - 2, 0));
}

QRect CFlexFormsCtrl::GetRowsRect() const
{
    QRect r = GetClientRect();
    if (m_scrollBar)
        r.setWidth(std::max(r.width() - ScrollBarWidth(this), 0));
    return r;
}

void CFlexFormsCtrl::CreateScrollBar(int maximum, int position)
{
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QString::number(kListScrollBarId));
    const QRect r = GetClientRect();
    const int w = ScrollBarWidth(this);
    m_scrollBar->setGeometry(r.right() + 2 - w, 1, w, r.height());
    m_scrollBar->setRange(0, maximum);
    m_scrollBar->setValue(position);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_scrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
        // The value is still the old one while this signal runs.
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: OnVScroll(CWyrazyCtrl::kLineDown, 0); break;
        case QAbstractSlider::SliderSingleStepSub: OnVScroll(CWyrazyCtrl::kLineUp, 0); break;
        case QAbstractSlider::SliderPageStepAdd: OnVScroll(CWyrazyCtrl::kPageDown, 0); break;
        case QAbstractSlider::SliderPageStepSub: OnVScroll(CWyrazyCtrl::kPageUp, 0); break;
        case QAbstractSlider::SliderMove: OnVScroll(CWyrazyCtrl::kThumbTrack, m_scrollBar->sliderPosition()); break;
        default: break;
        }
    });
    m_scrollBar->show();
}

void CFlexFormsCtrl::DestroyScrollBar()
{
    delete m_scrollBar;
    m_scrollBar = nullptr;
}

int CFlexFormsCtrl::GetScrollPos() const
{
    return m_scrollBar ? m_scrollBar->value() : 0;
}

int CFlexFormsCtrl::GetScrollMax() const
{
    return m_scrollBar ? m_scrollBar->maximum() : 0;
}

bool CFlexFormsCtrl::LayoutPass()
{
    const std::vector<CFormItem*> visible = GetVisibleItems();
    QRect R = GetRowsRect();
    const int overflow = static_cast<int>(visible.size()) - R.height() / kRowHeight;
    int p = 0;
    if (overflow > 0) {
        if (!m_scrollBar) {
            CreateScrollBar(overflow, m_pendingFirstRow);
            return false;
        }
        p = m_scrollBar->value();
        if (m_scrollBar->maximum() != overflow) {
            m_scrollBar->setRange(0, overflow);
            m_scrollBar->setValue(p);
            p = m_scrollBar->value();
        }
    } else if (m_scrollBar) {
        DestroyScrollBar();
        return false;
    }
    const int count = static_cast<int>(visible.size());
    for (int i = 0; i < count; ++i) {
        CFormItem* item = visible[static_cast<size_t>(i)];
        const int row = i - p;
        if (row >= 0 && row * kRowHeight < R.height())
            item->rect = QRect(QPoint(0, row * kRowHeight), QPoint(R.width() - 1, row * kRowHeight + 15));
        else
            item->rect = kHiddenRect;
    }
    return true;
}

void CFlexFormsCtrl::Relayout()
{
    for (int pass = 0; pass < 4 && !LayoutPass(); ++pass) {
    }
}

void CFlexFormsCtrl::paintEvent(QPaintEvent*)
{
    if (!LayoutPass()) {
        update();
        return;
    }
    const QRect R = GetRowsRect();
    QPainter window(this);
    window.setPen(Qt::black);
    window.setBrush(Qt::NoBrush);
    window.drawRect(0, 0, width() - 1, height() - 1);
    if (R.width() <= 0 || R.height() <= 0)
        return;
    QPixmap image(R.size());
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(font());
        bool pointer = false;
        for (const CFormItem* item : GetVisibleItems()) {
            if (item->rect.top() == -1000)
                continue;
            unsigned color = 0x000000;
            if (item->flags & CFormItem::flagSelected) {
                p.fillRect(item->rect, ColorFromRef(0x800000));
                color = 0xFFFFFF;
                pointer = true;
            } else if (item->flags & CFormItem::flagHot) {
                color = 0x0000FF;
                pointer = true;
            }
            p.setPen(ColorFromRef(color));
            p.drawText(QPoint(2, item->rect.top()) + QPoint(0, p.fontMetrics().ascent()),
                       WordTextToQt(item->text));
        }
        setCursor(pointer ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    window.drawPixmap(1, 1, image);
}

void CFlexFormsCtrl::OnVScroll(CWyrazyCtrl::ScrollCode code, int position)
{
    if (!m_scrollBar)
        return;
    int pos = m_scrollBar->value();
    switch (code) {
    case CWyrazyCtrl::kLineUp: pos -= 1; break;
    case CWyrazyCtrl::kLineDown: pos += 1; break;
    case CWyrazyCtrl::kPageUp: pos -= 5; break;
    case CWyrazyCtrl::kPageDown: pos += 5; break;
    case CWyrazyCtrl::kThumbPosition:
    case CWyrazyCtrl::kThumbTrack: pos = position; break;
    case CWyrazyCtrl::kTop: pos = 0; break;
    case CWyrazyCtrl::kBottom: pos = m_scrollBar->maximum(); break;
    }
    m_scrollBar->setValue(std::clamp(pos, m_scrollBar->minimum(), m_scrollBar->maximum()));
    update();
}

CFormsListOwner* CFlexFormsCtrl::Owner() const
{
    if (m_owner)
        return m_owner;
    return dynamic_cast<CFormsListOwner*>(parentWidget());
}

void CFlexFormsCtrl::HandleMouseMove(QPoint point)
{
    bool changed = false;
    bool overItem = false;
    for (CFormItem* item : GetVisibleItems()) {
        const bool inside = item->rect.contains(point);
        overItem = overItem || inside;
        const bool hot = item->flags & CFormItem::flagHot;
        if (inside != hot) {
            item->flags ^= CFormItem::flagHot;
            changed = true;
        }
    }
    if (changed)
        update();
    // Holding the pointer while over a form lets leaving the control clear the highlight.
    m_capture = overItem;
}

void CFlexFormsCtrl::HandleButtonDown(QPoint point)
{
    ClearSelectedFlags();
    if (CFormItem* item = HitTest(point)) {
        item->flags |= CFormItem::flagSelected;
        if (CFormsListOwner* owner = Owner())
            owner->SetCorrectionText(item->text);
    }
    update();
}

void CFlexFormsCtrl::HandleDoubleClick(QPoint point)
{
    ClearSelectedFlags();
    if (HitTest(point)) {
        if (CFormsListOwner* owner = Owner())
            owner->OnApply();
    }
    update();
}

CString CFlexFormsCtrl::GetToolTipText(int position) const
{
    const std::vector<CFormItem*> visible = GetVisibleItems();
    if (position < 0 || position >= static_cast<int>(visible.size()))
        return CString();
    // The request's buffer holds 79 characters and the terminator.
    return visible[static_cast<size_t>(position)]->text.Left(79);
}

bool CFlexFormsCtrl::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const std::vector<CFormItem*> visible = GetVisibleItems();
        const QPoint p = help->pos() - QPoint(1, 1);
        for (size_t i = 0; i < visible.size(); ++i) {
            if (visible[i]->rect.contains(p)) {
                QToolTip::showText(help->globalPos(), WordTextToQt(GetToolTipText(static_cast<int>(i))), this);
                return true;
            }
        }
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    if (e->type() == QEvent::Leave) {
        HandleMouseMove(QPoint(-5000, -5000));
    }
    return QWidget::event(e);
}

void CFlexFormsCtrl::mouseMoveEvent(QMouseEvent* event)
{
    HandleMouseMove(event->position().toPoint() - QPoint(1, 1));
}

void CFlexFormsCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        HandleButtonDown(event->position().toPoint() - QPoint(1, 1));
}

void CFlexFormsCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        HandleDoubleClick(event->position().toPoint() - QPoint(1, 1));
}

void CFlexFormsCtrl::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void CFlexFormsCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DestroyScrollBar();
    update();
}
