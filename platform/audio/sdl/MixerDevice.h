#pragma once

#include <memory>
#include <string>

namespace pk {

// The open SDL audio subsystem and SDL_mixer device; closed when the last
// holder (the backend and every clip it decoded) lets go.
class MixerDevice {
    struct Key {
        explicit Key() = default;
    };

public:
    // The reason Open gives on a machine with no sound device.
    static constexpr const char* kNoDevice = "no sound device";

    // nullptr, with the reason in error, when the device cannot be opened.
    static std::shared_ptr<MixerDevice> Open(int channels, std::string& error);

    explicit MixerDevice(Key) {}
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    int Frequency() const { return _frequency; }
    int BytesPerFrame() const { return _bytesPerFrame; }

private:
    int _frequency = 0;
    int _bytesPerFrame = 0;
};

} // namespace pk
