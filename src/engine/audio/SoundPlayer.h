#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundMixer.h"

namespace Quarn {

/// Plays one-shot sounds: `scene.System<SoundPlayer>()`, which opens the loudspeaker at first use.
class SoundPlayer {
public:
    void Play(Sound sound, float volume = 1) {
        if (m_Speaker.IsOpen())
            m_Mixer.Start(std::move(sound), volume);
    }

private:
    SoundMixer m_Mixer;
    AudioDevice m_Speaker{AudioDevice::Direction::Playback, [this](auto samples) { m_Mixer.MixInto(samples); }};
};

} // namespace Quarn
