#include "platform/render/windowed_driver.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include <SDL.h>
#include "platform/render/gl_context.h"

#include "platform/core/browser.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/render/render_error.h"
#include "platform/render/screenshot.h"

namespace engine {
namespace {

std::optional<KeyCode> GameKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_s:
      return KeyCode::S;
    case SDLK_h:
      return KeyCode::H;
    case SDLK_SPACE:
      return KeyCode::Space;
    default:
      return std::nullopt;
  }
}

// What frames are judged against when the game names no frame rate of its own.
constexpr float kWorldScaleFrameRate = 60;

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

WindowedDriver::WindowedDriver(const WindowOptions& options)
    : m_FixedWorldScale(options.worldScalePercent) {
  // SDL would fall back to drawing off screen: a game nobody sees is not a window.
  const bool chosenDriver = Set("SDL_VIDEODRIVER");
#ifdef __linux__
  if (!chosenDriver && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
    throw NoDisplayError(
        "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw NoDisplayError(std::string("no display to open a window on (") + SDL_GetError() + ")");
  const std::string videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!chosenDriver && (videoDriver == "offscreen" || videoDriver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw NoDisplayError("no display to open a window on (SDL found only its " + videoDriver +
                         " driver)");
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  RequestGlContext();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(options.width, 1), std::max(options.height, 1),
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m_Window) {
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw RenderError("cannot open the game window (" + error + ")");
  }
  m_Context = SDL_GL_CreateContext(m_Window);
  if (!m_Context) {
    std::string error = SDL_GetError();
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw RenderError("no OpenGL 3.3 core context (" + error + ")");
  }
  SDL_GL_MakeCurrent(m_Window, m_Context);
  if (const std::string shortfall = GlContextShortfall(); !shortfall.empty()) {
    SDL_GL_DeleteContext(m_Context);
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw RenderError("no OpenGL 3.3 core context (" + shortfall + ")");
  }
  m_Vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  UpdateSizes();
  m_Loop.SetRenderer([this] {
    if (m_SkipDrawing)
      return;
    // Pictures for people to look at are taken at full quality.
    m_Renderer.Render(m_DrawableWidth, m_DrawableHeight,
                      m_CapturePath.empty() ? worldScalePercent() : kFullWorldScalePercent);
    if (!m_CapturePath.empty()) {
      std::string path = std::move(m_CapturePath);
      m_CapturePath.clear();
      SaveScreenshot(path, m_Renderer.viewport());
    }
  });
}

WindowedDriver::~WindowedDriver() {
  // Passes hold GL objects: they go while the context still exists.
  m_Renderer.Release();
  SDL_GL_DeleteContext(m_Context);
  SDL_DestroyWindow(m_Window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowedDriver::UseFixedStep(float step) {
  m_FixedStep = step;
  // Scripted frames run as fast as they can be drawn.
  if (m_Vsync)
    SDL_GL_SetSwapInterval(0);
  m_Vsync = false;
  m_Minimised = m_FocusLost = false;
}

int WindowedDriver::worldScalePercent() const {
  return m_FixedWorldScale.value_or(m_AutomaticWorldScale.percent());
}

PixelRect WindowedDriver::gameViewport() const {
  return GameViewport(m_DrawableWidth, m_DrawableHeight);
}

void WindowedDriver::UpdateSizes() {
  SDL_GetWindowSize(m_Window, &m_WindowWidth, &m_WindowHeight);
  SDL_GL_GetDrawableSize(m_Window, &m_DrawableWidth, &m_DrawableHeight);
  const PixelRect view = gameViewport();
  if (view.width > 0 && view.height > 0) {
    Screen::width = view.width;
    Screen::height = view.height;
  }
}

Vector2 WindowedDriver::WindowPointToGame(float x, float y) const {
  // Events come in window units, the game view is in drawable pixels (they differ on HiDPI).
  const float scaleX = m_WindowWidth > 0 ? static_cast<float>(m_DrawableWidth) / m_WindowWidth : 1;
  const float scaleY =
      m_WindowHeight > 0 ? static_cast<float>(m_DrawableHeight) / m_WindowHeight : 1;
  return WindowToGamePoint(x * scaleX, y * scaleY, m_DrawableWidth, m_DrawableHeight);
}

void WindowedDriver::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!fullscreen)
    SDL_GetWindowSize(m_Window, &m_WindowedWidth, &m_WindowedHeight);
  SDL_SetWindowFullscreen(m_Window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Without a window manager (or with one that forgets) nobody gives the old size back.
  if (fullscreen)
    SDL_SetWindowSize(m_Window, m_WindowedWidth, m_WindowedHeight);
  UpdateSizes();
}

void WindowedDriver::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      m_Quit = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateSizes();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          m_Minimised = !m_FixedStep;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          m_Minimised = false;
          UpdateSizes();
          break;
        // A page waits while it is hidden (another tab, the phone's home screen); the
        // page losing focus to the address bar or a console is no reason to.
        case SDL_WINDOWEVENT_HIDDEN:
          if constexpr (kInBrowser)
            m_Minimised = !m_FixedStep;
          break;
        case SDL_WINDOWEVENT_SHOWN:
          if constexpr (kInBrowser)
            m_Minimised = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          m_FocusLost = !m_FixedStep && !kInBrowser;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          m_FocusLost = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          m_Quit = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      // A page has no window to close: Esc would only leave it dead.
      if (event.key.keysym.sym == SDLK_ESCAPE && !kInBrowser) {
        m_Quit = true;
      } else if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        ToggleFullscreen();
      } else if (auto key = GameKey(event.key.keysym.sym); key && !event.key.repeat) {
        Input::QueueKeyDown(*key);
      }
      break;
    case SDL_KEYUP:
      if (auto key = GameKey(event.key.keysym.sym))
        Input::QueueKeyUp(*key);
      break;
    // The mouse is the finger; SDL's mouse events made from touches are dropped (the touch
    // events below already count), so a tap counts once.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        Input::QueuePointerDown(WindowPointToGame(static_cast<float>(event.button.x),
                                                  static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        Input::QueuePointerUp(WindowPointToGame(static_cast<float>(event.button.x),
                                                static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        Input::QueuePointerMove(WindowPointToGame(static_cast<float>(event.motion.x),
                                                  static_cast<float>(event.motion.y)));
      break;
    // The first finger down is the pointer until it lifts.
    case SDL_FINGERDOWN:
      if (m_Finger < 0) {
        m_Finger = static_cast<long long>(event.tfinger.fingerId);
        Input::QueuePointerDown(
            WindowPointToGame(event.tfinger.x * m_WindowWidth, event.tfinger.y * m_WindowHeight));
      }
      break;
    case SDL_FINGERMOTION:
      if (static_cast<long long>(event.tfinger.fingerId) == m_Finger)
        Input::QueuePointerMove(
            WindowPointToGame(event.tfinger.x * m_WindowWidth, event.tfinger.y * m_WindowHeight));
      break;
    case SDL_FINGERUP:
      if (static_cast<long long>(event.tfinger.fingerId) == m_Finger) {
        m_Finger = -1;
        Input::QueuePointerUp(
            WindowPointToGame(event.tfinger.x * m_WindowWidth, event.tfinger.y * m_WindowHeight));
      }
      break;
    default:
      break;
  }
}

std::chrono::steady_clock::duration WindowedDriver::Pace() {
  // The swap waits for the display when vsync works; the game's frame rate also caps the
  // loop, so a display that does not wait (or a faster one) never spins it.
  // The browser paces the page's frames itself, and a page must never sleep.
  if (kInBrowser || m_FixedStep || Application::targetFrameRate <= 0 || !m_ClockRunning)
    return {};
  // With vsync a little early, so that the wait never makes the swap miss its vblank.
  const double share = m_Vsync ? 0.9 : 1.0;
  const auto period = std::chrono::duration<double>(share / Application::targetFrameRate);
  const auto before = std::chrono::steady_clock::now();
  std::this_thread::sleep_until(
      m_LastFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(period));
  return std::chrono::steady_clock::now() - before;
}

void WindowedDriver::CaptureNow(const std::string& pngPath) {
  m_Renderer.Render(m_DrawableWidth, m_DrawableHeight, kFullWorldScalePercent);
  SaveScreenshot(pngPath, m_Renderer.viewport());
}

void WindowedDriver::RaisePaused(bool paused) {
  if (paused == m_PauseRaised)
    return;
  m_PauseRaised = paused;
  onPausedChanged.Raise(paused);
}

bool WindowedDriver::RunFrame() {
  SDL_Event event;
  while (SDL_PollEvent(&event))
    HandleEvent(event);
  if (paused()) {
    RaisePaused(true);
    if constexpr (kInBrowser) {
      // The page calls every frame and must get control back at once: a paused frame only
      // stops the clock, so the game resumes where it was.
      m_ClockRunning = false;
      return !m_Quit;
    }
    while (paused() && !m_Quit) {
      // Waiting: the clock stops, so the game resumes where it was (no long frame).
      m_ClockRunning = false;
      if (SDL_WaitEventTimeout(&event, 250))
        HandleEvent(event);
    }
  }
  RaisePaused(false);
  if (m_Quit)
    return false;
  const auto waited = Pace();
  const auto now = std::chrono::steady_clock::now();
  float step = m_FixedStep.value_or(1.0f / 60.0f);
  if (!m_FixedStep && m_ClockRunning)
    step = std::chrono::duration<float>(now - m_LastFrame).count();
  if (!m_FixedWorldScale && m_ClockRunning && m_LastFrameDrawn) {
    const float rate = Application::targetFrameRate > 0
                           ? static_cast<float>(Application::targetFrameRate)
                           : kWorldScaleFrameRate;
    m_AutomaticWorldScale.AddFrame(std::chrono::duration<float>(now - m_LastFrame - waited).count(),
                                   1.0f / rate);
  }
  m_LastFrame = now;
  m_ClockRunning = true;
  m_Loop.Frame(step);
  ++m_Frames;
  m_LastFrameDrawn = !m_SkipDrawing;
  if (!m_SkipDrawing)
    SDL_GL_SwapWindow(m_Window);
  return true;
}

}  // namespace engine
