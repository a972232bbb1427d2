// The guild creation window.
#include "features/guild/guild_create_form.h"

#include <string_view>

#include "features/events/event_manage.h"
#include "features/guild/guild_form_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/game_sockets.h"
#include "platform/hook_calls.h"

// Runs the guild creation window from the server's prompt to the request. Message 39/40 opens it,
// the player types a name, and OK checks the name before 39/1 is sent, whose builder reads the
// name back from the window. Closing the window in either way also reports the event as done to
// EventManage. The name checks are reached through a shared set of links.
TFq_ArmyCreateForm* ArmyCreateForm = nullptr;

namespace {

constexpr const char* kGuildCreateOwner = "guild creation";
constexpr uint32_t kGuildCreateWhite = 0xFFFFFF;
constexpr int32_t kGuildCreateSwearMs = 2000;

}  // namespace

TGuildFormLinks& GuildFormLinks() {
  // Built on the first call, so code that fills the links during startup does not depend on the
  // order in which globals are initialized.
  static TGuildFormLinks links;
  return links;
}

bool GuildCreateNameAccepted(std::string_view Name, uint16_t Server) {
  const TGuildFormLinks& links = GuildFormLinks();
  if (!links::Ask(links.CheckNameText, true, Name)) return false;
  // Numbers above 100 are reduced to their hundreds: 301 becomes 3 and gets the extra word check,
  // while 100 and 3 stay as they are.
  const uint16_t server = Server > 100 ? uint16_t(Server / 100) : Server;
  // ContainsWord answers true when the word is absent.
  if (server == 3 && !links::Ask(links.ContainsWord, true, Name, std::string_view("3-in-one")))
    return false;
  return true;
}

TFq_ArmyCreateForm::TFq_ArmyCreateForm() {
  ClassTag = "TFq_ArmyCreateForm";
  SetPicture("Form_CreatArmyGroup_1", 150, 150, kWidth, kHeight, true, 0, 0, 210, 86);
  SetBorders(12, 12, 12, 12);
  Visible = false;
  NameEditor = new TFq_Editor(this);
  NameEditor->SetPicture("", 48, 33, 120, 18, false, 0, 0, 0, 0);
  NameEditor->SetColor(kGuildCreateWhite);
  NameEditor->SetMaxLength(kNameBytes);
  NameEditor->Focusable = true;
  NameEditor->PixelHitTest = false;
  NameEditor->OnEnter = [this] { EditorEnter(); };
  OkButton = NewActionButton(this, "btn_ok_2", 34, 66, 67, 25, [this] { OkClick(); });
  CancelButton = NewActionButton(this, "Btn_Cancel_s", 108, 66, 67, 25, [this] { Hide(); });
  OkButton->Color = CancelButton->Color = kGuildCreateWhite;
}

TFq_ArmyCreateForm::~TFq_ArmyCreateForm() {
  // The global is cleared only if it still points to this window, so destroying another instance
  // does not drop the registered one.
  if (ArmyCreateForm == this) ArmyCreateForm = nullptr;
}

void TFq_ArmyCreateForm::SetColor(uint32_t Colour) {
  TFq_Form::SetColor(Colour);
  TextStyle = Colour == kGuildCreateWhite ? 2 : 0;
}

void TFq_ArmyCreateForm::Show() {
  TFq_Form::Show();
  // The name field gets the focus at once, so the player can type without clicking it first.
  if (InputDevice) InputDevice->SetFocusObject(NameEditor);
}

void TFq_ArmyCreateForm::Hide() {
  TFq_Form::Hide();
  // This runs for Cancel and after a sent request alike, since both close the window through Hide.
  if (EventManage) EventManage->SetEventDone();
}

void TFq_ArmyCreateForm::EditorEnter() {
  // Enter goes through the OK button, so it meets the same name check as a click.
  OkButton->Press();
}

void TFq_ArmyCreateForm::OkClick() {
  // A refused name leaves the window open with its text in place, so the player can edit it.
  if (!GuildCreateNameAccepted(NameText(), ChosenServerNumber)) {
    ShowTimedMessage("Don't swear!", kGuildCreateSwearMs);
    return;
  }
  if (FConnect) FConnect->Send(39, 1, 0);
  Hide();
}

void TFq_ArmyCreateForm::ClearName() {
  NameEditor->Clear();
}

std::string TFq_ArmyCreateForm::NameText() const {
  // Text shorter than kNameBytes, even empty, comes back whole; longer text is cut to that many
  // bytes.
  return NameEditor->Text.substr(0, size_t(kNameBytes));
}

void RegisterWindowClasses_guildCreate(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_ArmyCreateForm", registration::WindowClass<TFq_ArmyCreateForm>(
                                                "features/guild", {&ArmyCreateForm}));
}

void RegisterGuildCreateMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      39, 40,
      [](std::string_view) {
        if (ArmyCreateForm) ArmyCreateForm->Show();
      },
      kGuildCreateOwner);
  Builders.on(
      39, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without a window the request still gets a body, with an empty name.
        out.add(net::Body(39, 1)
                    .bytes(ArmyCreateForm ? ArmyCreateForm->NameText() : std::string())
                    .take());
      },
      kGuildCreateOwner);
}
