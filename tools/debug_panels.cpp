/*
 * Two small panels that send quest tag and gold requests to the server. Their buttons lead to one
 * sender per form, which stores the input first and then calls Send with the minor that tells
 * adding (1) from removing (2). The quest panel leaves its input in the shared MissionBoxes store,
 * while the gold panel keeps a checked amount in its own field, where the 26/1 and 26/2 composer
 * callback picks it up.
 */
#include "tools/debug_panels.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "player/quest_messages.h"

TMissionForm* MissionForm = nullptr;
TGoldForm* GoldForm = nullptr;

namespace {

constexpr const char* kGoldOwner = "gold panel";

TFq_Editor* NewDigitsEditor(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t width) {
  auto* e = new TFq_Editor(parent);
  e->SetPicture("editorBG", x, y, width, 20, true, 0, 0, 50, 20);
  e->SetColor(0xFFFFFF);
  // Limits typing to digits, but the text can still be empty or too large, so a caller that needs
  // a number has to check it.
  e->InputFilter = 1;
  return e;
}

TFq_Button* NewPanelButton(TFq_GrBasic* parent, const char* picture, const char* caption, int32_t x,
                           int32_t y, int32_t w, int32_t h, TFq_GrBasic::Hook action) {
  auto* b = new TFq_Button(parent);
  // The sample's button pictures are smaller than some panels' buttons.
  b->SetPicture(picture, x, y, w, h, true, 0, 0, std::min(w, 56), std::min(h, 20));
  b->SetCaption(caption);
  b->OnLeftUp = std::move(action);
  return b;
}

}  // namespace

TMissionForm::TMissionForm() {
  ClassTag = "TMissionForm";
  SetPicture("form_module", 606, 90, 200, 134, true, 0, 0, 140, 130);
  SetBorders(64, 38, 14, 44);
  TagEdit = NewDigitsEditor(this, 10, 35, 80);
  StepEdit = NewDigitsEditor(this, 10, 60, 40);
  NewPanelButton(this, "btn_module_1", "Delete tag", 100, 30, 80, 30, [this] { DeleteTag(); });
  NewPanelButton(this, "btn_module_1", "Add Tag", 100, 60, 80, 30, [this] { AddTag(); });
  Visible = false;
}

// Both texts go to the store as typed, without a check for empty input. The store is shared, so
// they replace the values that were there.
void TMissionForm::SendTag(uint8_t Minor) {
  // The quest requests read their fields from the store when composed.
  MissionBoxes().QuestId = TagEdit->Text;
  MissionBoxes().Count = StepEdit->Text;
  if (FConnect) FConnect->Send(24, Minor, 0);
}

void TMissionForm::AddTag() {
  SendTag(1);
}

void TMissionForm::DeleteTag() {
  SendTag(2);
}

TGoldForm::TGoldForm() {
  ClassTag = "TGoldForm";
  SetPicture("panel15", 300, 80, 200, 100, true, 0, 0, 50, 50);
  SetBorders(15, 15, 15, 15);
  AmountEdit = NewDigitsEditor(this, 10, 35, 80);
  NewPanelButton(this, "btn_module_2", "Gold reduced", 100, 30, 71, 20, [this] { TakeGold(); });
  NewPanelButton(this, "btn_module_2", "Incr. money", 100, 60, 71, 20, [this] { AddGold(); });
  Visible = false;
}

void TGoldForm::SendGold(uint8_t Minor) {
  const std::string& text = AmountEdit->Text;
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  const bool whole = !text.empty() && ec == std::errc() && end == text.data() + text.size();
  // Bad input sets 0 instead of keeping the old amount, so an earlier value can't go out again:
  // "250" gives 250, while "0", an empty text or more than kMostGold gives 0. kMostGold must fit
  // in int32_t for the cast to hold.
  Amount = whole && v >= 1 && v <= kMostGold ? int32_t(v) : 0;
  // Amount is set before Send because the composer callback reads it from the form, not from the
  // editor.
  if (Amount > 0 && FConnect) FConnect->Send(26, Minor, 0);
}

void TGoldForm::AddGold() {
  SendGold(1);
}

void TGoldForm::TakeGold() {
  SendGold(2);
}

void RegisterGoldPanelMessages(net::Dispatcher&, net::Composer& builders) {
  for (const uint8_t minor : {1, 2})
    builders.on(
        26, minor,
        [](uint8_t m, uint32_t, net::BodyList& out) {
          // Repeats the sender's test, so a request composed without a form or a valid amount adds
          // no body. The minor comes from the callback's argument, which lets one lambda without
          // captures serve both.
          if (GoldForm && GoldForm->Amount > 0)
            out.add(net::Body(26, m).u32(uint32_t(GoldForm->Amount)).take());
        },
        kGoldOwner);
}

void RegisterWindowClasses_debugPanels(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TMissionForm",
                      registration::WindowClass<TMissionForm>("tools", {&MissionForm}));
  Factories.AddWindow("TGoldForm", registration::WindowClass<TGoldForm>("tools", {&GoldForm}));
}
