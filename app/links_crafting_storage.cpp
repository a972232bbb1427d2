/*
 * Connects the item code's storage slots to the extra pack window and the tactics bag windows.
 * Each slot looks up its window or manager when called and does nothing if it is absent, so wiring
 * does not depend on the windows existing yet. Put, take and move requests pass through with their
 * arguments unchanged; the checks on cells and counts are left to the windows.
 */
#include "app/links.h"
#include "features/crafting/storage/extra_pack_form.h"
#include "features/crafting/storage/tactics_bag.h"
#include "items/storage_window_links.h"
#include "player/own_state_messages.h"

void WireStorageLinks() {
  TStorageWindowLinks& storage = StorageWindowLinks();
  storage.PackPut = [](uint8_t slot, uint8_t cell, bool tryNeighbours, uint8_t count) {
    if (ExtraPackForm) ExtraPackForm->PutItem(slot, cell, tryNeighbours, count);
  };
  storage.PackTake = [](uint8_t cell, uint8_t slot, bool tryNeighbours, uint8_t count) {
    if (ExtraPackForm) ExtraPackForm->TakeItemTo(cell, slot, tryNeighbours, count);
  };
  storage.PackMove = [](uint8_t from, uint8_t to, bool tryNeighbours, uint8_t count) {
    if (ExtraPackForm) ExtraPackForm->MoveItem(from, to, tryNeighbours, count);
  };
  storage.RefreshPacks = [] {
    if (ExtraPackForm) ExtraPackForm->Refresh();
  };
  storage.TacticsPut = [](int32_t window, uint8_t slot, int32_t cell, uint8_t count) {
    // Windows count from 0, so kWindows itself is already out of range. An entry within range may
    // still be null and is tested next.
    if (!TacticsBagManage || window < 0 || window >= TOq_TacticsBagManage::kWindows) return;
    if (TOq_TacticsBagForm* form = TacticsBagManage->Forms[size_t(window)])
      form->PutItem(slot, cell, count);
  };
  storage.OpenFittedTacticsBag = [](int32_t bagNumber, int32_t equipIcon) {
    if (TacticsBagManage) TacticsBagManage->OpenFitted(bagNumber, equipIcon);
  };
  storage.HideTacticsBag = [](int32_t bagNumber) {
    if (TacticsBagManage) TacticsBagManage->HideBag(bagNumber);
  };
  // The pack-space message (5/34) opens the rows of the new packs.
  OwnStateLinks().RefreshExtraPack = [] {
    if (ExtraPackForm) ExtraPackForm->ApplyPackCount();
  };
}
