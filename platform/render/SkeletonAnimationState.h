#pragma once

#include "platform/render/SkeletonData.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pk {

// The animation playing on a track.
struct TrackEntry {
    const SkeletonAnimationData* animation = nullptr;
    bool loop = false;
    float trackTime = 0;   // seconds since it started, in its own time
    float timeScale = 1;

    const std::string& Name() const { return animation->name; }
    float Duration() const { return animation->duration; }
    // Where in the animation the track is: wrapped when looping, held at
    // the end when not.
    float AnimationTime() const;
};

struct AnimationEvent {
    int track = 0;
    std::string animation;
    bool loop = false;
};

// Which animations play on which tracks, and when they start and complete.
// Higher tracks are applied over lower ones. Start is announced when an
// animation becomes current on its track; complete each time it reaches
// its end (once per update at most for a looping one, once for one that
// does not loop, which then holds its last pose). Announcements go out
// after the call that caused them has finished its work, in the order they
// happened, so a listener may set animations itself.
//
// Mix times are accepted and kept for the game to read, but animations
// change at once: this stand-in does not cross-fade.
class SkeletonAnimationState {
public:
    using Listener = std::function<void(const AnimationEvent&)>;
    using ListenerId = std::uint32_t;
    static constexpr int kMaxTracks = 16;

    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data = {}) : _data(std::move(data)) {}

    // Forgets tracks (without announcements) and takes other data.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const { return _data.get(); }

    // Replaces what the track plays, and what was queued on it. An unknown
    // animation or a bad track is a logged error and changes nothing.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // Queues an animation after the last one of the track. With a delay
    // above 0 it starts that many seconds after the one before it started;
    // otherwise when that one ends (a looping one: at the end of its
    // current round) plus the delay (0 or less). On an empty track it
    // starts now, or after the delay.
    bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();

    // nullptr when the track plays nothing.
    const TrackEntry* Current(int track) const;
    int TrackCount() const { return static_cast<int>(_tracks.size()); }
    // Jumps within the current animation; announces nothing for the time
    // skipped (an animation that does not loop, moved to its end, completes
    // on the next update). False when the track plays nothing.
    bool SetTrackTime(int track, float seconds);
    bool SetTrackTimeScale(int track, float scale);  // below 0 counts as 0

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    void SetDefaultMix(float seconds) { _defaultMix = seconds; }
    void SetMix(std::string_view from, std::string_view to, float seconds);
    float Mix(std::string_view from, std::string_view to) const;

    // Advances every track by the time step times the time scale.
    void Update(float seconds);

    ListenerId AddStartListener(Listener listener) { return AddListener(Kind::Start, std::move(listener)); }
    ListenerId AddCompleteListener(Listener listener) { return AddListener(Kind::Complete, std::move(listener)); }
    void RemoveListener(ListenerId id);

private:
    enum class Kind : std::uint8_t { Start, Complete };
    struct Live {
        TrackEntry entry;
        std::int64_t rounds = 0;  // completed rounds of a looping entry
        bool completed = false;   // of one that does not loop
    };
    struct Queued {
        TrackEntry entry;
        float startAt = 0;  // in the track time of the entry before it
    };
    struct Track {
        std::optional<Live> current;
        std::deque<Queued> queue;
        float waited = 0;  // on an empty track, towards the first queued start
    };
    struct Subscription {
        ListenerId id;
        Kind kind;
        Listener listener;
    };
    struct Pending {
        Kind kind;
        AnimationEvent event;
    };

    ListenerId AddListener(Kind kind, Listener listener);
    Track* TrackAt(int track, bool create);
    const SkeletonAnimationData* Find(std::string_view name, int track) const;
    void Begin(int index, Track& track, TrackEntry entry);
    void Announce(Kind kind, int track, const TrackEntry& entry);
    void Drain();

    std::shared_ptr<const SkeletonData> _data;
    std::vector<Track> _tracks;
    float _timeScale = 1;
    float _defaultMix = 0;
    std::map<std::pair<std::string, std::string>, float> _mixes;
    std::vector<Subscription> _listeners;
    ListenerId _nextListener = 1;
    std::vector<Pending> _pending;
    bool _draining = false;
};

} // namespace pk
