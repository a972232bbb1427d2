/*
 * Runs the character selection window: it reads the server's character list into slots, shows the
 * matching buttons, and sends the requests to enter, create, delete or go back. RevCharacterList
 * parses the list, applies the looks and shows the window, or enters directly during a
 * reconnection. Characters is indexed by slot from 1, while buttons and figures are indexed from
 * 0. Whether a slot is occupied is judged by its Level being other than 0.
 */
#include <memory>
#include <string>
#include <string_view>

#include "actors/human.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "login/character_messages.h"
#include "login/login_windows.h"
#include "login/password_window.h"
#include "login/tag_button.h"
#include "login/test_account_windows.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/secret.h"
#include "player/player.h"
#include "sound/sound_player.h"

namespace {

constexpr uint8_t kLoginMajor = 63;
constexpr uint8_t kChooseMinor = 2;
constexpr uint8_t kLeaveMinor = 0;
// A record is its name plus this many bytes.
constexpr size_t kRecordFixedBytes = 71;
constexpr int32_t kFirstFacing = 8;
constexpr int32_t kLastFacing = 15;
constexpr int32_t kFacingAfterList = 11;
constexpr const char* kGmSecondSlot = "GM can't log 2nd char";

void Send(uint8_t major, uint8_t minor, uint32_t arg) {
  // Without a connection the request is dropped silently and the caller carries on.
  if (FConnect) FConnect->Send(major, minor, arg);
}

void RefuseGmSecondSlot() {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(kGmSecondSlot, 1'200, false, false);
}

// The wire's worn pair lands under the position the item table names for it,
// whatever its place in the record.
void Wear(CharacterInfo& info, uint16_t item, uint16_t look) {
  // An item the table does not know as equipment is ignored, leaving its position empty. If two
  // items name the same position, the later one wins.
  if (item == 0 || !ItemTable || !ItemTable->IsEquipment(item)) return;
  const uint8_t pos = ItemTable->GetEquipPos(item);
  if (pos >= std::size(info.Worn)) return;
  info.Worn[pos] = item;
  info.WornLook[pos] = look;
}

void ReadRecord(net::Reader& r, CharacterInfo (&slots)[4], bool gameMaster) {
  if (r.remaining() < 2) throw net::RangeError("character record: short header");
  const uint8_t slot = r.u8();
  const uint8_t nameLength = r.u8();
  // Slot indexes an array of four directly, with element 0 unused, so this check must come before
  // the store at the end.
  if (slot < 1 || slot > 3) throw net::RangeError("character record: slot outside 1..3");
  // The two header bytes are already read, hence the minus 2: a 5-letter name needs 5 + 71 - 2 =
  // 74 more bytes. Checking once here covers all the reads below.
  if (int64_t(r.remaining()) < int64_t(nameLength) + int64_t(kRecordFixedBytes) - 2)
    throw net::RangeError("character record: short record");
  CharacterInfo info;
  info.Name = r.bytes(nameLength);
  info.Level = r.u8();
  info.Element = r.u8();
  info.Hp = r.u32();
  info.MaxHp = r.u32();
  info.Sp = r.u32();
  info.MaxSp = r.u32();
  info.Exp = r.i32();
  info.Gold = r.u32();
  info.BodyType = r.u8();
  info.HeadStyle = r.u8();
  info.FaceStyle = r.u8();
  info.FigureStyle = r.u8();
  info.Look1 = r.u32();
  info.Look2 = r.u32();
  info.Curve = r.u8();
  info.RankKind = r.u8();
  info.RankValue = r.u32();
  info.Job = r.u8();
  // The look is replaced after the fields are read, so the reader stays in step with the record.
  if (gameMaster) {
    info.BodyType = 0;
    info.FigureStyle = 206;
    info.HeadStyle = 84;
  }
  // All six pairs are read even when Wear ignores one; skipping any would shift the start of the
  // next record.
  for (int i = 0; i < 6; ++i) {
    const uint16_t item = r.u16();
    const uint16_t look = r.u16();
    Wear(info, item, look);
  }
  info.Facing = kFacingAfterList;
  // A second record for the same slot replaces the first.
  slots[slot] = std::move(info);
}

}  // namespace

TFq_SelectCharacter::TFq_SelectCharacter() {
  ClassTag = "TFq_SelectCharacter";
  SetPosition(0, 0);
  SetSize(800, 600);
  Movable = false;
  DockingAllowed = false;
  // Slot 2 sits 366 pixels right of slot 1; its tags are slot 1's plus 2.
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t dx = i * 366, tag = i * 2;
    // Create and Delete share a tag, 2 or 4, because only one of them is visible at a time;
    // ButtonClick tells them apart by the slot's Level.
    EnterButtons[i] = AddTagButton(*this, "Btn_Login_L", 1 + tag, 204 + dx, 485);
    CreateButtons[i] = AddTagButton(*this, "Btn_CreateCharacter", 2 + tag, 252 + dx, 485);
    DeleteButtons[i] = AddTagButton(*this, "Btn_DeleteCharacter_1", 2 + tag, 282 + dx, 499);
  }
  const int32_t arrowX[4] = {165, 260, 532, 628};
  for (int32_t i = 0; i < 4; ++i) {
    auto* arrow = new TLoginButton(this);
    arrow->PictureName = i % 2 == 0 ? "Btn_ArrowL_1" : "Btn_ArrowR_1";
    // Odd tags are left arrows and even ones right; 1 and 2 turn slot 1, 3 and 4 turn slot 2.
    arrow->Tag = i + 1;
    arrow->SetPosition(arrowX[i], 380);
    arrow->SetSize(27, 17);
    arrow->OnLeftUpTag = [this](int32_t Tag) { TurnFigure(Tag); };
    TurnButtons[i] = arrow;
  }
  BackButton = new TLoginButton(this);
  BackButton->PictureName = "Btn_Prev_L";
  BackButton->SetPosition(370, 550);
  BackButton->OnLeftUp = [this] { BackToLogin(); };
  for (int32_t i = 0; i < 2; ++i) {
    FaceFigures[i] = std::make_unique<THuman>(-2);
    StandFigures[i] = std::make_unique<THuman>(-2);
    auto* panel = new TGy_ElementIconPanel(this);
    panel->SetPosition((i + 1) * 365 - 72, 135);
    panel->SetSize(25, 25);
    panel->SetVisible(false);
    ElementPanels[i] = panel;
  }
  // Comes last because UpdateButtons uses the button pointers without testing them.
  UpdateButtons();
}

TFq_SelectCharacter::~TFq_SelectCharacter() = default;

void TFq_SelectCharacter::UpdateButtons() {
  for (int32_t i = 0; i < 2; ++i) {
    // For i = 1 this reads slot 2 and sets arrows 2 and 3.
    const bool occupied = Characters[i + 1].Level != 0;
    EnterButtons[i]->SetVisible(occupied);
    DeleteButtons[i]->SetVisible(occupied);
    CreateButtons[i]->SetVisible(!occupied);
    TurnButtons[i * 2]->SetVisible(occupied);
    TurnButtons[i * 2 + 1]->SetVisible(occupied);
    if (ElementPanels[i]) ElementPanels[i]->SetVisible(occupied);
  }
}

void TFq_SelectCharacter::Show() {
  UpdateButtons();
  TFq_Form::Show();
}

bool TFq_SelectCharacter::IsGameMasterAccount() {
  if (!LocalPlayer) return false;
  const uint8_t kind = AccountKind(int32_t(LocalPlayer->AccountNumber));
  return kind >= 105 && kind <= 107;
}

// Changes the data only; the buttons follow at the next UpdateButtons, which Show also calls.
void TFq_SelectCharacter::ClearSlot(uint8_t Slot) {
  if (Slot >= 1 && Slot <= 3) Characters[Slot] = CharacterInfo{};
}

void TFq_SelectCharacter::ParseCharacterList(std::string_view Body) {
  net::Reader r(Body);
  r.minor();  // an empty payload raises here
  // Built aside so that a bad record leaves the shown list untouched.
  CharacterInfo parsed[4];
  const bool gameMaster = IsGameMasterAccount();
  while (!r.atEnd())
    ReadRecord(r, parsed, gameMaster);
  // All three slots are replaced, so a character absent from the new list disappears from the
  // window.
  for (int slot = 1; slot <= 3; ++slot)
    Characters[slot] = std::move(parsed[slot]);
}

void TFq_SelectCharacter::RevCharacterList(std::string_view Body) {
  // Stored before parsing, so it holds the latest body even when that one turns out to be broken.
  CharacterListBody.assign(Body);
  try {
    ParseCharacterList(Body);
  } catch (const net::RangeError&) {
    // A broken list keeps the one shown before; the window stays as it is.
    return;
  }
  for (uint8_t slot = 1; slot <= 2; ++slot)
    ApplyLook(slot);
  if (IDPassoredForm) {
    // What a reconnection logs in with later in this run.
    IDPassoredForm->SetReconnect(IDPassoredForm->LastAccount, IDPassoredForm->LastPassword);
    IDPassoredForm->SaveAccounts();
  }
  // A reconnection enters by itself; when it cannot, the list is left to
  // the player rather than a blank screen.
  if (TFq_SelectServer::AutoLoginRunning() && AutoEnter()) return;
  Show();
  StartDoors(1);
  // Reached only when the list is shown: a broken list or an automatic entry leaves LoginSentTime
  // as it was.
  if (IDPassoredForm) IDPassoredForm->LoginSentTime = 0;
}

void TFq_SelectCharacter::EnterGame(uint8_t Mode) {
  if (Mode != 1 && Mode != 2) return;
  // Repeated here although ButtonClick checks it too, since entry can also come later, after the
  // voice, without passing through that check.
  if (Mode == 2 && IsGameMasterAccount()) {
    RefuseGmSecondSlot();
    return;
  }
  LastSlot = Mode;
  Send(kLoginMajor, kChooseMinor, Mode);
  if (OnEnterGame) OnEnterGame();
  StopEffects(0);
  // Blocks the calling thread briefly after the request has gone out and the effects are stopped.
  Sleep(50);
}

void TFq_SelectCharacter::ButtonClick(int32_t Tag) {
  if (Tag < 1 || Tag > 4) return;
  const uint8_t slot = Tag <= 2 ? 1 : 2;
  const bool enter = Tag == 1 || Tag == 3;
  // A game master may still delete an existing second character: tag 4 with a Level above 0
  // passes, while entering or creating there is refused.
  if (slot == 2 && IsGameMasterAccount() && (enter || Characters[2].Level == 0)) {
    RefuseGmSecondSlot();
    return;
  }
  if (enter) {
    // With an entry voice the shell enters once it has been heard.
    if (!PlayEntryVoice(slot)) EnterGame(slot);
    Hide();
    return;
  }
  if (Characters[slot].Level == 0) {
    // Creation: the server answers by opening the creation window.
    LastSlot = slot;
    // The same 63/2 request that EnterGame sends, but without OnEnterGame or stopping the effects,
    // and the window stays open.
    Send(kLoginMajor, kChooseMinor, slot);
    return;
  }
  // Must be set before the password window opens, because DeletePasswordEntered takes the slot
  // from here.
  DeleteSlot = slot;
  OpenDeletePassword();
  Hide();
}

void TFq_SelectCharacter::TurnFigure(int32_t Tag) {
  if (Tag < 1 || Tag > 4) return;
  CharacterInfo& info = Characters[Tag <= 2 ? 1 : 2];
  if (info.Level == 0) return;
  int32_t facing = info.Facing + (Tag % 2 == 1 ? -1 : 1);
  // The facings form a ring of eight: left from 8 gives 7, which becomes 15, and right from 15
  // gives 16, which becomes 8.
  if (facing < kFirstFacing) facing = kLastFacing;
  if (facing > kLastFacing) facing = kFirstFacing;
  info.Facing = facing;
  // The facing is kept in the slot's data and copied to the standing figure; the face figure does
  // not turn.
  StandFigures[Tag <= 2 ? 0 : 1]->FrameSet = uint8_t(facing);
}

void TFq_SelectCharacter::BackToLogin() {
  Hide();
  if (LocalPlayer) {
    LocalPlayer->Id = 0;
    // Cleared so that IsGameMasterAccount no longer answers for the account being left.
    LocalPlayer->AccountNumber = 0;
  }
  Send(kLoginMajor, kLeaveMinor, 0);
  if (IDPassoredForm) IDPassoredForm->Show();
  if (PhoneLockForm && PhoneLockForm->Visible) PhoneLockForm->Hide();
}

void TFq_SelectCharacter::DeletePasswordEntered(const std::string& Password,
                                                const std::string& SecondPassword) {
  if (DeleteSlot == 1 || DeleteSlot == 2) {
    // Send takes just a number, so the passwords are put in the shared request beforehand. They
    // are wiped on both paths, and a failure is passed on before the window is shown again.
    DeleteCharacterRequest().Password = Password;
    DeleteCharacterRequest().SecondPassword = SecondPassword;
    try {
      Send(35, 2, DeleteSlot);
    } catch (...) {
      WipeDeleteCharacterRequest();
      throw;
    }
    WipeDeleteCharacterRequest();
  }
  Show();
  StartDoors(1);
}

void TFq_SelectCharacter::OpenDeletePassword() {
  TGy_InputPwAndDarkPw* window = InputPwAndDarkPw;
  if (!window) return;
  window->Setup(2);
  // The password window is shared, so both handlers are set again on each opening, before it is
  // shown.
  window->OkButton->OnLeftUp = [this, window] {
    // Any answer but 0 leaves the password window open with nothing sent.
    if (window->Validate(true) != 0) return;
    // Copied before the window wipes its editors on hiding.
    std::string password = window->Password(), second = window->SecondPassword();
    window->Hide();
    DeletePasswordEntered(password, second);
    platform::WipeSecret(password);
    platform::WipeSecret(second);
  };
  window->CancelButton->OnLeftUp = [this, window] {
    window->Hide();
    DeleteCancelled();
  };
  window->Show();
}

// Brings back the window ButtonClick hid. DeleteSlot keeps its value, which the next deletion
// overwrites.
void TFq_SelectCharacter::DeleteCancelled() {
  Show();
  StartDoors(1);
}
