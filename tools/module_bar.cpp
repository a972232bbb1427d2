#include "tools/module_bar.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_items.h"
#include "player/player_timed_state.h"

TIy_TestForm* Iy_TestForm = nullptr;

namespace {

constexpr const char* kModuleBarOwner = "module bar";
constexpr int32_t kTextMs = 1500;
constexpr int32_t kMembers = 10;  // pets 1..10 after the player

struct ModuleButton {
  int32_t Column, Row;
  const char* Caption;
  const char* Hint;
  const char* Opens;  // the window class shown, or nullptr
};
constexpr ModuleButton kButtons[] = {
    {1, 1, "HPBottle", "Use HP Bottle for all", nullptr},
    {1, 2, "SPBottle", "Use SP Bottle for all", nullptr},
    {1, 3, "Pet", "Compounding menu", "TPetEggForm"},
    {1, 4, "Bet", "Lucky star menu", "TLuckyStarInfo"},
    {1, 5, "Search", "Auto-search menu", "TTownAutoSearch"},
    {1, 6, "Pick up", "Withdrawal", "TGy_GarageForm"},
    {2, 1, "Remote", "Remote main prof", "TAutoPlayGoHomeSaveForm"},
    {2, 2, "Crit", "Show crit", nullptr},
    {2, 3, "Training", "Training", nullptr},
    {2, 4, "Lock", "Lock is set", "TExchangeLockForm"},
    {2, 5, "Riding", "EXP conversion", "TRidePetEXPChang"},
    {3, 1, "Status", "Eq Protect and EXP potion 1 min left", nullptr},
    {3, 2, "GetIP", "IP is temp blocked", nullptr},
    {3, 4, "Present", "Event gifts", "TGiftForm"},
};

// A member's value and maximum of the kind; 0 and 0 for an empty pet slot
// or a pet without loyalty, which never needs healing.
struct HealNeed {
  bool Needs = false;
  int64_t Missing = 0;
};

HealNeed MemberNeed(const TPlayer& p, int32_t member, uint8_t kind) {
  const THuman* who = member == 0 ? static_cast<const THuman*>(&p) : p.Pets[size_t(member)].get();
  if (!who) return {};
  if (member != 0 && who->GetAttribute(attr::kLoyalty) == 0) return {};
  if (kind == 1) {
    const int32_t hp = who->GetAttribute(attr::kHp), most = who->GetAttribute(attr::kMaxHp);
    return {hp < most, int64_t(most) - hp};
  }
  const uint16_t sp = uint16_t(who->GetAttribute(attr::kSp));
  const uint16_t most = uint16_t(who->GetAttribute(attr::kMaxSp));
  return {sp < most, int64_t(most) - sp};
}

// The list position UseItem takes for a member: a pet's place in the list;
// for the player the first place that shows no pet (11 when all do).
uint8_t ListPosition(const TPlayer& p, int32_t member) {
  for (uint8_t n = 1; n <= kMembers; ++n) {
    const uint8_t slot = p.PetSlotByOrder(n);
    if (member == 0 ? slot == 0 : slot == member) return n;
  }
  return member == 0 ? uint8_t(kMembers + 1) : 0;
}

}  // namespace

TIy_TestForm::TIy_TestForm() {
  ClassTag = "TIy_TestForm";
  SetPicture("form_module_1", 230, 30, 220, 220, true, 0, 0, 223, 223);
  auto* close = new TFq_FixedButton(this);
  close->SetPicture("Btn_Close_s_1", Width - 25, 5, 17, 17, true, 0, 0, 17, 17);
  close->OnLeftUp = [this] { Hide(); };
  for (const ModuleButton& b : kButtons) {
    auto* button = new TFq_FixedButton(this);
    button->SetPicture("btn_module_1", 10 + 70 * (b.Column - 1), 30 * b.Row, 56, 20, true, 0, 0, 56,
                       20);
    button->SetCaption(b.Caption);
    button->Hint = b.Hint;
    button->ShowHint = true;
    const ModuleButton* entry = &b;
    button->OnLeftUp = [this, entry] {
      if (entry->Column == 1 && entry->Row == 1) return HealTeamHp();
      if (entry->Column == 1 && entry->Row == 2) return HealTeamSp();
      if (!entry->Opens) return;
      if (TFq_Component* window = WindowOfClass(entry->Opens)) window->Show();
    };
  }
  Visible = false;
}

void TIy_TestForm::HealTeam(uint8_t Kind) {
  if (!LocalPlayer || !ItemTable) return;
  TPlayer& p = *LocalPlayer;
  const bool hp = Kind == 1;
  uint8_t found = 0;  // the last item met: 1 potion, 2 bottle
  bool healed = false;
  int32_t start = 0;
  for (uint8_t s = 1; s <= 50; ++s) {
    const TThing& thing = LocalPlayerItems()->Inventory[s];
    const uint16_t id = thing.ItemId;
    const bool potion = ItemTable->GetBonus25Kind(id) == Kind;
    const bool bottle = TFItem::GetBottleKind(id) == Kind;
    if (!potion && !bottle) continue;
    int64_t amount = 0;
    if (potion) {
      amount = int64_t(ItemTable->GetBonus25Value(id)) - int64_t(thing.Value1);
      found = 1;
    } else {
      const TPlayerTimedState& stores = *LocalPlayerTimedState();
      amount = hp ? stores.HpBottleStore : stores.SpBottleStore;
      found = 2;
    }
    if (amount <= 0) continue;
    int32_t member = start;
    for (; member <= kMembers; ++member) {
      const HealNeed need = MemberNeed(p, member, Kind);
      if (!need.Needs) continue;
      if (potion) {
        if (ThingManage) ThingManage->UseItem(s, 1, ListPosition(p, member), 0, 0);
      } else if (FConnect) {
        FConnect->Send(94, 2, uint32_t(member) | uint32_t(Kind) << 8);
      }
      amount -= need.Missing;
      healed = true;
      if (amount <= 0) break;
    }
    if (member <= kMembers) {
      start = member;  // the next item begins at this same member
      continue;
    }
    ShowTimedMessage(healed ? (hp ? "Team's HP restored" : "Team's SP restored")
                            : (hp ? "Team's HP is full" : "Team's SP is full"),
                     kTextMs);
    return;
  }
  if (found != 0)
    ShowTimedMessage(hp ? "HP Bottle empty" : "SP bottle full", kTextMs);
  else
    ShowTimedMessage(hp ? "No HP bottles" : "No SP bottles", kTextMs);
}

void TIy_TestForm::RevPhoneLockList(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t count = r.u8();
  std::string text;
  for (uint8_t i = 0; i < count; ++i) {
    const uint8_t length = r.u8();  // a length past the end raises: no file
    text += r.bytes(length) + "\r\n";
  }
  // The lines may name accounts: the file is the owner's alone.
  platform::WriteFileAtomic("PhoneLockList.Txt", text.data(), text.size(), 0600);
}

void RegisterModuleBarMessages(net::Dispatcher& handlers, net::Composer&) {
  handlers.on(
      104, 7,
      [](std::string_view payload) {
        platform::DeveloperLogLine("104/7 module state (" + std::to_string(payload.size()) +
                                   " bytes): not handled");
      },
      kModuleBarOwner);
  handlers.on(
      104, 21,
      [](std::string_view payload) {
        if (Iy_TestForm) Iy_TestForm->RevPhoneLockList(payload);
      },
      kModuleBarOwner);
}

void RegisterWindowClasses_moduleBar(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TIy_TestForm",
                      registration::WindowClass<TIy_TestForm>("tools", {&Iy_TestForm}));
}
