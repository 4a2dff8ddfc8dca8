#pragma once

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Handler calls as "tag.Event" lines, in order.
struct CallLog {
    std::vector<std::string> lines;
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Takes every pointer event and writes it down.
class PointerRecorder : public pk::Component,
                        public pk::IPointerDownHandler,
                        public pk::IPointerUpHandler,
                        public pk::IPointerClickHandler,
                        public pk::IBeginDragHandler,
                        public pk::IDragHandler,
                        public pk::IEndDragHandler,
                        public pk::IPointerCancelHandler {
public:
    PointerRecorder(CallLog& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    void OnPointerDown(const pk::PointerEventData&) override { _log.lines.push_back(_tag + ".Down"); }
    void OnPointerUp(const pk::PointerEventData&) override { _log.lines.push_back(_tag + ".Up"); }
    void OnPointerClick(const pk::PointerEventData&) override { _log.lines.push_back(_tag + ".Click"); }
    void OnBeginDrag(const pk::PointerEventData&) override { _log.lines.push_back(_tag + ".BeginDrag"); }
    void OnDrag(const pk::PointerEventData&) override { _log.lines.push_back(_tag + ".Drag"); }
    void OnEndDrag(const pk::PointerEventData&) override { _log.lines.push_back(_tag + ".EndDrag"); }
    void OnPointerCancel(const pk::PointerEventData&) override { _log.lines.push_back(_tag + ".Cancel"); }

private:
    CallLog& _log;
    std::string _tag;
};

// Presses without drags, as a button takes them.
class PressRecorder : public pk::Component, public pk::IPointerDownHandler, public pk::IPointerUpHandler, public pk::IPointerClickHandler {
public:
    PressRecorder(CallLog& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    void OnPointerDown(const pk::PointerEventData&) override { _log.lines.push_back(_tag + ".Down"); }
    void OnPointerUp(const pk::PointerEventData&) override { _log.lines.push_back(_tag + ".Up"); }
    void OnPointerClick(const pk::PointerEventData&) override { _log.lines.push_back(_tag + ".Click"); }

private:
    CallLog& _log;
    std::string _tag;
};

// Only clicks, to show that a press finds the first object that takes it.
class ClickRecorder : public pk::Component, public pk::IPointerClickHandler {
public:
    ClickRecorder(CallLog& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    void OnPointerClick(const pk::PointerEventData&) override { _log.lines.push_back(_tag + ".Click"); }

private:
    CallLog& _log;
    std::string _tag;
};

// A headless engine on a virtual clock with the UI wired as the program does:
// a 720x1280 screen, the null backend, layout and pointer dispatch.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() { engine.CreateObject("Main Camera").AddComponent<pk::Camera>(); }

    void Frame(double step = 1.0 / 60) {
        clock.Advance(step);
        engine.Frame();
    }

    pk::Canvas& MakeCanvas(const std::string& name = "Canvas") {
        auto& o = engine.CreateObject(name);
        return o.AddComponent<pk::Canvas>();
    }

    // A centred element of a size at a position from its parent's centre.
    pk::SceneObject& MakeElement(const std::string& name, pk::SceneObject& parent, pk::Vector2 position, pk::Vector2 size) {
        auto& o = engine.CreateObject(name, &parent);
        auto& rect = pk::RectTransform::Of(o);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return o;
    }

    pk::Image& MakeImage(const std::string& name, pk::SceneObject& parent, pk::Vector2 position, pk::Vector2 size) {
        return MakeElement(name, parent, position, size).AddComponent<pk::Image>();
    }

    // Screen pixels of a canvas point at scale 1 (the 720x1280 screen's centre is the origin).
    static pk::Vector2 At(float x, float y) { return {360 + x, 640 + y}; }

    void Post(pk::PointerPhase phase, pk::Vector2 at, pk::PointerId id = pk::kMousePointer) { events.Post({phase, id, at}); }

    void Tap(pk::Vector2 at) {
        Post(pk::PointerPhase::Down, at);
        Post(pk::PointerPhase::Up, at);
        Frame();
    }

    const pk::DrawList& Drawn() const { return backend.LastFrame(); }

    pk::ManualClock clock;
    CallLog log;
    pk::Engine engine{clock};
    pk::NullBackend backend{{720, 1280}};
    pk::RenderSystem render{engine, backend};
    pk::UiSystem ui{engine, backend.ScreenSize()};
    pk::EventSystem events{engine};
};
