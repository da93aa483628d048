// CTranslateView: the left column of a document window, a two-row splitter
// with the source pane above the translation pane at equal heights.
#pragma once

#include "HideableSplitter.h"

#include <QWidget>

class CChildFrame;
class CSourceView;
class CTranslatorDoc;

class CTranslateView : public QWidget {
    Q_OBJECT
public:
    // Creates the splitter and both panes (OnCreate).
    CTranslateView(CChildFrame* frame, CTranslatorDoc* document, QWidget* parent = nullptr);
    ~CTranslateView() override;

    CSourceView* GetSourcePane() const;
    CSourceView* GetTranslationPane() const;
    QWidget* GetPane(int row, int column) const { return m_splitter->GetPane(row, column); }
    CSplitterWnd& GetSplitter() { return *m_splitter; }

    // Sizing: the upper row gets half the height (minimum 20); the splitter
    // lies 2 pixels outside the view on every side.
    void OnSize(int cx, int cy);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CSplitterWnd* m_splitter = nullptr;
};
