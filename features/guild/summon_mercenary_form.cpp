/*
 * Lets a guild member with the mercenary right call hired mercenaries into a castle battle, and
 * keeps the list of those already summoned. The server's battle data fills the three battle boxes
 * and sets BattleDataLoaded, without which entries are not clamped and no summon request or full
 * list is processed. A button click is checked against that data, packed into RequestBody and sent
 * as 70/13, whose builder reads the body back from the window. Separate replies add to, remove
 * from or replace the summoned list, which counts from 1 and is closed up after removals. Handlers
 * and builders reach the window through the global SummonMercenaryForm and do nothing while it is
 * null.
 */
#include "features/guild/summon_mercenary_form.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/guild/castle_manage.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/join_war_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/combo_box.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TSummonMercenaryForm* SummonMercenaryForm = nullptr;

namespace {

constexpr std::string_view kSummonOwner = "siege mercenaries";
constexpr uint32_t kSummonWhite = 0xFFFFFF;
constexpr int32_t kClosedBattleColour = 255;
constexpr int32_t kOpenBattleColour = 0xFFFF;
constexpr int32_t kSummonShortMs = 1'000;
constexpr int32_t kSummonLongMs = 1'500;

TFq_FixedButton* SummonButton(TFq_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y,
                              int32_t W, int32_t H) {
  auto* b = new TFq_FixedButton(Parent);
  b->SetPicture(Picture, X, Y, W, H, true, 0, 0, W, H);
  b->Focusable = false;
  return b;
}

// Takes one record off the reader: 2 + 1 + 4 + 1 bytes make the 8 of kWireSize. The reads are
// separate statements because their order is the wire order.
TSummonedRec ReadSummoned(net::Reader& R) {
  R.need(TSummonedRec::kWireSize);
  TSummonedRec rec;
  rec.Key = R.u16();
  rec.Kind = R.u8();
  rec.GuildId = R.i32();
  rec.Index = R.u8();
  return rec;
}

}  // namespace

// A member index of 0 counts as having no record of one's own, so the right is refused before
// GuildMembers is touched. It is also refused while the guild data or the local player is absent.
bool OwnMercenaryRight() {
  if (!OrganManage || !LocalPlayer) return false;
  const uint8_t own = OrganManage->OwnMemberIndex(LocalPlayer->CharId);
  return own != 0 && GuildMembers[own].Rights[7] != 0;
}

void ToggleSummonMercenaryForm() {
  if (!SummonMercenaryForm) return;
  if (SummonMercenaryForm->Visible)
    SummonMercenaryForm->Hide();
  else
    SummonMercenaryForm->Show();
}

TSummonMercenaryForm::TSummonMercenaryForm() {
  ClassTag = "TSummonMercenaryForm";
  SetPicture("Form_CallMerc", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, false, 0, 0, kWidth, kHeight);
  Visible = false;
  SmallCloseButton = SummonButton(this, "Btn_Close_S_1", 290, 23, 17, 17);
  CloseButton = SummonButton(this, "Btn_Close_1", 115, 158, 88, 25);
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton})
    b->OnLeftUp = [this] { Hide(); };
  // Each castle gets one row, 24 below the last, with a box and two buttons. Castle 2, for
  // example, has its box at y 107 and the buttons with tags 2 and 5; Summon turns the tag back
  // into kind and castle, so both must keep the same numbering.
  for (uint8_t castle = 1; castle <= kCastles; ++castle) {
    const int32_t a = 24 * (castle - 1);
    auto* box = new THv_ComboBox(this);
    box->SetPicture("panel45", 112, 83 + a, 35, 15, true, 0, 0, 20, 17);
    box->SetBorders(1, 1, 1, 1);
    box->SetArrowPicture("Btn_ComboBox_ArrowDn");
    box->SetupDropDown();
    box->SetColor(kSummonWhite);
    // The box accepts typing as well as picking from its list, which is why the entry is clamped
    // on change and checked again in Summon.
    box->ReadOnly = false;
    box->SetMaxLength(2);
    box->SetInputFilter(1);
    box->SetAlignment(0);
    box->OnChange = [this] { ClampBattleEntries(); };
    BattleBoxes[castle] = box;
    Buttons[castle] = SummonButton(this, "Btn_CallMerc_2", 180, 78 + a, 56, 21);
    Buttons[castle + kCastles] = SummonButton(this, "Btn_CallMerc_2", 241, 78 + a, 56, 21);
  }
  for (uint8_t tag = 1; tag <= 2 * kCastles; ++tag)
    Buttons[tag]->OnLeftUp = [this, tag] { Summon(tag); };
  ResetBattleData();
}

// The battle data is asked for only until it has arrived once, since 70/10 keeps it current
// afterwards. 39/23 goes out at each showing. Without a connection the window still opens, with
// whatever it already holds.
void TSummonMercenaryForm::Show() {
  if (FConnect) {
    if (!BattleDataLoaded) FConnect->Send(70, 12, 0);
    FConnect->Send(39, 23, 0);
  }
  TFq_FixedForm::Show();
}

void TSummonMercenaryForm::Paint() {
  TFq_FixedForm::Paint();
  if (!OrganManage) return;
  const TPoint at = AbsolutePos();
  // The counts of kinds 1 and 2 land at x 213 and 280, above the two button columns that start at
  // 180 and 241.
  for (int32_t k = 1; k <= 2; ++k)
    Tju_Chinese::DrawText(at.X + 67 * k + 146, at.Y + 54, 0, kSummonWhite, 0, 40, 16,
                          std::to_string(OrganManage->MercenaryCounts[size_t(k)]));
}

// The normal pass paints the children first; any box with an open list is then painted a second
// time so that its list ends up on top.
void TSummonMercenaryForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedForm::PaintTree(Device);
  if (!Visible) return;
  // An open list lies over the boxes and buttons below it.
  for (uint8_t castle = 1; castle <= kCastles; ++castle)
    if (BattleBoxes[castle]->List->Visible) BattleBoxes[castle]->PaintTree(Device);
}

void TSummonMercenaryForm::ResetBattleData() {
  BattleDataLoaded = false;
  CastleCount = 0;
  BattleCounts.fill(0);
  for (auto& flags : BattleOpen)
    flags.fill(false);
}

// The four-character cap keeps the sum at 9999 or less, so it cannot overflow. "12" gives 1, then
// 1 * 10 + 2 = 12; "1a" and an empty text give -1, which callers can tell apart from a typed 0.
int32_t TSummonMercenaryForm::BoxNumber(uint8_t Castle) const {
  const std::string& text = BattleBoxes[Castle]->Text;
  if (text.empty() || text.size() > 4) return -1;
  int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Goes over all the castles' boxes, as the handler is not told which one changed. A change event
// raised by SetText itself does no harm, because the corrected text settles: with 5 battles, 9
// becomes 5 and stays. With no battles, 5 becomes 0, and the next change empties it.
void TSummonMercenaryForm::ClampBattleEntries() {
  if (!BattleDataLoaded) return;
  const uint8_t castles = std::min<uint8_t>(CastleCount, kCastles);
  for (uint8_t castle = 1; castle <= castles; ++castle) {
    THv_ComboBox* box = BattleBoxes[castle];
    const int32_t value = BoxNumber(castle);
    if (value < 0) continue;
    if (value == 0)
      box->SetText("");
    else if (value > BattleCounts[castle])
      box->SetText(std::to_string(BattleCounts[castle]));
  }
}

// Tag 5 with 7 in its box gives kind 2, castle 2 and the body bytes 2, 2, 7. The castle is
// compared with CastleCount because the window has rows for three castles even when the server
// reports fewer.
void TSummonMercenaryForm::Summon(uint8_t Tag) {
  // Cleared before any check, so a refused click cannot leave an older body behind for the builder
  // to send.
  RequestBody.clear();
  if (!BattleDataLoaded || !OwnMercenaryRight() || Tag < 1 || Tag > 2 * kCastles) return;
  const uint8_t kind = Tag <= kCastles ? 1 : 2;
  const uint8_t castle = Tag <= kCastles ? Tag : uint8_t(Tag - kCastles);
  if (!OrganManage || OrganManage->MercenaryCounts[kind] == 0) {
    ShowTimedMessage("Not enough mercs", kSummonShortMs);
    return;
  }
  if (castle > CastleCount) return;
  const int32_t battle = BoxNumber(castle);
  if (battle <= 0) {
    ShowTimedMessage("Select fight or enter no", kSummonShortMs);
    return;
  }
  // BattleCounts is a byte, so a number that passes this test also fits the single byte it gets in
  // the request.
  if (battle > BattleCounts[castle]) {
    ShowTimedMessage(std::string("Enter (Choose) ") + "1" + "to" +
                         std::to_string(BattleCounts[castle]) + "'s fight no.",
                     kSummonLongMs);
    return;
  }
  RequestBody = {char(kind), char(castle), char(battle)};
  if (FConnect) FConnect->Send(70, 13, 0);
  // The body lives only for the length of Send, so the 70/13 builder has to read it within that
  // call. Later it would find it empty and add nothing.
  RequestBody.clear();
}

// --- The summoned list ---------------------------------------------------------------------

void TSummonMercenaryForm::SetListLimit(uint8_t Castle) {
  SummonedCount = 0;
  Mercenaries.fill(TSummonedRec{});
  SummonedLimit = kMaxEntries;
  if (BattleDataLoaded && Castle >= 1 && Castle <= std::min<uint8_t>(CastleCount, kCastles))
    SummonedLimit = uint16_t(BattleCounts[Castle] * kPerBattle);
}

// Puts the record in the first slot that is not in use, so gaps are filled before the list grows.
// A slot with only some fields set counts as free and is overwritten. When every slot up to the
// limit is taken, the record is dropped without notice.
void TSummonMercenaryForm::AddSummoned(const TSummonedRec& Rec) {
  // A limit above the list's size still ends at its last record.
  const size_t last = std::min<size_t>(SummonedLimit, kMaxEntries);
  for (size_t n = 1; n <= last; ++n) {
    if (Mercenaries[n].InUse()) continue;
    Mercenaries[n] = Rec;
    SummonedCount = std::max<uint16_t>(SummonedCount, uint16_t(n));
    return;
  }
}

// Clears the first record equal in all four fields and leaves a gap. The join-war window is told
// the slot number, which is right only until the list is closed up, so callers compact after
// removing and not before.
void TSummonMercenaryForm::RemoveSummoned(const TSummonedRec& Rec) {
  for (size_t n = 1; n <= SummonedCount; ++n) {
    if (!(Mercenaries[n] == Rec)) continue;
    Mercenaries[n] = TSummonedRec{};
    if (JoinWarForm) JoinWarForm->RemoveMercenaryEntry(n);
    return;
  }
}

// Pulls the next filled record into each gap, which keeps the order: A, gap, B, C becomes A, B, C,
// gap, and the count drops from 4 to 3.
uint16_t TSummonMercenaryForm::CompactSummoned() {
  const size_t used = std::min<size_t>(SummonedCount, kMaxEntries);
  for (size_t n = 1; n <= used; ++n) {
    if (!Mercenaries[n].Empty()) continue;
    for (size_t m = n + 1; m <= used; ++m) {
      if (Mercenaries[m].Empty()) continue;
      Mercenaries[n] = Mercenaries[m];
      Mercenaries[m] = TSummonedRec{};
      break;
    }
  }
  uint16_t inUse = 0;
  for (size_t n = 1; n <= used; ++n)
    if (Mercenaries[n].InUse()) ++inUse;
  SummonedCount = inUse;
  return SummonedCount;
}

// Searches all 150 slots and not just SummonedCount, so gaps do not matter. Keys are 16 bits wide,
// so a negative Id or one above 65535 never matches. The two outputs are left untouched when
// nothing is found.
bool TSummonMercenaryForm::FindMercenary(int32_t Id, uint32_t& FoundId, uint8_t& FoundIndex) const {
  for (size_t n = 1; n <= kMaxEntries; ++n) {
    const TSummonedRec& rec = Mercenaries[n];
    if (rec.Empty() || rec.Key != Id) continue;
    FoundId = rec.Key;
    FoundIndex = rec.Index;
    return true;
  }
  return false;
}

// --- Replies -------------------------------------------------------------------------------

void TSummonMercenaryForm::ColourBattle(uint8_t Castle, uint8_t Battle) {
  BattleBoxes[Castle]->List->SetLineColor(
      Battle - 1, BattleOpen[Castle][Battle] ? kOpenBattleColour : kClosedBattleColour);
}

void TSummonMercenaryForm::RecvBattleData(std::string_view Payload) {
  ResetBattleData();
  net::Reader r(Payload);
  CastleCount = r.u8();
  // CastleCount keeps the server's figure, but the arrays and boxes hold three castles; data for
  // further ones stays unread in the payload.
  const uint8_t castles = std::min<uint8_t>(CastleCount, kCastles);
  for (uint8_t castle = 1; castle <= castles; ++castle) {
    BattleCounts[castle] = r.u8();
    // The counter is wider than the count on purpose: with 255 battles an 8-bit one would wrap to
    // 0 and never end the loop.
    for (uint16_t b = 1; b <= BattleCounts[castle]; ++b)
      BattleOpen[castle][b] = r.u8() == 1;
  }
  for (uint8_t castle = 1; castle <= castles; ++castle) {
    THv_ComboBox* box = BattleBoxes[castle];
    box->ClearItems();
    for (uint16_t b = 1; b <= BattleCounts[castle]; ++b)
      box->AddItem(std::to_string(b));
    for (uint16_t b = 1; b <= BattleCounts[castle]; ++b)
      if (!BattleOpen[castle][b]) ColourBattle(castle, uint8_t(b));
  }
  // Set last, so a change event raised while the boxes are being filled returns early from
  // ClampBattleEntries instead of working on half-built data.
  BattleDataLoaded = true;
}

// Updates one battle's flag and line colour. Before the battle data there are no counts to check
// against, so the message is ignored; so is one whose scene belongs to no castle.
void TSummonMercenaryForm::RecvBattleState(std::string_view Payload) {
  if (!BattleDataLoaded) return;
  net::Reader r(Payload);
  r.need(4);
  const uint16_t scene = r.u16();
  const uint8_t state = r.u8();
  const uint8_t battle = r.u8();
  const int32_t castle = TCastleManage::CastleListOf(scene);
  if (castle == 0 || castle > CastleCount) return;
  if (battle < 1 || battle > BattleCounts[size_t(castle)]) return;
  BattleOpen[size_t(castle)][battle] = state == 1;
  ColourBattle(uint8_t(castle), battle);
}

void TSummonMercenaryForm::RecvSummonResult(std::string_view Payload) {
  net::Reader r(Payload);
  static constexpr const char* kTexts[] = {
      "Can't summon, battle is full",
      "Guild has not reached level to summon",
      "Can't summon, no space in battle",
      "Can't summon, max mercenaries",
      "Can't summon. Guild or Ally started battle",
      "Go to branch 1 for Guild War",
  };
  const uint8_t code = r.u8();
  // Codes count from 1, so code 3 shows the third text. Code 0 and codes past the table show
  // nothing.
  if (code >= 1 && code <= std::size(kTexts)) ShowTimedMessage(kTexts[code - 1], kSummonLongMs);
}

void TSummonMercenaryForm::RecvSummonedGone(std::string_view Payload) {
  net::Reader r(Payload);
  RemoveSummoned(ReadSummoned(r));
  CompactSummoned();
}

void TSummonMercenaryForm::RecvSummonedAdded(std::string_view Payload) {
  net::Reader r(Payload);
  AddSummoned(ReadSummoned(r));
}

void TSummonMercenaryForm::RecvSummonedList(std::string_view Payload) {
  if (!BattleDataLoaded) return;
  net::Reader r(Payload);
  const uint8_t castle = r.u8();
  // The old list is dropped before the count is looked at, so a reply with castle 0 or with no
  // records serves to empty it.
  SetListLimit(castle);
  if (castle == 0) return;
  r.need(4);
  const uint32_t count = r.u32();
  // A count whose low 16 bits are zero, such as 65536, is treated like an empty list.
  if (castle > std::min<uint8_t>(CastleCount, kCastles) || count == 0 || (count & 0xFFFF) == 0)
    return;
  // The count is the server's word; the body's end is the real bound.
  for (uint32_t i = 0; i < count && r.remaining() >= TSummonedRec::kWireSize; ++i)
    AddSummoned(ReadSummoned(r));
}

// Removes every record with this key, where RecvSummonedGone removes a single exact match.
// Compaction waits until the loop is over, as moving records during it would shift unvisited ones
// past n.
void TSummonMercenaryForm::RecvSummonedKeyGone(std::string_view Payload) {
  net::Reader r(Payload);
  r.need(2);
  const uint16_t key = r.u16();
  for (size_t n = 1; n <= SummonedCount; ++n)
    if (Mercenaries[n].Key == key) {
      const TSummonedRec rec = Mercenaries[n];
      RemoveSummoned(rec);
    }
  CompactSummoned();
}

void RegisterWindowClasses_summonMercenary(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSummonMercenaryForm", registration::WindowClass<TSummonMercenaryForm>(
                                                  "features/guild", {&SummonMercenaryForm}));
}

void RegisterSummonMercenaryMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  const auto route = [&Handlers](uint8_t Minor,
                                 void (TSummonMercenaryForm::*Handler)(std::string_view)) {
    // The window is looked up when a message arrives, not at registration, so routes can be set up
    // before it exists. The member pointer is captured by value because it must outlive the call
    // to route.
    Handlers.on(
        70, Minor,
        [Handler](std::string_view Payload) {
          if (SummonMercenaryForm) (SummonMercenaryForm->*Handler)(Payload);
        },
        kSummonOwner);
  };
  route(9, &TSummonMercenaryForm::RecvBattleData);
  route(10, &TSummonMercenaryForm::RecvBattleState);
  route(12, &TSummonMercenaryForm::RecvSummonResult);
  route(13, &TSummonMercenaryForm::RecvSummonedGone);
  route(14, &TSummonMercenaryForm::RecvSummonedAdded);
  route(15, &TSummonMercenaryForm::RecvSummonedList);
  route(16, &TSummonMercenaryForm::RecvSummonedKeyGone);
  Builders.on(
      70, 12, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(70, 12).take()); },
      kSummonOwner);
  Builders.on(
      70, 13,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!SummonMercenaryForm || SummonMercenaryForm->RequestBody.empty()) return;
        out.add(net::Body(70, 13).bytes(SummonMercenaryForm->RequestBody).take());
      },
      kSummonOwner);
  Builders.on(
      39, 23, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(39, 23).take()); },
      kSummonOwner);
}
