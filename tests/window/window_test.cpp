// Real window, real OpenGL: these run under their own X server (xvfb-run, see
// tests/CMakeLists.txt) with Mesa's software renderer, and check pictures by semantic probes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include <sys/wait.h>

#include "app/autoplay_player.h"
#include "app/game_session.h"
#include "app/render_setup.h"
#include "app/run_options.h"
#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/layers.h"
#include "platform/render/game_viewport.h"
#include "platform/render/gl_shader.h"
#include "platform/render/render_error.h"
#include "platform/render/windowed_driver.h"
#include "platform/render/world_pass.h"
#include "support/scene_fixture.h"
#include "window/picture.h"

using namespace testsupport;

using namespace engine;

namespace {

// Straight-line distance in RGB space. Unlike SameChroma it also reacts to brightness, so a darker
// shade of the same hue counts as different.
float Distance(Picture::Rgb a, Picture::Rgb b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                   (a.b - b.b) * (a.b - b.b));
}

// Same hue and saturation whatever the light: colours compared by their proportions.
bool SameChroma(Picture::Rgb pixel, Color colour, float tolerance) {
  // Dividing each channel by the sum removes brightness: (0.9, 0.15, 0.1) and the half as bright
  // (0.45, 0.075, 0.05) both give shares of about 0.78, 0.13 and 0.09.
  const float ps = pixel.r + pixel.g + pixel.b;
  const float cs = colour.r + colour.g + colour.b;
  // The shares of a nearly black pixel say little about its hue, so it matches nothing. The check
  // on the colour also prevents a division by zero.
  if (ps < 0.3f || cs <= 0)
    return false;
  return std::abs(pixel.r / ps - colour.r / cs) < tolerance &&
         std::abs(pixel.g / ps - colour.g / cs) < tolerance &&
         std::abs(pixel.b / ps - colour.b / cs) < tolerance;
}

// The arguments reach the shell as written, so callers can append redirections such as
// 2>/dev/null.
std::string Command(const std::string& arguments) {
  return std::string(LT_PROGRAM) + " --data-dir " + LT_SOURCE_DIR + "/data " + arguments;
}

}  // namespace

TEST(GameViewportTest, KeepsNineBySixteenCentredInAnyWindow) {
  PixelRect tall = GameViewport(540, 960);
  EXPECT_EQ(tall.x, 0);
  EXPECT_EQ(tall.y, 0);
  EXPECT_EQ(tall.width, 540);
  EXPECT_EQ(tall.height, 960);
  // Here the height is the limit: 900 x 9 / 16 is 506.25, so the view is 506 wide and the
  // remaining 1094 pixels make two bars of 547.
  PixelRect wide = GameViewport(1600, 900);
  EXPECT_EQ(wide.height, 900);
  EXPECT_EQ(wide.width, 506);
  EXPECT_EQ(wide.x, (1600 - 506) / 2);
  // Here the width is the limit: 540 allows a height of 960, and the spare 240 pixels split into
  // 120 above and 120 below.
  PixelRect taller = GameViewport(540, 1200);
  EXPECT_EQ(taller.width, 540);
  EXPECT_EQ(taller.height, 960);
  EXPECT_EQ(taller.y, 120);
  // The top-left window corner of the view is the view's top-left; y counts from the bottom.
  Vector2 corner = WindowToGamePoint(static_cast<float>(wide.x), 0, 1600, 900);
  EXPECT_FLOAT_EQ(corner.x, 0);
  EXPECT_FLOAT_EQ(corner.y, 900);
  // Window y counts from the top, so 1080 is the view's lower edge, just above the bottom bar of
  // 120, and must become game y 0.
  Vector2 bottom = WindowToGamePoint(270, 1200 - 120, 540, 1200);
  EXPECT_FLOAT_EQ(bottom.x, 270);
  EXPECT_FLOAT_EQ(bottom.y, 0);
}

TEST(WindowTest, ASphereIsDrawnWhereTheCameraProjectsIt) {
  testsupport::SceneFixture world;
  WindowedDriver driver;
  driver.renderer().SetPass(RenderSlot::World, std::make_unique<WorldPass>(LT_SOURCE_DIR "/data"));
  ASSERT_EQ(Screen::width, 540);
  ASSERT_EQ(Screen::height, 960);

  // Pitched 15 degrees down, the view axis sinks about 3.5 units over the 13 to the ball's depth
  // and passes well below it. The ball therefore stands off the screen's centre both ways, and a
  // mirrored or flipped picture would show sky where the ball is expected.
  GameObject* rig = world.Create("Camera");
  rig->transform()->SetPosition({0, 4, -10});
  rig->transform()->SetRotation(Quaternion::Euler(15, 0, 0));
  Camera* camera = rig->AddComponent<Camera>();
  const Color background{0.1f, 0.2f, 0.6f, 1};
  camera->m_BackgroundColor = background;

  Material red;
  red.m_Color = {0.9f, 0.15f, 0.1f, 1};
  GameObject* ball = world.Create("Ball");
  const Vector3 centre{2.5f, 4.6f, 3.0f};  // high enough to cast no shadow
  ball->transform()->SetPosition(centre);
  MeshFilter* filter = ball->AddComponent<MeshFilter>();
  filter->m_Shape = MeshShape::SPHERE;
  filter->m_Size = {2, 2, 2};
  ball->AddComponent<MeshRenderer>()->m_Material = Ref<Material>(&red);

  testsupport::TempDir dir;
  const std::string path = (dir.Path() / "sphere.png").string();
  driver.CaptureNow(path);
  Picture picture = Picture::Load(path);
  ASSERT_EQ(picture.width, 540);
  ASSERT_EQ(picture.height, 960);

  const Vector3 onScreen = camera->WorldToScreenPoint(centre);
  EXPECT_GT(onScreen.x, 270) << "x is to the right";
  const Picture::Rgb lit = picture.AtScreen(onScreen.x, onScreen.y);
  EXPECT_TRUE(SameChroma(lit, red.m_Color, 0.12f))
      << "centre pixel " << lit.r << " " << lit.g << " " << lit.b;
  // SameChroma accepts quite dark pixels, so the lit side's brightness needs a check of its own.
  EXPECT_GT(lit.r, 0.4f);
  // Well outside the ball (radius 1) on every side: the sky.
  for (Vector3 offset :
       {Vector3{2.2f, 0, 0}, Vector3{-2.2f, 0, 0}, Vector3{0, 2.2f, 0}, Vector3{0, -2.2f, 0}}) {
    const Vector3 outside = camera->WorldToScreenPoint(centre + offset);
    const Picture::Rgb sky = picture.AtScreen(outside.x, outside.y);
    // The sky should arrive exactly as set, without lighting, hence the plain distance with a
    // tight limit.
    EXPECT_LT(Distance(sky, {background.r, background.g, background.b}), 0.02f)
        << "offset " << offset.x << " " << offset.y;
  }
}

TEST(WindowTest, TheMainMenuScreenshotShowsTheWorldWithItsPath) {
  testsupport::TempDir dir;
  const std::string path = (dir.Path() / "main.png").string();
  ASSERT_EQ(std::system(Command("--screenshot " + path + " --frames 120 --save-dir " +
                                (dir.Path() / "save").string() + " 2>/dev/null")
                            .c_str()),
            0);
  Picture picture = Picture::Load(path);
  ASSERT_EQ(picture.width, 540);
  ASSERT_EQ(picture.height, 960);
  const Color path_colour{0.788f, 0.659f, 0.42f, 1};  // materials/level/meadow_path.json (#c9a86b)
  int pathPixels = 0;
  int differing = 0;
  // The corner pixel is the reference: a blank or single-coloured picture has no pixel that
  // differs from it.
  const Picture::Rgb first = picture.At(0, 0);
  for (int y = 0; y < picture.height; y += 4) {
    for (int x = 0; x < picture.width; x += 4) {
      const Picture::Rgb p = picture.At(x, y);
      pathPixels += SameChroma(p, path_colour, 0.03f);
      differing += Distance(p, first) > 0.05f;
    }
  }
  // Every fourth pixel both ways gives 135 x 240 = 32400 samples, so more than 3240 must differ
  // from the corner and more than 1620 must have the path's chroma.
  const int samples = (picture.width / 4) * (picture.height / 4);
  EXPECT_GT(differing, samples / 10) << "not one uniform colour";
  EXPECT_GT(pathPixels, samples / 20) << "the path shows";
}

namespace {

// With a count of 0 the centre stays at the origin and means nothing, so check the count before
// using the centre.
struct Group {
  Vector3 centre = Vector3::zero();
  int count = 0;
};

// The living figures of one side, by their layer.
Group FiguresOn(const std::string& layerName) {
  Group group;
  const int layer = Layers::NameToLayer(layerName);
  // Figures are found through their animators in the active scene, so this has to run while the
  // game is started.
  for (Animator* animator : SceneManager::GetActiveScene()->FindObjectsOfType<Animator>()) {
    // A figure in its "Die" state is still found in the scene; counting it would pull the centre
    // away from those still fighting.
    if (animator->gameObject()->layer() != layer || animator->GetCurrentState() == "Die")
      continue;
    group.centre = group.centre + animator->transform()->position();
    ++group.count;
  }
  // Turns the sum of positions into their average; an empty group skips this, which would divide
  // by zero.
  if (group.count > 0)
    group.centre = group.centre * (1.0f / static_cast<float>(group.count));
  return group;
}

// How many pixels within `radius` of a screen point have the chroma of `colour`.
int PixelsLike(const Picture& picture, Vector3 screen, int radius, Color colour) {
  // The area is a square sampled at every second pixel: a radius of 60 gives 61 x 61 = 3721
  // samples, and the result counts samples, not all pixels covered.
  int found = 0;
  for (int dy = -radius; dy <= radius; dy += 2) {
    for (int dx = -radius; dx <= radius; dx += 2)
      found += SameChroma(picture.AtScreen(screen.x + dx, screen.y + dy), colour, 0.06f);
  }
  return found;
}

}  // namespace

TEST(WindowTest, AFightShowsAlliesAndEnemiesWhereTheCameraProjectsThem) {
  testsupport::TempDir dir;
  app::RunOptions options;
  options.dataDir = LT_SOURCE_DIR "/data";
  options.saveDir = dir.File("save");
  options.seed = 1;
  options.autoplay = 1;
  WindowedDriver driver;
  app::InstallRenderPasses(driver.renderer(), options);
  // An empty result means the game started; a value here ends the test.
  ASSERT_FALSE(app::StartGame(options).has_value());
  driver.UseFixedStep();
  driver.SkipDrawing(true);
  app::AutoplayPlayer player(options.autoplay);
  // Fast-forward, undrawn, to the first moment both sides stand close together.
  Group allies, enemies;
  bool fighting = false;
  // Stops at the first close meeting, when the player reports the end, or at 3000 frames. The
  // groups then hold the positions of the last frame run, so run no further frames before the
  // capture, or the projected points drift from the picture.
  while (!fighting && player.AfterFrame() && driver.frames() < 3000) {
    driver.RunFrame();
    allies = FiguresOn("Ally");
    enemies = FiguresOn("Enemy");
    // Both counts are tested first because an empty group's centre is the origin, which could lie
    // within 7 units of the other side by chance.
    fighting = allies.count >= 1 && enemies.count >= 1 &&
               Vector3::Distance(allies.centre, enemies.centre) < 7.0f;
  }
  ASSERT_TRUE(fighting) << "no fight within " << driver.frames() << " frames";
  // Drawing has to be on again before the capture, as the frames so far left no picture.
  driver.SkipDrawing(false);
  const std::string path = dir.File("fight.png");
  driver.CaptureNow(path);
  Camera* camera = Camera::main();
  // The points are projected while the game still runs, so that after StopGame only the saved
  // picture and these coordinates are needed. The 0.8 lifts the aim above the figures' own
  // positions.
  const Vector3 allyOnScreen = camera->WorldToScreenPoint(allies.centre + Vector3{0, 0.8f, 0});
  const Vector3 enemyOnScreen = camera->WorldToScreenPoint(enemies.centre + Vector3{0, 0.8f, 0});
  app::StopGame();

  Picture picture = Picture::Load(path);
  ASSERT_EQ(picture.width, 540);
  // materials/units/dino_lvl_1.json and enemy_close_lvl_1.json
  const Color allyBlue{0.25f, 0.45f, 0.95f, 1};
  const Color enemyRed{0.9f, 0.3f, 0.25f, 1};
  // More than 20 of the 3721 samples is a low bar on purpose: the centre of a group may fall in
  // the gap between its figures.
  EXPECT_GT(PixelsLike(picture, allyOnScreen, 60, allyBlue), 20)
      << "allies at " << allyOnScreen.x << ", " << allyOnScreen.y << " frame " << driver.frames();
  EXPECT_GT(PixelsLike(picture, enemyOnScreen, 60, enemyRed), 20)
      << "enemies at " << enemyOnScreen.x << ", " << enemyOnScreen.y;
  std::cerr << "fight at frame " << driver.frames() << '\n';
}

TEST(WindowTest, EveryFailureToDrawIsOneLineNamingWhatFailed) {
  testsupport::SceneFixture world;
  // Creating the window first provides the OpenGL context that the shader below is compiled in.
  WindowedDriver driver;
  // A shader that does not compile: its name and the driver's log, on one line.
  try {
    // Only the vertex source is wrong, through the undeclared name nope, so the message has to
    // point at the .vert stage and quote that name.
    ShaderProgram broken("broken", "#version 330 core\nvoid main() { gl_Position = nope; }\n",
                         "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1); }\n");
    ADD_FAILURE() << "a shader that does not compile was accepted";
  } catch (const RenderError& error) {
    const std::string what = error.what();
    EXPECT_NE(what.find("broken.vert"), std::string::npos) << what;
    EXPECT_NE(what.find("nope"), std::string::npos) << "the driver's log: " << what;
    // Compiler logs usually end in or contain line breaks, which must not reach the message.
    EXPECT_EQ(what.find('\n'), std::string::npos) << what;
  }
  // A material whose texture file is missing stops the frame with the file's name.
  driver.renderer().SetPass(RenderSlot::World, std::make_unique<WorldPass>(LT_SOURCE_DIR "/data"));
  world.Create("Camera")->AddComponent<Camera>();
  Material textured;
  textured.m_Texture = "textures/no_such_picture.png";
  GameObject* box = world.Create("Box");
  // The box stands 5 units ahead of the camera, so that drawing the frame really needs its
  // texture.
  box->transform()->SetPosition({0, 0, 5});
  box->AddComponent<MeshFilter>()->m_Shape = MeshShape::BOX;
  box->AddComponent<MeshRenderer>()->m_Material = Ref<Material>(&textured);
  testsupport::TempDir dir;
  try {
    // The try block holds the capture alone: an error thrown while the scene is being built would
    // fail the test instead of passing for the expected one.
    driver.CaptureNow(dir.File("never.png"));
    ADD_FAILURE() << "a missing texture was drawn";
  } catch (const RenderError& error) {
    EXPECT_NE(std::string(error.what()).find("no_such_picture.png"), std::string::npos)
        << error.what();
  }
}

TEST(WindowTest, EscapeQuitsTheWindowedGameCleanly) {
  testsupport::TempDir dir;
  // The real program in its window, with no frame limit: only Esc (pressed by xdotool once
  // the window is up) ends it before the timeout would (exit 124).
  std::ofstream(dir.File("play.sh"))
      << "timeout 60 " << Command("--save-dir " + dir.File("save")) << " 2>/dev/null & game=$!\n"
      << "id=$(timeout 30 xdotool search --sync --onlyvisible --name 'Legion Trail' | head -1)\n"
      << "xdotool windowfocus --sync \"$id\" key Escape\n"
      << "wait $game\n";
  // The script ends with wait, so its status is that of timeout, which passes on the program's own
  // exit code unless the 60 seconds run out.
  const int status = std::system(("bash " + dir.File("play.sh")).c_str());
  // The exit code has a meaning only if the shell ended normally, so this is checked first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(WindowTest, TheSameFramesGiveTheSamePictureLetterboxedInAnyWindow) {
  testsupport::TempDir dir;
  std::string pictures[2];
  for (int run = 0; run < 2; ++run) {
    const std::string path = dir.File("wide" + std::to_string(run) + ".png");
    // Each run gets its own save directory, so the second cannot start from what the first saved;
    // the seed and the frame count are the same.
    ASSERT_EQ(std::system(Command("--size 800x600 --frames 30 --seed 4 --screenshot " + path +
                                  " --save-dir " + dir.File("save" + std::to_string(run)) +
                                  " 2>/dev/null")
                              .c_str()),
              0);
    std::ifstream file(path, std::ios::binary);
    pictures[run].assign(std::istreambuf_iterator<char>(file), {});
    // The 9 : 16 game view, as tall as the window.
    Picture picture = Picture::Load(path);
    // 600 x 9 / 16 is 337.5 and becomes 338, while 506.25 became 506 in the viewport test: the
    // width goes to the nearest whole pixel.
    EXPECT_EQ(picture.width, 338);
    EXPECT_EQ(picture.height, 600);
  }
  // Two empty files would compare equal, so the first must have content.
  ASSERT_FALSE(pictures[0].empty());
  // Whole files are compared byte for byte. EXPECT_TRUE keeps a mismatch from printing both binary
  // files into the test log.
  EXPECT_TRUE(pictures[0] == pictures[1]) << "two runs of the same frames drew differently";
}
