/*
 * Turns a server reply into one line of text and shows it for two seconds. InterserverReply reads
 * three bytes in order and hands the last two to InterserverVerdictText, which tests the pair for
 * success first and otherwise joins a reason from each code. Nothing is kept between replies.
 */
#include "features/travel/interserver_reply.h"

#include "gui/boxes/talk_msg_form.h"
#include "net/field_reader.h"

namespace {
namespace interserver_detail {

constexpr int32_t kVerdictMs = 2'000;
constexpr const char* kNotResponding = "Server not responding, try again";

// The codes count only as a pair: 1 or 2 with 2 or 3, or exactly 0 with 7. So (1, 3) succeeds
// while (1, 7) fails.
bool Accepted(uint8_t a, uint8_t b) {
  return ((a == 1 || a == 2) && (b == 2 || b == 3)) || (a == 0 && b == 7);
}

std::string FirstReason(uint8_t a) {
  switch (a) {
    case 3:
      return ": Server is busy?";
    case 4:
      return ": Please login again";
    case 5:
      return std::string(":") + kNotResponding;
    case 7:
      return ": Interserver wasnt done";
    case 8:
      return ":Unable to connect, try again";
    case 10:
      return ": Cancel and reapply to interserver again";
    default:
      return {};
  }
}

std::string SecondReason(uint8_t b) {
  switch (b) {
    case 1:
      return ": Server is full";
    case 5:
      return ": Haven't logged off";
    case 6:
      return ":server lost player info";
    case 8:
      return std::string(":") + kNotResponding;
    default:
      return {};
  }
}

}  // namespace interserver_detail
}  // namespace

std::string InterserverVerdictText(uint8_t StatusA, uint8_t StatusB) {
  using namespace interserver_detail;
  if (Accepted(StatusA, StatusB)) return std::string("Intersrv") + " success";
  // Both reasons may appear: (3, 1) ends in ": Server is busy?: Server is full". Codes without a
  // text add nothing.
  return "Intrsrv down" + FirstReason(StatusA) + SecondReason(StatusB);
}

void InterserverReply(std::string_view Payload) {
  net::Reader r(Payload);
  r.u8();  // the target server: no server is an interserver, so nothing moves
  const uint8_t a = r.u8();
  const uint8_t b = r.u8();
  ShowTimedMessage(InterserverVerdictText(a, b), interserver_detail::kVerdictMs);
}
