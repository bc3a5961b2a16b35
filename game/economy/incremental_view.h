#pragma once

#include <vector>

#include "game/base/view.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"

namespace game {

class IncrementalButton;
class IncrementalData;
class IncrementalManager;

// The row of upgrade buttons. Button i shows record i; which records are offered, and
// whether a tap buys, is the upgrade manager's business.
class IncrementalView : public View<IncrementalView> {
 public:
  engine::Ref<engine::RectTransform> m_ButtonContainer;
  engine::Ref<IncrementalButton> m_ButtonPrefab;
  engine::Ref<engine::GameObject> m_TutoContainer;
  engine::Ref<engine::GameObject> m_GemTuto;
  engine::Ref<engine::GameObject> m_CoinTuto;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;

  void RegisterIncremental(IncrementalData* data);
  void ClearButtons();
  void RefreshButtons();
  // A tap from a button that no longer shows a record (cleared this frame) buys nothing.
  void OnButtonTap(int index);
  void EnableGemTuto(bool enable);
  void EnableCoinTuto(bool enable);

  const std::vector<engine::Ref<IncrementalButton>>& Buttons() const { return m_Buttons; }

 private:
  engine::Ref<IncrementalManager> m_IncrementalManager;
  std::vector<engine::Ref<IncrementalButton>> m_Buttons;
  std::vector<engine::Ref<IncrementalData>> m_Incrementals;
};

}  // namespace game
