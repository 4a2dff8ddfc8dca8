#pragma once

#include "game/core/bindings/VMBase.h"
#include "platform/engine/Ref.h"

// Shows its root on a true judgement and hides it on a false one; the root
// is its own object unless a template sets another.
class VMShowHide : public pk::Component, public IVMResult {
public:
    pk::Ref<pk::SceneObject> tfRoot;

    void True(const std::string& param) override;
    void False(const std::string& param) override;

protected:
    void Awake() override;
};
