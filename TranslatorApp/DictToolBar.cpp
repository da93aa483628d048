// CDictToolBar: the idle update of its buttons through the owner.
#include "DictToolBar.h"

void CDictToolBar::OnIdleUpdateCmdUI() {
    if (!isVisible() || !parentWidget() || !m_update) return;
    for (int i = 0; i < GetButtonCount(); ++i) {
        TBBUTTON button;
        if (!GetButton(i, button) || (button.fsStyle & TBSTYLE_SEP) || button.idCommand == 0) continue;
        bool enabled = false, checked = false;
        m_update(button.idCommand, enabled, checked);
        EnableButton(button.idCommand, enabled);
        CheckButton(button.idCommand, enabled && checked);
    }
}
