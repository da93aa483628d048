// The caption bar above a text pane, with its language, translation-mode
// and dictionary buttons drawn as flat labels with a glowing border.
#pragma once

#include "XPColors.h"

#include <QLine>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <vector>


// Messages and commands of the caption buttons.
inline constexpr unsigned WM_DIRECTION_ENG_POL = 0x402;
inline constexpr unsigned WM_DIRECTION_POL_ENG = 0x403;
inline constexpr unsigned WM_TOGGLE_POCKET_DICTIONARY = 0x41B;
inline constexpr unsigned ID_LANG_ENGLISH = 5316;
inline constexpr unsigned ID_LANG_POLISH = 5317;
inline constexpr unsigned ID_MODE_AUTOMATIC = 4983;
inline constexpr unsigned ID_MODE_MANUAL = 4984;
inline constexpr int IDR_LANGUAGE_MENU = 5315;
inline constexpr int IDR_MODE_MENU = 6542;

// What the buttons need of the document's child frame.
class CPaneCaptionFrame {
public:
    virtual ~CPaneCaptionFrame() = default;
    // 0x402, 0x403 or 0x41B.
    virtual void SendFrameMessage(unsigned message) = 0;
    virtual void SetMode(int mode) = 0;
    // Repaints the frame at once.
    virtual void UpdateFrame() {}
};

// One entry of a button's popup menu.
struct CCaptionMenuItem {
    unsigned id = 0;
    QString text;
    bool checked = false;
};

// Common behaviour of the three buttons: hover, glow, border and label.
class CCaptionButton : public QWidget {
public:
    explicit CCaptionButton(QWidget* parent = nullptr);

    enum class Arrow { Down, Right, Left, None };

    void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }
    void SetSourcePane(bool source) { m_bSourcePane = source; }
    bool IsSourcePane() const { return m_bSourcePane; }
    void SetFrame(CPaneCaptionFrame* frame) { m_frame = frame; }

    int GetGlowLevel() const { return m_nGlow; }
    bool IsHover() const { return m_bHover; }
    bool IsTimerRunning() const { return m_timer.isActive(); }
    // The current label, and the widest of the button's labels (layout).
    virtual QString GetLabel() const = 0;
    virtual std::vector<QString> GetLabels() const = 0;
    virtual Arrow GetArrow() const { return Arrow::Down; }
    virtual void LoadStrings() = 0;

    // Mouse moved to point (client coordinates): hover tracking.
    void OnMouseMove(QPoint point);
    // One glow step of timer 1.
    void OnTimer();
    // Starts the glow timer when the hover changed since the last paint.
    void SyncHoverTimer();
    // The border colour at a glow level: towards white when active, else
    // towards black.
    static COLORREF BorderColour(COLORREF base, bool active, int level);
    // The arrow's lines in a client area of width x height.
    static std::vector<QLine> ArrowLines(Arrow arrow, int width, int height);
    // A click (left button down) on the button.
    virtual void OnClick() = 0;
    // Runs a popup-menu command; false when it is not the button's.
    virtual bool OnCommand(unsigned id) { (void)id; return false; }

    // Shows a popup menu at a screen point; returns the chosen command or 0.
    // Tests replace it.
    using MenuFn = unsigned (*)(QWidget* owner, const std::vector<CCaptionMenuItem>& items, QPoint screen);
    static void SetMenuFunction(MenuFn fn);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // After a popup menu: the glow fades.
    void AfterMenu();
    // Hover off and the mouse grab of the hover released.
    void EndHoverGrab();
    unsigned RunMenu(const std::vector<CCaptionMenuItem>& items);

    bool m_bHover = false;
    bool m_bHoverAtPaint = false;
    bool m_bActive = true;
    int m_nGlow = 0;
    bool m_bSourcePane = false;
    int m_nLabelHeight = 0;
    CPaneCaptionFrame* m_frame = nullptr;
    QTimer m_timer;
};

class CDirectionButton : public CCaptionButton {
public:
    explicit CDirectionButton(QWidget* parent = nullptr);
    void SetPolish(bool polish) { m_bPolish = polish; }
    bool IsPolish() const { return m_bPolish; }
    QString GetLabel() const override;
    std::vector<QString> GetLabels() const override { return {m_strEnglish, m_strPolish}; }
    void LoadStrings() override;
    void OnClick() override;
    bool OnCommand(unsigned id) override;

private:
    bool m_bPolish = false;
    QString m_strEnglish, m_strPolish;
};

class CModeButton : public CCaptionButton {
public:
    explicit CModeButton(QWidget* parent = nullptr);
    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    QString GetLabel() const override;
    std::vector<QString> GetLabels() const override { return {m_strAutomatic, m_strManual}; }
    void LoadStrings() override;
    void OnClick() override;
    bool OnCommand(unsigned id) override;

private:
    int m_nMode = 0;
    QString m_strAutomatic, m_strManual;
};

class CDictionaryButton : public CCaptionButton {
public:
    explicit CDictionaryButton(QWidget* parent = nullptr);
    // 0 the pocket dictionary is hidden, 1 shown.
    void SetDictionaryState(int state) { m_nState = state; update(); }
    int GetDictionaryState() const { return m_nState; }
    QString GetLabel() const override { return m_strLabel; }
    std::vector<QString> GetLabels() const override { return {m_strLabel}; }
    Arrow GetArrow() const override;
    void LoadStrings() override;
    void OnClick() override;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_nState = 0;
    QString m_strLabel;
};

class CPaneCaption : public QWidget {
public:
    explicit CPaneCaption(QWidget* parent = nullptr, CPaneCaptionFrame* frame = nullptr);

    void SetFrame(CPaneCaptionFrame* frame);
    // Members the host sets before SetState.
    bool m_bSourcePane = false;
    bool m_bPolish = false;
    int m_nManualMode = 0;
    void SetActive(bool active) { m_bActive = active; update(); }
    bool IsActive() const { return m_bActive; }

    // Pushes the pane kind, language and mode into the buttons.
    void SetState();
    // Reloads the captions and the buttons' labels.
    void LoadStrings();
    QString GetCaption() const { return m_bSourcePane ? m_strSource : m_strTranslation; }
    // Places the buttons for the current size (done at every paint).
    void LayoutButtons();

    CDirectionButton& LanguageButton() { return *m_pLanguage; }
    CModeButton& ModeButton() { return *m_pMode; }
    CDictionaryButton& DictionaryButton() { return *m_pDictionary; }

    // The font all caption text is drawn with.
    static QFont GuiFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strSource, m_strTranslation;
    bool m_bActive = false;
    int m_nTextWidth = 0;
    CDirectionButton* m_pLanguage = nullptr;
    CModeButton* m_pMode = nullptr;
    CDictionaryButton* m_pDictionary = nullptr;
};
