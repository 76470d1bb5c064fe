#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace Quarn {

/// All sound is mono floats at this rate.
inline constexpr int k_SampleRate = 48'000;

/// The default loudspeaker or microphone, running from construction to destruction. Having none is no error: the
/// callback is then never called.
class AudioDevice {
public:
    enum class Direction { Playback, Capture };
    /// Called on the device's own thread with silence to fill, or with what was heard.
    using Callback = std::function<void(std::span<float> samples)>;

    AudioDevice(Direction direction, Callback callback);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    bool IsOpen() const { return m_Id != 0; }

private:
    static void Exchange(void* device, uint8_t* bytes, int byteCount);

    const Direction m_Direction;
    const Callback m_Callback;
    const bool m_HasDriver;
    uint32_t m_Id = 0;
};

} // namespace Quarn
