// The windowed game waits while nobody can see or play it, and goes on where it was. The
// X server has no window manager here, so xdotool hides the window itself (SDL calls that
// minimised) or hands the keyboard to the root window (focus lost).
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "app/window_sound.h"
#include "platform/audio/audio.h"
#include "platform/loop/time.h"
#include "platform/render/windowed_driver.h"
#include "support/recording_audio_sink.h"
#include "window/window_script.h"

using namespace testsupport;

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

struct Away {
  const char* name;
  const char* leave;  // xdotool commands on "$id", the game's window
  const char* back;
};

void PrintTo(const Away& away, std::ostream* out) {
  *out << away.name;
}

class WindowPauseTest : public testing::TestWithParam<Away> {
 protected:
  void TearDown() override {
    Time::Reset();
    Audio::Shutdown();
  }
};

struct Sample {
  Clock::time_point wall;
  float gameTime;
  float realTime;
};

using Call = testsupport::RecordingAudioSink::Call;

TEST_P(WindowPauseTest, GameTimeAndSoundStandStillWhileAwayAndGoOnAfter) {
  const WindowOptions options = ScriptedWindow("Pause test");
  WindowedDriver driver(options);
  testsupport::RecordingAudioSink& sound = testsupport::RecordingAudioSink::Install();
  app::PauseSoundWithWindow(driver);
  Time::Reset();
  // The game's own time scale (the coin tutorial sets it): the pause must leave it alone.
  Time::timeScale = 0.5f;

  std::vector<Sample> samples;
  ASSERT_TRUE(RunFramesDuringScript(
      driver, options.title,
      std::string(GetParam().leave) + "\nsleep 1\n" + GetParam().back + "\nsleep 0.2",
      [&](const std::string&) {
        samples.push_back({Clock::now(), Time::time, Time::unscaledTime});
      }))
      << "the game did not go on, or xdotool failed";
  ASSERT_GE(samples.size(), 2u);

  // The longest wall-clock gap between two frames is the wait.
  std::size_t gap = 1;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i].wall - samples[i - 1].wall > samples[gap].wall - samples[gap - 1].wall)
      gap = i;
  }
  const double waited =
      std::chrono::duration<double>(samples[gap].wall - samples[gap - 1].wall).count();
  EXPECT_GT(waited, 0.7) << "the game never waited";
  EXPECT_LT(samples[gap].realTime - samples[gap - 1].realTime, 0.1f)
      << "the wait was replayed as a long frame";
  EXPECT_LT(samples[gap].gameTime - samples[gap - 1].gameTime, 0.05f);
  EXPECT_GT(samples.back().gameTime, samples[gap].gameTime) << "the game did not go on";
  EXPECT_EQ(Time::timeScale, 0.5f);

  std::vector<Call> told;
  for (const testsupport::RecordingAudioSink::Entry& entry : sound.entries)
    told.push_back(entry.call);
  EXPECT_EQ(told, (std::vector<Call>{Call::PAUSE, Call::RESUME}))
      << "sound waits once, then goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Away, WindowPauseTest,
    testing::Values(Away{"Minimised", "xdotool windowunmap --sync \"$id\"",
                         "xdotool windowmap --sync \"$id\" windowfocus --sync \"$id\""},
                    Away{"Unfocused", "xdotool windowfocus \"$root\"",
                         "xdotool windowfocus --sync \"$id\""}),
    [](const testing::TestParamInfo<Away>& info) { return std::string(info.param.name); });

}  // namespace
