#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/event/event.h"
#include "platform/loop/frame_loop.h"
#include "platform/render/automatic_world_scale.h"
#include "platform/render/renderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
  int width = 540;  // window size in screen units; portrait phone by default
  int height = 960;
  std::string title = "Legion Trail";
  bool vsync = true;
  // The share of the game view's width and height the world is drawn at, in percent (50 to
  // 100); none: chosen from the frame times as the game plays.
  std::optional<int> worldScalePercent;
};

// Runs the frame loop in an SDL2 window with an OpenGL 3.3 core context (WebGL 2 in a browser):
// turns SDL events into the engine's pointer and key queues, keeps engine::Screen at the
// size of the letterboxed 9 : 16 game view, draws through its Renderer at the loop's render
// stage and presents the frame. Esc or closing the window asks to quit; F11 toggles
// fullscreen; while minimised or unfocused (a browser page: hidden) the game waits (timeScale
// untouched) unless it runs at a fixed step. The only owner of SDL video and GL in the program.
class WindowedDriver {
 public:
  // Opens the window and the context; throws RenderError with one line saying what failed
  // (no display, no OpenGL 3.3).
  explicit WindowedDriver(const WindowOptions& options = {});
  ~WindowedDriver();
  WindowedDriver(const WindowedDriver&) = delete;
  WindowedDriver& operator=(const WindowedDriver&) = delete;

  // Raised with true when the game starts waiting and with false when it goes on: what else
  // must wait with it (sound) listens here.
  Event<bool> onPausedChanged;

  Renderer& renderer() { return m_Renderer; }
  FrameLoop& loop() { return m_Loop; }

  // Every frame advances the game by `step` seconds, whatever the clock says, never waits
  // for the display and never pauses: scripted runs and screenshots are reproducible.
  void UseFixedStep(float step = 1.0f / 60.0f);
  bool fixedStep() const { return m_FixedStep.has_value(); }

  // Handles the waiting events, runs one frame (drawn) unless paused, presents it. False
  // once quitting was asked for (the frame is then not run). Paused, it waits on the
  // desktop; in the browser it returns at once without running the frame.
  bool RunFrame();
  // Writes the next frame drawn to a PNG of the game view, before it is presented.
  void CaptureNextFrame(const std::string& pngPath) { m_CapturePath = pngPath; }
  // Draws the world as it is now (no game frame runs) and writes it to a PNG.
  void CaptureNow(const std::string& pngPath);
  // While set, frames run without drawing or presenting (tests and benchmarks fast-forward).
  void SkipDrawing(bool skip) { m_SkipDrawing = skip; }
  void RequestQuit() { m_Quit = true; }
  bool quitRequested() const { return m_Quit; }
  bool paused() const { return m_Minimised || m_FocusLost; }
  int frames() const { return m_Frames; }
  bool vsync() const { return m_Vsync; }
  // What the world is drawn at from the next frame on (screenshots are always at full scale).
  int worldScalePercent() const;

  // The window's drawable size in GL pixels and the game view inside it.
  int drawableWidth() const { return m_DrawableWidth; }
  int drawableHeight() const { return m_DrawableHeight; }
  PixelRect gameViewport() const;
  void ToggleFullscreen();

 private:
  void HandleEvent(const SDL_Event& event);
  void UpdateSizes();
  Vector2 WindowPointToGame(float x, float y) const;
  // Waits until the game's frame rate allows the next frame; returns how long it waited.
  std::chrono::steady_clock::duration Pace();
  void RaisePaused(bool paused);

  SDL_Window* m_Window = nullptr;
  void* m_Context = nullptr;
  Renderer m_Renderer;
  FrameLoop m_Loop;
  std::optional<float> m_FixedStep;
  std::optional<int> m_FixedWorldScale;
  AutomaticWorldScale m_AutomaticWorldScale;
  bool m_LastFrameDrawn = false;
  std::string m_CapturePath;
  bool m_Quit = false;
  bool m_SkipDrawing = false;
  bool m_Minimised = false;
  bool m_FocusLost = false;
  bool m_PauseRaised = false;  // onPausedChanged last said paused
  bool m_Vsync = false;
  int m_Frames = 0;
  int m_WindowWidth = 0;
  int m_WindowHeight = 0;
  int m_WindowedWidth = 0;  // the window's size before it went fullscreen
  int m_WindowedHeight = 0;
  int m_DrawableWidth = 0;
  int m_DrawableHeight = 0;
  long long m_Finger = -1;  // the touch finger that acts as the pointer; -1: none
  std::chrono::steady_clock::time_point m_LastFrame;
  bool m_ClockRunning = false;
};

}  // namespace engine
