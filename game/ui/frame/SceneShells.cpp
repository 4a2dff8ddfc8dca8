/*
 * Registers minimal templates for the scene paths, so that a load by one of these names finds
 * something to build.
 */
#include "game/ui/frame/SceneShells.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace {

void UiPart(pk::SceneObject& top) {
    auto& rect = pk::RectTransform::Of(top);
    // Corner-to-corner anchors with no extra size make the part follow its parent's rectangle.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    top.AddComponent<pk::CanvasGroup>();
}

} // namespace

void SceneShells::Register(pk::TemplateRegistry& templates) {
    // A scene the game has built already keeps its own template.
    auto shell = [&](std::string_view path, pk::TemplateBuilder builder) {
        if (!templates.Has(path)) templates.Register(std::string(path), std::move(builder));
    };
    shell(MainScene, UiPart);
    shell(GameScene, UiPart);
    // No rectangle or canvas group is set up for the 3D part.
    shell(GameScene3D, [](pk::SceneObject&) {});
}
