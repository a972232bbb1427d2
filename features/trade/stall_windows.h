#pragma once
#include <array>
#include <cstdint>

// The least of the stall windows that the stalls on the map need until the
// windows themselves are built: whether each is shown, the sign pictures by
// style, the seller a buyer window shows, and the emptying and closing the
// stall messages ask for.
struct TStallWindow {
  bool Visible = false;
  void Show() { Visible = true; }
  void Hide() { Visible = false; }
};

// The seller's item stall window. Its sign table serves the item and the
// furniture stalls: styles 1..6 are "Icon_ThingStall_L_1", "..._R_1",
// "..._L_2" and so on; -1 for any other style or a missing picture.
struct TGy_ItemStallForm : TStallWindow {
  static int32_t SignPicture(int32_t style);
};

// The seller's partner stall window and its three stall slots (the seller's
// pet slot offered, 0 empty). Signs: styles 1..4 are "Icon_PetStall_L_1",
// "..._R_1", "..._L_2", "..._R_2".
struct TZi_PetStallForm : TStallWindow {
  static int32_t SignPicture(int32_t style);
  void ClearSlots() { SourceSlots = {}; }
  std::array<uint32_t, 4> SourceSlots{};  // 1..3 used
};

// The seller's furniture stall window and its three stall slots (the bag
// slot offered, 0 empty).
struct TZi_UtensilStallForm : TStallWindow {
  void ClearSlots() { SourceSlots = {}; }
  std::array<uint32_t, 4> SourceSlots{};  // 1..3 used
};

// A buyer's view of another player's stall and the seller it shows.
struct TBuyStallWindow : TStallWindow {
  uint32_t SellerId = 0;
  bool ShowsSeller(uint32_t id) const { return Visible && SellerId == id; }
  // Emptied and hidden.
  void CloseStall() {
    SellerId = 0;
    Hide();
  }
};
struct TGy_BuyItemStallForm : TBuyStallWindow {};
struct TZi_BuyPetSallForm : TBuyStallWindow {};
struct TZi_BuyUtensilForm : TBuyStallWindow {};

// The vendor set-up window.
struct TWk_VenderMenu : TStallWindow {};

// The vendor manager: the owner of the stall last asked for, which the view
// requests 23/32, 23/62 and 23/67 carry.
struct TVenderManage {
  uint32_t OwnerId = 0;
};

extern TGy_ItemStallForm ItemStallForm;
extern TZi_PetStallForm PetStallForm;
extern TZi_UtensilStallForm UtensilStallForm;
extern TGy_BuyItemStallForm BuyItemStallForm;
extern TZi_BuyPetSallForm BuyPetSallForm;
extern TZi_BuyUtensilForm BuyUtensilForm;
extern TWk_VenderMenu VenderMenu;
extern TVenderManage VenderManage;

// Every window hidden and emptied, the owner forgotten (tests, a new world).
void ResetStallWindows();
