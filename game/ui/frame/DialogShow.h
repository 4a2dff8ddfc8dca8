#pragma once

#include "game/ui/frame/DialogBase.h"

// A dialog that can open itself when it starts (set in its template).
class DialogShow : public DialogBase {
public:
    bool IsStartOpenSelf = false;

protected:
    void Start() override {
        if (IsStartOpenSelf) OpenSelf();
    }
};
