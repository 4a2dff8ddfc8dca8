#include "game/ui/language/LanguageImage.h"

#include "game/ui/resources/ResMgr.h"
#include "platform/ui/Image.h"

void LanguageImage::OnSet() {
    auto text = LanguageManager::Instance().GetLanguageDataByKey(key);
    if (!text) return;
    auto* image = GetComponent<pk::Image>();
    if (!image) return;
    ResMgr::LoadAssetSprite(*image, "Language/Picture/" + *text);
    if (!image->Sprite().empty()) image->SetNativeSize();
}
