/*
 * Runs the clock of each track, moves queued animations in when their start is reached, and tells
 * listeners about it. Begin and Update only record announcements through Announce; Drain delivers
 * them once the tracks are settled, since a listener may call back in and change them. Track
 * entries point into the skeleton data, so replacing the data also drops the tracks.
 */
#include "platform/render/SkeletonAnimationState.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>

namespace pk {

// At a track time of 5 in an animation of 2 seconds, a looping entry gives 1 and one that does not
// loop gives 2. A duration of 0 returns early, as the remainder by 0 is not a number.
float TrackEntry::AnimationTime() const {
    const float d = Duration();
    if (d <= 0) return 0;
    return loop ? std::fmod(trackTime, d) : std::min(trackTime, d);
}

void SkeletonAnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    _data = std::move(data);
    _tracks.clear();
}

// With create set, asking for track 3 on an empty list makes tracks 0 to 3. That growth can move
// the list, so a Track pointer must not be kept across it. Without create, a track not made yet
// gives nullptr with no error logged.
SkeletonAnimationState::Track* SkeletonAnimationState::TrackAt(int track, bool create) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Error("render: skeleton track " + std::to_string(track) + " is out of range (0 to " + std::to_string(kMaxTracks - 1) + ")");
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(track);
    if (index >= _tracks.size()) {
        if (!create) return nullptr;
        _tracks.resize(index + 1);
    }
    return &_tracks[index];
}

const SkeletonAnimationData* SkeletonAnimationState::Find(std::string_view name, int track) const {
    const SkeletonAnimationData* animation = _data ? _data->FindAnimation(name) : nullptr;
    if (animation == nullptr)
        Log::Error("render: no skeleton animation \"" + std::string(name) + "\" for track " + std::to_string(track) +
                   (_data ? "" : " (the skeleton has no data)"));
    return animation;
}

void SkeletonAnimationState::Begin(int index, Track& track, TrackEntry entry) {
    track.current = Live{entry};
    // An entry can start part way in, with time left over from the one before. Counting its rounds
    // from there keeps them from being announced later: starting at 2.5 in a loop of 1 second
    // gives 2 rounds, so the next Complete comes at 3.
    if (entry.loop && entry.Duration() > 0) track.current->rounds = static_cast<std::int64_t>(std::floor(entry.trackTime / entry.Duration()));
    track.waited = 0;
    Announce(Kind::Start, index, entry);
}

bool SkeletonAnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const SkeletonAnimationData* animation = Find(name, track);
    // The track is made only once the animation is found, so an unknown name leaves the list as it
    // was.
    Track* t = animation != nullptr ? TrackAt(track, true) : nullptr;
    if (t == nullptr) return false;
    t->queue.clear();
    Begin(track, *t, TrackEntry{animation, loop});
    // Comes last because listeners may grow the track list, after which t may no longer be valid.
    Drain();
    return true;
}

bool SkeletonAnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const SkeletonAnimationData* animation = Find(name, track);
    Track* t = animation != nullptr ? TrackAt(track, true) : nullptr;
    if (t == nullptr) return false;
    const TrackEntry entry{animation, loop};
    if (!t->current && t->queue.empty()) {
        if (delay <= 0) {
            Begin(track, *t, entry);
            Drain();
        } else {
            t->waited = 0;
            t->queue.push_back({entry, delay});
        }
        return true;
    }
    // A queued entry still has track time 0, so a looping one is taken to end after its first
    // round.
    const TrackEntry& before = t->queue.empty() ? t->current->entry : t->queue.back().entry;
    float startAt = delay;
    if (delay <= 0) {
        const float d = before.Duration();
        float end = d;
        // The end of the round in progress: 5 seconds into a loop of 2 gives 2 * (2 + 1) = 6.
        if (before.loop && d > 0) end = d * (std::floor(before.trackTime / d) + 1);
        // The start cannot fall before the present. With an end of 6 and a track time of 5, a
        // delay of -0.5 gives 5.5, while -3 would give 3 and is raised to 5.
        startAt = std::max(before.trackTime, end + delay);
    }
    t->queue.push_back({entry, startAt});
    return true;
}

void SkeletonAnimationState::ClearTrack(int track) {
    // Empties the slot but keeps it, so the tracks above keep their numbers.
    if (Track* t = TrackAt(track, false)) *t = Track{};
}

void SkeletonAnimationState::ClearTracks() { _tracks.clear(); }

// Unlike TrackAt, a number out of range is simply a track that plays nothing and logs no error.
const TrackEntry* SkeletonAnimationState::Current(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= _tracks.size()) return nullptr;
    const auto& current = _tracks[static_cast<std::size_t>(track)].current;
    return current ? &current->entry : nullptr;
}

bool SkeletonAnimationState::SetTrackTime(int track, float seconds) {
    Track* t = TrackAt(track, false);
    if (t == nullptr || !t->current) return false;
    Live& live = *t->current;
    live.entry.trackTime = std::max(0.0f, seconds);
    const float d = live.entry.Duration();
    // Matching the round count to the new time is what keeps skipped rounds unannounced.
    if (live.entry.loop && d > 0) live.rounds = static_cast<std::int64_t>(std::floor(live.entry.trackTime / d));
    if (!live.entry.loop) live.completed = false;
    return true;
}

bool SkeletonAnimationState::SetTrackTimeScale(int track, float scale) {
    Track* t = TrackAt(track, false);
    if (t == nullptr || !t->current) return false;
    t->current->entry.timeScale = scale < 0 ? 0 : scale;
    return true;
}

void SkeletonAnimationState::SetMix(std::string_view from, std::string_view to, float seconds) {
    // The pair is ordered: a time set from one animation to another does not apply the other way.
    _mixes[{std::string(from), std::string(to)}] = seconds;
}

float SkeletonAnimationState::Mix(std::string_view from, std::string_view to) const {
    auto it = _mixes.find({std::string(from), std::string(to)});
    return it != _mixes.end() ? it->second : _defaultMix;
}

void SkeletonAnimationState::Update(float seconds) {
    // A negative step counts as 0, so Update does not run tracks backwards.
    const float step = std::max(0.0f, seconds) * _timeScale;
    for (std::size_t i = 0; i < _tracks.size(); ++i) {
        const int index = static_cast<int>(i);
        Track& t = _tracks[i];
        if (!t.current) {
            if (t.queue.empty()) continue;
            t.waited += step;
            if (t.waited < t.queue.front().startAt) continue;
            TrackEntry next = t.queue.front().entry;
            // Time waited beyond the start carries over: 1.2 waited for a start at 1 begins the
            // entry at 0.2.
            next.trackTime = t.waited - t.queue.front().startAt;
            t.queue.pop_front();
            Begin(index, t, next);
            continue;
        }
        Live& live = *t.current;
        TrackEntry& e = live.entry;
        e.trackTime += step * e.timeScale;
        const float d = e.Duration();
        if (e.loop) {
            // Several rounds passed in one step raise the count at once and give one announcement.
            // A looping animation without length counts a round on each update.
            const auto rounds = d > 0 ? static_cast<std::int64_t>(std::floor(e.trackTime / d)) : live.rounds + 1;
            if (rounds > live.rounds) {
                live.rounds = rounds;
                Announce(Kind::Complete, index, e);
            }
        } else if (!live.completed && e.trackTime >= d) {
            live.completed = true;
            Announce(Kind::Complete, index, e);
        }
        // What was queued takes over where its start falls, keeping the
        // time beyond it; several may pass in one long step.
        while (!t.queue.empty() && t.current->entry.trackTime >= t.queue.front().startAt) {
            TrackEntry next = t.queue.front().entry;
            // Each start is measured in the time of the entry before it, so the remainder becomes
            // the new track time: 5.3 against a start at 5 leaves 0.3, which the next queued start
            // is then compared with.
            next.trackTime = t.current->entry.trackTime - t.queue.front().startAt;
            t.queue.pop_front();
            Begin(index, t, next);
        }
    }
    Drain();
}

SkeletonAnimationState::ListenerId SkeletonAnimationState::AddListener(Kind kind, Listener listener) {
    const ListenerId id = _nextListener++;
    _listeners.push_back({id, kind, std::move(listener)});
    return id;
}

void SkeletonAnimationState::RemoveListener(ListenerId id) {
    std::erase_if(_listeners, [id](const Subscription& s) { return s.id == id; });
}

void SkeletonAnimationState::Announce(Kind kind, int track, const TrackEntry& entry) {
    // The event takes its own copy of the name, so it stays readable if a listener replaces the
    // data before delivery.
    _pending.push_back({kind, AnimationEvent{track, entry.Name(), entry.loop}});
}

void SkeletonAnimationState::Drain() {
    // A listener that sets an animation adds to the list being drained
    // instead of starting a drain of its own.
    if (_draining) return;
    _draining = true;
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        // Copied because a listener may add announcements and move the list. The loop reads the
        // size again each round, so those are delivered in this same drain.
        const Pending pending = _pending[i];
        // A copy: listeners may add or remove listeners.
        const std::vector<Subscription> listeners = _listeners;
        for (const Subscription& s : listeners) {
            // A listener removed by an earlier one during this event is no longer called; one
            // added during it first hears the next event.
            const bool stillThere = std::any_of(_listeners.begin(), _listeners.end(), [&](const Subscription& l) { return l.id == s.id; });
            if (s.kind == pending.kind && stillThere) s.listener(pending.event);
        }
    }
    _pending.clear();
    _draining = false;
}

} // namespace pk
