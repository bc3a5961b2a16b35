/*
 * Feeds whole and deliberately spoiled unit tables to the data checks and compares the complete
 * list of report lines, so a missing, extra or reordered line fails as well as a wrong word.
 * Tables are put together from shipped templates, and a template that needs changing is copied
 * first so the shared asset stays intact. The last part checks that an enemy formation has enough
 * slots for the largest group left after merging, using a count that is itself tested against real
 * merging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/base/progression_data.h"
#include "game/combat/combat_data_rules.h"
#include "game/combat/enemy_group.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_enemy_close.h"
#include "game/combat/unit_enemy_distant.h"
#include "support/combat_world.h"

using namespace game;
using namespace testsupport;

namespace {

class CombatDataRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shipped = engine::AssetDatabase::Load<UnitData>("units/unit_data.json");
    // Copies are placed under this inactive object, which keeps them from running in the world.
    shelf = arena.world.Create("Shelf");
    shelf->SetActive(false);
  }
  // An inert copy of a shipped template that a test may spoil.
  template <class T>
  T* Copy(const engine::Ref<T>& original) {
    return engine::Instantiate(*original, shelf->transform());
  }
  // Runs the unit checks with a fresh report, so lines from an earlier call cannot mix in.
  std::vector<std::string> Problems(const UnitData& data) {
    engine::DataReport report;
    CheckUnitData(data, report);
    return report.Lines();
  }

  CombatWorld arena;
  const UnitData* shipped = nullptr;
  engine::GameObject* shelf = nullptr;
};

TEST_F(CombatDataRulesTest, TheShippedUnitsAndEnemyGroupPass) {
  EXPECT_EQ(Problems(*shipped), std::vector<std::string>{});
  engine::DataReport report;
  CheckEnemyGroupSlots(
      *engine::AssetDatabase::Load<EnemyGroup>("templates/groups/enemy_group.json"),
      *engine::AssetDatabase::Load<ProgressionData>("progression/progression.json"),
      "scenes/Game.json", "LevelGenerator.m_EnemyGroup", report);
  EXPECT_TRUE(report.ok());
}

TEST_F(CombatDataRulesTest, EachBrokenPromiseNamesTheFileTheFieldAndWhatWasExpected) {
  UnitData data;
  data.SetPath("units/broken.json");
  // The two templates are swapped, so each one's level disagrees with its position and both are
  // reported.
  data.m_CloseAllyUnits = {shipped->m_CloseAllyUnits[1], shipped->m_CloseAllyUnits[0]};
  data.m_DistantAllyUnits = {shipped->m_DistantAllyUnits[0], nullptr};
  // One copy breaks two rules, and each gets its own line, so a check does not stop at a
  // template's first problem.
  UnitEnemy_Distant* unarmed = Copy(shipped->m_DistantEnemyUnits[0]);
  unarmed->m_BulletPrefab = nullptr;
  unarmed->m_FootprintsDistance = 0;
  data.m_DistantEnemyUnits = {unarmed};
  // Two template levels need two entries, so the single life value is reported, while the damage
  // lists of two pass. The list of close enemies is left empty on purpose and is reported too.
  data.m_CloseUnitLife = {10};
  data.m_CloseUnitDamage = {1, 2};
  data.m_DistantUnitLife = {6, 0};
  data.m_DistantUnitDamage = {1, 2};
  const std::vector<std::string> expected{
      "units/broken.json: m_CloseAllyUnits/0: template \"Dino_Lvl_2\": expected m_Level 0 (its "
      "position in the list), found 1",
      "units/broken.json: m_CloseAllyUnits/1: template \"Dino_Lvl_1\": expected m_Level 1 (its "
      "position in the list), found 0",
      "units/broken.json: m_DistantAllyUnits/1: expected a template, found null",
      "units/broken.json: m_CloseEnemyUnits: expected at least 1 templates, found 0",
      "units/broken.json: m_DistantEnemyUnits/0: template \"EnemyDistant_Lvl_1\": expected "
      "m_FootprintsDistance above 0, found 0",
      "units/broken.json: m_DistantEnemyUnits/0: template \"EnemyDistant_Lvl_1\": expected "
      "m_BulletPrefab and m_BulletSpot",
      "units/broken.json: m_CloseUnitLife: expected an entry for each of the 2 template levels, "
      "found 1",
      "units/broken.json: m_DistantUnitLife/1: expected a life above 0, found 0",
  };
  EXPECT_EQ(Problems(data), expected);
}

// Bodies stop where they touch: a strike that ends there never lands and the fight never ends.
TEST_F(CombatDataRulesTest, ACloseStrikeThatEndsWhereTheBodiesTouchIsReported) {
  UnitData data;
  data.SetPath("units/short_reach.json");
  // The lists are copied one by one, so replacing an entry below changes this table and not the
  // shipped one.
  data.m_CloseAllyUnits = shipped->m_CloseAllyUnits;
  data.m_DistantAllyUnits = shipped->m_DistantAllyUnits;
  data.m_CloseEnemyUnits = shipped->m_CloseEnemyUnits;
  data.m_DistantEnemyUnits = shipped->m_DistantEnemyUnits;
  data.m_CloseUnitLife = shipped->m_CloseUnitLife;
  data.m_DistantUnitLife = shipped->m_DistantUnitLife;
  data.m_CloseUnitDamage = shipped->m_CloseUnitDamage;
  data.m_DistantUnitDamage = shipped->m_DistantUnitDamage;
  UnitAlly_Close* shortArm = Copy(shipped->m_CloseAllyUnits[2]);
  // 0.45 plus the target's 0.5 reaches 0.95, just short of the 0.96 at which the bodies touch.
  shortArm->m_AttackRange = 0.45f;
  data.m_CloseAllyUnits[2] = shortArm;
  UnitEnemy_Close* thin = Copy(shipped->m_CloseEnemyUnits[1]);
  // An unchanged range of 0.7 plus 0.43 reaches 1.13, which is short of the 1.14 and 1.22 at which
  // the two largest bodies touch this enemy.
  thin->m_DefenseOffset = 0.43f;
  data.m_CloseEnemyUnits[1] = thin;
  EXPECT_EQ(Problems(data),
            (std::vector<std::string>{
                "units/short_reach.json: m_CloseAllyUnits/2: template \"Dino_Lvl_3\": expected "
                "m_AttackRange + the m_DefenseOffset of \"EnemyClose_Lvl_1\" above the distance "
                "where their bodies touch (0.96), found 0.45 + 0.5",
                // The thin target is thin only for the two largest bodies.
                "units/short_reach.json: m_CloseAllyUnits/3: template \"Dino_Lvl_4\": expected "
                "m_AttackRange + the m_DefenseOffset of \"EnemyClose_Lvl_2\" above the distance "
                "where their bodies touch (1.14), found 0.7 + 0.43",
                "units/short_reach.json: m_CloseAllyUnits/4: template \"Dino_Lvl_5\": expected "
                "m_AttackRange + the m_DefenseOffset of \"EnemyClose_Lvl_2\" above the distance "
                "where their bodies touch (1.22), found 0.7 + 0.43"}));
}

// The closed form gives what merging every army size one by one gives, and stays exact
// far beyond any size that could be merged by hand.
TEST(LargestMergedCountTest, MatchesMergingEveryCountUpToTheMost) {
  for (int templates = 0; templates <= 5; ++templates) {
    std::int64_t largest = 0;
    for (int most = 0; most <= 300; ++most) {
      std::vector<int> levels(most, 0);
      Group::MergeList(levels, templates - 1);
      // A larger group can merge into fewer units, so the largest result so far is kept. With 3
      // templates, 3 units leave two entries, one of level 1 and one of level 0, but 4 units leave
      // a single one of level 2; the answer for 4 is therefore still 2.
      largest = std::max<std::int64_t>(largest, static_cast<std::int64_t>(levels.size()));
      ASSERT_EQ(LargestMergedCount(most, templates), largest)
          << most << " units, " << templates << " templates";
    }
  }
  // 2^40 - 1 units over 3 levels: (2^40 - 4) / 4 top entries plus two below them.
  const std::int64_t huge = (std::int64_t{1} << 40) - 1;
  EXPECT_EQ(LargestMergedCount(huge, 3), (huge >> 2) + 2);
  // Level 63 would need 2^63 units, one more than the largest value. That value, 2^63 - 1, leaves
  // one entry on each level from 0 to 62, which is 63, and the expression gives 1 + 62. Dividing
  // by 2^62 avoids a shift that would not fit the type.
  EXPECT_EQ(LargestMergedCount(std::numeric_limits<std::int64_t>::max(), 64),
            std::numeric_limits<std::int64_t>::max() / (std::int64_t{1} << 62) + 62);
}

TEST_F(CombatDataRulesTest, OneAlliedTemplatePerKindIsNotEnoughForTheLevel2Bonuses) {
  UnitData data;
  data.SetPath("units/short.json");
  data.m_CloseAllyUnits = {shipped->m_CloseAllyUnits[0]};
  data.m_DistantAllyUnits = {shipped->m_DistantAllyUnits[0]};
  data.m_CloseEnemyUnits = {shipped->m_CloseEnemyUnits[0]};
  data.m_DistantEnemyUnits = {shipped->m_DistantEnemyUnits[0]};
  // One entry fits one template level, so the life and damage lists add no lines of their own. One
  // template is also enough for the enemies, and only the allied lists fall short.
  data.m_CloseUnitLife = data.m_DistantUnitLife = {5};
  data.m_CloseUnitDamage = data.m_DistantUnitDamage = {1};
  EXPECT_EQ(Problems(data),
            (std::vector<std::string>{
                "units/short.json: m_CloseAllyUnits: expected at least 2 templates, found 1",
                "units/short.json: m_DistantAllyUnits: expected at least 2 templates, found 1"}));
}

TEST_F(CombatDataRulesTest, AnEnemyFormationTooSmallForTheProgressionIsReported) {
  ProgressionData progression;
  progression.SetPath("progression/hard.json");
  progression.m_EnemyGroupCloseMaxLevelRange = {3, 61};  // groups of up to 60 close units
  // The upper end is not included, as with the close range, so at most one distant unit comes
  // along.
  progression.m_EnemyGroupDistantMaxLevelRange = {1, 2};
  const auto* group = engine::AssetDatabase::Load<EnemyGroup>("templates/groups/enemy_group.json");
  engine::DataReport fits;
  CheckEnemyGroupSlots(*group, progression, "scenes/Game.json", "LevelGenerator.m_EnemyGroup",
                       fits);
  // The largest result comes from 59 units and not from 60: 59 leaves 14 of the top level and one
  // on each level below, which is 16, while 60 leaves 15. With the distant unit that is far below
  // the 60 slots.
  EXPECT_TRUE(fits.ok());  // three levels merge 60 units into at most 16 entries

  // The const is cast away only because the reference type asks for it; the shipped group is read
  // as the source of the copy and is not changed.
  EnemyGroup* lean = Copy(engine::Ref<EnemyGroup>(const_cast<EnemyGroup*>(group)));
  auto tables = std::make_unique<UnitData>();
  // With a single close template nothing can merge, so all 60 close units need their own slot. The
  // distant unit makes it 61, one more than the formation has.
  tables->m_CloseEnemyUnits = {shipped->m_CloseEnemyUnits[0]};
  // The copy only points to this table, which therefore has to live until the check below is done.
  lean->m_UnitData = tables.get();
  engine::DataReport report;
  CheckEnemyGroupSlots(*lean, progression, "scenes/Game.json", "LevelGenerator.m_EnemyGroup",
                       report);
  EXPECT_EQ(report.Lines(),
            std::vector<std::string>{
                "scenes/Game.json: LevelGenerator.m_EnemyGroup: expected an enemy group template "
                "whose m_Generator has at least 61 slots for the largest enemy group of "
                "progression/hard.json, found 60"});
}

}  // namespace
