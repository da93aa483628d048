// The launcher's pictures and icons by resource id, drawn by the program, and
// the conversion of dialog units to pixels.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>

// Pictures: 161 the English choice, 162 the Polish choice, 159 the menu's
// side picture, 147-149 the showcase products. An unknown id gives a null pixmap.
QPixmap LauncherBitmap(int id);
// Icons: 128 the launcher, 142 browser, 160 speech, 146 back, 156 and 157
// the install types. An unknown id gives a null icon.
QIcon LauncherIcon(int id);

// Dialog units of the 8-point dialog font (4 x 8 units per average
// character of 6 x 13 pixels) to pixels.
inline int DluX(int units) { return units * 6 / 4; }
inline int DluY(int units) { return units * 13 / 8; }
inline QRect DluRect(int x, int y, int w, int h) { return QRect(DluX(x), DluY(y), DluX(w), DluY(h)); }
