// The house's five crafting jobs as the server reports them (major 64):
// listed, started, suspended, finished, abandoned or refused, and the
// crafter the server sends to work; and the abort request (64/3).
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/compound_table.h"
#include "data/item_table.h"
#include "data/recipe_menu_layouts.h"
#include "features/housing/utensil_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "player/player.h"

namespace {

// The running job stops counting on the player.
void ClearRunningJob() {
  if (!LocalPlayer) return;
  LocalPlayer->CraftJob = 0;
  LocalPlayer->CraftRemaining = 0;
  LocalPlayer->CraftTotal = 0;
}

// The pieces one run of the job's recipe makes.
int32_t RecipeYield(const TCraftJobRecord& job) {
  if (!Compound2Table) return 1;
  const uint16_t record = Compound2Table->FindRecipe(job.ItemId, 0);
  if (record == 0 || record > Compound2Table->Count()) return 1;
  return Compound2Table->Record(record).U8(tables::compound_field::Quantity);
}

}  // namespace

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
    if (LocalPlayer && minor == 9) {
      LocalPlayer->CraftPartnerSlot = 0;
      LocalPlayer->CraftPartnerId = 0;
    }
    if (LocalPlayer && minor == 11) LocalPlayer->CraftRequestFlag = 0;
    return;
  }
  if (minor == 10) {
    const uint8_t kind = r.u8();
    r.need(4);
    const uint32_t id = r.u32();
    if (!LocalPlayer) return;
    LocalPlayer->CraftPartnerSlot = kind;
    LocalPlayer->CraftPartnerId = id;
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
      if (p) {
        p->CraftJob = k;
        p->CraftStart = Now();
        p->CraftRemaining = 0;
        p->CraftTotal = 0;
        p->CraftRequestFlag = 0;
      }
      ShowTimedMessage("Crafting " + name, 1500);
      return;
    case 3:
      ShowTimedMessage("Suspended " + name, 1500);
      job->Active = 0;
      if (p) {
        const double days = Now() - p->CraftStart;
        // Rounded up, less the float noise of a day count near 46,000.
        job->ElapsedMs += int64_t(std::ceil(days * 86'400'000.0 - 0.01));
      }
      ClearRunningJob();
      return;
    case 4: {
      const int32_t count = job->Count;
      if (count == 1)
        ShowTimedMessage("Craft " + name + " done.", 1500);
      else
        ShowTimedMessage(
            "Craft " + name + std::to_string(RecipeYield(*job) * count) + "pcs " + "Complete",
            1500);
      *job = {};
      ClearRunningJob();
      break;
    }
    case 5:
      ShowTimedMessage("Abandon" + name, 1500);
      *job = {};
      if (running) ClearRunningJob();
      break;
    default: {
      static const char* const kRefusals[] = {"Not enough space", "No house space",
                                              "Funiture limit"};
      ShowTimedMessage(std::string(kRefusals[minor - 6]) + ", " + "Make" + name + "Can't finish",
                       2500);
      job->Active = 0;
      ClearRunningJob();
      break;
    }
  }
  // A running queue forgets the job's order number; without a queue the
  // crafter is free again.
  if (p && p->CraftQueueRunning != 0) {
    p->CraftOrder[k] = 0;
  } else if (p && (minor != 5 || running)) {
    p->CraftPartnerSlot = 0;
    p->CraftPartnerId = 0;
  }
}
