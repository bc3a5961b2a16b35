#pragma once

#include <iosfwd>
#include <map>
#include <string>

namespace engine {
class Scene;
}

namespace app {

// What a test needs to find things on screen without a stored picture, in game-view pixels
// from the top-left (the PNG's and, in a window of the view's size, the pointer's frame):
//   frame <n>                             the frame after which the lines below changed
//   tappable <path> x y w h "<label>"   a button that a tap at its centre would now reach
//   untappable <path>                     one that no longer would
//   text <path> x y w h "<words>" #rrggbb at the end: every label drawn, with its colour
//   image <path> x y w h                  at the end: every picture drawn
//   clip <path> x y w h                   at the end: pictures clipped to a window
// Lines are flushed at once so that a test reading them live can act on them.
class InterfacePrintout {
 public:
  explicit InterfacePrintout(std::ostream& out) : m_Out(out) {}

  // Reports the buttons whose tappability changed since the last frame.
  void AfterFrame(const engine::Scene& scene, int frame);
  void PrintDrawn(const engine::Scene& scene);

 private:
  std::ostream& m_Out;
  std::map<std::string, std::string> m_Tappable;  // path -> its printed line
};

}  // namespace app
