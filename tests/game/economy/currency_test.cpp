/*
 * Flies coins and gems to a target in the game scene and checks where they are in each frame and
 * what they ask of the save's balance, then checks the two balance counters over the screens. The
 * scene runs in frames of 0.25 s and a flight lasts 1 s, so the tests count frames instead of
 * waiting. Play makes the first move itself, three steps bring the pickup to its target and a
 * fourth pays and removes it. A probe on the save manager, set up before Play, records the balance
 * requests.
 */
#include <gtest/gtest.h>

#include "game/base/save_manager.h"
#include "game/economy/currency.h"
#include "game/economy/currency_view.h"
#include "game/economy/incremental_view.h"
#include "game/flow/game_manager.h"
#include "platform/core/instantiate.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "support/balance_probe.h"
#include "support/game_stage.h"

using namespace game;
using engine::Vector3;

namespace {

// Pickups fly in the real game scene, where the level run manager takes their credit.
class CurrencyTest : public ::testing::Test {
 protected:
  CurrencyTest() {
    testsupport::GameStage::SetTutorialsDone();
    stage.LoadGame();
    // Quarter-second frames divide the 1 s flight exactly, so the positions can be compared at
    // 0.25, 0.5 and 1. Another frame length would change the step counts in all the flight tests.
    stage.world.driver = engine::HeadlessDriver(0.25f);
    stage.world.Step();
    target = stage.world.Create("Corner");
    target->transform()->SetPosition({8, 6, 4});
  }
  // A coin worth 3 that flies for 1 s straight along the line, swinging by up to 2 sideways.
  Currency* Spawn(Vector3 at) {
    auto* prefab = engine::AssetDatabase::Load<Currency>("templates/pickups/coin.json");
    Currency* coin = engine::Instantiate(*prefab, at, engine::Quaternion::identity());
    // These values replace the ones loaded with the prefab, so the expected numbers do not depend
    // on how the shipped coin is tuned.
    coin->m_Amount = 3;
    coin->m_Duration = 1;
    // With a straight curve the share of the way covered equals the share of the time passed.
    coin->m_Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    coin->m_CrossOffset = 2;
    // The swing is 0 at both ends and 1 at half time, so the coin leaves and arrives on the line
    // and is 2 away from it in the middle.
    coin->m_CrossCurve = engine::AnimationCurve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
    return coin;
  }
  static Vector3 At(const engine::Ref<Currency>& coin) { return coin->transform()->position(); }
  // Distance of a point from the line through a and b.
  static float OffLine(Vector3 p, Vector3 a, Vector3 b) {
    // Projecting onto the plane square to the line drops the part along it and leaves the sideways
    // part. The points a and b must differ, or there is no direction to normalize.
    const Vector3 along = Vector3::Normalize(b - a);
    return (Vector3::ProjectOnPlane(p - a, along)).magnitude();
  }

  testsupport::GameStage stage;
  engine::GameObject* target = nullptr;
};

TEST_F(CurrencyTest, APickupMovesInFourFramesAndCreditsInTheFifth) {
  const Vector3 start{0, 1, 0};
  // A Ref reads as false once its object is destroyed, which the last check relies on; a raw
  // pointer could not tell.
  engine::Ref<Currency> coin = Spawn(start);
  testsupport::BalanceProbe probe(*SaveManager::Instance());
  coin->Play(target);
  const Vector3 end = target->transform()->position();
  // Play has already moved the coin through its first quarter, before any step of the world.
  EXPECT_NEAR(OffLine(At(coin), start, end), 2 * coin->m_CrossCurve.Evaluate(0.25f), 1e-4f);
  stage.world.Step();
  // Half way the swing is at its widest, and square to the line.
  const Vector3 middle = Vector3::Lerp(start, end, 0.5f);
  // The coin is 2 from the middle point and also 2 from the line, which is only possible if none
  // of the swing runs along the line.
  EXPECT_NEAR(Vector3::Distance(At(coin), middle), 2, 1e-4f);
  EXPECT_NEAR(OffLine(At(coin), start, end), 2, 1e-4f);
  // At the full second the coin sits on the target, but the payment waits for the next frame.
  stage.world.Step(2);
  EXPECT_NEAR(Vector3::Distance(At(coin), end), 0, 1e-4f);
  EXPECT_TRUE(probe.NothingAsked());
  stage.world.Step();
  EXPECT_TRUE(probe.AskedOnce("EarnSoftCurrency", 3));
  EXPECT_FALSE(coin);
}

TEST_F(CurrencyTest, APickupFollowsAMovingTargetAndGemsCreditTheHardBalance) {
  engine::Ref<Currency> gem = Spawn({0, 1, 0});
  gem->m_IsSoftCurrency = false;
  testsupport::BalanceProbe probe(*SaveManager::Instance());
  gem->Play(target);
  stage.world.Step();
  // The target moves when the flight is half over. Arriving at the new place shows that the end of
  // the flight is not fixed when Play is called.
  target->transform()->SetPosition({-5, 2, 9});
  stage.world.Step(2);
  EXPECT_NEAR(Vector3::Distance(At(gem), {-5, 2, 9}), 0, 1e-4f);
  stage.world.Step();
  EXPECT_TRUE(probe.AskedOnce("EarnHardCurrency", 3));
}

TEST_F(CurrencyTest, APickupHangsWhileGameTimeStandsStill) {
  engine::Ref<Currency> coin = Spawn({0, 1, 0});
  testsupport::BalanceProbe probe(*SaveManager::Instance());
  coin->Play(target);
  stage.world.Step();
  const Vector3 hanging = At(coin);
  engine::Time::timeScale = 0;
  // Twenty frames would be 5 s of flight, five times what the coin needs, if time were running.
  stage.world.Step(20);
  EXPECT_EQ(At(coin), hanging);
  EXPECT_TRUE(probe.NothingAsked());
  engine::Time::timeScale = 1;
  // The flight resumes at one half: two frames finish it and the third pays, the same count as
  // without the pause.
  stage.world.Step(3);
  EXPECT_TRUE(probe.AskedOnce("EarnSoftCurrency", 3));
}

TEST_F(CurrencyTest, EverySwingIsSquareToTheFirstLineOfFlight) {
  const Vector3 start{3, 0, -2};
  // Only the size and the squareness of the swing are checked, so a coin may swing to either side.
  // Earlier coins are still in the air while later ones start.
  for (int i = 0; i < 8; ++i) {
    engine::Ref<Currency> coin = Spawn(start);
    coin->Play(target);
    stage.world.Step();
    const Vector3 end = target->transform()->position();
    const Vector3 swing = At(coin) - Vector3::Lerp(start, end, 0.5f);
    EXPECT_NEAR(swing.magnitude(), 2, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(swing, Vector3::Normalize(end - start)), 0, 1e-4f);
  }
}

// The balance is the wallet's: a pickup pays it with no level run in the scene, and a scene
// with no save to pay into says so instead of failing.
TEST_F(CurrencyTest, APickupPaysTheSaveWithoutALevelRunAndNothingWithoutASave) {
  engine::Destroy(GameManager::Instance()->gameObject());
  // The step lets the destroyed object leave the scene before the coin flies.
  stage.world.Step();
  engine::Ref<Currency> coin = Spawn({0, 1, 0});
  testsupport::BalanceProbe probe(*SaveManager::Instance());
  coin->Play(target);
  stage.world.Step(4);
  EXPECT_TRUE(probe.AskedOnce("EarnSoftCurrency", 3));
  EXPECT_FALSE(coin);

  engine::Destroy(SaveManager::Instance()->gameObject());
  stage.world.Step();
  engine::LogCapture log;
  // Even with nowhere to pay, the coin finishes its flight and disappears; the amount of 3 shows
  // up in a single logged error.
  coin = Spawn({0, 1, 0});
  coin->Play(target);
  stage.world.Step(4);
  EXPECT_FALSE(coin);
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "Wallet: no SaveManager in the scene; a change of 3 is not kept"),
            1);
}

// The counters, over the screens alone.
class CurrencyViewTest : public ::testing::Test {
 protected:
  CurrencyViewTest() {
    stage.LoadScreens();
    stage.world.Step();
  }
  static CurrencyView& Counters() { return *CurrencyView::Instance(); }
  testsupport::GameStage stage;
};

// The cases cover zero, a negative amount and the largest int, none of them grouped or shortened.
// Both counters get the same amount, so neither may format differently.
TEST_F(CurrencyViewTest, CountersShowPlainDecimals) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"}, {1234, "1234"}, {-15, "-15"}, {2147483647, "2147483647"}};
  for (const auto& [amount, shown] : cases) {
    Counters().SetSC(amount);
    Counters().SetHC(amount);
    EXPECT_EQ(Counters().m_SCText->text(), shown);
    EXPECT_EQ(Counters().m_HCText->text(), shown);
  }
}

TEST_F(CurrencyViewTest, ALentCounterStaysInPlaceAndComesBackToItsRecordedSiblingPlace) {
  engine::Transform* panel = IncrementalView::Instance()->transform();
  engine::RectTransform& hc = *Counters().m_HCContainer;
  engine::RectTransform& sc = *Counters().m_SCContainer;
  const int hcIndex = hc.GetSiblingIndex();
  const int scIndex = sc.GetSiblingIndex();
  // If both places were equal, a mix-up between the two counters would go unnoticed below.
  ASSERT_NE(hcIndex, scIndex);
  const Vector3 hcAt = hc.position();

  Counters().ChangeHCParent(panel);
  Counters().ChangeSCParent(panel);
  EXPECT_EQ(hc.parent(), panel);
  // Each lent counter goes to the end of the panel, so the second one lent pushes this one to the
  // last place but one.
  EXPECT_EQ(hc.GetSiblingIndex(), panel->childCount() - 2);
  EXPECT_NEAR(Vector3::Distance(hc.position(), hcAt), 0, 1e-3f);

  // Given back in the other order, each still finds its own place.
  Counters().ResetHCParent();
  Counters().ResetSCParent();
  EXPECT_EQ(hc.parent(), Counters().transform());
  EXPECT_EQ(hc.GetSiblingIndex(), hcIndex);
  EXPECT_EQ(sc.GetSiblingIndex(), scIndex);
  EXPECT_NEAR(Vector3::Distance(hc.position(), hcAt), 0, 1e-3f);
}

}  // namespace
