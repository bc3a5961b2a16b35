#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

// A template whose root holds `depth` levels of children, each with one child.
std::string Nested(int depth) {
  std::string text = R"({"type": "Template", "root": )";
  for (int i = 0; i < depth; ++i)
    text += R"({"name": "Level", "children": [)";
  text += R"({"name": "Leaf"})";
  for (int i = 0; i < depth; ++i)
    text += "]}";
  return text + "}";
}

class DeepDataTest : public ::testing::Test {
 protected:
  ~DeepDataTest() override { AssetDatabase::SetRoot(testsupport::DataDir()); }
  void Write(int depth) {
    std::ofstream(dir.Path() / "deep.json") << Nested(depth);
    AssetDatabase::SetRoot(dir.Path());
  }
  testsupport::SceneFixture world;
  testsupport::TempDir dir;
};

TEST_F(DeepDataTest, NestingUpToTheLimitLoads) {
  Write(64);
  GameObject* root = AssetDatabase::Load<GameObject>("deep.json");
  ASSERT_NE(root, nullptr);
  int levels = 0;
  for (Transform* at = root->transform(); at->childCount() > 0; at = at->GetChild(0))
    ++levels;
  EXPECT_EQ(levels, 64);
}

// Refused with the file and the node, in one message; far past the limit the loader neither
// exhausts the stack nor holds a pointer string per level of every node.
TEST_F(DeepDataTest, NestingPastTheLimitIsRefusedNamingTheFileAndTheNode) {
  std::string pointer = "/root";
  for (int i = 0; i < 65; ++i)
    pointer += "/children/0";
  for (int depth : {65, 20000}) {
    Write(depth);
    try {
      AssetDatabase::Load("deep.json");
      FAIL() << depth << " levels loaded";
    } catch (const DataError& error) {
      EXPECT_EQ(std::string(error.what()),
                "deep.json: " + pointer + ": expected children nested at most 64 levels deep");
    }
  }
}

}  // namespace
