// CTexturedButton: a flat button whose background is a generated texture,
// brighter while the mouse is over it.
#pragma once

#include "FlatButton.h"
#include "Texture.h"

class CTexturedButton : public CFlatButton
{
    Q_OBJECT
public:
    explicit CTexturedButton(QWidget* parent = nullptr);

    // Makes the faces for the button's present size: pattern (1-9, else
    // noise only), noise amplitude, hover brightening and tint in percent,
    // tint colour. random: the C run-time generator unless given.
    void SetTexture(int pattern, int noise, int hoverPercent, int tintPercent, COLORREF tint,
                    const TextureRandom& random = {});
    const TextureImages& GetImages() const { return m_images; }
    bool HasTexture() const { return !m_images.face.IsEmpty(); }

protected:
    void OnDrawBackground(QPainter* painter, const QRect& rect, const FlatButtonState& state) override;

private:
    TextureImages m_images;
};
