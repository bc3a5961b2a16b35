#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets/asset_database.h"
#include "platform/assets/data_error.h"
#include "platform/assets/data_report.h"
#include "platform/assets/type_registry.h"
#include "platform/engine_types.h"
#include "platform/render/sprite_artwork.h"
#include "platform/ui/sprite.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

int OpaquePixels(const RgbaImage& image) {
  int count = 0;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4)
    count += image.pixels[i] > 200;
  return count;
}

class SpriteArtworkTest : public ::testing::Test {
 protected:
  SpriteArtworkTest() { RegisterEngineTypes(TypeRegistry::Global()); }
  ~SpriteArtworkTest() override { AssetDatabase::SetRoot(testsupport::DataDir()); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name)) << text;
  }
  testsupport::TempDir dir;
};

TEST_F(SpriteArtworkTest, ArtworkIsRasterisedAtTheSizeItIsShown) {
  AssetDatabase::SetRoot(testsupport::DataDir());
  SpriteArtwork coin(*AssetDatabase::Load<Sprite>("sprites/ui/coin.json"));
  EXPECT_EQ(coin.size(), (Vector2{128, 128}));
  for (int side : {24, 64, 300}) {
    RgbaImage image = coin.Rasterize(side, side);
    EXPECT_EQ(image.width, side);
    EXPECT_EQ(image.height, side);
    // The disc covers most of its square; its centre is opaque gold.
    EXPECT_GT(OpaquePixels(image), side * side / 2);
    const std::uint8_t* centre = image.at(side / 2, side / 2);
    EXPECT_EQ(centre[3], 255);
    EXPECT_GT(centre[0], centre[2]);
  }
  // A wider box than the picture fits it by height.
  RgbaImage wide = coin.Rasterize(200, 100);
  EXPECT_EQ(wide.width, 100);
  EXPECT_EQ(wide.height, 100);
}

TEST_F(SpriteArtworkTest, EveryShippedSpriteHasArtworkThatLoads) {
  AssetDatabase::SetRoot(testsupport::DataDir());
  int sprites = 0;
  for (const std::string& path : AssetDatabase::AllFiles()) {
    if (path.starts_with("sprites/")) {
      EXPECT_FALSE(AssetDatabase::Load<Sprite>(path)->m_Svg.empty()) << path;
      ++sprites;
    }
  }
  EXPECT_GT(sprites, 0);
  DataReport report;
  SpriteArtwork::CheckLoadedSprites(report);
  EXPECT_TRUE(report.ok()) << report.Lines().front();
}

TEST_F(SpriteArtworkTest, BadArtworkIsADataErrorNamingTheSpriteAndField) {
  Write("not_svg.svg", "just words");
  Write(
      "good.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)");
  Write("missing.json", R"({"type": "Sprite", "m_Svg": "nowhere.svg"})");
  Write("garbled.json", R"({"type": "Sprite", "m_Svg": "not_svg.svg"})");
  Write("wide_border.json",
        R"({"type": "Sprite", "m_Svg": "good.svg", "m_Border": {"m_Left": 8, "m_Right": 8}})");
  Write("negative.json", R"({"type": "Sprite", "m_Border": {"m_Top": -1}})");
  AssetDatabase::SetRoot(dir.Path());

  EXPECT_THROW(
      {
        try {
          SpriteArtwork(*AssetDatabase::Load<Sprite>("missing.json"));
        } catch (const DataError& error) {
          EXPECT_EQ(error.file(), "missing.json");
          EXPECT_EQ(error.pointer(), "/m_Svg");
          EXPECT_NE(error.problem().find("nowhere.svg"), std::string::npos);
          throw;
        }
      },
      DataError);

  DataReport report;
  LoadEveryDataFile(report);
  SpriteArtwork::CheckLoadedSprites(report);
  std::vector<std::string> lines = report.Lines();
  ASSERT_EQ(lines.size(), 4u);
  std::string all;
  for (const std::string& line : lines)
    all += line + "\n";
  for (const char* expected : {"garbled.json: /m_Svg: \"not_svg.svg\" is not an SVG picture",
                               "missing.json: /m_Svg: artwork \"nowhere.svg\" not found",
                               "negative.json: /m_Border: expected borders of 0 or more",
                               "wide_border.json: /m_Border: expected borders that fit"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
}

}  // namespace
