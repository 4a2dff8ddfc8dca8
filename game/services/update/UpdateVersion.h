#pragma once

#include "platform/engine/Component.h"

#include <functional>

// Compares the published manifest of overridable configuration files with the
// one on the device and downloads what changed. Lives in the loading scene.
class UpdateVersion : public pk::Component {
public:
    // Run once when the check finishes; the loading screen sets and clears it.
    std::function<void()> func_finish;
    std::function<void()> func_progress_add;
    std::function<void()> func_progress_del;

    // Virtual so that a start-up test can hold the check's finish in its hand.
    virtual void CheckVersion();
};
