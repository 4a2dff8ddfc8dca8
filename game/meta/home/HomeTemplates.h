#pragma once

namespace pk {
class TemplateRegistry;
}

// The home scene "MainScene" and its home panel; registered before the
// empty scene shells, which then leave them be.
class HomeTemplates {
public:
    static void Register(pk::TemplateRegistry& templates);
    // The game's "home" choices land on the home scene from now on.
    static void InstallSeam();
};
