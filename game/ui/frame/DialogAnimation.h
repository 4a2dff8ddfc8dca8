#pragma once

#include "game/core/util/ActionExtend.h"
#include "platform/engine/Component.h"

class DialogBase;

// A dialog's open/close animation. The base has none: every step calls back
// at once (a missing or orphaned callback is skipped).
class DialogAnimation : public pk::Component {
public:
    using Action = Callback<void()>;

    virtual void Init(DialogBase& dialog);
    virtual void Open(Action callback);
    virtual void Close(Action callback);
    virtual void Pause(Action callback);
    virtual void Reply(Action callback);

protected:
    // The animation's own tweens (those it targets), killed when it is destroyed.
    void KillTweens();
    void OnDestroy() override;
};
