// The mouse on the city's buildings: the right click that opens the cancel
// box or a building's menu, and the press the main window hands the city
// before its ordinary world click.
#include <cstdint>
#include <string>

#include "data/building_table.h"
#include "data/map_rules.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/struct_manage.h"
#include "gui/base/gui_types.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

// The menu's buttons show what they do.
void CityButtonPicture(TFq_Button* button, const char* name) {
  if (!button) return;
  button->SetPicture(name, button->Left, button->Top, button->Width, button->Height, true, 0, 0,
                     button->Width, button->Height);
}

}  // namespace

// Each piece is passed through CityCut as soon as it is appended. The limit rises from 32 by 6 and
// then by 2, the lengths of "/#R/#B" and ", ", so the closing marks have room even after a name
// that fills the first limit.
std::string TStructManage::MenuText(int32_t kind) {
  const std::string name = CityBuildingName(kind);
  return CityCut(
      CityCut(CityCut(CityCut("Selected #R#B" + name, 32) + "/#R/#B", 38) + ", ", 40) + " to..",
      48);
}

// Both members are set before a box opens, because the callbacks capture just this and not the
// object that was clicked.
void TStructManage::OpenMenu(TGdStruct& o) {
  SelectedObject = uint16_t(o.Index);
  MenuObject = o.Index;
  // A post goes only together with the gates resting on it.
  if (GateOfPost(o.Slot) != 0) {
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Removing building will destroy gates. Sure?", false, [this] { RemoveWithGates(); },
          [] {}, false);
    return;
  }
  std::string text;
  // Kind 99 offers a reset of the city. The refusals come up as timed boxes and return here,
  // before MsgBox is needed. FortLevel gives 0 without a fort, so a city with no fort or a level 1
  // fort passes the first test.
  if (o.Kind == 99) {
    if (FortLevel() > 1) return CityTimedBox("Fort LV is above 1, can't reset", 2000);
    if (Counters[5] > 49) return CityTimedBox("Can't reset, prosperity above 50", 2000);
    text = "Reset City to original state?";
  } else {
    text = MenuText(o.Kind);
  }
  if (!MsgBox) return;
  // Plain kinds get two choices. For the others the box's close button becomes the third choice,
  // the paid move, and is given the matching picture.
  const bool plain = TFBuilding::IsBuildingType0Or98(o.Kind) || o.Kind == 99 || o.IsUnit();
  if (plain) {
    MsgBox->ShowMessageBox(
        text, false, [this] { AskDestroy(); }, [] {}, false);
  } else {
    MsgBox->AskThree(
        text, false, [this] { AskDestroy(); }, [] {}, [this] { BeginPaidMove(); }, false);
    CityButtonPicture(MsgBox->CloseButton, "Btn_MoveBuild");
  }
  CityButtonPicture(MsgBox->OkButton, o.Kind == 99 ? "Icon_TownReset" : "Btn_Destroy");
}

// Slot 0 means that no building of kind 100 was found, and the level is then 0.
int32_t TStructManage::FortLevel() const {
  const TArchitectureMng* grid = CityGrid();
  const int32_t slot = grid ? grid->FindSlotOfKind(100) : 0;
  return slot != 0 ? grid->Building(slot)->Level : 0;
}

// True means the click was used up here; false leaves it to the caller. The task is looked up
// before the state is tested, since a building with a running task may be in a state other than 1
// and must still get its cancel box.
bool TStructManage::RightClickBuilding(TGdStruct& o) {
  const TPlayer* p = LocalPlayer;
  const TStructRec* rec = o.Record();
  if (!p || !rec || !IsOwnCity() || CommandMode != 0) return false;
  const uint8_t account = AccountKind(int32_t(p->CharId));
  if (account == 105 || account == 106 || account == 107) return false;
  if (const int32_t task = FindTask(o.Kind, o.Slot); task != 0) {
    AskCancelSlot(o.Slot);
    return true;
  }
  if (rec->State != 1) return false;
  OpenMenu(o);
  return true;
}
