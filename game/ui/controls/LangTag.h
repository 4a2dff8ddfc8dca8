#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <cstdint>

namespace pk {
class Image;
class RawImage;
class Text;
}

// A label, image or raw image of the older text system: the label shows the
// numeric id's text (Lang.Get), the pictures are swapped for the current
// language's version of the same file (Lang.GetLangImage). Tags follow every
// change of Lang.L while they live.
class LangTag : public pk::Component {
public:
    enum class TagType { Text = 0, Image = 1, RawImage = 2 };

    std::int32_t id = 0;
    TagType tp = TagType::Text;

    void Init();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    pk::Ref<pk::Text> myText;
    pk::Ref<pk::Image> image;
    pk::Ref<pk::RawImage> rawImage;
    bool _joined = false;
};
