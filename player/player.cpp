/*
 * Builds, resets and tears down the player object, and holds the global LocalPlayer with the hook
 * tables other code fills in. The constructor numbers the item slots, creates the pets, layouts
 * and vehicle, and then runs ResetState, which can also be called later to return the walk, house,
 * map and entry state to its start. Walking reports to the server through FConnect when a
 * connection exists: PathAdvanced on progress, StopWalk on a halt. The remaining methods store or
 * derive small state values.
 */
#include "player/player.h"

#include "actors/light.h"
#include "actors/traffic_tool.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"

TPlayer* LocalPlayer = nullptr;
// The constant exists for its initializer, which registers LocalPlayer during static
// initialization.
[[maybe_unused]] const bool kTrackedLocalPlayer =
    platform::TrackSingleton("LocalPlayer", LocalPlayer);

uint8_t WorldEntrySwitch = 0;

TPlayerLinks& PlayerLinks() {
  static TPlayerLinks links;
  return links;
}

TMoneyAccountLinks& MoneyAccountLinks() {
  static TMoneyAccountLinks links;
  return links;
}

std::vector<PlayerReferenceDrop>& PlayerReferenceDrops() {
  static std::vector<PlayerReferenceDrop> drops;
  return drops;
}

namespace {

bool IsGameMasterId(uint32_t id) {
  const uint8_t kind = AccountKind(int32_t(id));
  return kind >= 105 && kind <= 107;
}

template <size_t N>
void NumberSlots(std::array<TThing, N>& slots) {
  // Slot numbers are bytes, so an array of more than 256 slots would repeat them.
  for (size_t i = 0; i < N; ++i)
    slots[i] = TThing(uint8_t(i));
}

}  // namespace

TPlayer::TPlayer(int32_t targetId) : TBasePlayer(targetId) {
  ResetAutoBattleRecords();
  Kind = 1;
  RouteSearch = std::make_unique<routesearch::TRouteSearch>();
  // The callback captures this, so it must not outlive the player or be used from a copy.
  RebuildWalkGrid = [this](int32_t across, int32_t down) { BuildWalkPassMap(across, down); };

  // Slot i carries target id 3449 + i: the own pets of slots 1..10 are
  // 3450..3459.
  for (size_t i = 0; i < Pets.size(); ++i) {
    Pets[i] = std::make_unique<TFollowNpc>(3449 + int32_t(i), targetId);
    Pets[i]->LookReady = 0;
  }

  NumberSlots(Inventory);
  NumberSlots(OwnTradeItems);
  NumberSlots(PartnerTradeItems);
  for (size_t i = 0; i < BankItems.size(); ++i)
    BankItems[i] = TBankThing(uint8_t(i));
  CreatedTickCount = GetTickCount();
  NumberSlots(WarehouseItems);
  NumberSlots(SpareItems);
  NumberSlots(SaleItems);

  HomeLayout = std::make_unique<TGY_FurnitureMng>();
  SetupHomeLayout(*HomeLayout, ItemTable);

  CityLayout = std::make_unique<TCityLayout>();
  CityLayout->SetupGrid(100, 50, 2950, 1800);
  CityLayout->SetAreaRect(0, FloorAreaRect(3));
  CityLayout->SetViewOrigin(CityLayout->RefX + 49, CityLayout->RefY - 148);
  CityLayout->SetMode(1);
  CityLayout->SetItemTable(ItemTable);

  NumberSlots(GarageItems);

  ApplyGameMasterVehicle();

  // ExtraPackItems keeps slot number 0 in every slot.
  LevelUpLight = std::make_unique<TMLight>();

  // Runs after LevelUpLight is created, so the light is cleared as well; it also sets the global
  // WorldEntrySwitch to 1.
  ResetState();

  DefendSmoke = std::make_unique<TDefendSmoke>();
  ResetTime = Now();
}

// The body runs before the members are destroyed, so the drop callbacks still see a whole player.
TPlayer::~TPlayer() {
  // The chat archive keeps the lines of the last batch.
  WriteChatArchive();
  // Whoever still points into this player lets go first. Everything the
  // player owns is freed once, by the class that declares it.
  for (const PlayerReferenceDrop& drop : PlayerReferenceDrops())
    if (drop) drop(*this);
  // The recruitment's soldiers belong to the game's own player.
  if (this == LocalPlayer) ClearRecruits();
}

void TPlayer::ApplyGameMasterVehicle() {
  // The vehicle is created only once, so this can be called again, as BuildPath does for each
  // path. Ids that aren't game masters keep their VehicleState.
  if (!Vehicle) Vehicle = std::make_unique<Pv_TTrafficTool>(0);
  if (!IsGameMasterId(CharId)) return;
  VehicleState = 2;
  if (auto* vehicle = dynamic_cast<Pv_TTrafficTool*>(Vehicle.get())) vehicle->MoveClass = 3;
}

void TPlayer::Step() {
  // Dropped before the base step, so a step taken outside a city no longer counts as a city walk
  // in PathAdvanced.
  if (Kind == 1 && CityWalkTarget && !IsCityMap(SceneNumber)) CityWalkTarget = 0;
  TBasePlayer::Step();
}

void TPlayer::PathAdvanced() {
  if (Kind == 1 && (GpsWalking || CityWalkTarget) && FConnect) FConnect->Send(6, 1, 0);
}

void TPlayer::ResetAutoBattleRecords() {
  // All records are zeroed first; the loop then sets the two modes that start at 1.
  AutoBattleRecords.fill(TAutoBattleRecord{});
  for (TAutoBattleRecord& record : AutoBattleRecords) {
    record.StandMode = 1;
    record.TargetMode = 1;
  }
}

void TPlayer::ResetState() {
  CityWalkTarget = 0;
  WalkBlocked = 0;
  ObtainedPending = 0;
  FurnitureInUse = 0;
  PianoPlaying = 0;
  HouseSpotEmote = 0;
  WeddingInProgress = 0;
  InMarriageAction = 0;
  PetsHidden = 0;
  // The current pet greets again ("Captain?") after a reset.
  PetGreetingShown = 0;
  MapWordsA.fill(0);
  MapWordsB.fill(0);
  for (auto& block : MapBlocks)
    block.fill(0);
  const TPlayerLinks& hooks = PlayerLinks();
  links::Call(hooks.ClearSpecFloorThing);
  EffectBytes.fill(0);
  if (LevelUpLight) LevelUpLight->Clear();
  EntryPending = 0;
  EntryValue = -1;
  BattleBarButton = links::Ask(hooks.BattleBarButton, static_cast<TFq_Button*>(nullptr));
  BattleBarPanel = links::Ask(hooks.BattleBarPanel, static_cast<TFq_panel*>(nullptr));
  WorldEntrySwitch = 1;
  ResetTime = Now();
  ClearGpsRoute();
}

void TPlayer::ResetCompanionColours() {
  for (size_t kind = 1; kind <= 9; ++kind)
    CompanionColours[kind] = kUnshiftedColours;
}

// The code is stored even when the player is idle. Otherwise the path is emptied and the
// destination becomes the current position, so no old target remains, and the stop is sent.
void TPlayer::StopWalk(uint8_t code) {
  StopCode = code;
  if (Idle != 0) return;
  PathCount = 0;
  PathIndex = 0;
  DestX = PosX;
  DestY = PosY;
  WalkFacing = FrameSet;
  if (FConnect) FConnect->Send(6, 2, 0);
}

// 1 clears the flag and 2 sets it; other values leave it as it was.
void TPlayer::ApplyOnlineTime(uint8_t value) {
  if (value == 1) OnlineTimeEnough = 0;
  if (value == 2) OnlineTimeEnough = 1;
}

void TPlayer::RevDutyValue(std::string_view payload) {
  net::Reader body(payload);
  DutyValue = body.u32();
}

bool TPlayer::AtFurnitureMachine() const {
  return CraftWorkFlag != 0 && CraftJob != 0;
}

// The partner slot counts only while a pet is working; otherwise the result is 0.
int32_t TPlayer::CraftMachine() const {
  return WorkingPetId != 0 ? CraftPartnerSlot : 0;
}
