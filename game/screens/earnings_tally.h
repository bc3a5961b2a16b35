#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

// The success screen's payoff: counts the coins and gems the level paid up from 0 once the
// screen comes up, so the player sees what the win was worth. What was paid is summed from
// the wallet's earnings since the scene was built, as each attempt builds it anew.
class EarningsTally : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> m_CoinsText;
  engine::Ref<engine::Text> m_GemsText;
  // From the screen's appearance to the first count, then the length of the count.
  float m_CountDelay = 0.3f;
  float m_CountDuration = 1.2f;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  int GetShownCoins() const { return m_ShownCoins; }
  int GetShownGems() const { return m_ShownGems; }

 private:
  void OnScreenShown();
  void OnSoftCurrencyChanged(int balance, int change);
  void OnHardCurrencyChanged(int balance, int change);
  void Show(int coins, int gems);

  int m_EarnedCoins = 0;
  int m_EarnedGems = 0;
  bool m_Counting = false;
  float m_StartedAt = 0;
  int m_Coins = 0;
  int m_Gems = 0;
  int m_ShownCoins = 0;
  int m_ShownGems = 0;
};

}  // namespace game
