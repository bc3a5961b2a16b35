// A merge is an event the player sees and hears: the moving unit glides into the one that
// stays while both glow, then the merged unit starts white, swells and shrinks back, and the
// merge chime plays once, as it appears.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/game_session.h"
#include "game/combat/ally_group.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_data.h"
#include "game/feel/game_sound.h"
#include "game/flow/game_manager.h"
#include "platform/core/transform.h"
#include "platform/loop/frame_loop.h"
#include "platform/loop/time.h"
#include "platform/mesh/mesh_renderer.h"
#include "support/recording_audio_sink.h"
#include "support/scene_fixture.h"

using namespace game;
using Call = testsupport::RecordingAudioSink::Call;

namespace {

float Flash(const engine::GameObject& unit) {
  float flash = 0;
  for (engine::MeshRenderer* renderer : unit.GetComponentsInChildren<engine::MeshRenderer>())
    flash = std::max(flash, renderer->m_Flash);
  return flash;
}

float DrawScale(const engine::GameObject& unit) {
  float scale = 0;
  for (engine::MeshRenderer* renderer : unit.GetComponentsInChildren<engine::MeshRenderer>())
    scale = std::max(scale, renderer->m_DrawScale);
  return scale;
}

int MergeChimes(const testsupport::RecordingAudioSink& heard) {
  return heard.Count(Call::PLAY, static_cast<int>(GameSound::MERGE));
}

TEST(MergeEventTest, TheTwoJoinGlowingThenTheMergedUnitFlashesPopsAndChimes) {
  testsupport::TempDir save;
  app::RunOptions options;
  options.headless = true;
  options.seed = 3;
  options.saveDir = save.Path().string();
  options.dataDir = testsupport::DataDir().string();
  ASSERT_FALSE(app::StartGame(options));
  testsupport::RecordingAudioSink& heard = testsupport::RecordingAudioSink::Install();
  engine::HeadlessDriver driver;
  driver.RunFrames(2);
  ASSERT_NE(GameManager::Instance(), nullptr);
  ASSERT_NE(GameManager::Instance()->GetAllyGroup(), nullptr);
  AllyGroup& army = *GameManager::Instance()->GetAllyGroup();
  const auto& templates = army.m_UnitData->m_CloseAllyUnits;
  // The army holds one level-1 dino: two of level 2 merge with each other only.
  UnitAlly_Close* stays = army.RegisterUnit(templates[2].get(), false, true);
  UnitAlly_Close* moves = army.RegisterUnit(templates[2].get(), false, true);
  ASSERT_TRUE(army.IsMerging(0));
  ASSERT_GT(moves->GetSlotIndex(), stays->GetSlotIndex());
  const engine::Ref<UnitAlly_Close> staying = stays;
  const engine::Ref<UnitAlly_Close> moving = moves;
  const int chimesBefore = MergeChimes(heard);

  // The glide: the gap closes and the glow grows until both are gone.
  const float gap =
      engine::Vector3::Distance(moves->transform()->position(), stays->transform()->position());
  float lastGap = gap;
  float glow = 0;
  while (staying && moving && driver.frames() < 120) {
    lastGap =
        engine::Vector3::Distance(moves->transform()->position(), stays->transform()->position());
    glow = Flash(*stays->gameObject());
    driver.RunFrames(1);
  }
  ASSERT_FALSE(staying) << "no merge within two seconds";
  EXPECT_GT(gap, 1.0f);
  EXPECT_LT(lastGap, 0.15f * gap) << "the moving unit reached the one that stays";
  EXPECT_GT(glow, 0.5f) << "the pair glowed as it joined";

  // The merged unit: the level above, white at first, swelling past its size and back.
  const std::vector<UnitAlly_Close*> close = army.GetCloseArmy();
  const auto found = std::find_if(close.begin(), close.end(),
                                  [](UnitAlly_Close* unit) { return unit->m_Level == 3; });
  ASSERT_NE(found, close.end());
  EXPECT_FALSE(army.IsMerging(0));
  UnitAlly_Close& made = **found;
  EXPECT_GT(Flash(*made.gameObject()), 0.8f) << "the merged unit starts white";
  EXPECT_EQ(MergeChimes(heard), chimesBefore + 1);
  float swell = 0;
  for (int frame = 0; frame < 60; ++frame) {
    driver.RunFrames(1);
    swell = std::max(swell, DrawScale(*made.gameObject()));
  }
  EXPECT_GT(swell, 1.35f);
  EXPECT_EQ(DrawScale(*made.gameObject()), 1.0f) << "back to its own size";
  EXPECT_EQ(Flash(*made.gameObject()), 0.0f) << "back to its own colours";
  app::StopGame();
}

}  // namespace
