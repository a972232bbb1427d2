// Major 85, both ways: the instance windows' replies and the requests they
// send.
#include <string>
#include <string_view>

#include "features/travel/create_dup_mis_form.h"
#include "features/travel/dup_detail_form.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/dup_order_list.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"

namespace dup_mis_messages {

constexpr const char* kOwner = "instance windows";
constexpr uint8_t kMajor = 85;

// The handler is a template argument, so each use yields a plain function that captures nothing.
// The window is looked up when the reply arrives; while there is none, the reply is dropped and
// nothing of it is kept for later.
template <void (TDupMisForm::*Handler)(std::string_view)>
void ToDupMisForm(std::string_view payload) {
  if (DupMisForm) (DupMisForm->*Handler)(payload);
}

template <void (TDupDetailForm::*Handler)(std::string_view)>
void ToDetailForm(std::string_view payload) {
  if (DupDetailForm) (DupDetailForm->*Handler)(payload);
}

void RecvCantLeave(std::string_view payload) {
  net::Reader r(payload);
  const std::string name = r.pstr();
  ShowTimedMessage("Player:" + name + " Cant leave when joining", 2000);
}

void RecvLeaveTeam(std::string_view) {
  ShowTimedMessage("Leave team to join inst", 2000);
}

// One builder serves the requests without fields, so the minor comes from the call here, while the
// builders below write their own number.
void BuildPlain(uint8_t minor, uint32_t, net::BodyList& out) {
  out.add(net::Body(kMajor, minor).take());
}

// The page is read when the body is built, so a caller has to store the wanted page before it
// sends minor 2. With QueuePage at 3 the one field is 3; without the window it is 0.
void BuildQueuePage(uint8_t, uint32_t, net::BodyList& out) {
  out.add(net::Body(kMajor, 2).u8(DupMisForm ? DupMisForm->QueuePage : 0).take());
}

// Nothing goes out without the creation window's prepared body.
void BuildCreate(uint8_t, uint32_t, net::BodyList& out) {
  if (!CreateDupMisForm || CreateDupMisForm->RequestText.empty()) return;
  out.add(net::Body(kMajor, 3).bytes(CreateDupMisForm->RequestText).take());
}

void BuildRowRequest(uint8_t, uint32_t, net::BodyList& out) {
  // EncodedRoom goes out byte for byte, so it must already be in wire form. While it is empty
  // nothing is added to the list, as with the creation request.
  if (!DupMisForm || !DupMisForm->QueueList || DupMisForm->QueueList->EncodedRoom.empty()) return;
  out.add(net::Body(kMajor, 4).bytes(DupMisForm->QueueList->EncodedRoom).take());
}

// The room joined is the one the detail window holds, not the selected queue row.
void BuildJoin(uint8_t, uint32_t, net::BodyList& out) {
  if (!DupDetailForm) return;
  out.add(net::Body(kMajor, 5).u16(DupDetailForm->Room).take());
}

// When RevMemberLeft sends this request, the page asked for is the one in MemberPage at that
// moment.
void BuildMemberPage(uint8_t, uint32_t, net::BodyList& out) {
  out.add(net::Body(kMajor, 11).u8(DupMisForm ? DupMisForm->MemberPage : 0).take());
}

// Room and target are both read at build time, so KickTarget must be set before the send and left
// alone until then.
void BuildKick(uint8_t, uint32_t, net::BodyList& out) {
  if (!DupMisForm) return;
  out.add(
      net::Body(kMajor, 13).u16(DupMisForm->RoomStatus.Room).u32(DupMisForm->KickTarget).take());
}

}  // namespace dup_mis_messages

// Replies and requests number their minors separately: reply 11 closes a room, while request 11
// asks for a member page. A new minor therefore has to be entered in the right block, and a
// reply's handler must read its fields in wire order.
void RegisterDupMisMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace m = dup_mis_messages;
  constexpr uint8_t k = m::kMajor;
  Handlers.on(k, 1, m::ToDupMisForm<&TDupMisForm::RevRoomList>, m::kOwner);
  Handlers.on(k, 2, m::ToDupMisForm<&TDupMisForm::RevResult>, m::kOwner);
  Handlers.on(k, 3, m::ToDetailForm<&TDupDetailForm::RevJoinResult>, m::kOwner);
  Handlers.on(k, 4, m::ToDetailForm<&TDupDetailForm::RevRoomDetails>, m::kOwner);
  Handlers.on(k, 5, m::ToDupMisForm<&TDupMisForm::RevRoomState>, m::kOwner);
  Handlers.on(k, 6, m::ToDupMisForm<&TDupMisForm::RevMemberList>, m::kOwner);
  Handlers.on(k, 7, m::ToDupMisForm<&TDupMisForm::RevMemberJoined>, m::kOwner);
  Handlers.on(k, 8, m::ToDupMisForm<&TDupMisForm::RevRoomAdded>, m::kOwner);
  Handlers.on(k, 9, m::ToDupMisForm<&TDupMisForm::RevTimer>, m::kOwner);
  Handlers.on(k, 10, m::ToDupMisForm<&TDupMisForm::RevObjectives>, m::kOwner);
  Handlers.on(k, 11, m::ToDupMisForm<&TDupMisForm::RevRoomClosed>, m::kOwner);
  Handlers.on(k, 12, m::ToDupMisForm<&TDupMisForm::RevMemberLeft>, m::kOwner);
  Handlers.on(k, 13, m::ToDupMisForm<&TDupMisForm::RevStartCount>, m::kOwner);
  Handlers.on(k, 14, m::RecvCantLeave, m::kOwner);
  Handlers.on(k, 15, m::RecvLeaveTeam, m::kOwner);
  Handlers.on(k, 20, m::ToDupMisForm<&TDupMisForm::RevHiddenInstances>, m::kOwner);

  Builders.on(k, {1, 6, 7, 9, 10}, m::BuildPlain, m::kOwner);
  Builders.on(k, 2, m::BuildQueuePage, m::kOwner);
  Builders.on(k, 3, m::BuildCreate, m::kOwner);
  Builders.on(k, 4, m::BuildRowRequest, m::kOwner);
  Builders.on(k, 5, m::BuildJoin, m::kOwner);
  Builders.on(k, 11, m::BuildMemberPage, m::kOwner);
  Builders.on(k, 13, m::BuildKick, m::kOwner);
}
