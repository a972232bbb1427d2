/*
 * Shows the window for a quest battle that is about to start. The 88/31 handler passes its payload
 * to RevStrategy, which stores the completion id in QuestId and shows the form only if that record
 * has a battle picture. Paint then draws from QuestId and from Chain, which the constructor fills
 * once, so the mark table has to be loaded before the window is made or the list stays empty.
 * PaintTree hides the form again when QuestId is 0.
 */
#include "features/events/strategy_form.h"

#include <string>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "text/chinese.h"

THv_StrategyForm* Hv_StrategyForm = nullptr;

namespace {

namespace mf = tables::mark_field;
constexpr uint16_t kHiddenOffset = 517;
constexpr uint16_t kStoryGroupOffset = 518;
constexpr uint16_t kBattlePictureOffset = 520;
constexpr uint32_t kStrategyWhite = 0xFFFFFF;
constexpr uint32_t kStrategyGrey = 8'421'504;
// The set family that holds the figure's picture.
constexpr std::string_view kFigureFamily = "008";

TFq_FixedButton* StrategyButton(TFq_GrBasic* parent, const std::string& picture, int32_t x,
                                int32_t y, int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  return b;
}

}  // namespace

THv_StrategyForm::THv_StrategyForm() : Figure(std::make_unique<THuman>(-2)) {
  ClassTag = "THv_StrategyForm";
  SetPicture("Form_Strategy", 0, 0, kWidth, kHeight, false, 0, 0, 0, 0);
  CloseButton = StrategyButton(this, "Btn_Close_2", 407, 547, 67, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton = StrategyButton(this, "Btn_Close_s_1", 765, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  OkButton = StrategyButton(this, "Btn_ok_2", 326, 547, 67, 25);
  OkButton->OnLeftUp = [this] { OkClick(); };
  Visible = false;
  BuildChain();
}

// The global is cleared only if it points to this object, so the message handler, which tests it,
// cannot reach a destroyed form.
THv_StrategyForm::~THv_StrategyForm() {
  if (Hv_StrategyForm == this) Hv_StrategyForm = nullptr;
}

// Works in two passes: records are first filed under their story group, then the used groups are
// packed in ascending order. With quests in groups 1 and 4 only, Chain[1] and Chain[2] are filled
// and ChainCount is 2.
void THv_StrategyForm::BuildChain() {
  Chain.fill(0);
  ChainCount = 0;
  if (!MarkTable) return;
  std::array<uint16_t, kChainCapacity + 1> byGroup{};
  // Only even record numbers are looked at: 2, 4, 6 and so on.
  for (uint32_t i = 2; i <= MarkTable->RecordCount(); i += 2) {
    const tables::RecordView r = MarkTable->Record(i);
    const uint8_t group = r.U8(kStoryGroupOffset);
    if (r.U8(kHiddenOffset) != 0 || group == 0 || group > kChainCapacity ||
        r.U8(kBattlePictureOffset) == 0)
      continue;
    byGroup[group] = uint16_t(i);  // a later record of the group replaces it
  }
  // Only the groups that hold a quest are listed: a group named twice adds
  // no empty line at the end.
  for (uint16_t g = 1; g <= kChainCapacity; ++g)
    if (byGroup[g] != 0) Chain[++ChainCount] = byGroup[g];
}

// Returns 0 for no table, an unknown id and a record without a picture alike; callers take 0 as
// nothing to show.
uint8_t THv_StrategyForm::BattlePicture(uint16_t CompletionId) const {
  if (!MarkTable || CompletionId == 0 || MarkTable->IndexOf(CompletionId) == 0) return 0;
  return MarkTable->RecordOf(CompletionId).U8(kBattlePictureOffset);
}

void THv_StrategyForm::RevStrategy(std::string_view Payload) {
  QuestId = net::Reader(Payload).u16();  // too short: 0, nothing shown
  if (BattlePicture(QuestId) != 0) TFq_FixedForm::Show();
}

// Unlike the two close buttons, which only hide the form, this also forgets the quest.
void THv_StrategyForm::OkClick() {
  Hide();
  QuestId = 0;
}

void THv_StrategyForm::PaintTree(TFq_HInputDevice& Device) {
  if (Visible && QuestId == 0) {
    Hide();
    return;
  }
  TFq_FixedForm::PaintTree(Device);
}

void THv_StrategyForm::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  DrawChain(at.X, at.Y);
  if (const uint8_t n = BattlePicture(QuestId); n != 0 && PicDB) {
    const int32_t i = PicDB->IndexOfName("BattleDesc_" + std::to_string(n));
    if (i >= 0) PicDB->Draw(i, at.X + 214, at.Y + 45, true, 0);
  }
  DrawFigure(at.X, at.Y);
}

void THv_StrategyForm::DrawChain(int32_t X, int32_t Y) {
  if (!MarkTable) return;
  int32_t y = Y + 58;
  for (uint16_t n = 1; n <= ChainCount; ++n) {
    const uint16_t id = MarkTable->Record(Chain[n]).U16(mf::Id);
    const bool current = id == QuestId;
    const std::string name = MarkTable->GetName(current ? QuestId : id);
    // Centres the name in 194 pixels at 12 pixels a byte: 10 bytes take 120, so the text starts
    // (194 - 120) / 2 = 37 pixels further in.
    const int32_t x = X + 17 + (194 - 12 * int32_t(name.size())) / 2;
    Tju_Chinese::DrawText24(x, y, 0, current ? kStrategyWhite : kStrategyGrey, 0, 176, 20, name);
    // If QuestId is not in the chain, this is not reached and the whole chain is drawn in grey.
    if (current) return;  // the quests after it are not told yet
    y += 30;
  }
}

void THv_StrategyForm::DrawFigure(int32_t X, int32_t Y) {
  const std::string_view set = RoleDrawer().SelectRoleShowPart(kFigurePicture, kFigureFamily);
  if (set.empty()) return;
  THuman& f = *Figure;
  f.Action = 0;
  f.FacingDir = 0;
  f.FrameSet = f.FrameSetForAction(0);
  f.ScreenX = f.PosX = X + 780;
  f.ScreenY = f.PosY = Y + 550;
  RoleDrawer().DrawRole(set, kFigurePicture, f.FrameSet, f.FrameCount, f.FrameIndex, f, 0, 255, 1,
                        255, 0, 0, 0);
}

void RegisterStrategyMessages(net::Dispatcher& handlers) {
  // The handler reads the global when a message arrives, so it can be registered before the window
  // exists; until then messages are dropped.
  handlers.on(
      88, 31,
      [](std::string_view payload) {
        if (Hv_StrategyForm) Hv_StrategyForm->RevStrategy(payload);
      },
      "strategy window");
}

void RegisterWindowClasses_strategy(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("THv_StrategyForm",
                      WindowClass<THv_StrategyForm>("features/events", {&Hv_StrategyForm}));
}
