#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/render/Vector2.h"
#include "platform/ui/CanvasGroup.h"

// The show animation of the reward screens, step by step.
namespace RewardShowAnimation {

// Slides a cell from `from` to where it is laid out and grows it to scale 1.
void MoveCellIn(pk::SceneObject& cell, pk::Vector2 from, float seconds, float delay);
// Fades the buttons in after `delay`; they take taps once shown.
void FadeInButtons(pk::CanvasGroup* buttons, float seconds, float delay);

} // namespace RewardShowAnimation
