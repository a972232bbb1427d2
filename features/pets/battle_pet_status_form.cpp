/*
 * Shows a small popup of three buttons for one partner row and turns the pressed one into a change
 * of the line-up and the team window. The line-up window sets Slot and Row before showing it, or
 * calls Command directly without showing it. Command works from Row, passes its refusals, then
 * drives ToggleChosen and the team window's row action. When it completes, it hides the popup and
 * sets Row to 0, so the caller has to set the row again for the next command.
 */
#include "features/pets/battle_pet_status_form.h"

#include <algorithm>
#include <optional>

#include "actors/actor_context.h"
#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "features/pets/battle_organ_form.h"
#include "features/social/team_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/hook_calls.h"
#include "player/player.h"

TBattlePetStatusForm* BattlePetStatusForm = nullptr;

namespace {

struct TLineUpStatusButton {
  const char* Picture;
  int32_t Top;
};
// Entry 0 is a filler, so that the index is also the command code and the button's Tag.
constexpr TLineUpStatusButton kLineUpStatusButtons[4] = {
    {"", 0}, {"Btn_Await", 3}, {"Btn_MainPet", 27}, {"Btn_AssignFight_1", 51}};

// The player trains at the training furniture of his own house.
bool LineUpTrainingAtHome() {
  if (!LocalPlayer || LocalPlayer->CharId == 0) return false;
  if (LocalRecord().HouseOwnerId != LocalPlayer->CharId) return false;
  const std::optional<TFurnitureView> used = links::Ask(
      FigureLinks().Furniture, std::optional<TFurnitureView>(), LocalPlayer->FurnitureInUse);
  return used && (used->ItemId == 39105 || used->ItemId == 39100);
}

}  // namespace

void LineUpPictureSize(const char* Name, int32_t& Width, int32_t& Height) {
  // Zeroed first, so every early return leaves 0 x 0.
  Width = Height = 0;
  if (!PicDB) return;
  int32_t i = PicDB->IndexOfName(Name);
  if (i == -1) {
    // The name is looked up again after loading, since the load does not hand back an index here.
    PicDB->LoadFromPacks(Name, 0, 0, false);
    i = PicDB->IndexOfName(Name);
  }
  if (i == -1) return;
  Width = PicDB->PicWidth(i);
  Height = PicDB->PicHeight(i);
}

TBattlePetStatusForm::TBattlePetStatusForm() {
  ClassTag = "TBattlePetStatusForm";
  int32_t w = 0, h = 0;
  LineUpPictureSize("Form_PetStatus", w, h);
  SetSize(w, h);
  for (uint8_t i = 1; i <= 3; ++i) {
    const TLineUpStatusButton& b = kLineUpStatusButtons[i];
    auto* button = new TFq_FixedButton(this);
    LineUpPictureSize(b.Picture, w, h);
    // Three looks stacked in one picture; the buttons stand 24 apart, so a
    // taller look (another window's picture of the same name) is cut there.
    button->SetPicture(b.Picture, 3, b.Top, w, std::min(h / 3, 24), false, 0, 0, 0, 0);
    button->Tag = i;
    button->OnLeftUpTag = [this](int32_t code) { Command(uint8_t(code)); };
    Buttons[i] = button;
  }
  Visible = false;
}

void TBattlePetStatusForm::Command(uint8_t Code) {
  if (!HvTeamForm || !LocalPlayer || Code < 1 || Code > 3) return;
  if (LineUpTrainingAtHome()) {
    Hide();
    ShowTimedMessage("Training now, can't replace", 1000);
    return;
  }
  const int32_t row = Row;
  if (row >= 1 && row <= THv_TeamForm::kPositions)
    HvTeamForm->SlotState[size_t(row)] = Code == 1   ? THv_TeamForm::kRest
                                         : Code == 2 ? THv_TeamForm::kFollow
                                                     : THv_TeamForm::kLineUp;
  TPlayer& local = *LocalPlayer;
  const uint8_t slot = row >= 1 && row <= 10 ? local.PetSlotByOrder(uint8_t(row)) : 0;
  const TFollowNpc* partner = slot != 0 ? local.Pets[slot].get() : nullptr;
  const uint16_t id = partner ? uint16_t(partner->CharId) : 0;
  TBattleOrganForm* lineUp = BattleOrganForm;
  // A mandatory assist cannot be released or replaced by the player.
  if (lineUp && partner && lineUp->IsMandatoryAssist(id)) return;
  const bool isMain = slot != 0 && partner && partner->CharId == local.CurrentPetId;
  // In battle the main pet can be neither sent to wait nor exchanged; only command 3 goes on.
  if (local.InBattle() && ((Code == 1 && isMain) || Code == 2)) {
    ShowTimedMessage("Set from team menu", 2000);
    return;
  }
  if (lineUp) {
    if (Code == 1) {
      // With OnlyRelease set, a partner that was not chosen stays so.
      lineUp->ToggleChosen(row, true, false);
      HvTeamForm->ActOnPartnerSlot(row);
    } else if (Code == 2) {
      // The new main pet leaves the choice first, which frees its place for the old one.
      lineUp->ToggleChosen(row, true, false);
      if (local.CurrentPetId != 0) {
        for (uint8_t n = 1; n <= 10; ++n) {
          const uint8_t s = local.PetSlotByOrder(n);
          if (s != 0 && local.Pets[s] && local.Pets[s]->CharId == local.CurrentPetId) {
            // The old main pet is still the current one here, so it needs MainPetAllowed to be
            // toggled into the line-up.
            lineUp->ToggleChosen(n, false, true);
            break;
          }
        }
      }
      // If this row already held the main pet, the loop above has just chosen it, and this
      // releases it again. Otherwise it has nothing to do.
      lineUp->ToggleChosen(row, true, false);
      HvTeamForm->ActOnPartnerSlot(row);
    } else {
      // A second fight command on the same row releases the partner.
      lineUp->ToggleChosen(row, false, isMain);
    }
  }
  Hide();
  Row = 0;
}

void TBattlePetStatusForm::Paint() {
  // Above its row; kept on the screen for the first rows.
  if (BattleOrganForm)
    SetPosition(BattleOrganForm->Left + 374,
                std::max(0, BattleOrganForm->Top + 38 * Row - Height - 32));
  TFq_Form::Paint();
}

void RegisterWindowClasses_battlePetStatus(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TBattlePetStatusForm", registration::WindowClass<TBattlePetStatusForm>(
                                                  "features/pets", {&BattlePetStatusForm}));
}
