#pragma once

#include "platform/engine/Component.h"

// Base of every screen element opened on demand (dialogs, guidance boxes,
// the busy and question dialogs, the black cover).
class UIBase : public pk::Component {
public:
    virtual void OpenSelf() {}
    virtual void CloseSelf() { Dispose(); }
    // Leaves the UI list and destroys the node; only the first call acts.
    virtual void Dispose();

    bool IsDisposed() const { return _disposed; }

protected:
    // True for the first caller only, so that every override disposes once.
    bool MarkDisposed();

private:
    bool _disposed = false;
};
