/*
 * Turns stored times and a count in the bag into the player's current energy, with no timer of its
 * own. Reading energy first pays the recovery owed since the anchor, and ModifyEnergy and
 * ModifyUnlimitedEnergy start with such a read, so they work on an up-to-date count. Times are
 * handled as local seconds and go back to the bag as text. While energy is unlimited, by level or
 * by a running period, recovery pays nothing and removals leave the count alone. Changes of the
 * cap or the unlimited period are announced through EventMgr, and gains and deductions go to
 * LogEvent.
 */
#include "game/meta/energy/EnergyMgr.h"

#include "game/core/config/base_const.h"
#include "game/core/events/EventMgr.h"
#include "game/core/util/DateTimeExtend.h"
#include "game/meta/energy/EnergySeams.h"
#include "game/player/DB.h"
#include "game/services/analytics/LogEvent.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string>

namespace {

// Local wall seconds (the stored texts are local readings).
std::int64_t NowSeconds() { return DateTimeExtend::TotalSeconds(pk::Clock::Current().LocalDate()); }

// The stored reading; none for an empty or unreadable text.
std::optional<std::int64_t> Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const pk::DateTime read = DateTimeExtend::ParseFull(DateTimeExtend::MinValue, text);
    // MinValue is also the fallback for a failed parse, so getting it back means failure unless
    // the text is exactly MinValue's own written form.
    if (DateTimeExtend::SameReading(read, DateTimeExtend::MinValue) && text != DateTimeExtend::ToStringFull(read))
        return std::nullopt;
    return DateTimeExtend::TotalSeconds(read);
}

// An empty or unreadable text reads as now.
std::int64_t ReadSeconds(std::int64_t now, const std::string& text) { return Parse(text).value_or(now); }

std::string TextOf(std::int64_t localSeconds) {
    return DateTimeExtend::ToStringFull(DateTimeExtend::TimeStampToDateTimeUTC(localSeconds * 1000));
}

// Saturates at the 32-bit limits, where a plain cast would wrap a large value to an unrelated
// number.
std::int32_t ToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t BagEnergy() { return DB::Bag->Energy(); }

} // namespace

std::int32_t EnergyMgr::GetEnergy() {
    _AddRestoredEnergy();
    return BagEnergy();
}

bool EnergyMgr::JudgeHaveEnergy() { return JudgeUnlimitedEnergyState() || GetEnergy() > 0; }

// The level rule is asked first. When it holds, GetUnlimitedEnergy is not called, so an ended
// period's text stays in the bag until a later read clears it.
bool EnergyMgr::JudgeUnlimitedEnergyState() { return JudgeConfiguredUnlimitedEnergy() || GetUnlimitedEnergy() > 0; }

bool EnergyMgr::JudgeConfiguredUnlimitedEnergy() const {
    // The bound is exclusive: with UnlimitedEnergyLv at 10, a player at MaxLv 9 is unlimited and
    // one at 10 is not.
    return base_const::UnlimitedEnergyLv == -1 || DB::User->MaxLv() < base_const::UnlimitedEnergyLv;
}

std::int32_t EnergyMgr::GetEnergyAutoRecoveryUpLimit() const {
    return std::max(DB::Bag->EnergyAutoRecoveryUpLimit(), base_const::EnergyAutoRecoveryUpLimit);
}

void EnergyMgr::StartClockBelowCap(std::int32_t energy) {
    if (energy < GetEnergyAutoRecoveryUpLimit() && DB::Bag->EnergyAutoRecoveryTime().empty())
        DB::Bag->EnergyAutoRecoveryTime(TextOf(NowSeconds()));
}

std::int64_t EnergyMgr::ValidAnchor(std::int64_t now) {
    const std::optional<std::int64_t> stored = Parse(DB::Bag->EnergyAutoRecoveryTime());
    // Stored as now when missing or unreadable, and when ahead of the clock
    // (it was set back): a bad text would otherwise read as now forever and
    // a future one would hold recovery back by the lag.
    if (stored && *stored <= now) return *stored;
    DB::Bag->EnergyAutoRecoveryTime(TextOf(now));
    return now;
}

// Pays one point per whole period since the anchor, up to the cap. With a 600 s period, an anchor
// 1500 s old and 5 points missing, 2 points are paid and the anchor moves on by 1200 s, so the
// remaining 300 s count towards the next point. Once the missing points are covered, the anchor is
// cleared instead.
void EnergyMgr::_AddRestoredEnergy() {
    if (JudgeUnlimitedEnergyState()) return;
    const std::int32_t energy = BagEnergy();
    const std::int32_t cap = GetEnergyAutoRecoveryUpLimit();
    if (energy >= cap) return;

    const std::int64_t now = NowSeconds();
    const std::int64_t anchor = ValidAnchor(now);
    const std::int64_t period = base_const::EnergyAutoRecoveryTime;
    // Keeps the division below from running with a zero period.
    if (period <= 0) return;
    const std::int64_t periods = (now - anchor) / period;
    if (periods < 1) return;

    const std::int64_t missing = std::int64_t{cap} - energy;
    if (periods < missing)
        DB::Bag->EnergyAutoRecoveryTime(TextOf(anchor + periods * period));
    else
        DB::Bag->EnergyAutoRecoveryTime(std::string());
    const std::int32_t granted = ToInt32(std::min(periods, missing));
    if (granted > 0) DB::Bag->Modify(PropID::Energy, granted, false, "AutoRecovery");
}

std::int32_t EnergyMgr::ModifyEnergy(std::int32_t increment, bool isSendUpdateEvent, std::string_view place) {
    const std::int32_t old = GetEnergy();
    // Comes before the clamp and the write, so a removal under unlimited energy is logged but
    // sends no update event. Additions still go through.
    if (increment < 0 && JudgeUnlimitedEnergyState()) {
        SendDeduct(UnlimitedRemaining, place);
        return old;
    }
    // The sum is made in 64 bits so a large increment cannot overflow, and the upper bound is kept
    // at 0 or more because clamp needs ordered bounds. With 3 points, an increment of -5 gives 0.
    const std::int32_t now =
        ToInt32(std::clamp<std::int64_t>(std::int64_t{old} + increment, 0, std::max(0, base_const::MaxEnergy)));
    DB::Bag->Modify(PropID::Energy, old, now, isSendUpdateEvent, "");
    // While energy is unlimited no recovery time accrues; the anchor starts
    // when the period ends and energy is read again.
    if (!JudgeUnlimitedEnergyState()) StartClockBelowCap(now);
    if (increment >= 0)
        SendGet("Num", increment, place);
    else
        SendDeduct(now, place);
    return old;
}

// A running period is extended from its end: with 600 s left, 1800 more seconds end it 2400 s from
// now.
void EnergyMgr::ModifyUnlimitedEnergy(double second, std::string_view place) {
    const std::int32_t old = GetEnergy();
    if (old < base_const::EnergyAutoRecoveryUpLimit) {
        DB::Bag->Modify(PropID::Energy, old, base_const::EnergyAutoRecoveryUpLimit, false, "");
    }
    const std::int64_t now = NowSeconds();
    const std::int64_t end = std::max(now, ReadSeconds(now, DB::Bag->UnlimitedEnergy()));
    const double add = std::isfinite(second) ? second : 0.0;
    // Converting a double outside the 64-bit range is undefined, so the value is bounded first;
    // fractions of a second are dropped.
    const std::int64_t seconds = static_cast<std::int64_t>(std::clamp(add, -1e12, 1e12));
    DB::Bag->UnlimitedEnergy(TextOf(end + seconds));
    try {
        SendGet("Time", seconds, place);
    } catch (const std::exception& e) {
        pk::Log::Warning(std::string("EnergyMgr: the unlimited-energy event was not sent: ") + e.what());
    }
    // Sent after the new end is stored, and also when the analytics call threw, so listeners read
    // the extended period.
    EventMgr::Emit(EventUpdateUnlimitedEnergyChange);
}

std::int64_t EnergyMgr::GetUnlimitedEnergy() {
    const std::int64_t now = NowSeconds();
    const std::string& text = DB::Bag->UnlimitedEnergy();
    const std::int64_t left = std::max<std::int64_t>(0, ReadSeconds(now, text) - now);
    if (left <= 0 && !text.empty()) DB::Bag->UnlimitedEnergy(std::string());
    return left;
}

// Looks at neither the cap nor the unlimited state, and stores an anchor if no usable one exists.
// Call GetEnergy first: owed periods are then paid and the anchor moved on, whereas an overdue
// anchor here just gives 0.
std::int64_t EnergyMgr::GetToNextAutoRecoveryTime() {
    const std::int64_t now = NowSeconds();
    const std::int64_t anchor = ValidAnchor(now);
    return std::max<std::int64_t>(0, base_const::EnergyAutoRecoveryTime - (now - anchor));
}

void EnergyMgr::ModifyEnergyAutoRecoveryUpLimit(std::int32_t value) {
    // Accepts values strictly between the configured cap and MaxEnergy; others are ignored without
    // an event.
    if (value >= base_const::MaxEnergy || value <= base_const::EnergyAutoRecoveryUpLimit) return;
    GetEnergy();
    EventMgr::Emit(EventUpdateEnergyAutoReplyUpLimitChange, value);
}

void EnergyMgr::RestoreEnergyAutoRecoveryUpLimit() {
    GetEnergy();
    EventMgr::Emit(EventUpdateEnergyAutoReplyUpLimitChange, base_const::EnergyAutoRecoveryUpLimit);
}

void EnergyMgr::SendGet(std::string_view type, std::int64_t number, std::string_view place) {
    LogEvent::I()
        .Track("Get_Energy")
        .GameType()
        .Add("Type", place)
        .Add("EnergyType", type)
        .Add("EnergyNum", ToInt32(number))
        .CommonAttr()
        .Send(false);
}

void EnergyMgr::SendDeduct(std::int32_t remaining, std::string_view place) {
    LogEvent::I()
        .Track("Deduct_Energy")
        .GameType()
        .Add("Remaining_Energy", remaining)
        .Add("DeductType", place)
        .CommonAttr()
        .Send(false);
}

void EnergyMgr::InstallSeams() { EnergySeams::Install(); }
void EnergyMgr::UninstallSeams() { EnergySeams::Uninstall(); }
