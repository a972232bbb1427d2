/*
 * Lets the player edit the door plate's text and sends it to the server. Show fills the field from
 * the local player's DoorPlate; Confirm checks the text and picks the request. The builder reads
 * the text straight from the field, not from a copy, so the field must be unchanged until it has
 * run. The player's DoorPlate is not written here.
 */
#include "features/housing/door_plate_form.h"

#include <cstdint>
#include <string>

#include "features/housing/utensil_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"

Zi_doorplateInPutForm* DoorPlateForm = nullptr;

Zi_doorplateInPutForm::Zi_doorplateInPutForm() {
  ClassTag = "Zi_doorplateInPutForm";
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("Form1_doorplate_1", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight,
             false, 0, 0, 0, 0);
  // Black text on the plate's white field.
  TextEdit = NewTextField(this, 46, 33, 115, 18, 0);
  TextEdit->SetMaxLength(kMaxText);
  CloseButton = NewPictureButton(this, "Btn_Close_2", 108, 65, 67, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  OkButton = NewPictureButton(this, "Btn_OK_2", 34, 65, 67, 25);
  OkButton->OnLeftUp = [this] { Confirm(); };
  Visible = false;
}

Zi_doorplateInPutForm::~Zi_doorplateInPutForm() {
  if (DoorPlateForm == this) DoorPlateForm = nullptr;
}

void Zi_doorplateInPutForm::Show() {
  TFq_FixedForm::Show();
  // Refilled at each opening, so an edit left by the close button is dropped.
  TextEdit->SetText(LocalPlayer ? LocalPlayer->DoorPlate : std::string());
}

void Zi_doorplateInPutForm::Confirm() {
  // A refused text returns before Hide, so the window stays open with the text still in it.
  if (!links::Ask(UtensilLinks().IsTextClean, true, TextEdit->Text))
    return ShowTimedMessage("Don't swear!", 2000);
  // An empty field sends 45, which has no text; anything else sends 46.
  if (FConnect) FConnect->Send(62, TextEdit->Text.empty() ? 45 : 46, 0);
  Hide();
}

void RegisterDoorPlateRequests(net::Composer& Builders) {
  Builders.on(
      62, {45, 46},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        net::Body body(62, minor);
        // Only 46 carries the text; 45 is added with its codes alone.
        if (minor == 46 && DoorPlateForm) body.bytes(DoorPlateForm->TextEdit->Text);
        out.add(body);
      },
      "features/housing door plate");
}

void RegisterWindowClasses_doorPlate(registration::WindowRegistry& Factories) {
  Factories.AddWindow("Zi_doorplateInPutForm", registration::WindowClass<Zi_doorplateInPutForm>(
                                                   "features/housing", {&DoorPlateForm}));
}
