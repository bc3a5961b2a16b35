#pragma once

#include <optional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class IncrementalData;

// One upgrade on the panel: its name, picture, level, value and the price of the next step.
class IncrementalButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> m_NameText;
  engine::Ref<engine::GameObject> m_PriceContainer;
  engine::Ref<engine::Image> m_CurrencyIcon;
  engine::Ref<engine::Text> m_PriceText;
  engine::Ref<engine::Text> m_StepText;
  engine::Ref<engine::Image> m_Icon;
  engine::Ref<engine::Text> m_ValueText;
  engine::Ref<engine::Button> m_Button;
  int m_Index = 0;

  void Visit(engine::FieldVisitor& v) override;

  void Init(int index, const IncrementalData& data);
  void Refresh(int step, int price, const std::string& value, bool isBuyable, bool isMax);
  // Whether the last Refresh had these arguments; its value is left out, for the panel
  // knows it follows from the step.
  bool Shows(int step, int price, bool isBuyable, bool isMax) const;
  void OnButtonTap();

 private:
  struct Shown {
    int step;
    int price;
    bool isBuyable;
    bool isMax;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> m_Shown;
};

}  // namespace game
