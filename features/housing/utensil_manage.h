#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "features/housing/gd_utensil.h"
#include "graphics/furniture_record.h"

class TFq_DragItem;
class THuman;
class TPlayer;
namespace net {
class Reader;
}  // namespace net
class TFq_GrBasic;

// A furniture-crafting job of the house: the recipe it makes (item and
// second key), how many, whether it runs and the milliseconds it had run
// before the current start.
struct TCraftJobRecord {
  uint16_t ItemId = 0;
  uint16_t Key = 0;
  int32_t Count = 0;
  uint8_t Active = 0;
  int64_t ElapsedMs = 0;
  uint8_t ToolMissing = 0;  // the computer found no usable tool furniture
};

// The placement of a piece a drop is about to send: its item, cell and
// level, and its rotation (for wall items the wall: 0 the back wall, 1 the
// left wall).
struct TPlacementRec {
  uint16_t ItemId = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Z = 0;
  uint8_t Rotation = 0;
};

// The placed transfusion furniture opens the HP/SP balance window.
constexpr uint16_t kTransfusionFurniture = 39348;
// The house computer opens the crafting queue in the owner's own house.
constexpr uint16_t kComputerFurniture = 39008;
// The prize machine has a window of its own instead of the crafting tree.
constexpr uint16_t kPrizeMachineFurniture = 39057;
// The floor of a partner's work spot when it has none.
constexpr uint8_t kNoWorkFloor = 250;
// The house effect bit of an hourglass already used (62/53's flags).
constexpr uint8_t kHourglassUsedEffect = 32;

// What a furniture click asks of the windows above the housing. Filled in
// app/.
struct TUtensilLinks {
  // The balance window for the transfusion furniture; neutral: nothing.
  std::function<void()> OpenBalance;
  // The word filter passes the text (neutral: true).
  std::function<bool(const std::string& text)> IsTextClean;
  // A crafting job started in person: the world press in progress and the
  // held walk end (neutral: nothing).
  std::function<void()> EndWorldPress;
};
TUtensilLinks& UtensilLinks();

// The furniture of the loaded house. Until the housing layer lands it holds
// nothing unless a test places objects.
class TUtensilManage {
 public:
  static constexpr int32_t kSlots = 130;
  static constexpr int32_t kCraftJobs = 5;

  // Slot 1..130 of the placed object with this furniture number; 0 none.
  int32_t IndexOfUtensil(uint32_t number) const;
  // The highest furniture number any slot holds, at most 130; 0 when none.
  int32_t HighestNumber() const;
  // The object in slot 1..130; nullptr for any other slot.
  TGdUtensil* At(int64_t slot);

  // Crafting job 1..5; nullptr for any other job.
  TCraftJobRecord* CraftJobAt(int64_t job);
  // The first crafting job 1..5 without a recipe; 0 when all are busy.
  int32_t FreeCraftJobSlot() const;
  // The first crafting job 1..5 that holds a recipe and has started; 0 when
  // none runs.
  uint8_t FindCraftJob() const;
  // No crafting job holds a recipe.
  bool NoCraftJob() const;
  // The first object slot holding this machine item with its frames
  // running; 0 when none.
  int32_t FindWorkingMachine(uint16_t ItemId) const;

  std::array<TGdUtensil, kSlots + 1> Objects{};             // slot 0 unused
  uint32_t OwnerId = 0;                                     // CharId of the house's owner
  std::array<TCraftJobRecord, kCraftJobs + 1> CraftJobs{};  // job 0 unused
  uint8_t TrainingPartnerSlot = 0;
  // The furniture number of the crafting furniture the player works at.
  uint16_t CraftFurniture = 0;  // pet slot of the partner in training, 0 none
  // State byte 50 of the local player's own furniture record of each number.
  std::array<uint8_t, kSlots + 1> OwnStates{};
  // The furniture number a request about to be sent is about.
  uint16_t PendingNumber = 0;
  // A click on a storage piece: the house store window opens for its
  // furniture number.
  void OpenStore(uint16_t number);
  // The drop of a dragged piece (the drag item's source) over Target (the
  // control under the mouse, nil none): recycled on a recycling machine,
  // opened when released where it was pressed, moved (62/3) when its cell
  // or rotation changed.
  void ObjectClick(TFq_DragItem& Sender, TFq_GrBasic* Target);
  // The click on a piece within reach: each piece's window or request,
  // then the crafting tree for every piece but the prize machine and a
  // bath. CurrentObject names the piece.
  void ClickDispatch(TGdUtensil& Piece);
  // The piece dropped on a recycling machine: the refusals, then the
  // question whose OK sends 62/6 (AskCloseShop).
  void RecycleOnMachine(const TGdUtensil& Piece, const TGdUtensil& Machine);
  void AskCloseShop();
  // A star piece (39055) stands two levels above the telescope of this
  // number, one cell further in its facing.
  bool StarsAbove(uint16_t Number) const;
  // The house door plate's answers: 65/3 allows visits, 65/4 forbids them
  // (both name the piece in use).
  void SendGarageIn();
  void SendGarageOut();
  // The game console's choice (lines 0..7) and the ATM's services.
  void ChooseGame(int32_t Choice);
  void ChooseAtmService(int32_t Choice);
  // The furniture number of the piece in use; 0 none.
  uint16_t CurrentNumber() const;
  // The TV a console plays on, the game chosen, the mount's pet slot of a
  // bath, the display case asked for (62/55).
  uint16_t ChooserNumber = 0;
  // The body of 62/22 after its codes (the good's index).
  std::string RequestText;
  uint8_t GameChoice = 0;
  uint8_t ClickState = 0;
  // The page the TV piece opens (a setting; empty: the piece opens none).
  std::string WebPageAddress;
  // The hourglass: the crafting windows close and the player is asked
  // whether to use it on the house's jobs; OK uses it (62/53 carries
  // HourglassFlag and the piece's number in PendingFlag), unless the house
  // has its effect already.
  uint8_t HourglassFlag = 0;
  uint8_t PendingFlag = 0;
  // The layout tool's bytes, zero after a house reset: the decor toggle (0
  // main item, 1 decor), whether the counter was pressed, and its number
  // 1..4.
  uint8_t EditorDecorToggle = 0;
  uint8_t EditorModeSet = 0;
  uint8_t EditorModeNumber = 0;
  void AskUseHourglass(const TGdUtensil& Object);
  void UseHourglass();
  // --- Placing and recycling a dropped bag item (house_drop.cpp) -----------
  // What the placement and recycling requests and questions read: the
  // bag (or garage store) slot, the piece's record (only its cell and
  // rotation are written here), the recycling machine, the count and where
  // the pieces come from (0 the inventory, 1 the garage store).
  uint16_t PlaceSlot = 0;
  TPlacementRec PlaceRecord{};
  uint16_t RecycleFurniture = 0;
  uint16_t RecycleCount = 0;
  uint16_t RecycleSource = 0;
  uint16_t PlaceWord = 0;
  // Zeroes the placement, the slot, the machine, the count and the further
  // word; the source stays.
  void ClearPlacement();
  // The player stands in a house map of its own.
  bool OwnHouse() const;
  // The local player owns the house on view (whatever map it stands on).
  bool OwnsHouseOnView() const;
  // The house owner's figure: the local player in a house of its own (or of
  // no owner yet), the owner among the players in view, else none.
  const THuman* HouseOwner() const;
  // A bag item released over the map in the own house: refused, placed as
  // furniture, offered for sale on sale furniture, recycled in a recycling
  // machine, or dropped. False outside the own house (the floor drop then).
  bool DropBagItem(TFq_DragItem& Drag, TFq_GrBasic* Target);
  uint8_t RecycleSourceOf() const { return uint8_t(RecycleSource); }
  void SetRecycleCount(uint16_t Count) { RecycleCount = Count; }

  // --- The house on view (features/housing/utensil_house.cpp) -------------
  // The object slot of each furniture number (0 none), and how many objects
  // are in use.
  std::array<uint8_t, kSlots + 1> UtensilOfNumber{};
  uint16_t PlacedCount = 0;
  // The coverings of each area kind 0..4 and the wall looks (39300 none).
  std::array<uint16_t, 5> FloorCoverings{};
  std::array<uint16_t, 5> WallCoverings{};
  std::array<uint16_t, 5> WallLooks{39300, 0, 0, 0, 0};
  // The first object slot without an item; 0 when all 130 are used.
  int32_t FreeUtensilSlot() const;
  // World entry: no house, no pending request, no crafting job.
  void ResetOnEnterWorld();
  void ClearPendingRecord();
  // A login attempt: no piece shows goods any more (content slots 1..5 of
  // every object, the item of every sale and case good).
  void ClearContentSlots();
  // The furniture numbers of the pieces of one kind (linked pairs count as
  // one), ascending; the k-th, 0 when fewer.
  uint16_t NthOfKind(uint16_t ItemId, int32_t k) const;
  // The piece the local player is in, in the own house ("Currently in
  // use" is shown), or the one the owner is in, in another's house.
  bool PieceInUse(uint32_t number) const;
  // Takes the piece off the layout and its object; false when the piece is
  // in use or has no object.
  bool RemoveUtensil(uint32_t number);
  // The piece moved or turned keeps its object slot and its goods.
  bool MoveUtensil(uint32_t number, const TFurnitureRec& record);
  // 62/16, 62/17, 62/5 (payload from the minor on, fields at 2).
  void RetainUtensil(std::string_view Payload);
  void RestoreUtensil(std::string_view Payload);
  // 62/52: an item put into the house's depot (number, retained flag,
  // item, create flag), told to the player; the payload from the minor on.
  void RecvRetainedItem(std::string_view Payload);
  // After a piece left the house or went into or out of the depot: the
  // depot rebuilds its list (own house only) and the main bar's depot button
  // shows while it lists a piece. VisitorsHide: in another's house the
  // button and the depot go whatever the list holds.
  void RefreshDepot(bool VisitorsHide);
  void StackUtensil(std::string_view Payload);
  // Lowers a piece standing on supporters by their lifts.
  void RaiseOnSupports(int32_t slot);
  void RaiseAll();
  void SetFloorCovering(uint16_t item, uint8_t kind);
  void SetWallCovering(uint16_t item, uint8_t kind);
  // --- Coverings (features/housing/utensil_coverings.cpp) -----------------
  // The look item of a wall covering: its word 425, 39063 when that is 0.
  static uint16_t WallLookOf(uint16_t item);
  // Once a frame on a furniture floor, before the furniture: the floor
  // tiles and wall rows of each area of the player's floor.
  void DrawCoverings();
  // The pictures of the fixed house items the event scenes show (groups A
  // to D, indices 1..5; -1 none).
  void LoadHousePicturesA();
  void LoadHousePicturesBC();
  void LoadHousePicturesD();
  // On entering a house scene: each of the three loads above whose group
  // holds no picture yet.
  void LoadMissingHousePictures();
  // Picture indexes, -1 none: the wall pictures are taken when the wall
  // covering is set, the floor picture again every frame.
  int32_t WallPictureLeft = -1;
  int32_t WallPictureRight = -1;
  int32_t WallLookPicture = -1;
  int32_t FloorPicture = -1;
  std::array<std::array<int32_t, 6>, 4> HousePictures = [] {
    std::array<std::array<int32_t, 6>, 4> none;
    for (auto& group : none)
      group.fill(-1);
    return none;
  }();
  // The slot 1..130 of the placed object in use (the last one clicked, or
  // the tool the crafting queue starts its job at); 0 none.
  uint16_t CurrentObject = 0;
  // Every reply of major 62 (the payload from the minor on). Only the whole
  // house (minor 4: the owner and every furniture record) and its effects
  // (minor 53) are read so far.
  void RecvHome(std::string_view Payload);
  // --- Storage furniture (house_storage_messages.cpp) ---------------------
  static constexpr size_t kGoodsBytes = 50;
  static constexpr size_t kPartnerBytes = 786;
  using TGoodsBytes = std::array<uint8_t, kGoodsBytes>;
  // What a cupboard, a vehicle or display case keeps: the piece's furniture
  // number (0 empty), the position in it and the goods record.
  struct TStoredGoods {
    uint16_t Number = 0;
    uint8_t Position = 0;
    TGoodsBytes Goods{};
  };
  // A partner kept in a bed: the bed's number, the place and the record.
  struct TBedRecord {
    uint16_t Number = 0;
    uint8_t Place = 0;
    std::array<uint8_t, kPartnerBytes> Partner{};
    // The partner's NPC id (0: the record is empty) and its name, read from
    // the partner record.
    uint16_t NpcId() const;
    std::string Name() const;
  };
  static constexpr int32_t kShelfGoods = 50;
  static constexpr int32_t kBedRecords = 6;
  std::array<TStoredGoods, kShelfGoods + 1> ShelfGoods{};  // 0..50
  // Room for one more kept good: fewer than 41 shelf records are in use.
  bool HasGoodsRoom() const;
  std::array<TBedRecord, kBedRecords + 1> BedRecords{};  // 0..6
  std::array<TStoredGoods, 5> GarageRecord{};            // 0..4
  // 62/41, 62/42 (cupboards), 62/43, 62/44 (beds), 62/47, 62/48 (vehicle and
  // display cases), 62/54 (the display case opens), 62/55 (the exhibit); the
  // reader after the minor. Failed checks drop the message; an index beyond
  // its table or an EXP of 2^31 or more raises net::RangeError.
  void RecvCupboardIn(net::Reader& r);
  void RecvCupboardOut(net::Reader& r);
  void RecvBedIn(net::Reader& r);
  void RecvBedOut(net::Reader& r);
  // False when the case reply is to be dropped before its window sees it.
  bool RecvCaseIn(net::Reader& r);
  bool RecvCaseOut(net::Reader& r);
  void RecvDisplayCaseOpen(net::Reader& r);
  void RecvExhibit(net::Reader& r);
  // --- Notices and the investment offer (house_plate_notices.cpp) --------
  // 62/45 (a door plate cleared), 62/46 (door plates), 62/49 (a piece
  // broke), 62/60 sub-code 2 (the server's time), 62/61 (a machine runs
  // once), 62/64 (teleports left); the reader after the minor.
  void RecvDoorPlateCleared(net::Reader& r);
  void RecvDoorPlates(net::Reader& r);
  void RecvBrokenNotice(net::Reader& r);
  void RecvServerTime(net::Reader& r);
  void RecvMachineRun(net::Reader& r);
  void RecvTeleportsLeft(net::Reader& r);
  // 23/72: with 50 gold the question "Invest 50g"; its OK checks the gold
  // again and sends 23/69 (the owner and a 16-bit 0).
  void OfferInvestment();
  void Invest();
  void NoAction4() {}
  // 62/53: sub-code 1 the uses of an hourglass piece, 2 the house's effect
  // flags (the hourglass's among them).
  void RecvHouseEffects(net::Reader& r);
  void RecvFurnitureWear(net::Reader& r);
  // 65/12 (a floor's area kind; the ground picture of the player's floor)
  // and 65/7 (visits allowed or forbidden), the payload from the minor on.
  void RecvFloorRect(std::string_view Payload);
  void RecvHouseAccess(std::string_view Payload);
  uint16_t GroundPicture = 0;
  // 62/59: the house music, started at most once a second (LastMusicTick);
  // sub-code 2 sends the stored play-list entry (62/61).
  void RecvMusic(net::Reader& r);
  double LastMusicTick = 0;
  // 62/56: rented furniture arrives, runs out, is refused or counts down.
  void RecvRentNotice(net::Reader& r);
  // The chat line of a rented piece's time left after MinutesUsed of its
  // 30 days.
  static std::string RentTimeText(const std::string& Name, uint32_t MinutesUsed);
  // The recycling question's OK: 62/5 from the bag, 62/12 from the garage
  // store, once the pieces leave room for what comes out.
  void ConfirmRecycle();
  // The body after the codes of the bag's placement requests: 62/1 the bag
  // slot's low byte, the cell and level (32-bit each) and the rotation;
  // 62/10 and 62/11 the slot's low byte. Empty for any other minor.
  std::string PlacementBody(uint8_t minor) const;
  // 62/4: the owner and every record of the house being entered.
  void RecvHouseContent(net::Reader& r);
  // The layout entry Number takes the record; a piece that stands on the
  // floor gets a placed object (in Slot, 0 the first free one). Returns its
  // slot, 0 for none.
  int32_t AddUtensil(const TFurnitureRec& Record, uint32_t Number, int32_t Slot = 0);
  int32_t AddUtensil(std::string_view Record, uint16_t Number) {
    return AddUtensil(TFurnitureRec::Decode(Record), Number);
  }
  // No placed object, no layout entry, no owner.
  void ResetHouse();
  // Once a frame before the house floor is drawn: the one front-most piece
  // or good under the mouse is hovered (the house pass draws the pieces).
  void HoverPass();
  // The adornment editing hovers no piece (the drawing's hover pass).
  bool DecorMode = false;

  // --- Crafting jobs (features/housing/utensil_craft.cpp) ---------------
  // The job slot 1..5 the next 64/2 or 64/3 names, and the open abort
  // questions.
  uint8_t SelectedJob = 0;
  uint8_t AbortAsked = 0;
  // Every job record emptied (world entry).
  void ClearCraftJobs();
  // The replies of major 64 (the payload from the minor on). A job slot
  // outside 1..5 drops the message (net::RangeError).
  void RecvMake(std::string_view Payload);
  // Sends 64/3 for SelectedJob, or for the queued job with the lowest order
  // number when none is selected; a running queue stops.
  void AbortCraftJob();
  // A recipe click for a product whose job waits in a slot: asks to resume,
  // keep or abort it (or refuses while stacked items lie on the tool).
  // False when no job of the product waits.
  bool OfferWaitingJob(uint16_t ProductId, uint16_t FirstMaterial);
  // The resume question's answers.
  void ResumeCraftJob();
  void KeepCraftJob() {}
  void AskAbortCraftJob();
  // The abort question's OK: 64/4 for SelectedJob (its materials are lost)
  // and the crafting windows close.
  void DoAbortCraft();
  // The crafting-stop questions ("Moving will stop crafting", "Taking house
  // back will stop crafting", "Crafting, do you want to pause?"): while one
  // is open (WaitFlag) no other is asked; each remembers the started job in
  // SelectedJob.
  uint8_t WaitFlag = 0;
  bool FurnitureBusy() const { return WaitFlag != 0; }
  // Remembers the started job for a question about to be asked.
  void PickCraftJob() { SelectedJob = FindCraftJob(); }
  // Asks Question with the four crafting-stop answers; nothing while a
  // question is open.
  void AskStopCrafting(const std::string& Question);
  void AskPauseCrafting() { AskStopCrafting("Crafting, do you want to pause?"); }
  // The answers: 1 OK stops (suspends) the job, 2 Cancel keeps it, 3 Done
  // offers its instant completion, 4 Abort asks to abort.
  void AnswerCraftStop(uint8_t Answer);
  // The running job done at once for points: a minute of its time left
  // (begun minutes count) a point; OK sends 23/148 with the job (InstantJob).
  // Nothing while no job runs or its time is not known yet.
  uint8_t InstantJob = 0;
  void AskInstantCompletion();
  void DoInstantCompletion();
  // A partner's timed job starts: it is to work on the player's floor at
  // the foot of the machine in use (CurrentObject); any other job sends it
  // nowhere (kNoWorkFloor).
  void NoteWorkSpot(TPlayer& p, const TCraftJobRecord& Job);
  // The name of the item a job makes; empty for a free slot.
  static std::string JobName(const TCraftJobRecord& Job);

  // State byte 50 of the own record of a number; 0 for a number above 130.
  uint8_t OwnStateOf(uint32_t number) const {
    return number <= uint32_t(kSlots) ? OwnStates[number] : uint8_t(0);
  }
};

// The furniture manager of the current house; nullptr outside a house.
extern TUtensilManage* UtensilManage;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
// The investment offer (23/72) and its answer (23/69).
void RegisterInvestmentMessages(net::Dispatcher& Handlers, net::Composer& Builders);
