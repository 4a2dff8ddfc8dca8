#include "platform/tween/SequenceCore.h"

#include <algorithm>

namespace pk {

SequenceCore::SequenceCore() : TweenCore(0, true) { ease = Ease::Linear; }

std::vector<SequenceCore::Item>::iterator SequenceCore::InsertPoint(double at) {
    return std::upper_bound(_items.begin(), _items.end(), at, [](double a, const Item& item) { return a < item.at; });
}

void SequenceCore::Add(double at, TweenCore& child) {
    child.parent = this;
    Item item;
    item.at = at;
    item.tween = &child;
    _duration = std::max(_duration, item.End());
    _items.insert(InsertPoint(at), std::move(item));
    _lastStart = at;
}

void SequenceCore::AddCallback(double at, Callback callback) {
    Item item;
    item.at = at;
    item.callback = std::move(callback);
    _duration = std::max(_duration, at);
    _items.insert(InsertPoint(at), std::move(item));
}

void SequenceCore::ApplyProgress(double progress, bool fire) {
    const double warped = _duration > 0 ? std::clamp<double>(EasedProgress(progress), 0, 1) * _duration : 0;
    // A silent move to the very start passes nothing: what stands at 0 stays
    // armed for the next forward pass (a restart, a yoyo pass back to 0).
    if (warped > _position || (warped == _position && (fire || warped > 0))) MoveForward(warped, fire);
    else MoveBackward(warped);
}

void SequenceCore::MoveForward(double to, bool fire) {
    std::vector<double> cuts;  // rarely needed; empty vectors do not allocate
    for (const Item& item : _items) {
        if (item.at >= to) break;
        for (double p : {item.at, item.End()})
            if (_position < p && p < to) cuts.push_back(p);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (double cut : cuts) {
        Visit(cut, fire);
        if (!CanRun()) return;
    }
    Visit(to, fire);
}

void SequenceCore::Visit(double at, bool fire) {
    _position = at;
    for (Item& item : _items) {
        if (at < item.at) break;
        if (item.tween) {
            // At or past its end it gets its span exactly, not a difference that may fall an ulp short.
            const double end = item.End();
            if (!item.tween->Complete()) item.tween->GotoTime(at >= end ? item.tween->Span() : at - item.at, fire);
        } else if (!item.fired) {
            item.fired = true;
            if (fire && item.callback) item.callback();
        }
        if (!CanRun()) return;
    }
}

void SequenceCore::MoveBackward(double to) {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->tween) {
            if (!it->tween->Begun()) continue;
            // Back to or before its start it is not passed, even when it takes no time.
            if (to <= it->at) it->tween->Rewind();
            else it->tween->GotoTime(std::min(to - it->at, it->tween->Span()), false);
        } else if (it->at >= to) {
            it->fired = false;
        }
    }
    _position = to;
}

void SequenceCore::ResetToStart() {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        it->fired = false;
        if (it->tween && it->tween->Begun()) it->tween->Rewind();
    }
    _position = 0;
}

} // namespace pk
