#include "battle/fighters/fight_hum.h"

#include "actors/light.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/fighters/fighter_field.h"
#include "data/npc_table.h"
#include "graphics/pic_db.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {
TFighterField* gField = nullptr;

// The constructor checks the slot before the figure is made.
int32_t CheckedSlot(int32_t slot) {
  if (slot < 0 || slot > 255) throw ERangeError();
  return slot;
}
}  // namespace

TFighterField* FighterField() {
  return gField;
}
void SetFighterField(TFighterField* field) {
  gField = field;
}

TFightHumLinks& FightHumLinks() {
  static TFightHumLinks links;
  return links;
}

TFightHum::TFightHum(int32_t slot) : THuman(CheckedSlot(slot)) {
  FrameIndex = uint8_t(Random(3));
  FActionBase = 8;
  Speed = 0.36;
  FSkillId = 10001;
  FSlot = uint8_t(slot);
  FighterIndex = uint8_t(slot);

  // Channels 0 and 1 first, then 2..6; the owner slot goes to the motions
  // of channels 0 and 1 and the lights of channel 0.
  for (auto& channel : FChannels)
    channel = std::make_unique<TFightChannel>();
  FChannels[0]->Motion.FFighter = uint8_t(slot);
  FChannels[1]->Motion.FFighter = uint8_t(slot);
  for (Pv_TLight& light : FChannels[0]->Lights)
    light.FOwner = uint8_t(slot);

  FBattleLook.Digits.fill(4);
  FSpecEffectBg = PicDB ? PicDB->IndexOfName("SpecEffectBg") : -1;

  FActionLight = std::make_unique<TMLight>();
  FDeathLight = std::make_unique<TMLight>();
  FDeathLight2 = std::make_unique<TMLight>();
  FRaisedLight = std::make_unique<TMLight>();
  FLeaveLight = std::make_unique<TMLight>();
  FExtraLight = std::make_unique<TMLight>();

  FBlinkInterval = 6000 + Random(2000);
  FBlinkTime = Now();
  FBlinking = 0;

  FCopyFigure = std::make_unique<THuman>(-1);
  FNpcFigure = std::make_unique<THuman>(-1);
  // Without the record (a table that lacks it) the figure stays blank
  // rather than telling the player 101 times that an expansion is missing.
  if (NpcTable && NpcTable->RecordOf(17064).Data) FNpcFigure->SetupFromNpcRecord(17064);

  FIconSurface = std::make_unique<TIconSurface>();
}

TFightHum::~TFightHum() {
  ClearResults();
  FNumbers.clear();
  try {
    FlushItemTosses();
  } catch (...) {
  }
  FTossQueue.clear();
  if (FightHumLinks().SetCommandButtonsEnabled) FightHumLinks().SetCommandButtonsEnabled(false);
  FShownEffects = {};
}

void TFightHum::Assign(const THuman& source) {
  FLookId = 0;
  THuman::Assign(source);
  Kind = source.Kind;
}

void TFightHum::DrawHeadTexts(int32_t, int32_t, int32_t) {}
void TFightHum::Step() {}
void TFightHum::LeaveBattle() {}

void TFightHum::QueueItemToss(uint8_t targetX, uint8_t targetY, uint16_t itemId) {
  FTossQueue.push_back({targetX, targetY, itemId});
}

void TFightHum::FlushItemTosses() {
  while (!FTossQueue.empty()) {
    const TItemToss toss = FTossQueue.back();
    FTossQueue.pop_back();
    if (TFighterField* field = FighterField())
      field->TossItem(FCellX, FCellY, toss.ItemId, toss.TargetY, toss.TargetX);
  }
}

void TFightHum::ClearItemTosses() {
  while (!FTossQueue.empty())
    FTossQueue.pop_back();
}

void TFightHum::ClearResults() {
  while (!FResults.empty())
    FResults.pop_back();
}
