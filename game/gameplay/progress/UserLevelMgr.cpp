#include "game/gameplay/progress/UserLevelMgr.h"

std::optional<cfgUserLevel> UserLevelMgr::GetUserLevelConfig() { return std::nullopt; }
void UserLevelMgr::AddUserLevelScore(std::int32_t, std::optional<cfgUserLevel>) {}
void UserLevelMgr::ContinueHeldCheck() {}
void UserLevelMgr::UpdateLevelStage() {}
Ornix::GamePlay::Level* UserLevelMgr::CurrentLevel() const { return _levelSource ? _levelSource() : nullptr; }
