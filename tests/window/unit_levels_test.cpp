// Each allied unit level drawn alone, as the game's camera sees it from behind and above:
// a merge must read at a glance, so every level is clearly bigger than the one below and
// shows a colour the one below does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/windowed_driver.h"
#include "platform/render/world_pass.h"
#include "platform/ui/canvas.h"
#include "support/scene_fixture.h"
#include "window/picture.h"

using namespace testsupport;

using namespace engine;

namespace {

const Color kBackground{0.1f, 0.1f, 0.1f, 1};

// A colour by its proportions (light and shade aside) and whether it is bright or dark.
using Chroma = std::tuple<int, int, int, int>;

Chroma ChromaOf(Picture::Rgb p) {
  const float sum = std::max(p.r + p.g + p.b, 1e-3f);
  const auto bin = [&](float part) { return static_cast<int>(part / sum * 10); };
  return {bin(p.r), bin(p.g), bin(p.b), sum > 1.2f};
}

struct Figure {
  int top = 0;
  int bottom = -1;
  int pixels = 0;
  std::map<Chroma, int> colours;

  int height() const { return bottom - top + 1; }
  float share(const Chroma& colour) const {
    auto found = colours.find(colour);
    return found == colours.end() ? 0.0f : static_cast<float>(found->second) / pixels;
  }
};

Figure Measure(const Picture& picture) {
  Figure figure;
  figure.top = picture.height;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Picture::Rgb p = picture.At(x, y);
      // The figure, not the soft shadow it casts on the background.
      if (p.r + p.g + p.b < kBackground.r + kBackground.g + kBackground.b + 0.1f)
        continue;
      figure.top = std::min(figure.top, y);
      figure.bottom = std::max(figure.bottom, y);
      ++figure.pixels;
      ++figure.colours[ChromaOf(p)];
    }
  }
  return figure;
}

// A colour that covers a real patch of `upper` and next to nothing of `lower`.
bool HasAColourTheOtherLacks(const Figure& upper, const Figure& lower) {
  return std::ranges::any_of(upper.colours, [&](const auto& entry) {
    return static_cast<float>(entry.second) / upper.pixels >= 0.02f &&
           lower.share(entry.first) < 0.002f;
  });
}

template <class T>
Figure Draw(WindowedDriver& driver, testsupport::SceneFixture& world, const Ref<T>& unit,
            const std::string& path) {
  GameObject* figure = Instantiate(*unit->gameObject(), Vector3::zero(), Quaternion::identity());
  // Only the body: the life bar is the same at every level.
  for (Canvas* bar : figure->GetComponentsInChildren<Canvas>())
    bar->gameObject()->SetActive(false);
  world.Step();
  driver.CaptureNow(path);
  Destroy(figure);
  world.Step();
  return Measure(Picture::Load(path));
}

template <class T>
void ExpectEachLevelReadsAboveTheOneBelow(WindowedDriver& driver, testsupport::SceneFixture& world,
                                          const char* kind, const std::vector<Ref<T>>& levels) {
  testsupport::TempDir dir;
  std::vector<Figure> figures;
  for (size_t level = 0; level < levels.size(); ++level)
    figures.push_back(Draw(driver, world, levels[level],
                           dir.File(std::string(kind) + std::to_string(level) + ".png")));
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
