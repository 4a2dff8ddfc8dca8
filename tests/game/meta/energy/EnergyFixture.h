#pragma once

#include "tests/game/services/ServicesFixture.h"

#include "game/core/config/base_const.h"
#include "game/core/util/DateTimeExtend.h"
#include "game/meta/energy/EnergyMgr.h"
#include "game/player/DB.h"
#include "platform/ui/RectTransform.h"

#include <chrono>
#include <memory>
#include <string>

// Fresh player records on a manual wall clock (local time one hour ahead of
// UTC) with the energy rules installed: cap 5, at most 99, one point per 600
// s, energy limited from level 6 on (the player is at level 10). Analytics go
// to the simulated services.
class EnergyFixture : public ServicesFixture {
protected:
    EnergyFixture() {
        pk::Clock::SetCurrent(&clock);
        clock.SetLocalOffsetSeconds(3600);
        clock.SetWall(std::chrono::system_clock::from_time_t(1'800'000'000));
        base_const::EnergyAutoRecoveryUpLimit = 5;
        base_const::MaxEnergy = 99;
        base_const::UnlimitedEnergyLv = 6;
        base_const::EnergyAutoRecoveryTime = 600;
        base_const::EnergyGoldBuyData = {100, 5};
        DB::User->MaxLv(10);
        StartJava();
        EnergyMgr::InstallSeams();
    }
    ~EnergyFixture() override {
        EnergyMgr::UninstallSeams();
        EnergyMgr::Dispose();
        ForgetRecords();
        _relaunched.reset();
        pk::Clock::SetCurrent(nullptr);
        base_const::EnergyAutoRecoveryUpLimit = 0;
        base_const::MaxEnergy = 0;
        base_const::UnlimitedEnergyLv = 0;
        base_const::EnergyAutoRecoveryTime = 0;
        base_const::EnergyGoldBuyData.clear();
    }

    EnergyMgr& Mgr() { return EnergyMgr::I(); }
    UserData::Bag& Bag() { return *DB::Bag; }

    static pk::Vector2 ScreenOf(pk::SceneObject& o) {
        const auto corners = pk::RectTransform::Of(o).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void TapOn(pk::SceneObject& o) { Tap(ScreenOf(o)); }

    // The local-time text `seconds` from now (negative: ago).
    std::string LocalIn(std::int64_t seconds) const {
        const std::int64_t now = DateTimeExtend::TotalSeconds(clock.LocalDate());
        return DateTimeExtend::ToStringFull(DateTimeExtend::TimeStampToDateTimeUTC((now + seconds) * 1000));
    }
    // Wall time passing without frames (the program closed or suspended).
    void Wait(std::int64_t seconds) { clock.SetWall(clock.UtcNow() + std::chrono::seconds(seconds)); }

    // The program closed and opened again: new records read from the same
    // preference store.
    void Relaunch() {
        ForgetRecords();
        EnergyMgr::Dispose();
        _relaunched = std::make_unique<Tolvane::DataCenter::DataManager>();
        DB::Init(*_relaunched);
        _relaunched->LoadData(nullptr);
    }

private:
    std::unique_ptr<Tolvane::DataCenter::DataManager> _relaunched;
};
