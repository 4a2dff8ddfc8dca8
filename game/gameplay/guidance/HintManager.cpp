#include "game/gameplay/guidance/HintManager.h"

void HintManager::InitData() {}
void HintManager::ResetTimeLeft() {}
void HintManager::ClearAll() {}
bool HintManager::IsInTutorialsLevel() const { return false; }
void HintManager::Destroy() {}
GameScene_Main::GameStatus HintManager::Status() const {
    return _statusSource ? _statusSource() : GameScene_Main::GameStatus::Playing;
}
void HintManager::SetHintStage(bool) {}
void HintManager::CancelTimer() {}
