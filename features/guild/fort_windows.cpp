// The fort editor's kind window and resource window.
#include "features/guild/fort_windows.h"

#include <string>

#include "data/lookups.h"
#include "features/guild/fort_editor.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "world/world_links.h"

// Shows the editor's two side windows and turns their clicks into editor state or requests. The
// editor window puts a fort kind in hand by setting the drag element and SelectedKind in
// CastleEdit, and asks for a castle switch through a confirmation box. The resource window
// compares the guild's stock with the cost of a new fort. Both read the mode from CastleEdit, and
// both hide themselves from their paint methods once the player is outside the editor scenes.
TRz_CastleEditForm* CastleEditForm = nullptr;
TRz_CastleResourceForm* CastleResourceForm = nullptr;

namespace {

constexpr uint32_t kFortWhite = 0xFFFFFF;

TFq_panel* FortIcon(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                    int32_t w, int32_t h) {
  auto* p = new TFq_panel(parent);
  p->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  p->HoverLook = false;
  return p;
}

bool FortWindowsInWorld() {
  return links::Ask(world::WorldLinks().InWorld, false);
}

// Without an editor the mode counts as 0, so neither the watching nor the building controls
// appear.
uint8_t FortMode() {
  return CastleEdit ? CastleEdit->Mode : 0;
}

}  // namespace

const char* FortResourceName(int32_t Resource) {
  switch (Resource) {
    case 1:
      return "Wood";
    case 2:
      return "Gold Mine";
    case 3:
      return "FiberLeather";
    default:
      return "";
  }
}

// --- The editor window ---------------------------------------------------------------

TRz_CastleEditForm::TRz_CastleEditForm() {
  ClassTag = "TRz_CastleEditForm";
  // The window sits flush with the right screen edge: at a ScreenWidth of 1024 its left side is at
  // 884.
  SetPicture("Form_CastleEdit_1", ScreenWidth - kWidth, 0, kWidth, kHeight, true, 0, 0, kWidth,
             kHeight);
  Movable = false;
  Visible = false;
  KindArrowL = NewActionButton(this, "Btn_ArrowL_1", 19, 23, 17, 27, [this] { KindArrowClick(1); });
  KindArrowR =
      NewActionButton(this, "Btn_ArrowR_1", 112, 23, 17, 27, [this] { KindArrowClick(2); });
  KindButton = NewActionButton(this, "Btn_OBB_1", 55, 17, 36, 36, [this] { KindClick(1); });
  KindButton->Tag = 1;
  PreviewPanel = FortIcon(this, "FM21180", 21, 75, 100, 100);
  SmallPanel = FortIcon(this, "FM21180", 10, 9, 22, 22);
  // The three icons start at x 6, 53 and 100. PaintTree places the cost numbers from the same step
  // of 47, so the two must change together.
  for (int32_t i = 0; i < 3; ++i)
    ResourceIcons[size_t(i)] =
        FortIcon(this, "Icon_OrgSrc_" + std::to_string(i + 1), 6 + 47 * i, 165, 18, 16);
  CastleArrowL =
      NewActionButton(this, "Btn_ArrowL_11", 72, 198, 17, 17, [this] { CastleArrowClick(1); });
  CastleArrowR =
      NewActionButton(this, "Btn_ArrowR_11", 116, 198, 17, 17, [this] { CastleArrowClick(2); });
  // The mode-dependent controls start hidden, and Show reveals those that fit the mode. The castle
  // arrows are not among them and stay usable in both modes.
  HideControls();
  ResetSelection();
}

void TRz_CastleEditForm::HideControls() {
  for (TFq_GrBasic* c :
       {static_cast<TFq_GrBasic*>(KindArrowL), static_cast<TFq_GrBasic*>(KindArrowR),
        static_cast<TFq_GrBasic*>(KindButton), static_cast<TFq_GrBasic*>(PreviewPanel),
        static_cast<TFq_GrBasic*>(SmallPanel)})
    c->Visible = false;
  for (TFq_panel* icon : ResourceIcons)
    icon->Visible = false;
}

void TRz_CastleEditForm::Show() {
  TFq_FixedForm::Show();
  // Hiding everything first lets Show be called again after a mode change: going from building to
  // watching leaves no kind button or resource icons behind. In building mode the preview stays
  // hidden until KindClick reveals it.
  HideControls();
  if (FortMode() == 1) {
    PreviewPanel->Visible = true;
    SmallPanel->Visible = true;
  } else if (FortMode() == 2) {
    KindButton->Visible = true;
    for (int32_t i = 0; i < 3; ++i) {
      ResourceIcons[size_t(i)]->Visible = true;
      ResourceIcons[size_t(i)]->Hint = FortResourceName(i + 1);
    }
  }
}

void TRz_CastleEditForm::Hide() {
  TFq_FixedForm::Hide();
  HideControls();
}

void TRz_CastleEditForm::Paint() {
  // The scene is checked on every paint, so the window goes away even when the player leaves the
  // scene without a leave reply.
  if (!InFortEditorScene()) {
    if (Visible) Hide();
    return;
  }
  // The fort in hand is drawn before the window itself, so the window covers it where they
  // overlap.
  if (CastleEdit) CastleEdit->DrawDraggedFort();
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText12(at.X + 8, at.Y + 200, 0, kFortWhite, 0, 0, 0, "Change map");
  Tju_Chinese::DrawText12(at.X + 100, at.Y + 200, 0, kFortWhite, 0, 0, 0,
                          std::to_string(CastleEdit ? CastleEdit->Castle : 0));
}

void TRz_CastleEditForm::PaintTree(TFq_HInputDevice& Device) {
  if (!FortWindowsInWorld() || !InFortEditorScene()) {
    if (Visible) Hide();
    return;
  }
  TFq_FixedForm::PaintTree(Device);
  if (FortMode() != 2 || !Visible || !PicDB) return;
  const TPoint at = AbsolutePos();
  // Show never reveals the two kind arrow buttons, so these pictures are drawn at the same
  // offsets, (19, 23) and (112, 23), to fill their places.
  const int32_t left = PicDB->IndexOfName("Btn_ArrowL_b");
  const int32_t right = PicDB->IndexOfName("Btn_ArrowR_b");
  if (left >= 0) PicDB->DrawToBuffer(left, at.X + 19, at.Y + 23, FrameBuffer);
  if (right >= 0) PicDB->DrawToBuffer(right, at.X + 112, at.Y + 23, FrameBuffer);
  // The numbers start at x 24, 71 and 118, right where each 18 pixel wide icon ends. A zero cost
  // is left out, so nothing is drawn while no kind is chosen.
  for (int32_t i = 1; i <= 3; ++i)
    if (ShownCosts[size_t(i - 1)] != 0)
      DrawMainInfoNumber(at.X + 47 * i - 23, at.Y + 170, ShownCosts[size_t(i - 1)], false);
}

void TRz_CastleEditForm::KindClick(uint8_t Kind) {
  // Clearing must come first, because it hides the preview, zeroes the costs and resets
  // SelectedKind, all of which are set again below.
  ClearKindSelection(false);
  if (CastleEdit) CastleEdit->SelectSlot(false);
  PreviewPanel->Visible = true;
  PreviewPanel->Tag = Kind;
  // Kind is captured by value because the handler runs after this call has returned. A click on
  // the preview picks the same kind again.
  PreviewPanel->OnLeftUp = [this, Kind] { KindClick(Kind); };
  PreviewPanel->Hint = BarricadeName(Kind);
  constexpr auto& kCosts = TCastleEdit::kCosts;
  ShownCosts = {uint16_t(kCosts[0]), uint16_t(kCosts[1]), uint16_t(kCosts[2])};
  if (!CastleEdit) return;
  // DrawDraggedFort needs both the loaded element and a SelectedKind other than 0, so the kind is
  // set once its element has been loaded.
  CastleEdit->LoadDragElement(Kind);
  CastleEdit->SelectedKind = Kind;
}

void TRz_CastleEditForm::ClearKindSelection(bool WithSound) {
  // Read before SelectedKind is reset below; afterwards it would be false every time and the sound
  // would never play.
  const bool inHand = CastleEdit && CastleEdit->SelectedKind != 0;
  PreviewPanel->Visible = false;
  ShownCosts.fill(0);
  if (CastleEdit) CastleEdit->SelectedKind = 0;
  if (inHand && WithSound) PlaySoundByName("sound\\wav0154.wav");
}

void TRz_CastleEditForm::CastleArrowClick(int32_t Tag) {
  const uint8_t castle = CastleEdit ? CastleEdit->Castle : 0;
  // The target wraps around the three castles: left from 1 gives 3, right from 3 gives 1. With no
  // castle (0), left gives 3 and right gives 1.
  if (Tag == 1)
    SwitchTarget = castle <= 1 ? 3 : uint8_t(castle - 1);
  else
    SwitchTarget = castle >= 3 ? 1 : uint8_t(castle + 1);
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "OK to switch" + std::to_string(SwitchTarget) + "map?", true,
      [] {
        // Sent only on confirmation. CastleEdit->Castle is not touched here; it changes when the
        // server's switch reply is handled.
        if (FConnect) FConnect->Send(70, 10, 0);
      },
      [] {}, false);
}

void TRz_CastleEditForm::ResetSelection() {
  KindSelector = 0;
  SwitchTarget = 0;
  ShownCosts.fill(0);
}

void TRz_CastleEditForm::KindArrowClick(int32_t) {
  // Only one kind exists: the selector stays 1.
  KindSelector = 1;
  ChangePicture(*KindButton, "Btn_OBB_" + std::to_string(KindSelector));
}

// --- The resource window -------------------------------------------------------------

TRz_CastleResourceForm::TRz_CastleResourceForm() {
  ClassTag = "TRz_CastleResourceForm";
  // 274 is this window's width of 134 plus the editor window's 140, so the two stand side by side.
  // A change to either width must be carried over here.
  SetPicture("Form_CastleEdit_2", ScreenWidth - 274, 0, kWidth, kHeight, true, 0, 0, kWidth,
             kHeight);
  Movable = false;
  Visible = false;
  for (int32_t i = 0; i < 3; ++i)
    ResourceIcons[size_t(i)] =
        FortIcon(this, "Icon_OrgSrc_" + std::to_string(i + 1), 8, kIconTops[size_t(i)], 18, 16);
}

void TRz_CastleResourceForm::Show() {
  if (!InFortEditorScene()) {
    if (Visible) Hide();
    return;
  }
  for (int32_t i = 0; i < 3; ++i)
    ResourceIcons[size_t(i)]->Hint = FortResourceName(i + 1);
  TFq_FixedForm::Show();
  // Each successful Show asks for the amounts again. Until they change, DrawAmounts uses what
  // LocalPlayer already holds.
  RequestResources();
}

void TRz_CastleResourceForm::RequestResources() {
  if (FConnect) FConnect->Send(39, 20, 0);
}

void TRz_CastleResourceForm::Paint() {
  if (!InFortEditorScene()) {
    if (Visible) Hide();
    return;
  }
  TFq_FixedForm::Paint();
}

void TRz_CastleResourceForm::PaintTree(TFq_HInputDevice& Device) {
  if (!InFortEditorScene()) {
    if (Visible) Hide();
    return;
  }
  TFq_FixedForm::PaintTree(Device);
  // The numbers are drawn after the window and its children, so they lie on top of them.
  if (Visible) DrawAmounts();
}

void TRz_CastleResourceForm::DrawAmounts() {
  if (!FortWindowsInWorld() || !InFortEditorScene() || FortMode() != 2 || !LocalPlayer) return;
  const TPoint at = AbsolutePos();
  // Costs are shown only for a new barricade in hand; while an existing fort is being moved, just
  // the stock appears.
  const bool newFort =
      CastleEdit && CastleEdit->SelectedKind == TCastleEdit::kBarricade && !CastleEdit->MovingFort;
  for (int32_t i = 1; i <= 3; ++i) {
    const int32_t top = at.Y + kIconTops[size_t(i - 1)];
    // GuildResources is indexed from 1, the icon tops and costs from 0: for i = 2 the row is at
    // top 29, with GuildResources[2] and the cost 20.
    DrawMainInfoNumber(at.X + 30, top + 3, LocalPlayer->GuildResources[size_t(i)], false);
    if (!newFort) continue;
    Tju_Chinese::DrawText12(at.X + 89, top, 2, 0xFFFF, 0, 0, 0, "-");
    DrawColouredNumber(2, at.X + 96, top + 3, TCastleEdit::kCosts[size_t(i - 1)], false);
  }
}

void RegisterWindowClasses_fortWindows(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TRz_CastleEditForm", registration::WindowClass<TRz_CastleEditForm>(
                                                "features/guild", {&CastleEditForm}));
  Factories.AddWindow("TRz_CastleResourceForm", registration::WindowClass<TRz_CastleResourceForm>(
                                                    "features/guild", {&CastleResourceForm}));
}
