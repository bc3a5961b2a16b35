// How the game's figures move when drawn: which part moves in which state, and the shape of
// the motions a player would notice wrong (legs in step, the lid on its hinge, a fall).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/feel/figure_pose.h"
#include "game/level/chest.h"

using engine::Matrix4x4;
using engine::Vector3;
using game::FigurePose;

namespace {

// The tolerance keeps rounding errors in the matrix from counting as movement.
bool Moves(const Matrix4x4& pose) {
  return !Approximately(pose, Matrix4x4::identity(), 1e-4f);
}

TEST(FigurePoseTest, EachPartMovesInItsOwnStatesOnly) {
  struct Case {
    const char* part;
    const char* state;
    float t;
    bool moves;
  };
  // Some parts appear at two times of one state because a motion can rest during part of it: Bow
  // moves at 0.5 of Attack and is at rest by 0.9, and Lid has not moved at 0 of Open_chest. ArmL
  // is already away from rest at 0 of Win.
  const Case cases[] = {
      {"LegL", "Walk", 0.25f, true},     {"LegR", "Run", 0.25f, true},
      {"LegL", "Win", 0.25f, true},      {"LegL", "Idle", 0.25f, false},
      {"LegL", "Attack", 0.25f, false},  {"Tail", "Idle", 0.25f, true},
      {"Tail", "Attack", 0.25f, true},   {"ArmR", "Walk", 0.25f, true},
      {"ArmL", "Win", 0.0f, true},       {"ArmL", "Idle", 0.25f, false},
      {"Bow", "Attack", 0.5f, true},     {"Bow", "Attack", 0.9f, false},
      {"Bow", "Walk", 0.5f, false},      {"Head", "Attack", 0.5f, true},
      {"Head", "Idle", 0.25f, true},     {"Head", "Walk", 0.25f, false},
      {"Lid", "Open_chest", 0.5f, true}, {"Lid", "Open_chest", 0.0f, false},
      {"Lid", "Idle", 0.5f, false},      {"Body", "Walk", 0.25f, false},
      {"Eye", "Win", 0.25f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " " + c.state + " " + std::to_string(c.t));
    EXPECT_EQ(Moves(FigurePose::Part(c.part, c.state, c.t)), c.moves);
  }
}

TEST(FigurePoseTest, LegsSwingAgainstEachOtherAndWiderWhenRunning) {
  // A point one unit below the leg's origin. If the leg turns about that origin, a z beyond 0.3
  // means a swing of more than about 17 degrees.
  const Vector3 foot{0, -1, 0};
  const auto footZ = [&](const char* leg, const char* state) {
    return FigurePose::Part(leg, state, 0.25f).MultiplyPoint3x4(foot).z;
  };
  // Comes first because two legs that stand still would pass the mirror check below with 0 on both
  // sides.
  EXPECT_GT(std::abs(footZ("LegL", "Walk")), 0.3f);
  EXPECT_NEAR(footZ("LegL", "Walk"), -footZ("LegR", "Walk"), 1e-5f);
  EXPECT_NEAR(footZ("LegL2", "Walk"), footZ("LegL", "Walk"), 1e-5f) << "by the name's start";
  EXPECT_GT(std::abs(footZ("LegL", "Run")), std::abs(footZ("LegL", "Walk")));
}

TEST(FigurePoseTest, TheLidTurnsOnItsBackEdgeAndEndsTippedPastUpright) {
  // Both points lie at the same height and 1.1 apart in z, so the front edge can rise at most 1.1
  // above the hinge.
  const Vector3 hinge{0, -0.15f, 0.55f};
  const Vector3 front{0, -0.15f, -0.55f};
  const auto lid = [](float t) { return FigurePose::Part("Lid", game::Chest::c_OpenState, t); };
  float lastFrontY = front.y;
  for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
    SCOPED_TRACE(t);
    // A lid turning about its own centre would carry this edge along, so the edge has to stay put
    // at each time.
    EXPECT_TRUE(Approximately(lid(t).MultiplyPoint3x4(hinge), hinge, 1e-5f));
    // The front edge climbs until the lid is upright and sinks again beyond that, so the end
    // position is left out of the rising check.
    if (t < 1.0f) {
      const float frontY = lid(t).MultiplyPoint3x4(front).y;
      EXPECT_GT(frontY, lastFrontY);
      lastFrontY = frontY;
    }
  }
  const Vector3 open = lid(1.0f).MultiplyPoint3x4(front);
  EXPECT_GT(open.y - hinge.y, 1.0f);
  // The front edge starts at a smaller z than the hinge. Ending at a larger one takes a turn of
  // more than 90 degrees, and a height above 1.0 out of 1.1 keeps that turn below about 115.
  EXPECT_GT(open.z, hinge.z) << "past upright, so it rests open";
}

TEST(FigurePoseTest, TheWholeFigureBreathesBobsFallsAndJumps) {
  struct Case {
    const char* state;
    float t;
    float lowest;  // where the top of a figure one unit tall may be drawn
    float highest;
  };
  // Equal bounds, as for Attack at 0 and for Dance, mean that the height must not change, apart
  // from the small tolerance below.
  const Case cases[] = {
      {"Idle", 0.25f, 1.02f, 1.05f}, {"Walk", 0.25f, 1.05f, 1.1f}, {"Run", 0.25f, 1.1f, 1.2f},
      {"Die", 1.0f, -1.0f, 0.0f},    {"Win", 0.5f, 1.6f, 1.8f},    {"Attack", 0.0f, 1.0f, 1.0f},
      {"Dance", 0.3f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.t));
    const float top = FigurePose::Body(c.state, c.t).MultiplyPoint3x4({0, 1, 0}).y;
    EXPECT_GE(top, c.lowest - 1e-5f);
    EXPECT_LE(top, c.highest + 1e-5f);
  }
  // Fallen, it is also small.
  const Matrix4x4 dead = FigurePose::Body("Die", 1.0f);
  // Subtracting the moved origin takes out any shift and leaves the drawn length of a one-unit
  // edge.
  EXPECT_LT((dead.MultiplyPoint3x4({1, 0, 0}) - dead.MultiplyPoint3x4({0, 0, 0})).magnitude(),
            0.3f);
}

}  // namespace
