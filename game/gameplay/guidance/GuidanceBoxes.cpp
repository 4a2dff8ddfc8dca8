/*
 * Decides whether a guidance box should appear for the current board or player, and opens it on
 * the top UI layer. The three board checks share OpenOnce and differ only in the flag, the piece
 * they look for and the dialog path. The level box goes by the player's progress instead.
 */
#include "game/gameplay/guidance/GuidanceBoxes.h"

#include "game/gameplay/model/Level.h"
#include "game/player/DB.h"
#include "game/ui/frame/DialogBase.h"
#include "game/ui/frame/UIMgr.h"

#include <algorithm>
#include <functional>

namespace Ornix::GamePlay {

namespace {

// Stops at the first match and gives false for an empty board. Nodes are dereferenced unchecked,
// so the list must hold no null.
bool AnyOnBoard(const Level& level, const std::function<bool(const NodeBase&)>& pred) {
    return std::any_of(level.Nodes().begin(), level.Nodes().end(), [&](const NodeBase* n) { return pred(*n); });
}

bool Open(std::string_view path) {
    DialogBase* box = UIMgr::AddTopNode<DialogBase>(path);
    if (!box) return false;
    box->OpenSelf();
    return true;
}

// Opens once per player: the flag is set only when the box really opened, so
// a missing template does not use up the player's one showing.
template <class Shown, class SetShown, class Present>
bool OpenOnce(const Level& level, Shown shown, SetShown setShown, Present present, std::string_view path) {
    if (!DB::User || shown(*DB::User)) return false;
    // The board is tested before Open because Open already shows the dialog; swapping them would
    // pop the box on boards without the piece.
    if (!AnyOnBoard(level, present) || !Open(path)) return false;
    setShown(*DB::User);
    return true;
}

} // namespace

bool GuidanceBoxes::CheckPopWheelInfoBox(const Level& level) {
    return OpenOnce(
        level, [](const UserData::User& u) { return u.IsShowWheelGuidence(); },
        [](UserData::User& u) { u.IsShowWheelGuidence(true); },
        [](const NodeBase& n) { return n.Type() == NodeType::Wheel; }, WheelBoxPath);
}

bool GuidanceBoxes::CheckPopObstacleBlockInfoBox(const Level& level) {
    // Looks at the blocked state rather than the type, so a blocked piece of whatever type counts.
    return OpenOnce(
        level, [](const UserData::User& u) { return u.IsShowObstacleGuidence(); },
        [](UserData::User& u) { u.IsShowObstacleGuidence(true); }, [](const NodeBase& n) { return n.Blocked(); },
        ObstacleBoxPath);
}

bool GuidanceBoxes::CheckSawGuide(const Level& level) {
    return OpenOnce(
        level, [](const UserData::User& u) { return u.IsShowSawGuidence(); },
        [](UserData::User& u) { u.IsShowSawGuidence(true); },
        [](const NodeBase& n) { return n.Type() == NodeType::Saw; }, SawBoxPath);
}

// Nothing is remembered here, so each call opens the box again while MaxLv is 1.
bool GuidanceBoxes::CheckPopLevelBox(bool isChallengeLevel) {
    if (!DB::User || DB::User->MaxLv() != 1 || isChallengeLevel) return false;
    return Open(LevelBoxPath);
}

} // namespace Ornix::GamePlay
