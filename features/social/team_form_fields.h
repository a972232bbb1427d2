#pragma once
#include <cstdint>
#include <string>

// The request fields of the team windows: the composer cases of majors 13,
// 15 and 19 read them, the windows (and the party model) write them. They
// live here, apart from the windows, so the requests work before those land.

// The team window's fields.
struct TeamFormFields {
  // The partner the window acts on: requests 19/1 (32 bits), 19/4, 19/5 and
  // 19/8 (16 bits).
  uint32_t SelectedPartnerId = 0;
  uint8_t SelectedSlot = 0;  // partner slot of requests 15/2 and 15/6
  // The old name while a rename is open; the new one while 15/6 is composed.
  std::string NameText;
  // The tail of 13/14 (own id, new leader id) and of 13/15 (answer byte, the
  // offer's two ids); empty while nothing is pending.
  std::string LeaderText;
  uint32_t ExpelId = 0;  // request 13/9
};
extern TeamFormFields TeamForm;

// The partner command menu that also serves the team requests: the actor
// slot of the player the last join or invite went to (or the map NPC of the
// recruit offer), and its open flag.
struct FNpcTeamMenuFields {
  int32_t Target = 0;
  uint8_t OpenFlag = 0;
  uint32_t PartnerId = 0;
};
extern FNpcTeamMenuFields FNpcTeamMenu;

// The box that asks whether to take a join request or an invitation (reply
// 13/1): its answer (1 accepted, 2 refused, 3 no answer in time) and the
// question's kind (1 invitation, 2 request to join, 0 none).
struct AskTeamMenuFields {
  uint8_t Answer = 0;
  uint8_t Kind = 0;
};
extern AskTeamMenuFields AskTeamMenu;

// The invitation box (reply 13/9): who invites, and the answer of 13/8.
struct InviteTeamMenuFields {
  uint32_t InviterId = 0;
  uint8_t Answer = 0;
};
extern InviteTeamMenuFields InviteTeamMenu;

// The ride confirmation: the pet slot whose partner its OK rides (15/4).
struct RidingMenuFields {
  int32_t Slot = 0;
};
extern RidingMenuFields RidingMenu;

// The inn window's follower order: the ten bytes of 15/20; nothing is sent
// while it is empty.
struct InnOrderFields {
  std::string FollowerOrderText;
};
extern InnOrderFields InnOrder;

// All of them back to their start.
void ResetTeamFormFields();
