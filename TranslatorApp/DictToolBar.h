// CDictToolBar: the toolbar of the dictionary pane and the dictionary window,
// whose buttons are enabled and checked by their owner's update handlers.
#pragma once
#include "ToolBarXP.h"

#include <functional>

class CDictToolBar : public CToolBarXP {
    Q_OBJECT
public:
    // Answers for a command: enabled, checked.
    using UpdateFn = std::function<void(int command, bool& enabled, bool& checked)>;

    explicit CDictToolBar(QWidget* parent = nullptr) : CToolBarXP(parent) {}
    void SetUpdateHandler(UpdateFn handler) { m_update = std::move(handler); }
    // The idle update: runs the owner's handlers over every button while the
    // bar is visible and has a parent.
    void OnIdleUpdateCmdUI();

private:
    UpdateFn m_update;
};
