// Drawing a CDib: its pixels as a Qt image, copied to a painter at full size.
#pragma once

#include "Dib.h"

#include <QImage>

class QPainter;

// The image's pixels, top row first, in 32-bit RGB.
QImage DibToImage(const CDib& dib);
// Copies the pixels afresh on every call and draws them at (x, y).
void DrawDib(const CDib& dib, QPainter* painter, int x, int y);
