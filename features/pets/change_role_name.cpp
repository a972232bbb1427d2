// The rename window: the name a rename card gives the character.
#include "features/pets/change_role_name.h"

#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/portrait_draw.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"

// Runs the rename window from the typed name to the server's verdict. ConfirmClick checks the text
// and asks, the yes calls SendRename, which checks again and sends 10/3, and the builder at the
// end takes the card slot and the name straight from the window. RecvResult then either closes the
// window or leaves it open for another try. The name therefore has to stay in the editor until the
// request is built, and Hide clears it.
TChangeRoleName* ChangeRoleName = nullptr;

TRenameLinks& RenameLinks() {
  // Created on the first call, so code that fills the links doesn't depend on the order in which
  // globals are built.
  static TRenameLinks links;
  return links;
}

namespace {

constexpr int32_t kRenameMs = 2000;
constexpr uint32_t kRenameWhite = 0xFFFFFF;

}  // namespace

// The two figures belong to the window and are display copies, so posing them in Paint leaves the
// real player untouched.
TChangeRoleName::TChangeRoleName()
    : Figure(std::make_unique<THuman>(-1)), PortraitFigure(std::make_unique<THuman>(0)) {
  ClassTag = "TChangeRoleName";
  SetPicture("Form_ChangeRoleName", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, false, 0, 0, 0, 0);
  Rules = new TFq_SelectText(this);
  Rules->SetBounds(67, 320, 275, 60);
  Rules->SetLineHeight(20);
  Rules->SetColor(kRenameWhite);
  for (const char* rule : {"Don't use indecent names", "Don't use already existing name",
                           "Don't use similar looking names"})
    Rules->AddLine(rule, "", "");
  CurrentName = new TFq_Memo(this);
  CurrentName->SetBounds(169, 242, 110, 22);
  CurrentName->SetColor(kRenameWhite);
  CurrentName->ReadOnly = true;
  NewName = new TFq_Editor(this);
  NewName->SetPicture("Panel27", 169, 268, 110, 22, false, 0, 0, 0, 0);
  NewName->SetBorders(2, 2, 2, 2);
  NewName->SetColor(kRenameWhite);
  NewName->SetMaxLength(kMaxNameBytes);
  OkButton = NewActionButton(this, "btn_ok_1", 99, 405, 88, 25, [this] { ConfirmClick(); });
  CancelButton = NewActionButton(this, "Btn_Cancel_1", 206, 405, 88, 25, [this] { Hide(); });
  Visible = false;
}

TChangeRoleName::~TChangeRoleName() {
  // The global is cleared only if it points to this window, so destroying another instance keeps
  // it valid.
  if (ChangeRoleName == this) ChangeRoleName = nullptr;
}

void TChangeRoleName::Show() {
  TFq_Form::Show();
  // Each opening starts without a pending request, whatever the last one left behind.
  Waiting = false;
}

void TChangeRoleName::Hide() {
  TFq_Form::Hide();
  // Empties the editor so that the next opening doesn't offer the old text.
  NewName->Clear();
}

void TChangeRoleName::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TFq_Form::PaintTree(Device);
}

void TChangeRoleName::Paint() {
  TFq_Form::Paint();
  if (!LocalPlayer) return;
  // The memo is refilled on every paint, so it follows a changed name; without the clear the lines
  // would pile up.
  CurrentName->Clear(false);
  CurrentName->AddLine(LocalPlayer->Name);
  const TPoint at = AbsolutePos();
  // The look is copied afresh each time, and the pose has to be set after it so that the copy
  // can't overwrite it.
  Figure->CopyLocalPlayerLook();
  Figure->TargetId = -2;
  Figure->ScreenX = at.X + 293;
  Figure->ScreenY = at.Y + 176;
  Figure->Action = 8;
  Figure->FrameSet = 11;
  figure::DrawBodyByType(*Figure, TDrawParams{1, 1, 0, 255, 255});
  // The portrait takes over the finished figure and then replaces its position and frames, so this
  // must follow the settings above.
  PortraitFigure->Assign(*Figure);
  PortraitFigure->TargetId = -2;
  PortraitFigure->ScreenX = at.X + 115;
  PortraitFigure->ScreenY = at.Y + 150;
  PortraitFigure->FrameSet = 0;
  PortraitFigure->FrameIndex = 48;
  DrawHumanPortrait(*PortraitFigure, 0, false);
}

// Tests run from the cheapest to the word check. The limit counts bytes: ten one-byte letters
// pass, but six characters of two bytes each make 12 and are refused.
std::string TChangeRoleName::Refusal(const std::string& Name) {
  if (Name.empty()) return "No name";
  if (Name.size() > size_t(kMaxNameBytes)) return "Name is too long";
  // The true is the answer used when no word check is linked, so every name then passes this step.
  if (!links::Ask(RenameLinks().NameAllowed, true, std::string_view(Name))) return "Don't swear!";
  return "";
}

void TChangeRoleName::ConfirmClick() {
  // This copy serves the check and the question's text; SendRename reads the editor again.
  const std::string name = NewName->Text;
  if (const std::string no = Refusal(name); !no.empty()) return ShowTimedMessage(no, kRenameMs);
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Change name to #R" + name + "/#R ?", false, [this] { SendRename(); }, [] {}, true);
}

void TChangeRoleName::SendRename() {
  // The editor may have changed while the question was open.
  if (const std::string no = Refusal(NewName->Text); !no.empty())
    return ShowTimedMessage(no, kRenameMs);
  // The 0 carries nothing: the builder ignores its argument and reads the window.
  if (FConnect) FConnect->Send(10, 3, 0);
  Waiting = true;
}

void TChangeRoleName::ShowNameChanged() {
  ShowTimedMessage("Name changed", kRenameMs);
}

// Only the first byte counts. Results 1 and 2 keep the window open with the typed name still in
// it, so the player can correct it; values above 2 change nothing.
void TChangeRoleName::RecvResult(std::string_view Payload) {
  const uint8_t d1 = net::Reader(Payload).u8();
  switch (d1) {
    case 0:
      Done = true;
      Waiting = false;
      ShowTimedMessage("Name changed", kRenameMs);
      Hide();
      if (EquipForm) EquipForm->Hide();
      break;
    case 1:
      Done = Waiting = false;
      ShowTimedMessage("Name in use, enter another!", kRenameMs);
      break;
    case 2:
      Done = Waiting = false;
      ShowTimedMessage("Illegal name, enter another!", kRenameMs);
      break;
    default:
      break;
  }
}

void RegisterWindowClasses_changeRoleName(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TChangeRoleName", registration::WindowClass<TChangeRoleName>(
                                             "features/pets", {&ChangeRoleName}));
}

void RegisterRenameRequest(net::Composer& builders) {
  builders.on(
      10, 3,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without the window there is no name or slot, so no body is added.
        if (!ChangeRoleName) return;
        // The name follows the four slot bytes without a length of its own, so an eight-byte name
        // makes 12 bytes of fields.
        out.add(net::Body(10, 3)
                    .u32(ChangeRoleName->CardSlot)
                    .bytes(ChangeRoleName->NewName->Text)
                    .take());
      },
      "rename window");
}
