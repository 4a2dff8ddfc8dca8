/*
 * Applies the key's picture whenever OnSet runs, if an image is present.
 */
#include "game/ui/language/LanguageImage.h"

#include "game/ui/language/LanguageExtendText.h"
#include "platform/ui/Image.h"

void LanguageImage::OnSet() {
    if (auto* image = GetComponent<pk::Image>()) LanguageExtendText::SetLBy(*image, key);
}
