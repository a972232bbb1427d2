#include "tools/module_menu.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "gui/components/button.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "panels/balance_form.h"
#include "platform/display_globals.h"
#include "player/item_use_request.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_items.h"

TLy_Menu* Ly_Menu = nullptr;
TPuppetStoreForm* PuppetStoreForm = nullptr;
TLy_BtnForm* Ly_BtnForm = nullptr;
THelpForm* HelpForm = nullptr;
TShareWinMsgForm* ShareWinMsgForm = nullptr;

namespace {

constexpr const char* kModuleMenuOwner = "module menu";
constexpr int32_t kCarriedGoldMax = 9'999'999;

TFq_Button* MenuBarButton(TFq_GrBasic* parent, const char* caption, const char* hint, int32_t x,
                          int32_t y, TFq_GrBasic::Hook action) {
  auto* b = new TFq_Button(parent);
  b->SetPicture("btn_module_1", x, y, 56, 20, true, 0, 0, 56, 20);
  b->SetCaption(caption);
  b->SetHint(hint);
  b->OnLeftUp = std::move(action);
  return b;
}

TFq_FixedButton* MenuFixedButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                                 int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  return b;
}

// The gold an exchange item brings: 100, 10 or 1 by its kind.
int32_t ExchangeGoldValue(uint16_t item) {
  switch (ItemTable ? ItemTable->GetKind30275(item) : 0) {
    case 1:
      return 100;
    case 2:
      return 10;
    case 3:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

// --- The module bar ------------------------------------------------------------------

TLy_Menu::TLy_Menu() {
  ClassTag = "TLy_Menu";
  SetPicture("form_module_1", 230, 260, 260, 350, true, 0, 0, 223, 223);
  SetBorders(75, 90, 53, 80);
  auto* close = MenuFixedButton(this, "Btn_Close_s_1", 260 - 23, 6, 17, 17);
  close->CloseSound = true;
  close->OnLeftUp = [this] { Hide(); };
  ScaleButton = MenuBarButton(this, "Scale ", "Bottle Converter", 80, 30, [this] { ScaleClick(); });
  StoreButton = MenuBarButton(this, "Store", "Guild store", 10, 30, [this] { StoreClick(); });
  MercButton = MenuBarButton(this, "Merc", "Summoned", 150, 30, [this] { MercClick(); });
  Visible = false;
}

void TLy_Menu::ScaleClick() {
  if (BalanceForm) BalanceForm->Toggle();
}

void TLy_Menu::StoreClick() {
  ItemUseRequest = {2, 1, 5, 0};
  if (FConnect) FConnect->Send(23, 15, 0);
}

void TLy_Menu::MercClick() {
  if (LocalPlayer && LocalPlayer->BattleRole != 0 && FConnect) FConnect->Send(28, 11, 0);
}

// --- The puppet box ----------------------------------------------------------------------

TPuppetStoreForm::TPuppetStoreForm() {
  ClassTag = "TPuppetStoreForm";
  Visible = false;
}

void TPuppetStoreForm::SendRequest() {
  if (FConnect) FConnect->Send(23, 172, 0);
}

void TPuppetStoreForm::StoreAll() {
  const TPlayerItems* items = LocalPlayerItems();
  if (items && items->PuppetStore >= kFull) {
    ShowTimedMessage("Puppet box full", 1500);
    return;
  }
  RequestBody = std::string(1, char(2));
  SendRequest();
}

void TPuppetStoreForm::RecvCount(std::string_view Payload) {
  TPlayerItems* items = LocalPlayerItems();
  if (!items) return;
  // A body without its count reads 0.
  const uint16_t count = Payload.size() >= 3 ? net::Reader(Payload).u16() : 0;
  items->PuppetStore = std::min<uint32_t>(count, kFull);
}

// --- The item pop-up ----------------------------------------------------------------------

TLy_BtnForm::TLy_BtnForm() {
  ClassTag = "TLy_BtnForm";
  SetPosition(0, 0);
  SetSize(0, 0);
  ActionButton = MenuFixedButton(this, "Btn_StorePuppet", 0, 0, kButtonW, kButtonH);
  ActionButton->Focusable = false;
  ActionButton->OnLeftUp = [this] { ActionClick(); };
  CancelButton = MenuFixedButton(this, "Btn_Cancel_1", 0, kButtonH, kButtonW, kButtonH);
  CancelButton->Focusable = false;
  CancelButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TLy_BtnForm::OpenAt(uint8_t AMode, uint8_t Slot, int32_t X, int32_t Y) {
  ActionButton->SetPosition(X + 10, Y - 20);
  CancelButton->SetPosition(X + 10, Y + 5);
  Mode = AMode;
  ItemSlot = Slot;
  Show();
}

void TLy_BtnForm::Show() {
  const char* picture = Mode == 2 ? "Btn_ExchangeGold" : "Btn_StorePuppet";
  ActionButton->SetPicture(picture, ActionButton->Left, ActionButton->Top, kButtonW, kButtonH, true,
                           0, 0, kButtonW, kButtonH);
  TFq_FixedForm::Show();
}

void TLy_BtnForm::Hide() {
  TFq_FixedForm::Hide();
  ItemSlot = 0;
  RequestBody.clear();
}

void TLy_BtnForm::ActionClick() {
  if (Mode == 1 && PuppetStoreForm) PuppetStoreForm->StoreAll();
  if (Mode == 2) ExchangeGold();
  Hide();
}

void TLy_BtnForm::ExchangeGold() {
  const TPlayerItems* items = LocalPlayerItems();
  if (!items || ItemSlot < 1 || ItemSlot > 50) return;
  const int64_t value = ExchangeGoldValue(items->Inventory[ItemSlot].ItemId);
  if (int64_t(items->Gold) + value > kCarriedGoldMax) {
    ShowTimedMessage("Carried gold at max", 1500);
    return;
  }
  RequestBody = std::string(1, char(ItemSlot));
  if (FConnect) FConnect->Send(23, 174, 0);
}

void TLy_BtnForm::HideOnPress(bool unlessPressed) {
  if (!Visible) return;
  if (unlessPressed && ActionButton->Look == 2) return;
  Hide();
}

// --- The shared victory's help and question ------------------------------------------------

THelpForm::THelpForm() {
  ClassTag = "THelpForm";
  SetPicture("Form_ShareInfo", (ScreenWidth - 303) / 2, (ScreenHeight - 217) / 2, 303, 217, true, 0,
             0, 303, 217);
  auto* top = MenuFixedButton(this, "Btn_Close_S_1", 281, 23, 17, 17);
  top->CloseSound = true;
  top->OnLeftUp = [this] { Hide(); };
  auto* close = MenuFixedButton(this, "Btn_Close_1", 112, 188, 88, 25);
  close->CloseSound = true;
  close->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

TShareWinMsgForm::TShareWinMsgForm() {
  ClassTag = "TShareWinMsgForm";
  CloseButton->OnLeftUp = [this] { HelpClick(); };
}

void TShareWinMsgForm::MeasureLines() {
  TFq_TalkMsgFormPlus::MeasureLines();
  CloseButton->SetPicture("Btn_Help_1", (FinalWidth - 67) / 2, FinalHeight - 44, 67, 25, true, 0, 0,
                          67, 25);
}

void TShareWinMsgForm::HelpClick() {
  if (OnClose) OnClose();
}

// --- Registration ---------------------------------------------------------------------------

void RegisterModuleMenuMessages(net::Dispatcher& handlers, net::Composer& builders) {
  builders.on(
      23, 172,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (PuppetStoreForm && !PuppetStoreForm->RequestBody.empty())
          out.add(net::Body(23, 172).rest(PuppetStoreForm->RequestBody).take());
      },
      kModuleMenuOwner);
  builders.on(
      23, 174,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (Ly_BtnForm && !Ly_BtnForm->RequestBody.empty())
          out.add(net::Body(23, 174).rest(Ly_BtnForm->RequestBody).take());
      },
      kModuleMenuOwner);
  handlers.on(
      23, 178,
      [](std::string_view payload) {
        if (PuppetStoreForm) PuppetStoreForm->RecvCount(payload);
      },
      kModuleMenuOwner);
}

void RegisterWindowClasses_moduleMenu(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TLy_Menu", registration::WindowClass<TLy_Menu>("tools", {&Ly_Menu}));
  Factories.AddWindow("TPuppetStoreForm",
                      registration::WindowClass<TPuppetStoreForm>("tools", {&PuppetStoreForm}));
  Factories.AddWindow("TLy_BtnForm",
                      registration::WindowClass<TLy_BtnForm>("tools", {&Ly_BtnForm}));
  Factories.AddWindow("THelpForm", registration::WindowClass<THelpForm>("tools", {&HelpForm}));
  Factories.AddWindow("TShareWinMsgForm",
                      registration::WindowClass<TShareWinMsgForm>("tools", {&ShareWinMsgForm}));
}
