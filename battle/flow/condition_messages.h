#pragma once

namespace net {
class Dispatcher;
}  // namespace net

// The mission conditions of major 86: 86/3 (the conditions), 86/7 (more of
// them) and 86/8 (one withdrawn), handed to the battle field while one
// exists and dropped otherwise.
void RegisterConditionMessages(net::Dispatcher& handlers);
