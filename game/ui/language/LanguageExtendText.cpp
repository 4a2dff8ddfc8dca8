/*
 * Resolves a key to a picture name, loads that picture into the image, and resizes the image only
 * if it then has a sprite.
 */
#include "game/ui/language/LanguageExtendText.h"

#include "game/ui/language/LanguageManager.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/ui/Image.h"

void LanguageExtendText::SetLBy(pk::Image& image, std::string_view key) {
    auto text = LanguageManager::Instance().GetLanguageDataByKey(key);
    if (!text) return;
    ResMgr::LoadAssetSprite(image, "Language/Picture/" + *text);
    if (!image.Sprite().empty()) image.SetNativeSize();
}
