// The house shape window: the shapes of a shape item's kind, browsed and
// confirmed, the server's refusals, and the shapes' looks.
#include "features/housing/change_camp_form.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"

// Keeps one shape choice, made of bag slot, kind, shape number and look, which the methods and
// messages here share. Using the item stores slot and kind and asks the server, whose answer opens
// the window; the arrows move number and look together, and the builder for 65/12 takes its three
// bytes from the same fields. Opening marks the bag slot busy, so the old mark must be cleared
// before another slot is stored. A kind without a shape table sends no confirmation.
TChangeCampForm* HouseShapeWindow = nullptr;

namespace {
namespace camp_shape {

constexpr const char* kOwner = "house shape";
// The position plus one is the shape number that goes to the server, so the order must not change.
// Both tables begin with 9001, the plain house, which Paint relies on when it leaves shape 1
// undrawn.
constexpr std::array<uint16_t, 11> kKind1{9001, 9018, 9020, 9022, 9024, 9026,
                                          9028, 9030, 9032, 9034, 9036};
constexpr std::array<uint16_t, 18> kKind2{9001, 9039, 9041, 9043, 9045, 9047, 9049, 9051, 9057,
                                          9088, 9090, 9092, 9094, 9096, 9098, 9103, 9107, 9109};

bool BagSlot(uint8_t slot) {
  return slot >= 1 && slot <= 50;
}

}  // namespace camp_shape
}  // namespace

TChangeCampForm::TChangeCampForm() : Figure(std::make_unique<THuman>(-2)) {
  ClassTag = "TChangeCampForm";
  SetPicture("ChangCamp_Form", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, kWidth, kHeight);
  Figure->CharId = ShapeLook;
  KindIcon = new TWk_EquipImage(this);
  KindIcon->ClassTag = "CampKind";
  KindIcon->SetPicture("", 50, 50, 167, 167, false, 0, 0, 0, 0);
  KindIcon->SetSourceKind(20, 0);
  KindIcon->Draggable = 0;
  NewActionButton(this, "Arrow_L3", 30, 230, 20, 20, [this] { PreviousShape(); });
  NewActionButton(this, "Arrow_R3", 193, 230, 20, 20, [this] { NextShape(); });
  NewActionButton(this, "Btn_ok_1", 30, 300, 88, 25, [this] { Confirm(); });
  NewActionButton(this, "Btn_Close_1", 125, 300, 88, 25, [this] { Cancel(); })->CloseSound = true;
  NewActionButton(this, "Btn_Close_S_1", 213, 23, 17, 17, [this] { Cancel(); })->CloseSound = true;
  Visible = false;
}

TChangeCampForm::~TChangeCampForm() {
  if (HouseShapeWindow == this) HouseShapeWindow = nullptr;
}

int32_t TChangeCampForm::ShapeCount(int32_t Kind) {
  return Kind == 1   ? int32_t(camp_shape::kKind1.size())
         : Kind == 2 ? int32_t(camp_shape::kKind2.size())
                     : 0;
}

// Shape 3 of kind 1 is entry 2, look 9020; shape 12 of kind 1 is past its 11 entries and gives 0,
// which Paint does not draw.
uint16_t TChangeCampForm::LookOf(int32_t Index, int32_t Kind) {
  if (Index < 1 || Index > ShapeCount(Kind)) return 0;
  return Kind == 1 ? camp_shape::kKind1[size_t(Index - 1)] : camp_shape::kKind2[size_t(Index - 1)];
}

void TChangeCampForm::SetMark(uint8_t Slot, uint8_t Mark) {
  if (!camp_shape::BagSlot(Slot)) return;
  if (TWk_EquipImage* icon = BagMarkIcon(Slot)) icon->BusyKind = Mark;
}

// Slot 0, the state before an item was used, has no mark to clear. A mark other than kBusyMark was
// not set by this window and stays.
void TChangeCampForm::ClearMark() {
  if (!camp_shape::BagSlot(ItemSlot)) return;
  if (TWk_EquipImage* icon = BagMarkIcon(ItemSlot); icon && icon->BusyKind == kBusyMark)
    icon->BusyKind = 0;
}

void TChangeCampForm::AskServer(uint8_t Slot, uint8_t Kind) {
  // Must come before ItemSlot changes, or the earlier slot would keep its mark with nothing left
  // here that knows it.
  ClearMark();
  ItemSlot = Slot;
  ShapeKind = Kind;
  if (FConnect) FConnect->Send(23, 94, 0);
}

// No window opens and no slot gets marked here. The answer yes runs Confirm on the fields just
// stored, so a shape outside the kind's table sends nothing.
void TChangeCampForm::AskConfirm(uint8_t Slot, uint8_t Kind, uint8_t Shape) {
  ClearMark();
  ShapeChoice = Shape;
  ItemSlot = Slot;
  ShapeKind = Kind;
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Shape of House will change. Sure?", false, [this] { Confirm(); }, [this] { Cancel(); },
        false);
}

void TChangeCampForm::Open() {
  if (!camp_shape::BagSlot(ItemSlot)) return;
  SetMark(ItemSlot, kBusyMark);
  if (EquipForm) {
    TFq_GrBasic& e = *EquipForm;
    // The window goes left of the equipment window if it fits there, else right of it. If its
    // right edge reaches 800, both move left until it ends at 780: an equipment window at 100 and
    // 500 wide puts this one at 600 to 843, the shift is 63, and they end up at 37 and 537.
    int32_t left = e.Left - Width >= 0 ? e.Left - Width : e.Left + e.Width;
    if (left + Width >= 800) {
      const int32_t shift = left + Width - 800 + 20;
      left -= shift;
      e.Left -= shift;
    }
    Left = left;
    Top = e.Top;
  }
  ShapeChoice = 1;
  ShapeLook = kPlainHouse;
  Show();
}

void TChangeCampForm::PreviousShape() {
  const int32_t n = ShapeCount(ShapeKind);
  --ShapeChoice;
  if (n == 0) return;
  // Below the first shape the choice wraps to the last, so kind 1 goes from 1 to 11, look 9036.
  if (ShapeChoice < 1) ShapeChoice = n;
  ShapeLook = LookOf(ShapeChoice, ShapeKind);
}

void TChangeCampForm::NextShape() {
  const int32_t n = ShapeCount(ShapeKind);
  ++ShapeChoice;
  if (n == 0) return;
  if (ShapeChoice > n) ShapeChoice = 1;
  ShapeLook = LookOf(ShapeChoice, ShapeKind);
}

void TChangeCampForm::Confirm() {
  if (!camp_shape::BagSlot(ItemSlot)) return;
  const int32_t n = ShapeCount(ShapeKind);
  if (n != 0) {
    if (ShapeChoice < 1 || ShapeChoice > n) return;
    // The builder reads ShapeChoice, so the reset to 1 has to follow the send.
    if (FConnect) FConnect->Send(65, 12, 0);
    ClearMark();
    ShapeChoice = 1;
  }
  Hide();
}

void TChangeCampForm::Cancel() {
  ShapeChoice = 1;
  if (ShapeCount(ShapeKind) != 0) {
    ShapeLook = kPlainHouse;
    ClearMark();
  }
  Hide();
}

void TChangeCampForm::Paint() {
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  THuman& f = *Figure;
  f.CharId = ShapeLook;
  f.ScreenX = f.PosX = at.X + 125;
  f.ScreenY = f.PosY = at.Y + 220;
  // The plain house leaves the frame empty.
  if (ShapeChoice != 1 && ShapeLook != 0) {
    const std::string_view member = RoleDrawer().SelectRoleShowPart(ShapeLook, "009");
    RoleDrawer().DrawRole(member.empty() ? std::string_view("009") : member, ShapeLook, 0,
                          f.FrameCount, f.FrameIndex, f, 0, 0, 1, 255, 0, 0, 0);
  }
  if (ShapeKind != 2 || !PicDB) return;
  if (PatternPicture < 0) {
    // The pattern lies loose in the installation's default folder.
    for (int32_t tries = 0; tries < 2 && PatternPicture < 0; ++tries) {
      // The loaded picture is looked up by its name and the index is kept, so later paints skip
      // the loading. If both tries fail, the next paint tries again.
      PicDB->LoadBmpFile(ExeDir + "default\\", "Form_Pattern", 0, true);
      PatternPicture = PicDB->IndexOfName("Form_Pattern");
    }
    if (PatternPicture < 0) return;
  }
  TRect src{0, 0, 77, 22};
  PicDB->DrawRect(PatternPicture, at.X + 80, at.Y + 28, src, true, 0);
}

void RegisterHouseShapeMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace c = camp_shape;
  Handlers.on(
      23, 158,
      [](std::string_view payload) {
        net::Reader r(payload);
        const uint8_t result = r.u8();
        if (result == 1) ShowTimedMessage("For basic tents", 1000);
        if (result == 2) ShowTimedMessage("Can't use, no House", 1000);
        if (result == 3) ShowTimedMessage("New shape is the same", 1000);
        // The window hides whatever the result, also for one without a text.
        if (HouseShapeWindow) HouseShapeWindow->Hide();
      },
      c::kOwner);
  Handlers.on(
      23, 159,
      [](std::string_view payload) {
        net::Reader r(payload);
        const uint8_t slot = r.u8();
        const uint8_t kind = r.u8();
        if (!HouseShapeWindow) return;
        HouseShapeWindow->ItemSlot = slot;
        HouseShapeWindow->ShapeKind = kind;
        HouseShapeWindow->Open();
      },
      c::kOwner);
  Builders.on(
      23, 94,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const TChangeCampForm* w = HouseShapeWindow;
        // Zeros go out when there is no window, while 65/12 below adds no body at all.
        out.add(net::Body(23, 94)
                    .u8(w ? w->ItemSlot : uint8_t(0))
                    .u8(w ? w->ShapeKind : uint8_t(0))
                    .take());
      },
      c::kOwner);
  Builders.on(
      65, 12,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!HouseShapeWindow) return;
        const TChangeCampForm& w = *HouseShapeWindow;
        out.add(net::Body(65, 12).u8(uint8_t(w.ShapeChoice)).u8(w.ItemSlot).u8(w.ShapeKind).take());
      },
      c::kOwner);
}

void RegisterWindowClasses_changeCamp(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TChangeCampForm", registration::WindowClass<TChangeCampForm>(
                                             "features/housing", {&HouseShapeWindow}));
}
