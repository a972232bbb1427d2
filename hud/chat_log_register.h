#pragma once

namespace registration {
class WindowRegistry;
}
namespace shell {
struct ShellHooks;
}  // namespace shell

// The chat log windows of the window table (TTalkMsgForm, TWorldMsgForm).
void RegisterWindowClasses_chatLog(registration::WindowRegistry& Factories);
// The chat logs' rows of the world entry (layout loaded, logs cleared), the
// entry's chat line and the layout saved at tear-down.
void RegisterChatLog(shell::ShellHooks& Hooks);
