/*
 * Runs the real game scene against a simulated device and writes what happens into one list of
 * text lines, so a test can compare a whole sequence at once. Event handlers add the grants and
 * level starts as they occur, while Step looks at the UI list and the recorded native calls after
 * each frame and adds what is new. The constructor wires simulated side, bridge, engine and ad
 * manager in that order, and the destructor takes the global parts down again for the next test.
 */
#pragma once

// The game scene with the reward road installed (victory dialog, keys and
// chest room, level chest, reward screens) and the simulated mediation
// (videos and interstitials ready, closing with "succ"). Step() keeps a
// trail of grants (place, item, amount), dialogs put on top, ads shown and
// levels started.
#include "tests/game/gameplay/scene/GameSceneFixture.h"
#include "tests/platform/device/DeviceFixture.h"

#include "game/core/config/ads_const.h"
#include "game/core/config/userLevel_const.h"
#include "game/gameplay/control/VictoryControl.h"
#include "game/gameplay/dialogs/victory/VictoryDialog.h"
#include "game/meta/chests/ChestRoomDialog.h"
#include "game/meta/chests/ChestRoomItem.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "game/meta/chests/ChestTemplates.h"
#include "game/meta/skins/MetaTemplates.h"
#include "game/meta/skins/SkinManager.h"
#include "game/player/ItemGrant.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "game/meta/skins/RewardSkinDialog.h"
#include "game/ui/frame/UIMgr.h"
#include "game/ui/frame/WaitingDialog.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/SimulatedJavaSide.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>


using Scenes::GameScene::Victory::VictoryDialog;

class RoadFixture : public GameSceneFixture {
protected:
    RoadFixture() {
        // Instances left by an earlier test are dropped first, so that both managers start anew
        // with the bridge made below.
        AdManager::Dispose();
        LogEvent::Dispose();
        // With both numbers at 0 and the list empty, the very first win can already lead to an
        // interstitial.
        ads_const::InterstitialUnlockLevel = 0;
        ads_const::InterstitialIntervalTime = 0;
        ads_const::ShowIntervalLevel.clear();
        MetaTemplates::Register(engine.Templates());
        ChestTemplates::Register(engine.Templates());
        VictoryDialog::RegisterTemplate(engine.Templates());
        SkinManager::I().InitData();
        ChestRoomManager::I().InitData();
        VictoryDialog::InstallSeam();
        settings.consent.reset();
        settings.conversion = "none";
        // The bridge takes a plain pointer to the simulated side, so that side is made first. The
        // bridge has to be current and attached before AdManager initializes, as the ads run
        // through it.
        java = std::make_unique<pk::SimulatedJavaSide>(settings, folder / "analytics");
        bridge = std::make_unique<pk::NativeBridge>(java.get(), folder / "native" / "calls.jsonl");
        pk::NativeBridge::SetCurrent(bridge.get());
        bridge->Attach(engine);
        AdManager::I().Initialize();
        MarkGuidanceSeen();
        // Past the first player levels, so no level-up box opens mid-road.
        DB::Bag->UserLevel(5);
        DB::Bag->UserLevelScore(0);
        // Writes the change and not the new total: going from 0 to 10 gives "+10". A decrease
        // would read "+-10", as the plus sign is fixed.
        grants = EventMgr::OnG(UserData::Bag::KeyTrackUpdateItem, [this](PropID id, int old, int now, std::string place) {
            trail.push_back(place + " " + std::string(EnumExtend::Name(id)) + " +" + std::to_string(now - old));
        });
        statuses = EventMgr::OnG(GameManager::StatusChangeKey, [this](GameStatus status) {
            if (status == GameStatus::Playing) trail.push_back("playing level " + std::to_string(DB::User->CurLv()));
        });
    }
    ~RoadFixture() override {
        // The handlers capture this fixture, so they are removed before anything else is taken
        // down.
        EventMgr::OffG(UserData::Bag::KeyTrackUpdateItem, grants);
        EventMgr::OffG(GameManager::StatusChangeKey, statuses);
        GameScene_Main::IVictoryDialog::Install(nullptr);
        IChestRoomKeys::Install(nullptr);
        ChestRoomManager::Dispose();
        SkinManager::Dispose();
        UserData::ISkinGrant::Install(nullptr);
        AdManager::Dispose();
        LogEvent::Dispose();
        // The bridge stops being current before it is destroyed, so no global pointer to it is
        // left. The folder goes last, once the bridge that records into it is gone.
        pk::NativeBridge::SetCurrent(nullptr);
        bridge.reset();
        std::filesystem::remove_all(folder);
    }

    // Frames, noting each dialog added to the UI list and each ad shown.
    void Step(double seconds) {
        // Sixty frames make a second, rounded to the nearest frame: 0.3 gives 18.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            Frame();
            // Only the top entry is looked at, once per frame, so a dialog that is opened and
            // covered within the same frame is not noted. The seen list keeps a dialog that comes
            // back to the top from being noted twice, while a new instance of the same class gets
            // its own line.
            UIMgr::Entry top = UIMgr::Peek();
            UIBase* node = top ? top->UIBase.Get() : nullptr;
            if (node && std::none_of(seen.begin(), seen.end(), [node](const pk::Ref<UIBase>& r) { return r.Get() == node; })) {
                seen.emplace_back(node);
                trail.push_back("open " + node->Owner().Name());
            }
            // The counts are totals since the start, so the difference to the last frame is what
            // is new. Within one frame interstitials are written before videos.
            const int interstitials = Count("showInterstitialAds"), videos = Count("showRewardAds");
            for (int n = seenInterstitials; n < interstitials; ++n) trail.push_back("interstitial");
            for (int n = seenVideos; n < videos; ++n) trail.push_back("video");
            seenInterstitials = interstitials;
            seenVideos = videos;
        }
    }
    // Counts recorded native calls by method name. A file that does not exist yet counts as no
    // calls, and the lines are parsed again only when the file size has changed, because Step asks
    // twice in every frame.
    int Count(const std::string& method) {
        const auto file = folder / "native" / "calls.jsonl";
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        if (error) return 0;
        if (size != callsSize) {
            callsSize = size;
            calls = JsonLinesOf(file);
        }
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& l) { return l.value("method", "") == method; }));
    }

    // Level1: three arrows in a row, the front one first.
    void WinLevel1() {
        // A failed ASSERT in here ends only this helper and not the calling test, which is why the
        // tests check the dialog for null afterwards.
        Enter(1);
        ASSERT_EQ(Board().Nodes().size(), 3u);
        for (int x = 2; x >= 0; --x) {
            TapCell({x, 0});
            Step(0.3);
        }
        ASSERT_EQ(GM().Status(), GameStatus::Victory);
    }
    // Null when the dialog is not in the UI list, which the tests also use to see that it has
    // closed.
    VictoryDialog* Victory() const {
        UIMgr::Entry entry;
        return UIMgr::TryGet<VictoryDialog>(entry) ? dynamic_cast<VictoryDialog*>(entry->UIBase.Get()) : nullptr;
    }
    ChestRoomDialog* Room() const {
        UIMgr::Entry entry;
        return UIMgr::TryGet<ChestRoomDialog>(entry) ? dynamic_cast<ChestRoomDialog*>(entry->UIBase.Get()) : nullptr;
    }
    // Taps the middle between two opposite corners, so the press goes through the normal input
    // path and reaches whatever lies on top at that point.
    void Press(pk::Component& c) {
        const auto corners = pk::RectTransform::Of(c.Owner()).WorldCorners();
        Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
    // The parameters of the main service's last event of that name (null when none).
    nlohmann::json LastEvent(const std::string& name) const {
        const auto lines = JsonLinesOf(folder / "analytics" / "thinkinganalytics.jsonl");
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if ((*it)["event"] == name) return (*it)["properties"];
        return nullptr;
    }
    // Gives an empty list when the line never occurred, so a comparison with an expected sequence
    // fails instead of reading past the end.
    std::vector<std::string> TrailFrom(const std::string& first) const {
        const auto at = std::find(trail.begin(), trail.end(), first);
        return {at, trail.end()};
    }

    // Members are destroyed in reverse order, so the settings and the folder path outlive the
    // simulated side and the bridge made from them.
    pk::SimSettings settings;
    std::filesystem::path folder = TestFolder();
    std::unique_ptr<pk::SimulatedJavaSide> java;
    std::unique_ptr<pk::NativeBridge> bridge;
    std::vector<std::string> trail;
    std::vector<pk::Ref<UIBase>> seen;
    int seenInterstitials = 0, seenVideos = 0;
    std::uintmax_t callsSize = 0;
    std::vector<nlohmann::json> calls;
    EventMgr::Token grants = 0, statuses = 0;
};

