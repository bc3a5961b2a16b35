/*
 * Checks a single upgrade record: its price and value at a step, the step it keeps in the
 * preferences under its key, and whether the player can buy it. A purchase depends on the step
 * limit, then on an optional condition, and on the balance that the save manager holds in the
 * record's own currency. The last test changes the save in many ways and compares the record's
 * kept reads with those of a new record. Every test has its own stage, save manager and record, so
 * no step or condition carries over.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>

#include "game/base/save_manager.h"
#include "game/economy/incremental_data.h"
#include "platform/core/instantiate.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "support/game_stage.h"

using namespace game;

namespace {

class IncrementalDataTest : public ::testing::Test {
 protected:
  // Unless a test changes them, the prices are 100, 150, 225 and 338 for steps 0 to 3.
  IncrementalDataTest() {
    save = stage.world.Create("Save")->AddComponent<SaveManager>();
    record.m_Key = "Test_Upgrade";
    record.m_BasePrice = 100;
    record.m_Factor = 1.5f;
  }

  testsupport::GameStage stage;
  SaveManager* save = nullptr;
  IncrementalData record;
};

TEST_F(IncrementalDataTest, PricesGrowGeometricallyRoundedUp) {
  struct Case {
    int basePrice;
    float factor;
    int step;
    int price;
  };
  // 100 x 1.5^4 is 506.25 and costs 507, so any fraction rounds up. The rounding happens once, at
  // the end: 20 x 1.4^3 is 54.88 and costs 55, while rounding at every step would go 28, 40, 56. A
  // factor of 1 keeps the price at 40 for good.
  const Case cases[] = {{100, 1.5f, 0, 100}, {100, 1.5f, 1, 150}, {100, 1.5f, 2, 225},
                        {100, 1.5f, 3, 338}, {100, 1.5f, 4, 507}, {40, 1, 0, 40},
                        {40, 1, 25, 40},     {20, 1.4f, 3, 55}};
  for (const Case& c : cases) {
    record.m_BasePrice = c.basePrice;
    record.m_Factor = c.factor;
    EXPECT_EQ(record.GetPrice(c.step), c.price)
        << c.basePrice << " x " << c.factor << "^" << c.step;
  }
}

TEST_F(IncrementalDataTest, APriceBeyondTheIntRangeStaysTheLargestIntInsteadOfTurningNegative) {
  // 100 x 1.5^60 is over three million million, far above the largest int of about two thousand
  // million.
  EXPECT_EQ(record.GetPrice(60), std::numeric_limits<int>::max());
  EXPECT_EQ(record.GetPrice(1000), std::numeric_limits<int>::max());
  // A price that wrapped around to a negative number would be affordable with any balance.
  EXPECT_FALSE(record.IsBuyable(60));
}

TEST_F(IncrementalDataTest, ValuesGrowLinearlyAndFillEveryPlaceholder) {
  record.m_BaseValue = 10;
  record.m_ValueOffset = 5;
  struct Case {
    const char* format;
    int step;
    const char* shown;
  };
  // The value is the base plus the offset for each step, so step 4 gives 10 + 4 x 5 = 30. Every @
  // is replaced, and a format without one is shown as it is.
  const Case cases[] = {{"+@%", 1, "+15%"},      {"@", 0, "10"},   {"no value", 3, "no value"},
                        {"@ / @", 2, "20 / 20"}, {"x@", 4, "x30"}, {"", 1, ""}};
  for (const Case& c : cases) {
    record.m_ValueFormat = c.format;
    EXPECT_EQ(record.GetFormatedValue(c.step), c.shown) << c.format;
  }
  record.m_ValueOffset = -4;
  // Built, not assigned from a literal: GCC 12 warns falsely (-Wrestrict) on that at -O3.
  record.m_ValueFormat = std::string(1, '@');
  // A negative offset lowers the value past zero: 10 - 3 x 4 = -2.
  EXPECT_EQ(record.GetFormatedValue(3), "-2");
}

TEST_F(IncrementalDataTest, TheStepLivesInTheSavedProgressUnderTheKey) {
  // A key that was never saved reads as step 0.
  EXPECT_EQ(record.GetStep(), 0);
  record.StepUp();
  record.StepUp();
  EXPECT_EQ(record.GetStep(), 2);
  EXPECT_EQ(engine::Preferences::GetInt("Test_Upgrade"), 2);
}

// Bonuses step past the last step, and a save can say anything: a value the army is built
// from stays within what a level can hold.
TEST_F(IncrementalDataTest, NoStepGivesMoreThanTheMostValue) {
  record.m_BaseValue = 2;
  record.m_ValueOffset = 3;
  // The division rounds down, which gives the last step whose value still fits. If the bound were
  // 100, this would be 32, worth 98, while step 33 would be worth 101.
  const int most = (IncrementalData::kMostValue - 2) / 3;
  struct Case {
    int saved;
    int read;
  };
  // The step itself has to be limited before the value is computed, since INT_MAX x 3 does not fit
  // in an int.
  const Case cases[] = {{0, 0}, {most, most}, {most + 1, most}, {INT_MAX, most}};
  for (const Case& c : cases) {
    engine::Preferences::SetInt("Test_Upgrade", c.saved);
    engine::LogCapture log;
    EXPECT_EQ(record.GetStep(), c.read) << c.saved;
    // The second read must give the same step without a second warning; the count below allows one
    // for each bad save.
    EXPECT_EQ(record.GetStep(), c.read) << c.saved;
    EXPECT_LE(record.GetValue(record.GetStep()), IncrementalData::kMostValue);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.saved > most ? 1 : 0) << c.saved;
  }
  engine::Preferences::SetInt("Test_Upgrade", most);
  record.StepUp();
  EXPECT_EQ(engine::Preferences::GetInt("Test_Upgrade"), most) << "a step up stays at the most";
  record.m_ValueOffset = 0;  // a value that does not grow needs no bound
  engine::Preferences::SetInt("Test_Upgrade", INT_MAX - 1);
  EXPECT_EQ(record.GetStep(), INT_MAX - 1);
}

TEST_F(IncrementalDataTest, TheMaximumIsCheckedBeforeTheConditionAndMinusOneMeansEndless) {
  int conditionCalls = 0;
  record.SetBuyableCondition([&] {
    ++conditionCalls;
    return true;
  });
  // The balance covers the 225 that step 2 costs, so only the maximum and the condition decide.
  save->SetSoftCurrency(1'000'000);
  record.m_MaxStep = 3;
  EXPECT_FALSE(record.IsMax(2));
  EXPECT_TRUE(record.IsMax(3));
  EXPECT_TRUE(record.IsMax(4));
  EXPECT_FALSE(record.IsBuyable(3));
  // At the maximum the answer is already no, so the condition is not called at all.
  EXPECT_EQ(conditionCalls, 0);
  EXPECT_TRUE(record.IsBuyable(2));
  EXPECT_EQ(conditionCalls, 1);

  record.m_MaxStep = -1;
  // A constant price keeps step 100000 at 100. With the factor of 1.5 it would cost the largest
  // int, and the balance would forbid what the missing limit allows.
  record.m_Factor = 1;
  EXPECT_FALSE(record.IsMax(100000));
  EXPECT_TRUE(record.IsBuyable(100000));
}

TEST_F(IncrementalDataTest, AConditionThatSaysNoForbidsBuyingAndClearingItAllowsItAgain) {
  // 500 covers the first price of 100, so the refusal can only come from the condition.
  save->SetSoftCurrency(500);
  record.SetBuyableCondition([] { return false; });
  EXPECT_FALSE(record.IsBuyable(0));
  record.SetBuyableCondition(nullptr);
  EXPECT_TRUE(record.IsBuyable(0));
}

TEST_F(IncrementalDataTest, ABalanceEqualToThePriceIsEnoughInTheRecordsOwnCurrency) {
  record.m_IsSoftCurrency = true;
  save->SetSoftCurrency(150);
  save->SetHardCurrency(0);
  // Step 1 costs exactly 150 and step 2 costs 225.
  EXPECT_TRUE(record.IsBuyable(1));
  EXPECT_FALSE(record.IsBuyable(2));

  record.m_IsSoftCurrency = false;
  // The same step is now paid in gems, of which there are none; the 150 coins do not count.
  EXPECT_FALSE(record.IsBuyable(1));
  save->SetHardCurrency(149);
  EXPECT_FALSE(record.IsBuyable(1));
  save->SetHardCurrency(150);
  EXPECT_TRUE(record.IsBuyable(1));
}

// A record that never read the save before: what the saved progress says now.
struct Fresh {
  // The fields are copied one by one because copying the whole record would bring its kept reads
  // along. A test that changes another field has to add it here, or the two records differ for the
  // wrong reason.
  explicit Fresh(const IncrementalData& kept) {
    record.m_Key = kept.m_Key;
    record.m_IsSoftCurrency = kept.m_IsSoftCurrency;
    record.m_BasePrice = kept.m_BasePrice;
    record.m_Factor = kept.m_Factor;
  }
  IncrementalData record;
};

// The step and the balance are kept between reads; after every change of the saved progress,
// of the record's key or currency, or of the save manager, they read as a fresh record's.
TEST_F(IncrementalDataTest, ReadsKeptBetweenFramesAreWhatAFreshReadGivesAfterEveryChange) {
  // The second save is filled first and then left closed until the last change, when the record
  // must read step 3 and 50 gems from it.
  testsupport::TempDir otherSave;
  engine::Preferences::Open(otherSave.File("prefs.sqlite"));
  engine::Preferences::SetInt("Test_Other", 3);
  engine::Preferences::SetInt(SaveManager::c_HardCurrencyKey, 50);
  engine::Preferences::Open(stage.save.File("prefs.sqlite"));
  // The changes build on each other, so their order matters: the record is paid in gems before
  // gems are earned, and it keeps the key Test_Other from the moment it is given.
  const struct {
    std::string change;
    std::function<void()> make;
  } changes[] = {
      {"nothing", [] {}},
      {"a step bought", [&] { record.StepUp(); }},
      {"the step written directly", [] { engine::Preferences::SetInt("Test_Upgrade", 5); }},
      {"coins earned", [&] { save->SetSoftCurrency(700); }},
      {"coins earned at the frame's end",
       [&] { save->SetSoftCurrency(300, engine::Commit::AtFrameEnd); }},
      {"the record paid in gems", [&] { record.m_IsSoftCurrency = false; }},
      {"gems earned", [&] { save->SetHardCurrency(900); }},
      {"the key deleted", [] { engine::Preferences::DeleteKey("Test_Upgrade"); }},
      {"another key", [&] { record.m_Key = "Test_Other"; }},
      {"another key's step", [] { engine::Preferences::SetInt("Test_Other", 2); }},
      {"everything deleted", [] { engine::Preferences::DeleteAll(); }},
      {"another save manager with other defaults",
       [&] {
         engine::Destroy(save->gameObject());
         // The old manager has to be gone before its successor is added.
         stage.world.Step();
         save = stage.world.Create("Save")->AddComponent<SaveManager>();
         save->m_StartHardCurrencyValue = 400;
       }},
      {"gems spent", [&] { save->SetHardCurrency(120); }},
      {"the save closed", [] { engine::Preferences::Close(); }},
      {"another save opened", [&] { engine::Preferences::Open(otherSave.File("prefs.sqlite")); }},
  };
  for (const auto& [change, make] : changes) {
    make();
    // The first read has to notice the change, and the second may use what the first one kept;
    // both must match a fresh record.
    for (int read = 0; read < 2; ++read) {
      Fresh fresh(record);
      EXPECT_EQ(record.GetStep(), fresh.record.GetStep()) << change;
      // These steps cost 100, 150 and 225, so a balance such as 120 gems allows the first and
      // refuses the others. A stale balance therefore shows in at least one answer when it crosses
      // a price.
      for (int step : {0, 1, 2})
        EXPECT_EQ(record.IsBuyable(step), fresh.record.IsBuyable(step))
            << change << ", step " << step;
    }
  }
}

}  // namespace
