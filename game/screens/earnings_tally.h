#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

// The success screen's payoff: counts the coins and gems the level paid up from 0 once the
// screen comes up, so the player sees what the win was worth.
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

  int shownCoins() const { return m_ShownCoins; }
  int shownGems() const { return m_ShownGems; }

 private:
  void OnScreenShown();
  void Show(int coins, int gems);

  bool m_Counting = false;
  float m_StartedAt = 0;
  int m_Coins = 0;
  int m_Gems = 0;
  int m_ShownCoins = 0;
  int m_ShownGems = 0;
};

}  // namespace game
