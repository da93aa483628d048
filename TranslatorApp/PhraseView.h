// CPhraseView: one column of the sentence-beside-sentence window, a caption
// strip over a read-only edit, with its commands and context menu.
#pragma once

#include "FormatBar.h"

#include <QWidget>

class CPhraseCaption;
class CPhraseEditCtrl;
class CPhraseFrame;

inline constexpr int IDR_PHRASE_MENU = 5418;
inline constexpr int IDC_PHRASE_EDIT = 13;

// The 60-byte stored form of a character format ("Font_pp").
inline constexpr int kCharFormatBytes = 60;
void PackCharFormat(const CHARFORMAT& format, unsigned char out[kCharFormatBytes]);
CHARFORMAT UnpackCharFormat(const unsigned char in[kCharFormatBytes]);
// The window's default font: the stored "Font_pp" when it has 60 bytes,
// else 12-point Arial with the east-European character set.
CHARFORMAT LoadPhraseFont();
void SavePhraseFont(const CHARFORMAT& format);
CHARFORMAT DefaultPhraseFont();

class CPhraseView : public QWidget {
    Q_OBJECT
public:
    CPhraseView(CPhraseFrame* frame, bool sourceColumn, QWidget* parent = nullptr);
    ~CPhraseView() override;

    CPhraseFrame* GetFrame() const { return m_frame; }
    CPhraseEditCtrl& GetEdit() { return *m_edit; }
    CPhraseCaption& GetCaption() { return *m_caption; }

    bool m_sourceColumn;
    bool m_polish = false;
    bool m_ready = false;

    // Initial update: the caption and the edit take the view's flags.
    void OnInitialUpdate();
    // Commands: 57634 copy, 57636 find, 4986 dictionary, 57696 font; false when not one of them.
    bool OnCommand(UINT id);
    bool UpdateCommand(UINT id, bool& enabled) const;
    // The context menu at a client point.
    void ShowContextMenu(QPoint point);
    // Wheel over an edit: that edit scrolls one line.
    void OnMouseWheel(int delta, QPoint globalPoint);
    void OnFormatFont();

    // The font dialog; tests replace it. True on OK with format filled.
    using FontDialogFn = bool (*)(QWidget* parent, CHARFORMAT& format);
    static void SetFontDialog(FontDialogFn fn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CPhraseFrame* m_frame;
    CPhraseCaption* m_caption = nullptr;
    CPhraseEditCtrl* m_edit = nullptr;
    static FontDialogFn s_fontDialog;
};
