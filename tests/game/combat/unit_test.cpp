/*
 * Exercises a unit from spawn to removal: the life and damage it takes from its tables, its
 * animation queue, healing, death, steering and life bar. Many tests call the unit directly and
 * look at the result at once; where time matters, as for triggers, shrinking and the life bar,
 * they step the world. Tables made by a test belong to the fixture, and a unit is pointed at them
 * inside the spawn callback. A level is an index into a table, so level 0 reads the first entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/base/feel_cues.h"
#include "game/camera_input/main_camera.h"
#include "game/combat/life_bar.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_enemy_close.h"
#include "game/combat/unit_enemy_distant.h"
#include "platform/anim/animator.h"
#include "platform/fx/particle_system.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "support/combat_world.h"

using namespace game;
using namespace testsupport;
using engine::Vector3;

namespace {

constexpr const char* kDeathFX = "templates/fx/death.json";
constexpr const char* kHealFX = "templates/fx/heal.json";

class UnitTest : public ::testing::Test {
 protected:
  UnitAlly_Close* Dino(Vector3 position = {}) {
    return arena.Spawn<UnitAlly_Close>(kDino, position);
  }
  // A unit of the given maximum life, otherwise the shipped level-1 close unit.
  UnitAlly_Close* DinoWithLife(int life) {
    tables = std::make_unique<UnitData>();
    tables->m_CloseUnitLife = {life};
    tables->m_CloseUnitDamage = {1};
    // The callback has to run before the unit reads its tables; set after spawning, the pointer
    // would come too late and the unit would keep its shipped life.
    return arena.SpawnWith<UnitAlly_Close>(
        kDino, {}, [&](UnitAlly_Close& unit) { unit.m_UnitData = tables.get(); });
  }
  SteeredUnit* Steered(Vector3 position) { return arena.Steered(position); }
  static std::vector<std::string> Triggers(Unit* unit) {
    return unit->GetComponent<engine::Animator>()->sentTriggers();
  }

  CombatWorld arena;
  std::unique_ptr<UnitData> tables;
};

TEST_F(UnitTest, EveryShippedKindAndLevelTakesItsLifeAndDamageFromTheTables) {
  engine::LogCapture log;
  const auto* data = engine::AssetDatabase::Load<UnitData>("units/unit_data.json");
  // The other three unit lists and the four tables are indexed with the same level, so they must
  // be at least as long as this list.
  for (size_t level = 0; level < data->m_CloseAllyUnits.size(); ++level) {
    std::vector<Unit*> units{
        engine::Instantiate(*data->m_CloseAllyUnits[level]),
        engine::Instantiate(*data->m_CloseEnemyUnits[level]),
        engine::Instantiate(*data->m_DistantAllyUnits[level]),
        engine::Instantiate(*data->m_DistantEnemyUnits[level]),
    };
    for (size_t i = 0; i < units.size(); ++i) {
      // The list above starts with the two close units, so indexes 0 and 1 read the close tables
      // and 2 and 3 the distant ones.
      const bool close = i < 2;
      EXPECT_EQ(units[i]->m_Level, static_cast<int>(level));
      EXPECT_EQ(units[i]->GetLife(),
                (close ? data->m_CloseUnitLife : data->m_DistantUnitLife)[level]);
      EXPECT_EQ(units[i]->GetLifeCount(), units[i]->GetLife());
      EXPECT_EQ(units[i]->GetDamage(),
                (close ? data->m_CloseUnitDamage : data->m_DistantUnitDamage)[level]);
      ASSERT_NE(units[i]->GetLifeBar(), nullptr);
      EXPECT_EQ(units[i]->GetLifeBar()->transform()->parent(), units[i]->transform());
      ASSERT_NE(units[i]->GetFootprints(), nullptr);
      EXPECT_EQ(units[i]->GetFootprints()->main().startSize, units[i]->m_FootprintsSize);
      EXPECT_EQ(units[i]->GetFootprints()->material(), units[i]->m_FootprintsMat);
    }
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(UnitTest, ALevelMissingFromTheTablesIsReportedAndTheUnitStillExists) {
  engine::LogCapture log;
  Unit* unit = arena.SpawnWith<UnitAlly_Close>(kDino, {}, [](UnitAlly_Close& u) { u.m_Level = 7; });
  EXPECT_TRUE(log.Contains("m_Level 7 has no entry in m_CloseUnitLife of units/unit_data.json"));
  EXPECT_EQ(unit->GetLifeCount(), 0);
}

// The shipped close and distant tables are alike; these are not, and two levels long, so a
// unit of level 2 stands just past their end.
TEST_F(UnitTest, EachKindReadsItsOwnTablesAndALevelPastTheirEndIsReported) {
  tables = std::make_unique<UnitData>();
  tables->m_CloseUnitLife = {10, 20};
  tables->m_DistantUnitLife = {30, 40};
  tables->m_CloseUnitDamage = {1, 2};
  tables->m_DistantUnitDamage = {3, 4};
  struct Case {
    const char* unitTemplate;
    int level;
    int life;
    int damage;
  };
  // With two entries the last valid index is 1, so level 2 is the first one missing; a bound that
  // is off by one would show up there.
  for (const Case& c : {Case{kDino, 1, 20, 2}, Case{kArcher, 1, 40, 4}, Case{kDino, 0, 10, 1},
                        Case{kArcher, 2, 0, 0}, Case{kDino, 2, 0, 0}}) {
    // A fresh capture for each case, so a message from one is not found in the next.
    engine::LogCapture log;
    Unit* unit = arena.SpawnWith<Unit>(c.unitTemplate, {}, [&](Unit& u) {
      u.m_UnitData = tables.get();
      u.m_Level = c.level;
    });
    SCOPED_TRACE(std::string(c.unitTemplate) + " level " + std::to_string(c.level));
    EXPECT_EQ(unit->GetLifeCount(), c.life);
    EXPECT_EQ(unit->GetDamage(), c.damage);
    // No table here holds a 0, so a life of 0 marks the cases without an entry.
    EXPECT_EQ(log.Contains("has no entry"), c.life == 0);
  }
}

TEST_F(UnitTest, AnimationTriggersAreSentInOrderAtMostOncePerQuarterSecond) {
  Unit* unit = Dino();
  unit->ChangeAction(Unit::ActionType::IDLE);  // already the last request
  EXPECT_TRUE(unit->GetAnimationQueue().empty());
  unit->ChangeAction(Unit::ActionType::MOVE);
  unit->ChangeAction(Unit::ActionType::MOVE);
  unit->ChangeAction(Unit::ActionType::IDLE);
  unit->ChangeAction(Unit::ActionType::MOVE);
  // Four requests leave three entries, because the second MOVE repeats the one queued just before
  // it; the last MOVE follows an IDLE and counts.
  EXPECT_EQ(unit->GetAnimationQueue().size(), 3u);

  std::vector<float> sentAt;
  while (sentAt.size() < 3 && engine::Time::time < 2) {
    arena.world.Step();
    if (Triggers(unit).size() > sentAt.size())
      sentAt.push_back(engine::Time::time);
  }
  EXPECT_EQ(Triggers(unit), (std::vector<std::string>{"Walk", "Idle", "Walk"}));
  ASSERT_EQ(sentAt.size(), 3u);
  EXPECT_GE(sentAt[0], 0.25f);
  EXPECT_GE(sentAt[1] - sentAt[0], 0.25f - 1e-4f);
  EXPECT_GE(sentAt[2] - sentAt[1], 0.25f - 1e-4f);
  // Two waits of 0.25 make 0.5. Each may run over to the next step of 1/60, and half a step more
  // is slack, about 0.542 in all.
  EXPECT_LT(sentAt[2] - sentAt[0], 0.5f + 2.5f / 60);
}

TEST_F(UnitTest, WinStopsAndQueuesWinAndNothingChangesAfterDeath) {
  SteeredUnit* unit = Steered({0, 0, 0});
  unit->Move({10, 0, 0}, 4, 1);
  ASSERT_GT(unit->m_Rigidbody->velocity().magnitude(), 0);
  unit->ChangeAction(Unit::ActionType::WIN);
  EXPECT_EQ(unit->m_Rigidbody->velocity(), Vector3::zero());
  EXPECT_EQ(unit->GetAnimationQueue().back(), Unit::Animation::WIN);
  unit->Hit(1000);
  EXPECT_EQ(unit->GetActionType(), Unit::ActionType::DIE);
  for (auto action : {Unit::ActionType::IDLE, Unit::ActionType::MOVE, Unit::ActionType::WIN})
    unit->ChangeAction(action);
  EXPECT_EQ(unit->GetActionType(), Unit::ActionType::DIE);
  EXPECT_EQ(unit->GetAnimationQueue().back(), Unit::Animation::DIE);
}

TEST_F(UnitTest, HealRoundsUpInSinglePrecisionAndReportsWhetherLifeWasMissing) {
  struct Case {
    int maximum;
    int damage;
    float percent;
    int lifeAfter;
  };
  // A heal adds the maximum times the percentage, rounded up, and stops at the maximum: 7 * 0.3 =
  // 2.1 becomes 3, so 5 + 3 ends at 7. In float 10 * 0.3f is exactly 3, giving 5 + 3 = 8; in
  // double it lies slightly above 3 and would round up to 4, giving 9.
  for (const Case& c : {Case{10, 5, 0.3f, 8}, Case{7, 2, 0.3f, 7}, Case{10, 9, 0.3f, 4},
                        Case{7, 6, 0.3f, 4}, Case{10, 1, 1.0f, 10}}) {
    Unit* unit = DinoWithLife(c.maximum);
    unit->Hit(c.damage);
    EXPECT_TRUE(unit->CanBeHealed());
    EXPECT_TRUE(unit->Heal(c.percent));
    EXPECT_EQ(unit->GetLife(), c.lifeAfter) << c.maximum << " - " << c.damage;
    EXPECT_FLOAT_EQ(unit->GetLifeBar()->m_FillBar->fillAmount(),
                    static_cast<float>(c.lifeAfter) / c.maximum);
  }
  Unit* full = DinoWithLife(7);
  EXPECT_FALSE(full->CanBeHealed());
  EXPECT_FALSE(full->Heal(0.3f));
  EXPECT_EQ(full->GetLife(), 7);
}

// An ally shows its heal at its effect spot, and only when it had life to gain.
TEST_F(UnitTest, AHealedAllyShowsTheHealEffectAtItsSpotOnlyWhenLifeWasMissing) {
  UnitAlly_Close* ally = DinoWithLife(10);
  ally->transform()->SetPosition({2, 0, -1});
  // Still at full life, so this heal changes nothing and must leave no effect behind.
  ally->Heal(0.5f);
  EXPECT_TRUE(arena.CopiesOf(kHealFX).empty());
  ally->Hit(3);
  ally->Heal(0.5f);
  EXPECT_EQ(arena.CopiesOf(kHealFX), std::vector<Vector3>{ally->m_FXSpot->position()});
}

TEST_F(UnitTest, AHitBeyondLifeLeavesZeroAnEmptyBarAndOneDeath) {
  Unit* unit = Dino();
  int deaths = 0;
  unit->onUnitDied.Add(&deaths, [&deaths](Unit*) { ++deaths; });
  EXPECT_FLOAT_EQ(unit->GetLifeBar()->m_FillBar->fillAmount(), 1);
  // The shipped unit has 10 life, so 10 - 4 = 6 fills 0.6 of the bar.
  unit->Hit(4);
  EXPECT_FLOAT_EQ(unit->GetLifeBar()->m_FillBar->fillAmount(), 0.6f);
  unit->Hit(1000);
  EXPECT_EQ(unit->GetLife(), 0);
  EXPECT_FLOAT_EQ(unit->GetLifeBar()->m_FillBar->fillAmount(), 0);
  unit->Hit(5);  // a second projectile in the same physics step
  EXPECT_EQ(deaths, 1);
}

TEST_F(UnitTest, TheDeathEventComesBeforeTheColliderGoesOffAndTheActionBecomesDie) {
  Unit* unit = Dino();
  bool colliderOnDuringEvent = false;
  // Starts as the value that must not be seen, so the check fails if the event never fires; the
  // flag above starts false for the same reason.
  Unit::ActionType actionDuringEvent = Unit::ActionType::DIE;
  unit->onUnitDied.Add(&colliderOnDuringEvent, [&](Unit* dying) {
    colliderOnDuringEvent = dying->m_Collider->enabled();
    actionDuringEvent = dying->GetActionType();
  });
  int deathCues = 0;
  FeelCues::onUnitDeath.Add(&deathCues, [&](Unit* dying) { deathCues += dying == unit; });
  unit->transform()->SetPosition({3, 0, 4});
  unit->Hit(1000);
  unit->Hit(1000);
  // The cue is static and outlives this test, while the listener captures locals by reference. It
  // must be taken off before the test returns, or a later death would call it with dangling
  // references.
  FeelCues::onUnitDeath.Remove(&deathCues);
  EXPECT_EQ(deathCues, 1) << "the death is heard once";
  EXPECT_EQ(arena.CopiesOf(kDeathFX), std::vector<Vector3>{unit->GetPosition()});
  EXPECT_TRUE(colliderOnDuringEvent);
  EXPECT_EQ(actionDuringEvent, Unit::ActionType::IDLE);
  EXPECT_FALSE(unit->m_Collider->enabled());
  // The bar is only marked for destruction; no step has run since, so it can still be asked.
  EXPECT_TRUE(unit->GetLifeBar()->gameObject()->IsBeingDestroyed());
}

TEST_F(UnitTest, ADeadUnitShrinksAfterItsDieDurationAndIsRemoved) {
  Unit* unit = Dino();
  engine::Ref<Unit> handle = unit;
  const Vector3 scale = unit->transform()->localScale();
  const float diedAt = engine::Time::time;
  const float dieDuration = unit->m_DieDuration;
  unit->Hit(1000);
  // Stops 0.05 short of the end of the wait, where the size must be untouched. The 0.4 that follow
  // end about 0.35 into the shrinking.
  arena.world.RunGameSeconds(dieDuration - 0.05f);
  ASSERT_TRUE(handle);
  EXPECT_EQ(unit->transform()->localScale(), scale);
  arena.world.RunGameSeconds(0.4f);
  ASSERT_TRUE(handle);
  EXPECT_LT(unit->transform()->localScale().x, scale.x);
  float lastScale = scale.x;
  // The handle turns false once the unit is removed, so the raw pointer is read only while the
  // unit exists, and lastScale keeps the size from before the final step.
  while (handle && engine::Time::time < diedAt + 5) {
    lastScale = unit->transform()->localScale().x;
    arena.world.Step();
  }
  EXPECT_FALSE(handle);
  // Shrinking takes 0.75 after the wait; the margin of 2.5 steps, about 0.042, absorbs rounding to
  // whole steps.
  EXPECT_NEAR(engine::Time::time - diedAt, dieDuration + 0.75f, 2.5f / 60);
  EXPECT_LT(lastScale, scale.x / 20) << "shrinks to almost nothing before it goes";
}

TEST_F(UnitTest, MoveSlowsDownLinearlyAndStandsStillAtItsDestination) {
  SteeredUnit* unit = Steered({0, 0, 0});
  // Speed is the top speed times distance over slowing distance, never above the top speed: 4 *
  // 0.5 / 1 = 2 here, while the 3 units of the next order lie past the slowing distance and give
  // 4.
  unit->Move({0.5f, 0, 0}, 4, 1);
  EXPECT_TRUE(engine::Approximately(unit->m_Rigidbody->velocity(), {2, 0, 0}));
  unit->Move({0, 0, 3}, 4, 1);
  EXPECT_TRUE(engine::Approximately(unit->m_Rigidbody->velocity(), {0, 0, 4}));
  unit->Stop();
  const engine::Quaternion before = unit->transform()->rotation();
  // A destination at its own position gives no direction, so the unit must keep the way it faced
  // instead of turning to a zero vector.
  unit->Move(unit->transform()->position(), 4, 1);
  EXPECT_EQ(unit->m_Rigidbody->velocity(), Vector3::zero());
  unit->FixedUpdate();
  EXPECT_EQ(unit->transform()->rotation(), before);
}

TEST_F(UnitTest, AUnitTurnsTowardsItsLastDirectionOfTravel) {
  SteeredUnit* unit = Steered({0, 0, 0});
  unit->Move({5, 0, 0}, 4, 1);
  unit->Stop();
  // The turn goes on after Stop, since the direction outlives the speed; forty steps give it time
  // to come within 0.001.
  for (int i = 0; i < 40; ++i)
    unit->FixedUpdate();
  EXPECT_TRUE(engine::Approximately(unit->transform()->forward(), {1, 0, 0}, 1e-3f));
}

TEST_F(UnitTest, OnceTheRunEndsUnitsAreBlockedHitsAreIgnoredAndNothingDies) {
  for (auto phase : {GamePhase::WAIT_TO_SUCCESS, GamePhase::WAIT_TO_FAILURE}) {
    SteeredUnit* unit = Steered({0, 0, 0});
    // The unit is spawned before the phase begins, since the change of phase is what blocks it;
    // the one spawned later in this loop moves freely.
    arena.EnterPhase(phase);
    EXPECT_TRUE(unit->IsBlocked());
    EXPECT_FALSE(unit->m_Collider->enabled());
    unit->Hit(1000);
    unit->Die();
    EXPECT_EQ(unit->GetLife(), unit->GetLifeCount());
    EXPECT_NE(unit->GetActionType(), Unit::ActionType::DIE);
    unit->Move({5, 0, 0}, 4, 1);
    EXPECT_EQ(unit->m_Rigidbody->velocity(), Vector3::zero());
    EXPECT_EQ(unit->transform()->forward(), Vector3::forward());
    // The same order moves a unit that is not blocked.
    SteeredUnit* free = Steered({0, 0, 10});
    free->Move({5, 0, 10}, 4, 1);
    EXPECT_EQ(free->m_Rigidbody->velocity(), Vector3(4, 0, 0));
    arena.EnterPhase(GamePhase::GAME);
  }
}

TEST_F(UnitTest, TheMainMenuQueuesIdleAgain) {
  Unit* unit = Dino();
  unit->ChangeAction(Unit::ActionType::WIN);
  arena.EnterPhase(GamePhase::MAIN_MENU);
  EXPECT_EQ(unit->GetAnimation(), Unit::Animation::IDLE);
  // Only the animation goes back to idle. The action is left as it was, so after a return to the
  // menu the two no longer match.
  EXPECT_EQ(unit->GetActionType(), Unit::ActionType::WIN);
}

TEST_F(UnitTest, TheLifeBarFloatsAboveTheUnitAndFacesAwayFromTheCamera) {
  engine::GameObject* rig = arena.world.Create("Camera");
  rig->AddComponent<MainCamera>();
  rig->transform()->SetPosition({0, 10, -10});
  Unit* unit = Dino({2, 0, 3});
  // The bar is turned during a step, so one has to pass after the camera and the unit are placed.
  arena.world.Step();
  LifeBar* bar = unit->GetLifeBar();
  EXPECT_EQ(bar->transform()->localPosition(), Vector3(0, unit->m_LifeBarOffset, 0));
  const Vector3 away = (bar->transform()->position() - rig->transform()->position()).normalized();
  EXPECT_TRUE(engine::Approximately(bar->transform()->forward(), away, 1e-4f));
}

}  // namespace
