// Each merged unit wears its worth beside its life bar, drawn as the game's camera sees the
// army: no badge on a first-level unit, then each level's badge in a colour the one below
// lacks, tall enough to read in the smallest window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/life_bar.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_data.h"
#include "game/combat/worth_sign.h"
#include "game/game_types.h"
#include "platform/assets/asset_database.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/render/interface_pass.h"
#include "platform/render/windowed_driver.h"
#include "platform/render/world_pass.h"
#include "platform/ui/image.h"
#include "support/scene_fixture.h"
#include "window/lone_figure.h"

using namespace testsupport;

using namespace engine;

namespace {

const Color kBackground{0.1f, 0.1f, 0.1f, 1};
// A 400 x 400 window shows the 9 : 16 view 400 pixels tall, 0.42 of the default 960.
constexpr float kSmallestViewShare = 400.0f / 960.0f;
// The smallest text the interface shows there, in pixels.
constexpr int kReadablePixels = 8;

template <class T>
void ExpectEachLevelWearsItsWorth(WindowedDriver& driver, testsupport::SceneFixture& world,
                                  const char* kind, const std::vector<Ref<T>>& levels) {
  // Only the badge: no body, no bar.
  const std::vector<Figure> badges =
      DrawEachAlone(driver, world, kBackground, kind, levels, [](GameObject& figure) {
        for (MeshRenderer* body : figure.GetComponentsInChildren<MeshRenderer>())
          body->SetEnabled(false);
        for (Image* image : figure.GetComponentsInChildren<Image>())
          image->SetEnabled(image->GetComponent<game::WorthSign>() != nullptr);
      });
  EXPECT_EQ(badges[0].pixels, 0) << kind << ": a first-level unit wears no badge";
  for (size_t level = 1; level < badges.size(); ++level) {
    const Figure& badge = badges[level];
    ASSERT_GT(badge.pixels, 100) << kind << " level " << level + 1 << " wears a badge";
    EXPECT_GE(badge.height() * kSmallestViewShare, kReadablePixels)
        << kind << " level " << level + 1 << ": " << badge.height() << " px tall";
    if (level > 1) {
      EXPECT_TRUE(HasAColourTheOtherLacks(badge, badges[level - 1], 0.05f, 0.01f))
          << kind << " level " << level + 1 << "'s badge shows no colour level " << level
          << "'s lacks";
    }
  }
}

TEST(WorthSignTest, EachMergedLevelWearsItsWorthInAColourTheOneBelowLacks) {
  game::RegisterGameTypes(TypeRegistry::Global());
  testsupport::SceneFixture world;
  WindowedDriver driver;
  driver.renderer().SetPass(RenderSlot::World, std::make_unique<WorldPass>(LT_SOURCE_DIR "/data"));
  driver.renderer().SetPass(RenderSlot::Interface, std::make_unique<InterfacePass>());
  // The game's camera on the march: 48 degrees down, from behind, at its plain distance.
  GameObject* rig = world.Create("Camera");
  rig->transform()->SetRotation(Quaternion::Euler(48, 0, 0));
  rig->transform()->SetPosition(Vector3{0, 14, -12});
  rig->AddComponent<Camera>()->m_BackgroundColor = kBackground;
  const auto* data = AssetDatabase::Load<game::UnitData>("units/unit_data.json");
  ASSERT_NE(data, nullptr);
  ExpectEachLevelWearsItsWorth(driver, world, "dino", data->m_CloseAllyUnits);
  ExpectEachLevelWearsItsWorth(driver, world, "archer", data->m_DistantAllyUnits);
}

}  // namespace
