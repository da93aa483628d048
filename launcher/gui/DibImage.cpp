// Drawing a CDib through a Qt image.
#include "DibImage.h"

#include <QPainter>

// Copies each DIB pixel through GetPixelColor into a new 32-bit QImage, which DrawDib rebuilds on
// every call and paints unscaled; an empty DIB gives a null image and draws nothing.
QImage DibToImage(const CDib& dib)
{
    if (dib.IsEmpty())
        return QImage();
    QImage image(dib.GetWidth(), dib.GetHeight(), QImage::Format_RGB32);
    for (int y = 0; y < dib.GetHeight(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < dib.GetWidth(); ++x) {
            DibColor c = dib.GetPixelColor(x, y);
            line[x] = qRgb(DibRed(c), DibGreen(c), DibBlue(c));
        }
    }
    return image;
}

void DrawDib(const CDib& dib, QPainter* painter, int x, int y)
{
    if (painter != nullptr && !dib.IsEmpty())
        painter->drawImage(x, y, DibToImage(dib));
}
