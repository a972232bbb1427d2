/*
 * Connects the chat input bars to the request builders, the window table and the steps for
 * entering and leaving the world. A request takes its text from the bar in use when it is built,
 * so OutText must be filled before then, and a channel that is switched off adds nothing.
 */
#include "hud/chat_input_bar_register.h"

#include <string>

#include "actors/speech_bubble.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_messages.h"
#include "net/composer.h"
#include "platform/registration.h"
#include "player/player.h"

namespace {

constexpr const char* kRequestOwner = "chat input bar";

// The channel window's switch a request needs, and the refusal when it is
// off; the game-master and alliance lines need none.
bool SwitchOn(uint8_t Minor) {
  // Minors without a case keep on as true. Each case that can turn it off also sets refusal, so no
  // null text reaches ShowTimedMessage.
  const TChatChannelSwitches& s = ChatChannelSwitches();
  const char* refusal = nullptr;
  bool on = true;
  switch (Minor) {
    case 1:
      on = s.World, refusal = "Your World chat is off";
      break;
    case 2:
      on = s.Local, refusal = "Your Local chat is off";
      break;
    case 3:
      on = s.Whisper, refusal = "Your Whisper chat is off";
      break;
    case 5:
      on = s.Team, refusal = "Your Team chat is off";
      break;
    case 6:
      on = s.Guild, refusal =
                        "\xB1\x7A\xC3\xF6\xB3\xAC\xB2\xD5\xC0\x57\xA1\x41\xB5\x4C\xAA\x6B\xB2\xD5"
                        "\xC0\x57\xB5\x6F\xB8\xDC";
      break;
    default:
      break;
  }
  if (!on) ShowTimedMessage(refusal, 2000);
  return on;
}

void BuildChatRequest(uint8_t Minor, uint32_t, net::BodyList& Out) {
  const TChatBarRules* bar = ChatInUse().Bar;
  // SwitchOn is tested last because it shows the refusal; a missing bar or a minor outside 1 to 7
  // ends quietly.
  if (!bar || Minor < 1 || Minor > 7 || !SwitchOn(Minor)) return;
  net::Body body(2, Minor);
  // Only a whisper carries the partner's id, and it has to stand before the text.
  if (Minor == 3) body.u32(bar->WhisperTarget);
  body.bytes(bar->OutText);
  Out.add(body);
  // Whispers and minors 4 and 7 show no bubble over the player.
  const bool bubble = Minor == 1 || Minor == 2 || Minor == 5 || Minor == 6;
  if (bubble && LocalPlayer) ShowChatBubble(LocalPlayer->Id, bar->OutText);
}

}  // namespace

void RegisterChatRequests(net::Composer& Builders) {
  Builders.on(2, {1, 2, 3, 4, 5, 6, 7}, BuildChatRequest, kRequestOwner);
}

void RegisterWindowClasses_inputBar(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_InputBar", registration::WindowClass<TFq_InputBar>("hud", {&InputBar}));
  Factories.AddWindow("THv_InputBar",
                      registration::WindowClass<THv_InputBar>("hud", {&DetachedInputBar}));
}

void RegisterInputBar(registration::StepRegistry& Entry) {
  Entry.Register("InputBar", [] {
    // The global is read when the step runs, not when it is registered, so the bar may be created
    // later or be absent.
    if (!InputBar) return;
    InputBar->Reset();
    InputBar->Show();
  });
  Entry.Register("HvInputBar", [] {
    if (DetachedInputBar) DetachedInputBar->Reset();
  });
}

void RegisterInputBarReturn(registration::StepRegistry& Return) {
  Return.Register("InputBarExtra", [] {
    if (InputBar) InputBar->SetExtraButtonShown(false);
  });
}
