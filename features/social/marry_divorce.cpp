// The divorce dialog: its three modes, the answer and the item use.
#include "features/social/marry_divorce.h"

#include <string>

#include "actors/actor_context.h"
#include "actors/human.h"
#include "actors/pattern.h"
#include "actors/players_array.h"
#include "actors/portrait_draw.h"
#include "features/social/marriage_card_links.h"
#include "features/social/marriage_messages.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

// Runs the divorce dialog from the first look at the couple to the answer. OpenWithItem or the
// reply in RevSpouse opens it, and Refresh requests the spouse with 45/15 as long as the figure's
// id is 0. Mode then decides what the buttons do: in item mode OK asks once more and uses the bag
// item, while in the other modes OK and close answer with 45/12, carrying 1 or 0. Hide puts Mode
// back to kIdleMode, so anything that depends on Mode has to run before it.
TMarryDivorce* MarryDivorce = nullptr;

namespace {

constexpr uint32_t kDivorceWhite = 0xFFFFFF;

// What the dialog shows of a person: id, name, look byte, the three look
// fields and the look digits.
void CopyDivorceLooks(const THuman& From, THuman& To) {
  To.CharId = From.CharId;
  To.Name = From.Name;
  To.BodyType = From.BodyType;
  To.HeadPicture = From.HeadPicture;
  To.LookVariant = From.LookVariant;
  To.BodyPicture = From.BodyPicture;
  To.PattDigits = From.PattDigits;
  To.Kind = 1;
}

// Id 0 and an empty name are what Paint tests to skip the portrait and the name, and id 0 also
// makes Refresh request the spouse again.
void ClearDivorceLooks(THuman& H) {
  H.CharId = 0;
  H.Name.clear();
  H.BodyType = 0;
  H.HeadPicture = 0;
  H.LookVariant = 0;
  H.BodyPicture = 0;
  H.PattDigits.fill(4);
}

}  // namespace

TDivorceResult DivorceResultText(uint8_t Code) {
  switch (Code) {
    case 1:
      return {"Room is full", false};
    case 2:
      return {"Divorced", true};
    case 3:
      return {"Divorce was forced", true};
    case 4:
      return {"Spouse offline for less 30 days. Consent is required", false};
    case 5:
      return {"Divorce cancel", false};
    case 6:
      return {"Divorce aborted. Time out!", false};
    case 7:
      return {"You are not married", false};
    case 8:
      return {"Divorce been forced", true};
    default:
      // RevResult takes the null text as "show nothing", so an unlisted code passes silently.
      return {nullptr, false};
  }
}

TMarryDivorce::TMarryDivorce()
    : Own(std::make_unique<THuman>(-2)), SpouseFigure(std::make_unique<THuman>(-2)) {
  ClassTag = "TMarryDivorce";
  SetPicture("Form_Marry", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  if (PicDB) {
    TitlePicture = PicDB->IndexOfName("Cover_Divorce");
    // A picture missing from the index is loaded from disk and looked up again. If it is still not
    // found, TitlePicture stays negative and Paint leaves the title out.
    if (TitlePicture < 0) {
      PicDB->LoadBmpFile(ExeDir + "default\\", "Cover_Divorce", 0, false);
      TitlePicture = PicDB->IndexOfName("Cover_Divorce");
    }
  }
  SmallCloseButton = NewPictureButton(this, "Btn_Close_S_1", 282, 23, 17, 13);
  CloseButton = NewPictureButton(this, "Btn_Close_2", 164, 220, 67, 25);
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton})
    b->OnLeftUp = [this] { CloseClick(); };
  OkButton = NewPictureButton(this, "Btn_OK_2", 82, 220, 67, 25);
  OkButton->OnLeftUp = [this] { OkClick(); };
  // The grey panel covers the same rectangle as OkButton; Open and Confirm switch the two so that
  // one of them shows at a time.
  OkGrey = new TFq_panel(this);
  OkGrey->SetPicture("btn_ok_gray", 82, 220, 67, 25, true, 0, 0, 67, 25);
  OkGrey->Visible = false;
}

TMarryDivorce::~TMarryDivorce() {
  // The global is cleared only if it points to this object, so destroying a second dialog leaves
  // the registered one reachable.
  if (MarryDivorce == this) MarryDivorce = nullptr;
}

TMarryDivorce& MarryDivorceForm() {
  if (!MarryDivorce) MarryDivorce = new TMarryDivorce();
  return *MarryDivorce;
}

void TMarryDivorce::MarkItemSlot(uint8_t Kind) {
  // Works only in item mode with a slot of 1..50. Callers that clear the mark must therefore do it
  // while Mode and ItemSlot still hold their values.
  if (Mode != kItemMode || ItemSlot < 1 || ItemSlot > 50) return;
  if (TWk_EquipImage* icon = BagMarkIcon(ItemSlot)) icon->BusyKind = Kind;
}

void TMarryDivorce::OpenWithItem(uint8_t Slot) {
  // Mode and ItemSlot come first because Open reads both to mark the bag slot as busy.
  Mode = kItemMode;
  ItemSlot = Slot;
  Open();
}

void TMarryDivorce::Open() {
  Show();
  Refresh();
  // Undoes the swap to grey that an earlier Confirm made, so each opening can be answered again.
  OkButton->Visible = true;
  OkGrey->Visible = false;
  if (Mode == kItemMode && ItemSlot >= 1 && ItemSlot <= 50) {
    Activated = false;
    MarkItemSlot(kItemBusy);
  }
}

void TMarryDivorce::Refresh() {
  PoseFrameSet = 2;
  PoseFrame = 4;
  if (SpouseFigure->CharId == 0 && FConnect) FConnect->Send(45, 15, 0);
}

void TMarryDivorce::Hide() {
  TFq_FixedForm::Hide();
  // The mark goes before Mode is reset: with kIdleMode already set, MarkItemSlot would return
  // early and the bag icon would stay busy.
  MarkItemSlot(0);
  Mode = kIdleMode;
}

void TMarryDivorce::CloseClick() {
  // In item mode closing sends nothing, as no request has been made yet. Mode is read here because
  // the Hide below overwrites it.
  if (Mode == kCardMode || Mode == kIdleMode) {
    if (FConnect) FConnect->Send(45, 12, 0);
    if (Mode == kIdleMode) links::Call(MarriageLinks().EndNpcEvent);
  }
  Hide();
}

void TMarryDivorce::OkClick() {
  PoseFrameSet = 5;
  PoseFrame = 5;
  // Item mode needs a second yes, since confirming uses up the request's item slot; without a
  // message box nothing is confirmed. The callbacks hold this, so the dialog must outlive the
  // question.
  if (Mode != kItemMode) return Confirm();
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "Divorce will remove Sweet Door. Can remarry in 3 days. Sure to divorce?", true,
      [this] { Confirm(); }, [this] { CloseClick(); }, false);
}

void TMarryDivorce::Confirm() {
  if (Mode == kItemMode) {
    if (!LocalPlayer || ItemSlot < 1 || ItemSlot > 50) return;
    // The slot is checked again at this point because the bag may have changed while the dialog
    // and its question were open.
    if (LocalPlayer->Inventory[ItemSlot].ItemId != kDivorceItem) return;
    // Unmarking needs ItemSlot, so it precedes the reset to 0 below. After that reset the
    // MarkItemSlot call in Hide does nothing.
    MarkItemSlot(0);
    // UseDivorceItem takes no argument; the slot is handed over in this field, which is nonzero
    // only around the call.
    LocalPlayer->DivorceItemSlot = ItemSlot;
    LocalPlayer->UseDivorceItem();
    LocalPlayer->DivorceItemSlot = 0;
    ItemSlot = 0;
    return;
  }
  if (FConnect) FConnect->Send(45, 12, 1);
  // With OK replaced by the grey panel the same answer can't be clicked twice before the next
  // Open.
  OkButton->Visible = false;
  OkGrey->Visible = true;
}

void TMarryDivorce::CopyLocalPlayer() {
  if (LocalPlayer) CopyDivorceLooks(*LocalPlayer, *Own);
}

void TMarryDivorce::RevSpouse(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(5);
  const uint32_t id = in.u32();
  const bool filed = in.u8() == 1;
  const int32_t slot = PlayerSlotById(id);
  const THuman* onMap = slot != 0 ? OtherPlayerInSlot(slot) : nullptr;
  if (!onMap && SpouseFigure->CharId == 0) return;
  // A spouse found among the players in sight is copied with current looks. Otherwise the figure
  // is cleared to id 0, which makes the Refresh inside Open send 45/15.
  if (onMap)
    CopyDivorceLooks(*onMap, *SpouseFigure);
  else
    ClearDivorceLooks(*SpouseFigure);
  CopyLocalPlayer();
  if (filed) ShowTimedMessage("Spouse filed divorce", 3000);
  Open();
}

void TMarryDivorce::RevOfflineSpouse(std::string_view Payload) {
  net::Reader in(Payload);
  THuman& s = *SpouseFigure;
  s.CharId = in.u32();
  in.need(1);
  const uint8_t length = in.u8();
  in.need(length);
  std::string name = in.bytes(length);
  // Names are cut to 16 bytes, whatever length the reply gives.
  if (name.size() > 16) name.resize(16);
  s.Name = name;
  // Twelve bytes cover the rest: four single look bytes and two 4-byte integers with the look
  // digits.
  in.need(12);
  s.BodyType = in.u8();
  s.HeadPicture = int16_t(in.u8());
  s.LookVariant = in.u8();
  s.BodyPicture = in.u8();
  SeparatePatt(s.PattDigits, in.i32(), 1, 255);
  SeparatePatt(s.PattDigits, in.i32(), 5, 255);
  s.Kind = 2;
  CopyLocalPlayer();
}

void TMarryDivorce::RevResult(std::string_view Payload) {
  net::Reader in(Payload);
  const uint8_t code = in.u8();
  // Code 9 has no text: it only clears the local player's SpouseId, so it is handled before the
  // lookup.
  if (code == 9) {
    if (LocalPlayer) LocalPlayer->SpouseId = 0;
    return;
  }
  const TDivorceResult r = DivorceResultText(code);
  if (!r.Text) return;
  ShowTimedMessage(r.Text, 2000);
  if (r.Chat && TalkMsgForm) TalkMsgForm->AddMessage(10, r.Text, 0, 255, 0);
}

void TMarryDivorce::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  if (PicDB && TitlePicture >= 0) PicDB->Draw(TitlePicture, at.X + 47, at.Y + 6, true, 0);
  SpouseFigure->BodyPicture = 206;
  const struct {
    THuman* Figure;
    int32_t X, NameX;
  } sides[] = {{Own.get(), 90, 80}, {SpouseFigure.get(), 218, 210}};
  for (const auto& side : sides) {
    THuman& h = *side.Figure;
    // The pose is written to both figures on each paint, so the change OkClick makes shows on the
    // two at once.
    h.FrameSet = PoseFrameSet;
    h.FrameIndex = PoseFrame;
    h.FrameCount = 0;
    h.ScreenX = h.PosX = at.X + side.X;
    h.ScreenY = h.PosY = at.Y + 136;
    h.TargetId = -2;
    if (h.CharId != 0) DrawHumanPortrait(h, 0, true);
    if (h.Name.empty()) continue;
    // Shifts the name left by 4 pixels for each character after the first, keeping it roughly
    // centred: five characters with NameX 80 start at 80 - 16 = 64.
    const int32_t x = at.X + side.NameX - 4 * (int32_t(h.Name.size()) - 1);
    Tju_Chinese::DrawText(x, at.Y + 185, 2, kDivorceWhite, Color, 200, 16, h.Name);
  }
}

void RegisterWindowClasses_marryDivorce(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TMarryDivorce",
                      registration::WindowClass<TMarryDivorce>("features/social", {&MarryDivorce}));
}
