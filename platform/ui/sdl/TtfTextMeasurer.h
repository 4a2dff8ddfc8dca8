#pragma once

#include "platform/ui/TextMeasurer.h"

namespace pk {

class TtfFontCache;

// Measures with the real fonts. Sizes between whole pixels are measured at
// the nearest whole size and scaled. A font that cannot be opened measures
// as the fixed-width stand-in does, so layout still has numbers.
class TtfTextMeasurer final : public TextMeasurer {
public:
    explicit TtfTextMeasurer(TtfFontCache& fonts) : _fonts(fonts) {}

    FontMetrics Metrics(const std::string& fontFile, float pixelSize) override;
    float Width(const std::string& fontFile, float pixelSize, std::string_view text) override;

private:
    TtfFontCache& _fonts;
    FixedWidthMeasurer _fallback;
    std::string _scratch;
};

} // namespace pk
