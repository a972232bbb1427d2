// The login road's messages: the first input byte picks what runs. A reply
// of major 1 or 63 (the rest is the body from the minor on) with every
// window and hook present (the program's own wiring, the real server-info
// handler among it) and a reconnect waiting, or a login request built from
// typed account and password text (split at the first 0 byte). Nothing
// may read or write outside a buffer; failures are logged and survived.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/message_families.h"
#include "data/item_table.h"
#include "fuzz/net_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/system_form.h"
#include "hud/will_close_form.h"
#include "login/login_messages.h"
#include "login/login_replies.h"
#include "login/login_windows.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

namespace {

struct World : NetFuzzWorld {
  TFq_IDPassored login;
  TFq_SelectCharacter characters;
  TFq_TalkMsgFormPlus timed;
  TFq_SelectServer selectServer;

  World() {
    IDPassoredForm = &login;
    // The server-info reply reads the chosen row of the server list.
    SelectServerForm = &selectServer;
    selectServer.Rows.ShownGroup = 1;
    selectServer.Rows.ChosenServer = 2;
    SelectCharacterForm = &characters;
    TimedMsgBox = &timed;
    ItemFileSize = 123'456;
    system.ReconnectState = 2;
    LoginAccount().ReconnectSlot = 2;
    SetLoginMaskSource([] { return uint8_t(0x5A); });
    TLoginReplyLinks& hooks = LoginReplyLinks();
    hooks.PlayerLeft = [](uint32_t) {};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const uint8_t mode = data[0];
  if (mode < 2) {
    std::string body(1, char(mode == 0 ? 1 : 63));
    body.append(input);
    world.connect.DispatchBody(body);
  } else {
    const size_t split = input.find('\0');
    world.login.AccountText = std::string(input.substr(0, split));
    world.login.PasswordText =
        split == std::string_view::npos ? std::string() : std::string(input.substr(split + 1));
    try {
      world.connect.Send(63, mode % 2 == 0 ? 1 : 4, 0);
    } catch (const net::RangeError&) {
      // A field too long for its length byte: nothing queued.
    }
  }
  world.Reset();
  return 0;
}
