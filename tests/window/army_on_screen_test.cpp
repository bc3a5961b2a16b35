// The army as the player sees it once it has marched a second: every ally in the frame is a
// figure of its own, not one hidden in another. An ally counts as seen when hiding it changes
// at least a third of the pixels it covers when drawn alone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/render_setup.h"
#include "app/run_options.h"
#include "game/base/fsm_manager.h"
#include "game/combat/ally_group.h"
#include "game/combat/unit.h"
#include "game/flow/game_manager.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/prefs/preferences.h"
#include "platform/render/windowed_driver.h"
#include "support/army_sizes.h"
#include "support/scene_fixture.h"
#include "window/picture.h"

using namespace testsupport;

using namespace engine;

namespace {

int PixelsChanged(const Picture& a, const Picture& b) {
  int changed = 0;
  for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    const int difference = std::abs(a.rgba[i] - b.rgba[i]) +
                           std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                           std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
    changed += difference > 24;
  }
  return changed;
}

// The drawn parts of one unit, shown or hidden without touching the game.
class Figure {
 public:
  explicit Figure(game::Unit& unit) {
    for (MeshRenderer* renderer : unit.gameObject()->GetComponentsInChildren<MeshRenderer>())
      m_Parts.push_back(renderer->gameObject());
  }
  void Show(bool shown) const {
    for (GameObject* part : m_Parts)
      part->SetActive(shown);
  }

 private:
  std::vector<GameObject*> m_Parts;
};

class ArmyOnScreenTest : public ::testing::TestWithParam<testsupport::ArmySize> {};

TEST_P(ArmyOnScreenTest, EveryAllyInTheFrameIsAFigureOfItsOwn) {
  const testsupport::ArmySize& size = GetParam();
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.File("save"));
  Preferences::Open(dir.File("save/prefs.sqlite"));
  Preferences::SetInt("HardCurrencyTuto", 1);
  Preferences::SetInt("SoftCurrencyTuto", 1);
  testsupport::Save(size);
  Preferences::Close();

  app::RunOptions options;
  options.dataDir = LT_SOURCE_DIR "/data";
  options.saveDir = dir.File("save");
  options.seed = 1;
  WindowedDriver driver;
  app::InstallRenderPasses(driver.renderer(), options);
  ASSERT_FALSE(app::StartGame(options).has_value());
  driver.UseFixedStep();
  driver.SkipDrawing(true);
  while (!(game::GameManager::Instance() && game::GameManager::Instance()->GetAllyGroup()) &&
         driver.frames() < 10)
    driver.RunFrame();
  game::AllyGroup& army = *game::GameManager::Instance()->GetAllyGroup();
  game::FSMManager::Instance()->ChangePhase(game::GamePhase::GAME);
  for (int frame = 0; frame < 60; ++frame)
    driver.RunFrame();
  ASSERT_EQ(army.GetActionType(), game::Group::ActionType::MOVE);
  driver.SkipDrawing(false);

  const std::vector<game::Unit*> allies = army.GetUnits();
  ASSERT_EQ(static_cast<int>(allies.size()), size.bodies);
  std::vector<Figure> figures;
  figures.reserve(allies.size());
  for (game::Unit* ally : allies)
    figures.emplace_back(*ally);
  const auto draw = [&](const std::string& name) {
    const std::string path = dir.File(name + ".png");
    driver.CaptureNow(path);
    return Picture::Load(path);
  };
  const Picture everyone = draw("army");
  for (const Figure& figure : figures)
    figure.Show(false);
  const Picture nobody = draw("nobody");

  Camera* camera = Camera::main();
  int inFrame = 0;
  int seen = 0;
  for (size_t i = 0; i < allies.size(); ++i) {
    const Vector3 centre =
        camera->WorldToScreenPoint(allies[i]->GetPosition() + Vector3{0, 0.8f, 0});
    if (centre.z <= 0 || centre.x < 0 || centre.y < 0 || centre.x >= everyone.width ||
        centre.y >= everyone.height)
      continue;
    figures[i].Show(true);
    const int alone = PixelsChanged(draw("alone"), nobody);
    figures[i].Show(false);
    // Below the frame's edge, or under the upgrade panel: not in the frame.
    if (alone < 100)
      continue;
    ++inFrame;
    for (size_t j = 0; j < figures.size(); ++j)
      figures[j].Show(j != i);
    const int own = PixelsChanged(everyone, draw("without"));
    for (const Figure& figure : figures)
      figure.Show(false);
    const bool itsOwn = own >= alone / 3;
    seen += itsOwn;
    EXPECT_TRUE(itsOwn) << allies[i]->gameObject()->name() << " at " << centre.x << ", " << centre.y
                        << ": " << own << " of its " << alone << " pixels show at level "
                        << size.level;
  }
  for (const Figure& figure : figures)
    figure.Show(true);
  app::StopGame();
  std::cerr << "level " << size.level << ": " << seen << " of " << inFrame << " allies in the frame"
            << " seen, " << allies.size() << " in the army\n";
  // The camera keeps its distance whatever the army's size: the rear of the largest armies
  // may march below the frame's edge, but never most of it.
  EXPECT_GE(inFrame * 5, size.bodies * 4) << inFrame << " of " << size.bodies << " in the frame";
}

INSTANTIATE_TEST_SUITE_P(Levels, ArmyOnScreenTest, ::testing::ValuesIn(testsupport::kArmySizes),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
