#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/render/windowed_driver.h"
#include "support/scene_fixture.h"
#include "window/picture.h"

namespace testsupport {

// A template drawn alone on a plain background, and what it covers: its rows and its colours.

// A colour by its proportions (light and shade aside) and whether it is bright or dark.
using Chroma = std::tuple<int, int, int, int>;

inline Chroma ChromaOf(Picture::Rgb p) {
  const float sum = std::max(p.r + p.g + p.b, 1e-3f);
  const auto bin = [&](float part) { return static_cast<int>(part / sum * 10); };
  return {bin(p.r), bin(p.g), bin(p.b), sum > 1.2f};
}

struct Figure {
  int top = 0;
  int bottom = -1;
  int pixels = 0;
  std::map<Chroma, int> colours;

  int height() const { return bottom - top + 1; }
  float share(const Chroma& colour) const {
    auto found = colours.find(colour);
    return found == colours.end() || pixels == 0 ? 0.0f
                                                 : static_cast<float>(found->second) / pixels;
  }
};

inline Figure Measure(const Picture& picture, const engine::Color& background) {
  Figure figure;
  figure.top = picture.height;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Picture::Rgb p = picture.At(x, y);
      // The figure, not the soft shadow it casts on the background.
      if (p.r + p.g + p.b < background.r + background.g + background.b + 0.1f)
        continue;
      figure.top = std::min(figure.top, y);
      figure.bottom = std::max(figure.bottom, y);
      ++figure.pixels;
      ++figure.colours[ChromaOf(p)];
    }
  }
  return figure;
}

// A colour that covers at least `patch` of `upper` and under `trace` of `lower`.
inline bool HasAColourTheOtherLacks(const Figure& upper, const Figure& lower, float patch,
                                    float trace) {
  return std::ranges::any_of(upper.colours, [&](const auto& entry) {
    return static_cast<float>(entry.second) / upper.pixels >= patch &&
           lower.share(entry.first) < trace;
  });
}

// Draws each of `templates` alone at the origin, after `strip` took away what is not to be
// judged, and measures the pictures.
template <class T>
std::vector<Figure> DrawEachAlone(engine::WindowedDriver& driver, testsupport::SceneFixture& world,
                                  const engine::Color& background, const std::string& kind,
                                  const std::vector<engine::Ref<T>>& templates,
                                  const std::function<void(engine::GameObject&)>& strip) {
  testsupport::TempDir dir;
  std::vector<Figure> figures;
  for (size_t i = 0; i < templates.size(); ++i) {
    engine::GameObject* figure = engine::Instantiate(
        *templates[i]->gameObject(), engine::Vector3::zero(), engine::Quaternion::identity());
    strip(*figure);
    world.Step();
    const std::string path = dir.File(kind + std::to_string(i) + ".png");
    driver.CaptureNow(path);
    engine::Destroy(figure);
    world.Step();
    figures.push_back(Measure(Picture::Load(path), background));
  }
  return figures;
}

}  // namespace testsupport
