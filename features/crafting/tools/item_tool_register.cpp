#include "features/crafting/tools/item_tool_register.h"

#include <string>
#include <string_view>

#include "features/crafting/tools/copy_forms.h"
#include "features/crafting/tools/fix_traffic_form.h"
#include "features/crafting/tools/plier_form.h"
#include "features/crafting/tools/repair_form.h"
#include "gui/manager/window_registry.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/registration.h"

namespace {

constexpr const char* kOwner = "item tool windows";
constexpr const char* kFolder = "features/crafting";

// The staged [tool][target] after the code bytes.
void BuildStaged(uint8_t minor, const TToolFrameForm* form, net::BodyList& out) {
  if (!form || form->RequestText.size() != 2) return;
  out.add(net::Body(23, minor).bytes(form->RequestText).take());
}

bool Within(const TFq_GrBasic* target, const TFq_GrBasic* window) {
  for (const TFq_GrBasic* c = target; c; c = c->Parent)
    if (c == window) return true;
  return false;
}

}  // namespace

void RegisterItemToolWindows(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("TCopyForm", WindowClass<TCopyForm>(kFolder, {&CopyForm}));
  Factories.AddWindow("TRestoreForm", WindowClass<TRestoreForm>(kFolder, {&RestoreForm}));
  Factories.AddWindow("TReSetForm", WindowClass<TReSetForm>(kFolder, {&ReSetForm}));
  Factories.AddWindow("TBq_plierForm", WindowClass<TBq_plierForm>(kFolder, {&Bq_plierForm}));
  Factories.AddWindow("TYb_RepairForm", WindowClass<TYb_RepairForm>(kFolder, {&Yb_RepairForm}));
}

void RegisterItemToolMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(
      23, 177, [](uint8_t, uint32_t, net::BodyList& out) { BuildStaged(177, CopyForm, out); },
      kOwner);
  Builders.on(
      23, 178, [](uint8_t, uint32_t, net::BodyList& out) { BuildStaged(178, RestoreForm, out); },
      kOwner);
  // Composed only for the argument 1, which comes before the staged bytes.
  Builders.on(
      106, 2,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        if (arg != 1 || !ReSetForm || ReSetForm->RequestText.size() != 2) return;
        out.add(net::Body(106, 2).u8(1).bytes(ReSetForm->RequestText).take());
      },
      kOwner);
  Builders.on(
      23, 84,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!Yb_RepairForm || Yb_RepairForm->TargetSlot == 0) return;
        out.add(net::Body(23, 84)
                    .u16(Yb_RepairForm->TargetItemId)
                    .u8(Yb_RepairForm->TargetSlot)
                    .u8(Yb_RepairForm->ToolSlot)
                    .take());
      },
      kOwner);
  Builders.on(
      23, 86,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!Bq_plierForm || Bq_plierForm->TargetSlot == 0) return;
        out.add(net::Body(23, 86)
                    .u8(Bq_plierForm->TargetSlot)
                    .u8(Bq_plierForm->ToolSlot)
                    .u8(Bq_plierForm->Mode)
                    .take());
      },
      kOwner);
  Handlers.on(23, 143, TBq_plierForm::RevGemRemoved, kOwner);
  Handlers.on(
      106, 1,
      [](std::string_view payload) {
        if (RestoreForm) RestoreForm->RevRestore(payload);
      },
      kOwner);
  Handlers.on(
      106, 2,
      [](std::string_view payload) {
        if (ReSetForm) ReSetForm->RevReset(payload);
      },
      kOwner);
}

void RegisterItemToolReset(registration::StepRegistry& WindowReset) {
  // The repair window's reset also lets the vehicle repair's target go.
  WindowReset.Register("RepairWindow", [] {
    if (Yb_RepairForm) Yb_RepairForm->CloseAll();
    if (FixTrafficForm) FixTrafficForm->Release();
  });
}

bool DropOnItemTool(const TFq_GrBasic* Target, uint8_t Slot, uint16_t ItemId) {
  for (TToolFrameForm* form :
       {static_cast<TToolFrameForm*>(CopyForm), static_cast<TToolFrameForm*>(RestoreForm),
        static_cast<TToolFrameForm*>(ReSetForm)}) {
    if (!form || !Within(Target, form)) continue;
    if (form->IsDropIcon(Target)) form->DropItem(Slot, ItemId);
    return true;
  }
  if (Bq_plierForm && Within(Target, Bq_plierForm)) {
    Bq_plierForm->DropItem(Slot, ItemId);
    return true;
  }
  if (Yb_RepairForm && Within(Target, Yb_RepairForm)) {
    Yb_RepairForm->DropItem(Slot, ItemId);
    return true;
  }
  return false;
}

void OpenPliers(uint8_t Slot, uint8_t Mode) {
  if (!Bq_plierForm) return;
  Bq_plierForm->OpenWithTool(Slot);
  Bq_plierForm->Mode = Mode;
}

void OpenRepair(uint8_t Slot) {
  if (Yb_RepairForm) Yb_RepairForm->OpenWithTool(Slot);
}

void OpenCopier(uint8_t Slot) {
  if (CopyForm) CopyForm->OpenWithTool(Slot);
}

void OpenRestorer(uint8_t Slot) {
  if (RestoreForm) RestoreForm->OpenWithTool(Slot);
}

void OpenReRoll(uint8_t Slot) {
  if (ReSetForm) ReSetForm->OpenWithTool(Slot);
}

void ResetRepairWindow() {
  if (Yb_RepairForm) Yb_RepairForm->CloseAll();
}

void ResetPliersWindow() {
  if (Bq_plierForm) Bq_plierForm->Cancel();
}

bool* ItemToolRaised(const char* ClassName) {
  const std::string_view name = ClassName ? ClassName : "";
  if (name == "TBq_plierForm") return Bq_plierForm ? &Bq_plierForm->RaisedOnce : nullptr;
  if (name == "TYb_RepairForm") return Yb_RepairForm ? &Yb_RepairForm->RaisedOnce : nullptr;
  if (name == "TCopyForm") return CopyForm ? &CopyForm->Raised : nullptr;
  if (name == "TRestoreForm") return RestoreForm ? &RestoreForm->Raised : nullptr;
  if (name == "TReSetForm") return ReSetForm ? &ReSetForm->Raised : nullptr;
  return nullptr;
}
