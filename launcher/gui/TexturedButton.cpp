// CTexturedButton: a flat button with a generated textured face.
#include "TexturedButton.h"

#include "DibImage.h"

#include <QPainter>

#include <cstdlib>

CTexturedButton::CTexturedButton(QWidget* parent)
    : CFlatButton(parent)
{
}

// Replaces both faces at once. They are made for the current width and height, so set the button's
// geometry first.
void CTexturedButton::SetTexture(int pattern, int noise, int hoverPercent, int tintPercent, COLORREF tint,
                                 const TextureRandom& random)
{
    TextureColors colors{GetSysColorRef(COLOR_BTNSHADOW), GetSysColorRef(COLOR_BTNFACE),
                         GetSysColorRef(COLOR_BTNHIGHLIGHT)};
    // An empty generator falls back to rand(), reduced to 0 to 32767.
    TextureRandom rng = random ? random : TextureRandom([] { return std::rand() % 32768; });
    // On failure the images are emptied, so HasTexture() turns false and the plain flat background
    // is drawn.
    if (!MakeTexture(m_images, width(), height(), pattern, noise, hoverPercent, tintPercent, tint, colors, rng))
        m_images = TextureImages();
    update();
}

void CTexturedButton::OnDrawBackground(QPainter* painter, const QRect& rect, const FlatButtonState& state)
{
    if (!HasTexture()) {
        CFlatButton::OnDrawBackground(painter, rect, state);
        return;
    }
    // The pressed shift of one pixel applies only under the mouse.
    if (!state.hover)
        DrawDib(m_images.face, painter, 0, 0);
    else if (IsPressedLook(state))
        DrawDib(m_images.hover, painter, 1, 1);
    else
        DrawDib(m_images.hover, painter, 0, 0);
}
