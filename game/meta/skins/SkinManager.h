#pragma once

#include "game/core/events/IEventSender.h"
#include "game/core/patterns/Singleton.h"
#include "game/meta/skins/SkinEvents.h"
#include "game/meta/skins/SkinInfo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Ornix::GamePlay {
class NodeBase;
}

// The skins of the pieces: the catalogue built from the skin tables, what
// the player has unlocked, owns and uses (DB.Skin), the skin board's pending
// selection and the colour of the level being played.
class SkinManager : public Singleton<SkinManager>, public Tolvane::EventSystem::IEventSender {
public:
    // Once at start-up, after the player data was read: the catalogue, the
    // default skin granted and made current when none is, the "Skin" user
    // property. Calling it again (a cleared account) starts over.
    void InitData();

    const std::vector<SkinInfo>& SkinInfos() const { return _skinInfos; }
    std::int32_t CacheSkinID() const { return _cacheSkinID; }
    // The colour key of the level being played.
    const std::string& CurrentSkinColor() const { return _currentSkinColor; }
    // Colour keys of the level's own coloured pieces, from the last colour choice.
    const std::vector<std::string>& SkinColorsCache() const { return _skinColorsCache; }

    // That skin's record; the first of the catalogue for an unknown id.
    const SkinInfo& GetSkinInfoByID(std::int32_t skinID) const;
    // The stored current skin's record; the default skin's when the stored
    // id has no row (then the first skin's).
    const SkinInfo& GetCurrentSkinInfo();

    // A won skin: unlocked, and owned at once unless claimed by video.
    void UnLockNewSkin(std::int32_t id);
    // A claimed skin: owned and selected on the board.
    void GetNewSkin(std::int32_t id);
    void SetCacheSkinID(std::int32_t id, bool sendEvent);
    // Makes the board selection the current skin; a selection of none (-1)
    // or of a skin not owned changes nothing.
    void UpdateCurrentSkinID();

    // Chooses the level's colour: color when not empty, else one drawn,
    // seeded by the level number, from the skin's colours the level's own
    // coloured arrows do not use (from all of them when they use every one).
    void SetColorIndex(const std::vector<Ornix::GamePlay::NodeBase*>& nodeBases, const SkinInfo& skinInfo,
                       const std::string& color);

    // "Sprites/SkinIcon/<Icon>" from the built-in resources; empty when the
    // sprite file is missing (logged).
    std::string GetSkinIconByID(std::int32_t id) const;
    std::string GetSkinIconByInfo(const SkinInfo& skinInfo) const;

    // The skin's replacement rewards (item id -> count, repeated ids summed,
    // in order of first appearance).
    Tolvane::DataCenter::OrderedMap<std::int32_t, std::int32_t> GetRewardsInfoByID(std::int32_t skinID) const;

    bool IsUnlocked(std::int32_t id) const;
    bool IsOwned(std::int32_t id) const;
    std::int32_t CurrentSkinID() const;

    static constexpr const char* IconFolder = "Sprites/SkinIcon/";

private:
    const SkinInfo* Find(std::int32_t skinID) const;

    std::vector<SkinInfo> _skinInfos;
    std::int32_t _cacheSkinID = -1;
    std::optional<SkinInfo> _currentSkinInfo;
    std::string _currentSkinColor;
    std::vector<std::string> _skinColorsCache;
};
