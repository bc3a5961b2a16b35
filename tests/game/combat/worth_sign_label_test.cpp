// A merged ally's badge counts the first-level units it stands for, as the upgrade card does.
#include <gtest/gtest.h>

#include <string>

#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_data.h"
#include "game/combat/worth_sign.h"
#include "platform/assets/asset_database.h"
#include "platform/core/instantiate.h"
#include "platform/math/quaternion.h"
#include "platform/ui/text.h"
#include "support/game_stage.h"

using namespace game;

namespace {

// A badge doubles with each level, so level 3 reads "x8", and a level 0 ally, worth a single unit,
// carries its badge switched off. The units come from the shipped data, so a prefab whose badge is
// missing or disagrees with its level fails here.
TEST(WorthSignLabelTest, EachShippedAllyLevelSaysWhatItIsWorth) {
  testsupport::GameStage stage;
  const auto* data = engine::AssetDatabase::Load<UnitData>("units/unit_data.json");
  ASSERT_NE(data, nullptr);
  struct Case {
    int level;
    const char* label;  // none: no badge
  };
  for (const Case c :
       {Case{0, nullptr}, Case{1, "x2"}, Case{2, "x4"}, Case{3, "x8"}, Case{4, "x16"}}) {
    // Close and distant units of one level have to agree, so both go through the same checks.
    for (const engine::Ref<engine::GameObject>& kind :
         {engine::Ref<engine::GameObject>(data->m_CloseAllyUnits.at(c.level)->gameObject()),
          engine::Ref<engine::GameObject>(data->m_DistantAllyUnits.at(c.level)->gameObject())}) {
      engine::GameObject* unit =
          engine::Instantiate(*kind, engine::Vector3::zero(), engine::Quaternion::identity());
      // The level 0 badge is inactive and still has to be found, hence the true.
      const WorthSign* sign = unit->GetComponentInChildren<WorthSign>(true);
      ASSERT_NE(sign, nullptr) << unit->name();
      EXPECT_EQ(sign->gameObject()->activeSelf(), c.label != nullptr) << unit->name();
      // Without a badge there is no text to check, and a string must not be compared with a null
      // pointer.
      if (c.label) {
        EXPECT_EQ(sign->m_Label->text(), c.label) << unit->name();
      }
      engine::Destroy(unit);
    }
  }
}

}  // namespace
