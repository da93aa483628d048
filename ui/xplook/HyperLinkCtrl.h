// CHyperLinkCtrl: a static text label shown and used as a web link.
#pragma once

#include "XPColors.h"

#include <QCursor>
#include <QLabel>
#include <QString>

// Shell services the link uses to open an address and report failures. The
// default implementation asks the desktop to open the address, starts commands
// as detached processes and shows a warning box; tests install their own.
class CHyperLinkShell
{
public:
    virtual ~CHyperLinkShell() = default;
    // Opens the address with the desktop's handler; above 32 is success,
    // otherwise one of the shell error codes (2, 3, 5, 8, 11, 26-32, 0).
    virtual int ShellOpen(const QString& address, int showCommand);
    // Starts a command line; above 31 is success, otherwise an error code.
    virtual int Exec(const QString& commandLine, int showCommand);
    // Sounds the warning and shows the message.
    virtual void WarningBox(const QString& message);

    // The services in use; never null. SetCurrent(nullptr) restores the default.
    static CHyperLinkShell& Current();
    static void SetCurrent(CHyperLinkShell* shell);
};

// Show commands passed through to the shell, numbered as Win32 numbers them.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5 };

// A label that shows its text in link colours (unvisited, visited, hover),
// underlined, with a hand cursor and a tooltip holding the address. It fits
// itself to its text and opens the address when clicked.
//
// The control is set up by the dialog that owns it: give it its text, font,
// alignment and geometry, then call PreSubclassWindow(); from then on it counts
// as an existing window and setters refit and repaint it. Alignment follows the
// static styles: AlignRight stands for SS_RIGHT, AlignHCenter for SS_CENTER,
// AlignVCenter for SS_CENTERIMAGE; the label starts top-left aligned, as a
// static does.
class CHyperLinkCtrl : public QLabel
{
    Q_OBJECT
public:
    explicit CHyperLinkCtrl(QWidget* parent = nullptr);
    ~CHyperLinkCtrl() override;

    // Attaches the control: takes the text as the address when there is none
    // (and the address as the text when the text is empty), underlines the
    // font, fits the window, loads the link cursor and sets the tooltip.
    void PreSubclassWindow();
    bool IsAttached() const { return m_attached; }

    void SetLink(const QString& address);
    QString GetLink() const { return m_link; }

    // hover (COLORREF)-1 stands for the system highlight colour.
    void SetLinkColors(COLORREF link, COLORREF visited, COLORREF hover = static_cast<COLORREF>(-1));
    COLORREF GetLinkColor() const { return m_linkColor; }
    COLORREF GetVisitedColor() const { return m_visitedColor; }
    COLORREF GetHoverColor() const { return m_hoverColor; }

    void SetVisited(bool visited = true);
    bool GetVisited() const { return m_visited; }

    // nullptr loads the default link cursor (the pointing hand).
    void SetLinkCursor(const QCursor* cursor);
    // The link cursor; HasLinkCursor() tells whether there is one.
    QCursor GetLinkCursor() const { return m_linkCursor; }
    bool HasLinkCursor() const { return m_hasCursor; }

    void SetUnderlined(bool underlined = true);
    bool GetUnderlined() const { return m_underline; }

    void SetFitToText(bool fit = true);
    bool GetFitToText() const { return m_fitToText; }

    bool IsHovering() const { return m_hovering; }

    // Shrinks the window to its text, keeping the edge (or centre) that the
    // alignment holds; only with fit-to-text on and once attached.
    void FitToText();

    // The colour the text is drawn in now: hover while hovering, else visited
    // when visited, else the link colour.
    COLORREF CtlColor() const;

    // Opens the address; returns the shell's result code (above 32 is success).
    // When the shell fails, the handler of web pages registered under
    // HKEY_CLASSES_ROOT (".htm", then <class>\shell\open\command) is started
    // with the address.
    static int OpenLink(const QString& address, int showCommand);
    // Reads the default value of a key under HKEY_CLASSES_ROOT, at most 260
    // bytes; false when the key cannot be opened or has no such value.
    static bool ReadRegistryDefault(const char* keyPath, QString& value);
    // The handler's command cut at its "%1" placeholder (quoted first), with a
    // blank and the address appended.
    static QString BuildCommandLine(const QString& command, const QString& address);
    // The text shown for a shell result code.
    static QString GetErrorText(int code);
    // "Unable to open hyperlink:\n\n" followed by the code's text.
    static QString GetErrorMessage(int code);

    // The click of the control: opens the link; marks it visited on success,
    // reports the error otherwise.
    void OnClicked();
    // Hover tracking for a mouse move at pos (client coordinates).
    void OnMouseMove(const QPoint& pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ApplyFont();
    void ApplyColors();
    void Redraw();

    COLORREF m_linkColor;
    COLORREF m_visitedColor;
    COLORREF m_hoverColor;
    bool m_hovering = false;
    bool m_visited = false;
    bool m_underline = true;
    bool m_fitToText = true;
    bool m_attached = false;
    bool m_hasCursor = false;
    QString m_link;
    QCursor m_linkCursor;
};
