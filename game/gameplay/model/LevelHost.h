#pragma once

#include "game/gameplay/model/GameStatus.h"
#include "game/gameplay/model/Vector2Int.h"

namespace Ornix::GamePlay {

class ArrowNode;
class NodeBase;

// What the board needs from the game around it: the game status, the
// challenge flag, the special-block reward, the player's guidance record and
// the few view reactions the rules trigger directly. The defaults do nothing
// (status Playing, a normal level), which is what tests and the level checker
// run with; the game supplies its own.
class LevelHost {
public:
    virtual ~LevelHost() = default;

    virtual GameScene_Main::GameStatus Status() const { return GameScene_Main::GameStatus::Playing; }
    virtual bool IsChallengeLevel() const { return false; }

    // Every removal of a piece that is not a special arrow.
    virtual void OnNormalBlockCollect() {}
    // A special arrow taken by a tap or the hammer; the game pays its gold.
    virtual void OnSpecialBlockCollect(ArrowNode& /*node*/) {}

    // The player record's "special piece was shown" flag; kept in memory here.
    virtual bool IsSpecialGuidanceShown() const { return _specialGuidanceShown; }
    virtual void SetSpecialGuidanceShown() { _specialGuidanceShown = true; }

    // A piece crushed by a wheel turn earns combo stars at its cell; it
    // leaves without NodeRemovedEvent, so the star counter cannot see it.
    virtual void AddComboStars(int /*number*/, Vector2Int /*cell*/) {}

    virtual void TurnSkinSpecial(ArrowNode& /*node*/) {}
    virtual void HideView(NodeBase& /*node*/) {}

private:
    bool _specialGuidanceShown = false;
};

} // namespace Ornix::GamePlay
