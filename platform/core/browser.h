#pragma once

// Whether this build runs in a web browser. The few places that behave differently there
// test it with `if constexpr`; calls into the page itself live in the *_browser.cpp files,
// which only the browser build compiles (their *_desktop.cpp twins serve the desktop).
#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif
