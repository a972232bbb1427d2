// The join-war window: the battles of the map kept current while it is
// shown, and the checks before each battle request.
#include "features/guild/join_war_form.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "actors/base_player.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/players_array.h"
#include "battle/flow/fight_manage.h"
#include "data/attribute_codes.h"
#include "data/npc_table.h"
#include "features/guild/castle_manage.h"
#include "features/guild/guild_manage.h"
#include "features/guild/summon_mercenary_form.h"
#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/constant_tables.h"
#include "world/actor_set.h"

// Null until a window is created; the destructor sets it back to null, and the 39/74 handler tests
// it before use.
TOq_JoinWarForm* JoinWarForm = nullptr;

namespace {

constexpr uint32_t kJoinWarWhite = 0xFFFFFF;
// Row buttons, icons and texts are all placed with this step, so a change moves the whole row
// together.
constexpr int32_t kJoinWarRowStep = 26;
constexpr int32_t kJoinWarRefusalMs = 2000;
// Bounds both the summoned records that are listed and the numbers accepted from an entry's text,
// so the two always agree.
constexpr int32_t kJoinWarMaxRecord = 150;
constexpr size_t kMercenaryPrefix = 12;  // "OrgMercenary"

const THuman* JoinWarLocal() {
  return LocalPlayer;
}

// The first busy state of a character the join checks name; nullptr when
// free. Collecting and mining are the tool action and the gathering.
bool JoinWarBath(const THuman& h) {
  return h.Bathing != 0;
}

// Shows at most one message, for the first state that applies, and answers true when the caller
// has to stop. The comma expression shows the message and then yields true.
bool JoinWarGatherRefusal(const THuman& h) {
  if (h.Fishing != 0) return ShowTimedMessage("Fishing now", kJoinWarRefusalMs), true;
  if (h.ToolAction != 0) return ShowTimedMessage("Collecting now", kJoinWarRefusalMs), true;
  if (h.Gathering != 0) return ShowTimedMessage("Mining now", kJoinWarRefusalMs), true;
  return false;
}

// Without HumManage all slots are searched; with it, the highest slot is still capped so that the
// loops stay inside the slot range.
int32_t JoinWarHighestSlot() {
  return HumManage ? std::min(HumManage->HighestSlot, kMaxPlayerSlot) : kMaxPlayerSlot;
}

// Slots count from 1, so a result of 0 or less means that the player is not here.
TPlayers* JoinWarPlayerById(uint32_t Id) {
  const int32_t slot = PlayerSlotById(Id);
  return slot > 0 ? PlayerInSlot(slot) : nullptr;
}

// The id a player's battle is asked by: its team leader's while it is in a
// team.
uint32_t JoinWarTargetOf(const TBasePlayer& Player) {
  return Player.TeamRole != 0 ? Player.TeamLeaderId : Player.CharId;
}

// Player entries are plain decimal ids, so any other character marks an entry of another sort. Ten
// digits fit in 64 bits, which lets the range test work: 4294967295 passes and 4294967296 is
// refused.
bool JoinWarParseId(const std::string& Entry, uint32_t& Id) {
  if (Entry.empty() || Entry.size() > 10) return false;
  uint64_t v = 0;
  for (const char c : Entry) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + uint64_t(c - '0');
  }
  if (v > 0xFFFFFFFFull) return false;
  Id = uint32_t(v);
  return true;
}

bool JoinWarInCastleWar() {
  return TCastleManage::InCastleWar();
}

void JoinWarText16(int32_t X, int32_t Y, int32_t Style, const std::string& Text) {
  Tju_Chinese::DrawText(X, Y, Style, kJoinWarWhite, 0, 8 * int32_t(Text.size()), 12, Text);
}

// A picture that was not found has a negative index and is skipped, so callers can pass the result
// of IndexOfName directly.
void JoinWarDrawPic(int32_t Picture, int32_t X, int32_t Y) {
  if (PicDB && Picture >= 0) PicDB->Draw(Picture, X, Y, true, 0);
}

TFq_FixedButton* JoinWarRowButton(TOq_JoinWarForm& Form, const char* Picture, int32_t X,
                                  int32_t Row, void (TOq_JoinWarForm::*Click)(int32_t)) {
  // Row 1 lies at 26 + 60 = 86, the height at which the constructor also puts the siege buttons.
  // Row is captured by value, so the click reports the row the button was made for, and the
  // handler looks up which entry is there at that moment.
  TFq_FixedButton* b = NewActionButton(&Form, Picture, X, kJoinWarRowStep * Row + 60, 63, 17,
                                       [&Form, Click, Row] { (Form.*Click)(Row); });
  b->Tag = Row;
  b->Visible = false;
  return b;
}

}  // namespace

int32_t JoinWarSummonedLength() {
  if (!SummonMercenaryForm) return 0;
  return int32_t(std::min<size_t>(SummonMercenaryForm->SummonedCount, kJoinWarMaxRecord));
}

// Numbers count from 1. A number out of range or a null record gives an empty result; callers test
// Kind against 0 to see whether the mercenary is still there.
TJoinWarMercenary JoinWarMercenaryRecord(int32_t Number) {
  if (Number < 1 || Number > JoinWarSummonedLength()) return {};
  const TSummonedRec* e = SummonMercenaryForm->SummonedAt(Number);
  if (!e) return {};
  return {e->Kind, e->GuildId, e->Key, e->Index};
}

TOq_JoinWarForm::TOq_JoinWarForm() {
  ClassTag = "TOq_JoinWarForm";
  SetPicture("Form_WarJoin_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SmallCloseButton = NewActionButton(this, "Btn_Close_S_1", 401, 23, 17, 17, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_1", 169, 509, 88, 25, [this] { Hide(); });
  // Player and mercenary buttons of a row share the same places, so Paint must show at most one
  // pair per row. Index 0 of the arrays is left unused.
  for (int32_t s = 1; s <= kRows; ++s) {
    const size_t i = size_t(s);
    PlayerGuest[i] =
        JoinWarRowButton(*this, "Btn_RiGuest_2", 274, s, &TOq_JoinWarForm::PlayerGuestClick);
    PlayerJoin[i] =
        JoinWarRowButton(*this, "Btn_RiJoin_2", 338, s, &TOq_JoinWarForm::PlayerJoinClick);
    MercenaryGuest[i] =
        JoinWarRowButton(*this, "Btn_RiGuest_2", 274, s, &TOq_JoinWarForm::MercenaryGuestClick);
    MercenaryJoin[i] =
        JoinWarRowButton(*this, "Btn_RiJoin_2", 338, s, &TOq_JoinWarForm::MercenaryJoinClick);
  }
  SiegeGuest =
      NewActionButton(this, "Btn_RiGuest_2", 274, 86, 63, 17, [this] { SiegeGuestClick(); });
  SiegeJoin = NewActionButton(this, "Btn_RiJoin_2", 338, 86, 63, 17, [this] { SiegeJoinClick(); });
  SiegeGuest->Visible = SiegeJoin->Visible = false;
  PrevPageButton =
      NewActionButton(this, "Btn_ArrowL_11", 162, 478, 17, 17, [this] { PrevPageClick(); });
  NextPageButton =
      NewActionButton(this, "Btn_ArrowR_11", 246, 478, 17, 17, [this] { NextPageClick(); });
  // Figure 0 stands for the siege, and figures 1 and 2 for the mercenary kinds of the same number.
  // SiegeFiguresShown and DrawSiegeFigures depend on this numbering.
  for (int32_t n = 0; n < 3; ++n) {
    auto figure = std::make_unique<THuman>(kFigureIds + n);
    figure->Kind = n == 0 ? 34 : 33;
    figure->BattleState = 5;
    Figures[size_t(n)] = std::move(figure);
  }
  Visible = false;
}

TOq_JoinWarForm::~TOq_JoinWarForm() {
  // The global is cleared only if it still points to this window, so destroying one window does
  // not drop another.
  if (JoinWarForm == this) JoinWarForm = nullptr;
}

THuman* TOq_JoinWarForm::Figure(int32_t Number) const {
  return Number >= 0 && Number < 3 ? Figures[size_t(Number)].get() : nullptr;
}

// Moves the figures without drawing them. The siege figure is updated only during an attack, and
// the mercenary figures only while at least one mercenary is summoned.
void TOq_JoinWarForm::UpdateSiegeFigures(uint16_t Map) {
  if (NpcAttackOn != 0) {
    THuman& siege = *Figures[0];
    if (Map == kSiegeScene) {
      siege.DestX = 523;
      siege.DestY = 366;
    }
    siege.Update();
  }
  if (JoinWarSummonedLength() == 0) return;
  // The mercenary figures' places by castle map; elsewhere they keep theirs.
  struct TPlaces {
    uint16_t Map;
    TPoint First, Second;
  };
  static constexpr TPlaces kPlaces[] = {{10065, {523, 366}, {590, 330}},
                                        {10066, {752, 588}, {824, 555}},
                                        {10068, {787, 571}, {866, 533}}};
  for (const TPlaces& p : kPlaces) {
    if (p.Map != Map) continue;
    Figures[1]->DestX = p.First.X;
    Figures[1]->DestY = p.First.Y;
    Figures[2]->DestX = p.Second.X;
    Figures[2]->DestY = p.Second.Y;
  }
  Figures[1]->Update();
  Figures[2]->Update();
}

std::array<bool, 3> TOq_JoinWarForm::SiegeFiguresShown(uint16_t Map) const {
  std::array<bool, 3> shown{};
  // In battle, or outside a castle scene, no figure is shown.
  if (!LocalPlayer || LocalPlayer->InBattle() || !TCastleManage::IsCastleScene(Map)) return shown;
  shown[0] = NpcAttackOn != 0 && Map == kSiegeScene;
  if (JoinWarSummonedLength() == 0 || !SummonMercenaryForm) return shown;
  for (int32_t n = 1; n <= kJoinWarMaxRecord; ++n) {
    const TSummonedRec* e = SummonMercenaryForm->SummonedAt(n);
    // One record of a kind is enough to show its figure, however many are summoned: records of
    // kinds 2, 2 and 2 light figure 2 alone.
    if (e && (e->Kind == 1 || e->Kind == 2)) shown[e->Kind] = true;
  }
  return shown;
}

void TOq_JoinWarForm::DrawSiegeFigures(uint16_t Map) {
  const std::array<bool, 3> shown = SiegeFiguresShown(Map);
  for (size_t n = 0; n < 3; ++n)
    if (shown[n]) figure::Draw(*Figures[n], 1, 1, 255, 0);
}

// Three containers are kept in step: entries_ holds the display order, entrySet_ rejects
// duplicates, and listedIds_ holds the numeric ids for SyncPlayerEntries. Adding a listed entry
// again changes nothing, so the sync methods may repeat it on every paint.
void TOq_JoinWarForm::Add(const std::string& Entry) {
  if (!entrySet_.insert(Entry).second) return;
  entries_.push_back(Entry);
  if (uint32_t id = 0; JoinWarParseId(Entry, id)) listedIds_.insert(id);
}

// Leaves MercenaryEntryCount alone, so whoever removes a mercenary entry has to lower it too.
// Entry must not refer to a string inside entries_, because it is read again after the erase.
void TOq_JoinWarForm::Remove(const std::string& Entry) {
  if (entrySet_.erase(Entry) == 0) return;
  entries_.erase(std::find(entries_.begin(), entries_.end(), Entry));
  if (uint32_t id = 0; JoinWarParseId(Entry, id)) listedIds_.erase(id);
}

void TOq_JoinWarForm::RemoveMercenaryEntry(size_t Number) {
  const std::string entry = kMercenaryEntry + std::to_string(Number);
  // The count falls only if the entry was really listed, so a repeated call cannot lower it twice.
  if (entries_.empty() || entrySet_.count(entry) == 0) return;
  Remove(entry);
  --MercenaryEntryCount;
}

void TOq_JoinWarForm::RemoveAt(size_t Position) {
  if (Position >= entries_.size()) return;
  // The copy is needed: Remove erases the string in entries_ and then still parses its argument
  // for the id.
  Remove(std::string(entries_[Position]));
}

void TOq_JoinWarForm::ClearEntries() {
  entries_.clear();
  entrySet_.clear();
  listedIds_.clear();
}

// Rows and pages count from 1, positions from 0. Row 2 of page 3 is position 2 * kRows + 1; a page
// below 1 is treated as page 1.
size_t TOq_JoinWarForm::PositionOfRow(int32_t Row) const {
  return size_t(kRows) * size_t(std::max(Page - 1, 0)) + size_t(Row - 1);
}

// The pointer leads into entries_ and holds only until the list changes. A row beyond the end
// gives null, which the click methods treat as nothing to do.
const std::string* TOq_JoinWarForm::EntryOfRow(int32_t Row) const {
  if (Row < 1 || Row > kRows) return nullptr;
  const size_t at = PositionOfRow(Row);
  return at < entries_.size() ? &entries_[at] : nullptr;
}

// Returns 0 for anything but a mercenary entry. The prefix is compared without regard to case:
// "OrgMercenary12" gives 12, while the bare prefix and "OrgMercenary151" both give 0.
int32_t TOq_JoinWarForm::MercenaryNumberOf(int32_t Position) const {
  if (Position < 0 || size_t(Position) >= entries_.size()) return 0;
  const std::string& e = entries_[size_t(Position)];
  if (e.size() < kMercenaryPrefix) return 0;
  for (size_t i = 0; i < kMercenaryPrefix; ++i) {
    const char a = e[i], b = kMercenaryEntry[i];
    if (std::tolower(static_cast<unsigned char>(a)) != std::tolower(static_cast<unsigned char>(b)))
      return 0;
  }
  // Only record numbers the summoned list can hold are taken.
  int32_t n = 0;
  for (size_t i = kMercenaryPrefix; i < e.size(); ++i) {
    if (e[i] < '0' || e[i] > '9') return 0;
    n = n * 10 + (e[i] - '0');
    // Tested after each digit, so a long run of digits stops here before n could overflow.
    if (n > kJoinWarMaxRecord) return 0;
  }
  return n;
}

// Rounds up, and an empty list still has one page. kRows entries make one page, and one more makes
// two.
int32_t TOq_JoinWarForm::PageCount() const {
  const int32_t count = int32_t(entries_.size());
  return std::max(1, count / kRows + (count % kRows != 0 ? 1 : 0));
}

void TOq_JoinWarForm::HideRowButtons() {
  for (int32_t s = 1; s <= kRows; ++s) {
    const size_t i = size_t(s);
    PlayerGuest[i]->Visible = PlayerJoin[i]->Visible = false;
    MercenaryGuest[i]->Visible = MercenaryJoin[i]->Visible = false;
  }
}

void TOq_JoinWarForm::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

void TOq_JoinWarForm::Show() {
  // While the local player has a battle role the window does not open, and the old list is left as
  // it was.
  if (LocalPlayer && LocalPlayer->BattleRole != 0) return;
  ClearEntries();
  if (NpcAttackOn != 0) Add(kSiegeEntry);
  if (CastleManage && CastleManage->WarActive && LocalPlayer &&
      TCastleManage::IsCastleScene(LocalPlayer->SceneNumber)) {
    // Entries name a mercenary by its record number, so the list is compacted before the numbers
    // are taken; compacting afterwards could leave names that point at other records.
    if (SummonMercenaryForm) SummonMercenaryForm->CompactSummoned();
    for (int32_t n = 1; n <= JoinWarSummonedLength(); ++n) {
      Add(kMercenaryEntry + std::to_string(n));
      ++MercenaryEntryCount;
    }
  }
  const int32_t highest = JoinWarHighestSlot();
  for (int32_t slot = 1; slot <= highest; ++slot) {
    const TPlayers* p = PlayerInSlot(slot);
    // SyncPlayerEntries uses the same test on states 0 and 4. If the two differed, the first paint
    // would add or drop players against the list built here.
    if (p && p->BattleState != 0 && p->BattleState != 4) Add(std::to_string(p->CharId));
  }
  Page = 1;
  HideRowButtons();
  SiegeGuest->Visible = SiegeJoin->Visible = false;
  TFq_FixedForm::Show();
}

// Show lists the siege without looking at the scene; this call takes it out again on other scenes
// before the rows are drawn. When nothing has changed, Add and Remove have no effect.
void TOq_JoinWarForm::SyncSiegeEntry() {
  if (NpcAttackOn != 0 && LocalPlayer && LocalPlayer->SceneNumber == kSiegeScene)
    Add(kSiegeEntry);
  else
    Remove(kSiegeEntry);
}

void TOq_JoinWarForm::SyncMercenaryEntries() {
  for (int32_t n = 1; n <= JoinWarSummonedLength(); ++n) {
    const std::string name = kMercenaryEntry + std::to_string(n);
    // Skipping listed names keeps MercenaryEntryCount from rising on every paint for the same
    // mercenary.
    if (Has(name)) continue;
    Add(name);
    ++MercenaryEntryCount;
  }
  if (MercenaryEntryCount <= 0) return;
  const int32_t bound = MercenaryEntryCount;
  for (int32_t i = 0; i < bound && size_t(i) < entries_.size(); ++i) {
    const int32_t n = MercenaryNumberOf(i);
    if (n == 0) {
      MercenaryEntryCount = i;
      return;
    }
    if (JoinWarMercenaryRecord(n).Kind != 0) continue;
    Remove(kMercenaryEntry + std::to_string(n));
    if (--MercenaryEntryCount < 1) return;
  }
}

// Compares the players in the slots with listedIds_, so no text is built for those whose state has
// not changed. Players who have left their slot are not met here; Paint drops their entries when
// the lookup fails.
void TOq_JoinWarForm::SyncPlayerEntries() {
  const int32_t highest = JoinWarHighestSlot();
  for (int32_t slot = 1; slot <= highest; ++slot) {
    const TPlayers* p = PlayerInSlot(slot);
    if (!p) continue;
    const bool listed = listedIds_.count(p->CharId) != 0;
    if (p->BattleState != 0 && p->BattleState != 4) {
      if (!listed) Add(std::to_string(p->CharId));
    } else if (listed) {
      // A finished battle also ends its watched mark, so the player's next battle starts with the
      // plain icon.
      WatchMarkers.erase(p->CharId);
      Remove(std::to_string(p->CharId));
    }
  }
}

// The lists are synced before anything is drawn, so the page count and the rows below work from
// current entries.
void TOq_JoinWarForm::Paint() {
  SyncSiegeEntry();
  SyncMercenaryEntries();
  SyncPlayerEntries();
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  if (entries_.empty())
    PrevPageButton->Visible = NextPageButton->Visible = false;
  else
    DrawPageNumbers();
  if (HumManage) JoinWarText16(at.X + 109, at.Y + 52, 2, HumManage->MapName);
  for (int32_t s = 1; s <= kRows; ++s) {
    const size_t i = size_t(s);
    PlayerGuest[i]->Visible = PlayerJoin[i]->Visible = false;
    MercenaryGuest[i]->Visible = MercenaryJoin[i]->Visible = false;
    const size_t position = PositionOfRow(s);
    if (position >= entries_.size()) continue;
    const std::string entry = entries_[position];
    if (entry == kSiegeEntry) {
      SiegeGuest->Visible = SiegeJoin->Visible = false;
      if (NpcAttackOn != 0)
        DrawSiegeRow();
      else
        RemoveAt(position);
      continue;
    }
    if (const int32_t n = MercenaryNumberOf(int32_t(position)); n >= 1) {
      if (JoinWarMercenaryRecord(n).Kind != 0) {
        DrawMercenaryRow(s, n);
      } else {
        RemoveAt(position);
        // RemoveAt does not touch the mercenary count, so it is lowered here.
        --MercenaryEntryCount;
      }
      continue;
    }
    PlayerGuest[i]->Visible = true;
    // During a castle war the join button is hidden and just watching is offered; mercenary and
    // siege rows follow the same rule.
    PlayerJoin[i]->Visible = !JoinWarInCastleWar();
    uint32_t id = 0;
    const TPlayers* p = JoinWarParseId(entry, id) ? JoinWarPlayerById(id) : nullptr;
    if (!p) {
      // The player has left the slots. Removing the entry moves all later ones up by one, so the
      // loop stops and the next paint fills the remaining rows from the new positions.
      RemoveAt(position);
      PlayerGuest[i]->Visible = PlayerJoin[i]->Visible = false;
      break;
    }
    DrawPlayerRow(s, *p);
  }
}

void TOq_JoinWarForm::DrawRowTexts(int32_t Row, const std::string& Name, int32_t Number) {
  const TPoint at = AbsolutePos();
  const int32_t d = kJoinWarRowStep * (Row - 1);
  if (!Name.empty()) JoinWarText16(at.X + 100, at.Y + 87 + d, 0, Name);
  char number[16];
  // Pads to two places, so 7 becomes " 7" and lines up with two-digit numbers.
  std::snprintf(number, sizeof number, "%2d", Number);
  const std::string text = number;
  Tju_Chinese::DrawText12(at.X + 51, at.Y + 92 + d, 2, kJoinWarWhite, 0, 8 * int32_t(text.size()),
                          12, text);
}

void TOq_JoinWarForm::DrawPlayerRow(int32_t Row, const TPlayers& Player) {
  if (!PicDB) return;
  const TPoint at = AbsolutePos();
  const int32_t d = kJoinWarRowStep * (Row - 1);
  const bool watched = WatchMarkers.count(Player.CharId) != 0;
  // The second icon marks a player whose battle was asked to be watched from this window;
  // PlayerGuestClick sets the mark.
  JoinWarDrawPic(PicDB->IndexOfName(watched ? "Icon_Smoke_2" : "Icon_Smoke_1"), at.X + 30,
                 at.Y + 84 + d);
  if (Player.EnsignIndex != -1 && OrganManage && OrganManage->HasEnsign(Player.EnsignIndex))
    if (const TOrgEnsignRec* e = OrganManage->EnsignAt(Player.EnsignIndex))
      DrawEnsign(e->Picture, at.X + 64, at.Y + 83 + d);
  DrawRowTexts(Row, Player.Name, Player.BattleWord);
  JoinWarDrawPic(PicDB->IndexOfName("Main_Word_Lv"), at.X + 200, at.Y + 88 + d);
  const int32_t digits = PicDB->IndexOfName("Num_White3_1");
  if (digits >= 0) {
    const int32_t w = PicDB->PicWidth(digits);
    // The picture is a column of ten digits, so digit g is the band that starts at g * h.
    const int32_t h = PicDB->PicHeight(digits) / 10;
    const std::string level = std::to_string(uint8_t(Player.GetAttribute(attr::kLevel)));
    for (size_t k = 1; k <= level.size() && w > 0 && h > 0; ++k) {
      const int32_t g = level[k - 1] - '0';
      // Digits step by one pixel less than their width, so neighbours overlap by a pixel. With a
      // width of 8, level 47 draws its 4 at 205 + 2 * 7 = 219 and its 7 at 226.
      PicDB->DrawRect(digits, at.X + 205 + int32_t(k + 1) * (w - 1), at.Y + 88 + d,
                      TRect{0, g * h, w, g * h + h}, true, 0);
    }
  }
}

void TOq_JoinWarForm::DrawMercenaryRow(int32_t Row, int32_t Number) {
  const size_t i = size_t(Row);
  MercenaryGuest[i]->Visible = true;
  MercenaryJoin[i]->Visible = !JoinWarInCastleWar();
  // The buttons are set before this test, so the row can still be clicked when there are no
  // pictures.
  if (!PicDB) return;
  const TJoinWarMercenary m = JoinWarMercenaryRecord(Number);
  const TPoint at = AbsolutePos();
  const int32_t d = kJoinWarRowStep * (Row - 1);
  JoinWarDrawPic(PicDB->IndexOfName("Icon_Smoke_1"), at.X + 30, at.Y + 84 + d);
  if (OrganManage) {
    // A mercenary record carries a guild id, not an ensign index as players do, so the index is
    // looked up first; -1 means that the guild has none.
    const int32_t ensign = OrganManage->IndexOfEnsign(uint32_t(m.GuildId));
    if (ensign != -1 && OrganManage->HasEnsign(ensign))
      if (const TOrgEnsignRec* e = OrganManage->EnsignAt(ensign))
        DrawEnsign(e->Picture, at.X + 64, at.Y + 83 + d);
  }
  std::string name;
  if ((m.Kind == 1 || m.Kind == 2) && NpcTable)
    name = NpcTable->GetName(MercenaryNpcIds.At(m.Kind));
  DrawRowTexts(Row, name, m.Key);
}

void TOq_JoinWarForm::DrawSiegeRow() {
  SiegeGuest->Visible = true;
  SiegeJoin->Visible = !JoinWarInCastleWar();
  if (PicDB) {
    const TPoint at = AbsolutePos();
    JoinWarDrawPic(PicDB->IndexOfName("Icon_Smoke_1"), at.X + 30, at.Y + 84);
  }
  DrawRowTexts(1, "Siege", 1);
}

void TOq_JoinWarForm::DrawPageNumbers() {
  const int32_t pages = PageCount();
  // Entries may have gone since the last paint, so a page past the end falls back to the last one
  // before the rows are computed.
  if (Page > pages) Page = pages;
  PrevPageButton->Visible = NextPageButton->Visible = true;
  if (!PicDB) return;
  const int32_t pic = PicDB->IndexOfName("Num_MainInfo");
  if (pic < 0) return;
  const int32_t w = PicDB->PicWidth(pic);
  // The strip is divided into 11 bands of equal height, with digit g in band g.
  const int32_t h = PicDB->PicHeight(pic) / 11;
  if (w <= 0 || h <= 0) return;
  const int32_t height = PicDB->PicHeight(pic);
  const TPoint at = AbsolutePos();
  const int32_t y = at.Y + 482;
  // A glyph band beyond the strip's end (the separator of an 11-glyph
  // strip) draws nothing.
  const auto glyph = [&](int32_t g, int32_t x) {
    if ((g + 1) * h > height) return;
    PicDB->DrawRect(pic, x, y, TRect{0, g * h, w, g * h + h}, true, 0);
  };
  const auto number = [&](const std::string& digits, int32_t x) {
    for (const char c : digits) {
      glyph(c - '0', x);
      x += w;
    }
  };
  const std::string page = std::to_string(Page);
  // The current page ends at 207 and grows to the left, while the total starts after the
  // separator. With glyphs 6 wide, page 12 starts at 195 and the total at 214.
  number(page, at.X + 207 - int32_t(page.size()) * w);
  glyph(11, at.X + 208);
  number(std::to_string(pages), at.X + 208 + w);
}

void TOq_JoinWarForm::PrevPageClick() {
  if (Page >= 2) --Page;
}

void TOq_JoinWarForm::NextPageClick() {
  // Turns only if the next page has at least one entry, so a last page that is exactly full stays
  // put. The product is taken in 64 bits.
  if (int64_t(kRows) * Page < int64_t(entries_.size())) ++Page;
}

// The fields of FightManage are filled before Send, so they describe this battle by the time
// request 11/2 goes out.
void TOq_JoinWarForm::SendBattleRequest(uint8_t Kind, uint32_t Target, uint16_t Index) {
  if (FightManage) {
    FightManage->FRequestKind = Kind;
    FightManage->FTargetId = Target;
    FightManage->FTargetIndex = Index;
  }
  if (FConnect) FConnect->Send(11, 2, 0);
}

void TOq_JoinWarForm::PlayerGuestClick(int32_t Row) {
  const std::string* entry = EntryOfRow(Row);
  uint32_t id = 0;
  TPlayers* p = entry && JoinWarParseId(*entry, id) ? JoinWarPlayerById(id) : nullptr;
  const THuman* me = JoinWarLocal();
  // The row may be out of date when it is clicked; a player who has left or whose battle is over
  // ends the click without a message.
  if (!p || p->BattleState == 0 || !me) return;
  if (JoinWarBath(*p)) return ShowTimedMessage("Can't do, player in bath", kJoinWarRefusalMs);
  if (JoinWarBath(*me)) return ShowTimedMessage("Can't do in bath", kJoinWarRefusalMs);
  if (JoinWarGatherRefusal(*me)) return;
  LocalPlayer->WatchRequested = 1;
  // In a team the request names the leader, but the mark below is kept under the id of the clicked
  // player, because the rows are drawn by that id.
  SendBattleRequest(kWatchPlayer, JoinWarTargetOf(*p), 0);
  WatchMarkers.insert(p->CharId);
  Hide();
}

// Differs from watching in three ways: a busy player is refused, WatchRequested is not set and the
// row gets no mark.
void TOq_JoinWarForm::PlayerJoinClick(int32_t Row) {
  const std::string* entry = EntryOfRow(Row);
  uint32_t id = 0;
  TPlayers* p = entry && JoinWarParseId(*entry, id) ? JoinWarPlayerById(id) : nullptr;
  const THuman* me = JoinWarLocal();
  if (!p || p->BattleState == 0 || !me) return;
  if (JoinWarGatherRefusal(*me)) return;
  if (JoinWarBath(*p)) return ShowTimedMessage("Can't do, player in bath", kJoinWarRefusalMs);
  if (JoinWarBath(*me)) return ShowTimedMessage("Can't do in bath", kJoinWarRefusalMs);
  if (p->Busy != 0) return ShowTimedMessage("Unable to apply, player is busy", 1500);
  SendBattleRequest(kJoinPlayer, JoinWarTargetOf(*p), 0);
  Hide();
}

// Shared by the two mercenary clicks. A true answer also means that LocalPlayer is set, so
// MercenaryGuestClick can write to it without a test of its own.
bool TOq_JoinWarForm::CanActNow() {
  const THuman* me = JoinWarLocal();
  if (!me) return false;
  if (JoinWarBath(*me)) return ShowTimedMessage("Can't do in bath", kJoinWarRefusalMs), false;
  return !JoinWarGatherRefusal(*me);
}

void TOq_JoinWarForm::MercenaryGuestClick(int32_t Row) {
  if (!CanActNow()) return;
  const int32_t n = MercenaryNumberOf(int32_t(PositionOfRow(Row)));
  if (n == 0) return;
  const TJoinWarMercenary m = JoinWarMercenaryRecord(n);
  LocalPlayer->WatchRequested = 1;
  // A mercenary is addressed by the key and index of its record, where players are addressed by id
  // with index 0.
  SendBattleRequest(kWatchMercenary, m.Key, m.Index);
  Hide();
}

void TOq_JoinWarForm::MercenaryJoinClick(int32_t Row) {
  if (!CanActNow()) return;
  const int32_t n = MercenaryNumberOf(int32_t(PositionOfRow(Row)));
  if (n == 0) return;
  const TJoinWarMercenary m = JoinWarMercenaryRecord(n);
  SendBattleRequest(kJoinMercenary, m.Key, m.Index);
  Hide();
}

void TOq_JoinWarForm::SiegeGuestClick() {
  if (NpcAttackOn == 0) return;
  if (LocalPlayer) LocalPlayer->WatchRequested = 1;
  // The request kind alone names the siege, so the target is a fixed 1 and the index 0.
  SendBattleRequest(kWatchSiege, 1, 0);
  Hide();
}

void TOq_JoinWarForm::SiegeJoinClick() {
  if (NpcAttackOn == 0) return;
  SendBattleRequest(kJoinSiege, 1, 0);
  Hide();
}

// State 0 ends the attack, 1 turns it on silently, and 2 turns it on and also writes a chat line;
// other values change nothing. An open window picks the change up at its next paint through
// SyncSiegeEntry.
void TOq_JoinWarForm::RecvNpcAttack(uint8_t State) {
  if (State == 0) NpcAttackOn = 0;
  if (State == 1) NpcAttackOn = 1;
  if (State != 2) return;
  if (TalkMsgForm)
    TalkMsgForm->AddMessage(LocalPlayer ? LocalPlayer->CharId : 0,
                            "Monsters rallied near Castle to attack", 10, 255, 0);
  NpcAttackOn = 1;
}

void RegisterJoinWarMessages(net::Dispatcher& Handlers) {
  Handlers.on(
      39, 74,
      [](std::string_view p) {
        // The state is the second byte, so a shorter body is ignored.
        if (p.size() < 2 || !JoinWarForm) return;
        JoinWarForm->RecvNpcAttack(uint8_t(p[1]));
      },
      "guild");
}

void RegisterWindowClasses_joinWar(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TOq_JoinWarForm",
                      registration::WindowClass<TOq_JoinWarForm>("features/guild", {&JoinWarForm}));
}
