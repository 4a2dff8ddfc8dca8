#pragma once

#include "game/core/patterns/Singleton.h"

#include <cstdint>
#include <string_view>

// The energy rules over the bag's four energy fields and the wall clock
// (pk::Clock::Current()). Nothing runs in the background: owed recovery is
// collected whenever energy is read.
//
// The recovery anchor runs exactly while energy is below the recovery cap: it
// starts the moment energy falls below it (whoever spent it) and is cleared at
// or above it, so time spent full never turns into points later. An anchor
// ahead of the clock (the clock was set back) is pulled back to now.
class EnergyMgr : public Singleton<EnergyMgr> {
public:
    static constexpr std::string_view EventUpdateUnlimitedEnergyChange = "EventUpdateUnlimitedEnergyChange";
    static constexpr std::string_view EventUpdateEnergyAutoReplyUpLimitChange = "Update_EnergyAutoReplyUpLimit_Change";
    // "Remaining_Energy" of a deduction skipped for unlimited energy.
    static constexpr std::int32_t UnlimitedRemaining = 10000;

    // Collects owed recovery, then the bag's count.
    std::int32_t GetEnergy();
    // Unlimited, or at least one point.
    bool JudgeHaveEnergy();
    bool JudgeUnlimitedEnergyState();
    // By the level rule alone (the constant -1: always).
    bool JudgeConfiguredUnlimitedEnergy() const;
    std::int32_t GetEnergyAutoRecoveryUpLimit() const;

    // Adds or removes points, clamped to 0..MaxEnergy; a removal while energy
    // is unlimited changes nothing. isSendUpdateEvent announces
    // "Update.Energy". The count before, after recovery was collected.
    std::int32_t ModifyEnergy(std::int32_t increment, bool isSendUpdateEvent, std::string_view place);
    // Extends the unlimited period by second seconds from its end, or from
    // now when none runs; energy below the configured cap is raised to it.
    void ModifyUnlimitedEnergy(double second, std::string_view place);
    // Whole seconds left of the unlimited period; 0 (and the end cleared) when none.
    std::int64_t GetUnlimitedEnergy();
    // Whole seconds to the next regained point; starts the clock when none runs.
    std::int64_t GetToNextAutoRecoveryTime();

    // The raised cap; the bag keeps no such item, so these only announce it.
    void ModifyEnergyAutoRecoveryUpLimit(std::int32_t value);
    void RestoreEnergyAutoRecoveryUpLimit();

    // Puts these rules behind the grant path and the game scene's energy seam.
    static void InstallSeams();
    static void UninstallSeams();

private:
    void _AddRestoredEnergy();
    // Starts the anchor when energy is below the cap and none runs. Only
    // recovery stops it: a clock left running at the cap by a purchase or a
    // grant pays all its periods once energy is spent again.
    void StartClockBelowCap(std::int32_t energy);
    // The anchor in local seconds, stored as now when it is not a usable past moment.
    std::int64_t ValidAnchor(std::int64_t now);
    void SendGet(std::string_view type, std::int64_t number, std::string_view place);
    void SendDeduct(std::int32_t remaining, std::string_view place);
};
