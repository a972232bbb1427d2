/*
 * Lets the player send an event gift to someone online, picked from friends and guild members or
 * typed by name. The server starts it: RevGift receives kind 1, stores it in GiftKind and shows
 * the window, which rebuilds the name list. SendGift checks the target and fills RequestText
 * before calling the connection, because the registered builder copies that text into the message.
 * The server's answer comes back through RevGift as another kind.
 */
#include "panels/gift_form.h"

#include <algorithm>
#include <string>

#include "actors/map_npc.h"
#include "data/lookups.h"
#include "data/mark_table.h"
#include "features/guild/guild_members.h"
#include "features/social/friend_list.h"
#include "features/social/personal_profile.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

TGiftForm* GiftForm = nullptr;

namespace {
namespace gift_form {

constexpr const char* kOwner = "event gifts";
constexpr const char* kOffline = "Check same server and online";
constexpr const char* kLowLevel = "Cant gift, target below LV30";
constexpr const char* kSameGender = "Can't send to same gender";
constexpr int32_t kMinLevel = 30;

// Genders compare by the body type's low bit, which every list carries.
bool SameGender(uint8_t BodyType) {
  return LocalPlayer && SexBitOf(BodyType) == SexBitOf(LocalPlayer->BodyType);
}

// The flag bit a mark's word 258 names; 0 when the mark is unknown.
uint16_t MarkFlag(uint16_t Mark) {
  if (!MarkTable) return 0;
  const tables::RecordView r = MarkTable->RecordOf(Mark);
  return r.Empty() ? 0 : r.U16(258);
}

// The kWishMark bit must be set and the kSentMark bit still clear.
bool EventFlagsAllow() {
  if (!LocalPlayer) return false;
  return LocalPlayer->TestFlagBit(MarkFlag(TGiftForm::kWishMark)) != 0 &&
         LocalPlayer->TestFlagBit(MarkFlag(TGiftForm::kSentMark)) == 0;
}

// World slots count from 1, and 0 or less means the name was not found. The pointer stays owned by
// WorldPlayers, so use it at once and don't keep it.
const TWorldPlayer* OnlinePlayer(const std::string& Name) {
  if (!WHumManage) return nullptr;
  const int32_t slot = WHumManage->WorldSlotByName(Name);
  return slot > 0 ? WorldPlayers[size_t(slot)].get() : nullptr;
}

void ChangeBox(TFq_FixedButton* Box, uint8_t On) {
  if (Box) ChangePicture(*Box, On ? "btn_Check_1" : "btn_UnCheck_1");
}

}  // namespace gift_form
}  // namespace

TGiftForm::TGiftForm() {
  using namespace gift_form;
  ClassTag = "TGiftForm";
  SetPicture("Form_Gift", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  auto* small = NewActionButton(this, "Btn_Close_s_1", kWidth - 21, 3, 17, 17, [this] { Hide(); });
  small->SetHint("[ESC]");

  NameEditor = new TFq_Editor(this);
  NameEditor->SetPicture("editorBG", 64, 36, 86, 19, true, 0, 0, 50, 20);
  NameEditor->SetColor(0xFFFFFF);
  NameEditor->SetMaxLength(kNameBytes);
  NameEditor->AllowPaste = true;
  OkButton = NewActionButton(this, "Btn_Ok_2", 168, 33, 67, 25, [this] { SendGift(); });

  FriendsBox = NewActionButton(this, "btn_Check_1", 24, 70, 16, 16, [this] { ToggleFriends(); });
  GuildBox = NewActionButton(this, "btn_Check_1", 132, 70, 16, 16, [this] { ToggleGuild(); });

  NameList = new TFq_SelectText(this);
  NameList->SetBounds(33, 100, 186, 194);
  NameList->LineHeight = 26;
  NameList->TextLineStep = 26;
  NameList->SetColor(0xFFFFFF);
  NameList->OnItemClick = [this](int32_t line) { PickName(line); };

  PrevButton = NewActionButton(this, "Btn_ArrowL_1", 70, 312, 17, 27, [this] { PrevPage(); });
  NextButton = NewActionButton(this, "Btn_ArrowR_1", 166, 312, 17, 27, [this] { NextPage(); });
  CloseButton = NewActionButton(this, "Btn_Close_2", 93, 400, 67, 25, [this] { Hide(); });
  CloseButton->SetHint("[ESC]");
  for (TFq_FixedButton* b : {small, OkButton, CloseButton})
    b->CloseSound = true;
  Visible = false;
}

TGiftForm::~TGiftForm() {
  if (GiftForm == this) GiftForm = nullptr;
}

// The list is rebuilt on each showing because friends and guild members may have changed since the
// last one.
void TGiftForm::Show() {
  FillNames();
  TFq_FixedForm::Show();
}

// The counter "1/3" has 3 characters, so it starts 3 * 4 = 12 pixels left of the centre at 127,
// which is 115.
void TGiftForm::Paint() {
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  const std::string counter = std::to_string(Page) + "/" + std::to_string(PageCount);
  // Centred between the arrows, 8 pixels a character.
  const int32_t x = at.X + 127 - int32_t(counter.size()) * 4;
  Tju_Chinese::DrawText(x, at.Y + 318, 0, 0xFFFFFF, 0, 80, 16, counter);
}

// Rebuilds the list from the ticked sources and returns to page 1, since the old page may no
// longer exist. Both tables are read from index 1.
void TGiftForm::FillNames() {
  NameList->Clear();
  int32_t n = 0;
  // Someone who is both a friend and a guild member is listed once, from the friends, because they
  // are added first.
  const auto listed = [this](const std::string& name) { return NameList->IndexOf(name) >= 0; };
  if (ShowFriends == 1) {
    for (int32_t i = 1; i <= std::min(FriendCount, kFriendLimit); ++i) {
      const TFriendEntry& f = FriendTable[size_t(i)];
      if (f.Id == 0 || f.Name.empty() || listed(f.Name) || gift_form::SameGender(f.BodyType))
        continue;
      NameList->AddLine(f.Name, "", "0");
      ++n;
    }
  }
  if (ShowGuild == 1) {
    const uint32_t own = LocalPlayer ? LocalPlayer->Id : 0;
    for (int32_t i = 1; i <= GuildMemberSlotsInUse(); ++i) {
      const TGuildMemberRec& m = GuildMembers[size_t(i)];
      if (m.Name.empty() || listed(m.Name) || gift_form::SameGender(m.Look2)) continue;
      // Leaves out the player and guild records without an id.
      if (m.Id == own || m.Id == 0) continue;
      NameList->AddLine(m.Name, "", "0");
      ++n;
    }
  }
  Page = 1;
  // Rounds up, so a single name past a full page opens another. An empty list still has one page,
  // which keeps the counter at "1/1", and the limit of 255 fits the 8-bit field.
  PageCount = uint8_t(std::clamp(n / kLinesPerPage + (n % kLinesPerPage != 0 ? 1 : 0), 1, 255));
  ShowPage();
}

void TGiftForm::ShowPage() {
  NameList->SetTopIndex((Page - 1) * kLinesPerPage);
}

// The flag must change before FillNames, which reads it to choose the sources.
void TGiftForm::ToggleFriends() {
  ShowFriends = ShowFriends ? 0 : 1;
  FillNames();
  gift_form::ChangeBox(FriendsBox, ShowFriends);
}

void TGiftForm::ToggleGuild() {
  ShowGuild = ShowGuild ? 0 : 1;
  FillNames();
  gift_form::ChangeBox(GuildBox, ShowGuild);
}

// The subtraction is done in int, so page 1 gives 0 and is raised back to 1 before it is narrowed
// to 8 bits.
void TGiftForm::PrevPage() {
  Page = uint8_t(std::max(Page - 1, 1));
  ShowPage();
}

void TGiftForm::NextPage() {
  // Compared in int for the same reason: page 255 gives 256, which is cut to PageCount instead of
  // wrapping to 0.
  Page = uint8_t(std::min<int32_t>(Page + 1, PageCount));
  ShowPage();
}

// The list may hold people who are offline, so the name reaches the editor only if the player is
// found online now. Otherwise the editor keeps its text.
void TGiftForm::PickName(int32_t Line) {
  std::string name;
  if (!NameList->GetLine(Line, name)) return;
  if (gift_form::OnlinePlayer(name)) {
    NameEditor->SetText(name);
  } else {
    ShowTimedMessage(gift_form::kOffline, 1'500);
  }
}

// Works from the editor's text, so a typed name passes the same checks as a picked one. An empty
// name or the player's own is dropped without a message.
void TGiftForm::SendGift() {
  using namespace gift_form;
  const std::string name = NameEditor->Text;
  if (name.empty() || !LocalPlayer || name == LocalPlayer->Name) return;
  const TWorldPlayer* target = OnlinePlayer(name);
  if (!target) return ShowTimedMessage(kOffline, 2'000);
  if (EffectiveLevel(target->Look[kLookLevel], target->Look[kLookAdvanced]) < kMinLevel)
    return ShowTimedMessage(kLowLevel, 2'000);
  // Kind 0 means that the server has offered no gift yet.
  if (GiftKind == 0) return;
  // The gender and event flag rules belong to kind 1. Gender is checked again because a typed name
  // has not gone through the list's filter.
  if (GiftKind == 1) {
    if (SameGender(target->Look[kLookBody])) return ShowTimedMessage(kSameGender, 2'000);
    if (!EventFlagsAllow()) return;
  }
  TargetId = target->Id;
  // Five bytes: the target's id with its low byte first, then the kind. Id 0x01020304 with kind 1
  // is stored as 04 03 02 01 01.
  RequestText.assign(5, '\0');
  platform::StoreLE32(reinterpret_cast<uint8_t*>(RequestText.data()), TargetId);
  RequestText[4] = char(GiftKind);
  if (FConnect) FConnect->Send(94, 27, 0);
  Hide();
  // Clears the sign of the first map NPC with the id kCupidNpc as soon as the request is made,
  // without waiting for the server's answer. Entries may be null and start at 1.
  for (size_t s = 1; s <= kMaxMapNpcs; ++s) {
    TMapNpc* npc = MapNpcs[s].get();
    if (npc && npc->Id == kCupidNpc) {
      npc->SignNumber = 0;
      break;
    }
  }
}

// The first byte selects the case, and each case checks the remaining length before it reads more,
// so a short message is dropped without a notice.
void TGiftForm::RevGift(std::string_view Payload) {
  using namespace gift_form;
  net::Reader in(Payload);
  if (in.remaining() < 1) return;
  const uint8_t kind = in.u8();
  // Gives an empty name when there is no player manager, which leaves the brackets in the message
  // empty.
  const auto nameOf = [](uint32_t id) { return WHumManage ? WHumManage->NameById(id) : ""; };
  switch (kind) {
    case 1:
      GiftKind = 1;
      Show();
      break;
    case 2:
      if (in.remaining() < 4) return;
      ShowTimedMessage("Cupid sent Valentine wishes to [" + nameOf(in.u32()) + "]", 1'500);
      break;
    case 3:
      if (in.remaining() < 4) return;
      if (TalkMsgForm)
        TalkMsgForm->AddMessage(
            0, "Cupid filled [" + nameOf(in.u32()) + "] sent Happy Valentines Day blessing to you!",
            0, 255, 0);
      break;
    case 4: {
      if (in.remaining() < 1) return;
      const uint8_t code = in.u8();
      // The server's refusals use the same texts as the checks in SendGift, since a target can log
      // out after passing them. Any code not listed here, whatever its value, shows "Send failed".
      if (code == 1 || code == 3) return ShowTimedMessage(kOffline, 2'000);
      if (code == 6) return ShowTimedMessage(kLowLevel, 2'000);
      if (code == 7) return ShowTimedMessage(kSameGender, 2'000);
      ShowTimedMessage("Send failed", 1'500);
      break;
    }
    default:
      break;
  }
}

void RegisterGiftWindow(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGiftForm", registration::WindowClass<TGiftForm>("panels", {&GiftForm}));
}

void RegisterGiftMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(
      94, 27,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(94, 27);
        // The text already holds id and kind in wire order, so it is copied as it stands.
        body.bytes(GiftForm ? GiftForm->RequestText : std::string());
        out.add(body);
      },
      gift_form::kOwner);
  // The window pointer is looked up when a message arrives, and a message that comes while there
  // is no window is ignored.
  Handlers.on(
      104, 23, [](std::string_view payload) { GiftForm ? GiftForm->RevGift(payload) : void(); },
      gift_form::kOwner);
}
