#pragma once

#include "platform/engine/Component.h"

// Components that only mark objects of a template for the art tools; they
// have no behaviour in the game.
class PreviewAnimator : public pk::Component {};
class AnimHelper : public pk::Component {};
