/*
 * Shows a tag's text or picture in the current language. Start enters the tag in the shared
 * Lang::langTags, finds the component that tp names and calls Init, which can be called again to
 * refresh it. OnDestroy takes the tag out, so the list keeps no pointer to a dead one.
 */
#include "game/ui/controls/LangTag.h"

#include "game/ui/language/Lang.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace {
// A sprite or texture is known by its file name, whatever folder it came from.
std::string FileName(const std::string& path) {
    const auto slash = path.rfind('/');
    // "ui/en/logo" gives "logo"; a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

void LangTag::Start() {
    if (!_joined) Lang::langTags.push_back(this);
    _joined = true;
    // Only the component for the present tp is looked up, so changing tp later makes Init log an
    // error.
    switch (tp) {
    case TagType::Text: myText = pk::Ref<pk::Text>(GetComponent<pk::Text>()); break;
    case TagType::Image: image = pk::Ref<pk::Image>(GetComponent<pk::Image>()); break;
    case TagType::RawImage: rawImage = pk::Ref<pk::RawImage>(GetComponent<pk::RawImage>()); break;
    }
    Init();
}

void LangTag::OnDestroy() {
    std::erase(Lang::langTags, this);
    _joined = false;
}

void LangTag::Init() {
    switch (tp) {
    case TagType::Text:
        if (pk::Text* text = myText.Get()) text->SetText(Lang::Get(id));
        else pk::Log::Error("LangTag myText is null");
        break;
    case TagType::Image:
        if (pk::Image* i = image.Get()) {
            if (i->Sprite().empty()) break;
            // When the language has no version of the picture, the present one stays.
            if (auto found = Lang::GetLangImage(FileName(i->Sprite()))) i->SetSprite(*found);
        } else {
            pk::Log::Error("LangTag image is null");
        }
        break;
    case TagType::RawImage:
        if (pk::RawImage* r = rawImage.Get()) {
            if (r->Texture().empty()) break;
            if (auto found = Lang::GetLangImage(FileName(r->Texture()))) r->SetTexture(*found);
        } else {
            pk::Log::Error("LangTag rawImage is null");
        }
        break;
    }
}
