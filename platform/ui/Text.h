#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/TextLayout.h"

#include <string>

namespace pk {

class TextMeasurer;

// A label: text laid out in its rectangle by alignment, in a font from the
// font table at a size in canvas units, wrapping at the rectangle's width.
// See TextLayout for the rich-text subset and the line breaking. With best
// fit on, a text too big for its rectangle first shrinks (whole units, to 70%
// of its size at most) to stay on its own lines; when that is not enough it
// wraps at the largest size, down to the minimum, whose lines fit. Its
// preferred width is its widest line unwrapped, its preferred height that of
// its lines at the current width, both at the full size. Shadow and Outline
// effects on the object draw under it, and so does an underline, under each
// laid-out line.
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
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool on) { _bestFit = on; }
    // The smallest size best fit goes down to; 0: half the font size.
    float BestFitMinSize() const { return _bestFitMin; }
    void SetBestFitMinSize(float size) { _bestFitMin = size > 0 ? size : 0; }
    bool Underline() const { return _underline; }
    void SetUnderline(bool on) { _underline = on; }

    // The lines as they show in the current rectangle.
    const TextLayout& Layout() const;
    // The size the lines show at: the font size, or less under best fit.
    float ShownFontSize() const;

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
    // The settings the current rectangle lays out with, best fit applied.
    TextSettings ShownSettings() const;

    std::string _text;
    TextSettings _settings;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _bestFit = false;
    float _bestFitMin = 0;
    bool _underline = false;
    struct Fitted {
        std::string text;
        TextSettings settings;  // as asked, before fitting
        float min = 0;
        const TextMeasurer* measurer = nullptr;
        float size = 0;
        bool valid = false;
    };
    mutable Fitted _fitted;
    mutable Cache _trial;
    mutable Cache _shown;
    mutable Cache _unwrapped;
    mutable Cache _untruncated;
};

} // namespace pk
