// Each merged unit wears its worth beside its life bar, drawn as the game's camera sees the
// army: no badge on a first-level unit, then each level's badge in a colour the one below
// lacks, tall enough to read in the smallest window.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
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
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/render/interface_pass.h"
#include "platform/render/windowed_driver.h"
#include "platform/render/world_pass.h"
#include "platform/ui/image.h"
#include "support/scene_fixture.h"
#include "window/picture.h"

using namespace testsupport;

using namespace engine;

namespace {

const Color kBackground{0.1f, 0.1f, 0.1f, 1};
// A 400 x 400 window shows the 9 : 16 view 400 pixels tall, 0.42 of the default 960.
constexpr float kSmallestViewShare = 400.0f / 960.0f;
// The smallest text the interface shows there, in pixels.
constexpr int kReadablePixels = 8;

using Chroma = std::tuple<int, int, int>;

struct Badge {
  int top = 0;
  int bottom = -1;
  int pixels = 0;
  std::map<Chroma, int> colours;

  int height() const { return bottom - top + 1; }
  float share(const Chroma& colour) const {
    auto found = colours.find(colour);
    return found == colours.end() || pixels == 0 ? 0.0f
                                                 : static_cast<float>(found->second) / pixels;
  }
};

Badge Measure(const Picture& picture) {
  Badge badge;
  badge.top = picture.height;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Picture::Rgb p = picture.At(x, y);
      if (p.r + p.g + p.b < kBackground.r + kBackground.g + kBackground.b + 0.1f)
        continue;
      badge.top = std::min(badge.top, y);
      badge.bottom = std::max(badge.bottom, y);
      ++badge.pixels;
      const float sum = p.r + p.g + p.b;
      const auto bin = [&](float part) { return static_cast<int>(part / sum * 10); };
      ++badge.colours[{bin(p.r), bin(p.g), bin(p.b)}];
    }
  }
  return badge;
}

bool HasAColourTheOtherLacks(const Badge& upper, const Badge& lower) {
  return std::ranges::any_of(upper.colours, [&](const auto& entry) {
    return static_cast<float>(entry.second) / upper.pixels >= 0.05f &&
           lower.share(entry.first) < 0.01f;
  });
}

// The unit with only its worth badge showing: no body, no bar.
template <class T>
Badge Draw(WindowedDriver& driver, testsupport::SceneFixture& world, const Ref<T>& unit,
           const std::string& path) {
  GameObject* figure = Instantiate(*unit->gameObject(), Vector3::zero(), Quaternion::identity());
  for (MeshRenderer* body : figure->GetComponentsInChildren<MeshRenderer>())
    body->SetEnabled(false);
  for (Image* image : figure->GetComponentsInChildren<Image>())
    image->SetEnabled(image->GetComponent<game::WorthSign>() != nullptr);
  world.Step();
  driver.CaptureNow(path);
  Destroy(figure);
  world.Step();
  return Measure(Picture::Load(path));
}

template <class T>
void ExpectEachLevelWearsItsWorth(WindowedDriver& driver, testsupport::SceneFixture& world,
                                  const char* kind, const std::vector<Ref<T>>& levels) {
  testsupport::TempDir dir;
  std::vector<Badge> badges;
  for (size_t level = 0; level < levels.size(); ++level)
    badges.push_back(Draw(driver, world, levels[level],
                          dir.File(std::string(kind) + std::to_string(level) + ".png")));
  EXPECT_EQ(badges[0].pixels, 0) << kind << ": a first-level unit wears no badge";
  for (size_t level = 1; level < badges.size(); ++level) {
    const Badge& badge = badges[level];
    ASSERT_GT(badge.pixels, 100) << kind << " level " << level + 1 << " wears a badge";
    EXPECT_GE(badge.height() * kSmallestViewShare, kReadablePixels)
        << kind << " level " << level + 1 << ": " << badge.height() << " px tall";
    if (level > 1) {
      EXPECT_TRUE(HasAColourTheOtherLacks(badge, badges[level - 1]))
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
