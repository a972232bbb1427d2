#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/item_object.h"

class TLight;
class TFq_HInputDevice;
namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class StartupRegistry;
class StepRegistry;
}  // namespace registration

// Items and money lying on the current map: clickable objects that follow
// the map's scroll, fly in when they arrive and fly to the player when
// picked up, and show a label under the mouse.
class TGdThing : public TFq_itemObject {
 public:
  static constexpr uint8_t kItem = 1;
  static constexpr uint8_t kMoney = 2;
  // How far (map pixels, each axis) the player reaches to pick something up.
  static constexpr int32_t kReach = 170;

  TGdThing();
  ~TGdThing() override;

  // An id the item table lacks leaves the object unplaced (Kind 0).
  void PlaceItem(int32_t id, int32_t mapX, int32_t mapY, uint32_t value);
  void PlaceMoney(int32_t amount, int32_t mapX, int32_t mapY, uint32_t value);

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void DblClick() override {}
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The release picks the object up.
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  // The label beside the mouse: the item's name or the amount of money.
  void DrawLabel(int32_t mouseX, int32_t mouseY);
  std::string LabelText() const;
  // Whether the blink frames run over it.
  bool Blinks() const;

  uint8_t Kind = 0;  // 0 never placed
  int32_t ItemId = 0;
  int32_t Amount = 0;
  int32_t GroundIndex = 0;
  bool Shown = true;
  int32_t ScreenX = 0;  // centre
  int32_t ScreenY = 0;
  int32_t MapX = 0;
  int32_t MapY = 0;
  uint8_t HalfWidth = 0;
  uint8_t HalfHeight = 0;
  uint32_t GroundValue = 0;

 private:
  void PickUp();
};

// The money picture by amount: "GdMoney1" for 1..99 up to "GdMoney5" for
// 100,000 and more (and for 0 or less).
std::string MoneyPictureName(int32_t amount);

class TGdThingManage {
 public:
  static constexpr int32_t kEntries = 255;

  TGdThingManage();
  ~TGdThingManage();
  TGdThingManage(const TGdThingManage&) = delete;
  TGdThingManage& operator=(const TGdThingManage&) = delete;

  // Entry 0 holds a placeholder that is never drawn; 1..255 are the items.
  std::array<std::unique_ptr<TGdThing>, kEntries + 1> GroundItems{};
  int32_t Count = 0;
  uint8_t PickIndex = 0;  // of the pick-up request 23/2
  struct TLanding {
    std::unique_ptr<TLight> Light;
    int32_t GroundIndex = 0;
  };
  std::vector<std::unique_ptr<TLight>> FlyingLights;
  std::vector<TLanding> LandingLights;
  // A mouse button went down on a ground item since the last mouse-down.
  bool GroundItemClicked = false;

  // The item of an entry 1..255; nullptr when free or outside.
  TGdThing* At(int32_t index) const;
  void ClearAll();
  // Each frame: the items follow the map's scroll.
  void UpdateAll();
  // Each frame, in the scene's drawing pass: the flights move and land.
  void UpdateLights();
  void DrawHoverLabel();
  int32_t FirstFreeIndex() const;
  // The scene pass's depth key of a shown item; false for none.
  bool DepthEntry(int32_t index, int32_t& key) const;
  void DrawItem(int32_t index);
  // Shows an item whose arrival (a falling pouch) has ended.
  void ShowItem(int32_t index);

  void RevGroundList(std::string_view payload);    // 23/4
  void RevGroundItem(std::string_view payload);    // 23/3
  void RevGroundMoney(std::string_view payload);   // 23/18
  void RevGroundRemove(std::string_view payload);  // 23/2

  void AddOne(int32_t id, int32_t x, int32_t y, uint32_t value, uint8_t kind);
  void AddMoney(int32_t amount, int32_t x, int32_t y, bool flight);
  void Remove(int32_t index, bool flight);

 private:
  void FlyFromPlayer(const TGdThing& item);
  void FlyFromNpc(const TGdThing& item);
  void FlyPickup(const TGdThing& item);
  void StartPouch(TGdThing& item, int32_t id, int32_t x, int32_t y);
  std::unique_ptr<TLight> StartFlight(const TGdThing& item, int32_t fromX, int32_t fromY,
                                      int32_t toX, int32_t toY);
};

extern TGdThingManage* GdThingManage;

void RegisterGroundItemMessages(net::Dispatcher& handlers, net::Composer& builders);
// The manager's rows of the start-up and free order.
void RegisterStartup_groundItems(registration::StartupRegistry& tables);
// Back at the server list the map holds nothing.
void RegisterGroundItemReturn(registration::StepRegistry& Return);

// What the ground items ask of the subsystems above them.
struct TGroundItemLinks {
  // A falling pouch that shows the item of the entry when it lands at the
  // map point; false when none could start (the item shows at once).
  // neutral: false
  std::function<bool(int32_t index, int32_t x, int32_t y, uint8_t pouchKind)> StartPouch;
  // The screen point (centre of the figure) of the NPC the player talks
  // to; false when there is none. neutral: false
  std::function<bool(int32_t& x, int32_t& y)> TalkNpcPoint;
  // The star-sky introduction screen is up: no labels. neutral: false
  std::function<bool()> StarSkyShowing;
};
TGroundItemLinks& GroundItemLinks();
