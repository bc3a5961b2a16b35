#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/glyph_cache.h"
#include "platform/render/interface_atlas.h"
#include "platform/render/sprite_image_cache.h"
#include "platform/ui/rect.h"

namespace engine {

class Button;
class Canvas;
class FontLibrary;
class Graphic;
class Image;
class RectTransform;
class Scene;
class Text;
struct InterfaceItem;

// One corner of an interface triangle. Positions are game-view pixels (y up); local is
// the point's place in its element's rectangle (0..1), which the fills cut by; grey turns
// the picture to shades of grey for disabled buttons; depth is where a life bar stands in
// the world's depth buffer (-1 near .. 1 far).
struct InterfaceVertex {
  float x, y, depth;
  float u, v;
  float r, g, b, a;
  float localX, localY;
  float fillMethod, fillAmount;
  float grey;
};

// A run of triangles drawn with one call: the same atlas and the same clip rectangle.
// Life bars are tested against the world's depth, so the world hides them where it stands
// in front; screen canvases lie over everything.
struct InterfaceBatch {
  std::optional<Rect> clip;
  bool depthTested = false;
  int firstVertex = 0;
  int vertexCount = 0;
  bool radialFill = false;  // some of its triangles are cut by a radial fill
};

// Turns the scene's canvases into triangles in drawing order: world canvases (life bars)
// projected through the main camera, then screen canvases by the interface walk. Pictures
// and glyphs all come from one atlas, so only a change of clip or of depth testing starts
// a new batch.
class InterfaceMesh {
 public:
  // The fill codes the shader knows.
  enum FillCode { kNoFill = 0, kFillHorizontal = 1, kFillVertical = 2, kFillRadial = 3 };

  InterfaceMesh(FontLibrary& fonts, InterfaceAtlas& atlas);

  void Build(const Scene& scene);

  const std::vector<InterfaceVertex>& vertices() const { return m_Vertices; }
  const std::vector<InterfaceBatch>& batches() const { return m_Batches; }
  InterfaceAtlas& atlas() { return m_Atlas; }

 private:
  using Corners = std::array<Vector2, 4>;  // bottom-left, top-left, top-right, bottom-right

  struct Look {
    Color color;
    float grey = 0;
    float fillMethod = kNoFill;
    float fillAmount = 1;
  };

  struct ButtonState {
    bool disabled = false;
    float shade = 1;
  };

  bool BuildOnce(const Scene& scene);
  void AddItem(const InterfaceItem& item);
  // Scales the item's vertices from firstVertex on by every draw scale above it.
  void ApplyDrawScales(const RectTransform& area, std::size_t firstVertex);
  void AddImage(const Image& image, const Corners& corners, float alpha, float unitsToPixels,
                const ButtonState& state);
  void AddText(const Text& text, const Rect& area, float alpha, float unitsToPixels,
               const ButtonState& state);
  void AddGlyphs(const std::vector<struct LaidGlyph>& glyphs, bool outlines);
  // A part of an element: local is its place in the element's rectangle, uv in the atlas.
  void AddQuad(const Corners& corners, const Rect& local, const Rect& uv, const Look& look);
  void StartBatchFor(const std::optional<Rect>& clip, bool depthTested);

  FontLibrary& m_Fonts;
  InterfaceAtlas& m_Atlas;
  GlyphCache m_Glyphs;
  SpriteImageCache m_Sprites;
  std::vector<InterfaceVertex> m_Vertices;
  std::vector<InterfaceBatch> m_Batches;
  const Button* m_Pressed = nullptr;
  const class Camera* m_Camera = nullptr;
  bool m_AtlasFull = false;
  float m_Depth = 0;  // of the item being added
};

}  // namespace engine
