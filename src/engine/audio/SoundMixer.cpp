/*
 * Keeps a list of playing sounds, each with its own position, which `Start` extends and `MixInto`
 * reads on from under the same mutex.
 */
#include "engine/audio/SoundMixer.h"

#include <algorithm>

namespace Quarn {

void SoundMixer::Start(Sound sound, float volume) {
    const std::lock_guard lock(m_Mutex);
    // Finished sounds are dropped here, so that the audio thread never frees memory.
    std::erase_if(m_Playing, [](const Playing& playing) { return playing.position == playing.sound->size(); });
    // A null sound adds nothing, but finished ones have still been dropped.
    if (sound)
        m_Playing.push_back({std::move(sound), volume});
}

void SoundMixer::MixInto(std::span<float> samples) {
    const std::lock_guard lock(m_Mutex);
    for (auto& [sound, volume, position] : m_Playing) {
        for (size_t index = 0; index < samples.size() && position < sound->size(); ++index)
            samples[index] += (*sound)[position++] * volume;
    }
    // Clipping waits until the sounds are added up: 0.75 + 0.5 gives 1.25, heard as 1.
    for (float& sample : samples)
        sample = std::clamp(sample, -1.0f, 1.0f);
}

} // namespace Quarn
