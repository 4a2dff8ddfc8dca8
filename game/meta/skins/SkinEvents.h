#pragma once

#include "game/core/events/EventBase.h"

// A skin was unlocked (the skin button lights its red dot).
class UnlockNewSkinEvent : public Tolvane::EventSystem::EventBase<> {};
// The skin board's selection or the owned list changed (the board's cells redraw).
class RefreshSkinItemEvent : public Tolvane::EventSystem::EventBase<> {};
// The current skin changed (the piece views re-skin).
class RefreshSkinInfoEvent : public Tolvane::EventSystem::EventBase<> {};
