#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"

#include <string>

namespace pk {

// A sprite (resource path, "Sprites/cell") stretched over the rectangle and
// tinted by the colour; no sprite draws the colour alone. A filled image
// shows a part of itself: a horizontal or vertical share from one edge, or a
// radial share swept around its centre from an edge's middle. A sliced
// image keeps its border (in sprite pixels, drawn one local unit a pixel)
// at its own size and stretches only the middle, so a panel or a button
// keeps its corners at any size.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial: Bottom, Right, Top, Left.
    enum class FillOrigin { First = 0, Second = 1, Third = 2, Fourth = 3 };

    Image() = default;
    explicit Image(std::string sprite, Color color = Color::White()) : Graphic(color), _sprite(std::move(sprite)) {}

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);  // 0-1 for bars, 0-3 for radial; others refused with a logged error
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0-1
    bool FillClockwise() const { return _clockwise; }
    void SetFillClockwise(bool clockwise) { _clockwise = clockwise; }
    // Left, bottom, right, top, in sprite pixels; used by Sliced.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    Border GetBorder() const { return _border; }
    void SetBorder(Border border) { _border = border; }
    // A sliced image with this border.
    Image& Sliced(Border border) {
        _type = Type::Sliced;
        _border = border;
        return *this;
    }

    // Drawn in the luminance of sprite and colour, alpha kept.
    bool Greyscale() const { return _greyscale; }
    void SetGreyscale(bool greyscale) { _greyscale = greyscale; }

    // Sizes the rectangle to the sprite's pixels; a sprite without a known
    // size logs an error and leaves the size alone.
    bool SetNativeSize();

    float MinSize(int) const override { return 0; }
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1; }

protected:
    void Paint(UiPainter& painter) const override;

private:
    void PaintBar(UiPainter& painter) const;
    void PaintRadial(UiPainter& painter) const;
    void PaintSliced(UiPainter& painter) const;

    std::string _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _clockwise = true;
    bool _greyscale = false;
    Border _border;
};

// A texture by resource path, showing the part of it given by a rectangle in
// texture coordinates ((0, 0) the texture's top-left, (1, 1) its bottom-right).
class RawImage : public Graphic {
public:
    RawImage() = default;
    explicit RawImage(std::string texture, Color color = Color::White()) : Graphic(color), _texture(std::move(texture)) {}

    const std::string& Texture() const { return _texture; }
    void SetTexture(std::string texture) { _texture = std::move(texture); }
    struct Rect UvRect() const { return _uv; }
    void SetUvRect(struct Rect uv) { _uv = uv; }

protected:
    void Paint(UiPainter& painter) const override;

private:
    std::string _texture;
    struct Rect _uv{0, 0, 1, 1};
};

} // namespace pk
