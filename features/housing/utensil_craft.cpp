// The house's five crafting jobs as the server reports them (major 64):
// listed, started, suspended, finished, abandoned or refused, and the
// crafter the server sends to work; and the abort request (64/3).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "battle/ui/auto_play_form.h"
#include "data/compound_table.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/recipe_menu_layouts.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "features/housing/computer_form.h"
#include "features/housing/fnpc_make_form.h"
#include "features/housing/utensil_machine.h"
#include "features/housing/utensil_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/layouts.h"
#include "player/player.h"

namespace {

// The player's action while it works at a machine in person.
constexpr uint8_t kCraftWorkEmote = 46;

// The running job stops counting on the player.
void ClearRunningJob() {
  if (!LocalPlayer) return;
  LocalPlayer->CraftJob = 0;
  LocalPlayer->CraftRemaining = 0;
  LocalPlayer->CraftTotal = 0;
}

// The partner crafting for the player goes: it no longer works.
void ReleaseCompanion(TPlayer& p) {
  p.CraftPartnerSlot = 0;
  p.CraftPartnerId = 0;
  p.WorkingPetId = 0;
}

// The partner sent home from the machine (64/9, or a new crafter in its
// place): it stops working, stands and plays emote 8; then it is released.
void StandDownCompanion(TPlayer& p) {
  if (p.CraftPartnerId != 0) {
    for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot) {
      TFollowNpc* pet = p.Pets[size_t(slot)].get();
      if (!pet || pet->CharId != p.CraftPartnerId) continue;
      pet->AtWorkSpot = 0;
      pet->Idle = 1;
      pet->PlayEmote(8, 255);
    }
  }
  ReleaseCompanion(p);
}

// The partner crafting for the player walks to the machine of its timed
// job (the spot the start noted); a job without time sends it nowhere.
void WalkCompanionToMachine(TPlayer& p) {
  const uint8_t slot = p.PetSlotById(p.CraftPartnerId);
  TFollowNpc* pet = slot != 0 ? p.Pets[slot].get() : nullptr;
  if (!pet || p.WorkingPetFloor == kNoWorkFloor) return;
  pet->DestX = p.WorkingPetSpotX;
  pet->DestY = p.WorkingPetSpotY;
}

// The pieces one run of the job's recipe makes.
int32_t RecipeYield(const TCraftJobRecord& job) {
  if (!Compound2Table) return 1;
  const uint16_t record = Compound2Table->FindRecipe(job.ItemId, 0);
  if (record == 0 || record > Compound2Table->Count()) return 1;
  return Compound2Table->Record(record).U8(tables::compound_field::Quantity);
}

// The machine in use works the started job: its item's byte 417 names the
// frame sets it has (1 the first, 2 the second, 3 both); a recipe without a
// machine item turns the first set every 300 ms, one that needs it shows a
// frame of the second set per third of the job.
void StartMachineFrames(TUtensilManage& m, const TCraftJobRecord& job) {
  constexpr uint16_t kFrameSets = 417;
  TGdUtensil* machine = m.At(m.CurrentObject);
  if (!machine || !ItemTable || !Compound2Table || ItemTable->IndexOf(machine->ItemId) == 0) return;
  const uint16_t record = Compound2Table->FindRecipe(job.ItemId, 0);
  if (record == 0 || record > Compound2Table->Count()) return;
  const tables::RecordView recipe = Compound2Table->Record(record);
  const int32_t minutes = recipe.U16(tables::compound_field::CraftTime);
  const bool needsMachine = recipe.U16(tables::compound_field::Word35) != 0;
  const uint8_t sets = ItemTable->Record(ItemTable->IndexOf(machine->ItemId)).U8(kFrameSets);
  if (!needsMachine && (sets == 1 || sets == 3)) {
    machine->AnimMode = 1;
    machine->AnimPeriod = 300;
    machine->AnimPhase = 1;
  } else if (needsMachine && (sets == 2 || sets == 3)) {
    machine->AnimMode = 1;
    machine->AnimPeriod = minutes * 60'000 / 3 + 5'000;
    machine->AnimPhase = 2;
  } else {
    return;
  }
  utensil_machine::LoadMachineFrames(m, m.CurrentObject, uint8_t(machine->AnimPhase));
}

// A job started in person: the world press ends, auto-play stops, and
// unless the piece the player uses is the pet bed 39105 or the gauge 39100
// the player works at the machine (emote 8 for a look whose NPC record's
// byte 89 is 1, else 46) facing it.
void StartWorkingInPerson(TUtensilManage& m, TPlayer& p) {
  constexpr uint8_t kNpcLookPose = 89;
  links::Call(UtensilLinks().EndWorldPress);
  if (p.AutoPlayRunning != 0 && AutoPlayForm) AutoPlayForm->StopAutoPlay();
  const TGdUtensil* used = m.At(m.IndexOfUtensil(p.FurnitureInUse));
  if (used && (used->ItemId == 39105 || used->ItemId == 39100)) return;
  const tables::RecordView look = NpcTable && p.TransformNpcId != 0
                                      ? NpcTable->RecordOf(p.TransformNpcId)
                                      : tables::RecordView{};
  p.PlayEmote(look.Data && look.U8(kNpcLookPose) == 1 ? 8 : kCraftWorkEmote, 255);
  if (const TGdUtensil* machine = m.At(m.CurrentObject)) p.FacePoint(machine->MapX, machine->MapY);
}

// The player crafting in person stops working at the machine.
void StopWorkingEmote(TPlayer& p) {
  if (p.CraftPartnerSlot == 0 && p.Action == kCraftWorkEmote && p.FurnitureInUse == 0)
    p.PlayEmote(8, 255);
}

// The machine item the job's recipe works at (0 none).
uint16_t RecipeMachine(const TCraftJobRecord& job) {
  if (!Compound2Table) return 0;
  const uint16_t record = Compound2Table->FindRecipe(job.ItemId, 0);
  if (record == 0 || record > Compound2Table->Count()) return 0;
  return Compound2Table->Record(record).U16(tables::compound_field::Word35);
}

// The minutes of work of the job's recipe (0: done at once).
int32_t RecipeMinutes(const TCraftJobRecord& job) {
  if (!Compound2Table) return 0;
  const uint16_t record = Compound2Table->FindRecipe(job.ItemId, 0);
  if (record == 0 || record > Compound2Table->Count()) return 0;
  return Compound2Table->Record(record).U16(tables::compound_field::CraftTime);
}

// The recipe of the job is timed (its duration in minutes is not 0).
bool TimedRecipe(const TCraftJobRecord& job) {
  return RecipeMinutes(job) != 0;
}

// The answer that aborts a job shows as such on the box's close button.
void ShowAbortPicture(TFq_TalkMsgFormPlus& Box) {
  TFq_Button& abort = *Box.CloseButton;
  abort.SetPicture("btn_Abort_1", abort.Left, abort.Top, abort.Width, abort.Height, true, 0, 0,
                   abort.Width, abort.Height);
}

void HideCraftingWindows() {
  if (MakeThingInfoForm) MakeThingInfoForm->Hide();
  if (MakeThingForm) MakeThingForm->Hide();
}

}  // namespace

int32_t TUtensilManage::FindWorkingMachine(uint16_t ItemId) const {
  for (int32_t s = 1; s <= kSlots; ++s)
    if (Objects[size_t(s)].ItemId == ItemId && Objects[size_t(s)].AnimMode != 0) return s;
  return 0;
}

std::string TUtensilManage::JobName(const TCraftJobRecord& Job) {
  return ItemTable && Job.ItemId != 0 ? ItemTable->GetName(Job.ItemId) : std::string();
}

void TUtensilManage::ClearCraftJobs() {
  AbortAsked = 0;
  CraftJobs = {};
}

void TUtensilManage::AbortCraftJob() {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  if (SelectedJob == 0) {
    uint8_t lowest = 0;
    for (uint8_t k = 1; k <= kCraftJobs; ++k)
      if (p.CraftOrder[k] != 0 && (lowest == 0 || p.CraftOrder[k] < p.CraftOrder[lowest]))
        lowest = k;
    SelectedJob = lowest;
  }
  if (FConnect) FConnect->Send(64, 3, 0);
  if (p.CraftQueueRunning == 0) return;
  p.CraftQueueRunning = 0;
  p.CraftOrder = {};
  if (!ComputerForm) return;
  ComputerForm->PartnerSent = 0;
  for (int32_t i = 1; i <= Zi_ComputerForm::kRows; ++i)
    ComputerForm->OrderEdits[size_t(i)]->SetText("0");
}

void TUtensilManage::RecvMake(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t minor = r.minor();
  if (minor == 1) {
    // Whole 10-byte entries only; a listed slot keeps its job.
    while (r.remaining() >= 10) {
      const uint8_t slot = r.u8();
      TCraftJobRecord entry;
      entry.ItemId = r.u16();
      entry.Key = r.u16();
      entry.ElapsedMs = r.i32();
      entry.Count = r.u8();
      TCraftJobRecord* job = CraftJobAt(slot);
      if (!job || job->ItemId != 0) continue;
      entry.Active = job->Active;
      *job = entry;
    }
    return;
  }
  if (minor == 9 || minor == 11) {
    if (LocalPlayer && minor == 9) StandDownCompanion(*LocalPlayer);
    if (LocalPlayer && minor == 11) LocalPlayer->CraftRequestFlag = 0;
    return;
  }
  if (minor == 10) {
    const uint8_t kind = r.u8();
    r.need(4);
    const uint32_t id = r.u32();
    if (!LocalPlayer) return;
    TPlayer& p = *LocalPlayer;
    StandDownCompanion(p);
    p.CraftPartnerSlot = kind;
    p.CraftPartnerId = id;
    p.WorkingPetId = id;
    // A running queue sends its partner once, not again for each job.
    if (p.CraftQueueRunning != 0) {
      if (!ComputerForm || ComputerForm->PartnerSent != 0) return;
      ComputerForm->PartnerSent = 1;
    }
    WalkCompanionToMachine(p);
    return;
  }
  if (minor < 2 || minor > 8) return;
  const uint8_t k = r.u8();
  TCraftJobRecord* job = CraftJobAt(k);
  if (!job) throw net::RangeError("64: job slot outside 1..5");
  const std::string name = JobName(*job);
  TPlayer* p = LocalPlayer;
  const bool running = p && p->CraftJob == k;
  switch (minor) {
    case 2:
      job->Active = 1;
      if (p && p->CraftPartnerSlot == 0) {
        p->CraftWorkFlag = 1;
        StartWorkingInPerson(*this, *p);
      }
      StartMachineFrames(*this, *job);
      if (p) {
        p->CraftJob = k;
        p->CraftStart = Now();
        p->CraftRemaining = 0;
        p->CraftTotal = 0;
        p->CraftRequestFlag = 0;
        if (p->CraftPartnerSlot != 0) NoteWorkSpot(*p, *job);
      }
      ShowTimedMessage("Crafting " + name, 1500);
      if (TimedRecipe(*job)) HideCraftingWindows();
      return;
    case 3:
      if (p) StopWorkingEmote(*p);
      ShowTimedMessage("Suspended " + name, 1500);
      job->Active = 0;
      if (p) {
        const double days = Now() - p->CraftStart;
        // Rounded up, less the float noise of a day count near 46,000.
        job->ElapsedMs += int64_t(std::ceil(days * 86'400'000.0 - 0.01));
      }
      ClearRunningJob();
      if (ComputerForm) ComputerForm->ClearQueue();
      if (p) ReleaseCompanion(*p);
      // The machines stop working: the chosen one, and the one the recipe
      // works at.
      if (TGdUtensil* machine = At(CurrentObject)) machine->AnimMode = 0;
      if (TGdUtensil* machine = At(FindWorkingMachine(RecipeMachine(*job)))) machine->AnimMode = 0;
      return;
    case 4: {
      if (TGdUtensil* machine = At(FindWorkingMachine(job->Key))) {
        machine->AnimMode = 0;
        machine->AnimPhase = 0;
      }
      if (p) StopWorkingEmote(*p);
      if (p) p->CraftWorkFlag = 0;
      const int32_t count = job->Count;
      if (count == 1)
        ShowTimedMessage("Craft " + name + " done.", 1500);
      else
        ShowTimedMessage(
            "Craft " + name +
                std::to_string(
                    (RecipeYield(*job) + TGy_MakeThingInfoForm::MachineBonus(job->ItemId, false)) *
                    count) +
                "pcs " + "Complete",
            1500);
      *job = {};
      ClearRunningJob();
      HideCraftingWindows();
      break;
    }
    case 5:
      if (p && running) StopWorkingEmote(*p);
      ShowTimedMessage("Abandon" + name, 1500);
      *job = {};
      if (running) ClearRunningJob();
      break;
    default: {
      if (p) p->PlayEmote(8, 255);
      static const char* const kRefusals[] = {"Not enough space", "No house space",
                                              "Funiture limit"};
      ShowTimedMessage(std::string(kRefusals[minor - 6]) + ", " + "Make" + name + "Can't finish",
                       2500);
      // The job stays listed with its whole time worked.
      job->ElapsedMs = int64_t(RecipeMinutes(*job)) * 60'000;
      job->Active = 0;
      HideCraftingWindows();
      ClearRunningJob();
      break;
    }
  }
  // A running queue forgets the job's order number; without a queue the
  // crafter is free again.
  if (p && p->CraftQueueRunning != 0) {
    p->CraftOrder[k] = 0;
    if (ComputerForm) {
      ComputerForm->OrderEdits[k]->SetText("0");
      ComputerForm->StartNextJob(p->CraftPartnerSlot, p->CraftPartnerId);
    }
  } else if (p && (minor != 5 || running)) {
    ReleaseCompanion(*p);
  }
}

void TUtensilManage::NoteWorkSpot(TPlayer& p, const TCraftJobRecord& Job) {
  const TGdUtensil* machine = At(CurrentObject);
  if (!TimedRecipe(Job) || !machine) {
    p.WorkingPetFloor = kNoWorkFloor;
    return;
  }
  p.WorkingPetFloor = p.FloorKind;
  p.WorkingPetSpotX = machine->MapX;
  p.WorkingPetSpotY = machine->MapY + 30;
}

bool TUtensilManage::OfferWaitingJob(uint16_t ProductId, uint16_t FirstMaterial) {
  if (ProductId == 0) return false;
  for (uint8_t d = 1; d <= kCraftJobs; ++d) {
    const TCraftJobRecord& job = CraftJobs[d];
    if (job.ItemId != ProductId || job.Active != 0) continue;
    // An open abort question holds every further click.
    if (AbortAsked != 0) return true;
    SelectedJob = d;
    const TGdUtensil* object = At(CurrentObject);
    const TGY_FurnitureMng* layout = LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
    if (object && object->ItemId == FirstMaterial && FirstMaterial != 0 && layout &&
        layout->HasStackedItems(object->FurnitureNo)) {
      ShowTimedMessage("Remove stacked items ", 2000);
      return true;
    }
    const std::string question = ("Resume " + JobName(job)).substr(0, 24) + "? ";
    if (MsgBox4) {
      MsgBox4->AskThree(
          question.substr(0, 26), true, [this] { ResumeCraftJob(); }, [this] { KeepCraftJob(); },
          [this] { AskAbortCraftJob(); }, false);
      ShowAbortPicture(*MsgBox4);
    }
    return true;
  }
  return false;
}

void TUtensilManage::ResumeCraftJob() {
  if (LocalPlayer) LocalPlayer->UpdateHomeItemFlags();
  if (LocalPlayer && LocalPlayer->CraftJob != 0) {
    ShowTimedMessage("Only 1 item a time!", 2000);
    return;
  }
  if (!FNPC_MakeForm) return;
  if (MakeThingForm) FNPC_MakeForm->RecipeNumber = MakeThingForm->LastRecipe;
  FNPC_MakeForm->Show();
}

void TUtensilManage::AskAbortCraftJob() {
  ++AbortAsked;
  // Asked from the resume question's answer, so in a box other than its.
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Aborting craft will terminate materials. Sure?", true, [this] { DoAbortCraft(); },
        [this] { AbortAsked = 0; }, false);
  if (MakeThingInfoForm) MakeThingInfoForm->Hide();
  if (MakeThingForm) MakeThingForm->Hide();
  if (FNPC_MakeForm) FNPC_MakeForm->Hide();
}

void TUtensilManage::DoAbortCraft() {
  AbortAsked = 0;
  if (FConnect) FConnect->Send(64, 4, 0);
  if (MakeThingInfoForm) MakeThingInfoForm->Hide();
  if (MakeThingForm) MakeThingForm->Hide();
  if (FNPC_MakeForm) FNPC_MakeForm->Hide();
}

void TUtensilManage::AskStopCrafting(const std::string& Question) {
  if (WaitFlag != 0 || !MsgBox) return;
  PickCraftJob();
  WaitFlag = 1;
  const auto answer = [this](uint8_t a) { return [this, a] { AnswerCraftStop(a); }; };
  MsgBox->AskFour(Question, true, answer(1), answer(2), answer(3), answer(4), false);
  ShowAbortPicture(*MsgBox);
}

void TUtensilManage::AnswerCraftStop(uint8_t Answer) {
  WaitFlag = 0;
  if (Answer == 1) AbortCraftJob();
  if (Answer == 3) AskInstantCompletion();
  if (Answer == 4) AskAbortCraftJob();
}

void TUtensilManage::AskInstantCompletion() {
  if (!LocalPlayer || LocalPlayer->CraftJob == 0 || LocalPlayer->CraftTotal == 0 || !MsgBox4)
    return;
  const int32_t left = std::max(LocalPlayer->CraftRemaining, 0);
  const int32_t points = left / 60 + (left % 60 != 0 ? 1 : 0);
  MsgBox4->ShowMessageBox(
      "Instant completion require " + std::to_string(points) + "Points. Sure?", true,
      [this] { DoInstantCompletion(); }, [] {}, false);
}

void TUtensilManage::DoInstantCompletion() {
  if (!LocalPlayer) return;
  InstantJob = uint8_t(LocalPlayer->CraftJob);
  if (FConnect) FConnect->Send(23, 148, 0);
  RequestText.clear();
}
