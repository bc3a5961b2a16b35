#pragma once

#include <string>

#include "platform/assets/asset.h"
#include "platform/assets/field_visitor.h"
#include "platform/ui/sprite.h"

namespace game {

// One bonus offered after a won level; the record's name (its file name) is its key.
class BonusData : public engine::Asset {
 public:
  engine::Ref<engine::Sprite> m_Icon;
  std::string m_Desc;

  void Visit(engine::FieldVisitor& v) override {
    v.Field("m_Icon", m_Icon);
    v.Field("m_Desc", m_Desc);
  }
};

}  // namespace game
