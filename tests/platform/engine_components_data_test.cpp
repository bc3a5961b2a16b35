/*
 * Takes a template with four components from JSON text through loading and instantiating, and
 * checks that its fields arrive on the copy's components. Unit builds the template and leaves the
 * collider's fields to the caller, so one test can pass good values and the other an unknown shape
 * name. Each test writes its files first and then makes the temporary folder the asset root, which
 * the destructor sets back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

// Designer data for the physics, animation and effect components, read and instantiated.
class EngineComponentsDataTest : public ::testing::Test {
 protected:
  ~EngineComponentsDataTest() override { AssetDatabase::SetRoot(testsupport::DataDir()); }
  void Write(const std::string& path, const std::string& text) {
    std::ofstream(dir.Path() / path) << text;
  }
  // The argument is spliced in after a comma, so it must be a non-empty list of JSON members with
  // no comma at either end. The collider stays second in the list because the error test expects
  // index 1 in its pointer. The particle system refers to dust.json, so a test has to write that
  // file as well.
  static std::string Unit(const std::string& colliderFields) {
    return R"({"type": "Template", "root": {"name": "Unit", "components": [
      {"type": "Rigidbody", "m_Mass": 3, "m_IsKinematic": true},
      {"type": "Collider", )" +
           colliderFields + R"(},
      {"type": "Animator", "m_States": [{"m_Name": "Idle", "m_Length": 1, "m_Loop": true},
                                        {"m_Name": "Run", "m_Length": 0.5}],
       "m_Transitions": [{"m_Trigger": "Run", "m_To": "Run"}], "m_Speed": 2},
      {"type": "ParticleSystem", "m_StartSize": 0.4, "m_Loop": false, "m_PlayOnAwake": false,
       "m_RateOverTime": 0, "m_Material": "dust.json", "m_ShapeAngle": 30,
       "m_RenderAlignment": "LOCAL",
       "m_StartColor": {"m_Mode": "TwoColors", "m_ColorMin": [1, 0, 0, 1],
                        "m_ColorMax": [0, 0, 1, 1]}}]}})";
  }
  testsupport::SceneFixture world;
  testsupport::TempDir dir;
};

TEST_F(EngineComponentsDataTest, TemplateFieldsReachTheInstance) {
  Write("dust.json", R"({"type": "Material", "m_Color": [0.5, 0.4, 0.3, 1],
                          "m_Blend": "ADDITIVE", "m_Unlit": true})");
  Write("unit.json", Unit(R"("m_Shape": "CAPSULE", "m_Center": [0, 1, 0], "m_Height": 2.5,
                            "m_Radius": 0.4, "m_IsTrigger": true)"));
  AssetDatabase::SetRoot(dir.Path());
  GameObject* copy =
      Instantiate(*AssetDatabase::Load<GameObject>("unit.json"), {0, 0, 0}, Quaternion::identity());

  auto* body = copy->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->mass(), 3);
  EXPECT_TRUE(body->isKinematic());
  auto* collider = copy->GetComponent<Collider>();
  EXPECT_EQ(collider->m_Shape, Collider::Shape::CAPSULE);
  EXPECT_TRUE(collider->isTrigger());
  // A height of 2.5 around a centre at y = 1 reaches from 1 - 1.25 = -0.25 to 1 + 1.25 = 2.25.
  EXPECT_EQ(collider->verticalExtent(), (Vector2{-0.25f, 2.25f}));
  EXPECT_EQ(collider->attachedRigidbody(), body);
  auto* animator = copy->GetComponent<Animator>();
  EXPECT_EQ(animator->GetCurrentState(), "Idle");
  EXPECT_FLOAT_EQ(animator->speed(), 2);
  animator->SetTrigger("Run");
  // No frame is stepped in between, so the trigger must change the state within SetTrigger itself.
  EXPECT_EQ(animator->GetCurrentState(), "Run");
  auto* effect = copy->GetComponent<ParticleSystem>();
  // m_PlayOnAwake is false in the data, so instantiating must not start the effect.
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_FLOAT_EQ(effect->main().startSize, 0.4f);
  EXPECT_EQ(effect->main().startColor.mode, MinMaxGradient::Mode::TwoColors);
  EXPECT_EQ(effect->main().startColor.colorMax, Color::blue());
  // Asserted rather than expected, since the lines below read through the material.
  ASSERT_TRUE(effect->material());
  EXPECT_EQ(effect->material()->m_Color, Color(0.5f, 0.4f, 0.3f, 1));
  EXPECT_EQ(effect->material()->m_Blend, BlendMode::ADDITIVE);
  EXPECT_TRUE(effect->material()->m_Unlit);
  EXPECT_FLOAT_EQ(effect->shape().angle, 30);
  EXPECT_EQ(effect->m_RenderAlignment, ParticleRenderAlignment::LOCAL);
}

TEST_F(EngineComponentsDataTest, UnknownShapeNamesTheFileFieldAndChoices) {
  Write("dust.json", R"({"type": "Material"})");
  Write("unit.json", Unit(R"("m_Shape": "BOX")"));
  AssetDatabase::SetRoot(dir.Path());
  try {
    AssetDatabase::Load("unit.json");
    FAIL() << "loaded";
  } catch (const DataError& error) {
    // The pointer follows the nesting of the JSON: root, components, index 1 for the collider,
    // then the field.
    EXPECT_EQ(std::string(error.what()),
              "unit.json: /root/components/1/m_Shape: expected a whole number or one of "
              "\"SPHERE\" \"CAPSULE\"");
  }
}

}  // namespace
