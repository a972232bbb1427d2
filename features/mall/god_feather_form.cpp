// Feather message items: the receiver is picked from the team, the friends
// and the guild, the message typed and sent; the server's answer tells the
// sender, the receiver and the players around it, who see the feather light.
#include "features/mall/god_feather_form.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "features/mall/mall_links.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "items/equip_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/feather_effect.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "text/helpers.h"
#include "world/world_players.h"

// Both pointers start null and are set back to null by the destructors, so code that goes from one
// window to the other, or from a message to a window, tests them first.
TGodFeatherForm* GodFeatherForm = nullptr;
TEnterMsgForm* EnterMsgForm = nullptr;

namespace {
namespace feather_detail {

// Bag slots run from 1 to 50 and index Inventory directly; 0 stands for no slot.
constexpr int32_t kBagSlots = 50;
constexpr int32_t kTellMs = 2000;
constexpr int32_t kOfflineMs = 1500;
constexpr uint32_t kListColour = 15780518;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr const char* kBoxOn = "btn_Check_1";
constexpr const char* kBoxOff = "btn_UnCheck_1";
constexpr const char* kEsc = "[ESC]";

void Tell(std::string_view text, int32_t ms = kTellMs) {
  ShowTimedMessage(text, ms);
}

// Null covers three cases alike: no world list, a name without a valid slot, and a slot whose
// entry is empty.
TWorldPlayer* WorldPlayerNamed(std::string_view name) {
  if (!WHumManage) return nullptr;
  const int32_t slot = WHumManage->WorldSlotByName(name);
  if (slot < 1 || slot > kMaxWorldSlot) return nullptr;
  return WorldPlayers[size_t(slot)].get();
}

// Returns an empty string for an id the world list can't resolve; FillPlayerList relies on this to
// leave such members out.
std::string WorldName(uint32_t id) {
  if (!WHumManage) return {};
  const int32_t slot = WHumManage->WorldSlotById(id);
  if (slot < 1 || slot > kMaxWorldSlot || !WorldPlayers[size_t(slot)]) return {};
  return WorldPlayers[size_t(slot)]->Name;
}

// The player's own name, a player's on the map, else the world list's.
std::string NameOf(uint32_t id) {
  if (LocalPlayer && id == LocalPlayer->CharId) return LocalPlayer->Name;
  if (const TPlayers* p = PlayerInSlot(PlayerSlotById(id))) return p->Name;
  return WorldName(id);
}

// The typed text without its leading and trailing blanks and controls.
std::string_view Trimmed(std::string_view s) {
  // The cast matters where char is signed: a byte of 128 or more would otherwise compare as
  // negative and be stripped like a blank.
  while (!s.empty() && uint8_t(s.front()) <= ' ')
    s.remove_prefix(1);
  while (!s.empty() && uint8_t(s.back()) <= ' ')
    s.remove_suffix(1);
  return s;
}

// Looks at what the bag slot holds now, since the item may have moved or gone after the window was
// opened. Slot 0 fails the range test, so a closed choice never passes.
bool HoldsFeather(int32_t slot) {
  if (!LocalPlayer || slot < 1 || slot > kBagSlots) return false;
  const uint16_t id = LocalPlayer->Inventory[size_t(slot)].ItemId;
  return id == feather::kFeatherItem || id == feather::kFeatherItem2;
}

void AddChatLine(const std::string& line) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, line, 0, 255, 0);
}

}  // namespace feather_detail
}  // namespace

std::string feather::MessageLine(std::string_view sender, std::string_view receiver,
                                 std::string_view message) {
  // The colon is joined to the receiver's name first, so that no blank comes between them.
  return JoinWords({sender, "says to", std::string(receiver) + ":", message});
}

std::string_view feather::RefusalText(uint8_t code) {
  switch (code) {
    case 1:
      return "You've been blacklisted";
    case 2:
      return "Can't use in battle";
    case 3:
      return "Player is off";
    case 4:
      return "Illegal words in message";
    default:
      return {};
  }
}

// --- The receiver window ---------------------------------------------------------------

TGodFeatherForm::TGodFeatherForm() {
  using namespace feather_detail;
  ClassTag = "TGodFeatherForm";
  SetPicture("Form_Magnet_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, false, 0, 0, 0, 0);
  for (int32_t tag = 1; tag <= 3; ++tag) {
    // The three boxes stand 56 pixels apart, at x 24, 80 and 136. They start with the checked
    // picture because Categories starts with all three switched on.
    TFq_FixedButton* box = NewPictureButton(this, kBoxOn, 56 * tag - 32, 49, 16, 16);
    box->Tag = tag;
    // The tag is the category number, so one handler serves all three boxes.
    box->OnLeftUpTag = [this](int32_t t) { ToggleCategory(t); };
    CategoryBoxes[size_t(tag)] = box;
  }
  PlayerList = new TFq_SelectText(this);
  PlayerList->ClassTag = "GohereList";
  PlayerList->SetLineHeight(26);
  PlayerList->SetBounds(24, 72, 210, 163);
  PlayerList->SetColor(int32_t(kListColour));
  PlayerList->StyledText = false;
  PlayerList->ShowIcons = false;
  PlayerList->OnItemClick = [this](int32_t line) { SelectPlayer(line); };

  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 190, 80, 17, 182, false, 0, 0, 0, 0);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 11);
  ScrollBar->Focusable = false;
  PlayerList->AttachScrollBar(ScrollBar);
  UpArrow =
      NewActionButton(this, "Btn_ArrowUp_1", 193, 68, 14, 14, [this] { PlayerList->ScrollUp(); });
  DownArrow = NewActionButton(this, "Btn_ArrowDn_1", 193, 260, 14, 14,
                              [this] { PlayerList->ScrollDown(); });
  CloseCross = NewActionButton(this, "Btn_Close_s_1", 202, 23, 18, 18, [this] { CloseClick(); });
  CloseButton = NewActionButton(this, "btn_close_1", 73, 285, 88, 25, [this] { CloseClick(); });
  for (TFq_FixedButton* b : {CloseCross, CloseButton}) {
    b->SetHint(kEsc);
    b->CloseSound = true;
  }

  // The flower is a loose picture of the program's default folder; a load
  // that left no index is tried once more.
  if (PicDB) {
    for (int32_t attempt = 0; attempt < 2 && FlowerPicture < 0; ++attempt) {
      PicDB->LoadBmpFile(ExeDir + "default\\", "Flower", 0, false);
      FlowerPicture = PicDB->IndexOfName("Flower");
    }
  }
  Visible = false;
}

TGodFeatherForm::~TGodFeatherForm() {
  // Clears the global only while it still points here, so destroying an older window leaves a
  // newer one reachable.
  if (GodFeatherForm == this) GodFeatherForm = nullptr;
}

void TGodFeatherForm::Show() {
  // The list is rebuilt at each showing, because team, friends and guild may have changed while
  // the window was hidden.
  FillPlayerList();
  TFq_FixedForm::Show();
}

void TGodFeatherForm::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible || !PicDB || FlowerPicture < 0) return;
  const TPoint at = AbsolutePos();
  PicDB->Draw(FlowerPicture, at.X + 74, at.Y + 11, true, 0);
}

void TGodFeatherForm::OpenForItem(uint8_t Slot) {
  if (Slot < 1 || Slot > feather_detail::kBagSlots) return;
  FeatherSlot = Slot;
  if (EquipForm) {
    // Prefers the place left of the equipment window and goes to its right side when that would
    // leave the screen. With a width of 228, an equipment window at 300 gives 72; one at 100 would
    // give -128, so the right side is taken.
    const int32_t left = EquipForm->Left - Width;
    Left = left >= 0 ? left : EquipForm->Left + EquipForm->Width;
    Top = EquipForm->Top;
  }
  Show();
}

// Rebuilds the list from the categories that are on, in the order team, friends, guild. Names
// serve as the key: someone who is both in the team and a friend appears once, at the earlier
// place.
void TGodFeatherForm::FillPlayerList() {
  PlayerList->Clear();
  const auto add = [this](const std::string& name) {
    if (!name.empty() && PlayerList->IndexOf(name) < 0) PlayerList->AddLine(name, "", "");
  };
  const uint32_t self = LocalPlayer ? LocalPlayer->CharId : 0;
  if (Categories[1] && LocalPlayer) {
    for (int32_t k = 1; k <= 3; ++k) {
      const uint32_t id = LocalPlayer->TeamMembers[size_t(k)].CharId;
      if (id == 0 || id == self) continue;
      add(feather_detail::WorldName(id));
    }
  }
  if (Categories[2]) {
    // Friends are added without an id test; should the player's own name get in, SelectTarget
    // refuses it.
    for (const TGiftName& f : MallFriendNames())
      add(f.Name);
  }
  if (Categories[3]) {
    for (const TGiftName& m : MallGuildNames())
      if (m.Id != 0 && m.Id != self) add(m.Name);
  }
}

void TGodFeatherForm::ToggleCategory(int32_t Tag) {
  if (Tag < 1 || Tag > 3) return;
  // A reference, so the flip below changes the stored switch that FillPlayerList reads.
  bool& on = Categories[size_t(Tag)];
  on = !on;
  TFq_FixedButton* box = CategoryBoxes[size_t(Tag)];
  box->SetPicture(on ? feather_detail::kBoxOn : feather_detail::kBoxOff, box->Left, box->Top, 16,
                  16, true, 0, 0, 16, 16);
  FillPlayerList();
}

void TGodFeatherForm::SelectPlayer(int32_t Line) {
  std::string name;
  if (!PlayerList->GetLine(Line, name)) return;
  // Friends and guild members are listed without asking whether they are online, so that is tested
  // only at the click.
  if (!feather_detail::WorldPlayerNamed(name))
    return feather_detail::Tell(feather::kOffline, feather_detail::kOfflineMs);
  SelectTarget(name);
}

void TGodFeatherForm::SelectTarget(const std::string& Name) {
  using feather_detail::Tell;
  // In battle, or when the slot no longer holds a feather, the click is dropped without a message.
  // The checks after these tell the player why the name is refused.
  if (LocalPlayerInBattle()) return;
  if (!feather_detail::HoldsFeather(FeatherSlot)) return;
  if (Name.empty()) return Tell(feather::kEnterName);
  if (LocalPlayer && Name == LocalPlayer->Name) return Tell(feather::kSelf);
  const TWorldPlayer* target = feather_detail::WorldPlayerNamed(Name);
  if (!target) return Tell(feather::kNoSuchPlayer);
  // The id is kept here for SendClick, which reads it from this window after it has been hidden.
  TargetId = target->Id;
  if (EnterMsgForm && !EnterMsgForm->Visible) {
    // Hide is used and not CloseClick, because CloseClick would zero FeatherSlot, which SendClick
    // still has to put into the request.
    Hide();
    EnterMsgForm->Show();
  }
}

void TGodFeatherForm::CloseClick() {
  FeatherSlot = 0;
  Hide();
}

// The first byte selects the case: 0 is a refusal followed by an error code, 1 confirms the
// sender's own message, 2 goes to the receiver and the players around. For 1 and 2 the sender id,
// the receiver id and the text follow.
void TGodFeatherForm::RevFeather(std::string_view Body) {
  using namespace feather_detail;
  net::Reader in(Body);
  const uint8_t result = in.u8();
  if (result == 0) {
    const uint8_t code = in.u8();
    if (const std::string_view text = feather::RefusalText(code); !text.empty()) Tell(text);
    // Ends the wait that SendClick began; while FeatherActive is not 0, no further message can be
    // sent.
    if (LocalPlayer) LocalPlayer->FeatherActive = 0;
    FeatherSlot = 0;
    return;
  }
  if (result != 1 && result != 2) return;
  // Asks for the eight bytes of both ids at once, before either is read.
  in.need(8);
  const uint32_t senderId = in.u32();
  const uint32_t receiverId = in.u32();
  // The message is the sender's own bytes, shown as they came.
  const std::string message = in.rest();
  const std::string line = feather::MessageLine(NameOf(senderId), NameOf(receiverId), message);
  if (result == 1) {
    if (LocalPlayer) LocalPlayer->FeatherActive = 0;
    AddChatLine(line);
    FeatherSlot = 0;
    return;
  }
  // The receiver gets both the effect and the chat line; other players fall through to the effect
  // alone.
  if (LocalPlayer && receiverId == LocalPlayer->CharId) {
    StartFeatherEffect(*LocalPlayer);
    AddChatLine(line);
    return;
  }
  // Nothing happens when the receiver is not among the players known on this map.
  if (TPlayers* p = PlayerInSlot(PlayerSlotById(receiverId))) StartFeatherEffect(*p);
}

// --- The message window ----------------------------------------------------------------

TEnterMsgForm::TEnterMsgForm() {
  using namespace feather_detail;
  ClassTag = "TEnterMsgForm";
  SetPicture("Form_DupEnterMsg_1", int32_t(ScreenWidth) / 2, 0, kWidth, kHeight, false, 0, 0, 0, 0);
  Memo = new TFq_Memo(this);
  Memo->SetBounds(28, 82, 201, 80);
  Memo->SetColor(kWhite);
  Memo->MaxLength = feather::kTextBytes;
  Memo->Focusable = true;
  OkButton = NewActionButton(this, "Btn_OK_2", 25, 185, 67, 25, [this] { SendClick(); });
  ClearButton =
      NewActionButton(this, "btn_Clear_1", 164, 185, 67, 25, [this] { Memo->Clear(false); });
  CloseButton = NewActionButton(this, "btn_close_1", 85, 220, 88, 25, [this] { CloseClick(); });
  CloseCross = NewActionButton(this, "Btn_Close_s_1", 229, 23, 18, 18, [this] { CloseClick(); });
  Visible = false;
}

TEnterMsgForm::~TEnterMsgForm() {
  if (EnterMsgForm == this) EnterMsgForm = nullptr;
}

void TEnterMsgForm::Show() {
  TFq_Form::Show();
  // Puts the typing focus on the memo at once, so the player need not click it first.
  if (InputDevice) InputDevice->SetFocusObject(Memo);
}

// Builds the request in RequestText, sends it and hides the window. It does nothing without a
// chosen target or while an earlier message still waits for its answer.
void TEnterMsgForm::SendClick() {
  if (!GodFeatherForm || !LocalPlayer) return;
  if (GodFeatherForm->TargetId == 0 || LocalPlayer->FeatherActive != 0) return;
  std::string text;
  for (const std::string& line : Memo->Lines)
    text += line + "\r\n";
  // A rejected text stays in the memo and the window stays open, so the player can change it and
  // try again.
  if (!links::Ask(ChatLinks().IsTextClean, true, text)) {
    feather_detail::Tell(feather::kSwear);
    return;
  }
  // Must be measured before the memo is cleared below.
  const size_t typed = feather_detail::Trimmed(Memo->Text).size();
  // Assigning instead of appending drops any earlier content. The order is slot byte, encoded
  // target id, length byte, text.
  RequestText = char(uint8_t(GodFeatherForm->FeatherSlot));
  RequestText += TBasicConnect::EncodeDWord(GodFeatherForm->TargetId);
  // The cap at 255 keeps the byte cast from wrapping, which would turn 256 into 0.
  RequestText += char(uint8_t(typed > 255 ? 255 : typed));
  RequestText += text;
  LocalPlayer->FeatherActive = 1;
  Memo->Clear(false);
  // The builder registered for 23/156 takes its bytes from RequestText, so the string has to be
  // complete before this call and may be emptied only after it.
  if (FConnect) FConnect->Send(23, 156, 0);
  RequestText.clear();
  // FeatherSlot is left alone here; RevFeather zeroes it when the answer arrives.
  Hide();
}

void TEnterMsgForm::CloseClick() {
  Hide();
  Memo->Clear(false);
  // Giving up the message also gives up the item: with slot 0, SelectTarget refuses until
  // OpenForItem sets a slot again.
  if (GodFeatherForm) GodFeatherForm->FeatherSlot = 0;
}

// --- Messages and registration ---------------------------------------------------------

void RegisterFeatherMessages(net::Dispatcher& handlers, net::Composer& builders) {
  constexpr const char* kOwner = "features/mall feather";
  handlers.on(
      23, 255,
      [](std::string_view payload) {
        if (GodFeatherForm) GodFeatherForm->RevFeather(payload);
      },
      kOwner);
  builders.on(
      23, 156,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Outside SendClick the string is empty, and then no body is added.
        if (!EnterMsgForm || EnterMsgForm->RequestText.empty()) return;
        net::Body body(23, 156);
        body.bytes(EnterMsgForm->RequestText);
        out.add(body);
      },
      kOwner);
}

// Each window is registered under the same text its constructor puts into ClassTag, together with
// the address of the global pointer through which the code above reaches it.
void RegisterWindowClasses_godFeather(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGodFeatherForm", registration::WindowClass<TGodFeatherForm>(
                                             "features/mall", {&GodFeatherForm}));
  Factories.AddWindow("TEnterMsgForm",
                      registration::WindowClass<TEnterMsgForm>("features/mall", {&EnterMsgForm}));
}
