#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Quarn {

/// A short sound: mono samples at `k_SampleRate`.
using Sound = std::shared_ptr<const std::vector<float>>;

/// Adds up the sounds that are playing. One thread starts them while another mixes.
class SoundMixer {
public:
    void Start(Sound sound, float volume);
    /// Adds the next stretch of every sound to the samples.
    void MixInto(std::span<float> samples);

private:
    struct Playing {
        Sound sound;
        float volume = 1;
        size_t position = 0;
    };

    std::mutex m_Mutex;
    std::vector<Playing> m_Playing;
};

} // namespace Quarn
