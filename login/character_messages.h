#pragma once
#include <string>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Requests about the account's characters: deleting one (35/2).
void RegisterCharacterMessages(net::Dispatcher& handlers, net::Composer& builders);

// The texts the next 35/2 carries; the window that asks for them fills the
// record right before sending and wipes it right after.
struct TDeleteCharacterRequest {
  std::string Password;
  std::string SecondPassword;
};
TDeleteCharacterRequest& DeleteCharacterRequest();
// Zeroes both passwords and empties them.
void WipeDeleteCharacterRequest();
