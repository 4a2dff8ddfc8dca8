/*
 * Resolves part names to sprites of the current skin: the skin's template path picks a parts
 * folder, and SkinPartSprite looks its part up there again at each refresh.
 */
#include "game/gameplay/view/PieceParts.h"

#include "game/gameplay/view/PieceSkinSource.h"
#include "game/gameplay/view/PieceTemplates.h"
#include "game/meta/skins/SkinEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Ornix::GamePlay {

std::string PieceParts::Sprite(std::string_view part) const { return folder + "/" + std::string(part); }

PieceParts CurrentPieceParts() { return PieceTemplates::PartsOf(CurrentPieceSkin().templatePath); }

void SkinPartSprite::Awake() {
    Apply();
    _eventSubscriber.Subscribe<RefreshSkinInfoEvent>([this](const RefreshSkinInfoEvent&) { Apply(); });
}

void SkinPartSprite::Apply() {
    // Without a sprite renderer on the same object this does nothing.
    if (auto* renderer = Owner().GetComponent<pk::SpriteRenderer>()) renderer->SetSprite(CurrentPieceParts().Sprite(_part));
}

} // namespace Ornix::GamePlay
