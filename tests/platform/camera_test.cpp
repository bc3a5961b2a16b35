/*
 * Tests a camera's conversions between world, viewport and screen, its matrices, and the choice of
 * the main camera. The conversions are checked by round trips and against sizes worked out from
 * the field of view, and the matrices must then give the same answers.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

// Compares one component at a time, so a failure names the axis. Callers pass a wider limit for
// pixels, whose numbers run into the thousands.
void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// The camera stands off the origin and is turned about two axes, so a swapped axis or a forgotten
// offset shows up in the results.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* rig = world.Create("Camera");
    rig->transform()->SetPosition({2, 10, -8});
    rig->transform()->SetRotation(Quaternion::Euler(40, 30, 0));
    camera = rig->AddComponent<Camera>();
  }
  testsupport::SceneFixture world;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, ViewportPointsRoundTripThroughTheWorldAtADistance) {
  for (Vector3 viewport : {Vector3{0, 0, 5}, Vector3{1, 1, 5}, Vector3{1, 0, 12},
                           Vector3{0, 1, 0.5f}, Vector3{0.5f, 0.5f, 30}}) {
    Vector3 world = camera->ViewportToWorldPoint(viewport);
    // Viewport z is the depth along the camera's forward axis, not the straight distance to the
    // point, which is longer towards the corners.
    float depth =
        Vector3::Dot(world - camera->transform()->position(), camera->transform()->forward());
    EXPECT_NEAR(depth, viewport.z, 1e-3f);
    ExpectNear(camera->WorldToViewportPoint(world), viewport);
    Vector3 screen = camera->ViewportToScreenPoint(viewport);
    ExpectNear(camera->WorldToScreenPoint(world), screen, 0.05f);
    ExpectNear(camera->ScreenToWorldPoint(screen), world);
  }
}

TEST_F(CameraTest, PointStraightAheadIsTheScreenCentreAndCornersFollowTheAspect) {
  Vector3 ahead = camera->transform()->position() + camera->transform()->forward() * 7.0f;
  ExpectNear(camera->WorldToScreenPoint(ahead), {Screen::width / 2.0f, Screen::height / 2.0f, 7.0f},
             0.05f);

  // At distance d the view is 2·d·tan(fov/2) high and aspect times as wide.
  Vector3 bottomLeft = camera->ViewportToWorldPoint({0, 0, 10});
  Vector3 topRight = camera->ViewportToWorldPoint({1, 1, 10});
  // In the camera's own axes the diagonal splits into the view's width (x) and height (y).
  Vector3 diagonal = camera->transform()->InverseTransformDirection(topRight - bottomLeft);
  // Half the field of view is 30 degrees: 20 · tan 30° is about 11.55 high, and 1080/1920 of that,
  // about 6.50, wide.
  float height = 2 * 10 * std::tan(30 * Mathf::Deg2Rad);
  EXPECT_NEAR(diagonal.y, height, 1e-3f);
  EXPECT_NEAR(diagonal.x, height * 1080.0f / 1920.0f, 1e-3f);
}

TEST_F(CameraTest, MatricesAgreeWithThePointConversions) {
  Vector3 world = camera->ViewportToWorldPoint({0.8f, 0.3f, 9});
  // Viewport 0 to 1 maps to -1 to 1 here, so 0.8 becomes 0.6 and 0.3 becomes -0.4.
  Vector3 ndc = (camera->projectionMatrix() * camera->worldToCameraMatrix()).MultiplyPoint(world);
  EXPECT_NEAR(ndc.x, 0.8f * 2 - 1, 1e-4f);
  EXPECT_NEAR(ndc.y, 0.3f * 2 - 1, 1e-4f);

  Ray ray = camera->ScreenPointToRay({100, 1500, 0});
  EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
  Vector3 onRay = ray.GetPoint(20);
  Vector3 screen = camera->WorldToScreenPoint(onRay);
  EXPECT_NEAR(screen.x, 100, 0.05f);
  EXPECT_NEAR(screen.y, 1500, 0.05f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCamera) {
  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  Camera* second = world.Create("Second")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  second->gameObject()->SetActive(true);
  // Scene order, not the order cameras were added in: the rig was made first.
  Camera* onRig = camera->gameObject()->AddComponent<Camera>();
  // The rig's first camera is still disabled, so the answer is its new one.
  EXPECT_EQ(Camera::main(), onRig);
  // Skipped as soon as it is marked, before the step removes it.
  Destroy(onRig);
  EXPECT_EQ(Camera::main(), second);
  world.Step();
  EXPECT_EQ(Camera::main(), second);
}

}  // namespace
