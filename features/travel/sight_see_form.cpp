/*
 * Runs a full-screen choice of six places that opens on message 87/1 and answers with the same
 * number. RevSightSee stores the companion and calls Show; a place button goes through
 * ChoosePlace, which records Place and then calls Hide, where the answer is sent. The registered
 * builder reads Place from the global window, so it has to be set before Hide runs.
 */
#include "features/travel/sight_see_form.h"

#include <string>

#include "features/events/event_manage.h"
#include "graphics/pic_db.h"
#include "gui/components/button.h"
#include "gui/components/panel.h"
#include "gui/manager/window_registry.h"
#include "hud/main_status.h"
#include "items/throw_num_menu.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TSightSeeForm* SightSeeForm = nullptr;

namespace sight_see_detail {

constexpr const char* kOwner = "features/travel sightseeing";
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kOutlined = 2;
constexpr int32_t kValueMax = 100;

void DrawSightSeePicture(const char* name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t i = PicDB->IndexOrLoad(name);
  if (i >= 0) PicDB->Draw(i, x, y, true, 0);
}

}  // namespace sight_see_detail

TSightSeeForm::TSightSeeForm() {
  using namespace sight_see_detail;
  ClassTag = "TSightSeeForm";
  SetPicture("", 0, 0, kScreenWidth, kScreenHeight, false, 0, 0, 0, 0);
  Movable = false;
  EscClosable = false;
  for (int32_t n = 1; n <= kPlaces; ++n) {
    auto* b = new TFq_panel(this);
    // Three buttons to a row: n = 5 gives column 1 and row 1, so left is 616 and top is 189.
    const int32_t left = kPlacesLeft + kPlaceWidth * ((n - 1) % 3);
    const int32_t top = kPlacesTop + kPlaceHeight * ((n - 1) / 3);
    b->SetPicture("Btn_SightSee" + std::to_string(n), left, top, kPlaceWidth, kPlaceHeight, true, 0,
                  0, kPlaceWidth, kPlaceHeight);
    b->HoverLook = false;
    b->Tag = n;
    b->OnLeftUpTag = [this](int32_t tag) { ChoosePlace(tag); };
    PlaceButtons[size_t(n)] = b;
  }
  SpareButton = new TFq_Button(this);
  SpareButton->Visible = false;
  Visible = false;
}

void TSightSeeForm::Show() {
  // A new offer while the window is open changes the companion shown but keeps the window and its
  // Place.
  if (Visible) return;
  TFq_FixedForm::Show();
  // Place is zeroed on opening and not on closing, so the last choice outlives Hide, and closing
  // without a choice answers 0.
  Place = 0;
}

void TSightSeeForm::Hide() {
  // Only a close answers the offer: hiding a window that is not open (every
  // window is hidden on leaving the world) must not send a second answer.
  if (!Visible) {
    TFq_FixedForm::Hide();
    return;
  }
  if (FConnect) FConnect->Send(87, 1, 0);
  if (ThrowNumMenu && ThrowNumMenu->Visible) ThrowNumMenu->Hide();
  if (EventManage) {
    EventManage->SetEventDone();
    EventManage->Waiting = 0;
  }
  TFq_FixedForm::Hide();
}

void TSightSeeForm::ChoosePlace(int32_t Tag) {
  if (Tag < 1 || Tag > kPlaces) return;
  // Stored before Hide, because Hide sends the answer.
  Place = uint8_t(Tag);
  Hide();
}

void TSightSeeForm::PaintTree(TFq_HInputDevice& Device) {
  // The base tree is painted first, so the bars and numbers lie over it.
  TFq_FixedForm::PaintTree(Device);
  if (Visible) PaintDetail();
}

void TSightSeeForm::PaintDetail() {
  using namespace sight_see_detail;
  DrawSightSeePicture("Icon_ChoosePlace", 550, 90);
  DrawSightSeePicture("Form_LoveDetail", 550, 350);
  DrawSightSeePicture("Form_LoveDetail_2", 550, 450);
  for (int32_t i = 1; i <= kPlaces; ++i) {
    const int32_t v = LocalPlayer ? LocalPlayer->PetTableValue(CompanionId, i) : 0;
    // Values count from 1 and rows from 0: value 5 takes row 459, with its number drawn at 457.
    const int32_t y = kValueRows[size_t(i - 1)];
    if (MainStatus) MainStatus->DrawHpBar(kValueMax, v, {kBarX, y});
    Tju_Chinese::DrawText12(kValueX, y - 2, kOutlined, kWhite, 0, 0, 0, std::to_string(v));
  }
}

void TSightSeeForm::RevSightSee(std::string_view Payload) {
  net::Reader r(Payload);
  // Any other flag leaves the companion and the window untouched.
  if (r.u8() != 1) return;
  CompanionId = 0;
  // Set before Show, so the first paint already looks up the new companion.
  CompanionId = r.u16();
  Show();
}

void RegisterSightSeeMessages(net::Dispatcher& handlers, net::Composer& builders) {
  using sight_see_detail::kOwner;
  handlers.on(
      87, 1,
      [](std::string_view payload) {
        if (SightSeeForm) SightSeeForm->RevSightSee(payload);
      },
      kOwner);
  builders.on(
      87, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(87, 1);
        // Without a window the body still carries a byte, 0 for no place.
        out.add(body.u8(SightSeeForm ? SightSeeForm->Place : uint8_t(0)));
      },
      kOwner);
}

void RegisterWindowClasses_sightSee(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSightSeeForm",
                      registration::WindowClass<TSightSeeForm>("features/travel", {&SightSeeForm}));
}
