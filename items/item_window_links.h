#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class TFq_GrBasic;
class TFollowNpc;

// What the bag windows and the status window ask of floors above the items
// and of owners that have not landed. Filled in app/; an empty slot gives
// the neutral answer beside it.
struct TItemWindowLinks {
  // The main window's mouse mode (15 hot-key assignment); neutral: nothing.
  std::function<void(uint8_t mode)> SetupMouse;
  // The battle field's commanded fighter: its character id, 0 when there is
  // none (neutral: 0).
  std::function<uint32_t()> CommandedFighterId;
  // The partner list position the character status window shows, while it
  // is visible (neutral: 0, the player).
  std::function<uint8_t()> StatusShownPosition;
  // The battle field makes the item of this slot the commanded fighter's
  // action; neutral: nothing.
  std::function<void(uint16_t itemId, int32_t slot)> ChooseBattleItem;
  // The hot-key bar holds the item as its pending target use; neutral:
  // nothing.
  std::function<void(uint16_t itemId)> ArmHotKeyItem;
  // A bag item dropped on the forage window: its slot and item id; neutral:
  // nothing.
  std::function<void(uint8_t slot, int32_t itemId)> DropOnForage;
  // A bag item dropped on the restore window's equipment place, or on place
  // 1 or 2 of the element change window; neutral: nothing.
  std::function<void(uint8_t slot, uint16_t itemId)> DropOnEquipRestore;
  // The ride-pet EXP transfer opens with the pet of the slot as its
  // target; neutral: nothing.
  std::function<void(uint8_t petSlot)> OpenRidePetExp;
  // A socket stone of the bag slot (its item kind 52..54) opens the spar
  // window, and a bag item dropped on its target place goes there;
  // neutral: nothing.
  std::function<void(uint8_t slot, uint8_t kind)> OpenMagicSpar;
  std::function<void(uint8_t slot, uint16_t itemId)> DropOnMagicSpar;
  // The auto-teach service runs (its status icon is on); neutral: false.
  std::function<bool()> AutoTeachActive;
  std::function<void(uint8_t place, uint8_t slot, uint16_t itemId)> DropOnElementChange;
  // The status window's compound button: the compound window opens (when
  // the security lock allows) or closes; neutral: nothing.
  std::function<void()> ToggleCompound;
  // The hot-key bar's victory-medal rules for the status window's double
  // click on items 34165 and 34166; true when the item is one of them
  // (neutral: false, the bag's own use).
  std::function<bool(uint16_t itemId, uint8_t slot)> UseMedal;
  // The battle panel keeps the slot of an item used in battle and asks
  // whether to use it; neutral: nothing.
  std::function<void(uint8_t slot, const std::string& itemName)> AskPendingItem;
  // The hot-key bar forgets its pending item use; neutral: nothing.
  std::function<void()> ForgetHotKeyItem;
  // A bag item dropped on a control of another window: the hot-key bar
  // places the item when the control is one of its slots and answers true;
  // neutral: false.
  std::function<bool(TFq_GrBasic* target, uint16_t itemId)> PlaceOnHotKey;
  // The divorce dialog opens in its item mode for the divorce paper in this
  // bag slot; neutral: nothing.
  std::function<void(uint8_t slot)> OpenDivorceDialog;
  // The automatic-play window: a bag item dropped on one of its item slots,
  // and the remote item's menu stopping automatic play; neutral: nothing.
  std::function<void(TFq_GrBasic* slot, int32_t itemId)> AutoPlaySlotTakesItem;
  std::function<void()> StopAutoPlay;
  // The control is one of the hot-key bar's slots; neutral: false.
  std::function<bool(const TFq_GrBasic* target)> IsHotKeySlot;
  // A bag item dropped on a control of the auto-battle settings: a method
  // key of that window takes the item (or refuses it) and the answer is
  // true; neutral: false.
  std::function<bool(TFq_GrBasic* target, uint16_t itemId)> DropOnAutoBattleKey;
  // The express delivery window opens with the partner as its courier;
  // neutral: nothing.
  std::function<void(const TFollowNpc& courier)> OpenExpress;
  // The express window's part of a delivery state reply 25/20: 1 started
  // (the picks locked, the receiver fixed), 2 ended and 3 released (the
  // picks let go); neutral: nothing.
  std::function<void(uint8_t state)> ExpressStateChanged;
  // The settings window's inter-server flag: the player is on an
  // inter-server (neutral: false).
  std::function<bool()> OnInterServer;
  // The GPS opens its Teleport tab for a GPS item, and the GPS upgrade kit
  // of a bag slot asks for its upgrade; neutral: nothing.
  std::function<void(uint16_t itemId)> OpenGps;
  std::function<void(uint8_t slot)> UseGpsKit;
  // The charm magnet window takes the bag slot of the magnet being used and
  // shows; neutral: nothing.
  std::function<void(uint8_t slot)> OpenMagnet;
  // The feather window takes the bag slot of the feather message item and
  // opens beside the status window; neutral: nothing.
  std::function<void(uint8_t slot)> OpenFeather;
  // The partner gift window marks the gift item of the bag slot and opens
  // with the player's companions; neutral: nothing. Once after each opening
  // the bag raises it to the top of the window order (neutral: nothing).
  std::function<void(uint8_t slot)> OpenPetGift;
  std::function<void()> RaisePetGift;
  // A pull of the charm magnet is marked under way (its slot locked);
  // neutral: false. Cancelling it tells the server so; neutral: nothing.
  std::function<bool()> MagnetPullMarked;
  std::function<void()> CancelMagnetPull;
  // Main button 1 of the main button bar stops flashing when it flashes;
  // neutral: nothing.
  std::function<void()> StopFirstButtonFlash;
  // The obtained-items store holds items waiting to be withdrawn (neutral:
  // false), and the bag's store button shows or hides its window (neutral:
  // nothing).
  std::function<bool()> StoreHasItems;
  std::function<void()> ToggleStore;
  // The item id of the player's own pitched tent, 0 when none is pitched
  // (neutral: 0).
  std::function<uint16_t()> PitchedTentItem;
  // The container windows a bag item is dropped on: the magic bottle with
  // the potion's slot and bottle kind, the hard drive and the puppet box
  // with their request text; neutral: nothing.
  std::function<void(uint8_t slot, uint8_t kind)> OpenMagicBottle;
  std::function<void(const std::string& request)> OpenHardDrive;
  std::function<void(const std::string& request)> OpenPuppetBox;
  // The two-button pop-up of the puppet box (mode 1) and of a gold item in
  // bag slot `slot` (mode 2), beside the mouse at (x, y); neutral: nothing.
  std::function<void(uint8_t mode, uint8_t slot, int32_t x, int32_t y)> OpenItemButtons;
  // The companion emotion window for the NPC the status window's emotion
  // button chose; neutral: nothing opens.
  std::function<void(uint32_t npcId)> ShowEmotionFor;
  // The body after major and minor of the house request 62/1, 62/10 or
  // 62/11 that places the dropped furniture, from the furniture manager's
  // placement; neutral: empty, and nothing is sent.
  std::function<std::string(uint8_t minor)> FurniturePlacement;
  // The event manager's answer for the event that opened a window (20/9;
  // 40 closed), and its event-done mark for windows that end an event
  // without one; neutral: nothing.
  std::function<void(uint8_t answer)> AnswerEvent;
  std::function<void()> SetEventDone;
  // The battle field's commanded fighter carries the status code in one of
  // its two status bytes (neutral: false).
  std::function<bool(uint8_t code)> CommandedFighterHasStatus;
  // The player's house stands on the map (house id and house object set);
  // neutral: false.
  std::function<bool()> HousePlaced;
  // The furniture manager's busy byte (neutral: false), and its craft job
  // slot taken from the first running job (neutral: nothing).
  std::function<bool()> FurnitureBusy;
  std::function<void()> PickCraftJob;
  // The furniture manager's answers to "Taking house back will stop
  // crafting": 1 OK, 2 Cancel, 3 Done, 4 Abort; neutral: nothing.
  std::function<void(uint8_t answer)> AnswerCraftStop;
  // The player's own camp of this item (tent 36003 or vessel 36002) stands:
  // the camp manager keeps its map and item (neutral: false).
  std::function<bool(uint16_t itemId)> OwnCampStands;
  // The camp manager takes back the camp of a bag slot (65/2) and says so
  // when it is gone; neutral: nothing.
  std::function<void(uint8_t slot)> TakeBackCamp;
  // A mini-game or an event runs (neutral: false).
  std::function<bool()> MiniGameRunning;
  std::function<bool()> EventRunning;
  // The battle-royale and the blocked castle scenes (neutral: false).
  std::function<bool(uint16_t map)> MapBlocksTeleportItem;
  // The item mall keeps the item of a box contents request (75/10), which
  // titles the contents window; neutral: nothing.
  std::function<void(uint16_t itemId)> SetMallBoxQueryItem;
  // The player popup opens in item menu kind 6..9 at a screen place, with
  // an item slot for kinds 7..9; neutral: nothing.
  std::function<void(int32_t kind, int32_t x, int32_t y, uint8_t slot)> OpenItemPopup;
  // The stack pop-up of the partner EXP cards opens for the bag slot beside
  // the mouse at screen point (x, y); neutral: nothing.
  std::function<void(uint8_t slot, int32_t x, int32_t y)> OpenShareCardMenu;
  // The status bar's drawing the status page borrows: the level digits, the
  // rank icon with its tip (rank, screen place, rank value) and a relation
  // bar of 0..100; neutral: nothing drawn.
  std::function<void(uint8_t level, int32_t x, int32_t y)> DrawLevel;
  std::function<void(int32_t rank, int32_t x, int32_t y, int32_t value)> DrawRankIcon;
  std::function<void(int32_t value, int32_t x, int32_t y)> DrawRelationBar;
  // The name of a player of the world list by id; false when the id is not
  // listed (neutral: false).
  std::function<bool(uint32_t id, std::string& name)> WorldPlayerName;
  // A chat-log line of a delivery, sent by a world player; neutral: nothing.
  std::function<void(uint32_t id, const std::string& text)> AddChatLineFrom;
  // The hot-key bar's pending target use goes to the player or to the pet
  // of a slot 1..10; neutral: nothing.
  std::function<void()> UsePendingHotKeyOnPlayer;
  std::function<void(uint8_t petSlot)> UsePendingHotKeyOnPet;
  // The battle head frame shows a member beside the status window: the
  // figure number, whether the role sets hold it, its colour digits and name,
  // the window's left and right edges and top; dim for a member without
  // lives. Neutral: nothing drawn.
  std::function<void(int32_t figureId, bool useRoleSet, const std::array<uint8_t, 45>& look,
                     const std::string& name, int32_t windowLeft, int32_t windowRight,
                     int32_t windowTop, bool dim)>
      ShowMemberHead;
  // The partner summon window opens armed with the summon item's bag slot;
  // the cage window is armed with the cage item's slot, and shown once the
  // player agrees; neutral: nothing.
  std::function<void(uint8_t slot)> OpenPartnerSummon;
  std::function<void(uint8_t slot)> ArmPartnerCage;
  std::function<void()> ShowPartnerCage;
  // While the status window paints, a visible summon window stays the
  // active one; neutral: nothing.
  std::function<void()> KeepSummonActive;
  // The item menu of a bottle item sets the magic bottle's kind; its
  // replenish button pours every potion of the kind into the bottle, or
  // every memory card into the hard drive; neutral: nothing.
  std::function<void(uint8_t kind)> SetBottleKind;
  std::function<void()> ReplenishBottle;
  std::function<void()> ReplenishDrive;
  // The forging and potential recovery tools open their windows with the
  // tool's slot (and the pet's list position - 1); an inventory item dropped
  // on the forging recovery window becomes its target; neutral: nothing.
  std::function<void(uint8_t slot)> OpenForgingRecovery;
  std::function<void(uint8_t slot, uint8_t index)> OpenPotentialRecovery;
  std::function<void(uint8_t slot, uint16_t itemId)> DropOnForgingRecovery;
  // The partner potential window: the potential tool's kind 1..6 (2 from the
  // status window's button), shown for the status window's character (0
  // the player, 1..10 a partner slot), hidden; neutral: nothing.
  std::function<void(uint8_t kind)> PotentialWithTool;
  std::function<void(uint8_t petSlot)> ShowPotential;
  std::function<void()> HidePotential;
  // The rename window keeps the rename card's bag slot; neutral: nothing.
  std::function<void(uint8_t slot)> TakeRenameCard;
  // The status window's set button shows the equipment sets window, or
  // hides it when shown; neutral: nothing.
  std::function<void()> ToggleEquipSets;
  // A bag item (slot 1..50) dropped on the set slot with this tag; neutral:
  // nothing.
  std::function<void(uint8_t slot, int32_t tag)> DropOnEquipSet;
  // The forging window opens with a stone kind 1..8: the status window's
  // forge button asks kind 3, a stone used from the bag its own kind (that
  // stone is then spent first); neutral: nothing.
  std::function<void(uint8_t kind, bool byUse)> OpenForging;
  // A bag item dropped on the forging window; neutral: nothing.
  std::function<void(uint8_t slot, uint16_t itemId)> DropOnForging;
  // 25/52 changed the forge level of a bag slot; the forging window shows it
  // at once. Neutral: nothing.
  std::function<void(uint8_t slot)> ForgeLevelChanged;
  // The bank window's part of the end replies: 30/6 takes its marks off the
  // bank cells, 30/7 off the inventory slots; neutral: nothing.
  std::function<void()> BankWithdrawDone;
  std::function<void()> BankDepositDone;
  // A blueprint used from the bag: the blueprint window shows what it
  // makes, or closes; neutral: nothing.
  std::function<void(uint16_t itemId)> ToggleBlueprint;
  // The robot switch: the robot style window keeps the switch's bag slot
  // (an extra bag's cell by its tools-bag number), and shows or hides.
  // Neutral: nothing.
  std::function<void(uint8_t slot)> TakeRobotSlot;
  std::function<void()> ToggleRobotStyle;
  // The item menu's Share button opens the share-card conversion window;
  // neutral: nothing.
  std::function<void()> OpenShareCards;
};

TItemWindowLinks& ItemWindowLinks();
