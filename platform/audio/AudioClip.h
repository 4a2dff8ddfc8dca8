#pragma once

#include <cstdint>
#include <string>

namespace pk {

// A decoded sound, made by the backend that will play it. Backends derive
// from it to keep their own sample data alive for as long as the clip is held.
class AudioClip {
public:
    AudioClip(std::string name, double lengthSeconds, std::uint64_t backendSerial)
        : _name(std::move(name)), _length(lengthSeconds), _backendSerial(backendSerial) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The resource path it was loaded from ("Audio/button").
    const std::string& Name() const { return _name; }
    double Length() const { return _length; }  // seconds
    std::uint64_t BackendSerial() const { return _backendSerial; }

private:
    std::string _name;
    double _length;
    std::uint64_t _backendSerial;
};

} // namespace pk
