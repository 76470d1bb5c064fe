/*
 * Opens SDL's default device for mono float samples and hands each buffer to the callback. The
 * constructor starts SDL's audio subsystem, opens the device and sets it running; from then on SDL
 * calls `Exchange`, and the destructor takes these steps back in reverse order.
 */
#include "engine/audio/AudioDevice.h"

#include "platform/Log.h"

#include <SDL.h>

#include <algorithm>

namespace Quarn {
namespace {

/// About 10 ms.
constexpr uint16_t k_BufferSamples = 512;

} // namespace

AudioDevice::AudioDevice(Direction direction, Callback callback)
    : m_Direction(direction), m_Callback(std::move(callback)), m_HasDriver(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    const SDL_AudioSpec format{.freq = k_SampleRate,
                               .format = AUDIO_F32SYS,
                               .channels = 1,
                               .samples = k_BufferSamples,
                               .callback = Exchange,
                               .userdata = this};
    const bool capture = direction == Direction::Capture;
    if (m_HasDriver)
        m_Id = SDL_OpenAudioDevice(nullptr, capture, &format, nullptr, 0);
    // SDL opens a device paused, so no buffer comes until it is unpaused here.
    if (IsOpen())
        SDL_PauseAudioDevice(m_Id, 0);
    else
        Log::Info("[Audio] Going on without a {}: {}", capture ? "microphone" : "loudspeaker", SDL_GetError());
}

AudioDevice::~AudioDevice() {
    // Closing ends the calls to `Exchange` before the callback it uses is destroyed.
    if (IsOpen())
        SDL_CloseAudioDevice(m_Id);
    if (m_HasDriver)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Exchange(void* device, uint8_t* bytes, int byteCount) {
    const auto& self = *static_cast<const AudioDevice*>(device);
    // SDL counts bytes: 512 mono samples arrive as 2048.
    const std::span samples(reinterpret_cast<float*>(bytes), byteCount / sizeof(float));
    // A playback buffer must start silent, because the mixer adds to what it holds.
    if (self.m_Direction == Direction::Playback)
        std::ranges::fill(samples, 0.0f);
    Log::Guarded([&] { self.m_Callback(samples); });
}

} // namespace Quarn
