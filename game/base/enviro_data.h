#pragma once

#include <vector>

#include "platform/assets/asset.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/mesh/material.h"

namespace game {

// One visual environment of a level: ground and path materials and the props beside it.
class EnviroData : public engine::Asset {
 public:
  int m_Order = 0;
  engine::Ref<engine::Material> m_GroundMat;
  engine::Ref<engine::Material> m_PathMat;
  engine::Color m_SkyColor{0.55f, 0.78f, 0.95f, 1.0f};  // behind the level, and its haze
  float m_PropOffset = 1;
  float m_PropRandomPos = 0;
  std::vector<engine::Ref<engine::GameObject>> m_PropPrefabs;

  void Visit(engine::FieldVisitor& v) override {
    v.Field("m_Order", m_Order);
    v.Field("m_GroundMat", m_GroundMat);
    v.Field("m_PathMat", m_PathMat);
    v.Field("m_SkyColor", m_SkyColor);
    v.Field("m_PropOffset", m_PropOffset);
    v.Field("m_PropRandomPos", m_PropRandomPos);
    v.Field("m_PropPrefabs", m_PropPrefabs);
  }
};

}  // namespace game
