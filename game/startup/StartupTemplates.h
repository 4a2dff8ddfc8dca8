#pragma once

#include <string_view>

namespace pk {
class Engine;
}

// The first scene (the UI and 3D roots with the application settings, which
// load the loading screen) and the loading screen's template.
class StartupTemplates {
public:
    static constexpr std::string_view LaunchScene = "Launch";
    // The scene value of the loading screen's progress units: with the seven
    // the start adds, a start the counter won ends on a full bar.
    static constexpr float LoadingUnits = 2;

    static void Register(pk::Engine& engine);

private:
    static void BuildLaunch(pk::Engine& engine);
};
