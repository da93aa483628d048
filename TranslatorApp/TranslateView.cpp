// The translate view: the source pane above the translation pane.
#include "TranslateView.h"

#include "SourceView.h"

#include <QResizeEvent>

#include <algorithm>

// Stacks two CSourceView panes in one splitter and gives them equal heights each time the widget
// is resized. The constructor puts the source pane in cell (0, 0) and the translation pane in cell
// (1, 0), and the getters cast those same cells back, so cells and pane type must stay in step.
// Resize events reach the splitter through OnSize.
CTranslateView::CTranslateView(CChildFrame* frame, CTranslatorDoc* document, QWidget* parent) : QWidget(parent)
{
    m_splitter = new CSplitterWnd(this);
    m_splitter->CreateStatic(2, 1);
    auto* source = new CSourceView(frame, document, m_splitter);
    auto* translation = new CSourceView(frame, document, m_splitter);
    source->resize(100, 100);
    translation->resize(100, 100);
    m_splitter->SetPane(0, 0, source);
    m_splitter->SetPane(1, 0, translation);
    m_splitter->show();
}

CTranslateView::~CTranslateView() = default;

CSourceView* CTranslateView::GetSourcePane() const
{
    return static_cast<CSourceView*>(m_splitter->GetPane(0, 0));
}

CSourceView* CTranslateView::GetTranslationPane() const
{
    return static_cast<CSourceView*>(m_splitter->GetPane(1, 0));
}

void CTranslateView::OnSize(int cx, int cy)
{
    // Integer division: a height of 301 gives the upper row 150 pixels.
    m_splitter->SetRowInfo(0, std::max(0, cy / 2), 20);
    m_splitter->setGeometry(-2, -2, cx + 4, cy + 4);
    // Comes last, so the layout uses the new row height and the new geometry.
    m_splitter->RecalcLayout();
}

void CTranslateView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}
