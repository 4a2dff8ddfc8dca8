#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <string_view>
#include <vector>

namespace Ornix::GamePlay {
class ArrowNode;
class ArrowNodeView;
class NodeBase;
} // namespace Ornix::GamePlay

// Seams the game scene calls at fixed moments where a later feature acts.
// Each is one small interface with a default that logs one line (once a
// run) and lets the level go on; the feature installs its own.
template <class T>
class GameSeam {
public:
    static T& Current() {
        static T fallback;
        return _installed ? *_installed : fallback;
    }
    // nullptr restores the default.
    static void Install(T* seam) { _installed = seam; }

protected:
    // One line per seam and run, so a played session is not flooded.
    static void NoteOnce(std::string_view line);

private:
    static inline T* _installed = nullptr;
};

void NoteSeamOnce(std::string_view seam, std::string_view line);

template <class T>
void GameSeam<T>::NoteOnce(std::string_view line) {
    NoteSeamOnce(typeid(T).name(), line);
}

// Piece colours from the current skin; without skins the plain views colour
// pieces by their level-file colour text.
class ISkinColoring : public GameSeam<ISkinColoring> {
public:
    virtual ~ISkinColoring() = default;
    virtual void SetColorIndex(const std::vector<Ornix::GamePlay::NodeBase*>& /*nodes*/, const std::string& /*colorText*/) {
        NoteOnce("skins are not built yet: pieces keep their level-file colours");
    }
};

// The chest room's keys on the pieces of a new level.
class IChestRoomKeys : public GameSeam<IChestRoomKeys> {
public:
    virtual ~IChestRoomKeys() = default;
    virtual void SpawnKeyInTile() { NoteOnce("the chest room is not built yet: no keys on the pieces"); }
    // A piece view made again (a skin change) gets its key back only while
    // the key is still to be collected; without the chest room there is none.
    virtual void CheckHasKey(Ornix::GamePlay::ArrowNodeView& /*view*/) {}
};

// The special gold block: its per-level reset, and the gold of a taken one.
class ISpecialBlockReward : public GameSeam<ISpecialBlockReward> {
public:
    virtual ~ISpecialBlockReward() = default;
    virtual void LevelInit() { NoteOnce("the special gold block is not built yet: no reward pieces"); }
    virtual void OnSpecialBlockCollect(Ornix::GamePlay::ArrowNode& /*node*/) {
        NoteOnce("the special gold block is not built yet: a taken special piece pays nothing");
    }
    virtual void OnNormalBlockCollect() {}
};


// The energy rules: a point is charged for leaving or restarting a level.
// Until they are installed nothing is gated and a charge goes through the
// grant path (clamped at 0 by the bag).
class IEnergy : public GameSeam<IEnergy> {
public:
    // true: energy was bought while the dialog was open.
    using Closed = std::function<void(bool bought)>;

    virtual ~IEnergy() = default;
    virtual bool JudgeHaveEnergy();
    virtual void ModifyEnergy(int increment, bool isSendUpdateEvent, std::string_view place);
    // The energy dialog. closed runs when it closes; goldNotEnough is kept for
    // a dialog that reports too little gold (it may never run).
    virtual void OpenEnergyDialog(Closed closed, std::function<void()> goldNotEnough);
};

// The home scene. LoadHome switches to it and runs loaded once it is in
// place; until the home screen exists the game scene opens again.
class IHomeScene : public GameSeam<IHomeScene> {
public:
    virtual ~IHomeScene() = default;
    virtual void LoadHome(std::function<void()> loaded);
};
