/*
 * Wires message major 33 to the settings and channel windows, with every handler and builder
 * registered under one owner tag. Incoming 33/1 turns a reason byte into a timed message, and
 * incoming 33/2 pushes stored bytes into the windows. Outgoing bodies read the windows when a
 * builder runs, so a switch must be changed before its request is composed.
 */
#include "hud/option_messages.h"

#include <array>

#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/channel_forms.h"
#include "hud/system_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"

namespace {

constexpr const char* kOptionOwner = "option switches";
constexpr int32_t kRefusalMs = 2000;

// The settings window's switch positions the server keeps.
constexpr size_t kPkSwitch = 1;
constexpr size_t kJoinSwitch = 2;
constexpr size_t kThirdSwitch = 6;

// Without a settings window a switch is reported as on.
uint8_t SwitchState(size_t Position) {
  return SystemForm ? SystemForm->Switches[Position] : uint8_t(1);
}

void RecvRefusal(std::string_view payload) {
  net::Reader r(payload);
  // A reason without a text shows nothing, yet the cursor is still reset below.
  if (const char* text = RefusalText(r.u8())) ShowTimedMessage(text, kRefusalMs);
  if (MouseInfo) MouseInfo->SetCursorKind(0);
}

// Each value takes effect as it is read, so a short body keeps the switches
// read before its end.
void RecvStoredSwitches(std::string_view payload) {
  net::Reader r(payload);
  for (const size_t position : {kPkSwitch, kJoinSwitch, kThirdSwitch}) {
    // Read even when there is no window, so that the channel bits after the three switches stay in
    // step.
    const uint8_t value = r.u8();
    // Through the window, so its button shows the state too.
    if (SystemForm) SystemForm->SetSwitch(uint8_t(position), value);
  }
  SetChannelBits(r.u8());
}

// The position is captured by value because the builder runs after this call has returned.
void AddSwitchRequest(net::Composer& builders, uint8_t minor, size_t position) {
  builders.on(
      33, minor,
      [position](uint8_t m, uint32_t, net::BodyList& out) {
        out.add(net::Body(33, m).u8(SwitchState(position)).take());
      },
      kOptionOwner);
}

}  // namespace

const char* RefusalText(uint8_t Reason) {
  // The reason is the index: 3 gives "Unable to watch event", while 0 and anything from 12 up give
  // null.
  static constexpr std::array<const char*, 12> kTexts = {
      nullptr,
      "Target's PK is off",
      "Target's join is off",
      "Unable to watch event",
      "Can't join battle",
      "City gate ally limit",
      "City gate guild limit",
      "Player in hotel",
      "Player busy",
      "Battle forbidden",
      "\xB9\xEF\xA4\xE8\xA4\x77\xA6\xB3\xAD\x78\xB9\xCE\xB5\x4C\xAA\x6B\xA5\x5B\xA4\x4A",
      "\xAD\x78\xB9\xCE\xA4\x48\xBC\xC6\xA4\x77\xBA\xA1\xB5\x4C\xAA\x6B\xA5\x5B\xA4\x4A",
  };
  return Reason < kTexts.size() ? kTexts[Reason] : nullptr;
}

void RegisterOptionMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(33, 1, RecvRefusal, kOptionOwner);
  handlers.on(33, 2, RecvStoredSwitches, kOptionOwner);

  AddSwitchRequest(builders, 1, kPkSwitch);
  AddSwitchRequest(builders, 2, kJoinSwitch);
  AddSwitchRequest(builders, 4, kThirdSwitch);
  builders.on(
      33, 3,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(33, 3).u8(CommittedChannelBits()).take());
      },
      kOptionOwner);
}
