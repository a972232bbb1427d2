#pragma once

// Whether the game window is minimised. Every drawing primitive tests this, so
// it is a plain load of a cached flag; the display's event pump keeps it
// current and headless runs set it directly.
namespace platform {
namespace detail {
extern bool g_AppMinimised;
}
inline bool IsAppMinimised() {
  return detail::g_AppMinimised;
}
void SetAppMinimised(bool minimised);
}  // namespace platform

// The name the drawing code uses.
inline bool IsAppMinimised() {
  return platform::IsAppMinimised();
}
