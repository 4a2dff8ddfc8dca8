#pragma once

#include "game/core/util/SceneExtend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>

// A plain object wrapped around one component of a template: Create loads the
// template at TemplatePath and keeps its TComp. The wrapper holds the
// component weakly, so the tree it loaded may be destroyed elsewhere (with
// its scene) and the wrapper still tears down cleanly.
template <class TCls, class TComp>
class BaseBehaviour {
public:
    virtual ~BaseBehaviour() = default;

    virtual std::string_view TemplatePath() const = 0;

    // A TCls with the template loaded and Constructor run. A missing template,
    // or one without a TComp, logs an error and leaves the component none.
    static std::unique_ptr<TCls> Create() {
        auto made = std::make_unique<TCls>();
        BaseBehaviour& self = *made;
        const std::string path(self.TemplatePath());
        pk::SceneObject* copy = pk::Engine::Current().Instantiate(path);
        if (copy) {
            self._rootComp = pk::Ref<TComp>(copy->GetComponent<TComp>());
            if (!self._rootComp) pk::Log::Error("BaseBehaviour: template \"" + path + "\" has no component to wrap");
        }
        self.Constructor();
        return made;
    }

    TComp* GetComponent() const { return _rootComp.Get(); }

    void SetParent(pk::SceneObject* parent, bool worldPositionStays) {
        if (TComp* comp = _rootComp.Get()) comp->Owner().SetParent(parent, worldPositionStays);
    }

    void Destroy() {
        Destructor();
        if (TComp* comp = _rootComp.Get()) SceneExtend::DestroySelf(comp->Owner());
        _rootComp = nullptr;
    }

protected:
    BaseBehaviour() = default;
    virtual void Constructor() {}
    virtual void Destructor() {}

    pk::Ref<TComp> _rootComp;
};
