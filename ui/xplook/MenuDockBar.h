// A dock bar that lays its bars out in rows and gives the menu bar a row of its own.
#pragma once

#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class CMenuDockBar
{
public:
    // The control id of the menu bar: it always starts a row.
    static constexpr int kMenuBarId = 0xE806;

    // One docked bar: its id, whether it shows, its size query and where it sits.
    struct Bar
    {
        int id = 0;
        bool visible = true;
        std::function<QSize()> calcSize; // the bar's CalcDynamicLayout for this dock bar
        QRect rect;                      // present position, updated by the layout
        QRect mruDocked;                 // most recent docked position
    };

    explicit CMenuDockBar(bool horizontal = true) : m_bHorz(horizontal) {}

    // The docked bars in order; nullptr entries end rows. Not owned.
    std::vector<Bar*> m_arrBars;
    bool m_bFloating = false;
    QRect m_rectLayout;     // the dock bar's layout rectangle; empty: use m_sizeParentClient
    QSize m_sizeParentClient;
    int m_cxBorder2 = 2;    // twice the system border width
    int m_cyBorder2 = 2;

    // Places the bars in rows and returns the dock bar's size; a query moves nothing.
    QSize CalcFixedLayout(bool stretch, bool horizontal, bool query = false);

private:
    bool m_bHorz;
};
