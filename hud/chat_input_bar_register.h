#pragma once

namespace net {
class Composer;
}
namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The chat requests 2/1 to 2/7: the text (and whisper partner) of the chat
// input bar in use.
void RegisterChatRequests(net::Composer& Builders);
// The two chat input bars of the window table (TFq_InputBar, THv_InputBar).
void RegisterWindowClasses_inputBar(registration::WindowRegistry& Factories);
// Both bars are reset on entering the world.
void RegisterInputBar(registration::StepRegistry& Entry);
// The game screen's bar hides its extra button on the way back to the
// server list.
void RegisterInputBarReturn(registration::StepRegistry& Return);
