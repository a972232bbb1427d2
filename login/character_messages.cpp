#include "login/character_messages.h"

#include <algorithm>
#include <cstdint>

#include "hud/account/account_messages.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/secret.h"

namespace {

constexpr const char* kCharacterOwner = "character messages";

// u8 slot, pstr password, pstr second password; a password too long for its
// length byte raises RangeError and nothing is sent.
void BuildDeleteCharacter(uint8_t, uint32_t slot, net::BodyList& out) {
  if (slot > 255) return;
  const TDeleteCharacterRequest& request = DeleteCharacterRequest();
  net::Body body(35, 2);
  body.u8(uint8_t(slot)).pstr(request.Password).pstr(request.SecondPassword);
  out.add(body, true);
  // The answer deletes local files only for the slot asked here.
  NoteCharacterDeletionAsked(uint8_t(slot));
}

}  // namespace

TDeleteCharacterRequest& DeleteCharacterRequest() {
  static TDeleteCharacterRequest request;
  return request;
}

void WipeDeleteCharacterRequest() {
  platform::WipeSecret(DeleteCharacterRequest().Password);
  platform::WipeSecret(DeleteCharacterRequest().SecondPassword);
}

void RegisterCharacterMessages(net::Dispatcher&, net::Composer& builders) {
  builders.on(35, 2, BuildDeleteCharacter, kCharacterOwner);
}
