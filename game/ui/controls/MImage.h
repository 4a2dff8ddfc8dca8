#pragma once

#include "platform/ui/Image.h"

// The game's image type; the interactable reactions look for it.
class MImage : public pk::Image {
public:
    using pk::Image::Image;
};
