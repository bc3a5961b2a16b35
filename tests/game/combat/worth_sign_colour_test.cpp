// The badge's colour follows the unit's level, the last colour serving every level beyond
// the list, and its count stays right for the highest levels it shows.
#include <gtest/gtest.h>

#include "game/combat/worth_sign.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/scene_fixture.h"

using namespace game;

namespace {

TEST(WorthSignColourTest, EachLevelWearsItsColourAndTheLastServesBeyond) {
  testsupport::SceneFixture world;
  engine::GameObject* badge = world.Create("Worth");
  auto* sign = badge->AddComponent<WorthSign>();
  sign->m_Label = world.Create("Label", badge->transform())->AddComponent<engine::Text>();
  sign->m_Back = world.Create("Back", badge->transform())->AddComponent<engine::Image>();
  const engine::Color second{1, 0, 0, 1};
  const engine::Color third{0, 1, 0, 1};
  sign->m_LevelColors = {second, third};
  struct Case {
    int level;
    const char* label;
    engine::Color colour;
  };
  for (const Case& c : {Case{1, "x2", second}, Case{2, "x4", third}, Case{5, "x32", third},
                        Case{30, "x1073741824", third}, Case{31, "x1073741824", third},
                        Case{1000, "x1073741824", third}}) {
    SCOPED_TRACE(c.level);
    sign->m_Back->SetColor({0, 0, 0, 1});
    sign->Show(c.level);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(sign->m_Label->text(), c.label);
    EXPECT_EQ(sign->m_Back->color(), c.colour);
  }
}

}  // namespace
