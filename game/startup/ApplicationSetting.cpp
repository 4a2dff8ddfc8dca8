#include "game/startup/ApplicationSetting.h"

#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"

#include <clocale>
#include <locale>

void ApplicationSetting::Constructor() {
    ApplyCulture();
    // The engine log stays on: it is the program's own record of a run (the
    // levels won, the scenes entered, the errors), read by people and tests
    // alike; a phone build would switch it off here.
    pk::EventSystem::SetMultiTouchEnabled(true);
    pk::Application::SetSleepTimeout(pk::Application::kNeverSleep);
    pk::Application::SetTargetFrameRate(FrameRate);
    if (pk::TweenManager::HasCurrent()) pk::TweenManager::Current().SetCapacity(TweenCapacity, SequenceCapacity);
    HandOverRoots();
}

// Numbers and dates read the same on every machine: the classic locale
// writes a point for the decimal and groups no digits, whatever the
// environment asks for.
void ApplicationSetting::ApplyCulture() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

void ApplicationSetting::HandOverRoots() {
    pk::SceneObject* mainRoot = tfMainRoot.Get();
    pk::SceneObject* mainRoot3D = tfMainRoot3D.Get();
    if (!mainRoot || !mainRoot3D) {
        pk::Log::Error("ApplicationSetting: the scene sets no main root; nothing handed over");
        return;
    }
    SceneMgr::SetRoots(*mainRoot, *mainRoot3D, tfTopRoot3D.Get());
    SceneMgr::tfSecondCanvas = tfSecondCanvas;
    if (pk::SceneObject* down = tfDownRoot.Get(); down && tfTopRoot && tfSuperRoot)
        UIMgr::SetRoots(*down, *tfTopRoot.Get(), *tfSuperRoot.Get());
    else
        pk::Log::Error("ApplicationSetting: the scene lacks a UI layer root; dialogs cannot open");
    if (pk::SceneObject* canvas = tfMainCanvas.Get()) SceneMgr::SetBasicValues(*canvas);
}

void ApplicationSetting::Start() {
    if (!SceneMgr::MainRoot) return;  // logged when the roots were missed
    SceneMgr::LoadScene(sLoadScene);
}

void ApplicationSetting::OnApplicationFocus(bool focused) {
    // Wired to TimeStatistics::OnSetPause once the statistics are built.
    if (OnSetPause) OnSetPause(!focused);
}
