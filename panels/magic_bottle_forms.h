#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

constexpr uint16_t kHardDriveItem = 34'440;
constexpr int32_t kBottleStoreFull = 50'000'000;
constexpr int64_t kDriveStoreFull = 80'000'000;

// The HP and SP bottle stores' requests: a bottle used on the member the
// status window shows (94/2, through the automatic use's row) and potions
// poured into a bottle (94/3). Never shown: the bag and the module bar fill
// its fields.
class TMagicBottleForm : public TFq_FixedForm {
 public:
  TMagicBottleForm();
  ~TMagicBottleForm() override;

  uint8_t BottleKind = 0;               // 1 HP, 2 SP
  uint8_t Target = 0;                   // 0 the player, 1..10 a pet slot
  std::array<uint8_t, 6> SupplyList{};  // entries 1..5: bag slots, 0 empty
  std::string SupplyText;               // entries 1..5 as five bytes

  // The bottle item used from the bag: its kind, then UseBottle.
  void OpenWithKind(uint8_t Kind);
  void UseBottle();
  // A potion dropped on the bottle of its kind.
  void DropPotion(uint8_t Slot, uint8_t Kind);
  void Replenish();
  // Every potion of the kind, one request each, until the store would be
  // full.
  void ReplenishAll();
};

// The hard drive's requests (94/10) and replies (104/2 the drive store,
// 104/3 the cards added). Never shown.
class TMemHddForm : public TFq_FixedForm {
 public:
  TMemHddForm();
  ~TMemHddForm() override;

  std::string CardText;  // a count byte, then that many bag slots

  void SendCards();
  void AddAllCards();
  // 104/2: [store u32].
  static void RevDriveStore(std::string_view Payload);
  // 104/3: [code][amount u32]; 1 added, 2 no space, others nothing.
  static void RevCardsAdded(std::string_view Payload);
};

extern TMagicBottleForm* MagicBottleForm;
extern TMemHddForm* MemHddForm;

// What a memory card in the slot adds to the drive: 1,300 × its grade +
// 13,000 (or item 34253's own value), times the count above 1; 0 for no card.
int64_t MemoryCardValue(uint8_t Slot);

void RegisterMagicBottleWindows(registration::WindowRegistry& Factories);
// 94/3 and 94/10 out, 104/2 and 104/3 in (94/2 is the automatic use's row).
void RegisterMagicBottleMessages(net::Dispatcher& Handlers, net::Composer& Builders);
