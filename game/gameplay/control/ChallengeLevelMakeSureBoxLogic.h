#pragma once

#include "game/core/util/StringExtend.h"

#include <cstddef>
#include <functional>

// The confirmation shown when the player gives a challenge up: which rewards
// its cells show and what confirming does. The dialog owns one and closes
// itself after Continue.
class ChallengeLevelMakeSureBoxLogic {
public:
    // Keeps action for Continue and returns the (item id, count) rows the
    // cells show: the pending challenge's reward list, cut to cellCount.
    StringExtend::IntTable SetInfo(std::function<void()> action, std::size_t cellCount);

    // The challenge is given up and the next one chosen; then the kept action
    // runs (skipped when missing).
    void Continue();

private:
    std::function<void()> _continueAction;
};
