/*
 * Stores the cached minimised flag that the inline getters read.
 */
#include "platform/app_state.h"

namespace platform {
namespace detail {
bool g_AppMinimised = false;
}
void SetAppMinimised(bool minimised) {
  detail::g_AppMinimised = minimised;
}
}  // namespace platform
