#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The account messages of the main interface: the password change (35/1),
// the top-up (35/3, 35/6, 35/11, 35/255), the web link (35/9 and 35/1 result
// 9), the deletion answer's settings-file step (35/2) and the cafe number
// (55/1's window). Bodies with passwords and card numbers are sent marked
// sensitive, so no log ever holds them.

// The character slot the client asked to delete (35/2); the answer removes
// local files only for that slot. 0: none asked.
void NoteCharacterDeletionAsked(uint8_t Slot);

// The settings window's twelfth command: refused on the interserver, else
// 35/9.
void RequestPaymentPage();

// 35/1 result 9 from the minor on: two 32-bit lengths and the two texts;
// the second is opened when both are filled and it is an https address.
// False when nothing was opened (lengths past the body included).
bool OpenServerWebPage(std::string_view Payload);

void RegisterAccountMessages(net::Dispatcher& handlers, net::Composer& builders);
