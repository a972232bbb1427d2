/*
 * Runs the ranking window: its tabs, event sub-tabs, paging, and the requests that fill its lists.
 * OpenTab and SelectEventList set Kind and Page, then ApplyTabRule decides whether the stored rows
 * are enough or SendRanking must ask. The request's builder reads Kind and Page from the form, so
 * both must be set before sending. Replies reach the form as 84/2 through RevTop100, while 84/1
 * runs Show again. Closing the window keeps the stored rows; a changed server group or a
 * registered step clears them. The look-up buttons fill the detail window and share OpenRow with
 * it.
 */
#include "panels/top100_form.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "actors/human.h"
#include "features/housing/house_mail_forms.h"
#include "features/social/guild_battle_page.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/queues.h"
#include "panels/top100_detail.h"
#include "platform/display_globals.h"
#include "platform/registration.h"

TOq_Top100Form* Oq_Top100Form = nullptr;

namespace {

constexpr std::string_view kTopOwner = "rankings";

struct TabDef {
  const char* Picture;
  uint8_t Kind;
};
// Table order; the event tab carries the first cross-server kind.
constexpr TabDef kTabs[8] = {{"Btn_TopLV_1", kTopLevel},       {"Btn_TopGold_1", kTopGold},
                             {"Btn_TopPalmy_1", kTopCity},     {"Btn_TopPK_1", kTopPK},
                             {"Btn_TopIV_1", kTopEquip},       {"Btn_TopAR_1", kTopGuild},
                             {"Btn_TopFNPCIV_1", kTopPartner}, {"Btn_TopDEvent_1", kTopWar1}};

const char* BackgroundOf(uint8_t Kind) {
  switch (Kind) {
    case kTopEquip:
    case kTopPartner:
      return "Form_Top100_2";
    case kTopPK:
    case kTopGuild:
      return "Form_Top100_4";
    case kTopWar1:
    case kTopWar1 + 1:
    case kTopWar3:
      return "Form_Top100_3";
    default:
      return "Form_Top100_1";
  }
}

TFq_FixedButton* TopButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y,
                           int32_t W, int32_t H) {
  auto* button = NewPictureButton(Parent, Picture, X, Y, W, H);
  button->Focusable = false;
  return button;
}

// These kinds keep their rows in fixed stores where an empty name marks a gap, so RowHeld can tell
// which rows a page lacks. PK and event lists are vectors and follow the other branch of
// ApplyTabRule.
bool IsCached(uint8_t Kind) {
  return Kind == kTopLevel || Kind == kTopGold || Kind == kTopCity || Kind == kTopEquip ||
         Kind == kTopPartner || Kind == kTopGuild;
}

}  // namespace

// 0 for an unknown kind, which PageNext takes as a list without pages.
int32_t TopRowsPerPage(uint8_t Kind) {
  switch (Kind) {
    case kTopLevel:
    case kTopGold:
    case kTopPK:
    case kTopCity:
      return 13;
    case kTopEquip:
    case kTopPartner:
    case kTopWar1:
    case kTopWar1 + 1:
    case kTopWar3:
      return 12;
    case kTopGuild:
      return 10;
    default:
      return 0;
  }
}

std::string TopServerLabel(std::string_view ServerName) {
  // Both brackets must appear for the name to be cut at the opening one, at 10 bytes at most:
  // "Alpha(1)" gives "Alpha". Any other name comes out exactly 8 bytes long, so "Beta" gains four
  // spaces.
  const size_t open = ServerName.find('(');
  if (open != std::string_view::npos && ServerName.find(')') != std::string_view::npos)
    return std::string(ServerName.substr(0, std::min<size_t>(open, 10)));
  std::string label(ServerName.substr(0, 8));
  label.resize(8, ' ');
  return label;
}

std::string TopRankText(int64_t Number) {
  char digits[24];
  // Padding to three digits keeps the labels equally long: 7 gives "Rank  7 " and 100 gives
  // "Rank100 ".
  std::snprintf(digits, sizeof digits, "%3lld", static_cast<long long>(Number));
  return std::string("Rank") + digits + " ";
}

TOq_Top100Form::TOq_Top100Form() {
  ClassTag = "TOq_Top100Form";
  SetPicture("Form_Top100_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  for (size_t i = 0; i < Tabs.size(); ++i) {
    Tabs[i] = TopButton(this, kTabs[i].Picture, 20 + 48 * int32_t(i), 40, 46, 24);
    const uint8_t kind = kTabs[i].Kind;
    Tabs[i]->OnLeftUp = [this, kind] { OpenTab(kind); };
  }
  // Sub-tab 3 is the left-most.
  for (int32_t i = 0; i < 3; ++i) {
    const auto list = uint8_t(i + 1);
    EventTabs[size_t(i)] =
        TopButton(this, "Btn_TopDPK_" + std::to_string(list), 30 + 120 * (2 - i), 76, 110, 24);
    EventTabs[size_t(i)]->Tag = list;
    EventTabs[size_t(i)]->OnLeftUp = [this, list] { SelectEventList(list); };
    EventTabs[size_t(i)]->Visible = false;
  }
  for (TFq_FixedButton* close : {TopButton(this, "Btn_Close_1", 167, 505, 88, 25),
                                 TopButton(this, "Btn_Close_s_1", kWidth - 25, 8, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { CloseClick(); };
  }
  PriorButton = TopButton(this, "Btn_ArrowL_11", 160, 450, 17, 17);
  PriorButton->OnLeftUp = [this] { PagePrior(); };
  NextButton = TopButton(this, "Btn_ArrowR_11", 250, 450, 17, 17);
  NextButton->OnLeftUp = [this] { PageNext(); };
  for (int32_t m = 1; m <= 12; ++m) {
    LookUps[size_t(m)] = TopButton(this, "Btn_LookUp", 350, 110 + 26 * m, 40, 20);
    LookUps[size_t(m)]->Tag = m;
    LookUps[size_t(m)]->SetHint("Check eq");
    LookUps[size_t(m)]->OnLeftUp = [this, m] { LookUpClick(m); };
  }
  // Has to come after the buttons are made, since it writes to the arrows and the twelve look-up
  // buttons.
  HidePageControls();
  ClearAll();
  Visible = false;
}

TOq_Top100Form::~TOq_Top100Form() {
  if (Oq_Top100Form == this) Oq_Top100Form = nullptr;
}

// Emptied names make RowHeld report the fixed rows as missing, and zeroed own ranks count as
// unknown, so a cached tab opened next asks the server again.
void TOq_Top100Form::ClearAll() {
  for (auto* store : {&Levels})
    std::fill(store->begin(), store->end(), TTopLevelRec{});
  std::fill(Golds.begin(), Golds.end(), TTopGoldRec{});
  std::fill(Cities.begin(), Cities.end(), TTopScoreRec{});
  std::fill(Equips.begin(), Equips.end(), TTopScoreRec{});
  std::fill(Partners.begin(), Partners.end(), TTopPartnerRec{});
  std::fill(Guilds.begin(), Guilds.end(), TTopGuildRec{});
  PKs.clear();
  for (auto& list : Wars)
    list.clear();
  LevelCount = GoldCount = EquipCount = PartnerCount = 0;
  CityCount = 0;
  PKCount = GuildCount = 0;
  WarCount = {};
  OwnLevel = OwnGold = OwnCity = OwnEquip = OwnPartner = OwnGuild = 0;
  OwnPKRank = 0;
}

// The list's length as used for paging. It is stored apart from the rows, so a count may cover
// rows that RowHeld does not find yet.
uint32_t TOq_Top100Form::CountOf(uint8_t ListKind) const {
  switch (ListKind) {
    case kTopLevel:
      return LevelCount;
    case kTopGold:
      return GoldCount;
    case kTopCity:
      return CityCount;
    case kTopPK:
      return PKCount;
    case kTopEquip:
      return EquipCount;
    case kTopPartner:
      return PartnerCount;
    case kTopGuild:
      return GuildCount;
    case kTopWar1:
    case kTopWar1 + 1:
    case kTopWar3:
      return WarCount[size_t(ListKind - kTopWar1)];
    default:
      return 0;
  }
}

// ApplyTabRule takes 0 as not yet known, except for the city list. PK and event kinds land in the
// default; the PK rank lives in OwnPKRank instead.
uint32_t TOq_Top100Form::OwnRankOf(uint8_t ListKind) const {
  switch (ListKind) {
    case kTopLevel:
      return OwnLevel;
    case kTopGold:
      return OwnGold;
    case kTopCity:
      return OwnCity;
    case kTopEquip:
      return OwnEquip;
    case kTopPartner:
      return OwnPartner;
    case kTopGuild:
      return OwnGuild;
    default:
      return 0;
  }
}

// Positions start at 1. The fixed stores use the position as index, so position 13 needs a size
// above 13 and a name there; the vectors hold position 13 once they have 13 entries.
bool TOq_Top100Form::RowHeld(uint8_t ListKind, int64_t Position) const {
  if (Position < 1) return false;
  const auto p = size_t(Position);
  const auto fixed = [p](const auto& store) { return p < store.size() && !store[p].Name.empty(); };
  switch (ListKind) {
    case kTopLevel:
      return fixed(Levels);
    case kTopGold:
      return fixed(Golds);
    case kTopCity:
      return fixed(Cities);
    case kTopEquip:
      return fixed(Equips);
    case kTopPartner:
      return fixed(Partners);
    case kTopGuild:
      return fixed(Guilds);
    case kTopPK:
      return p <= PKs.size();
    case kTopWar1:
    case kTopWar1 + 1:
    case kTopWar3:
      return p <= Wars[size_t(ListKind - kTopWar1)].size();
    default:
      return false;
  }
}

void TOq_Top100Form::SendRanking() {
  if (FConnect) FConnect->Send(84, 1, 0);
}

void TOq_Top100Form::HideDetail() {
  if (Oq_Top100Form_IV) Oq_Top100Form_IV->Hide();
}

void TOq_Top100Form::HidePageControls() {
  PriorButton->Visible = NextButton->Visible = false;
  for (int32_t m = 1; m <= 12; ++m)
    LookUps[size_t(m)]->Visible = false;
  RankShown.fill(false);
  WarShown.fill(false);
  JobIcons.fill(0);
}

void TOq_Top100Form::ResetRankLabels() {
  for (int32_t i = 1; i <= 13; ++i)
    RankLabels[size_t(i)] = TopRankText((int64_t(Page) - 1) * 13 + i);
}

void TOq_Top100Form::Show() {
  for (TFq_FixedButton* b : EventTabs)
    b->Visible = false;
  TFq_FixedForm::Show();
  // Without a system form the group counts as 0. Stored rows belong to one server group, so a
  // change drops them before the counts below are tested.
  const uint8_t group = SystemForm ? SystemForm->ChosenGroup : 0;
  if (ServerGroup != group) {
    ClearAll();
    ServerGroup = group;
  }
  // With these counts known, the level tab opens from what is stored. Otherwise kTopCounts is
  // asked for; the handler of 84/1 calls Show again, which repeats this test.
  if (LevelCount && GoldCount && PKCount && EquipCount && PartnerCount && CityCount && GuildCount &&
      WarCount[0] && WarCount[1]) {
    OpenTab(kTopLevel);
  } else {
    Kind = kTopCounts;
    SendRanking();
  }
  OpenRow = 0;
  OwnPKRank = 0;
}

void TOq_Top100Form::Hide() {
  TFq_FixedForm::Hide();
  if (Oq_Top100Form_IV) Oq_Top100Form_IV->CloseClick();
  OpenRow = 0;
  for (size_t i = 0; i < Tabs.size(); ++i)
    Tabs[i]->StayDown = i == 0;
  PriorButton->Visible = NextButton->Visible = false;
}

void TOq_Top100Form::CloseClick() {
  if (Oq_Top100Form_IV) Oq_Top100Form_IV->CloseClick();
  Hide();
}

void TOq_Top100Form::OpenTab(uint8_t TabKind) {
  ChangePicture(*this, BackgroundOf(TabKind));
  for (size_t i = 0; i < Tabs.size(); ++i)
    Tabs[i]->StayDown = kTabs[i].Kind == TabKind;
  HidePageControls();
  for (TFq_FixedButton* b : EventTabs)
    b->Visible = false;
  HideDetail();
  // The event tab only stands for its three lists: the remembered sub-tab picks the real Kind and
  // resets Page, so nothing below applies to it.
  if (TabKind == kTopWar1) {
    for (TFq_FixedButton* b : EventTabs)
      b->Visible = true;
    SelectEventList(EventList);
    return;
  }
  Kind = TabKind;
  Page = 1;
  if (TabKind == kTopEquip || TabKind == kTopPartner) OpenRow = 0;
  if (TabKind != kTopPK) ResetRankLabels();
  ApplyTabRule();
  // The guild list marks the guilds of the social window's battle table.
  if (TabKind == kTopGuild) SendOrgBattleEntries();
}

void TOq_Top100Form::ApplyTabRule() {
  if (IsCached(Kind)) {
    const int32_t rows = TopRowsPerPage(Kind);
    bool missing = false;
    // Checks the first page only, which fits because both callers have just set Page to 1. A list
    // shorter than a page has a missing row every time, so 5 guilds on a page of 10 are asked for
    // at each opening.
    for (int32_t r = 1; r <= rows && !missing; ++r)
      missing = !RowHeld(Kind, r);
    if (missing || (Kind != kTopCity && OwnRankOf(Kind) == 0)) SendRanking();
  } else if (CountOf(Kind) >= 1) {
    // Vector lists are fetched anew at each opening, but not when the count says they are empty.
    SendRanking();
  }
}

void TOq_Top100Form::SelectEventList(uint8_t List) {
  PriorButton->Visible = NextButton->Visible = false;
  RankShown.fill(false);
  WarShown.fill(false);
  JobIcons.fill(0);
  Page = 1;
  // Anything but 1 and 2 becomes 3, a 0 included; list 3 gives the kind two above kTopWar1.
  const uint8_t list = List == 1 || List == 2 ? List : 3;
  Kind = uint8_t(kTopWar1 + list - 1);
  for (TFq_FixedButton* b : EventTabs)
    b->StayDown = b->Tag == list;
  EventList = list;
  ApplyTabRule();
}

void TOq_Top100Form::PagePrior() {
  // Going back sends no request: PageNext leaves a page only when its first row is held.
  if (Page <= 1) return;
  --Page;
  HideDetail();
  ResetRankLabels();
  for (int32_t m = 1; m <= 12; ++m)
    LookUps[size_t(m)]->Visible = false;
}

void TOq_Top100Form::PageNext() {
  const int32_t rows = TopRowsPerPage(Kind);
  // Stops on the last page: with 100 entries at 13 rows, page 7 (91) still advances and page 8
  // (104) does not. The product is taken in 64 bits.
  if (rows == 0 || int64_t(Page) * rows >= int64_t(CountOf(Kind))) return;
  HideDetail();
  HidePageControls();
  if (!RowHeld(Kind, (int64_t(Page) - 1) * rows + 1)) return;
  ++Page;
  if (Kind != kTopPK && Kind < kTopWar1) ResetRankLabels();
  if (!IsCached(Kind)) return;
  const int64_t first = (int64_t(Page) - 1) * rows + 1;
  // The request names the page and not the row, so the first gap settles it and the loop ends
  // there. The count bounds the loop, so a short last page does not ask for rows past its end.
  for (int64_t p = first; p < first + rows && p <= int64_t(CountOf(Kind)); ++p) {
    if (!RowHeld(Kind, p)) {
      SendRanking();
      return;
    }
  }
}

void TOq_Top100Form::LookUpClick(int32_t Row) {
  // Both lists that can be looked up have 12 rows a page: row 3 of page 2 is position 15.
  const int32_t position = (int32_t(Page) - 1) * 12 + Row;
  TOq_Top100Form_IV* detail = Oq_Top100Form_IV;
  if (OpenRow == position) {
    if (detail) detail->Hide();
    OpenRow = 0;
    return;
  }
  // Range and kind are checked before the position is used as an index into the stores below.
  if (position < 1 || position > kEquipLimit) return;
  if (Kind != kTopEquip && Kind != kTopPartner) return;
  const bool equip = Kind == kTopEquip;
  const std::string& name = equip ? Equips[size_t(position)].Name : Partners[size_t(position)].Name;
  if (detail) {
    detail->Figure->Name = name;
    detail->SecondLine = equip ? std::string() : Partners[size_t(position)].Owner;
    detail->Level = equip ? 0 : Partners[size_t(position)].Level;
  }
  if (name.empty()) return;
  OpenRow = uint8_t(position);
  // Built here and queued directly: the composer has no row for them.
  net::Wk_AddSedQueue(net::Body(84, equip ? 2 : 3).u8(uint8_t(position)).take());
}

void TOq_Top100Form::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  if (Kind == kTopGuild) {
    const TPoint at = AbsolutePos();
    for (int32_t i = 1; i <= 10; ++i) {
      // The marks are 20 by 15 pixels and 32 apart: the one of row 2 begins 163 pixels below the
      // window's top.
      const int32_t left = at.X + 370, top = at.Y + 131 + 32 * (i - 1);
      if (X < left || X >= left + 20 || Y < top || Y >= top + 15) continue;
      const int64_t position = (int64_t(Page) - 1) * 10 + i;
      // A press on the mark of an empty row leaves the loop and is handled as an ordinary press.
      if (position > int64_t(GuildCount) || position > kEquipLimit) break;
      // A letter to the guild's leader, answered as a reply; the press
      // starts no drag.
      MailboxSendMode = 1;
      if (ComposeMailbox) ComposeMailbox->SetRecipient(Guilds[size_t(position)].Leader);
      return;
    }
  }
  TFq_FixedForm::LeftButtonDown(Shift, X, Y);
}

void RegisterTop100Messages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(
      84, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const TOq_Top100Form* form = Oq_Top100Form;
        if (!form) return;
        out.add(net::Body(84, 1).u8(form->Kind).u8(form->Page).take());
      },
      kTopOwner);
  // 84/2 and 84/3 are queued by the look-up buttons themselves.
  Handlers.on(
      84, 1,
      [](std::string_view) {
        if (Oq_Top100Form) Oq_Top100Form->Show();
      },
      kTopOwner);
  Handlers.on(
      84, 2,
      [](std::string_view payload) {
        if (Oq_Top100Form) Oq_Top100Form->RevTop100(payload);
      },
      kTopOwner);
}

void RegisterTop100Steps(registration::StepRegistry& Entry, registration::StepRegistry& WindowReset,
                         registration::StepRegistry& Return) {
  const auto clear = [] {
    if (Oq_Top100Form) Oq_Top100Form->ClearAll();
  };
  Entry.Register("Top100", clear);
  WindowReset.Register("RankingsValues", clear);
  // Keeps the rows but zeroes the own ranks of level, gold, equipment and guild. ApplyTabRule
  // tests the own rank for these four, so their tabs ask again when next opened.
  Return.Register("RankingsValues", [] {
    if (TOq_Top100Form* form = Oq_Top100Form)
      form->OwnLevel = form->OwnGold = form->OwnEquip = form->OwnGuild = 0;
  });
}
