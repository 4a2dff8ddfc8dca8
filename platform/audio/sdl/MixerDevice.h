#pragma once

#include <memory>
#include <string>
#include <thread>

namespace pk {

struct MixerLibrary;

// The open SDL audio subsystem and SDL_mixer device; closed when the last
// holder (the backend and every clip it decoded) lets go.
//
// Open asks the audio driver for a device at once, so a machine without one
// is known before the first frame; loading the sound library and opening the
// device run on a thread of their own meanwhile, and the first call that
// needs the mixer waits for them. Used from one thread.
class MixerDevice {
    struct Key {
        explicit Key() = default;
    };

public:
    // The reason Open gives on a machine with no sound device.
    static constexpr const char* kNoDevice = "no sound device";

    // nullptr, with the reason in error, when the driver cannot start or
    // lists no device.
    static std::shared_ptr<MixerDevice> Open(int channels, std::string& error);

    explicit MixerDevice(Key) {}
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    // Waits for the opening. nullptr, with the reason in Error(), when the
    // library or the device did not open: then nothing of sound stays open.
    const MixerLibrary* Mixer();
    const std::string& Error() const { return _error; }

private:
    void OpenMixer(int channels);  // on the opening thread
    void Close();

    std::thread _opening;
    bool _waited = false;
    const MixerLibrary* _mixer = nullptr;  // written by the opening until it is joined
    bool _audioOpen = false;               // Mix_OpenAudio succeeded
    bool _subsystem = false;               // this device holds the SDL audio subsystem
    std::string _error;
};

} // namespace pk
