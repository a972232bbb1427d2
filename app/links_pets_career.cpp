// Transformation, the job windows, rename and the bulletin: the slots of the
// folders below that reach them.
#include "app/links.h"
#include "features/mall/mall_links.h"
#include "features/pets/bulletin_form.h"
#include "features/pets/career_form.h"
#include "features/pets/change_body.h"
#include "features/pets/change_role_name.h"
#include "features/social/profile_messages.h"
#include "features/travel/map_frame_links.h"
#include "hud/chat_links.h"
#include "items/inventory_messages.h"
#include "items/item_use.h"
#include "items/item_window_links.h"
#include "player/player_links.h"
#include "shell/world/game_control.h"

#include <string>
#include <string_view>

// Except for EndTransform and NameAllowed, the slots look up their window's global pointer at each
// call, so wiring may run before the windows exist, and a call without its window does nothing.
void WireCareerLinks() {
  ItemUseLinks().UseTransformItem = [](uint8_t slot) {
    if (ChangeBody) ChangeBody->UseItem(slot);
  };
  // EndTransform is called on the class, so it works without a ChangeBody object and acts on the
  // figure passed by reference.
  MallLinks().EndTransform = [](THuman& figure) { TChangeBody::EndTransform(figure, false); };
  ChatLinks().ClearBulletin = [] {
    if (BulletinForm) BulletinForm->ClearText();
  };
  ChatLinks().AddBulletinText = [](const std::string& text) {
    if (BulletinForm) BulletinForm->AddText(text);
  };
  InventoryMessageLinks().ShowRenameWindow = [] {
    if (ChangeRoleName) ChangeRoleName->Show();
  };
  InventoryMessageLinks().ShowNameChanged = [] {
    if (ChangeRoleName) ChangeRoleName->ShowNameChanged();
  };
  ProfileLinks().RenameResult = [](std::string_view payload) {
    if (ChangeRoleName) ChangeRoleName->RecvResult(payload);
  };
  // Only the slot number is stored here; the window is opened through ShowRenameWindow. A card
  // taken while there is no window is not remembered.
  ItemWindowLinks().TakeRenameCard = [](uint8_t slot) {
    if (ChangeRoleName) ChangeRoleName->CardSlot = slot;
  };
  // A name must pass both tests, and the reserved-word test runs only on a name that has passed
  // the text test.
  RenameLinks().NameAllowed = [](std::string_view name) {
    return TFCtrl::CheckNameText(name) && TFCtrl::CheckReservedWord(name);
  };
  PlayerLinks().ShowJobChange = [](bool changeMode) {
    if (CareerForm) CareerForm->Open(changeMode);
  };
  MapFrameLinks().ToggleBulletin = [] {
    if (BulletinForm) BulletinForm->Toggle();
  };
}
