// The house computer's crafting queue: the rows of the five jobs, their
// order numbers, the start of the next job and the stop.
#include "features/housing/computer_form.h"

#include <charconv>
#include <cmath>
#include <string>

#include "data/compound_table.h"
#include "data/item_table.h"
#include "data/recipe_menu_layouts.h"
#include "data/skill_table.h"
#include "features/crafting/make_thing_form.h"
#include "features/housing/fnpc_make_form.h"
#include "features/housing/utensil_manage.h"
#include "features/pets/time_effect_status.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/layouts.h"
#include "player/player.h"
#include "text/chinese.h"

// Runs a queue of up to five crafting jobs that live in UtensilManage. Painting does real work: it
// sets ToolMissing, may change a job's Key and corrects the number fields, and ConfirmQueue and
// StartNextJob build on that. A row's place is held twice, as text in its field and as CraftOrder
// in the player, and StartNextJob needs both nonzero. ConfirmQueue fills in the numbers and opens
// the crafter choice; StartNextJob picks the lowest number and sends 64/2; ClearQueue resets both
// sides and stops the running job.
Zi_ComputerForm* ComputerForm = nullptr;

namespace {

namespace cf = tables::compound_field;

constexpr uint32_t kQueueWhite = 0xFFFFFF;
constexpr uint32_t kQueueMissingColour = 255;
constexpr uint16_t kQueueCraftSkill = 15901;

TGY_FurnitureMng* QueueLayout() {
  return LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
}

// Recipe numbers start at 1. For 0 or a number past the end the view is empty, so callers test
// Data before they read a field.
tables::RecordView QueueRecipe(uint16_t recipe) {
  if (!Compound2Table || recipe == 0 || recipe > Compound2Table->Count()) return {};
  return Compound2Table->Record(recipe);
}

std::string QueueItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

bool QueueToolStands(uint16_t tool) {
  const TGY_FurnitureMng* layout = QueueLayout();
  return layout && layout->FindFurniture(tool, TGY_FurnitureMng::kAnyFloor, true) != 0;
}

}  // namespace

Zi_ComputerForm::Zi_ComputerForm() {
  ClassTag = "Zi_ComputerForm";
  SetPicture("Form_Computer_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, kWidth, kHeight);
  TFq_FixedButton* small = NewPictureButton(this, "Btn_Close_S_1", 254, 23, 17, 17);
  small->CloseSound = true;
  small->OnLeftUp = [this] { Hide(); };
  CloseButton = NewPictureButton(this, "Btn_Close_2", 108, 308, 67, 25);
  CloseButton->CloseSound = true;
  CloseButton->OnLeftUp = [this] { Hide(); };
  OkButton = NewPictureButton(this, "Btn_OK_2", 39, 308, 67, 25);
  OkButton->OnLeftUp = [this] { ConfirmQueue(); };
  StopButton = NewPictureButton(this, "Btn_STOP_1", 177, 308, 67, 25);
  StopButton->OnLeftUp = [this] { ClearQueue(); };
  for (int32_t i = 1; i <= kRows; ++i) {
    // Two digits fit in 48 pixels; the field stays inside the window.
    TFq_Editor* edit = NewTextField(this, 234, 96 + kRowStep * (i - 1), 48, 20);
    edit->SetInputFilter(1);
    // At most two digits keep the number below 100, so it fits the uint8_t that ConfirmQueue
    // stores.
    edit->SetMaxLength(2);
    edit->AllowPaste = true;
    edit->CaptionColor = kQueueWhite;
    edit->SetText("0");
    OrderEdits[size_t(i)] = edit;
  }
  Visible = false;
}

Zi_ComputerForm::~Zi_ComputerForm() {
  if (ComputerForm == this) ComputerForm = nullptr;
}

// The whole text has to be a number: "07" gives 7, while an empty field and "7x" give 0, which
// means no place in the queue.
int32_t Zi_ComputerForm::OrderOf(int32_t Row) const {
  if (Row < 1 || Row > kRows) return 0;
  const std::string& t = OrderEdits[size_t(Row)]->Text;
  int32_t v = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
  return error == std::errc() && end == t.data() + t.size() ? v : 0;
}

// The row's status bit cuts the time to a tenth, then each grade of the skill takes off 4 percent.
// With the bit and grade 5, 600 minutes become 60 and then 80 * 60 / 100 = 48. The result is at
// least 1, and Paint depends on that when it divides by it.
int64_t Zi_ComputerForm::JobMinutes(int64_t M, int32_t Row) {
  if (Row >= 1 && Row <= kRows && TTimeEffectStatusForm::HasStatusBit(uint8_t(Row)))
    M = M * 10 < 100 ? 1 : M * 10 / 100;
  if (LocalPlayer && SkillTable && SkillTable->IndexOf(kQueueCraftSkill) != 0) {
    const uint16_t key = LocalPlayer->LearnedSkillIndex(kQueueCraftSkill);
    const int64_t level = key != 0 ? LocalPlayer->SkillGrades[key] : 0;
    if (level > 0) M = (100 - 4 * level) * M / 100;
  }
  return M < 1 ? 1 : M;
}

// For example, 1500 minutes give 1 day, 25 % 24 = 1 hour and 0 minutes. A negative sum, from jobs
// past their time, shows as zero.
std::string Zi_ComputerForm::TotalText(int64_t Minutes) {
  if (Minutes < 0) Minutes = 0;
  return "  Total:" + std::to_string(Minutes / 1440) + "Day " + std::to_string(Minutes / 60 % 24) +
         "hr " + std::to_string(Minutes % 60) + "min";
}

void Zi_ComputerForm::Paint() {
  TFq_FixedForm::Paint();
  if (!UtensilManage || !Compound2Table) return;
  if (PicDB) {
    if (BarFramePicture < 0) BarFramePicture = PicDB->IndexOrLoad("Panel_makeThingTimeForm_1");
    if (BarPicture < 0) BarPicture = PicDB->IndexOrLoad("Panel_makeThingTime_1");
  }
  const TPoint at = AbsolutePos();
  int32_t filled = 0;
  for (int32_t i = 1; i <= kRows; ++i)
    filled += UtensilManage->CraftJobs[size_t(i)].ItemId != 0 ? 1 : 0;
  int64_t total = 0;
  for (int32_t i = 1; i <= kRows; ++i) {
    const int32_t d = kRowStep * (i - 1);
    TCraftJobRecord& job = UtensilManage->CraftJobs[size_t(i)];
    TFq_Editor* field = OrderEdits[size_t(i)];
    if (job.ItemId == 0) {
      field->SetText("0");
      continue;
    }
    if (PicDB && BarFramePicture >= 0)
      PicDB->Draw(BarFramePicture, at.X + 150, at.Y + 102 + d, true, 0);
    const tables::RecordView r = QueueRecipe(Compound2Table->FindRecipe(job.ItemId, job.Key));
    const int64_t m = JobMinutes(int64_t(r.Data ? r.U16(cf::CraftTime) : 0) * job.Count, i);
    int64_t elapsed = job.ElapsedMs;
    // Only an active job adds the time since CraftStart. The clock counts in days, so the factor
    // makes milliseconds; taking off 0.01 keeps rounding noise from lifting a whole value, so
    // 5000.001 stays 5000 and does not become 5001.
    if (job.Active != 0 && LocalPlayer)
      elapsed += int64_t(std::ceil((Now() - LocalPlayer->CraftStart) * 86'400'000.0 - 0.01));
    total += m - elapsed / 60000;
    const int64_t seconds = elapsed / 1000;
    // The comparison caps the bar at full width. With m = 10 and 150 seconds the bar gets 150 /
    // 600, a quarter of its width.
    const int32_t w = seconds > 60 * m ? kBarWidth : int32_t(kBarWidth * seconds / (60 * m));
    if (PicDB && BarPicture >= 0 && w > 0)
      PicDB->DrawRect(BarPicture, at.X + 151, at.Y + 103 + d, TRect{0, 0, w, 3}, true, 0);
    // While the queue is not running, a number above the count of filled rows is lowered to that
    // count; once it runs, this step leaves the numbers alone.
    if (LocalPlayer && LocalPlayer->CraftQueueRunning == 0 && !field->Text.empty() &&
        OrderOf(i) > filled)
      field->SetText(std::to_string(filled));
    // A recipe that needs a blueprint loses its number while none is found, so StartNextJob passes
    // the row over even if CraftOrder still holds a value.
    uint8_t place = 0;
    uint8_t slot = 0;
    if (r.Data && r.U16(cf::SecondId) != 0 &&
        !TGy_MakeThingForm::FindBlueprint(r.U16(cf::SecondId), place, slot))
      field->SetText("0");
    bool there = r.Data && QueueToolStands(r.U16(cf::Product));
    std::string tools;
    if (!there && r.Data) {
      // Every tool that makes the product; the first that stands is taken.
      for (uint16_t k = 1; k <= Compound2Table->Count(); ++k) {
        const tables::RecordView other = Compound2Table->Record(k);
        if (other.U16(cf::RecipeId) != r.U16(cf::RecipeId)) continue;
        std::string name = QueueItemName(other.U16(cf::Product));
        if (name.size() < 16) name.resize(16, ' ');
        tools += name;
        if (QueueToolStands(other.U16(cf::Product))) {
          // Key is written into the shared job record, so the next FindRecipe call with it, here
          // or in StartNextJob, gets the new tool.
          job.Key = other.U16(cf::Product);
          there = true;
        }
      }
    }
    job.ToolMissing = there ? 0 : 1;
    if (!there) field->SetText("0");
    const std::string name = QueueItemName(job.ItemId);
    const int32_t width = 8 * int32_t(name.size());
    Tju_Chinese::DrawText(at.X + 24, at.Y + 99 + d, 0,
                          job.ToolMissing ? kQueueMissingColour : kQueueWhite, 0, width, 16, name);
    if (job.ToolMissing && InputDevice) {
      const int32_t mx = InputDevice->MouseX - at.X;
      const int32_t my = InputDevice->MouseY - at.Y;
      if (mx >= 24 && mx < 24 + width && my >= 99 + d && my < 119 + d)
        DrawTipBoxEx(at.X - 132, at.Y + 99 + d, "Next tool required" + tools, 16, 16, kQueueWhite,
                     0xF98B3D, 0);
    }
  }
  TotalMinutes = total;
  Tju_Chinese::DrawText(at.X + 24, at.Y + 269, 0, kQueueWhite, 0, 180, 16, TotalText(total));
}

void Zi_ComputerForm::ConfirmQueue() {
  PartnerSent = 0;
  if (!LocalPlayer || !UtensilManage) return;
  TPlayer& p = *LocalPlayer;
  if (p.Bathing != 0) {
    ShowTimedMessage("Can't do in bath", 1000);
    return;
  }
  if (!TGy_MakeThingForm::InHouse()) {
    Hide();
    return;
  }
  // n runs on through all rows. If row 2 shows 1 and rows 1 and 3 show 0 with no stored order, row
  // 1 finds 1 taken and gets 2, and row 3 finds 2 taken and gets 3.
  uint8_t n = 1;
  for (int32_t i = 1; i <= kRows; ++i) {
    const TCraftJobRecord& job = UtensilManage->CraftJobs[size_t(i)];
    if (job.ItemId == 0 || job.ToolMissing != 0) continue;
    if (const int32_t v = OrderOf(i); v != 0) {
      p.CraftOrder[size_t(i)] = uint8_t(v);
      continue;
    }
    // The smallest number from n up that no other row's field shows.
    while (p.CraftOrder[size_t(i)] != n) {
      p.CraftOrder[size_t(i)] = n;
      OrderEdits[size_t(i)]->SetText(std::to_string(n));
      bool shown = false;
      for (int32_t k = 1; k <= kRows; ++k)
        shown = shown || (k != i && OrderOf(k) == n);
      if (!shown) break;
      ++n;
      // Zero differs from n, which starts at 1, so the loop goes round again with the next number.
      p.CraftOrder[size_t(i)] = 0;
      OrderEdits[size_t(i)]->SetText("0");
    }
  }
  if (FNPC_MakeForm) {
    // Set before Show so that the choice window opens already in computer mode. Nothing is sent
    // from here.
    FNPC_MakeForm->ComputerMode = 1;
    FNPC_MakeForm->Show();
  }
}

void Zi_ComputerForm::ClearQueue() {
  for (int32_t i = 1; i <= kRows; ++i)
    OrderEdits[size_t(i)]->SetText("0");
  PartnerSent = 0;
  if (!LocalPlayer) return;
  LocalPlayer->CraftOrder = {};
  LocalPlayer->CraftQueueRunning = 0;
  if (LocalPlayer->CraftJob != 0 && UtensilManage) {
    // AbortCraftJob takes no job as argument, so the running one is selected first.
    UtensilManage->SelectedJob = UtensilManage->FindCraftJob();
    UtensilManage->AbortCraftJob();
  }
}

void Zi_ComputerForm::StartNextJob(int32_t PartnerSlot, uint32_t PartnerId) {
  if (!LocalPlayer || !UtensilManage || !Compound2Table) return;
  TPlayer& p = *LocalPlayer;
  // One job runs at a time; a call during a job changes nothing.
  if (p.CraftJob != 0) return;
  const TGY_FurnitureMng* layout = QueueLayout();
  // A row whose tool lies in the depot loses its number.
  for (int32_t i = 1; i <= kRows && layout; ++i) {
    const TCraftJobRecord& job = UtensilManage->CraftJobs[size_t(i)];
    const tables::RecordView first = QueueRecipe(Compound2Table->FindRecipe(job.ItemId, 0));
    if (!first.Data || job.ItemId == 0) continue;
    for (int32_t j = 1; j <= TGY_FurnitureMng::kEntries; ++j)
      if (layout->Items[size_t(j)] == first.U16(cf::Product) &&
          layout->Places[size_t(j)].Retained == 1) {
        p.CraftOrder[size_t(i)] = 0;
        OrderEdits[size_t(i)]->SetText("0");
      }
  }
  int32_t a = 0;
  // The lowest stored number wins, and on a tie the upper row, because the comparison is strict.
  // Orders 3, 1 and 2 start with row 2.
  for (int32_t i = 1; i <= kRows; ++i)
    if (OrderOf(i) != 0 && p.CraftOrder[size_t(i)] != 0 &&
        (a == 0 || p.CraftOrder[size_t(i)] < p.CraftOrder[size_t(a)]))
      a = i;
  if (a == 0) {
    if (p.CraftQueueRunning != 0) {
      p.CraftQueueRunning = 0;
      PartnerSent = 0;
    }
    return;
  }
  const TCraftJobRecord& job = UtensilManage->CraftJobs[size_t(a)];
  const tables::RecordView r = QueueRecipe(Compound2Table->FindRecipe(job.ItemId, job.Key));
  uint8_t place = 0;
  uint8_t slot = 0;
  // Cleared first so that a recipe without a blueprint does not carry the place and slot of the
  // job before.
  if (MakeThingForm) {
    MakeThingForm->BlueprintPlace = 0;
    MakeThingForm->BlueprintSlot = 0;
  }
  if (r.Data && r.U16(cf::SecondId) != 0) {
    if (!TGy_MakeThingForm::FindBlueprint(r.U16(cf::SecondId), place, slot)) return;
    if (MakeThingForm) {
      MakeThingForm->BlueprintPlace = place;
      MakeThingForm->BlueprintSlot = slot;
    }
  }
  // The first piece of the tool that is not in the depot becomes the current object, by its
  // utensil index or, if that is 0, by its BaseRecord. This has to precede the At call below,
  // which reads CurrentObject to find the furniture number.
  for (int32_t j = 1; r.Data && layout && j <= TGY_FurnitureMng::kEntries; ++j) {
    if (layout->Items[size_t(j)] != r.U16(cf::Product) || layout->Places[size_t(j)].Retained != 0)
      continue;
    const int32_t object = UtensilManage->IndexOfUtensil(uint32_t(j));
    UtensilManage->CurrentObject =
        uint16_t(object != 0 ? object : layout->Places[size_t(j)].BaseRecord);
    break;
  }
  UtensilManage->SelectedJob = uint8_t(a);
  p.UpdateHomeItemFlags();
  p.CraftPartnerSlot = PartnerSlot;
  p.CraftPartnerId = PartnerId;
  // The start request is built by the crafter choice's row from these.
  const TGdUtensil* object = UtensilManage->At(UtensilManage->CurrentObject);
  if (FNPC_MakeForm) {
    FNPC_MakeForm->RequestFurniture = object ? object->FurnitureNo : 0;
    FNPC_MakeForm->RequestJob = uint8_t(a);
  }
  if (FConnect) FConnect->Send(64, 2, 0);
}

void RegisterComputerWorldEntry(registration::StepRegistry& Entry) {
  // A new world starts with no crafting queue.
  Entry.Register("ComputerQueue", [] {
    // The global is read when the step runs, so a window made after registration is found too.
    if (ComputerForm) ComputerForm->ClearQueue();
  });
}

void RegisterWindowClasses_computer(registration::WindowRegistry& Factories) {
  Factories.AddWindow("Zi_ComputerForm", registration::WindowClass<Zi_ComputerForm>(
                                             "features/housing", {&ComputerForm}));
}
