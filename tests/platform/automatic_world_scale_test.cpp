#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/automatic_world_scale.h"

using namespace engine;

namespace {

constexpr float kBudget = 1.0f / 60.0f;

// A machine as the scale sees it: what a frame costs at a given scale, frame by frame.
using Machine = std::function<float(int percent, int frame)>;

// A frame that costs `fixedMs` whatever is drawn plus `fillMs` at full scale for the pixels.
Machine FillBound(float fixedMs, float fillMs) {
  return [=](int percent, int) {
    const float share = static_cast<float>(percent) / 100.0f;
    return (fixedMs + fillMs * share * share) / 1000.0f;
  };
}

// The percent after each frame.
std::vector<int> Percents(const Machine& machine, int frames,
                          AutomaticWorldScale scale = AutomaticWorldScale()) {
  std::vector<int> percents;
  for (int frame = 0; frame < frames; ++frame) {
    scale.AddFrame(machine(scale.percent(), frame), kBudget);
    percents.push_back(scale.percent());
  }
  return percents;
}

bool SteadyOver(const std::vector<int>& percents, int lastFrames) {
  for (size_t i = percents.size() - lastFrames; i < percents.size(); ++i) {
    if (percents[i] != percents.back())
      return false;
  }
  return true;
}

TEST(AutomaticWorldScaleTest, SettlesWhereTheFramesFitAndStaysThere) {
  struct Case {
    const char* machine;
    Machine cost;
    int lowest;  // the settled percent lies in [lowest, highest]
    int highest;
    bool fits = true;  // frames fit the budget there
  };
  const Case cases[] = {
      {"a GPU with room to spare", FillBound(2, 6), 100, 100},
      // What a display that waits for its refresh shows while all is well.
      {"frames on the refresh", [](int, int) { return kBudget; }, 100, 100},
      {"a software rasteriser on two cores", FillBound(3, 30), 55, 70},
      {"just late at full scale", FillBound(3, 16.5f), 75, 95},
      // Drawing less helps little: no lower than where a step down still paid, without
      // swinging back and forth.
      {"the game's own work too slow", FillBound(25, 5), 55, 65, false},
      // Fewer pixels buy nothing and the smaller picture costs its copy: full scale.
      // A small cut of pixels saves less than the copy costs; half the width saves more.
      {"a copy dearer than a few pixels",
       [](int percent, int) {
         const float share = static_cast<float>(percent) / 100.0f;
         return (percent < 100 ? 12.0f + 20.0f * share * share : 22.0f) / 1000.0f;
       },
       kLowestWorldScalePercent, kLowestWorldScalePercent, false},
      {"bound by its triangles, not its pixels",
       [](int percent, int) { return (percent < 100 ? 23.0f : 22.0f) / 1000.0f; }, 100, 100, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.machine);
    const std::vector<int> percents = Percents(test.cost, 1200);
    EXPECT_GE(percents.back(), test.lowest);
    EXPECT_LE(percents.back(), test.highest);
    EXPECT_TRUE(SteadyOver(percents, 600)) << "still changing after 600 frames";
    if (test.fits) {
      EXPECT_LE(test.cost(percents.back(), 0), kBudget) << "settled where frames run late";
    }
  }
}

TEST(AutomaticWorldScaleTest, SlowFramesHereAndThereChangeNothing) {
  // A level being built, a scene loading: one frame in four takes ten frames' time.
  const std::vector<int> percents =
      Percents([](int, int frame) { return frame % 4 == 0 ? 10 * kBudget : 0.5f * kBudget; }, 600);
  EXPECT_EQ(percents.back(), kFullWorldScalePercent);
  EXPECT_TRUE(SteadyOver(percents, 600));
}

TEST(AutomaticWorldScaleTest, JudgesARunOfFramesBeforeItLowers) {
  const std::vector<int> percents = Percents(FillBound(3, 30), AutomaticWorldScale::kFramesJudged);
  EXPECT_EQ(percents[AutomaticWorldScale::kFramesJudged - 2], kFullWorldScalePercent);
  EXPECT_LT(percents.back(), kFullWorldScalePercent);
}

TEST(AutomaticWorldScaleTest, ComesBackToFullOnceTheMachineHasRoomAgain) {
  // Busy with something else for a while, then free.
  const Machine loaded = FillBound(3, 60);
  const Machine free = FillBound(2, 6);
  const std::vector<int> percents = Percents(
      [&](int percent, int frame) { return (frame < 300 ? loaded : free)(percent, frame); }, 1500);
  EXPECT_EQ(percents[299], kLowestWorldScalePercent);
  EXPECT_EQ(percents.back(), kFullWorldScalePercent);
}

}  // namespace
