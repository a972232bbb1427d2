// The extra bags' and the rented storage's rows of major 23.
#include "features/crafting/storage/extra_bag_messages.h"

#include <string>

#include "features/crafting/storage/extra_bag_form.h"
#include "features/crafting/storage/extra_pack_form.h"
#include "hud/chat_log.h"
#include "items/storage_window_links.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "player/player.h"

namespace {
namespace bag_messages {

// Turns the bags' staged bytes into outgoing bodies of major 23 and routes the replies back to the
// bag windows, the local player and the chat log. A builder finds its bag from the minor and
// copies RequestBytes as they stand, so a bag must fill them before it sends. Replies branch on a
// sub-code, then their fields are read in wire order and passed to the bag's Rev methods or stored
// in the player.
constexpr std::string_view kOwner = "features/crafting extra bags";

void ChatLine(const std::string& line) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, line, 0, 255, 0);
}

std::string DaysAndHours(uint32_t hours) {
  return std::to_string(hours / 24) + "Day " + std::to_string(hours % 24) + "hr ";
}

// Minor 141 gives bag 1 and 143 gives bag 3; when that bag does not exist, no body is added.
void BuildBagRequest(uint8_t minor, uint32_t op, net::BodyList& out) {
  TUw_Form* bag = ExtraBagForm(uint8_t(minor - 140));
  if (!bag) return;
  out.add(net::Body(23, minor).u8(uint8_t(op)).bytes(bag->RequestBytes));
}

}  // namespace bag_messages
}  // namespace

std::string RentedTimeText(uint32_t Hours) {
  // Both tests hold only for 0 hours; 49 hours gives "2Day 1hr " after the prefix.
  if (Hours / 24 == 0 && Hours % 24 == 0) return "In 1 hr";
  return "Ext. space time: " + bag_messages::DaysAndHours(Hours);
}

std::string RentedSpacesText(uint8_t Spaces, uint32_t Hours) {
  static constexpr const char* kSpaces[4] = {"Tent", "Hotel", "Keeper", "Garage"};
  std::string names;
  // Bit 0 is the tent and bit 3 the garage, so 5 gives "Tent,Keeper"; higher bits are ignored.
  for (int32_t bit = 0; bit < 4; ++bit) {
    if ((Spaces & (1u << bit)) == 0) continue;
    if (!names.empty()) names += ",";
    names += kSpaces[bit];
  }
  return names + " " + bag_messages::DaysAndHours(Hours);
}

void RevExtraBag(uint8_t Kind, std::string_view Payload) {
  TUw_Form* bag = ExtraBagForm(Kind);
  net::Reader r(Payload);
  const uint8_t sub = r.u8();
  if (!bag || sub == 0 || sub > 6) return;
  switch (sub) {
    case 1:
    case 5:
      return bag->RevSize(r.u8(), sub == 5);
    case 2:
      // Records start at byte 2 and the length is cut to whole four-byte records: 10 bytes give 9
      // / 4 * 4 = 8, two records.
      return bag->RevContents(Payload.substr(2, (Payload.size() - 1) / 4 * 4));
    case 3: {
      // Cell and id go into locals first because C++ does not fix the order in which call
      // arguments are evaluated.
      const uint8_t cell = r.u8();
      const uint16_t id = r.u16();
      return bag->RevCell(cell, id, r.u8());
    }
    case 4: {
      const uint8_t cell = r.u8();
      r.skip(1);
      return bag->RevRemove(cell, r.u8());
    }
    default: {
      const uint8_t from = r.u8();
      const uint8_t to = r.u8();
      const uint16_t id = r.u16();
      return bag->RevMove(from, to, id, r.u8());
    }
  }
}

void RevRentedStorage(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t sub = r.u8();
  if (!LocalPlayer) return;
  switch (sub) {
    case 1:
    case 2:
      // Whether the extra packs take items or only give them back.
      PackPutAllowed = sub == 1 ? 1 : 0;
      return;
    case 3:
    case 4:
      LocalPlayer->SecondExtension = sub == 3 ? 1 : 0;
      return;
    case 5: {
      const uint8_t spaces = r.u8();
      return bag_messages::ChatLine(RentedSpacesText(spaces, r.u32()));
    }
    case 6:
      return bag_messages::ChatLine("Ext. space period expired");
    case 7:
      return bag_messages::ChatLine(RentedTimeText(r.u32()));
    case 10:
      return bag_messages::ChatLine("Space contract expired");
    case 11:
      // BagSpace has to be stored first: ApplyPackCount reads it to choose the layout.
      LocalPlayer->BagSpace = r.u8();
      if (ExtraPackForm) ExtraPackForm->ApplyPackCount();
      return;
    default:
      return;
  }
}

void RegisterExtraBagMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace b = bag_messages;
  Builders.on(23, {141, 142, 143}, b::BuildBagRequest, b::kOwner);
  // Kinds 1..3 map to minors 245..247; each handler captures its own copy of the kind.
  for (uint8_t kind = 1; kind <= 3; ++kind)
    Handlers.on(
        23, uint8_t(244 + kind), [kind](std::string_view p) { RevExtraBag(kind, p); }, b::kOwner);
  for (const uint8_t sub : {1, 2, 3, 4, 5, 6, 7, 10, 11})
    Handlers.onSub(23, 136, sub, RevRentedStorage, b::kOwner);
}
