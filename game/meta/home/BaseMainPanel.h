#pragma once

#include "game/ui/frame/UIBase.h"

// A panel of the home screen's content area.
class BaseMainPanel : public UIBase {
public:
    virtual void PanelAwake() {}
    virtual void PanelStart() {}
    virtual void PanelDispose() {}
};
