#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/assets/asset.h"
#include "platform/core/ref.h"
#include "platform/ui/sprite.h"

namespace game {

class SaveManager;

// One upgrade the player can buy again and again. Its only state, the step (how many
// times it was bought), lives in the saved progress under m_Key.
class IncrementalData : public engine::Asset {
 public:
  // An extra rule for buying, set at run time (the heal upgrade asks the army).
  using BuyableCondition = std::function<bool()>;

  int m_Order = 0;
  std::string m_Key;
  std::string m_NameText;
  engine::Ref<engine::Sprite> m_Icon;
  bool m_IsSoftCurrency = true;
  engine::Ref<engine::Sprite> m_CurrencyIcon;
  int m_BasePrice = 0;
  int m_BaseValue = 0;
  int m_ValueOffset = 0;
  std::string m_ValueFormat = "@";
  int m_MaxStep = -1;
  float m_Factor = 1;
  BuyableCondition m_BuyableCondition;

  void Visit(engine::FieldVisitor& v) override;

  // An army starts each level with its upgrades' values as numbers of units, and bonuses
  // step upgrades past their last step; no value passes this, whatever the save says, so
  // that a level's memory and time stay bounded.
  static constexpr int kMostValue = 2048;

  // The saved step, or the last step within kMostValue where the save holds more (with one
  // warning).
  int GetStep() const;
  // Stays at the last step within kMostValue.
  void StepUp() const;
  bool IsMax(int step) const;
  bool IsBuyable(int step) const;
  // Grows geometrically, in single precision, rounded up; the largest int once it outgrows one.
  int GetPrice(int step) const;
  int GetValue(int step) const;
  // m_ValueFormat with every "@" replaced by the value.
  std::string GetFormatedValue(int step) const;
  void SetBuyableCondition(BuyableCondition condition);

 private:
  int MostStep() const;

  // The step and the balance are read from the saved progress for every button every frame;
  // a read is kept, with the save manager (its defaults) and the key it was made with, while
  // the preferences stay unchanged.
  struct SavedRead {
    std::uint64_t at = 0;
    int save = 0;
    std::string key;
    int value = 0;
  };
  template <class Read>
  static int ReadSaved(SavedRead& kept, const SaveManager& save, std::string_view key, Read read);
  mutable SavedRead m_SavedStep;
  mutable SavedRead m_SavedBalance;
};

}  // namespace game
