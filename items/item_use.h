#pragma once
#include <cstdint>
#include <functional>

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// What using an item asks of owners above the items or not landed yet.
// Filled in app/; an empty slot gives the neutral answer beside it. The
// feature windows an item opens are reached as window facades.
struct TItemUseLinks {
  // The scene's event-setting word; neutral: 0.
  std::function<uint16_t()> SceneEventWord;
  // The player's city holds a building of the kind; neutral: false.
  std::function<bool(uint16_t kind)> CityHasBuilding;
  // A city item of the bag slot waits for a click on a building: 5 moves
  // it, 6 finishes its task; neutral: nothing.
  std::function<void(uint8_t command, uint8_t slot)> CityPendingItem;
  // The city-move item of the bag slot: the city keeps the slot and the
  // strategic map opens on the own city to choose its new place; neutral:
  // nothing.
  std::function<void(uint8_t slot)> CityMoveItem;
  // The city card window takes the city card of the bag slot; neutral:
  // nothing.
  std::function<void(uint8_t slot)> UseCityCard;
  // Shows (1) or hides (2) the always-visible windows; neutral: nothing.
  std::function<void(uint8_t mode)> ShowGameUi;
  // The pet ticket window takes the item (true); neutral: false.
  std::function<bool(uint16_t item, uint8_t slot)> UsePetTicket;
  // A forget card opens the skill tree pages in forget mode; neutral:
  // nothing.
  std::function<void()> OpenSkillForget;
  // The world map window takes the world-map item of the bag slot, and the
  // magic map window a magic map of kind 1 or 2; neutral: nothing.
  std::function<void(uint8_t slot)> UseWorldMapItem;
  std::function<void(uint8_t slot, uint8_t kind)> UseMagicMap;
  // The guide book opens for the guide book item of the bag slot; neutral:
  // nothing.
  std::function<void(uint8_t slot)> OpenGuideBook;
  // The gift exchange window opens for the gift card of the bag slot (or
  // asks the server first); neutral: nothing.
  std::function<void(uint8_t slot)> OpenGiftCard;
  // A partner EXP card of the bag slot goes to the partner the character
  // window shows; neutral: nothing.
  std::function<void(uint8_t slot)> UseExpCard;
  // The purse window opens for the purse of the bag slot; neutral: nothing.
  std::function<void(uint8_t slot)> OpenPurse;
  // The forage window opens for the forage item of the bag slot; neutral:
  // nothing.
  std::function<void(uint8_t slot)> OpenForage;
  // The transfusion item opens the HP/SP balance window; neutral: nothing.
  std::function<void()> OpenBalance;
  // The HP (1) or SP (2) bottle item is used on the member the status
  // window shows; neutral: nothing.
  std::function<void(uint8_t kind)> UseBottle;
  // The pet egg opens the pet fusion window; neutral: nothing.
  std::function<void()> OpenPetEgg;
  // The restore tool and the two element tools of the bag slot open their
  // windows; neutral: nothing.
  std::function<void(uint8_t slot)> OpenEquipRestore;
  std::function<void(uint8_t slot)> OpenElementChange;
  // A share-card item (34500 or 34558) of the bag slot used on the partner
  // of the pet slot; neutral: nothing.
  std::function<void(uint16_t item, uint8_t slot, uint8_t petSlot)> UseShareCard;
  // An extra training item of the bag slot opens the extra training's pet
  // choice; neutral: nothing.
  std::function<void(uint8_t slot)> OpenExtraTraining;
  // A model change item of the bag slot opens the model change window;
  // neutral: nothing.
  std::function<void(uint8_t slot)> OpenModelChange;
  // A transformation item of the bag slot; neutral: nothing.
  std::function<void(uint8_t slot)> UseTransformItem;
  // A house shape item of the bag slot asks the server for the shape window
  // of its kind (1 or 2); neutral: nothing.
  std::function<void(uint8_t slot, uint8_t kind)> AskHouseShape;
  // A house shape item with a fixed shape asks the player before the
  // change; neutral: nothing.
  std::function<void(uint8_t slot, uint8_t kind, uint8_t shape)> ConfirmHouseShape;
  // The photo-book item opens the book (the interface is hidden already):
  // its use at the first page, ignoring the release that opened it; its
  // double click in the bag at the page last viewed. Neutral: nothing.
  std::function<void(bool FromFirstPage)> OpenPhotoBook;
};
TItemUseLinks& ItemUseLinks();

// The item-use requests (23/75, 23/82, 23/96, 23/107, 23/123, 23/170, 23/171,
// 23/180) and their short replies, with the slot wear (23/177) and
// forge level (25/52) replies.
void RegisterItemUseMessages(net::Dispatcher& handlers, net::Composer& builders);
