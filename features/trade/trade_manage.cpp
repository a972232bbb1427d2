/*
 * Decides whether a trade request may go out and applies the server's trade replies to the trade
 * windows. A request passes the mouse mode gate, an ordered list of checks and an account test
 * before a message of major 25 is sent. Asks and results are decoded first; while a mini-game runs
 * or the trade switch is off, an ask closes the window and a result is dropped. The partner's
 * offer and the refusal texts skip that test. An offer fills the window's cells and the local
 * player's partner slots under the same position numbers. Managers, windows and the connection are
 * global pointers that may be null.
 */
#include "features/trade/trade_manage.h"

#include <array>
#include <string>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "data/item_records.h"
#include "data/map_rules.h"
#include "features/trade/partner_trade_menu.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "hud/system_form.h"
#include "items/item_grid.h"
#include "items/trade_item_form.h"
#include "items/trade_utensil_form.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/rule_checks.h"
#include "player/walk_rules.h"
#include "world/actor_set.h"

// The three managers stay null until the create rows registered at the end have run.
TTradeManage* TradeManage = nullptr;
TTradeFNpcManage* TradeFNpcManage = nullptr;
TTradeUtensilManage* TradeUtensilManage = nullptr;

namespace {

enum class TradeKindTm : uint8_t { Items, Partner, Furniture };

// Each value names one test. What it does stands in RefusedByTm and when it runs in the two arrays
// below, so a new check needs a value here, a case there and a place in both arrays.
enum class TradeCheckTm : uint8_t {
  Map,
  MiniGame,
  Switch,
  Fishing,
  OwnStall,
  TargetStall,
  Collecting,
  Mining,
  Busy,
  Spectator,
  Level,
};

// The order each kind checks in; the account kind of the target and the
// request itself follow the last.
constexpr std::array<TradeCheckTm, 11> kPlayerTradeChecksTm = {
    TradeCheckTm::Map,        TradeCheckTm::MiniGame, TradeCheckTm::Switch,
    TradeCheckTm::Fishing,    TradeCheckTm::OwnStall, TradeCheckTm::TargetStall,
    TradeCheckTm::Collecting, TradeCheckTm::Mining,   TradeCheckTm::Busy,
    TradeCheckTm::Spectator,  TradeCheckTm::Level};
// Furniture looks at what the target is doing before the mini-game.
constexpr std::array<TradeCheckTm, 11> kFurnitureTradeChecksTm = {
    TradeCheckTm::Map,         TradeCheckTm::Fishing,  TradeCheckTm::Collecting,
    TradeCheckTm::Mining,      TradeCheckTm::MiniGame, TradeCheckTm::OwnStall,
    TradeCheckTm::TargetStall, TradeCheckTm::Switch,   TradeCheckTm::Busy,
    TradeCheckTm::Spectator,   TradeCheckTm::Level};

constexpr uint8_t kTradeSwitchTm = 6;
// Only this value turns trading off; any other value of the switch, 0 included, leaves it on.
constexpr uint8_t kSwitchOffTm = 2;
constexpr uint8_t kSpectatorStateTm = 4;
constexpr int32_t kTradeLevelTm = 10;
constexpr int32_t kLevelAttributeTm = 40;
// The sum of the reads in ReadOfferRecordTm: 2+1+1+4+2+1+1+2+8+1+1+2+2. A field added there must
// be added here too, or RevTradeOffer counts the records wrongly.
constexpr size_t kOfferRecordTm = 28;
constexpr uint8_t kGridColumnsTm = 5;
constexpr uint8_t kGridRowsTm = 4;

bool MiniGameRunsTm() {
  return links::Ask(RuleCheckLinks().MiniGameRunning, false);
}

bool TradeSwitchOffTm() {
  // Without a SystemForm the switch counts as on.
  return SystemForm && SystemForm->Switches[kTradeSwitchTm] == kSwitchOffTm;
}

bool TargetStallOpenTm(const TPlayers& t) {
  return t.ItemStallOpen != 0 || t.PetStallOpen != 0 || t.SecondStallOpen != 0;
}

// The trade window of the kind ends: the item window closes (and tells the
// server), the partner and furniture windows cancel.
void EndTradeWindowTm(TradeKindTm kind) {
  switch (kind) {
    case TradeKindTm::Items:
      if (TradeItemForm) TradeItemForm->CloseTrade();
      break;
    case TradeKindTm::Partner:
      if (TradeFNpcMenu) TradeFNpcMenu->CancelTrade();
      break;
    case TradeKindTm::Furniture:
      if (TradeUtensilForm) TradeUtensilForm->CancelTrade();
      break;
  }
}

// One check; true when it refuses (having told or closed what it should).
bool RefusedByTm(TradeCheckTm check, TradeKindTm kind, const TPlayer& own, const TPlayers& t) {
  // Returns true so that it can follow a condition with &&: the text shows only when the condition
  // holds, and the whole expression is then the refusal.
  auto refuse = [](const char* text, int32_t ms) {
    ShowTimedMessage(text, ms);
    return true;
  };
  switch (check) {
    case TradeCheckTm::Map:
      return IsMapNotAvailable(own.MapNo) && refuse("Can't trade here", 1200);
    case TradeCheckTm::MiniGame:
      // Refuses without a text: closing the window is the only sign the player gets.
      if (!MiniGameRunsTm()) return false;
      EndTradeWindowTm(kind);
      return true;
    case TradeCheckTm::Switch:
      if (!TradeSwitchOffTm()) return false;
      // Only item trades name the reason; partner and furniture requests just have their window
      // ended.
      if (kind == TradeKindTm::Items) ShowTimedMessage("Trade is locked", 2000);
      EndTradeWindowTm(kind);
      return true;
    case TradeCheckTm::Fishing:
      return t.Fishing != 0 && refuse("Fishing now", 2000);
    case TradeCheckTm::OwnStall:
      return walkrules::AnyStallOpen(own) && refuse("Can't do. Stall open", 2000);
    case TradeCheckTm::TargetStall:
      return TargetStallOpenTm(t) && refuse("Target is setting stall", 2000);
    case TradeCheckTm::Collecting:
      return t.ToolAction != 0 && refuse("Collecting now", 2000);
    case TradeCheckTm::Mining:
      return t.Gathering != 0 && refuse("Mining now", 2000);
    case TradeCheckTm::Busy:
      return t.Busy != 0 && refuse("Unable to apply, player is busy", 1500);
    case TradeCheckTm::Spectator:
      return t.BattleState == kSpectatorStateTm && refuse("Target is spectating", 1500);
    case TradeCheckTm::Level:
      // Level 9 is refused, level 10 passes.
      return t.GetAttribute(kLevelAttributeTm) < kTradeLevelTm &&
             refuse("Player's LV below 10!", 1500);
  }
  return false;
}

// The request of one kind: true when it is to be sent, with TargetId set.
bool TradeRequestPassesTm(TradeKindTm kind, uint8_t mode, uint32_t& targetId,
                          const TPlayers* target) {
  // A foreign mode is left as it is, so the action that set it can still use it. The request's own
  // mode is cleared before any check, so after a refusal the player has to enter the mode again.
  if (MouseMode != mode) return false;
  MouseMode = 0;
  if (!LocalPlayer || !target) return false;
  // Both arrays must keep the same length, since the conditional needs one common type to bind to.
  const auto& checks =
      kind == TradeKindTm::Furniture ? kFurnitureTradeChecksTm : kPlayerTradeChecksTm;
  // Stops at the first refusal, so one text at most is shown and the order decides which. With a
  // fishing target during a mini-game, an item request closes its window silently, while a
  // furniture request says "Fishing now" and leaves its window alone.
  for (TradeCheckTm check : checks)
    if (RefusedByTm(check, kind, *LocalPlayer, *target)) return false;
  // Stored before the account test, so TargetId also changes when that test refuses the player.
  targetId = target->CharId;
  if (IsGameMasterKind(AccountKind(int32_t(targetId)))) {
    ShowTimedMessage("Unable to trade", 1200);
    return false;
  }
  return true;
}

// The player selected on the map (the popup's player).
TPlayers* SelectedTradePlayerTm() {
  if (!HumManage) return nullptr;
  const TTargetRecord& s = HumManage->SelectedTarget;
  // Index is used as a player slot only when the selection is active and of kind 2.
  if (!s.Active || s.Kind != 2) return nullptr;
  return PlayerInSlot(s.Index);
}

void SendTradeRequestTm(uint8_t minor) {
  if (FConnect) FConnect->Send(25, minor, 0);
}

uint32_t ReadTradeIdTm(std::string_view payload) {
  net::Reader r(payload);
  // The handlers read the id before they touch a window, so a cut payload raises with nothing
  // changed.
  r.need(4);
  return r.u32();
}

uint8_t ReadTradeCodeTm(std::string_view payload) {
  net::Reader r(payload);
  return r.u8();
}

// The 28-byte record of the partner's offer into the attributes of an item
// slot; the four attributes the record lacks stay 0.
TThing::TAttributes ReadOfferRecordTm(net::Reader& r, uint16_t& id, uint8_t& count) {
  TThing::TAttributes a;
  id = r.u16();
  count = r.u8();
  a.Wear = r.u8();
  a.Value1 = r.u32();
  a.Content = r.u16();
  a.Attribute1 = r.u8();
  a.ForgeLevel = r.u8();
  a.InsertedItemId = r.u16();
  a.TimeValue = r.f64();
  a.PlusLevel = r.u8();
  a.Attribute3 = r.u8();
  a.LookItemId = r.u16();
  a.AmmoItemId = r.u16();
  return a;
}

// The first position 1..20 whose rectangle of the size is wholly free, 0
// when none; the cells taken are marked with it.
uint8_t PlacePartnerItemTm(std::array<uint8_t, 21>& cells, uint8_t w, uint8_t h) {
  // Positions run row by row from 1. On an empty grid a 2 x 2 item gets position 1 and fills cells
  // 1, 2, 6 and 7; a 2 x 1 item after it finds 1 and 2 taken and gets position 3.
  for (uint8_t p = 1; p <= 20; ++p) {
    const uint8_t column = uint8_t((p - 1) % kGridColumnsTm);
    const uint8_t row = uint8_t((p - 1) / kGridColumnsTm);
    // Keeps the rectangle inside the grid. Without it an item 2 wide at position 5 would run over
    // into cell 6, the start of the next row, and one too tall near the bottom would index past
    // the array.
    if (column + w > kGridColumnsTm || row + h > kGridRowsTm) continue;
    bool free = true;
    for (uint8_t y = 0; y < h && free; ++y)
      for (uint8_t x = 0; x < w && free; ++x)
        free = cells[size_t((row + y) * kGridColumnsTm + column + x + 1)] == 0;
    if (!free) continue;
    // Marking starts only once the whole rectangle has proved free, so a failed position leaves no
    // marks. The value written is the item's position, which leads from any covered cell back to
    // its partner slot.
    for (uint8_t y = 0; y < h; ++y)
      for (uint8_t x = 0; x < w; ++x)
        cells[size_t((row + y) * kGridColumnsTm + column + x + 1)] = p;
    return p;
  }
  return 0;
}

const TGY_ItemGrid& TradeSizeGridTm() {
  // Built once on first use and without a parent; it serves here only to look up item sizes and
  // whether an item stacks.
  static const TGY_ItemGrid grid(nullptr, 50, 20);
  return grid;
}

}  // namespace

bool TradeRepliesHeld() {
  return MiniGameRunsTm() || TradeSwitchOffTm();
}

TTradeResultText ItemTradeResultText(uint8_t Code, bool WindowShown) {
  // The index is the result code, so the null entries must stay to hold the later texts in place.
  // Codes 12 and 13 and those from 15 up fall through to "Trade interrupt", shown for 1000 ms
  // instead of 3000.
  static constexpr const char* kTexts[] = {"System busy, trade later",
                                           "Target disconnected",
                                           "Player is busy",
                                           nullptr,
                                           "Trade complete",
                                           "Players on diff maps",
                                           "Not enough money",
                                           "Too many items placed",
                                           "Can't trade now",
                                           "Target's trade opted out",
                                           "Can't trade now",
                                           "Can't have two trades",
                                           nullptr,
                                           nullptr,
                                           "Can't trade crafting partner"};
  if (Code == 3) return {WindowShown ? "Trade cancelled" : "Cancel deal", 3000};
  if (Code < std::size(kTexts) && kTexts[Code]) return {kTexts[Code], 3000};
  return {"Trade interrupt", 1000};
}

TTradeResultText PartnerTradeResultText(uint8_t Code, bool WindowShown) {
  // Kept apart from the item table because the codes differ in meaning: 9 is the target's opt-out
  // for items but changed partner info here, where the opt-out is 13.
  static constexpr const char* kTexts[] = {"System busy, trade later",
                                           "Target disconnected",
                                           "Player is busy",
                                           nullptr,
                                           "Trade complete",
                                           "Players on diff maps",
                                           "Not enough money",
                                           "Trade canceled, already have this pet",
                                           "Can't trade now",
                                           "Partner info changed!",
                                           "Trade cancel. Only 4 pets max",
                                           "Trade canceled, already have this pet",
                                           "Partner's life is 0!",
                                           "Target's trade opted out",
                                           "Can't trade crafting partner"};
  if (Code == 3) return {WindowShown ? "Trade cancelled" : "Cancel deal", 3000};
  if (Code < std::size(kTexts) && kTexts[Code]) return {kTexts[Code], 3000};
  return {"Trade interrupt", 1000};
}

void TTradeManage::RequestTrade() {
  // With nobody selected in mode 9, null is passed on: the mode is used up, and nothing is shown
  // or sent. In another mode the selection is not looked up, and the call ends at the mode test.
  RequestTradeWith(MouseMode == 9 ? SelectedTradePlayerTm() : nullptr);
}

void TTradeManage::RequestTradeWith(TPlayers* Target) {
  if (TradeRequestPassesTm(TradeKindTm::Items, 9, TargetId, Target)) SendTradeRequestTm(1);
}

void TTradeFNpcManage::RequestTrade() {
  RequestTradeWith(MouseMode == 10 ? SelectedTradePlayerTm() : nullptr);
}

void TTradeFNpcManage::RequestTradeWith(TPlayers* Target) {
  if (TradeRequestPassesTm(TradeKindTm::Partner, 10, TargetId, Target)) SendTradeRequestTm(10);
}

void TTradeUtensilManage::RequestTrade() {
  RequestTradeWith(MouseMode == 19 ? SelectedTradePlayerTm() : nullptr);
}

void TTradeUtensilManage::RequestTradeWith(TPlayers* Target) {
  if (TradeRequestPassesTm(TradeKindTm::Furniture, 19, TargetId, Target)) SendTradeRequestTm(40);
}

void TTradeManage::RevTradeAsk(std::string_view Payload) {
  const uint32_t id = ReadTradeIdTm(Payload);
  if (!TradeItemForm) return;
  // While replies are held, an ask closes the window instead of opening it, so a trade cannot
  // start during a mini-game.
  if (TradeRepliesHeld())
    TradeItemForm->CloseTrade();
  else
    TradeItemForm->OpenWith(id);
}

void TTradeManage::RevTradeResult(std::string_view Payload) {
  const uint8_t code = ReadTradeCodeTm(Payload);
  // A held result is dropped whole: no text appears and the window stays as it is.
  if (TradeRepliesHeld()) return;
  // The text is picked before the window closes, because code 3 reads differently when the window
  // was visible.
  const TTradeResultText t = ItemTradeResultText(code, TradeItemForm && TradeItemForm->Visible);
  ShowTimedMessage(t.Text, t.Ms);
  if (TradeItemForm) TradeItemForm->CloseTrade();
}

void TTradeManage::RevTradeOffer(std::string_view Payload) {
  net::Reader r(Payload);
  r.need(4);
  const uint32_t gold = r.u32();
  TGy_TradeItemForm* form = TradeItemForm;
  if (form && form->PartnerGold) form->PartnerGold->SetText(std::to_string(gold));
  // Five bytes come before the records, the minor and the u32 gold. A payload of 61 bytes gives
  // (61 - 5) / 28 = 2 records; a remainder shorter than a record is ignored. The size test keeps
  // the unsigned subtraction from wrapping.
  const size_t n = Payload.size() >= 5 ? (Payload.size() - 5) / kOfferRecordTm : 0;
  for (size_t k = 0; k < n; ++k) {
    uint16_t id = 0;
    uint8_t count = 0;
    const TThing::TAttributes attributes = ReadOfferRecordTm(r, id, count);
    const TGY_ItemGrid::TSize size = TradeSizeGridTm().ItemSize(id);
    // Tested before placing, since such an item fits at no position and would end up in the spare
    // slot. The early return also leaves PartnerOfferReceived unset.
    if (size.W > kGridColumnsTm || size.H > kGridRowsTm) {
      ShowTimedMessage("Can't trade that much items", 2000);
      if (form) form->CloseTrade();
      return;
    }
    std::array<uint8_t, 21> scratch{};
    // The window's grid is not cleared here, so new items are placed around whatever its cells
    // already hold.
    std::array<uint8_t, 21>& cells = form ? form->PartnerCells : scratch;
    const uint8_t p = PlacePartnerItemTm(cells, size.W, size.H);
    if (LocalPlayer) {
      TThing& slot = LocalPlayer->PartnerTradeItems[p];
      // The spare slot takes every item that found no room: the last one
      // stays, never a mix of two items under one id.
      if (p == 0) slot.Clear();
      // The count sent for an item that does not stack is ignored and taken as 1.
      slot.AddItems(id, TradeSizeGridTm().IsStackable(id) ? count : 1, attributes);
    }
  }
  if (form) form->PartnerOfferReceived = true;
}

void TTradeFNpcManage::RevTradeAsk(std::string_view Payload) {
  const uint32_t id = ReadTradeIdTm(Payload);
  if (!TradeFNpcMenu) return;
  if (TradeRepliesHeld())
    TradeFNpcMenu->CancelTrade();
  else
    TradeFNpcMenu->OpenForPlayer(id);
}

void TTradeFNpcManage::RevTradeResult(std::string_view Payload) {
  const uint8_t code = ReadTradeCodeTm(Payload);
  if (TradeRepliesHeld()) return;
  // Visible is read before Hide, as the text of code 3 depends on it.
  const TTradeResultText t = PartnerTradeResultText(code, TradeFNpcMenu && TradeFNpcMenu->Visible);
  ShowTimedMessage(t.Text, t.Ms);
  if (!TradeFNpcMenu) return;
  // Code 4 is the completed trade. Only then is the chosen partner slot forgotten; after other
  // results it keeps its value.
  if (code == 4) TradeFNpcMenu->PartnerSlot = 0;
  TradeFNpcMenu->Hide();
}

void RevTradeRefused(std::string_view Payload) {
  static constexpr const char* kTexts[] = {
      nullptr, "Player LV below 10!", "Can't trade! Insufficient game time!",
      "Target online time not enoug", "Can't trade, target LV below 10"};
  const uint8_t code = ReadTradeCodeTm(Payload);
  // There is no fallback text as in the result tables: code 0 and codes from 5 up show nothing.
  if (code < std::size(kTexts) && kTexts[code]) ShowTimedMessage(kTexts[code], 2000);
}

void RegisterStartup_tradeManage(registration::StartupRegistry& tables) {
  tables.RegisterCreate("TTradeManage", [] {
    // The test makes a repeated create keep the existing manager together with its TargetId. Each
    // create row shares its name with the delete row that follows it.
    if (!TradeManage) TradeManage = new TTradeManage();
  });
  registration::RegisterDeleteOnFree(tables, "TTradeManage", TradeManage);
  tables.RegisterCreate("TTradeFNpcManage", [] {
    if (!TradeFNpcManage) TradeFNpcManage = new TTradeFNpcManage();
  });
  registration::RegisterDeleteOnFree(tables, "TTradeFNpcManage", TradeFNpcManage);
  tables.RegisterCreate("TTradeUtensilManage", [] {
    if (!TradeUtensilManage) TradeUtensilManage = new TTradeUtensilManage();
  });
  registration::RegisterDeleteOnFree(tables, "TTradeUtensilManage", TradeUtensilManage);
}
