/*
 * Runs the fish tank window, the window for buying and discarding fish, and a page of explanation.
 * Server messages 23/160, told apart by their first byte, set the feeding state and the counters,
 * add or load fish, or open a window. Clicks store an action code in the tank window and send
 * 23/97 or 23/98; the builders read the stored fields, so these must be set before the send. The
 * tank owns the fish, food and bubbles and shares the first two through global pointers, which the
 * buying window uses for the owned kinds. The simulation advances as the tank is painted, so it
 * stands still while hidden.
 */
#include "features/housing/fish_box_form.h"

#include <algorithm>
#include <string>

#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

TFishBoxForm* FishBox = nullptr;
TFishBuyForm* FishBuy = nullptr;
TFishAnnotate* FishAnnotate = nullptr;

namespace {
namespace fish_box {

constexpr const char* kOwner = "features/housing fish tank";
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr TRect kCounterIcon{0, 0, 30, 30};

int32_t ScreenW() {
  return ScreenWidth > 0 ? ScreenWidth : 800;
}

int32_t ScreenH() {
  return ScreenHeight > 0 ? ScreenHeight : 600;
}

// Gives -1 without a picture store, which the drawing code tests before it uses the index.
int32_t LoosePicture(const char* name) {
  if (!PicDB) return -1;
  PicDB->LoadBmpFile(ExeDir + "default\\", name, 0, false);
  return PicDB->IndexOfName(name);
}

// False as well when the manager or the player is missing, so the tank then shows no owner's
// controls.
bool OwnTank() {
  return UtensilManage && LocalPlayer && UtensilManage->OwnerId == LocalPlayer->Id;
}

void DrawNumber(int32_t x, int32_t y, int32_t value) {
  Tju_Chinese::DrawText(x, y, 0, kWhite, 0, Tju_Chinese::kOneLine, 15, std::to_string(value));
}

TFq_Button* PlainButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h, const char* hint, TFq_GrBasic::Hook click) {
  auto* b = new TFq_Button(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->SetHint(hint);
  b->OnLeftUp = std::move(click);
  return b;
}

void SendFish(uint8_t minor) {
  if (FConnect) FConnect->Send(23, minor, 0);
}

}  // namespace fish_box
}  // namespace

TFishBoxForm::TFishBoxForm() {
  namespace f = fish_box;
  ClassTag = "TFishBoxForm";
  // The window takes its size from the picture, or 560 x 370 if that cannot be had. An index of 0
  // or more also proves that PicDB is not null in the next two lines.
  const int32_t picture = PicDB ? PicDB->IndexOrLoad("fishbow") : -1;
  const int32_t w = picture >= 0 ? PicDB->PicWidth(picture) : 560;
  const int32_t h = picture >= 0 ? PicDB->PicHeight(picture) : 370;
  SetPicture("fishbow", (f::ScreenW() - w) / 2, (f::ScreenH() - h) / 2, w, h, false, 0, 0, 0, 0);
  // The edge rules in PaintTree apply to this window instead.
  ClampToScreen = false;
  // An 18-pixel square to press over looks 17 pixels high: each look is
  // drawn whole, none bleeds into the next.
  CloseButton = NewActionButton(this, "Btn_Minimize_1", w - 17, 5, 18, 18, [this] { Hide(); });
  CloseButton->SetPicture("Btn_Minimize_1", w - 17, 5, 18, 18, true, 0, 0, 17, 17);
  CloseButton->SetHint("Close");
  BuyButton =
      f::PlainButton(this, "Btn_AddFish", 405, 330, 30, 16, "Buy Fish", [this] { BuyClick(); });
  DiscardButton =
      f::PlainButton(this, "Btn_DelFish", 360, 323, 30, 28, "Discard", [this] { DiscardClick(); });
  DescButton = NewActionButton(this, "query", 315, 323, 27, 27, [] {
    if (FishAnnotate) FishAnnotate->Show();
  });
  DescButton->SetHint("Desc");
  Fishes = std::make_unique<TFishManage>();
  Foods = std::make_unique<TFoodManage>();
  Bubbles = std::make_unique<TBubbleManage>();
  // The globals only borrow these objects; the unique pointers own them.
  FishManage = Fishes.get();
  FoodManage = Foods.get();
  if (PicDB) foodPicture_ = PicDB->IndexOrLoad("2821");
  moneyPicture_ = f::LoosePicture("GdMoney2");
  Visible = false;
}

// Clears the shared pointers before the members are destroyed, so they do not dangle. Each is
// compared first, because a newer tank may have put its own objects there.
TFishBoxForm::~TFishBoxForm() {
  if (FishManage == Fishes.get()) FishManage = nullptr;
  if (FoodManage == Foods.get()) FoodManage = nullptr;
  if (FishBox == this) FishBox = nullptr;
}

int32_t TFishBoxForm::TankScreenLeft() const {
  return AbsolutePos().X;
}

void TFishBoxForm::SendTankAction() {
  fish_box::SendFish(98);
}

void TFishBoxForm::Paint() {
  namespace f = fish_box;
  TFq_FixedForm::Paint();
  const TPoint o = AbsolutePos();
  const double now = GetTickCount();
  // Later calls draw over earlier ones: food covers fish, and bubbles cover both.
  Fishes->DrawAll(o.X, o.Y, Width, now);
  Foods->DrawAll(o.X, o.Y, Width, Height, now);
  Bubbles->DrawAll(o.X, o.Y, now);
  // The same window shows other players' tanks, so the buttons are switched on each paint, in both
  // directions. A visitor gets no counters either.
  if (!f::OwnTank()) {
    BuyButton->Visible = false;
    DiscardButton->Visible = false;
    return;
  }
  BuyButton->Visible = true;
  DiscardButton->Visible = true;
  if (!PicDB) return;
  // The food icon disappears with the last piece, while the money counter below is drawn even at
  // 0.
  if (FoodCount > 0) {
    if (foodPicture_ >= 0)
      PicDB->DrawRect(foodPicture_, o.X + 494, o.Y + 321, f::kCounterIcon, true, 0);
    f::DrawNumber(o.X + 515, o.Y + 340, FoodCount);
  }
  if (moneyPicture_ >= 0)
    PicDB->DrawRect(moneyPicture_, o.X + 452, o.Y + 320, f::kCounterIcon, true, 0);
  f::DrawNumber(o.X + 480, o.Y + 340, Money);
}

void TFishBoxForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // While dragged the tank snaps to the screen's edges (its bottom to 560).
  if (Grabbed) {
    if (Left < 10) Left = 0;
    if (Left + Width > 790) Left = 800 - Width;
    if (Top < 10) Top = 0;
    if (Top + Height > 550) Top = 560 - Height;
  }
  TFq_FixedForm::PaintTree(Device);
  StepSimulation(GetTickCount());
}

// Fish, food and bubbles move first, then the fish are steered toward food. The eating test comes
// last, so it sees the positions of this step.
void TFishBoxForm::StepSimulation(double Now) {
  Fishes->StepAll(Now);
  Foods->Sink(*this);
  Bubbles->StepAll();
  Fishes->ChaseFood(*Foods);
  Fishes->EatTest(*Foods, *this);
}

void TFishBoxForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedForm::LeftButtonDown(Shift, X, Y);
  // Feeding is switched on by server messages 1 and 5 and off by 3; a press at other times sends
  // nothing.
  if (!FeedingOn) return;
  // In 23/97 an action of 2 goes with a feeding press, while in 23/98 the same number buys a fish.
  // The press position is kept in PressX and is not part of the request.
  Action = 2;
  PressX = X;
  fish_box::SendFish(97);
}

// This only asks. The buying window opens when the server answers with message 8, and the
// discarding window with message 10.
void TFishBoxForm::BuyClick() {
  Action = 3;
  SendTankAction();
}

void TFishBoxForm::DiscardClick() {
  Action = 4;
  SendTankAction();
}

void TFishBoxForm::OpenTank() {
  // Food left from an earlier opening must not appear in the tank shown now.
  Foods->DeactivateAll();
  Show();
}

void TFishBoxForm::RevFishTank(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t sub = r.u8();
  switch (sub) {
    case 1:
      FeedingOn = 1;
      return;
    case 2:
      // The count comes from the server and is not reduced locally; the food drops on this
      // message, not on the press.
      FoodCount = r.u8();
      Foods->Drop(*this);
      PlaySoundByName("sound\\9911.wav");
      return;
    case 3:
      FeedingOn = 0;
      return;
    case 4:
      return ShowTimedMessage("Can't use food", 1000);
    case 5:
      FoodCount = r.u8();
      FeedingOn = 1;
      return ShowTimedMessage("Fish food added", 1000);
    case 6: {
      // The fields are read in packet order: the kind first, then the money left.
      const uint8_t kind = r.u8();
      Money = r.u8();
      Fishes->AddFish(kind);
      return;
    }
    case 7:
      Money = r.u8();
      return;
    case 8:
    case 10:
      if (!FishBuy) return;
      // The mode must be set before Open, which chooses the picture and the first fish by it.
      FishBuy->Mode = sub == 8 ? 1 : 2;
      FishBuy->Open();
      return;
    case 9:
      // Gets the whole payload, with the leading message number still in it, not the rest after
      // the reader.
      Fishes->LoadFish(Payload);
      return;
    case 11: {
      const uint8_t money = r.u8();
      const uint8_t food = r.u8();
      Money = money;
      FoodCount = food;
      Show();
      return;
    }
    case 12:
      return ShowTimedMessage("Fish tank full", 1000);
    default:
      return;
  }
}

TFishBuyForm::TFishBuyForm() {
  ClassTag = "TFishBuyForm";
  SetPicture("FormBuyFish", 0, 0, kWidth, kHeight, false, 0, 0, 0, 0);
  NewActionButton(this, "Btn_Close_S_1", 191, 26, 18, 18, [this] { Hide(); });
  NewActionButton(this, "Btn_ok_1", 54, 210, 56, 20, [this] { OkClick(); });
  NewActionButton(this, "Btn_Close_1", 130, 210, 56, 20, [this] { Hide(); });
  NewActionButton(this, "Arrow_L3", 28, 130, 21, 21, [this] { PrevClick(); });
  NewActionButton(this, "Arrow_R3", 191, 130, 21, 21, [this] { NextClick(); });
  // Slot 0 gets no picture and is there so that a kind indexes the previews directly; kind 3 uses
  // "fish_03".
  for (int32_t k = 0; k <= TFishManage::kKinds; ++k) {
    TFish& fish = Previews[size_t(k)];
    const std::string name = "fish_0" + std::to_string(k);
    fish.SetKind(k > 0 && PicDB ? PicDB->IndexOrLoad(name) : -1);
    fish.X = 100;
    fish.Y = 150;
  }
  moneyPicture_ = fish_box::LoosePicture("GdMoney2");
  Visible = false;
}

void TFishBuyForm::Open() {
  const std::vector<uint8_t>* owned = FishManage ? &FishManage->OwnedKinds : nullptr;
  // Nothing to discard: the window has no position to show.
  if (Mode == 2 && (!owned || owned->empty())) return;
  if (FishBox) {
    const int32_t tankLeft = FishBox->Left, tankWidth = FishBox->Width;
    // The window goes to the left of the tank if there is room, otherwise to its right.
    Left = tankLeft - kWidth >= 0 ? tankLeft - kWidth : tankLeft + tankWidth;
    if (Left + kWidth >= 800) {
      // The overhang plus 20, so the right edge ends at 780. The tank moves by the same distance
      // and the two stay side by side.
      const int32_t shift = kWidth - (800 - Left) + 20;
      Left -= shift;
      FishBox->Left -= shift;
    }
    Top = FishBox->Top;
  }
  ChangePicture(*this, Mode == 2 ? "FormDelFish" : "FormBuyFish");
  if (Mode == 2) {
    ListIndex = 0;
    // The early return above guarantees that the list exists and has a first entry in this mode.
    Kind = (*owned)[0];
  } else {
    // Kinds 3 to 7 are the ones on sale, the same range that the arrows go round.
    Kind = 3;
  }
  Show();
}

void TFishBuyForm::Paint() {
  // The range is tested before Kind indexes the previews and the prices. A kind with no active
  // preview closes the window.
  if (Kind < 0 || Kind > TFishManage::kKinds || !Previews[size_t(Kind)].Active) return Hide();
  TFq_FixedForm::Paint();
  const TPoint o = AbsolutePos();
  TFish& preview = Previews[size_t(Kind)];
  // Shifts a narrow fish to the right: a frame 39 wide halves to 19 and moves by 15, one 40 wide
  // stays.
  const int32_t off = preview.FrameWidth / 2 < 20 ? 15 : 0;
  preview.Draw(o.X - 5 + off, o.Y - 30, Width, GetTickCount());
  if (Mode != 1) return;
  if (PicDB && moneyPicture_ >= 0)
    PicDB->DrawRect(moneyPicture_, o.X + 90, o.Y + 160, fish_box::kCounterIcon, true, 0);
  Tju_Chinese::DrawText(o.X + 120, o.Y + 170, 0, fish_box::kWhite, 0, Tju_Chinese::kOneLine, 15,
                        std::to_string(kPrices[size_t(Kind)]));
}

void TFishBuyForm::PrevClick() {
  if (Mode != 2) {
    --Kind;
    // Going down from 3 gives 2, which is out of range and wraps to 7.
    if (Kind < 3 || Kind > 7) Kind = 7;
    return;
  }
  if (!FishManage || FishManage->OwnedKinds.empty()) return;
  const int32_t n = int32_t(FishManage->OwnedKinds.size());
  // From entry 0 of four it goes to 3. The minimum covers a list that has shrunk since: an index
  // of 6 with four entries left also becomes 3.
  ListIndex = ListIndex - 1 < 0 ? n - 1 : std::min(ListIndex - 1, n - 1);
  Kind = FishManage->OwnedKinds[size_t(ListIndex)];
}

void TFishBuyForm::NextClick() {
  if (Mode != 2) {
    ++Kind;
    if (Kind < 3 || Kind > 7) Kind = 3;
    return;
  }
  if (!FishManage || FishManage->OwnedKinds.empty()) return;
  const int32_t n = int32_t(FishManage->OwnedKinds.size());
  ListIndex = ListIndex + 1 >= n ? 0 : ListIndex + 1;
  Kind = FishManage->OwnedKinds[size_t(ListIndex)];
}

// Buying leaves the window open for another purchase, and the fish appears only with server
// message 6. Discarding removes the entry from the local list at once and closes the window.
void TFishBuyForm::OkClick() {
  if (!FishBox) return;
  if (Mode != 2) {
    FishBox->Action = 2;
    FishBox->ActionArg = uint8_t(Kind);
    FishBox->SendTankAction();
    return;
  }
  std::vector<uint8_t>* owned = FishManage ? &FishManage->OwnedKinds : nullptr;
  // The list may have changed since the window opened, so the index is tested again before the
  // erase.
  if (!owned || ListIndex < 0 || size_t(ListIndex) >= owned->size()) return;
  FishBox->Action = 5;
  FishBox->ActionArg = uint8_t(Kind);
  // Erases by place, not by kind, so of two fish of the same kind just one leaves the list.
  owned->erase(owned->begin() + ListIndex);
  FishBox->SendTankAction();
  Hide();
}

TFishAnnotate::TFishAnnotate() {
  ClassTag = "TFishAnnotate";
  SetPicture("Fishbowl_Explan_Form", (fish_box::ScreenW() - 349) / 2,
             (fish_box::ScreenH() - 509) / 2, 349, 509, false, 0, 0, 0, 0);
  NewActionButton(this, "Btn_Close_S_1", 299, 26, 18, 18, [this] { Hide(); });
  NewActionButton(this, "Btn_Close_1", 145, 456, 56, 20, [this] { Hide(); });
  Visible = false;
}

void RegisterFishTankMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace f = fish_box;
  // 23/97 carries the action alone, while 23/98 adds the argument, which holds the fish kind when
  // buying or discarding.
  Builders.on(
      23, 97,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (FishBox) out.add(net::Body(23, 97).u8(FishBox->Action).take());
      },
      f::kOwner);
  Builders.on(
      23, 98,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (FishBox) out.add(net::Body(23, 98).u8(FishBox->Action).u8(FishBox->ActionArg).take());
      },
      f::kOwner);
  // The range must match the cases in RevFishTank: a new case there also needs its number
  // registered here.
  for (uint8_t sub = 1; sub <= 12; ++sub)
    Handlers.onSub(
        23, 160, sub,
        [](std::string_view payload) {
          if (FishBox) FishBox->RevFishTank(payload);
        },
        f::kOwner);
}

void RegisterWindowClasses_fishTank(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFishBoxForm",
                      registration::WindowClass<TFishBoxForm>("features/housing", {&FishBox}));
  Factories.AddWindow("TFishAnnotate", registration::WindowClass<TFishAnnotate>("features/housing",
                                                                                {&FishAnnotate}));
  Factories.AddWindow("TFishBuyForm",
                      registration::WindowClass<TFishBuyForm>("features/housing", {&FishBuy}));
}
