/*
 * Lists the destinations of the transport vehicle being driven and starts the journey to the
 * chosen one. OpenForKind stores the kind and Show fills the list from it; choosing a line runs
 * ChooseDestination, which checks vehicle, line and fuel before it starts the departure light. The
 * window sends nothing itself: it leaves Destination and Arrived as the state of the journey. The
 * transport functions work out the places and the fuel, and RestartTravelEffects starts running
 * lights again after an arrival.
 */
#include "features/travel/transmi_form.h"

#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/scene_table.h"
#include "features/travel/car_case_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"

TMq_TransmiForm* TransmiForm = nullptr;

// The static is built on the first call, so other start-up code can fill the slots whatever the
// order of initialisation.
TTransmiLinks& TransmiLinks() {
  static TTransmiLinks links;
  return links;
}

namespace transmi_detail {

constexpr uint32_t kListColour = 0xFFFFFF;

TFq_FixedButton* Button(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h, std::function<void()> action) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->OnLeftUp = std::move(action);
  return b;
}

// A picture of the pic folder: looked up by name, loaded from there when the
// database lacks it, looked up again (-1 when still missing).
int32_t PicFolderIndex(const char* name) {
  if (!PicDB) return -1;
  int32_t index = PicDB->IndexOfName(name);
  if (index < 0) {
    PicDB->LoadBmpFile(ExeDir + "pic\\", name, 0, true);
    // The second lookup decides the result, so a failed load simply yields the negative index.
    index = PicDB->IndexOfName(name);
  }
  return index;
}

uint8_t RiddenKind() {
  // 0 stands for no known vehicle and matches none of the kinds 1..3.
  if (!LocalPlayer || !ItemTable) return 0;
  return ItemTable->GetKind48013(LocalPlayer->VehicleItemId);
}

uint8_t VehicleLevel(uint16_t item) {
  if (!ItemTable) return 0;
  const uint16_t index = ItemTable->IndexOf(item);
  // Index 0 means the table does not have the item.
  if (index == 0) return 0;
  return ItemTable->Record(index).U8(tables::item_field::Rank);
}

}  // namespace transmi_detail

namespace transport {

std::vector<std::string_view> Destinations(uint8_t kind) {
  switch (kind) {
    case 1:
      return {"Central Park",
              "Urban",
              "Uphill Road",
              "Peak (fence)",
              "Peak (no fence)",
              "Street",
              "\xB4\xCB\xAA"
              "L(10123)",  // the forest, by its scene
              "\xB4\xCB\xAA"
              "L(10126)",
              "\xB4\xCB\xAA"
              "L(10127)",
              "Central Park",
              "Residential Area",
              "Novice City"};
    case 2:
      return {"Emerge", "Seabed"};
    case 3:
      return {"Earth", "Moon", "Mars"};
    default:
      // An empty list makes Show return early and ChooseDestination refuse every line.
      return {};
  }
}

int64_t FuelCapacity(uint8_t level) {
  // Widened to a signed 64-bit value so that the subtraction in RemainingFuel can go below zero
  // instead of wrapping.
  return int64_t(VehicleWearLimit(level));
}

int64_t RemainingFuel(const TPlayer& player, uint8_t slot) {
  // A slot outside the bag counts as an empty tank, which ChooseDestination reports as too little
  // fuel.
  if (slot < 1 || slot > 50) return 0;
  const TThing& vehicle = player.Inventory[slot];
  // With a capacity of 1,800, 1,500 used and 300 added, 600 is left.
  return FuelCapacity(transmi_detail::VehicleLevel(vehicle.ItemId)) - int64_t(vehicle.Value1) +
         int64_t(vehicle.Content);
}

void RestartTravelEffects() {
  if (!LocalPlayer) return;
  // Without the window the kind is 0, so a light running for any vehicle of kind 1..3 starts
  // again.
  const uint8_t kind = TransmiForm ? TransmiForm->Kind : 0;
  if (LocalPlayer->TransportLightOn && transmi_detail::RiddenKind() != kind) {
    LocalPlayer->StartTransportLight();
    if (TransmiForm) TransmiForm->Arrived = true;
  }
  if (LocalPlayer->GpsLightOn) LocalPlayer->StartGpsLight(true, false);
}

}  // namespace transport

TMq_TransmiForm::TMq_TransmiForm() {
  namespace d = transmi_detail;
  ClassTag = "TMq_TransmiForm";
  // The window's picture lies loose in the pic folder.
  d::PicFolderIndex("From_Transmi");
  // Comes after the lookup above, which loads the picture if the database lacks it.
  SetPicture("From_Transmi", 500, 30, kWidth, kHeight, false, 0, 0, 0, 0);
  SetHint("Skills [Ctrl+S]");
  DestinationList = new TFq_SelectText(this);
  DestinationList->SetLineHeight(26);
  DestinationList->SetBounds(28, 74, 180, 300);
  DestinationList->SetColor(d::kListColour);
  // Selecting a line is already the choice; there is no separate confirm button.
  DestinationList->OnItemSelect = [this](int32_t line) { ChooseDestination(line); };
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 217, 78, 17, 270, true, 0, 0, 17, 150);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 11);
  ScrollBar->Focusable = false;
  DestinationList->AttachScrollBar(ScrollBar);
  ScrollUpButton =
      d::Button(this, "Btn_ArrowUp_1", 217, 61, 17, 17, [this] { DestinationList->ScrollUp(); });
  ScrollDownButton =
      d::Button(this, "Btn_ArrowDn_1", 217, 349, 17, 17, [this] { DestinationList->ScrollDown(); });
  CloseCross = d::Button(this, "Btn_Close_s_1", 215, 24, 18, 18, [this] { Hide(); });
  CloseButton = d::Button(this, "btn_Close_1", 105, 380, 56, 20, [this] { Hide(); });
  CloseButton->SetHint("[ESC]");
  CloseButton->ShowHint = true;
  // Without the database both indices stay -1 and Paint draws no icon.
  if (PicDB) {
    LandingCraftPicture = PicDB->IndexOrLoad("Icon_LandingCraft");
    SubmarinePicture = PicDB->IndexOrLoad("Icon_Submarine");
  }
  Visible = false;
}

TMq_TransmiForm::~TMq_TransmiForm() {
  // Another instance may be the registered one; its pointer is left alone.
  if (TransmiForm == this) TransmiForm = nullptr;
}

void TMq_TransmiForm::Show() {
  const std::vector<std::string_view> places = transport::Destinations(Kind);
  if (places.empty()) return;
  // The list is rebuilt on each opening, since Kind may have changed and old lines would otherwise
  // stay in front.
  DestinationList->Clear();
  for (const std::string_view place : places)
    DestinationList->AddLine(std::string(place), "", "");
  TFq_FixedForm::Show();
}

void TMq_TransmiForm::Paint() {
  // The window is painted first so that the icon lies on top of it.
  TFq_FixedForm::Paint();
  const int32_t picture = Kind == 2 ? SubmarinePicture : Kind == 3 ? LandingCraftPicture : -1;
  if (picture < 0 || !PicDB) return;
  const TPoint o = AbsolutePos();
  PicDB->Draw(picture, o.X + 57, o.Y + 11, true, 0);
}

void TMq_TransmiForm::OpenForKind(uint8_t AKind) {
  // Must be set before Show, which reads it to pick the list.
  Kind = AKind;
  Show();
}

void TMq_TransmiForm::ChooseDestination(int32_t Line) {
  // The player may have changed or left the vehicle while the window was open; the listed places
  // then no longer apply.
  if (!LocalPlayer || transmi_detail::RiddenKind() != Kind) return;
  if (Line < 0 || size_t(Line) >= transport::Destinations(Kind).size()) return;
  Destination = uint8_t(Line + 1);
  Arrived = false;
  // The reserve itself is not enough: 500 is refused and 501 passes. A refusal still hides the
  // panel and the window below.
  if (transport::RemainingFuel(*LocalPlayer, LocalPlayer->VehicleSlot) <= kFuelReserve) {
    ShowTimedMessage("Not enough fuel", 2000);
  } else {
    if (Kind == 2) {
      // The submarine emerges only from under the sea and dives only from
      // elsewhere; the other choice does nothing.
      const bool underSea =
          SceneTable && SceneTable->GetSceneType(LocalPlayer->SceneNumber) == kSeabedSceneType;
      // Destination 1 is "Emerge" and needs the sea above; 2 is "Seabed" and needs the opposite.
      // This return leaves the window open for another choice. Without a scene table underSea is
      // false, so only diving goes through.
      if (underSea != (Destination == 1)) return;
    }
    LocalPlayer->StartTransportLight();
  }
  // Reached both after a start and after the fuel message; an empty slot is skipped.
  links::Call(TransmiLinks().HideMainPanel);
  Hide();
}

void RegisterWindowClasses_vehicle(registration::WindowRegistry& Factories) {
  // Each class is registered with the address of its global pointer, the one the rest of the code
  // uses to reach the window.
  Factories.AddWindow("TMq_TransmiForm", registration::WindowClass<TMq_TransmiForm>(
                                             "features/travel", {&TransmiForm}));
  Factories.AddWindow("TUseCarCaseForm", registration::WindowClass<TUseCarCaseForm>(
                                             "features/travel", {&UseCarCaseForm}));
}
