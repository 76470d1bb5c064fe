/*
 * Checks the mixer by itself, then the device with a driver and without one.
 */
#include "engine/audio/SoundPlayer.h"
#include "support/base/Eventually.h"
#include "support/base/LogCapture.h"
#include "support/platform/ScopedEnvironment.h"

#include <gmock/gmock.h>

#include <atomic>

namespace Quarn {
namespace {

Sound MakeSound(std::vector<float> samples) {
    return std::make_shared<const std::vector<float>>(std::move(samples));
}

TEST(Sound, OverlappingSoundsAddUpClipAndEnd) {
    SoundMixer mixer;
    std::vector<float> heard(5);
    mixer.Start(MakeSound({0.25f, 0.5f, 0.75f, 0.25f}), 1);
    mixer.MixInto(std::span(heard).first(1));
    // The second sound starts one sample late at half volume, so the rest is 0.5 + 0.25, then 0.75
    // + 0.5 clipped to 1, then 0.25 alone, then silence.
    mixer.Start(MakeSound({0.5f, 1}), 0.5f);
    mixer.MixInto(std::span(heard).subspan(1));
    EXPECT_THAT(heard, testing::ElementsAre(0.25f, 0.75f, 1, 0.25f, 0));
}

TEST(Sound, ADeviceAsksForSamplesAndHavingNoneIsNoError) {
    {
        std::atomic<bool> asked = false;
        // Declared after the flag, the speaker is closed before the flag goes away.
        const AudioDevice speaker(AudioDevice::Direction::Playback, [&](auto) { asked = true; });
        EXPECT_TRUE(Eventually([&] { return asked.load(); }));
    }
    const LogCapture log;
    // SDL reads this when its audio starts, which happens anew because the speaker above is closed
    // by now.
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "absent");
    SoundPlayer().Play(MakeSound({1}));
    EXPECT_TRUE(log.Contains("without a loudspeaker"));
    EXPECT_TRUE(log.Lines(Log::Level::Warning).empty());
}

} // namespace
} // namespace Quarn
