#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The adoption tickets: using one asks which of its two or three pets to
// adopt and sends the choice (94/19). Never shown; it only keeps the
// request.
class TPetTicket : public TFq_FixedForm {
 public:
  TPetTicket();
  ~TPetTicket() override;

  std::string RequestText;  // the 94/19 body after its minor

  // True for the six tickets (after asking), false for any other item.
  bool UseTicket(uint16_t ItemId, uint8_t Slot);
  void SendChoice(int32_t Index);
  // 104/16: [result]; a body without it reads 0.
  static void RevAdoptResult(std::string_view Payload);
};

extern TPetTicket* PetTicket;

void RegisterPetTicketWindow(registration::WindowRegistry& Factories);
// 94/19 out, 104/16 in.
void RegisterPetTicketMessages(net::Dispatcher& Handlers, net::Composer& Builders);
