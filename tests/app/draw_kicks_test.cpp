/*
 * Plays the same seeded first level twice, once with the game feel and once with it destroyed, and
 * checks that flashes, pops, pulses and shakes leave the transforms alone. After every frame a
 * callback records the objects' position, rotation and local scale, and raises the running maxima
 * of the draw fields. Those maxima prove that the kicks took place; without them two equal records
 * would show nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/economy/currency_view.h"
#include "game/feel/game_feel.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_manager.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "support/first_level_run.h"
#include "support/scene_fixture.h"

namespace {

// The largest kick of each kind seen while the level played.
struct KicksSeen {
  float flash = 0;
  // Both scales start at 1, the undisturbed size, so a dip below it goes unrecorded.
  float unitScale = 1;
  float counterScale = 1;
  float shake = 0;
};

// Every object's own placement (the kicks' object aside), frame after frame.
using Placements = std::vector<std::vector<float>>;

std::vector<float> PlacementsNow() {
  std::vector<float> now;
  for (const auto& object : engine::SceneManager::GetActiveScene()->objects()) {
    // One of the two runs destroys this object, so counting it would make the frames differ for
    // that reason alone.
    if (object->name() == "GameFeel")
      continue;
    const engine::Transform* own = object->transform();
    const engine::Vector3 position = own->position();
    const engine::Quaternion rotation = own->rotation();
    const engine::Vector3 scale = own->localScale();
    // Ten numbers an object, in scene order, so an extra or missing object breaks the comparison
    // too.
    now.insert(now.end(), {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z,
                           rotation.w, scale.x, scale.y, scale.z});
  }
  return now;
}

void Watch(KicksSeen& seen) {
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  for (engine::MeshRenderer* renderer : scene.FindObjectsOfType<engine::MeshRenderer>()) {
    seen.flash = std::max(seen.flash, renderer->m_Flash);
    seen.unitScale = std::max(seen.unitScale, renderer->m_DrawScale);
  }
  if (game::CurrencyView* counters = game::CurrencyView::Instance())
    seen.counterScale = std::max({seen.counterScale, counters->m_SCContainer->m_DrawScale,
                                  counters->m_HCContainer->m_DrawScale});
  if (engine::Camera* camera = engine::Camera::main())
    seen.shake = std::max(seen.shake, camera->m_DrawOffset.magnitude());
}

// The first level from a fresh save, seeded, played by the built-in player; with
// `kicks` false the game feel is taken out of the scene as soon as it is there.
Placements WatchFirstLevel(bool kicks, KicksSeen& seen) {
  // Each call has its own folder, so the second run does not start from the first one's progress.
  testsupport::TempDir save;
  Placements placements;
  testsupport::PlayFirstLevel(
      save, 5, [] {},
      [&] {
        if (game::GameFeel* feel = game::GameFeel::Instance(); feel && !kicks)
          engine::Destroy(feel->gameObject());
        placements.push_back(PlacementsNow());
        Watch(seen);
      },
      [] {});
  return placements;
}

TEST(DrawKicksTest, FlashesShakesPopsAndPulsesLeaveEveryPlacementAsItWouldBeWithoutThem) {
  KicksSeen withKicks;
  const Placements kicked = WatchFirstLevel(true, withKicks);
  KicksSeen without;
  const Placements plain = WatchFirstLevel(false, without);

  EXPECT_GT(withKicks.flash, 0.5f) << "no struck unit flashed";
  EXPECT_GT(withKicks.unitScale, 1.1f) << "no merged unit popped";
  EXPECT_GT(withKicks.counterScale, 1.05f) << "no counter pulsed";
  EXPECT_GT(withKicks.shake, 0.01f) << "the view never shook";
  EXPECT_EQ(without.flash, 0);
  EXPECT_EQ(without.shake, 0);

  // Checked first because the loop uses one index for both records.
  ASSERT_EQ(kicked.size(), plain.size());
  // Floats are compared exactly, and the first frame that differs ends the test.
  for (size_t frame = 0; frame < kicked.size(); ++frame)
    ASSERT_EQ(kicked[frame], plain[frame]) << "placements part at frame " << frame;
}

}  // namespace
