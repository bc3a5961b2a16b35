// Each allied unit level drawn alone, as the game's camera sees it from behind and above:
// a merge must read at a glance, so every level is clearly bigger than the one below and
// shows a colour the one below does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_data.h"
#include "game/feel/figure_pose.h"
#include "game/game_types.h"
#include "platform/assets/asset_database.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/windowed_driver.h"
#include "platform/render/world_pass.h"
#include "platform/ui/canvas.h"
#include "support/scene_fixture.h"
#include "window/lone_figure.h"

using namespace testsupport;

using namespace engine;

namespace {

const Color kBackground{0.1f, 0.1f, 0.1f, 1};

// A colour that covers a real patch of `upper` and next to nothing of `lower`.
bool HasAColourTheOtherLacks(const Figure& upper, const Figure& lower) {
  return HasAColourTheOtherLacks(upper, lower, 0.02f, 0.002f);
}

template <class T>
void ExpectEachLevelReadsAboveTheOneBelow(WindowedDriver& driver, testsupport::SceneFixture& world,
                                          const char* kind, const std::vector<Ref<T>>& levels) {
  // Only the body: the life bar is the same at every level.
  const std::vector<Figure> figures =
      DrawEachAlone(driver, world, kBackground, kind, levels, [](GameObject& figure) {
        for (Canvas* bar : figure.GetComponentsInChildren<Canvas>())
          bar->gameObject()->SetActive(false);
      });
  for (size_t level = 1; level < figures.size(); ++level) {
    const Figure& lower = figures[level - 1];
    const Figure& upper = figures[level];
    ASSERT_GT(lower.pixels, 200) << kind << " level " << level - 1 << " is drawn";
    EXPECT_GE(upper.height(), lower.height() * 1.12f)
        << kind << " level " << level << ": " << upper.height() << " px tall over "
        << lower.height();
    EXPECT_TRUE(HasAColourTheOtherLacks(upper, lower))
        << kind << " level " << level << " shows no colour that level " << level - 1 << " lacks";
  }
}

TEST(UnitLevelsTest, EachLevelIsClearlyBiggerAndShowsAColourTheOneBelowLacks) {
  game::RegisterGameTypes(TypeRegistry::Global());
  testsupport::SceneFixture world;
  WindowedDriver driver;
  driver.renderer().SetPass(
      RenderSlot::World,
      std::make_unique<WorldPass>(LT_SOURCE_DIR "/data", game::FigurePose::Source()));
  // The game's view of its army: 48 degrees down, from behind.
  GameObject* rig = world.Create("Camera");
  rig->transform()->SetRotation(Quaternion::Euler(48, 0, 0));
  rig->transform()->SetPosition(Vector3{0, 1.2f, 0} - rig->transform()->forward() * 9);
  rig->AddComponent<Camera>()->m_BackgroundColor = kBackground;
  const auto* data = AssetDatabase::Load<game::UnitData>("units/unit_data.json");
  ASSERT_NE(data, nullptr);
  ExpectEachLevelReadsAboveTheOneBelow(driver, world, "dino", data->m_CloseAllyUnits);
  ExpectEachLevelReadsAboveTheOneBelow(driver, world, "archer", data->m_DistantAllyUnits);
}

}  // namespace
