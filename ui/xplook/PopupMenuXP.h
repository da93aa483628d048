// The style that routes a prepared popup menu's item measuring and painting to the XP-look
// item renderer.
#pragma once

#include <QProxyStyle>

class QMenu;

class CPopupMenuXPStyle : public QProxyStyle
{
    Q_OBJECT
public:
    CPopupMenuXPStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// Gives the menu the one process-wide XP-look popup style (owned by the application).
void InstallPopupMenuXPStyle(QMenu* menu);
