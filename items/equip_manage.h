#pragma once
#include <cstdint>
#include <functional>

// The part slot the mech sits in.
inline constexpr uint8_t kMechPartSlot = 12;

class THuman;
namespace net {
class Composer;
}

// The equipment requests of the member the status window shows (position 0
// the player, 1..10 a partner by list order). Each operation checks the
// client's rules, refuses with a timed message or sends one request whose
// body the composer takes from the fields below; the equipment itself
// changes only when the server answers. One instance, EquipManage.
class TEquipManage {
 public:
  // --- Request fields (each goes out as one byte) ------------------------------
  uint8_t PartnerSlot = 0;      // 1..10, 0 the player
  uint32_t InvSlot = 0;         // inventory slot 1..50
  uint32_t EquipSlot = 0;       // worn slot 0..6 or part slot 0..12
  uint8_t RowPos = 0;           // target row cell 1..5 (9 off the row); 0 between requests
  uint8_t RowPos2 = 0;          // source row cell of a move; 0 between requests
  uint32_t PendingInvSlot = 0;  // kept while the mech question is open
  uint8_t AutoFlag = 0;         // 1: automatic replacement of worn-out equipment

  // Worn slots 1..6.
  void PutOn(int32_t n);
  void TakeOff(int32_t s, int32_t n, uint8_t autoFlag);
  // The mech (position 18); confirmed skips the question about another
  // partner's mech.
  void PutOnMech(int32_t n, bool confirmed);
  void TakeOffPart(int32_t s, int32_t n);
  // Position-17 items into row cell r (1..5).
  void PutOnRowSlot(int32_t n, uint8_t r);
  void TakeOffRowSlot(int32_t s, int32_t n, uint8_t r);
  void MoveRowSlot(uint8_t from, uint8_t to);
  // The drop and destroy rules of the shown member's worn and part items.
  void DropWornToFloor(int32_t s);
  void DestroyWorn(int32_t s);
  void DropPartToFloor(int32_t s, uint8_t r);
  void DestroyPart(int32_t s, uint8_t r);
  void OnMechConfirmOK();
  void OnMechConfirmCancel() {}
};

// Made by the loading routine, freed with the other managers.
extern TEquipManage* EquipManage;

// Dropping and destroying worn items of the player (member 0) or of the
// partner at list position 1..10: the security lock, battle, trade and
// restriction rules, then a question or the request at once. Slot is a worn
// slot 0..6 (equip) or a part slot 0..12 (costume); above that the call is
// refused as an ERangeError and nothing is sent.
void DestroyEquipItem(uint8_t slot, uint8_t member);
void DestroyCostumeItem(uint8_t slot, uint8_t member);
void DropEquipItem(uint8_t slot, uint8_t member);
void DropCostumeItem(uint8_t slot, uint8_t member);

// The battle field's commanded fighter as the equipment rules see it.
// Found false: none (index -1).
struct TCommandedFighter {
  bool Found = false;
  bool Done = false;       // done marker
  bool Commanded = false;  // command-given marker
  bool Moved = false;      // moved-this-round marker
  bool Clone = false;      // fighter kind 32
};

// What the equipment rules ask of the battle field and the ground items,
// which lie above the items. Filled in app/.
struct TEquipRuleLinks {
  // neutral: a fighter that is not found (the request ends silently in
  // battle)
  std::function<TCommandedFighter()> CommandedFighter;
  // Sets the command-given marker and passes the command to the next own
  // fighter (SelectNextOwnFighter(0)); neutral: nothing.
  std::function<void()> CommitCommand;
};
TEquipRuleLinks& EquipRuleLinks();

// The composer's builders of the equipment requests, from EquipManage.
void RegisterEquipRequests(net::Composer& builders);
