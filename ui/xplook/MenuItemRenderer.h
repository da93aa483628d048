// Free functions that turn a popup menu into an owner-drawn XP-look menu: preparation,
// measuring, drawing and access keys, plus the process-wide item text and image maps.
#pragma once

#include "ToolBarXP.h"
#include "WinTypes.h"

#include <QPixmap>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QPainter;
class QWidget;

inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODS_SELECTED = 0x0001;

inline constexpr UINT MFT_SEPARATOR = 0x0800;
inline constexpr UINT MFT_OWNERDRAW = 0x0100;
inline constexpr UINT MFS_GRAYED = 0x0003;
inline constexpr UINT MFS_CHECKED = 0x0008;
inline constexpr UINT MFS_DEFAULT = 0x1000;

inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SYSMENU = 0x2000;
inline constexpr UINT MNC_EXECUTE = 2;

// The command id of a menu action (Qt actions carry it as a property); 0 when unset.
int MenuCommandId(const QAction* action);
void SetMenuCommandId(QAction* action, int id);

// An item's image: the toolbar image list and the index in it.
struct CMenuItemImage
{
    std::shared_ptr<CXPImageList> images;
    int index = -1;
};

// Item data of a prepared item: a separator's height, or for other items the height
// (bits 0-7), the menu's widest accelerator text (bits 8-15, low 8 bits only) and its
// widest label (bits 16-31).
DWORD MakeMenuItemData(int height, int accelWidth, int labelWidth);

// One item as the renderer sees it.
struct CMenuItemInfo
{
    UINT fType = 0;  // MFT_SEPARATOR, MFT_OWNERDRAW
    UINT fState = 0; // MFS_GRAYED, MFS_CHECKED, MFS_DEFAULT
    int wID = 0;
    QMenu* hSubMenu = nullptr;
    DWORD dwItemData = 0;
    QString text;         // from the item-text map
    CMenuItemImage image; // from the item-image map
    bool HasImage() const { return image.images && image.index >= 0; }
};

// Reads the item of the given command id from a menu (false when there is none).
bool GetMenuItemInfoById(QMenu* menu, int id, CMenuItemInfo& info);
// Reads the item at a position.
bool GetMenuItemInfoByPos(QMenu* menu, int pos, CMenuItemInfo& info);

// The process-wide maps, keyed by command id.
QString LookupMenuItemText(int id, bool* found = nullptr);
CMenuItemImage LookupMenuItemImage(int id);
void ClearMenuItemMaps();

struct CMenuMeasureItem
{
    UINT CtlType = ODT_MENU;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    DWORD itemData = 0;
};

struct CMenuDrawItem
{
    UINT CtlType = ODT_MENU;
    UINT itemID = 0;
    UINT itemState = 0;
    QMenu* menu = nullptr;
    QAction* action = nullptr; // the item itself when known; else found by itemID
    QPainter* dc = nullptr;
    QRect rcItem;
};

// Item heights of the default GUI font: items, then separators.
int MenuItemHeight();
int MenuSeparatorHeight();

// Makes every item owner-drawn, stores texts and toolbar images, sets each item's data.
// The toolbars searched are the owner's when it is a main window, else its window's.
void PrepareOwnerDrawMenu(QMenu* menu, QWidget* owner);
void MeasureMenuItem(CMenuMeasureItem& mis);
void DrawMenuItem(const CMenuDrawItem& dis);
// The access-key answer: position in the low word, MNC_EXECUTE in the high word; 0 for none.
DWORD MenuCharHandler(QMenu* menu, QChar ch, UINT flags);
bool IsOwnerDrawMenu(const QMenu* menu);

// The painting plan of one item in the item rectangle.
std::vector<CXPDrawOp> BuildMenuItemOps(const CMenuItemInfo& info, const QRect& rc, bool selected);
// Label (before the first tab, first "&" removed) and accelerator (after the first tab).
QString MenuItemLabel(const QString& text);
QString MenuItemAccelerator(const QString& text);
