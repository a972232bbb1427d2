/*
 * Handles pet adoption tickets without showing a window of its own. UseTicket finds the ticket in
 * a fixed table, stores the bag slot in RequestText and asks the player for a pet; SendChoice
 * appends the answer and requests 94/19, whose builder copies RequestText into the body.
 * RevAdoptResult shows the server's refusals.
 */
#include "panels/pet_ticket.h"

#include <array>
#include <string>

#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"

TPetTicket* PetTicket = nullptr;

namespace {
namespace pet_ticket {

constexpr const char* kOwner = "pet adoption tickets";
// Big5: "the one with higher agility" and "choose the pet to adopt".
constexpr const char kAgileText[] = "\xb1\xd3\xb1\xb6\xab\xd7\xb8\xfb\xb0\xaa\xaa\xba";
constexpr const char kChooseTitle[] =
    "\xbd\xd0\xbf\xef\xbe\xdc\xad\x6e\xa6\xac\xbe\x69\xaa\xba\xc3\x64\xaa\xab";

// The order of Pets is part of the protocol: it sets the order of the choice lines, and SendChoice
// sends the line's position, not the pet's number.
struct Ticket {
  uint16_t Item;
  std::array<uint16_t, 3> Pets;  // 0: no third line
};
constexpr Ticket kTickets[] = {
    {30457, {20362, 20363, 0}}, {30501, {20499, 20500, 0}},     {30620, {20621, 20622, 0}},
    {30625, {20623, 20624, 0}}, {30795, {15511, 15512, 15513}}, {30878, {15594, 15595, 15596}},
};

std::string NameOf(uint16_t npc) {
  return NpcTable ? NpcTable->GetName(npc) : std::string();
}

}  // namespace pet_ticket
}  // namespace

TPetTicket::TPetTicket() {
  ClassTag = "TPetTicket";
  Visible = false;
}

TPetTicket::~TPetTicket() {
  if (PetTicket == this) PetTicket = nullptr;
}

bool TPetTicket::UseTicket(uint16_t ItemId, uint8_t Slot) {
  using namespace pet_ticket;
  if (ItemId == 0 || Slot == 0) return false;
  // Drops a request left over from an earlier question the player did not answer.
  RequestText.clear();
  for (const Ticket& t : kTickets) {
    if (t.Item != ItemId) continue;
    RequestText = std::string(1, char(Slot));
    std::string choices =
        "higher ATK" + NameOf(t.Pets[0]) + "\r" + "higher MATK" + NameOf(t.Pets[1]);
    // A third line appears only for tickets with a third pet: 30795 offers three lines, 30457 two.
    if (t.Pets[2] != 0) choices += "\r" + std::string(kAgileText) + NameOf(t.Pets[2]);
    if (MsgBox)
      MsgBox->AskChoice(
          kChooseTitle, choices, [this](int32_t index) { SendChoice(index); }, nullptr, false,
          false);
    return true;
  }
  return false;
}

void TPetTicket::SendChoice(int32_t Index) {
  // Appends to the slot byte, so it must run once per UseTicket. Slot 7 with index 1 gives the two
  // bytes 7 and 2.
  RequestText += char(uint8_t(Index + 1));
  if (FConnect) FConnect->Send(94, 19, 0);
}

void TPetTicket::RevAdoptResult(std::string_view Payload) {
  // The result is the second byte; a shorter payload counts as 0, and values other than 1 and 2
  // show nothing.
  const uint8_t result = Payload.size() >= 2 ? uint8_t(Payload[1]) : 0;
  if (result == 1) ShowTimedMessage("Identical pet in team or at partner keeper", 1'500);
  if (result == 2) ShowTimedMessage("Team is full", 1'500);
}

void RegisterPetTicketWindow(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPetTicket", registration::WindowClass<TPetTicket>("panels", {&PetTicket}));
}

void RegisterPetTicketMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(
      94, 19,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(94, 19);
        body.bytes(PetTicket ? PetTicket->RequestText : std::string());
        out.add(body);
      },
      pet_ticket::kOwner);
  Handlers.on(104, 16, TPetTicket::RevAdoptResult, pet_ticket::kOwner);
}
