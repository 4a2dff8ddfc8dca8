#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace pk {

class Engine;
class SceneObject;
class SimulatedJavaSide;
class Text;

// The simulated phone's own ad screen. While the Java side shows a video or
// an interstitial, a card saying so, with the seconds left, lies over the
// whole app and takes every tap, as the real ad's screen would; the app's
// screen comes back when the ad ends. Its words are the simulation's, in
// English: the app's language tables are not the phone's.
class SimulatedAdScreen final : public Component {
public:
    static constexpr const char* VideoTitle = "Video playing";
    static constexpr const char* AdTitle = "Ad playing";

    // A screen of its own, kept across scenes, above every canvas of the app.
    static SimulatedAdScreen& Attach(Engine& engine, const SimulatedJavaSide& java);
    // Shows nothing more; for when the Java side goes before the engine does.
    void Detach();

    bool Covering() const;
    SceneObject* Cover() const { return _cover.Get(); }

protected:
    void Update() override;

private:
    const SimulatedJavaSide* _java = nullptr;
    Ref<SceneObject> _cover;
    Ref<Text> _title;
    Ref<Text> _countdown;
};

} // namespace pk
