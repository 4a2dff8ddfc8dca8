/*
 * Gives every animation step a default that finishes at once, so DialogBase can wait for a
 * callback whichever animation is attached; only the tween cleanup does more.
 */
#include "game/ui/frame/DialogAnimation.h"

#include "platform/tween/TweenManager.h"

void DialogAnimation::Init(DialogBase&) {}

void DialogAnimation::Open(Action callback) { ActionExtend::InvokeSafe(callback); }

void DialogAnimation::Close(Action callback) { ActionExtend::InvokeSafe(callback); }

void DialogAnimation::Pause(Action callback) { ActionExtend::InvokeSafe(callback); }

void DialogAnimation::Reply(Action callback) { ActionExtend::InvokeSafe(callback); }

void DialogAnimation::KillTweens() {
    if (pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(*this);
}

void DialogAnimation::OnDestroy() { KillTweens(); }
