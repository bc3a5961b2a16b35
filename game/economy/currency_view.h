#pragma once

#include "game/base/view.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

// The coin and gem counters. A tutorial may lend either counter to another part of the
// interface, to draw it above its overlay, and give it back to its recorded place.
class CurrencyView : public View<CurrencyView> {
 public:
  engine::Ref<engine::RectTransform> m_HCContainer;
  engine::Ref<engine::RectTransform> m_SCContainer;
  engine::Ref<engine::Text> m_HCText;
  engine::Ref<engine::Text> m_SCText;
  int m_HCSiblingIndex = 0;
  int m_SCSiblingIndex = 0;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;

  void SetSC(int currency);
  void SetHC(int currency);
  void ChangeSCParent(engine::Transform* parentTr);
  void ChangeHCParent(engine::Transform* parentTr);
  void ResetSCParent();
  void ResetHCParent();

 private:
  void Restore(engine::RectTransform& container, int siblingIndex);
};

}  // namespace game
