#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/TextLayout.h"

#include <string>

namespace pk {

class TextMeasurer;

// A label: text laid out in its rectangle by alignment, in a font from the
// font table at a size in canvas units, wrapping at the rectangle's width.
// See TextLayout for the rich-text subset and the line breaking. Its
// preferred width is its widest line unwrapped, its preferred height that of
// its lines at the current width. Shadow and Outline effects on the object
// draw under it.
class Text : public Graphic, public ILayoutElement {
public:
    Text() = default;
    explicit Text(std::string text, float fontSize = 14, Color color = Color::Black())
        : Graphic(color), _text(std::move(text)) {
        _settings.fontSize = fontSize;
    }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& Font() const { return _settings.font; }
    void SetFont(std::string name) { _settings.font = std::move(name); }
    float FontSize() const { return _settings.fontSize; }
    void SetFontSize(float size);  // above 0, else refused with a logged error
    bool Bold() const { return _settings.bold; }
    void SetBold(bool bold) { _settings.bold = bold; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool RichText() const { return _settings.richText; }
    void SetRichText(bool rich) { _settings.richText = rich; }
    float LineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float spacing) { _settings.lineSpacing = spacing; }
    HorizontalWrapMode HorizontalOverflow() const { return _settings.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { _settings.horizontalOverflow = mode; }
    VerticalWrapMode VerticalOverflow() const { return _settings.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { _settings.verticalOverflow = mode; }

    // The lines as they show in the current rectangle.
    const TextLayout& Layout() const;

    float MinSize(int) const override { return 0; }
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1; }

protected:
    void Paint(UiPainter& painter) const override;

private:
    struct Cache {
        std::string text;
        TextSettings settings;
        const TextMeasurer* measurer = nullptr;
        TextLayout layout;
        bool valid = false;
    };
    const TextLayout& LayoutWith(const TextSettings& settings, Cache& cache) const;

    std::string _text;
    TextSettings _settings;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    mutable Cache _shown;
    mutable Cache _unwrapped;
    mutable Cache _untruncated;
};

} // namespace pk
