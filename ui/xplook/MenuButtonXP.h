// The items of the XP-look menu bar: menu title buttons, the MDI child's icon and its caption buttons.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QMenu;
class QPainter;
class CXPMenuBar;

// Style bits of an item.
constexpr unsigned char MIS_SELECTABLE = 0x01; // reachable by mouse and keyboard
constexpr unsigned char MIS_WRAPPABLE = 0x02;  // a text button that may end a row

// State bits of an item.
constexpr unsigned char MISTATE_HOT = 0x01;
constexpr unsigned char MISTATE_PRESSED = 0x02;
constexpr unsigned char MISTATE_HORIZONTAL = 0x04;
constexpr unsigned char MISTATE_HIDDEN = 0x08;
constexpr unsigned char MISTATE_WRAP = 0x10;
constexpr unsigned char MISTATE_GRAYED = 0x20;

// One item of the menu bar; owned by the bar.
class CMenuItemXP
{
public:
    virtual ~CMenuItemXP() = default;
    virtual void Draw(QPainter& painter) = 0;
    // Places the item at (x, y) and lays it out horizontally or vertically.
    virtual void Layout(QPoint pt, bool horizontal);
    // Runs the item's action; returns when its popup (if any) has closed.
    virtual void TrackPopup(CXPMenuBar* bar, QWidget* owner) = 0;

    bool IsHidden() const { return (m_fsState & MISTATE_HIDDEN) != 0; }
    bool IsSelectable() const { return (m_fsStyle & MIS_SELECTABLE) != 0; }
    // Size as laid out horizontally; a hidden item counts as 0 x 0.
    QSize GetHorizontalSize() const { return IsHidden() ? QSize(0, 0) : m_sizeHorz; }
    // Size in the present orientation.
    QSize GetSize() const;
    void ModifyState(unsigned char remove, unsigned char add) { m_fsState = (m_fsState & ~remove) | add; }

    unsigned char m_fsStyle = 0;
    unsigned char m_fsState = 0;
    QRect m_rcItem;
    QSize m_sizeHorz;
};

// One top-level menu entry shown as a flat text button.
class CMenuButtonXP : public CMenuItemXP
{
public:
    // Builds the button for a title; popup null for a command item.
    CMenuButtonXP(const QString& text, QMenu* popup, int commandId);

    void Draw(QPainter& painter) override;
    void TrackPopup(CXPMenuBar* bar, QWidget* owner) override;

    // The title's access key: the character after the first "&", the first character when there is
    // no "&", none (0) when "&" ends the text.
    static QChar FindAccessKey(const QString& text);
    // The title without its "&" marks ("&&" stays one "&").
    static QString StripAmpersand(const QString& text);

    QChar m_cAccessKey;
    QString m_strText;
    QPoint m_ptLineFrom; // access-key underline for vertical drawing, relative to the top-left corner
    QPoint m_ptLineTo;
    QMenu* m_hSubMenu = nullptr;
    int m_nID = -1;
};

// The active MDI child's icon, first item of an MDI bar; opens the child's system menu.
class CMenuIconXP : public CMenuItemXP
{
public:
    explicit CMenuIconXP(CXPMenuBar* bar);
    void Draw(QPainter& painter) override;
    void TrackPopup(CXPMenuBar* bar, QWidget* owner) override;
    // Hidden unless the active child is maximised; takes the child's icon or the default one.
    void Update();

    CXPMenuBar* m_pBar;
    QIcon m_hIconChild;
    QIcon m_hIconDefault;
};

// Commands the caption buttons send to the active MDI child.
enum class SysCommand { Close, Restore, Minimize };

// Close, restore and minimise buttons of a maximised MDI child, last item of an MDI bar.
class CMenuSysButtonsXP : public CMenuItemXP
{
public:
    explicit CMenuSysButtonsXP(CXPMenuBar* bar);
    void Draw(QPainter& painter) override;
    void Layout(QPoint pt, bool horizontal) override;
    void TrackPopup(CXPMenuBar*, QWidget*) override {}
    // Hidden unless the active child is maximised.
    void Update();
    // Places the three buttons with the item's bottom-right corner at pt.
    void PlaceAt(QPoint bottomRight, bool horizontal);

    // Mouse messages offered first by the bar; each returns whether the item took it.
    bool OnButtonDown(QPoint pt);
    bool OnMouseMove(QPoint pt);
    bool OnButtonUp(QPoint pt);
    // Index of the caption button under pt, -1 for none.
    int HitTest(QPoint pt) const;

    CXPMenuBar* m_pBar;
    QRect m_arrCaption[3]; // close, restore, minimise
    bool m_bPressed = false; // the cursor is inside the pressed button
    int m_nIndexPressed = -1;
};
