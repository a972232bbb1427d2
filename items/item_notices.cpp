// The item notices of major 23 that change no slot: an item removed (23/26),
// the party's used items (23/52), the notice-removal item (23/89), items
// reissued tomorrow (23/101), the rename answer (23/179) and the mini-game
// menu (23/254) with its request (23/155).
#include <array>
#include <string>
#include <tuple>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "data/item_table.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "items/inventory_messages.h"
#include "items/inventory_records.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_progress.h"
#include "text/helpers.h"

namespace {

constexpr int32_t kRemovedMs = 1'200;
constexpr int32_t kDeferredMs = 2'000;
constexpr int32_t kNoticeMs = 1'500;
// The name of the user and the word after it, and the notice, are cut to
// these many bytes without splitting a Big5 character.
constexpr int32_t kUserCut = 21;
constexpr int32_t kNoticeCut = 34;
constexpr uint16_t kNoticeItem = 34'525;
constexpr uint8_t kUsedLineFlag = 10;

// "使用" (used).
constexpr const char* kUsedWord = "\xA8\xCF\xA5\xCE";
// "消去了一次公告的訊息" (one notice message removed).
constexpr const char* kNoticeRemoved =
    "\xAE\xF8\xA5\x68\xA4\x46\xA4\x40\xA6\xB8\xA4\xBD\xA7\x69\xAA\xBA\xB0\x54\xAE\xA7";
// "請問要玩哪一種小遊戲" (which mini-game would you like to play).
constexpr const char* kMiniGameQuestion =
    "\xBD\xD0\xB0\xDD\xAD\x6E\xAA\xB1\xAD\xFE\xA4\x40\xBA\xD8\xA4\x70\xB9\x43\xC0\xB8";

std::string ItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

std::string Cut(const std::string& text, int32_t bytes) {
  return text.substr(0, size_t(TFq_SelectText::CutLength(text, bytes)));
}

// The notice-removal text, in the timed box and the chat log.
void ShowNoticeRemoved() {
  const std::string text = Cut(ItemName(kNoticeItem) + kNoticeRemoved, kNoticeCut);
  ShowTimedMessage(text, kNoticeMs);
  links::Call(InventoryMessageLinks().AddChatLine, text, uint8_t(0));
}

// The prize games hold the notice back until they end.
bool HoldsNotices(uint8_t game) {
  switch (game) {
    case 6:
    case 8:
    case 10:
    case 19:
    case 30:
    case 37:
      return true;
    default:
      return false;
  }
}

// Name of who (0 the player, 1..4 a partner); false for anyone else.
bool UserName(uint8_t who, std::string& name) {
  if (!LocalPlayer || who > 4) return false;
  if (who == 0) {
    name = LocalPlayerBase()->Name;
    return true;
  }
  const auto& pet = LocalPlayerBase()->Pets[who];
  name = pet ? pet->Name : std::string();
  return true;
}

}  // namespace

const TMiniGameRow kMiniGameRowTable[kMiniGameRows] = {
    {50'023, "\xA5\xB4\xAD\xCB\xBE\xF7\xBE\xB9\xA4\x48", 26},          // defeat the robot
    {12'003, "\xBD\xE6\xA6\x42\xB2\x4E\xB2\x4F", 22},                  // sell ice cream
    {13'075, "\xBB\x65\xB8\xC1\xAA\xBA\xAC\x44\xBE\xD4", 13},          // the bees' challenge
    {50'151, "\xB0\x4F\xBE\xD0\xA4\x70\xB9\x43\xC0\xB8", 15},          // memory game
    {13'077, "\xAE\x67\xC0\xBB\xAB\xC7\xAA\xBA\xBD\x6D\xB2\xDF", 23},  // shooting range
    {11'001, "\xA5\xB4\xA6\x61\xB9\xAB", 3},                           // whack-a-mole
    {13'079, "\xA5\xB4\xB3\xB7\xA5\x4D", 31},                          // snowball fight
    {12'095, "\xB0\xB5\xB4\x63\xB9\xDA\xAA\xBA\xA4\x73\xBD\xDE", 5},   // the dreaming boar
    {21'149, "\xBA\xF8\xA6\xCF\xB9\xDA", 33},                          // sheep dream
    {13'453, "\xAE\xB1\xC0\xBB\xBE\xF7", 35},                          // boxing machine
    {21'191, "Claw Machine", 36},
    {21'247, "Jigsaw Game", 39},
    {13'497, "Guitar", 40},
    {21'295, "Skiing", 43},
};

void RevItemRemovedNotice(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  if (r.u8() == 1) ShowTimedMessage(ItemName(id) + " removed", kRemovedMs);
}

void RevItemsUsed(std::string_view payload) {
  net::Reader r(payload);
  const size_t n = RecordCount(payload, 4);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t who = r.u8();
    const uint16_t id = r.u16();
    const uint8_t count = r.u8();
    std::string name;
    if (!UserName(who, name)) continue;
    const std::string line =
        JoinWords({Cut(name + kUsedWord, kUserCut), ItemName(id), std::to_string(count) + "pcs"});
    links::Call(InventoryMessageLinks().AddChatLine, line, kUsedLineFlag);
  }
}

void RevItemsDeferred(std::string_view payload) {
  net::Reader r(payload);
  const size_t n = RecordCount(payload, 3);
  std::string text = "Reissue tomorrow:";
  for (size_t i = 0; i < n; ++i) {
    const uint16_t id = r.u16();
    const uint8_t count = r.u8();
    text = JoinWords({text, ItemName(id), std::to_string(count) + "pcs"});
  }
  ShowTimedMessage(text, kDeferredMs);
}

void RevNoticeRemoved(std::string_view) {
  if (HoldsNotices(links::Ask(InventoryMessageLinks().MiniGameNumber, uint8_t(0)))) {
    if (ThingManage) ThingManage->NoticePending = true;
    return;
  }
  ShowNoticeRemoved();
}

void ShowDeferredNotice() {
  if (!ThingManage || !ThingManage->NoticePending) return;
  ThingManage->NoticePending = false;
  ShowNoticeRemoved();
}

void RevRenameResult(std::string_view payload) {
  net::Reader r(payload);
  switch (r.u8()) {
    case 1:
      links::Call(InventoryMessageLinks().ShowRenameWindow);
      break;
    case 2:
      links::Call(InventoryMessageLinks().ShowNameChanged);
      break;
    default:
      break;
  }
}

static_assert(std::tuple_size_v<decltype(TThingManage::ChoiceIndex)> == kMiniGameRows,
              "one list position per menu row");

void RevMiniGameChoice(std::string_view) {
  if (!ThingManage) return;
  TThingManage& state = *ThingManage;
  state.ChoiceIndex.fill(kNotListed);
  std::string list;
  int32_t position = 0;
  for (int32_t row = 0; row < kMiniGameRows; ++row) {
    const TMiniGameRow& game = kMiniGameRowTable[row];
    const uint16_t bit =
        MarkTable ? MarkTable->RecordOf(game.MarkId).U16(tables::mark_field::Number) : 0;
    if (bit == 0 || !LocalPlayer || LocalPlayerProgress()->TestFlagBit(bit) == 0) continue;
    if (position > 0) list += "\r";
    list += game.Label;
    state.ChoiceIndex[size_t(row)] = position++;
  }
  if (!MsgBox) return;
  MsgBox->AskChoice(
      kMiniGameQuestion, list, [](int32_t c) { ChooseMiniGame(c); }, [] {}, false, false);
}

void ChooseMiniGame(int32_t position) {
  if (position < 0 || position >= 15 || !ThingManage) return;
  TThingManage& state = *ThingManage;
  for (int32_t row = 0; row < kMiniGameRows; ++row) {
    if (state.ChoiceIndex[size_t(row)] != position) continue;
    state.ChoiceCode = std::string(1, char(kMiniGameRowTable[row].Game));
    if (FConnect) FConnect->Send(23, 155, 0);
    return;
  }
}
