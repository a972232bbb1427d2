#pragma once

namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The chat log windows of the window table (TTalkMsgForm, TWorldMsgForm).
void RegisterWindowClasses_chatLog(registration::WindowRegistry& Factories);
// The chat logs' rows of the world entry: layout loaded, logs cleared.
void RegisterChatLog(registration::StepRegistry& Entry);
// The chat logs' rows of the return to the server list: layouts saved, logs
// cleared, the detached chat window hidden.
void RegisterChatLogReturn(registration::StepRegistry& Return);
