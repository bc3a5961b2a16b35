/*
 * Walks the scene's canvases and turns their graphics into quads of two triangles. AddItem finds
 * an item's corners in pixels, its depth and its scale, opens a batch, and hands over to AddImage
 * or AddText, which fetch pictures through caches over the shared atlas and end in AddQuad. A
 * picture that finds no region sets the atlas-full flag, and Build then clears the atlas and walks
 * once more. The pressed button, the camera and the depth are members that hold only for the build
 * or item in progress.
 */
#include "platform/render/interface_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/object_cast.h"
#include "platform/core/scene.h"
#include "platform/math/mathf.h"
#include "platform/math/vector4.h"
#include "platform/render/font_library.h"
#include "platform/render/text_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/interface_walker.h"
#include "platform/ui/nine_slice.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

// Dark navy rather than black, so outlines sit with the palette.
constexpr Color kOutline{0.04f, 0.05f, 0.12f, 0.9f};
constexpr float kPressedShade = 0.8f;
constexpr float kPressedShrink = 0.04f;

float Distance(Vector2 a, Vector2 b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// Reads three of the four corners, so the element is taken as a parallelogram. With corners (10,
// 20), (10, 60), (110, 60), (110, 20), the point x = 0.25, y = 0.5 lies at (35, 40).
Vector2 At(const std::array<Vector2, 4>& corners, float x, float y) {
  Vector2 right{corners[3].x - corners[0].x, corners[3].y - corners[0].y};
  Vector2 up{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
  return {corners[0].x + right.x * x + up.x * y, corners[0].y + right.y * x + up.y * y};
}

Rect SubRect(const Rect& uv, const Rect& part) {
  return {uv.x + part.x * uv.width, uv.y + part.y * uv.height, part.width * uv.width,
          part.height * uv.height};
}

float FillCodeOf(Image::FillMethod method) {
  switch (method) {
    case Image::FillMethod::HORIZONTAL:
      return InterfaceMesh::kFillHorizontal;
    case Image::FillMethod::VERTICAL:
      return InterfaceMesh::kFillVertical;
    case Image::FillMethod::RADIAL:
      return InterfaceMesh::kFillRadial;
  }
  return InterfaceMesh::kNoFill;
}

// A bar stands this far (world units) nearer the camera than its canvas, so its own unit
// and the ground under it never cover it, while a tree or a wall in front still does.
constexpr float kBarLift = 1.0f;

// The depth-buffer value the world pass writes at this distance in front of the camera.
float DepthBufferValue(const Camera& camera, float viewDepth) {
  Vector4 clip = camera.projectionMatrix() * Vector4(0, 0, viewDepth, 1);
  return clip.z / clip.w;
}

int OutlineWidth(int pixelSize) {
  // Size 40 gives 2.8, rounded to 3. Size 5 gives 0.35, which would round to 0, the width
  // AddGlyphs uses to ask for the plain glyph.
  return std::max(1, Mathf::ClampToInt(std::round(pixelSize * 0.07f)));
}

}  // namespace

InterfaceMesh::InterfaceMesh(FontLibrary& fonts, InterfaceAtlas& atlas)
    : m_Fonts(fonts), m_Atlas(atlas), m_Glyphs(fonts, atlas), m_Sprites(atlas) {}

void InterfaceMesh::Build(const Scene& scene) {
  // A full atlas starts over once with only what this frame shows.
  if (!BuildOnce(scene)) {
    // Vertices of the first walk point into the atlas as it was, so the second walk rebuilds them
    // all. Its result is ignored: a picture that still finds no room is left out of this frame.
    m_Atlas.Clear();
    BuildOnce(scene);
  }
}

bool InterfaceMesh::BuildOnce(const Scene& scene) {
  m_Vertices.clear();
  m_Batches.clear();
  m_AtlasFull = false;
  const EventSystem* events = EventSystem::current();
  m_Pressed = events ? events->pressedButton() : nullptr;
  m_Camera = Camera::main();
  auto add = [this](const InterfaceItem& item) { AddItem(item); };
  // World items must come first: InterfacePass takes the leading depth-tested batches for the life
  // bars and the rest for the screen canvases.
  InterfaceWalker::Walk(scene, Canvas::RenderMode::WORLD, add);
  InterfaceWalker::Walk(scene, Canvas::RenderMode::SCREEN, add);
  return !m_AtlasFull;
}

void InterfaceMesh::AddItem(const InterfaceItem& item) {
  const Graphic& graphic = *item.graphic;
  RectTransform* area = graphic.rectTransform();
  if (!graphic.enabled() || !area || item.alpha <= 0.0f)
    return;
  std::array<Vector3, 4> world = area->GetWorldCorners();
  Corners corners;
  float viewDepth = 0;
  bool onScreen = item.canvas->renderMode() == Canvas::RenderMode::SCREEN;
  const Camera* camera = onScreen ? nullptr : m_Camera;
  for (int i = 0; i < 4; ++i) {
    Vector3 point = world[i];
    if (camera) {
      point = camera->WorldToScreenPoint(point);
      if (point.z <= 0)
        return;  // behind the camera
    } else if (!onScreen) {
      return;
    }
    corners[i] = {point.x, point.y};
    viewDepth += point.z / 4;
  }
  // viewDepth is the mean of the four corners, so the whole item gets one depth. The lift could
  // carry a close bar past the near plane; the clamp holds it on the plane instead.
  m_Depth = camera
                ? DepthBufferValue(*camera, std::max(camera->m_NearClipPlane, viewDepth - kBarLift))
                : 0;
  Rect units = area->rect();
  // A world item's scale comes from its projected left edge: 30 pixels for a height of 0.5 units
  // gives 60 pixels per unit. A zero height gives 0 and the item is skipped, so AddImage can take
  // the logarithm of the scale.
  float unitsToPixels =
      onScreen ? item.canvas->scaleFactor()
               : (units.height > 0 ? Distance(corners[0], corners[1]) / units.height : 0);
  if (unitsToPixels <= 0)
    return;
  // A button shows its state on everything it holds: grey pictures while it cannot be
  // used, a darker and slightly smaller face while it is held down.
  ButtonState state;
  if (const Button* button = onScreen ? graphic.GetComponentInParent<Button>() : nullptr) {
    state.disabled = !button->interactable();
    if (button == m_Pressed && button->IsInteractable()) {
      state.shade = kPressedShade;
      if (RectTransform* face = button->GetComponent<RectTransform>()) {
        // Shrinking about the button's centre, not the graphic's own, keeps its pictures in place
        // relative to one another. With the centre at 100, a corner at 150 moves to 148.
        Vector2 centre = face->ScreenRect().center();
        for (Vector2& corner : corners)
          corner = {centre.x + (corner.x - centre.x) * (1 - kPressedShrink),
                    centre.y + (corner.y - centre.y) * (1 - kPressedShrink)};
      }
    }
  }
  // Must come before the item's first vertex is pushed, since a new batch starts at the current
  // vertex count.
  StartBatchFor(item.clip, camera != nullptr);
  const std::size_t firstVertex = m_Vertices.size();
  if (const auto* image = ObjectCast<const Image>(&graphic))
    AddImage(*image, corners, item.alpha, unitsToPixels, state);
  else if (const auto* text = ObjectCast<const Text>(&graphic))
    AddText(*text, area->ScreenRect(), item.alpha, unitsToPixels, state);
  if (onScreen)
    ApplyDrawScales(*area, firstVertex);
}

void InterfaceMesh::ApplyDrawScales(const RectTransform& area, std::size_t firstVertex) {
  // Scaled as drawn, after layout and glyphs: a pulse adds no glyph sizes to the atlas.
  for (const Transform* node = &area; node; node = node->parent()) {
    const auto* scaled = ObjectCast<const RectTransform>(node);
    if (!scaled || scaled->m_DrawScale == 1.0f)
      continue;
    // Each node scales about its own centre, from the item outwards, so nested scales multiply. A
    // vertex at 150 scaled by 1.1 about 100 goes to 155; a parent scaling by 2 about 200 then
    // takes it to 110.
    const Vector2 centre = scaled->ScreenRect().center();
    for (std::size_t i = firstVertex; i < m_Vertices.size(); ++i) {
      m_Vertices[i].x = centre.x + (m_Vertices[i].x - centre.x) * scaled->m_DrawScale;
      m_Vertices[i].y = centre.y + (m_Vertices[i].y - centre.y) * scaled->m_DrawScale;
    }
  }
}

void InterfaceMesh::StartBatchFor(const std::optional<Rect>& clip, bool depthTested) {
  if (!m_Batches.empty() && m_Batches.back().clip == clip &&
      m_Batches.back().depthTested == depthTested)
    return;
  // An item can open a batch and add nothing, for example when its image is fully transparent.
  // That batch is reused, and its firstVertex still holds because no vertex has been added since.
  if (!m_Batches.empty() && m_Batches.back().vertexCount == 0) {
    m_Batches.back().clip = clip;
    m_Batches.back().depthTested = depthTested;
    return;
  }
  m_Batches.push_back({clip, depthTested, static_cast<int>(m_Vertices.size()), 0, false});
}

void InterfaceMesh::AddImage(const Image& image, const Corners& corners, float alpha,
                             float unitsToPixels, const ButtonState& state) {
  const Sprite* sprite = image.sprite();
  Look look;
  look.color = image.color();
  if (sprite) {
    look.color = {look.color.r * sprite->m_Color.r, look.color.g * sprite->m_Color.g,
                  look.color.b * sprite->m_Color.b, look.color.a * sprite->m_Color.a};
  }
  look.color.a *= alpha;
  look.fillMethod = FillCodeOf(image.fillMethod());
  look.fillAmount = image.fillAmount();
  look.grey = state.disabled ? 1.0f : 0.0f;
  look.color = {look.color.r * state.shade, look.color.g * state.shade, look.color.b * state.shade,
                look.color.a};
  if (look.color.a <= 0)
    return;
  float width = Distance(corners[0], corners[3]);
  float height = Distance(corners[0], corners[1]);
  const Rect whole{0, 0, 1, 1};
  if (!sprite || sprite->m_Svg.empty()) {
    // Zero spans put every corner on the middle of the white block, so filtering finds only white
    // around it.
    Rect white = m_Atlas.whiteUv();
    AddQuad(corners, whole, {white.x + white.width * 0.5f, white.y + white.height * 0.5f, 0, 0},
            look);
    return;
  }
  const SpriteArtwork& artwork = m_Sprites.Artwork(*sprite);
  if (!sprite->isSliced()) {
    std::optional<AtlasRegion> region = m_Sprites.Find(*sprite, width, height);
    if (!region) {
      m_AtlasFull = true;
      return;
    }
    AddQuad(corners, whole, region->uv, look);
    return;
  }
  // Life bars shrink smoothly with distance: their artwork is rasterised at quarter-octave
  // steps of scale, so a crowd at every depth shares a few pictures.
  Vector2 size = artwork.size();
  // A scale of 1.5 has log2 0.585; times 4 that is 2.34, rounded to 2, so the raster scale is
  // 2^0.5 = 1.41. Only the picture is stepped: the slices are laid out with the exact scale.
  float rasterScale = std::exp2(std::round(std::log2(unitsToPixels) * 4.0f) / 4.0f);
  std::optional<AtlasRegion> region =
      m_Sprites.Find(*sprite, size.x * rasterScale, size.y * rasterScale);
  // An item without area must stop before the divisions below, but only a missing region asks for
  // a rebuild.
  if (!region || width <= 0 || height <= 0) {
    m_AtlasFull = m_AtlasFull || !region;
    return;
  }
  for (const SlicePiece& piece :
       SliceNine({0, 0, width, height}, size, sprite->m_Border, unitsToPixels)) {
    // Local coordinates are fractions of the whole element, not of the piece, so a fill cuts
    // across the pieces as if they were one picture. In a width of 200, a piece from 20 to 180
    // gets x = 0.1 and width = 0.8.
    Rect local{piece.target.x / width, piece.target.y / height, piece.target.width / width,
               piece.target.height / height};
    AddQuad(corners, local, SubRect(region->uv, piece.source), look);
  }
}

void InterfaceMesh::AddText(const Text& text, const Rect& area, float alpha, float unitsToPixels,
                            const ButtonState& state) {
  std::vector<TextRun> runs = text.Runs();
  for (TextRun& run : runs)
    run.color = {run.color.r * state.shade, run.color.g * state.shade, run.color.b * state.shade,
                 run.color.a * alpha};
  TextLayout layout = LayoutText(m_Fonts, runs, area, text.alignment(), unitsToPixels);
  // All outlines go first: drawn glyph by glyph, an outline could cover the edge of the letter
  // before it.
  AddGlyphs(layout.glyphs, true);
  AddGlyphs(layout.glyphs, false);
}

void InterfaceMesh::AddGlyphs(const std::vector<LaidGlyph>& glyphs, bool outlines) {
  for (const LaidGlyph& glyph : glyphs) {
    if (glyph.color.a <= 0)
      continue;
    int outline = outlines ? OutlineWidth(glyph.pixelSize) : 0;
    std::optional<GlyphImage> image =
        m_Glyphs.Find(glyph.codepoint, glyph.pixelSize, glyph.bold, outline);
    if (!image)
      continue;
    float x0 = glyph.pen.x + image->offset.x;
    float y0 = glyph.pen.y + image->offset.y;
    float x1 = x0 + static_cast<float>(image->region.width);
    float y1 = y0 + static_cast<float>(image->region.height);
    Look look;
    look.color = outlines ? Color{kOutline.r, kOutline.g, kOutline.b, kOutline.a * glyph.color.a}
                          : glyph.color;
    AddQuad({Vector2{x0, y0}, Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}}, {0, 0, 1, 1},
            image->region.uv, look);
  }
}

// Pushes six vertices, as there is no index buffer: bottom-left, top-left, top-right, then
// bottom-left, top-right, bottom-right. A batch must already be open, since the count goes to the
// last one.
void InterfaceMesh::AddQuad(const Corners& corners, const Rect& local, const Rect& uv,
                            const Look& look) {
  auto vertex = [&](float lx, float ly, float u, float v) {
    Vector2 p = At(corners, lx, ly);
    m_Vertices.push_back({p.x, p.y, m_Depth, u, v, look.color.r, look.color.g, look.color.b,
                          look.color.a, lx, ly, look.fillMethod, look.fillAmount, look.grey});
  };
  float x0 = local.x, y0 = local.y, x1 = local.x + local.width, y1 = local.y + local.height;
  float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  vertex(x0, y0, u0, v0);
  vertex(x0, y1, u0, v1);
  vertex(x1, y1, u1, v1);
  vertex(x0, y0, u0, v0);
  vertex(x1, y1, u1, v1);
  vertex(x1, y0, u1, v0);
  m_Batches.back().vertexCount += 6;
  if (look.fillMethod == static_cast<float>(kFillRadial))
    m_Batches.back().radialFill = true;
}

}  // namespace engine
