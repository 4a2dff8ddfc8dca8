#pragma once

#include <string_view>

namespace pk {
class Image;
}

// Language short-hands on an image.
class LanguageExtendText {
public:
    // The picture named by the key's text ("Language/Picture/<text>") at its
    // own size; nothing when the key has no text.
    static void SetLBy(pk::Image& image, std::string_view key);
};
