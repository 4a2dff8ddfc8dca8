#pragma once

#include "platform/tween/TweenCore.h"

#include <vector>

namespace pk {

// A timeline of nested tweens and callbacks at fixed positions. An ease set
// on the sequence warps the timeline's position, so nested steps fire at the
// eased time. Going forward, items are reached in timeline order (ties in
// the order they were added); a big step is cut at every item's start and
// end so that callbacks keep that order. Going backward only writes, in
// reverse order, and re-arms the callbacks passed on the way.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    struct Item {
        double at = 0;
        TweenCore* tween = nullptr;  // else a callback
        Callback callback;
        bool fired = false;
        double End() const { return tween ? at + tween->Span() : at; }
    };

    // Layout; the manager checks the rules (not begun, not nested) first.
    void Add(double at, TweenCore& child);
    void AddCallback(double at, Callback callback);
    void AddInterval(double seconds) { _duration += seconds; }
    // Where the last added tween starts: the place of a join.
    double LastStart() const { return _lastStart; }
    const std::vector<Item>& Items() const { return _items; }

protected:
    void ApplyProgress(double progress, bool fire) override;
    void ResetToStart() override;

private:
    std::vector<Item>::iterator InsertPoint(double at);
    void MoveForward(double to, bool fire);
    void Visit(double at, bool fire);
    void MoveBackward(double to);

    std::vector<Item> _items;  // by position, then by insertion
    double _position = 0;      // warped timeline position last visited
    double _lastStart = 0;
};

} // namespace pk
