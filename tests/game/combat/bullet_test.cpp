/*
 * Launches arrows from the shipped template and checks their flight time, arc, facing, aim and
 * damage. Launch sets the flight values and starts the arrow, Fly records it frame by frame until
 * it is gone, and the damage tests put real units in its way or call their trigger handler
 * directly. An arrow may destroy itself on any frame, so the loops hold a reference and touch the
 * plain pointer only while that is still set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/combat/bullet.h"
#include "game/combat/life_bar.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_enemy_close.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/ui/image.h"
#include "support/combat_world.h"

using namespace game;
using namespace testsupport;
using engine::Vector3;

namespace {

constexpr const char* kArrow = "templates/projectiles/ally_arrow.json";
constexpr const char* kArrowHitFX = "templates/fx/bullet_hit.json";

// 0 at both ends, 1 at half way, straight in between.
engine::AnimationCurve Tent() {
  // The slopes of 2 and -2 are those of the straight lines themselves, a change of 1 over half the
  // time. Other slopes would bend the curve between its keys.
  return engine::AnimationCurve({{0, 0, 2, 2}, {0.5f, 1, 2, -2}, {1, 0, -2, -2}});
}

class BulletTest : public ::testing::Test {
 protected:
  // The fields are set before Init because Init starts the flight and may even end it. Each arrow
  // does 7 damage, the number the life checks rely on.
  Bullet* Launch(Vector3 from, engine::Transform* target, float yOffset = 0, float speed = 10,
                 const char* layer = "AllyBullet") {
    Bullet* bullet = arena.Spawn<Bullet>(kArrow, from);
    bullet->m_Speed = speed;
    bullet->m_HeightFactor = 0.2f;
    bullet->m_MinMaxHeight = {1, 3};
    bullet->m_HeightCurve = Tent();
    bullet->Init(from, target, yOffset, engine::Layers::NameToLayer(layer), 7);
    return bullet;
  }
  engine::Transform* Marker(Vector3 at) {
    engine::GameObject* marker = arena.world.Create("Target");
    marker->transform()->SetPosition(at);
    return marker->transform();
  }
  struct Sample {
    Vector3 position;
    Vector3 forward;
  };
  // Every position the projectile takes until it disappears.
  std::vector<Sample> Fly(Bullet* bullet, int maxFrames = 1000) {
    engine::Ref<Bullet> alive = bullet;
    std::vector<Sample> samples;
    while (alive && maxFrames-- > 0) {
      samples.push_back({bullet->transform()->position(), bullet->transform()->forward()});
      arena.world.Step();
    }
    return samples;
  }

  CombatWorld arena;
};

TEST_F(BulletTest, AFlightOf20UnitsAt10PerSecondLastsAboutTwoSeconds) {
  const float start = engine::Time::time;
  Fly(Launch({0, 0, 0}, Marker({20, 0, 0})));
  // 20 units at 10 per second take 2 seconds; the margin is two and a half frames.
  EXPECT_NEAR(engine::Time::time - start, 2, 2.5f / 60);
}

TEST_F(BulletTest, ThePeakGrowsWithDistanceWithinItsBounds) {
  struct Case {
    float distance;
    float peak;
  };
  // The peak is 0.2 of the distance, kept between 1 and 3: 10 gives 2, while 2 would give 0.4 and
  // is raised to 1, and 30 would give 6 and is cut to 3.
  for (const Case& c : {Case{10, 2}, Case{2, 1}, Case{30, 3}}) {
    const std::vector<Sample> samples = Fly(Launch({0, 0, 0}, Marker({c.distance, 0, 0}), 0, 5));
    ASSERT_GT(samples.size(), 5u);
    float highest = 0;
    for (const Sample& s : samples) {
      // The flight runs along x from 0, so x over the distance is the part completed. Dividing the
      // height by the curve at that point gives back the peak. The ends are left out because the
      // curve is close to 0 there.
      const float done = s.position.x / c.distance;
      if (done > 0.05f && done < 0.95f) {
        EXPECT_NEAR(s.position.y / Tent().Evaluate(done), c.peak, 1e-3f) << c.distance;
      }
      highest = std::max(highest, s.position.y);
    }
    EXPECT_LE(highest, c.peak + 1e-4f);
    EXPECT_GT(highest, c.peak * 0.9f);
  }
}

TEST_F(BulletTest, TheProjectileFacesAlongItsPathOnTheClimbAndTheDescent) {
  const std::vector<Sample> samples = Fly(Launch({0, 0, 0}, Marker({10, 0, 0})));
  ASSERT_GT(samples.size(), 10u);
  for (size_t i = 2; i < samples.size(); ++i) {
    // Compares the facing with the step just made, which covers the climb, the turn at the top and
    // the descent.
    const Vector3 travel = (samples[i].position - samples[i - 1].position).normalized();
    EXPECT_TRUE(engine::Approximately(samples[i].forward, travel, 1e-3f)) << i;
  }
  EXPECT_GT(samples[2].forward.y, 0.1f);
  EXPECT_LT(samples.back().forward.y, -0.1f);
}

TEST_F(BulletTest, AMovingTargetIsStillReachedAndAVanishedOneLeavesTheLastAim) {
  engine::Transform* target = Marker({10, 0, 0});
  Bullet* bullet = Launch({0, 0, 0}, target, 1);
  engine::Ref<Bullet> alive = bullet;
  Vector3 last;
  while (alive) {
    last = bullet->transform()->position();
    // The target drifts sideways at 3 units per second, so an arrow that kept its first aim would
    // miss by several units.
    target->SetPosition(target->position() + Vector3(0, 0, 3 * engine::Time::deltaTime));
    arena.world.Step();
  }
  // The arrow was launched with a height offset of 1, so it aims one unit above the target.
  EXPECT_LT(Vector3::Distance(last, target->position() + Vector3::up()), 0.5f);

  engine::Transform* leaving = Marker({8, 0, 0});
  bullet = Launch({0, 0, 0}, leaving);
  alive = bullet;
  // Five frames leave the arrow in mid-air when the target goes, so the rest of the flight depends
  // on the aim it remembered.
  arena.world.Step(5);
  engine::Destroy(leaving->gameObject());
  while (alive) {
    last = bullet->transform()->position();
    arena.world.Step();
  }
  // At 10 per second a frame covers about 0.17, so the last place seen lies within 0.3 of the aim.
  EXPECT_LT(Vector3::Distance(last, {8, 0, 0}), 0.3f);
}

TEST_F(BulletTest, ATargetAtTheStartEndsTheFlightAtOnceWithoutMoving) {
  Bullet* bullet = Launch({2, 0, 2}, Marker({2, 0, 2}));
  // No frame has been run, so the flight ended within Init itself. This is the case where the
  // distance is zero.
  EXPECT_TRUE(bullet->gameObject()->IsBeingDestroyed());
  EXPECT_EQ(bullet->transform()->position(), Vector3(2, 0, 2));
}

TEST_F(BulletTest, AnAlliedProjectileFliesThroughAlliesAndHurtsTheFirstEnemyItTouches) {
  Unit* ally = arena.Spawn<UnitAlly_Close>(kDino, {0, 0, 0});
  Unit* blocking = arena.Spawn<UnitEnemy_Close>(kEnemyClose, {5, 0, 0});
  Unit* aimedAt = arena.Spawn<UnitEnemy_Close>(kEnemyClose, {10, 0, 0});
  Bullet* bullet = Launch({-5, 0, 0}, aimedAt->transform(), 0.75f, 10);
  bullet->m_MinMaxHeight = {0, 0};  // flat, at the units' height
  engine::Ref<Bullet> alive = bullet;
  // The whole way of 15 units takes 1.5 seconds, so 2 seconds would be enough to reach the unit
  // aimed at if nothing stopped the arrow.
  arena.world.RunGameSeconds(2);
  EXPECT_FALSE(alive);
  EXPECT_EQ(ally->GetLife(), ally->GetLifeCount());
  // Exactly one hit of 7 is taken by the enemy in between, and the one behind it loses nothing.
  EXPECT_EQ(blocking->GetLife(), blocking->GetLifeCount() - 7);
  EXPECT_EQ(aimedAt->GetLife(), aimedAt->GetLifeCount());
}

TEST_F(BulletTest, EachSideIsHurtOnlyByTheOtherSidesProjectiles) {
  Unit* ally = arena.Spawn<UnitAlly_Close>(kDino, {0, 0, 0});
  Unit* enemy = arena.Spawn<UnitEnemy_Close>(kEnemyClose, {3, 0, 0});
  engine::Transform* far = Marker({50, 0, 0});
  struct Case {
    Unit* unit;
    const char* layer;
    bool hurts;
  };
  // Covers both sides against both arrow layers, and adds a layer that belongs to neither side and
  // must do no harm.
  for (const Case& c : {Case{ally, "AllyBullet", false}, Case{ally, "EnemyBullet", true},
                        Case{enemy, "EnemyBullet", false}, Case{enemy, "AllyBullet", true},
                        Case{enemy, "Default", false}}) {
    // The same two units serve several cases and effects from earlier hits may still be there, so
    // both counts are taken anew and only the change is checked.
    const int before = c.unit->GetLife();
    const size_t effects = arena.CopiesOf(kArrowHitFX).size();
    Bullet* bullet = Launch({-20, 0, 0}, far, 0, 10, c.layer);
    engine::Collider& collider = *bullet->GetComponent<engine::Collider>();
    // The handler is called directly while the arrow is far away at x = -20, so the result depends
    // on the layers alone and not on the flight.
    c.unit->OnTriggerEnter(collider);
    EXPECT_EQ(c.unit->GetLife() < before, c.hurts) << c.layer;
    EXPECT_EQ(bullet->gameObject()->IsBeingDestroyed(), c.hurts) << c.layer;
    // A hit shows its effect where the projectile was.
    const std::vector<Vector3> shown = arena.CopiesOf(kArrowHitFX);
    ASSERT_EQ(shown.size(), effects + (c.hurts ? 1 : 0)) << c.layer;
    if (c.hurts) {
      EXPECT_EQ(shown.back(), bullet->transform()->position()) << c.layer;
    }
    // A projectile already spent hurts nobody else.
    c.unit->OnTriggerEnter(collider);
    // The second touch must leave the loss at 7, not 14, although the spent arrow still exists
    // until the frame ends.
    EXPECT_EQ(c.unit->GetLife(), c.hurts ? before - 7 : before);
  }
}

TEST_F(BulletTest, TheLifeBarShowsTheFractionItIsGiven) {
  auto* bar = arena.Spawn<LifeBar>("templates/ui/life_bar_ally.json");
  EXPECT_FLOAT_EQ(bar->m_FillBar->fillAmount(), 1);
  bar->SetLifePercent(0.5f);
  EXPECT_FLOAT_EQ(bar->m_FillBar->fillAmount(), 0.5f);
}

}  // namespace
