// The right-button menu of a bag slot: activities using the slot's item
// end, and the items that have a menu open it beside the mouse (the
// replenish buttons, the puppet box and share-card buttons, the player
// popup's item kinds) or ask the item mall about the item.
#include "items/item_menu.h"

#include <algorithm>
#include <string>

#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_grid_form.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"

// Stays null until a menu is created; ShowItemMenu tests it and then leaves the replenish buttons
// out.
TIy_BtnForm* ReplenishMenu = nullptr;

namespace {

constexpr int32_t kMenuButtonW = 88, kMenuButtonH = 25;
constexpr uint16_t kMenuHardDrive = 34440, kMenuPuppetBox = 34453, kMenuMagnet = 34021,
                   kMenuPopupItem = 34334;

// The place given here is provisional: PlaceMenuButton sets the picture again with a screen place
// before the button is seen.
TFq_FixedButton* MenuButton(TFq_GrBasic* parent, const std::string& picture, int32_t y) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, 0, y, kMenuButtonW, kMenuButtonH, true, 0, 0, kMenuButtonW, kMenuButtonH);
  // Focus cycling passes the menu by.
  b->Focusable = false;
  return b;
}

// A button is moved by setting its picture again, so the picture name goes with each move. That
// also lets one button change between the bottle and drive pictures.
void PlaceMenuButton(TFq_FixedButton& b, const std::string& picture, int32_t x, int32_t y) {
  b.SetPicture(picture, x, y, kMenuButtonW, kMenuButtonH, true, 0, 0, kMenuButtonW, kMenuButtonH);
}

// Without an input device the menu opens from the screen's top-left corner.
TPoint MenuMouse() {
  return InputDevice ? InputDevice->GetMousePos() : TPoint{0, 0};
}

// The slot is free to use: neither busy (the busy kind allowed) nor
// locked; a locked slot says so when asked to.
bool MenuAllowed(uint8_t slot, bool sayLocked) {
  // A busy slot refuses in silence, and it is tested first, so the lock message appears just for
  // slots that are not busy.
  if (ThingManage->SlotBusyState(slot, false, 1) != 0) return false;
  if (ThingManage->CanUseSlot(slot)) return true;
  if (sayLocked) ShowTimedMessage("Can't use locked", 1500);
  return false;
}

// A button window of another owner: its two buttons beside the mouse, its
// mode, and shown.
void OpenButtonWindow(uint8_t mode, uint8_t slot) {
  const TPoint m = MenuMouse();
  links::Call(ItemWindowLinks().OpenItemButtons, mode, slot, m.X, m.Y);
}

}  // namespace

TIy_BtnForm::TIy_BtnForm() {
  ClassTag = "TIy_BtnForm";
  ReplenishButton = MenuButton(this, "Btn_ReplenishBottle", 0);
  CancelButton = MenuButton(this, "Btn_Cancel_1", kMenuButtonH);
  ShareButton = MenuButton(this, "Btn_ToShare", 0);
  ReplenishButton->OnLeftUp = [this] { Replenish(); };
  CancelButton->OnLeftUp = [this] { Cancel(); };
  ShareButton->OnLeftUp = [] { links::Call(ItemWindowLinks().OpenShareCards); };
}

void TIy_BtnForm::Show() {
  const TPoint m = MenuMouse();
  // ButtonMode must be set before the call, as it picks pictures and places. With the mouse at
  // (200, 300), mode 1 puts the replenish button at (210, 280); mode 2 puts it at (210, 255) with
  // the share button 25 pixels lower at (210, 280). Another mode moves nothing.
  if (ButtonMode == 1) {
    PlaceMenuButton(*ReplenishButton, "Btn_ReplenishBottle", m.X + 10, m.Y - 20);
    ShareButton->Visible = false;
  } else if (ButtonMode == 2) {
    PlaceMenuButton(*ReplenishButton, "Btn_ReplenishMemHdd", m.X + 10, m.Y - 45);
    PlaceMenuButton(*ShareButton, "Btn_ToShare", m.X + 10, m.Y - 20);
    ShareButton->Visible = true;
  }
  TFq_FixedForm::Show();
}

void TIy_BtnForm::Replenish() {
  // The mode set when the menu opened decides the target; the menu closes whichever mode it was.
  if (ButtonMode == 1) links::Call(ItemWindowLinks().ReplenishBottle);
  if (ButtonMode == 2) links::Call(ItemWindowLinks().ReplenishDrive);
  Hide();
}

void TIy_BtnForm::Cancel() {
  Hide();
}

// The checks run one after another instead of choosing one, so an item can both stop an activity
// and open a menu. Past the first guard, just the mall query returns early.
void TGy_ItemGridForm::ShowItemMenu(int32_t Slot) {
  if (Slot < 0 || Slot > kSlots || !LocalPlayer || !ItemTable || !ThingManage) return;
  const uint8_t s = uint8_t(Slot);
  const uint16_t id = LocalPlayer->Inventory[s].ItemId;
  const TPoint m = MenuMouse();
  // Fishing stops only for the slot holding the rod in use; a second rod elsewhere in the bag
  // leaves it running. The remote control below follows the same rule with RemoteSlot.
  if (ItemTable->GetSubKind107Param(id) != 0 && LocalPlayer->Fishing &&
      LocalPlayer->FishingRodSlot == s)
    LocalPlayer->StopFishing();
  if (ItemTable->IsRemoteControl(id) && LocalPlayer->AutoPlayRunning &&
      LocalPlayer->RemoteSlot == s)
    links::Call(ItemWindowLinks().StopAutoPlay);
  if (id == kMenuMagnet && links::Ask(ItemWindowLinks().MagnetPullMarked, false))
    links::Call(ItemWindowLinks().CancelMagnetPull);
  // The bottle kind also picks the mode: non-zero is a bottle and gives mode 1, while zero inside
  // this block can only be the hard drive, mode 2.
  if (const uint8_t bottle = TFItem::GetBottleKind(id); bottle != 0 || id == kMenuHardDrive) {
    if (ThingManage->SlotBusyState(s, false, 1) == 0) {
      if (!ThingManage->CanUseSlot(s)) {
        ShowTimedMessage("Can't use locked", 1500);
      } else if (ReplenishMenu) {
        PlaceMenuButton(*ReplenishMenu->ReplenishButton, "Btn_ReplenishBottle", m.X + 10, m.Y - 20);
        // Show does not place the cancel button, so it is placed here. At m.Y + 5 it lies one
        // button height below m.Y - 20, directly under the lowest button of either mode.
        PlaceMenuButton(*ReplenishMenu->CancelButton, "Btn_Cancel_1", m.X + 10, m.Y + 5);
        if (bottle != 0) {
          links::Call(ItemWindowLinks().SetBottleKind, bottle);
          ReplenishMenu->ButtonMode = 1;
        } else {
          ReplenishMenu->ButtonMode = 2;
        }
        // Comes after ButtonMode is set, because Show places the replenish button again and swaps
        // its picture for the drive.
        ReplenishMenu->Show();
      }
    }
  }
  if (id == kMenuPuppetBox && MenuAllowed(s, true)) OpenButtonWindow(1, 0);
  if ((id == 34395 || id == 34555) && MenuAllowed(s, true))
    links::Call(ItemWindowLinks().OpenShareCardMenu, s, m.X, m.Y);
  const auto popup = [&](int32_t kind, uint8_t slot) {
    const TPoint icon = Icons[s]->AbsolutePos();
    int32_t x = icon.X + 4, y = icon.Y + 4;
    // The kind's button stays on the screen, never at negative places.
    x = std::max(std::min(x, int32_t(ScreenWidth) - kMenuButtonW), 0);
    // Two button heights are kept free below. On a screen 768 high, an icon at y 740 gives
    // min(744, 718) = 718.
    y = std::max(std::min(y, int32_t(ScreenHeight) - 2 * kMenuButtonH), 0);
    links::Call(ItemWindowLinks().OpenItemPopup, kind, x, y, slot);
  };
  if (id == kMenuPopupItem) popup(6, 0);
  if (TFItem::IsBagItem(id)) popup(7, s);
  if (TFItem::IsItemSet34237(id)) popup(8, s);
  // A locked slot is passed over without a message here, unlike the puppet box and the share
  // cards.
  if (ItemTable->GetKind30275(id) != 0 && MenuAllowed(s, false)) OpenButtonWindow(2, s);
  if (ItemTable->GetWord425(id) != 0) {
    // The id is stored before the request is sent. The return below skips the last popup test, so
    // a check that must also run for these items belongs above this block.
    links::Call(ItemWindowLinks().SetMallBoxQueryItem, id);
    if (FConnect) FConnect->Send(75, 10, id);
    return;
  }
  if (id == 34432 || id == 34441) popup(9, s);
}

void RegisterItemMenuRequests(net::Composer& builders) {
  builders.on(
      75, 10,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        // The argument arrives as 32 bits but was sent from a 16-bit item id, so the cast loses
        // nothing for this menu's request.
        out.add(net::Body(75, 10).u16(uint16_t(arg)).take());
      },
      "item menu");
}
