// CDictToolBar: the toolbar of the dictionary pane and the dictionary window,
// whose buttons are enabled and checked by their owner's update handlers,
// show their pictures and tooltips, and open a menu from their drop-down arrow.
#pragma once
#include "ToolBarXP.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>
#include <map>
#include <vector>

// The picture (16 x 15) of a dictionary command: 5097, 5098 (directions),
// 5099, 5100 (history), 6643 (fonts), 7051, 7052, 7053 (word commands); a null
// image for any other id.
QImage DictCommandImage(int command);
// The 23 x 15 flag of a language (the Polish or the British flag).
QPixmap LanguageFlagPixmap(bool polish);
// The tooltip of a dictionary command (UTF-8 as a QString); "" for others.
QString DictCommandTip(int command);

class CDictToolBar : public CToolBarXP {
    Q_OBJECT
public:
    // Answers for a command: enabled, checked.
    using UpdateFn = std::function<void(int command, bool& enabled, bool& checked)>;

    explicit CDictToolBar(QWidget* parent = nullptr) : CToolBarXP(parent) {}
    void SetUpdateHandler(UpdateFn handler) { m_update = std::move(handler); }
    // Loads the buttons (0 = separator) with their pictures and tooltips.
    bool LoadCommands(const std::vector<int>& commands);
    // Gives a button the drop-down style (its arrow opens a menu).
    void SetDropDown(int command);
    // The idle update: runs the owner's handlers over every button while the
    // bar is visible and has a parent.
    void OnIdleUpdateCmdUI();
    // Tooltip of the button under a client point ("" on none).
    QString TipAt(QPoint point) const;

Q_SIGNALS:
    // The arrow of a drop-down button was pressed; below: where its menu opens
    // (global coordinates).
    void dropDownClicked(int command, QPoint below);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int ButtonAt(QPoint widgetPoint) const;

    UpdateFn m_update;
};
