#include "features/mall/cost_money_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "data/attribute_codes.h"
#include "data/talk_table.h"
#include "features/events/event_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"

TCostMoneyDoFuncManager* CostMoneyDoFuncManager = nullptr;

namespace {
namespace cost_money {

constexpr const char* kCostMoneyOwner = "EXP bonus";
constexpr uint8_t kChoiceKind = 3;
constexpr uint8_t kSelfEntry = 2;
constexpr uint8_t kPetEntry = 3;

std::string TalkText(uint16_t id) {
  if (!TalkTable) return {};
  const uint16_t record = TalkTable->IndexOf(id);
  return record != 0 ? TalkTable->Text(record) : std::string();
}

// The NPC the player talks to, by the event manager's map index.
const TMapNpc* TalkedNpc() {
  if (!EventManage) return nullptr;
  const uint16_t index = EventManage->TargetNpc;
  if (index == 0 || index > kMaxMapNpcs) return nullptr;
  return MapNpcs[index].get();
}

// The box that asks the price. A box's answer resets it once the callback
// is done, so a question asked in the very box whose list was answered
// would lose its buttons and the talk would wait for an answer forever:
// while MsgBox still holds the answered list the question goes to MsgBox4.
TFq_TalkMsgFormPlus* OfferBox() {
  if (MsgBox && MsgBox->ChoiceMode && MsgBox4) return MsgBox4;
  return MsgBox;
}

void SendAnswer(uint8_t answer) {
  if (EventManage) EventManage->SendAnswer(answer);
}

}  // namespace cost_money
}  // namespace

int32_t TCostMoneyDoFuncManager::ExpBonusCost(uint8_t Count, int32_t Level) {
  const double p = Count == 0 ? 0.0 : double(powl(Count, 1.2L));
  const double l = Level * 2.0 / 5.0;
  const double price = std::ceil(p * l);
  // A level the server sends may be anything: the price stays a 32-bit figure.
  if (price >= double(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (price <= double(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return int32_t(price);
}

bool TCostMoneyDoFuncManager::IsExpBonusNpc(uint32_t NpcId) {
  return NpcId == kBonusNpc && LocalPlayer && LocalPlayer->SceneNumber == kBonusScene;
}

std::string TCostMoneyDoFuncManager::RelabelChoices(uint32_t NpcId, const std::string& Text) const {
  if (!IsExpBonusNpc(NpcId) || !EventManage) return Text;
  const TEventManage& events = *EventManage;
  if (events.CurrentMenu >= events.Tables.Menus.size()) return Text;
  const TSurface& menu = events.Tables.Menus[events.CurrentMenu];
  const uint8_t count = std::min<uint8_t>(menu.EntryCount, uint8_t(menu.Entries.size() - 1));
  std::string result;
  for (uint8_t n = 1; n <= count; ++n) {
    const TSurfaceEntry& entry = menu.Entries[n];
    if (entry.EntryKind != cost_money::kChoiceKind) continue;
    uint16_t talk = uint16_t(entry.Value);
    if (n == cost_money::kSelfEntry && LocalPlayer->ExpBonusCountSelf >= 1) talk = kSelfPaidTalk;
    if (n == cost_money::kPetEntry && LocalPlayer->ExpBonusCountPet >= 1) talk = kPetPaidTalk;
    result += cost_money::TalkText(talk) + "\r";
  }
  return result;
}

bool TCostMoneyDoFuncManager::OfferExpBonus(int32_t Kind) {
  if (Kind != 1 && Kind != 2) return false;
  const TMapNpc* npc = cost_money::TalkedNpc();
  if (!npc || !IsExpBonusNpc(npc->Id) || !LocalPlayer) return false;
  TPlayer& player = *LocalPlayer;
  uint8_t count = 0;
  int32_t level = 0;
  if (Kind == 1) {
    count = player.ExpBonusCountSelf;
    level = player.GetAttribute(attr::kEffectiveLevel);
  } else if (const TFollowNpc* pet = player.CurrentPet()) {
    count = player.ExpBonusCountPet;
    level = pet->GetAttribute(attr::kEffectiveLevel);
  } else {
    ShowTimedMessage("Set active pet", kWarningMs);
  }
  // The client only warns: the server decides who gets the bonus.
  if (player.ExpBonusLevelCap <= level) {
    ShowTimedMessage("Only for unRB below " + std::to_string(player.ExpBonusLevelCap) + ". Wait",
                     kWarningMs);
  }
  Cost = ExpBonusCost(count, level);
  if (EventManage) EventManage->Answer = uint8_t(30 + (Kind - 1));
  if (count == 0) {
    AcceptOffer();
    return true;
  }
  if (TFq_TalkMsgFormPlus* box = cost_money::OfferBox()) {
    box->ShowMessageBox(
        "Want to spend " + std::to_string(Cost) + "pts" + " to get 20% EXP?", false,
        [] {
          if (CostMoneyDoFuncManager) CostMoneyDoFuncManager->AcceptOffer();
        },
        [] {
          if (CostMoneyDoFuncManager) CostMoneyDoFuncManager->DeclineOffer();
        },
        false);
  }
  return true;
}

void TCostMoneyDoFuncManager::AcceptOffer() {
  if (LocalPlayer && LocalPlayer->MallPoints < Cost)
    ShowTimedMessage("Insufficient points!", kWarningMs);
  if (EventManage) cost_money::SendAnswer(EventManage->Answer);
}

void TCostMoneyDoFuncManager::DeclineOffer() {
  cost_money::SendAnswer(kDeclined);
}

void TCostMoneyDoFuncManager::RevCostMoney(std::string_view Payload) {
  if (net::Reader(Payload).minor() == 1) RevBonusCounts(Payload);
}

void TCostMoneyDoFuncManager::RevBonusCounts(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(3);  // a short reply changes none of the three
  const uint8_t cap = in.u8();
  const uint8_t self = in.u8();
  const uint8_t pet = in.u8();
  if (!LocalPlayer) return;
  LocalPlayer->ExpBonusLevelCap = cap;
  LocalPlayer->ExpBonusCountSelf = self;
  LocalPlayer->ExpBonusCountPet = pet;
}

void RegisterStartup_costMoney(registration::StartupRegistry& tables) {
  tables.RegisterCreate("TCostMoneyDoFuncManager", [] {
    if (!CostMoneyDoFuncManager) CostMoneyDoFuncManager = new TCostMoneyDoFuncManager();
  });
  registration::RegisterDeleteOnFree(tables, "TCostMoneyDoFuncManager", CostMoneyDoFuncManager);
}

void RegisterCostMoneyMessages(net::Dispatcher& handlers, net::Composer&) {
  handlers.on(
      108, 1,
      [](std::string_view payload) {
        if (CostMoneyDoFuncManager) CostMoneyDoFuncManager->RevCostMoney(payload);
      },
      cost_money::kCostMoneyOwner);
}
