#pragma once

#include "game/ui/frame/UIStackType.h"
#include "platform/engine/Ref.h"

class UIBase;

// One entry of the UI list. The node is held weakly: a node destroyed
// without Dispose must not keep counting as open.
class UIInfo {
public:
    pk::Ref<::UIBase> UIBase;
    // Applied to this entry's node when the node directly above it is removed.
    UIStackType PopType = UIStackType::None;
    // Applied to this entry's node when a new node is added above it.
    UIStackType PushType = UIStackType::None;
};
