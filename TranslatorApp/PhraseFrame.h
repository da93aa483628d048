// CPhraseFrame: the sentence-beside-sentence window of a translated document,
// source sentences on the left and their translations on the right, padded
// with blank lines so that every pair starts on the same line.
#pragma once

#include "CString.h"
#include "HideableSplitter.h"
#include "Paragraph.h"
#include "TextEditCtrl.h"
#include "WinTypes.h"

#include <QTimer>
#include <QWidget>

class CChildFrame;
class CPhraseView;
class QPushButton;

inline constexpr UINT WM_PHRASE_REALIGN = 0x418;
inline constexpr UINT WM_PHRASE_FILL = 0x419;
inline constexpr UINT WM_PHRASE_LAYOUT_READY = 0x4EE;
inline constexpr UINT ID_PHRASE_CLOSE = 108;
inline constexpr int kPhraseResizeTimerId = 123;
inline constexpr int kPhraseResizeDelayMs = 200;

// One column as the alignment sees it: its length, wrapped line numbers and
// program edits. Line breaks are inserted as "\r\n"; the column may store
// them shorter.
class CPhraseColumn {
public:
    virtual ~CPhraseColumn() = default;
    virtual int GetLength() const = 0;
    virtual int LineFromChar(int position) const = 0;
    virtual void Replace(int start, int end, const CString& text) = 0;
};

// One column of the window over its edit.
class CEditColumn : public CPhraseColumn {
public:
    explicit CEditColumn(CRichEditCtrl& edit) : m_edit(edit) {}
    int GetLength() const override { return m_edit.GetTextLength(); }
    int LineFromChar(int position) const override { return m_edit.LineFromChar(position); }
    void Replace(int start, int end, const CString& text) override
    {
        m_edit.SetSel(start, end);
        m_edit.ReplaceSel(text, FALSE);
    }

private:
    CRichEditCtrl& m_edit;
};

// A sentence as one paragraph: leading blanks dropped, inner runs of blanks
// made one space, "\r\n\r\n" appended; an empty text stays empty.
CString FlattenSentence(const CString& text);
// Aligns the pairs [first, last) (last -1: all but the last pair).
void AlignPhrasePairs(CParagraphList& pairs, CPhraseColumn& source, CPhraseColumn& translation, int first,
                      int last);
// The title: the character after the last colon becomes '2', and the suffix
// " ( Zdanie | Zdanie )" follows.
QString MakePhraseTitle(const QString& childTitle);

class CPhraseFrame : public QWidget {
    Q_OBJECT
public:
    explicit CPhraseFrame(QWidget* parent = nullptr);
    // An edition's frame replaces the filling and the activation.
    ~CPhraseFrame() override;

    void AttachChildFrame(CChildFrame* frame);
    CChildFrame* GetChildFrame() const { return m_childFrame; }
    CPhraseView* GetLeftView() const { return m_left; }
    CPhraseView* GetRightView() const { return m_right; }
    QPushButton* GetCloseButton() const { return m_closeButton; }
    bool IsFilled() const { return m_filled; }
    bool IsCreated() const { return m_created; }
    bool IsTitleSet() const { return m_titleSet; }
    int GetButtonWidth() const { return m_buttonWidth; }
    int GetButtonHeight() const { return m_buttonHeight; }
    int GetStripHeight() const { return m_stripHeight; }

    // Private messages 0x418, 0x419, 0x4EE, 0x41A and command 108.
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Posts a message (runs on the next event loop turn).
    void PostMessage(UINT message);
    bool OnCommand(UINT id);
    // Save and Save As are never enabled here.
    bool UpdateCommand(UINT id, bool& enabled);

    // Activation: disables the child frame's panes and defers the filling.
    virtual void ActivateFrame();
    void OnLayoutReady();
    virtual void Fill();
    virtual void Realign();
    void OnLanguageChanged();
    void OnTimer(int id);
    void UpdateTitle();
    // Closing: unlinks from the child frame and gives it back the focus.
    void OnClose();
    // Titles the framework tries to set are ignored once the title is fixed.
    void SetFrameTitle(const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Both columns are filled.
    void MarkFilled() { m_filled = true; }
    CSplitterWnd* GetSplitter() const { return m_splitter; }

private:
    void OnCreateClient();

    CChildFrame* m_childFrame = nullptr;
    bool m_inCloseEvent = false;  // OnClose called from closeEvent
    CParagraphList* m_pairs = nullptr;
    CPhraseView* m_left = nullptr;
    CPhraseView* m_right = nullptr;
    CSplitterWnd* m_splitter = nullptr;
    QPushButton* m_closeButton = nullptr;
    int m_buttonWidth = 0;
    int m_buttonHeight = 0;
    int m_stripHeight = 0;
    bool m_created = false;
    bool m_filled = false;
    bool m_titleSet = false;
    bool m_closed = false;
    QTimer m_resizeTimer;
};
