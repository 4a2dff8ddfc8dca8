#pragma once

namespace pk {

// Anything whose opacity a fade can drive: UI graphics, canvas groups. The
// implementing class must also be an engine object (a component), so that a
// fade can tell when it has been destroyed.
class HasAlpha {
public:
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;

protected:
    ~HasAlpha() = default;
};

} // namespace pk
