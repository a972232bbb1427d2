// The job-change window and its preview figures.
#include "features/pets/career_form.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/equip_looks.h"
#include "actors/human_draw.h"
#include "actors/pattern.h"
#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "features/pets/career_texts.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/draw_font.h"

// Lets the player pick a job from preview figures and sends the choice as request 79/1 or 79/2.
// Open resets the selection, dresses the figures and shows the window; the mouse calls set
// HoveredCell and SelectedCell, and Paint turns the selected cell into SelectedJob. ConfirmClick
// checks that job and the player's items, then asks; accepting the question leads to the request.
// For a change, ConfirmChange first stores two item slots in the form, because the 79/2 builder
// reads them from the global CareerForm and not from its arguments.
TCareerForm* CareerForm = nullptr;

namespace {

constexpr int32_t kCareerMs = 3000;
constexpr uint16_t kTransferMirror = 34018;
constexpr uint8_t kHoverPose = 58;
constexpr uint8_t kCellPose = 13;
constexpr const char* kSuitMissing = "#RJob suit/#R is not in your #Rinventory/#R";

// Each job's items; jobs 7..10 wear only their suit.
constexpr uint16_t kJobItems[11][5] = {{},
                                       {22061, 21075, 23081, 24076, 10052},
                                       {22102, 21129, 23107, 24071, 11055},
                                       {22081, 21098, 23089, 24082, 12044},
                                       {22088, 21112, 23085, 24076, 14052},
                                       {22202, 21194, 23148, 24156, 14062},
                                       {22203, 21195, 23149, 24157, 14105},
                                       {21192},
                                       {21191},
                                       {21193},
                                       {21194}};

// The suit of a higher job 7..10; 0 for any other job.
uint16_t CareerSuitOf(int32_t job) {
  // Job 8 gives 21191, job 5 gives 0.
  return job >= 7 && job <= 10 ? kJobItems[job][0] : 0;
}

uint8_t CareerSlotOf(uint16_t item) {
  // Item 0 or a null ThingManage also gives 0, which the callers read as not carried.
  return ThingManage && item != 0 ? ThingManage->FindItemSlot(item, false, 0) : 0;
}

// Colour RGB(255, 108, 1) at alpha 80 over the frame buffer.
void CareerShade(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!FrameBuffer) return;
  constexpr uint32_t kA = 80, kR = 255, kG = 108, kB = 1;
  // The rectangle is clipped to the screen, so a window partly outside it cannot write past the
  // frame buffer.
  for (int32_t row = std::max(y, 0); row < std::min(y + h, int32_t(ScreenHeight)); ++row)
    for (int32_t col = std::max(x, 0); col < std::min(x + w, int32_t(ScreenWidth)); ++col) {
      uint16_t& px = FrameBuffer[size_t(row) * ScreenWidth + size_t(col)];
      // Pixels are 5-6-5: each channel is widened to 8 bits, mixed and cut back. A black pixel
      // mixes to 80, 33, 0 and is stored as 10, 8, 0.
      const uint32_t r = (px >> 11) << 3, g = ((px >> 5) & 63) << 2, b = (px & 31) << 3;
      const uint32_t nr = (kR * kA + r * (255 - kA)) / 255;
      const uint32_t ng = (kG * kA + g * (255 - kA)) / 255;
      const uint32_t nb = (kB * kA + b * (255 - kA)) / 255;
      px = uint16_t(((nr >> 3) << 11) | ((ng >> 2) << 5) | (nb >> 3));
    }
}

void CareerPicture(const std::string& name, int32_t x, int32_t y) {
  if (!PicDB) return;
  if (const int32_t index = PicDB->IndexOfName(name); index >= 0) PicDB->Draw(index, x, y, true, 0);
}

}  // namespace

TShowModel::TShowModel(int32_t TargetId) : THuman(TargetId) {}

void TShowModel::Assign(const THuman& source) {
  THuman::Assign(source);
  // Must follow the base copy, which would otherwise bring back the source's slot 6 and look
  // items.
  EquipLooks[6] = TEquip(6);
  for (size_t slot = 1; slot <= 6; ++slot)
    EquipLooks[slot].LookItemId = 0;
}

void TShowModel::EquipItem(uint16_t Item) {
  try {
    SetEquipLook(*this, Item, TEquipAttrs{}, false);
  } catch (const std::exception&) {
    // Positions above 6 and unknown looks are not worn by a preview.
  }
}

void TShowModel::SetJob(uint8_t AJob) {
  Job = AJob;
  Name = career::JobText(AJob).FigureName;
  // Job and Name are set even for a job outside 1 to 10, but the item table has no row for it.
  if (AJob < 1 || AJob > 10) return;
  // Jobs 7 to 10 add a single item, so whatever was copied into slots 1 to 6 has to go first or it
  // would show beside the suit.
  if (AJob >= 7)
    for (size_t slot = 1; slot <= 6; ++slot)
      EquipLooks[slot] = TEquip(uint8_t(slot));
  for (const uint16_t item : kJobItems[AJob])
    if (item != 0) EquipItem(item);
  // Job 5 alone also changes PattDigits, with one pair of numbers for body types 1 and 3 and
  // another for the rest.
  if (AJob == 5) {
    const bool first = BodyType == 1 || BodyType == 3;
    SeparatePatt(PattDigits, first ? 444975200 : 444965424, 2, 255);
    SeparatePatt(PattDigits, first ? 655444777 : 444444589, 3, 255);
  }
}

std::string TShowModel::Description() const {
  return career::JobText(Job).Description;
}

std::string TShowModel::BonusText() const {
  return career::JobText(Job).Bonus;
}

void TShowModel::PoseHover() {
  Action = kHoverPose;
}

void TShowModel::PoseSelected() {
  Action = kCellPose;
}

void TShowModel::DrawName() const {
  // Placed from ScreenX and ScreenY, so the figure must have been positioned first, as Paint does.
  DrawTipBoxEx(ScreenX - 20, ScreenY + 11, Name, int32_t(Name.size()), 8, 0xFF0000, 0xF98B3D,
               0xFFFFFF);
}

TCareerForm::TCareerForm()
    : PlayerCopy(std::make_unique<THuman>(-2)), Spare(std::make_unique<TShowModel>()) {
  ClassTag = "TCareerForm";
  SetPicture("Form_Career", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, false, 0, 0, 0, 0);
  OkButton = NewActionButton(this, "Btn_OK_2", 134, 515, 67, 25, [this] { ConfirmClick(); });
  CancelButton = NewActionButton(this, "Btn_Cancel_S", 215, 515, 67, 25, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_S_1", 398, 23, 17, 17, [this] { Hide(); });
  // Cells count from 1 because 0 means no cell; entry 0 stays null and must not be dereferenced.
  for (int32_t c = 1; c <= kCells; ++c)
    Cells[size_t(c)] = std::make_unique<TShowModel>();
  Visible = false;
}

TCareerForm::~TCareerForm() {
  if (CareerForm == this) CareerForm = nullptr;
}

void TCareerForm::ResetSelection() {
  SelectedCell = HoveredCell = 0;
  SelectedJob = 0;
}

void TCareerForm::SetupFigures(uint8_t APage) {
  // A page outside 1 to 3 becomes 3. Page is stored even without a player, while the figures then
  // stay as they were.
  Page = APage >= 1 && APage <= 3 ? APage : 3;
  if (!LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  PlayerCopy->Assign(p);
  for (int32_t c = 1; c <= kCells; ++c)
    Cells[size_t(c)]->Assign(p);
  if (p.TransformNpcId != 0) {
    // The figures show the character as it is without the transformation.
    Spare->Assign(p);
    Spare->TransformNpcId = 0;
    Spare->BodyType = p.SavedBodyType;
    Spare->BodyPicture = p.SavedBodyPicture;
    Spare->PattDigits = p.PattDigits2;
    PlayerCopy->Assign(*Spare);
    // Only the job cells get digits of all 4. PlayerCopy has to be filled before this, or it would
    // lose the player's own digits.
    Spare->PattDigits.fill(4);
    for (int32_t c = 1; c <= kCells; ++c)
      Cells[size_t(c)]->Assign(*Spare);
  }
  // Page 1 shows jobs 1 to 3, page 2 jobs 4 to 6 and page 3 jobs 7 to 10: cell 4 gives (3 - 1) * 3
  // + 4 = 10.
  const int32_t cells = Page == 3 ? 4 : 3;
  for (int32_t c = 1; c <= cells; ++c)
    Cells[size_t(c)]->SetJob(uint8_t((Page - 1) * 3 + c));
}

void TCareerForm::Open(bool Mode) {
  // Without this, a cell picked during an earlier opening would still be selected.
  ResetSelection();
  SetupFigures(3);
  SetChangeMode(Mode);
  Show();
}

int32_t TCareerForm::CellAt(int32_t X, int32_t Y) {
  for (int32_t c = 1; c <= kCells; ++c) {
    const TPoint at = kCellAt[size_t(c)];
    // Right and bottom edges are exclusive: cell 1 covers x 20 to 143 and y 51 to 166, so x 144
    // already misses it.
    if (X >= at.X && X < at.X + kCellWidth && Y >= at.Y && Y < at.Y + kCellHeight) return c;
  }
  return 0;
}

void TCareerForm::Paint() {
  // A battle closes the window before anything is drawn or another window is hidden.
  if (LocalPlayer && LocalPlayer->BattleState != 0 && Visible) return Hide();
  // Repeated on each paint, so one of these windows opened later is hidden at the next paint.
  for (const char* cls :
       {"TMoneyAccountForm", "TThingSaleForm", "TINNAnsForm", "TINNFNpcForm", "TXe_AnnounceForm",
        "TXe_LeaveWordForm", "TWk_SaleMenu", "TGy_MiniThingGridForm", "TGy_InnForm",
        "TKz_ShoppingForm", "TKz_ShoppingCarForm", "TFq_EquipForm2", "TGy_CompoundForm",
        "TGy_SkillForm", "TYb_RepairForm", "TBq_plierForm", "TWk_MoneyMenu", "TFq_EmotiomForm",
        "TFq_SystemForm"})
    if (TFq_Component* w = WindowOfClass(cls); w && w->Visible) w->Hide();
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  static constexpr TPoint kFigureAt[kCells + 1] = {
      {0, 0}, {82, 142}, {82, 295}, {338, 142}, {338, 295}};
  // Position and pose are rewritten on each paint: the window may have moved, and a cell no longer
  // hovered has to leave the hover pose.
  for (int32_t c = 1; c <= kCells; ++c) {
    TShowModel& cell = *Cells[size_t(c)];
    cell.ScreenX = at.X + kFigureAt[c].X;
    cell.ScreenY = at.Y + kFigureAt[c].Y;
    cell.TargetId = -2;
    cell.Action = kCellPose;
    CareerPicture("CareerBack_a" + std::to_string(c), at.X + kCellAt[size_t(c)].X,
                  at.Y + kCellAt[size_t(c)].Y);
  }
  // The selected cell wins over the hovered one, so its texts stay while the mouse passes over
  // others.
  const int32_t shown = SelectedCell != 0 ? SelectedCell : HoveredCell;
  // Derived afresh from SelectedCell on each paint. Hovering shows a job's texts but leaves this
  // 0, so a hovered job cannot be confirmed.
  SelectedJob = 0;
  if (shown != 0) {
    TShowModel& cell = *Cells[size_t(shown)];
    const TPoint c = kCellAt[size_t(shown)];
    if (SelectedCell != 0) {
      cell.PoseSelected();
      SelectedJob = cell.Job;
      // The shade lies over the first back picture and under the second; the figures are drawn
      // later and are not tinted.
      CareerShade(at.X + c.X, at.Y + c.Y, kCellWidth, kCellHeight);
    } else {
      cell.PoseHover();
    }
    if (DrawFont)
      DrawFont->TextOut12(at.X + 31, at.Y + 349, cell.Description(), 365, 14, 0xFFFF00, 0, 0);
    Tju_Chinese::DrawText(at.X + 26, at.Y + 412, 0, 255, 0, 370, 18, cell.BonusText());
    if (SelectedCell != 0)
      CareerPicture("CareerBack_b" + std::to_string(shown), at.X + c.X, at.Y + c.Y);
  }
  PlayerCopy->ScreenX = at.X + 210;
  PlayerCopy->ScreenY = at.Y + 218;
  PlayerCopy->TargetId = -2;
  figure::DrawBodyByType(*PlayerCopy, TDrawParams{0, 1, 0, 255, 255});
  for (int32_t c = 1; c <= kCells; ++c)
    figure::DrawBodyByType(*Cells[size_t(c)], TDrawParams{0, 1, 0, 255, 255});
  // Drawn last so that no figure covers the name.
  if (HoveredCell != 0) Cells[size_t(HoveredCell)]->DrawName();
}

void TCareerForm::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::MouseMove(Shift, X, Y);
  const TPoint at = AbsolutePos();
  HoveredCell = CellAt(X - at.X, Y - at.Y);
}

void TCareerForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::LeftButtonDown(Shift, X, Y);
  const TPoint at = AbsolutePos();
  const int32_t cell = CellAt(X - at.X, Y - at.Y);
  if (cell == 0) return;
  // A second click on the selected cell takes the selection back.
  if (cell == SelectedCell) {
    SelectedCell = 0;
    return;
  }
  const TShowModel& figure = *Cells[size_t(cell)];
  // In change mode the player's present job is refused, and an earlier selection stays in place.
  if (ChangeMode && LocalPlayer && figure.Job == LocalPlayer->GetAttribute(attr::kJob))
    return ShowTimedMessage("\xA7\x41\xA4\x77\xB8\x67\xAC\x4F" + figure.Name + "\xC5\x6F", 1500);
  SelectedCell = cell;
}

void TCareerForm::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::RightButtonDown(Shift, X, Y);
  const TPoint at = AbsolutePos();
  // SelectedCell is tested against 0 first, because CellAt also gives 0 outside the cells and
  // would match an empty selection.
  if (SelectedCell != 0 && CellAt(X - at.X, Y - at.Y) == SelectedCell) {
    SelectedCell = 0;
    SelectedJob = 0;
  }
}

std::string TCareerForm::Question() const {
  const std::string name = career::JobText(SelectedJob).MessageName;
  if (ChangeMode) {
    const int32_t job = LocalPlayer ? LocalPlayer->GetAttribute(attr::kJob) : 0;
    return "After switching job your #Rstat points/#R may not meet requirements for another "
           "#Rjob bonus/#R" +
           std::string(career::JobText(job).MessageName) + "/#R" + "Switch to " + "#R" + name +
           "/#R";
  }
  const int32_t level = LocalPlayer ? LocalPlayer->GetAttribute(attr::kLevel) : 0;
  // Level 150 reads as 150 % 120 + 1 = 31, level 120 as 1. This only builds text; the level itself
  // is not touched.
  return "becomes" + name + "LV reduces to" + std::to_string(level % 120 + 1) + "\r" +
         "Cant change job" + "\r" + "Want to switch to " + name;
}

void TCareerForm::ConfirmClick() {
  if (!LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  const char* noJob = ChangeMode ? "Job is not selected" : "Haven't selected job";
  const char* statsLeft =
      ChangeMode ? "Distribute all stat points" : "Distribute all stat points first";
  if (ChangeMode) {
    // The suit is that of the job the player has now, not of the one chosen. A present job outside
    // 7 to 10 has no suit and ends in the same message.
    const uint16_t suit = CareerSuitOf(p.GetAttribute(attr::kJob));
    if (suit == 0 || CareerSlotOf(suit) == 0) return ShowTimedMessage(kSuitMissing, kCareerMs);
    if (CareerSlotOf(kTransferMirror) == 0)
      return ShowTimedMessage("Transfer mirror required", kCareerMs);
    if (IsItem21191Set(p.EquipLooks[2].ItemId))
      return ShowTimedMessage("Can't convert Job suit to change job", kCareerMs);
  }
  if (SelectedJob == 0) return ShowTimedMessage(noJob, kCareerMs);
  // Jobs 1 to 6, which pages 1 and 2 can show, end here without a message.
  if (SelectedJob < 7 || SelectedJob > 10) return;
  if (p.GetAttribute(38) != 0) return ShowTimedMessage(statsLeft, kCareerMs);
  if (!MsgBox) return;
  MsgBox->SetHideOthers(false);
  if (!ChangeMode) {
    MsgBox->ShowMessageBox(
        Question() + "?", true,
        [this] {
          // SelectedJob is read when the question is accepted, not when it is built, so the
          // selection has to last until then.
          if (FConnect) FConnect->Send(79, 1, SelectedJob);
          Hide();
        },
        [] {}, false);
  } else {
    MsgBox->ShowMessageBox(
        Question() + "?" + "\r" + " ", true, [this] { ConfirmChange(); }, [] {}, false);
  }
}

void TCareerForm::ConfirmChange() {
  // Looked up again because the items may have moved or gone while the question was open. Both
  // slots must be stored before Send, since the request's body is built from them.
  MirrorSlot = CareerSlotOf(kTransferMirror);
  SuitSlot = LocalPlayer ? CareerSlotOf(CareerSuitOf(LocalPlayer->GetAttribute(attr::kJob))) : 0;
  if (MirrorSlot == 0) return ShowTimedMessage("Transfer mirror required", kCareerMs);
  if (SuitSlot == 0) return ShowTimedMessage(kSuitMissing, kCareerMs);
  if (FConnect) FConnect->Send(79, 2, SelectedJob);
  Hide();
}

void TCareerForm::RecvJobReply(std::string_view Payload) {
  // Any other code is passed over without a message.
  if (net::Reader(Payload).u8() == 1) ShowTimedMessage("Cant apply, not enough space", kCareerMs);
}

void TCareerForm::RecvChanged(std::string_view Payload) {
  net::Reader r(Payload);
  // The two job bytes are read only when the leading byte is 1.
  if (r.u8() != 1) return;
  const uint8_t from = r.u8();
  const uint8_t to = r.u8();
  const auto name = [](uint8_t job) {
    // A job outside 7 to 10 gives an empty name, and the message is still shown.
    return job >= 7 && job <= 10 ? std::string(career::JobText(job).MessageName) : std::string();
  };
  ShowTimedMessage(
      "Already #R" + name(from) + "/#R" + "Trans to" + "#R" + name(to) + "/#R" + "\xA4\x46\xA1\x43",
      kCareerMs);
}

void RegisterWindowClasses_career(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TCareerForm",
                      registration::WindowClass<TCareerForm>("features/pets", {&CareerForm}));
}

void RegisterCareerMessages(net::Dispatcher& handlers, net::Composer& builders) {
  constexpr const char* kOwner = "job change window";
  // CareerForm is tested when a message arrives, not at registration, so the handlers may be
  // registered before the window exists and outlive it.
  handlers.on(
      79, 2,
      [](std::string_view payload) {
        if (CareerForm) CareerForm->RecvJobReply(payload);
      },
      kOwner);
  handlers.on(
      79, 3,
      [](std::string_view payload) {
        if (CareerForm) CareerForm->RecvChanged(payload);
      },
      kOwner);
  builders.on(
      79, 1,
      [](uint8_t, uint32_t job, net::BodyList& out) {
        out.add(net::Body(79, 1).u8(uint8_t(job)).take());
      },
      kOwner);
  // Job 8 with the mirror in slot 3 and the suit in slot 12 puts 8, 3, 12 after the codes. Without
  // a window both slots go out as 0.
  builders.on(
      79, 2,
      [](uint8_t, uint32_t job, net::BodyList& out) {
        const TCareerForm* f = CareerForm;
        out.add(net::Body(79, 2)
                    .u8(uint8_t(job))
                    .u8(f ? f->MirrorSlot : 0)
                    .u8(f ? f->SuitSlot : 0)
                    .take());
      },
      kOwner);
}
