/*
 * Checks how sprites described in JSON get their SVG artwork: the size it states, the picture
 * drawn at a requested size, and the error reported when something is wrong. A test writes small
 * files into a temporary folder, points AssetDatabase at it, loads a Sprite and builds a
 * SpriteArtwork from it, which throws DataError for bad artwork. The same faults can also be
 * gathered into a DataReport, after the sprites have been loaded. The asset root is shared state,
 * so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets/asset_database.h"
#include "platform/assets/data_error.h"
#include "platform/assets/data_report.h"
#include "platform/assets/type_registry.h"
#include "platform/engine_types.h"
#include "platform/render/sprite_artwork.h"
#include "platform/render/svg_declared_size.h"
#include "platform/ui/sprite.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

// Counts the pixels whose alpha is above 200, which leaves out the soft edge of a shape. The index
// starts at 3 and steps by 4 because alpha is the last of four bytes per pixel.
int OpaquePixels(const RgbaImage& image) {
  int count = 0;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4)
    count += image.pixels[i] > 200;
  return count;
}

class SpriteArtworkTest : public ::testing::Test {
 protected:
  // The sprite files name their type as text, so the engine's types have to be registered before a
  // test loads one.
  SpriteArtworkTest() { RegisterEngineTypes(TypeRegistry::Global()); }
  // The destructor body runs before the members are destroyed, so the root no longer points into
  // dir when dir goes.
  ~SpriteArtworkTest() override { AssetDatabase::SetRoot(testsupport::DataDir()); }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary and closes at the end of this statement, so the text is complete
    // on disk before anything loads it.
    std::ofstream(dir.File(name)) << text;
  }
  testsupport::TempDir dir;
};

TEST_F(SpriteArtworkTest, ArtworkIsRasterisedAtTheSizeItIsShown) {
  AssetDatabase::SetRoot(testsupport::DataDir());
  SpriteArtwork coin(*AssetDatabase::Load<Sprite>("sprites/ui/coin.json"));
  EXPECT_EQ(coin.size(), (Vector2{128, 128}));
  for (int side : {24, 64, 300}) {
    // Both sides are asked for in whole pixels, smaller and larger than the stated 128, and a
    // square picture has to fill the square box exactly.
    RgbaImage image = coin.Rasterize(side, side);
    EXPECT_EQ(image.width, side);
    EXPECT_EQ(image.height, side);
    // The disc covers most of its square; its centre is opaque gold.
    EXPECT_GT(OpaquePixels(image), side * side / 2);
    const std::uint8_t* centre = image.at(side / 2, side / 2);
    EXPECT_EQ(centre[3], 255);
    // More red than blue is enough to tell gold from grey or from swapped channels.
    EXPECT_GT(centre[0], centre[2]);
  }
  // A wider box than the picture fits it by height.
  RgbaImage wide = coin.Rasterize(200, 100);
  // The smaller ratio counts: min(200 / 128, 100 / 128) scales 128 to 100 on both sides, and the
  // image has the picture's size, not the box's.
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
  // Without this the loop would pass even if no sprite file had been found.
  EXPECT_GT(sprites, 0);
  DataReport report;
  // This looks at sprites that are already loaded, so it has to follow the loop above.
  SpriteArtwork::CheckLoadedSprites(report);
  // The message is only evaluated when the check fails, so front() is not called for a report that
  // is ok.
  EXPECT_TRUE(report.ok()) << report.Lines().front();
}

TEST_F(SpriteArtworkTest, BadArtworkIsADataErrorNamingTheSpriteAndField) {
  Write("not_svg.svg", "just words");
  Write(
      "good.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)");
  Write("missing.json", R"({"type": "Sprite", "m_Svg": "nowhere.svg"})");
  Write("garbled.json", R"({"type": "Sprite", "m_Svg": "not_svg.svg"})");
  // The picture is 10 wide and the two borders need 8 + 8 = 16, though each alone would fit.
  Write("wide_border.json",
        R"({"type": "Sprite", "m_Svg": "good.svg", "m_Border": {"m_Left": 8, "m_Right": 8}})");
  Write("negative.json", R"({"type": "Sprite", "m_Border": {"m_Top": -1}})");
  AssetDatabase::SetRoot(dir.Path());

  // The inner catch looks at the parts of the error and then throws it on, so that EXPECT_THROW
  // still sees it. If nothing is thrown, the outer check fails.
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
  // Both steps add to one report: loading finds faults in the JSON values, and the second step
  // finds those that need the artwork.
  LoadEveryDataFile(report);
  SpriteArtwork::CheckLoadedSprites(report);
  std::vector<std::string> lines = report.Lines();
  // One line for each of the four bad files, and none for the sound picture good.svg.
  ASSERT_EQ(lines.size(), 4u);
  // The lines are joined so that the expected messages may come in whatever order.
  std::string all;
  for (const std::string& line : lines)
    all += line + "\n";
  for (const char* expected : {"garbled.json: /m_Svg: \"not_svg.svg\" is not an SVG picture",
                               "missing.json: /m_Svg: artwork \"nowhere.svg\" not found",
                               "negative.json: /m_Border: expected borders of 0 or more",
                               "wide_border.json: /m_Border: expected borders that fit"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
}

// The data check takes a size stated in whole pixels without drawing the picture; it must be
// the size the rasteriser gives that same picture, and anything less plain is left to the
// rasteriser.
TEST_F(SpriteArtworkTest, ASizeStatedInPixelsIsTheSizeTheRasteriserGives) {
  // This closes the svg element that each row's head opens.
  const std::string shapes = R"(<rect width="10" height="10"/></svg>)";
  struct Case {
    const char* what;
    std::string head;  // before the size
    std::string width, height, tail;
  };
  const std::vector<Case> taken{
      {"plain", R"(<svg xmlns="http://www.w3.org/2000/svg" )", "256", "128", ""},
      {"after a declaration and a comment",
       R"(<?xml version="1.0"?> <!-- a <svg width="1"> in a comment --> <svg )", "90", "160",
       R"( viewBox="0 0 9 16")"},
      {"sizes after the view box", R"(<svg viewBox='0 0 50 20' )", "100", "40", ""},
  };
  AssetDatabase::SetRoot(dir.Path());
  // The sprites are loaded once; their artwork is read afresh for each row.
  Write("stated.json", R"({"type": "Sprite", "m_Svg": "stated.svg"})");
  Write("drawn.json", R"({"type": "Sprite", "m_Svg": "drawn.svg"})");
  for (const Case& row : taken) {
    SCOPED_TRACE(row.what);
    // Builds the same picture with or without a unit on its sizes. For the first row the width
    // reads 256 or 256px, which means the same in SVG but takes the other way through the code.
    const auto document = [&](const std::string& unit) {
      return row.head + "width=\"" + row.width + unit + "\" height=\"" + row.height + unit + "\"" +
             row.tail + ">" + shapes;
    };
    ASSERT_TRUE(SvgDeclaredSize(document("")));
    ASSERT_FALSE(SvgDeclaredSize(document("px")));  // the same size, left to the rasteriser
    Write("stated.svg", document(""));
    Write("drawn.svg", document("px"));
    const Vector2 stated = SpriteArtwork(*AssetDatabase::Load<Sprite>("stated.json")).size();
    const Vector2 drawn = SpriteArtwork(*AssetDatabase::Load<Sprite>("drawn.json")).size();
    // The one size was read from the text and the other came from the rasteriser, so a difference
    // would show here as a sprite whose size depends on how it is written.
    EXPECT_EQ(stated, drawn);
    EXPECT_EQ(stated, (Vector2{std::stof(row.width), std::stof(row.height)}));
  }
  // Each row departs from the plain form in one way, such as a unit, a fraction, a style, a
  // missing, zero, huge or repeated size, another element name or root, or missing quotes.
  for (const char* left : {
           R"(<svg width="10mm" height="10mm">)",
           R"(<svg width="100.5" height="20">)",
           R"(<svg width="100" height="20" style="width: 5px">)",
           R"(<svg width="100">)",
           R"(<svg width="0" height="20">)",
           R"(<svg width="100000" height="20">)",
           R"(<svg width="100" width="20" height="20">)",
           R"(<svgz width="100" height="20">)",
           R"(<html><svg width="100" height="20">)",
           R"(<svg width=100 height=20>)",
       })
    EXPECT_FALSE(SvgDeclaredSize(std::string(left) + shapes)) << left;
}

// Each way an SVG file fails to be a picture is said as what is wrong with it, never as a
// missing size when it states one.
TEST_F(SpriteArtworkTest, EachBrokenArtworkSaysWhatIsWrong) {
  struct Case {
    const char* svg;
    std::string says;
  };
  const Case cases[] = {
      {"just words", "is not an SVG picture: it holds no <svg> element"},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64")",
       "is not a whole SVG picture: its <svg> element is never closed with \">\""},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="64"></svg>)",
       "states a size that makes no picture (width=\"0\" height=\"64\"; expected sizes above "
       "0)"},
  };
  for (const Case& c : cases) {
    Write("art.svg", c.svg);
    Write("art.json", R"({"type": "Sprite", "m_Svg": "art.svg"})");
    AssetDatabase::SetRoot(dir.Path());
    // Stays as it is when nothing is thrown, so the comparison below then fails with a readable
    // word.
    std::string problem = "loaded";
    try {
      SpriteArtwork artwork(*AssetDatabase::Load<Sprite>("art.json"));
    } catch (const DataError& error) {
      problem = error.problem();
    }
    // Only the start of the message is compared, the quoted file name with its space (10
    // characters) plus the row's text; whatever follows is free. A shorter message is not an error
    // for substr, it just compares unequal.
    EXPECT_EQ(problem.substr(0, std::string("\"art.svg\" ").size() + c.says.size()),
              "\"art.svg\" " + c.says)
        << c.svg;
  }
}

}  // namespace
