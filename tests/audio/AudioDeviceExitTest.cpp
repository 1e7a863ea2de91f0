// The end of the process leaves the audio device to the system: paused, so SDL's audio thread never calls
// back into a mixer that is gone (under the sanitizer builds a call would be a use after free).
#include "platform/audio/AudioSystem.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

TEST(AudioDeviceExitTest, ADeviceLeftToTheSystemNeverCallsTheMixerAgain) {
    auto audio = std::make_unique<AudioSystem>(true);
    if (!audio->HasDevice()) GTEST_SKIP() << "no audio device on this machine";
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the device thread is mixing
    audio->LeaveDeviceToTheSystem();
    EXPECT_FALSE(audio->HasDevice());
    audio.reset();
    // Several buffers' time (about 21 ms each) for the thread to call back, were it still able to.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}
