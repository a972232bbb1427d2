#include "login/creation_messages.h"

#include <string_view>

#include "login/create_character.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/secret.h"

namespace {

constexpr uint8_t kCreationMajor = 9;
constexpr const char* kCreationOwner = "creation messages";

// The fields 9/1 and 9/3 share, up to the personality; the stats travel as
// Strength, Agility, Wisdom, Intelligence, Constitution.
net::Body CreationHead(uint8_t minor) {
  const TCreateCharacterRequest& q = CreateCharacterRequest();
  net::Body body(kCreationMajor, minor);
  body.u8(q.Model).u8(0).u8(q.Style).u8(q.StyleWord).u32(q.ColourCode1).u32(q.ColourCode2);
  body.u8(q.Element).u8(q.Stats[1]).u8(q.Stats[5]).u8(q.Stats[4]).u8(q.Stats[3]).u8(q.Stats[2]);
  body.u8(q.Personality);
  return body;
}

// The passwords only when the server asked for the password step; a text
// too long for its length byte raises RangeError and nothing is sent.
void BuildCreate(uint8_t, uint32_t, net::BodyList& out) {
  const TCreateCharacterRequest& q = CreateCharacterRequest();
  net::Body body = CreationHead(1);
  if (q.NoPasswordStep == 0) body.pstr(q.Password).pstr(q.SecondPassword);
  out.add(body, true);
}

void BuildNameCheck(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(kCreationMajor, 2);
  body.rest(CreateCharacterRequest().Name);
  out.add(body);
}

void BuildCreateWithTestAccount(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body = CreationHead(3);
  body.pstr(CreateCharacterRequest().SecondPassword);
  out.add(body, true);
}

// A body without its result byte raises before anything changes.
void RevNameCheck(std::string_view payload) {
  const uint8_t result = net::Reader(payload).u8();
  if (CreateCharacterForm) CreateCharacterForm->RevNameCheck(result);
}

}  // namespace

TCreateCharacterRequest& CreateCharacterRequest() {
  static TCreateCharacterRequest request;
  return request;
}

void WipeCreateCharacterRequest() {
  platform::WipeSecret(CreateCharacterRequest().Password);
  platform::WipeSecret(CreateCharacterRequest().SecondPassword);
}

void RegisterCreationMessages(net::Dispatcher& handlers, net::Composer& builders) {
  builders.on(kCreationMajor, 1, BuildCreate, kCreationOwner);
  builders.on(kCreationMajor, 2, BuildNameCheck, kCreationOwner);
  builders.on(kCreationMajor, 3, BuildCreateWithTestAccount, kCreationOwner);
  handlers.on(kCreationMajor, 3, RevNameCheck, kCreationOwner);
}
