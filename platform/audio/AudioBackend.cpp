/*
 * Numbers each backend from an atomic counter and compares that number with the one a clip
 * carries, to detect clips of another backend.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/engine/Log.h"

#include <atomic>

namespace pk {
namespace {
std::atomic<std::uint64_t> g_nextSerial{1};
} // namespace

AudioBackend::AudioBackend() : _serial(g_nextSerial++) {}

bool AudioBackend::Owns(const AudioClip& clip) const {
    if (clip.BackendSerial() == _serial) return true;
    Log::Error("audio: clip \"" + clip.Name() + "\" was loaded by another audio backend; load it again");
    return false;
}

} // namespace pk
