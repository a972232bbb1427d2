#include "bench/battle/hundred_fighters.h"

#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "fixtures/fixture_writers.h"
#include "net/queues.h"
#include "platform/display_globals.h"

HundredFighterBattle::HundredFighterBattle() {
  platform::SetClock(&clock);
  platform::SetRng(&rng);
  AllocateWorkBuffers();
  PicDB = &db;
  db.SetDXDraw(&display);
  db.SetBuffer(FrameBuffer);
  db.SetPixelBudget(62'914'560);
  SendQueue = new StringQueue();
  MouseInfo = &mouse;
  local.Id = 1;
  local.BattleRole = 1;
  LocalPlayer = &local;
  NewBattleGround(nullptr)->FCameraX = Pv_TBattleGround::kStartX;
  BattleGround->FCameraY = Pv_TBattleGround::kStartY;
}

HundredFighterBattle::~HundredFighterBattle() {
  CloseFightField();
  FreeBattleGround();
  LocalPlayer = nullptr;
  MouseInfo = nullptr;
  delete SendQueue;
  SendQueue = nullptr;
  PicDB = nullptr;
  FreeWorkBuffers();
  platform::SetRng(nullptr);
  platform::SetClock(nullptr);
}

void HundredFighterBattle::AddPicture(const char* name, int32_t w, int32_t h) {
  db.AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, {180, 90, 40})), name, "", 0, true);
}

void HundredFighterBattle::OpenField() {
  field = OpenFightField(0, 0, 0);
  for (int32_t s = 1; s <= 100; ++s) {
    TFightHum& f = *field->Fighter(s);
    f.CharId = uint32_t(s);
    f.Kind = s == 1 ? 1 : s <= 50 ? 4 : 3;
    f.FOwnerId = s <= 50 ? 1 : 0;
    f.FShown = 1;
    f.FSide = s <= 50 ? 1 : 2;
    f.FCellX = uint8_t(s % 40 + 5);
    f.FCellY = uint8_t(s % 90 + 5);
    f.ScreenX = 40 + (s % 10) * 70;
    f.ScreenY = 100 + (s / 10) * 45;
    f.StoreAttribute(25, 100);
    field->MarkFighterCells(uint8_t(s), f.FCellX, f.FCellY);
  }
  field->UsedSlotCount = 100;
}
