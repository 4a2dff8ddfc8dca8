#pragma once

#include "game/core/util/ActionExtend.h"

namespace pk {
class SceneObject;
}

// The cross-fade of a scene switch: the old scene fades out over the new
// one, which stands opaque beneath it; neither takes input until the end.
class SceneGradualChangeAnimation {
public:
    static constexpr float FadeSeconds = 0.2f;

    // With no old scene the fade is empty and ends at the next tween update.
    static void Play(pk::SceneObject* oldScene, pk::SceneObject& newScene, Callback<void()> callback);
};
