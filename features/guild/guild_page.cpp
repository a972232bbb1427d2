// The guild tab of the social window.
#include "features/guild/guild_page.h"
#include "features/guild/castle_manage.h"
#include "features/social/page_controls.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/human.h"
#include "actors/pattern.h"
#include "actors/portrait_draw.h"
#include "data/attribute_codes.h"
#include "data/lookups.h"
#include "features/guild/alliance_info_form.h"
#include "features/guild/guild_links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_permissions.h"
#include "features/guild/guild_requests.h"
#include "features/guild/guild_rules_form.h"
#include "features/social/friend_list.h"
#include "features/social/mail_box.h"
#include "features/social/mail_windows.h"
#include "features/social/member_row_looks.h"
#include "features/social/personal_profile.h"
#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/forms/fixed_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_status.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

// The page built last. The constructor sets it and the destructor clears it again.
TSocialGuildPage* GuildPages = nullptr;

namespace {

using page_controls::PagePanel;
using page_controls::PageText;
using page_controls::ShowAll;

constexpr uint8_t kOffline = 3;
constexpr int32_t kRefusalMs = 2000;
constexpr uint32_t kGuildNameColour = 0x1594FF;
constexpr uint32_t kWhite = 0xFFFFFF;

// Entry 0 is a filler, so the sub-tab numbers 1 to 6 index the table directly.
constexpr const char* kSubTabPictures[] = {"",
                                           "Btn_ArmyGrounpinfo_1",
                                           "Btn_ArmyGrounpHum_1",
                                           "Btn_Emblem_1",
                                           "Btn_OrgNotice",
                                           "Icon_alliance",
                                           "Icon_OrgBattle"};

// Makes a button that starts hidden and takes no focus. It appears only once a page's show or
// paint method turns it on.
TFq_FixedButton* PageButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                            int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  b->Visible = false;
  return b;
}

// The slot is clamped, so a number out of range reads slot 0 or slot 100 instead of memory outside
// the array. For example -3 gives slot 0, whose id is 0 as no member is kept there.
TGuildMemberRec& Member(int32_t slot) {
  return GuildMembers[size_t(std::clamp(slot, 0, kGuildMemberSlots))];
}

bool ServerFlag() {
  return links::Ask(WorldListLinks().ServerInfoFlag, false);
}

uint8_t OwnOnlineState() {
  return OwnOnline().State;
}

// The member's latest guild letter in the guild reading window; false when
// none is shown.
bool ReadGuildMail(uint32_t MemberId) {
  if (!MailSaveBoxForm || !GuildMailForm) return false;
  // Hidden first, so that its visibility at the end tells whether this call opened a letter. A
  // letter still open from an earlier click would otherwise count as found.
  GuildMailForm->Hide();
  TMailBox& box = MailBox();
  for (int32_t p = 1; p <= box.MessageCount(); ++p) {
    const TMailLogRecord* m = box.At(p);
    // A letter must match both the sender and kind 2. The search stops at the first match,
    // counting from position 1.
    if (m && uint32_t(m->SenderId) == MemberId && m->Kind == 2) {
      MailSaveBoxForm->OpenMessage(p);
      break;
    }
  }
  return GuildMailForm->Visible;
}

}  // namespace

// Builds the controls of all the sub-pages once, on the owner's window; changing pages later only
// switches their visibility and pictures. The handlers capture this page, so it has to live as
// long as its buttons can be clicked.
TSocialGuildPage::TSocialGuildPage(TFq_FixedForm& owner) : owner_(owner) {
  for (int32_t k = 1; k <= 6; ++k) {
    // The tabs stand 44 apart: tab 1 starts at 16 and tab 6 at 16 + 44 * 5 = 236, the last one
    // being 5 wider.
    SubTabs[size_t(k)] =
        PageButton(&owner, kSubTabPictures[k], 16 + 44 * (k - 1), 52, k == 6 ? 49 : 44, 22);
  }
  SubTabs[1]->OnLeftUp = [this] { ShowGuildInfoPage(); };
  SubTabs[2]->OnLeftUp = [this] { ShowGuildMemberPage(); };
  SubTabs[3]->OnLeftUp = [this] { ShowGuildEmblemPage(); };
  SubTabs[4]->OnLeftUp = [this] { ShowGuildNoticePage(); };
  SubTabs[5]->OnLeftUp = [this] { ShowAlliancePage(); };
  SubTabs[6]->OnLeftUp = [this] { ShowGuildBattlePage(); };

  // The earlier child lies on top: each button over its grey twin.
  InviteButton = PageButton(&owner, "Btn_InviteJoin_1", 18, 473, 75, 25);
  InviteButton->OnLeftUp = [this] { InviteClick(); };
  InviteGrey = PagePanel(&owner, "Btn_InviteJoin_gary_1", 18, 473, 75, 25);
  OwnRightsButton = PageButton(&owner, "Btn_myauthority_1", 94, 473, 75, 25);
  OwnRightsButton->OnLeftUp = [this] { ToggleOwnPermissions(); };
  StrongholdButton = PageButton(&owner, "Btn_GoStronghold", 170, 473, 75, 25);
  StrongholdButton->OnLeftUp = [this] { GoToStronghold(); };
  StrongholdGrey = PagePanel(&owner, "Btn_GoStronghold_g", 170, 473, 75, 25);
  LeaveButton = PageButton(&owner, "btn_exitgroup_1", 246, 473, 75, 25);
  LeaveButton->OnLeftUp = [this] { LeaveClick(); };
  LeaveGrey = PagePanel(&owner, "btn_exitgroup_gary_1", 246, 473, 75, 25);
  DisbandButton = PageButton(&owner, "Btn_dismiss_1", 77, 440, 88, 25);
  DisbandButton->OnLeftUp = [this] { DisbandClick(); };
  EditRulesButton = PageButton(&owner, "Btn_edit_Rule_1", 175, 440, 88, 25);
  EditRulesButton->OnLeftUp = [this] { EditRulesClick(); };
  NoticeMemo = new TFq_Memo(&owner);
  NoticeMemo->SetBounds(28, 173, 280, 250);
  NoticeMemo->SetColor(kWhite);
  NoticeMemo->ReadOnly = true;
  NoticeMemo->Visible = false;

  GroupMailButton = PageButton(&owner, "Btn_groupMail_1", 17, 447, 75, 25);
  GroupMailButton->OnLeftUp = [this] { MailTickedMembers(); };
  SetRightsButton = PageButton(&owner, "Btn_setauthority_1", 94, 447, 75, 25);
  SetRightsButton->OnLeftUp = [this] { EditMemberPermissions(); };
  SetRightsGrey = PagePanel(&owner, "Btn_setauthority_gary_1", 94, 447, 75, 25);
  AbdicateButton = PageButton(&owner, "Btn_Abdicate", 170, 447, 75, 25);
  AbdicateButton->OnLeftUp = [this] { GiveLeadership(); };
  AbdicateGrey = PagePanel(&owner, "Btn_Abdicate_Gary", 170, 447, 75, 25);
  KickButton = PageButton(&owner, "Btn_fireMember_1", 246, 447, 75, 25);
  KickButton->OnLeftUp = [this] { KickMembers(); };
  KickGrey = PagePanel(&owner, "Btn_fireMember_gary_1", 246, 447, 75, 25);
  PrevArrow = PageButton(&owner, "Btn_ArrowL_1", 120, 418, 17, 27);
  PrevArrow->OnLeftUp = [this] { PrevMemberPage(); };
  NextArrow = PageButton(&owner, "Btn_ArrowR_1", 204, 418, 17, 27);
  NextArrow->OnLeftUp = [this] { NextMemberPage(); };
  TickAllBox = PageButton(&owner, "btn_UnCheck_1", 242, 77, 16, 16);
  TickAllBox->OnLeftUp = [this] { ToggleAllMembers(); };
  NoticeButtons[0] = PageButton(&owner, "Btn_AddNew_1", 62, 468, 67, 25);
  NoticeButtons[1] = PageButton(&owner, "Btn_UPdata_1", 142, 468, 67, 25);
  NoticeButtons[2] = PageButton(&owner, "Btn_ArrowL_1", 218, 468, 17, 27);
  NoticeButtons[3] = PageButton(&owner, "Btn_ArrowR_1", 294, 468, 17, 27);
  // Has to follow the four lines above, since it sets handlers on those buttons without checking
  // that they exist.
  WireNoticeButtons();

  for (int32_t k = 1; k <= kRows; ++k) {
    Row& row = Rows[size_t(k)];
    // The heights below are written for a row 0 that does not exist, so row 1 already lies one
    // step further down.
    const int32_t dy = kRowStep * k;
    row.Name = PageText(&owner, 90, 23 + dy, 90, 40);
    row.Nickname = PageText(&owner, 128, 53 + dy, 130, 10);
    row.Rank = PageText(&owner, 129, 74 + dy, 80, 10);
    row.Element = new TGy_ElementIconPanel(&owner);
    row.Element->SetElement(0, 260, 33 + dy, 30, 30, "", 0, false);
    row.Element->PictureName.clear();
    row.Element->Visible = false;
    row.State = PagePanel(&owner, "", 258, 68 + dy, 32, 16);
    row.Class = PagePanel(&owner, "", 177, 32 + dy, 22, 22);
    row.Contribution = PageButton(&owner, "btn_Contribution", 200, 69 + dy, 54, 19);
    row.Contribution->SetHint("Contribution");
    // The tag carries the row, not the member. The handlers turn it into a slot with SlotOfRow
    // when clicked, so the same buttons serve each page of the list.
    row.Contribution->Tag = k;
    row.Contribution->OnLeftUpTag = [this](int32_t tag) { ShowMemberContribution(tag); };
    row.Mail = PageButton(&owner, "icon_mail_1", 296, 35 + dy, 20, 15);
    row.Mail->Tag = k;
    row.Mail->OnLeftUpTag = [this](int32_t tag) { MailMember(tag); };
    row.MailGrey = PagePanel(&owner, "icon_mailGary_1", 296, 35 + dy, 20, 15);
    row.Tick = PageButton(&owner, "btn_UnCheck_1", 298, 69 + dy, 16, 16);
    row.Tick->Tag = k;
    row.Tick->OnLeftUpTag = [this](int32_t tag) { ToggleMemberTick(tag); };
    row.Figure = std::make_unique<THuman>(-2);
  }
  // The emblem colours must be in place before the first emblem is drawn.
  InitEnsignPalette();
  // Looked up once, so a missing badge is found out at build time.
  if (PicDB) {
    PicDB->IndexOfName("ICON_BelongOrg1");
    PicDB->IndexOfName("ICON_BelongOrg2");
  }
  GuildPages = this;
}

TSocialGuildPage::~TSocialGuildPage() {
  // If another page has been built since, the pointer belongs to that one and must stay.
  if (GuildPages == this) GuildPages = nullptr;
}

// --- Frame calls ---------------------------------------------------------------------------

void TSocialGuildPage::Open() {
  switch (GuildPage) {
    case 2:
      return ShowGuildMemberPage();
    case 3:
      return ShowGuildEmblemPage();
    case 4:
      return ShowGuildNoticePage();
    // The alliance page hands the place to the alliance window; opening the
    // social window again must not hide it at once, so it shows the first page.
    case 6:
      return ShowGuildBattlePage();
    default:
      return ShowGuildInfoPage();
  }
}

// GuildPage is left as it is, so the next Open returns to the page that was showing, the alliance
// page excepted.
void TSocialGuildPage::Close() {
  HideGuildControls();
  for (int32_t k = 1; k <= 6; ++k)
    SubTabs[size_t(k)]->Visible = false;
}

// Pages 3 and 6 draw nothing here. When the window is painted with page 5 still chosen, the
// hand-over to the alliance window is repeated and this window hides again.
void TSocialGuildPage::Paint() {
  if (!InGuild()) return;
  switch (GuildPage) {
    case 1:
      return PaintGuildInfoPage();
    case 2:
      return PaintMemberPage();
    case 4:
      return PaintNoticePage();
    case 5:
      return ShowAlliancePage();
    default:
      return;
  }
}

// Empties the records and the ticks but leaves GuildMemberCount alone. The list still comes out
// empty, because RebuildList skips slots whose id is 0. The cleared tick pictures return with the
// next SetTickPictures.
void TSocialGuildPage::ResetSocialState() {
  for (int32_t k = 1; k <= kRows; ++k) {
    MemberRowTicked[size_t(k)] = false;
    Rows[size_t(k)].Tick->PictureName.clear();
  }
  AllTicked = false;
  TickAllBox->PictureName.clear();
  for (TGuildMemberRec& m : GuildMembers)
    m = TGuildMemberRec{};
  MemberTickedCount = 0;
}

// --- Sub-pages -----------------------------------------------------------------------------

bool TSocialGuildPage::InGuild() const {
  return LocalPlayer && LocalPlayer->GuildId != 0;
}

uint32_t TSocialGuildPage::OwnId() const {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

bool TSocialGuildPage::IsLeader() const {
  // The test against 0 matters: without it, having no local player (id 0) would match an empty
  // leader slot, which also has id 0.
  return OwnId() != 0 && GuildMembers[1].Id == OwnId();
}

// Tells whether the player holds one of the rights 1 to 7. A number outside that range, or a
// player who is not in the table (slot 0), has no right.
bool TSocialGuildPage::OwnRight(int32_t Right) {
  if (Right < 1 || Right > 7) return false;
  const uint8_t own =
      OrganManage ? OrganManage->OwnMemberIndex(OwnId()) : uint8_t(IndexOfNameListKey(OwnId()));
  return own != 0 && GuildMembers[own].Rights[size_t(Right)] != 0;
}

void TSocialGuildPage::SetBackground(const std::string& Name) {
  // Passes the window its present place and size again, so a page change swaps the background
  // without moving the window.
  owner_.SetPicture(Name, owner_.Left, owner_.Top, owner_.Width, owner_.Height, false, 0, 0, 0, 0);
}

void TSocialGuildPage::ShowGuildSubTabs() {
  if (!InGuild()) return;
  for (int32_t k = 1; k <= 6; ++k)
    SubTabs[size_t(k)]->Visible = true;
}

void TSocialGuildPage::SelectGuildSubTab(int32_t Page) {
  for (int32_t k = 1; k <= 6; ++k)
    SubTabs[size_t(k)]->StayDown = k == Page;
}

// The pages drawn in this window call this before turning on their own controls, so none of them
// has to know which page was open before. The six sub-tabs are not included; Close hides those
// itself.
void TSocialGuildPage::HideGuildControls() {
  ShowAll({InviteButton,    InviteGrey,      OwnRightsButton, StrongholdButton, StrongholdGrey,
           LeaveButton,     LeaveGrey,       DisbandButton,   EditRulesButton,  NoticeMemo,
           GroupMailButton, SetRightsButton, SetRightsGrey,   AbdicateButton,   AbdicateGrey,
           KickButton,      KickGrey,        PrevArrow,       NextArrow,        TickAllBox},
          false);
  for (TFq_FixedButton* b : NoticeButtons)
    b->Visible = false;
  for (int32_t k = 1; k <= kRows; ++k) {
    Row& row = Rows[size_t(k)];
    ShowAll({row.Name, row.Nickname, row.Rank, row.Element, row.State, row.Class, row.Contribution,
             row.Mail, row.MailGrey, row.Tick},
            false);
  }
}

void TSocialGuildPage::SetStrongholdButtons() {
  // A state of 2 or more counts as holding a stronghold: state 1 shows the grey twin, state 2 the
  // live button.
  const bool held = OrganManage && OrganManage->StrongholdState > 1;
  StrongholdButton->Visible = held;
  StrongholdGrey->Visible = !held;
}

// This is the starting state for a page. The paint methods then take buttons away again according
// to the player's rank and rights.
void TSocialGuildPage::ShowCommonButtons() {
  InviteButton->Visible = OwnRightsButton->Visible = LeaveButton->Visible = true;
  SetStrongholdButtons();
}

// The other pages drawn in this window return at once without a guild; this one does not, so Open
// can fall back on it. For a player with no guild the sub-tabs are not turned on and Paint draws
// nothing.
void TSocialGuildPage::ShowGuildInfoPage() {
  GuildPage = 1;
  ShowGuildSubTabs();
  SelectGuildSubTab(GuildPage);
  HideGuildControls();
  ShowCommonButtons();
  ShowAll({DisbandButton, EditRulesButton, NoticeMemo}, true);
  ShowAll({LeaveGrey, InviteGrey}, false);
  SetBackground("Form_ArmyGrounpInfo_1");
  // Last, so the frame's own pages show over this page's common steps.
  if (PageChosen) PageChosen(GuildPage);
}

void TSocialGuildPage::ShowGuildMemberPage() {
  if (!InGuild()) return;
  GuildPage = 2;
  ShowGuildSubTabs();
  SelectGuildSubTab(GuildPage);
  HideGuildControls();
  ShowCommonButtons();
  ShowAll({AbdicateButton, KickButton, GroupMailButton, SetRightsButton, PrevArrow, NextArrow},
          true);
  SetBackground("Form_ArmyGrounp_1");
  // The list comes before the tick pictures, because SetTickPictures finds each row's member
  // through the list and the page number that RebuildList settles.
  RebuildList();
  SetTickPictures();
  // Last, so the frame's own pages show over this page's common steps.
  if (PageChosen) PageChosen(GuildPage);
}

void TSocialGuildPage::ShowGuildEmblemPage() {
  if (!InGuild()) return;
  GuildPage = 3;
  ShowGuildSubTabs();
  SelectGuildSubTab(GuildPage);
  HideGuildControls();
  ShowCommonButtons();
  SetBackground("Form_Emblem_1");
  // Last, so the frame's own pages show over this page's common steps.
  if (PageChosen) PageChosen(GuildPage);
}

void TSocialGuildPage::ShowGuildNoticePage() {
  if (!InGuild()) return;
  GuildPage = 4;
  ShowGuildSubTabs();
  SelectGuildSubTab(GuildPage);
  HideGuildControls();
  for (TFq_FixedButton* b : NoticeButtons)
    b->Visible = true;
  SetBackground("Form_OrgNotice");
  // The first page is asked for again each time this page is opened, whichever notice page was
  // shown before.
  AskFirstNoticePage();
  // Last, so the frame's own pages show over this page's common steps.
  if (PageChosen) PageChosen(GuildPage);
}

void TSocialGuildPage::ShowAlliancePage() {
  GuildPage = 5;
  if (PageChosen) PageChosen(GuildPage);
  owner_.Hide();
  if (!AllianceInfoForm) return;
  AllianceInfoForm->Show();
  // Set after Show, so the alliance window ends up where this window stood even if showing it
  // moves it.
  AllianceInfoForm->Left = owner_.Left;
  AllianceInfoForm->Top = owner_.Top;
}

void TSocialGuildPage::ShowGuildBattlePage() {
  if (!InGuild()) return;
  GuildPage = 6;
  ShowGuildSubTabs();
  SelectGuildSubTab(GuildPage);
  HideGuildControls();
  SetBackground("Form_OrgBattle");
  // Last, so the frame's own pages show over this page's common steps.
  if (PageChosen) PageChosen(GuildPage);
}

void TSocialGuildPage::SetGuildNotice(const std::string& Text) {
  // The old text is replaced as a whole. The memo also goes back to its first line, as it may have
  // been scrolled down.
  NoticeMemo->Clear(false);
  NoticeMemo->AddLine(Text);
  NoticeMemo->TopLine = 0;
}

// --- Information page ----------------------------------------------------------------------

void TSocialGuildPage::PaintGuildInfoPage() {
  const TPoint at = owner_.AbsolutePos();
  // The guard covers the emblem alone, so a failure there does not stop the texts and buttons
  // below. An index of -1 means there is no emblem to draw.
  try {
    const int32_t ensign = LocalPlayer ? LocalPlayer->EnsignIndex : -1;
    if (ensign != -1 && OrganManage && OrganManage->HasEnsign(ensign))
      DrawEnsign(OrganManage->EnsignAt(ensign)->Picture, at.X + 25, at.Y + 78);
  } catch (const std::exception&) {
    // A broken emblem leaves the page without it.
  }
  const std::string guild = OrganManage ? OrganManage->GuildName : std::string();
  Tju_Chinese::DrawText(at.X + 60, at.Y + 84, 0, kGuildNameColour, 0, 150, 16, guild);
  const int32_t number = OrganManage ? OrganManage->MemberNumber() : 0;
  Tju_Chinese::DrawText(at.X + 275, at.Y + 129, 0, kWhite, 0, 60, 16, std::to_string(number));
  const uint8_t grade = OrganManage ? OrganManage->GuildLevel : 0;
  // Level 5 is displayed as 2; other levels appear as they are.
  Tju_Chinese::DrawText(at.X + 275, at.Y + 108, 0, kWhite, 0, 60, 16,
                        std::to_string(grade == 5 ? 2 : grade));
  // The name must not be empty: a castle whose owner name is empty would otherwise match a player
  // whose guild name is not known.
  const bool castle = CastleManage && !guild.empty() && CastleManage->OwnerGuildName == guild;
  Tju_Chinese::DrawText(at.X + 150, at.Y + 128, 0, kWhite, 0, 60, 16,
                        castle ? "\xA6\xB3" : "\xB5\x4C");
  const bool held = OrganManage && OrganManage->StrongholdState > 1;
  Tju_Chinese::DrawText(at.X + 75, at.Y + 128, 0, kWhite, 0, 60, 16,
                        held ? "\xA6\xB3" : "\xB5\x4C");
  if (GuildMembers[1].Id != 0)
    Tju_Chinese::DrawText(at.X + 90, at.Y + 108, 0, kWhite, 0, 150, 16, GuildMembers[1].Name);
  Tju_Chinese::DrawText(at.X + 275, at.Y + 148, 0, kWhite, 0, 60, 16,
                        std::to_string(OrganManage ? OrganManage->GuildPoints : 0));
  // The guild's cities come with the city subsystem: none yet.
  Tju_Chinese::DrawText(at.X + 103, at.Y + 148, 0, kWhite, 0, 176, 16, "0");

  // From here on the buttons are decided anew on each paint, so a change of leader, rights or
  // stronghold shows without reopening the page.
  SetStrongholdButtons();
  if (IsLeader()) {
    LeaveButton->Visible = false;
    LeaveGrey->Visible = true;
  } else {
    InviteButton->Visible = false;
    InviteGrey->Visible = true;
    DisbandButton->Visible = EditRulesButton->Visible = false;
  }
  // Comes last because it overrides the step above: an ordinary member loses the invite button
  // there and gets it back here when right 2 is granted.
  if (OwnRight(2)) {
    InviteButton->Visible = true;
    InviteGrey->Visible = false;
  }
}

void TSocialGuildPage::InviteClick() {
  if (MainStatus) MainStatus->BeginGuildInvitePick();
}

void TSocialGuildPage::ToggleOwnPermissions() {
  if (MyAuthorityForm) {
    if (MyAuthorityForm->Visible)
      MyAuthorityForm->Hide();
    else
      MyAuthorityForm->Show();
  }
}

void TSocialGuildPage::EditRulesClick() {
  if (ChangeDeclareForm) ChangeDeclareForm->ToggleBeside(owner_);
}

void TSocialGuildPage::DisbandClick() {
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Disband the guild?", false,
        [] {
          if (FConnect) FConnect->Send(39, 8, 0);
        },
        [] {}, false);
}

void TSocialGuildPage::LeaveClick() {
  // The leave message is sent from the first callback alone; the other two do nothing.
  if (MsgBox)
    MsgBox->AskTimed(
        "Want to leave this guild?", 5000,
        [] {
          if (FConnect) FConnect->Send(39, 6, 0);
        },
        [] {}, [] {}, false, false);
}

// Runs through the refusals from first to last and stops at the first that applies. Only when none
// does is the request filled in and sent.
void TSocialGuildPage::GoToStronghold() {
  TPlayer* p = LocalPlayer;
  if (!p) return;
  struct Refusal {
    bool Holds;
    const char* Text;
    int32_t Ms;
  };
  // The table is filled from the player's state at this click, and the first entry that holds
  // decides the message. A player who has a stall open while fishing gets the text for 1500 ms,
  // not 2000.
  const Refusal refusals[] = {
      {p->ItemStallOpen != 0, "Can't teleport", 1500},
      {p->PetStallOpen != 0, "Can't teleport", 1500},
      {p->SecondStallOpen != 0, "Can't teleport", 1500},
      {p->VehicleState == 2, "Can't teleport", 1500},
      {p->Fishing != 0, "Can't teleport", 2000},
  };
  // Battle is tested before the table, and it is the one refusal that also closes the window.
  if (p->InBattle()) {
    ShowTimedMessage("Can't use here", 1500);
    owner_.Hide();
    return;
  }
  for (const Refusal& r : refusals)
    if (r.Holds) return ShowTimedMessage(r.Text, r.Ms);
  // A player already on the stronghold's map gets no message; the click just ends.
  if (!OrganManage || p->MapNo == OrganManage->StrongholdId) return;
  // Placed before the next check, so the automatic walk ends even when the player is then told to
  // leave a stronghold first.
  p->AbortGpsWalk();
  if (StrongholdRequest().InsideStronghold) {
    ShowTimedMessage(kLeaveStrongholdFirst, 1500);
    return;
  }
  StrongholdModeA = StrongholdModeB = OrganManage->StrongholdFlag == 1 ? 1 : 0;
  // The modes and the scene are not arguments of Send, so the shared request has to be filled
  // before the call.
  StrongholdRequest().ModeA = StrongholdModeA;
  StrongholdRequest().ModeB = StrongholdModeB;
  StrongholdRequest().Scene = OrganManage->StrongholdId;
  // A scene of 0 means there is nowhere to go, and nothing is sent.
  if (StrongholdRequest().Scene != 0 && FConnect) FConnect->Send(39, 57, 0);
}

// --- Member list ---------------------------------------------------------------------------

uint8_t TSocialGuildPage::MemberState(int32_t slot) const {
  const TGuildMemberRec& m = Member(slot);
  // The player's own state comes first, as it is known here without the table or the world list.
  // The record's own presence is used only while the server flag is set.
  if (m.Id == OwnId()) return OwnOnlineState();
  if (ServerFlag()) return m.Presence;
  // Without the flag the state comes from the world's player list, and a member who is not found
  // there counts as offline.
  const TWorldPlayer* e = WHumManage && m.Id != 0 ? WHumManage->WorldPlayerById(m.Id) : nullptr;
  return e ? e->Presence : kOffline;
}

// Packs the used slots into ListedMembers without gaps, so empty vice places take no row. With
// slots 1, 2 and 6 in use, the list is 1, 2, 6 and the third row shows slot 6. SlotOfRow depends
// on this list.
void TSocialGuildPage::RebuildList() {
  ListedCount = 0;
  const int32_t count = GuildMemberSlotsInUse();
  for (int32_t slot = 1; slot <= count; ++slot)
    if (GuildMembers[size_t(slot)].Id != 0) ListedMembers[size_t(++ListedCount)] = slot;
  // Rounds up to whole pages of five: 5 members make 1 page, 6 make 2. An empty list still has one
  // page, which keeps the page number valid.
  MemberPageCount = (ListedCount - 1) / 5 + 1;
  if (ListedCount == 0) MemberPageCount = 1;
  // The list may have shrunk since the last call: page 3 becomes 2 when only two pages remain.
  if (MemberPage > MemberPageCount) MemberPage = MemberPageCount;
  if (MemberPage < 1) MemberPage = 1;
}

// Turns a row of the current page into a member slot: page 2, row 3 is list position 5 * 1 + 3 =
// 8. It gives 0 for a row outside the page or past the end of the list, and callers have to test
// for that before using the slot.
int32_t TSocialGuildPage::SlotOfRow(int32_t Row) const {
  if (Row < 1 || Row > kRows) return 0;
  const int32_t position = 5 * (MemberPage - 1) + Row;
  return position >= 1 && position <= ListedCount ? ListedMembers[size_t(position)] : 0;
}

void TSocialGuildPage::PaintMemberPage() {
  try {
    // The mail mark's phase flips between 0 and 1 on every fifth paint, so the speed of the
    // blinking follows the paint rate.
    if (++MailBlinkTick % 5 == 0) {
      MailBlinkTick = 0;
      MailBlinkPhase = 1 - MailBlinkPhase;
    }
    for (int32_t k = 1; k <= kRows; ++k) {
      Row& row = Rows[size_t(k)];
      // The rows are blanked first and FillRow turns on only those with a member, so a short last
      // page leaves no remains of the page before.
      row.Element->PictureName.clear();
      row.State->PictureName.clear();
      row.Class->PictureName.clear();
      row.Class->SetHint("");
      ShowAll({row.Name, row.Nickname, row.Rank, row.Contribution, row.Class, row.Mail, row.Tick,
               row.Element, row.State},
              false);
      // The grey mail picture stays on in each row and is covered wherever FillRow shows the live
      // button. In the player's own row it remains in view.
      row.MailGrey->Visible = true;
    }
    // Done on each paint, because the member table is changed in place from elsewhere.
    RebuildList();
    // Each page but the last is full. With 12 members, page 3 shows 12 - 5 * 2 = 2 rows.
    const int32_t shown = MemberPage < MemberPageCount ? 5 : ListedCount - 5 * (MemberPage - 1);
    for (int32_t r = 1; r <= shown && r <= kRows; ++r)
      FillRow(r, SlotOfRow(r));
    // Counts over the whole list, not just this page. Busy and away members count as online, since
    // only the offline state is left out.
    OnlineListed = 0;
    for (int32_t p = 1; p <= ListedCount; ++p)
      if (MemberState(ListedMembers[size_t(p)]) != kOffline) ++OnlineListed;
    DrawMemberNumbers();

    if (!OwnRight(2)) InviteButton->Visible = false;
    if (!OwnRight(1)) SetRightsButton->Visible = false;
    // The order of these steps matters. A member who is not the leader first loses all four live
    // buttons to their grey twins, and the steps after that give single ones back.
    if (IsLeader()) {
      LeaveButton->Visible = false;
      LeaveGrey->Visible = true;
    } else {
      ShowAll({KickButton, AbdicateButton, SetRightsButton, InviteButton}, false);
      ShowAll({KickGrey, AbdicateGrey, SetRightsGrey, InviteGrey}, true);
    }
    const int32_t own = IndexOfNameListKey(OwnId());
    // The leader and the vice leaders, slots 1 to 5, may expel: slot 3 sees the live button, slot
    // 6 the grey one.
    if (own >= 1 && own <= 5) KickButton->Visible = true;
    if (OwnRight(2)) {
      InviteButton->Visible = true;
      InviteGrey->Visible = false;
    }
    SetStrongholdButtons();
    // ShowGuildMemberPage does not turn this box on, so it appears with the first paint.
    TickAllBox->Visible = true;
  } catch (const std::exception&) {
    // A member that cannot be drawn ends this frame's page.
  }
}

// Fills one row from a table slot and draws the figure. For the player's own row the nickname,
// level and job come from LocalPlayer, so they do not depend on the guild record being up to date.
void TSocialGuildPage::FillRow(int32_t r, int32_t slot) {
  if (slot < 1 || slot > kGuildMemberSlots) return;
  Row& row = Rows[size_t(r)];
  const TGuildMemberRec& m = GuildMembers[size_t(slot)];
  const bool own = m.Id == OwnId();
  // The player can neither tick nor mail themselves; ToggleMemberTick and MailMember refuse it as
  // well.
  row.Tick->Visible = !own;
  row.Nickname->SetText(own && LocalPlayer ? LocalPlayer->Nickname : m.Title);
  // The rank text follows from the slot alone; the record's ArmyRank plays no part.
  row.Rank->SetText(slot == 1 ? "Leader" : slot <= 5 ? "Vice" : "");
  row.Nickname->Visible = row.Rank->Visible = true;
  row.Mail->Visible = !own;
  const uint8_t state = MemberState(slot);
  memberrow::ShowPresence(*row.State, state);
  THuman& figure = *row.Figure;
  figure.CharId = m.Id;
  // The name is cut to 17 bytes, and the row's text below uses this shortened name too.
  figure.Name = m.Name.substr(0, 17);
  figure.Kind = own ? 1 : 2;
  figure.BodyType = m.Look2;
  figure.LookVariant = m.Look3;
  const uint8_t level =
      own && LocalPlayer ? uint8_t(LocalPlayer->GetAttribute(attr::kLevel)) : m.Level;
  const uint8_t job = own && LocalPlayer ? uint8_t(LocalPlayer->GetAttribute(attr::kJob)) : m.Job;
  figure.SetAttribute(attr::kJob, job);
  figure.SetAttribute(attr::kLevel, level);
  figure.SetAttribute(attr::kType, m.Look1);
  // Worked out from the job chosen above and not from the record's AdvancedJob, so the own row
  // follows the player's current job.
  figure.SetAttribute(attr::kCurve, IsValue7To10(job) ? 1 : 0);
  figure.PattDigits.fill(4);
  SeparatePatt(figure.PattDigits, m.LookCode1, 1, 255);
  SeparatePatt(figure.PattDigits, m.LookCode2, 5, 255);
  const TPoint at = owner_.AbsolutePos();
  figure.ScreenX = at.X + 50;
  figure.ScreenY = at.Y + 124 + kRowStep * (r - 1);
  DrawHumanPortrait(figure, 0, false);
  // For a higher value the icon stays hidden, as PaintMemberPage has left it.
  if (m.Look1 <= 4) {
    row.Element->SetElement(m.Look1, -1, -1, -1, -1, "", 0, false);
    row.Element->Visible = true;
  }
  row.Name->SetText(figure.Name);
  row.Name->Visible = row.Contribution->Visible = true;
  memberrow::ShowJob(*row.Class, job);
  if (MainStatus)
    MainStatus->DrawLevel(level, {at.X + 199, at.Y + 100 + kRowStep * (r - 1)}, false);
  memberrow::ShowMail(*row.Mail, m.MailWaiting != 0, MailBlinkPhase);
}

void TSocialGuildPage::DrawMemberNumbers() {
  if (!PicDB) return;
  const int32_t pic = PicDB->IndexOfName("Num_MainInfo");
  if (pic < 0) return;
  const int32_t w = PicDB->PicWidth(pic);
  // The digits lie one above the other in a single picture, each an eleventh of its height: digit
  // 7 is cut from 7 * h to 8 * h. A picture lower than 11 pixels gives a height of 0, and nothing
  // is drawn.
  const int32_t h = PicDB->PicHeight(pic) / 11;
  if (w <= 0 || h <= 0) return;
  const TPoint at = owner_.AbsolutePos();
  const auto glyph = [&](int32_t cell, int32_t x, int32_t y) {
    PicDB->DrawRect(pic, x, y, TRect{0, cell * h, w, cell * h + h}, true, 0);
  };
  // Draws the digits from left to right and returns the position just after the last one, so that
  // whatever follows can be placed against it.
  const auto number = [&](int32_t value, int32_t x, int32_t y) {
    for (const char c : std::to_string(value)) {
      glyph(c - '0', x, y);
      x += w;
    }
    return x;
  };
  const std::string page = std::to_string(MemberPage);
  // Aligned to the right: page 12 has two digits and starts 2 * w before X + 165, so the number
  // ends at the same place whatever its length.
  number(MemberPage, at.X + 165 - int32_t(page.size()) * w, at.Y + 425);
  glyph(11, at.X + 166, at.Y + 425);
  number(MemberPageCount, at.X + 166 + w, at.Y + 425);
  // The number of members online starts at a fixed place, and the total after it moves along with
  // its width.
  const int32_t end = number(OnlineListed, at.X + 134, at.Y + 80);
  glyph(11, end + 3, at.Y + 80);
  number(ListedCount, end + 3 + w + 10, at.Y + 80);
}

// Takes the row ticks from the marks in the member table, which is why ticks survive turning the
// page. It has to run after each change of the page or the list; a row without a member shows as
// unticked.
void TSocialGuildPage::SetTickPictures() {
  for (int32_t k = 1; k <= kRows; ++k) {
    const int32_t slot = SlotOfRow(k);
    const bool ticked = slot != 0 && GuildMembers[size_t(slot)].MailMark;
    MemberRowTicked[size_t(k)] = ticked;
    ChangePicture(*Rows[size_t(k)].Tick, ticked ? "btn_Check_1" : "btn_UnCheck_1");
  }
}

void TSocialGuildPage::PrevMemberPage() {
  if (MemberPage > 1) --MemberPage;
  // MemberPage has already changed, so the ticks are read for the new page before it is painted.
  SetTickPictures();
  PaintMemberPage();
}

void TSocialGuildPage::NextMemberPage() {
  if (MemberPage < MemberPageCount) ++MemberPage;
  SetTickPictures();
  PaintMemberPage();
}

// Counts afresh from the table instead of adjusting the old number, so the result still holds
// after members have come, gone or changed slots.
void TSocialGuildPage::RecountTicks() {
  MemberTickedCount = 0;
  const int32_t count = GuildMemberSlotsInUse();
  for (int32_t slot = 1; slot <= count; ++slot)
    if (GuildMembers[size_t(slot)].MailMark) ++MemberTickedCount;
}

void TSocialGuildPage::ToggleMemberTick(int32_t r) {
  // Ticks are frozen while the permission window is open, since EditMemberPermissions chose its
  // target from them when it opened that window.
  if (SetAuthorityForm && SetAuthorityForm->Visible) {
    ShowTimedMessage("Open permission", 1200);
    return;
  }
  const int32_t slot = SlotOfRow(r);
  if (slot == 0 || GuildMembers[size_t(slot)].Id == OwnId()) return;
  const bool ticked = !MemberRowTicked[size_t(r)];
  MemberRowTicked[size_t(r)] = ticked;
  GuildMembers[size_t(slot)].MailMark = ticked;
  ChangePicture(*Rows[size_t(r)].Tick, ticked ? "btn_Check_1" : "btn_UnCheck_1");
  // One removed tick means that not everybody is ticked, so the box for all is cleared. Ticking
  // the rows one by one does not set it again.
  if (!ticked) {
    ChangePicture(*TickAllBox, "btn_UnCheck_1");
    AllTicked = false;
  }
  RecountTicks();
}

// Works on the whole table, not just the visible page, leaving out empty slots and the player.
// With 12 members including the player, 11 are ticked. Clearing the box also removes ticks that
// were set by hand.
void TSocialGuildPage::ToggleAllMembers() {
  AllTicked = !AllTicked;
  MemberTickedCount = 0;
  ChangePicture(*TickAllBox, AllTicked ? "btn_Check_1" : "btn_UnCheck_1");
  for (int32_t slot = GuildMemberSlotsInUse(); slot >= 1; --slot) {
    TGuildMemberRec& m = GuildMembers[size_t(slot)];
    if (m.Id == 0 || m.Id == OwnId()) continue;
    m.MailMark = AllTicked;
    if (AllTicked) ++MemberTickedCount;
  }
  SetTickPictures();
}

// Clears the rows and the box for all. The marks in the table and the ticked count stay, so the
// next SetTickPictures shows a tick again for members still marked.
void TSocialGuildPage::ClearRowTicks() {
  for (int32_t k = 1; k <= kRows; ++k) {
    MemberRowTicked[size_t(k)] = false;
    ChangePicture(*Rows[size_t(k)].Tick, "btn_UnCheck_1");
  }
  AllTicked = false;
  ChangePicture(*TickAllBox, "btn_UnCheck_1");
}

// Clears the rows and the count but not the marks in the table. GiveLeadership and KickMembers
// clear the mark of the one ticked member before they call it.
void TSocialGuildPage::ResetTickRows() {
  for (int32_t k = 1; k <= kRows; ++k) {
    MemberRowTicked[size_t(k)] = false;
    ChangePicture(*Rows[size_t(k)].Tick, "btn_UnCheck_1");
  }
  MemberTickedCount = 0;
}

void TSocialGuildPage::MailMember(int32_t r) {
  const int32_t slot = SlotOfRow(r);
  if (slot == 0) return;
  TGuildMemberRec& m = GuildMembers[size_t(slot)];
  if (m.Id == OwnId()) return;
  // The friends window's guild list kind comes with that window's layouts.
  if (FriendList) FriendList->Refresh();
  gui::WindowFacade("TVu_FriendList").Record("ListKind 1");
  // Writing to one member takes them out of the group selection. The mark, the row and the count
  // change together, and the count does not fall below 0.
  if (MemberRowTicked[size_t(r)] || m.MailMark) {
    m.MailMark = false;
    MemberRowTicked[size_t(r)] = false;
    ChangePicture(*Rows[size_t(r)].Tick, "btn_UnCheck_1");
    MemberTickedCount = std::max(0, MemberTickedCount - 1);
  }
  // A letter from this member is opened for reading if there is one; only otherwise does a new
  // letter to them begin.
  if (!ReadGuildMail(m.Id)) ComposeMail(1, m.Id, {});
}

void TSocialGuildPage::MailTickedMembers() {
  if (MemberTickedCount == 0) return ShowTimedMessage("Pick guildmate first", kRefusalMs);
  // No recipient is passed. The ticks stay in the member table, where TakeGuildMailTicks collects
  // the ids and clears the marks.
  ComposeMail(3, 0, {});
}

void TSocialGuildPage::EditMemberPermissions() {
  if (MemberTickedCount <= 0) return ShowTimedMessage("Pick guildmate first", kRefusalMs);
  if (GuildMembers[1].MailMark) return ShowTimedMessage("Cant edit Leader", kRefusalMs);
  const int32_t count = GuildMemberSlotsInUse();
  // A member who is not the leader is refused as soon as one ticked member has right 1 set, even
  // if the others could be changed.
  if (!IsLeader())
    for (int32_t slot = 1; slot <= count; ++slot) {
      const TGuildMemberRec& m = GuildMembers[size_t(slot)];
      if (m.MailMark && m.Rights[1] != 0)
        return ShowTimedMessage("No authority to modify " + m.Name + "'s rights", kRefusalMs);
    }
  // EditTargetIndex carries two meanings: a positive value is the slot of the single member, a
  // negative one the number of members ticked. Four ticks give -4, and TargetId then keeps its old
  // value.
  if (MemberTickedCount == 1) {
    for (int32_t slot = 1; slot <= count; ++slot)
      if (GuildMembers[size_t(slot)].MailMark) {
        EditTargetIndex = slot;
        if (OrganManage) OrganManage->TargetId = GuildMembers[size_t(slot)].Id;
      }
  } else {
    EditTargetIndex = -MemberTickedCount;
  }
  if (SetAuthorityForm) SetAuthorityForm->ToggleVisible();
}

void TSocialGuildPage::GiveLeadership() {
  if (MemberTickedCount == 0) return ShowTimedMessage("Select guildmate first", kRefusalMs);
  if (MemberTickedCount >= 2) return ShowTimedMessage("Select only single", kRefusalMs);
  const int32_t count = GuildMemberSlotsInUse();
  for (int32_t slot = 1; slot <= count; ++slot) {
    TGuildMemberRec& m = GuildMembers[size_t(slot)];
    if (!m.MailMark) continue;
    const uint8_t state = MemberState(slot);
    // Away is refused like offline, with the same text; only online (0) and busy (1) pass. The
    // return leaves the tick in place.
    if (state == 2 || state == 3) return ShowTimedMessage("Member is offline", kRefusalMs);
    // Set before the question is shown, because the callback captures nothing and passes no member
    // to Send.
    if (OrganManage) OrganManage->TargetId = m.Id;
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Sure to give leader?", false,
          [] {
            if (FConnect) FConnect->Send(39, 12, 0);
          },
          [] {}, false);
    // The tick goes when the question is asked, whatever the answer will be.
    m.MailMark = false;
    break;
  }
  ResetTickRows();
}

void TSocialGuildPage::KickMembers() {
  if (MemberTickedCount == 0) return ShowTimedMessage("Pick guildmate first", kRefusalMs);
  const int32_t count = GuildMemberSlotsInUse();
  if (MemberTickedCount == 1) {
    for (int32_t slot = 1; slot <= count; ++slot) {
      TGuildMemberRec& m = GuildMembers[size_t(slot)];
      if (!m.MailMark) continue;
      KickTarget = slot;
      if (MsgBox)
        MsgBox->ShowMessageBox(
            "Kick this member?", false,
            [this] {
              if (OrganManage) OrganManage->KickMember(Member(KickTarget).Id);
            },
            [] {}, false);
      m.MailMark = false;
      break;
    }
    ResetTickRows();
    return;
  }
  // The ticks stay while the question is open, because KickTicked reads them from the table once
  // it is confirmed. After a refusal they are still there.
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Sure to remove guild members?", false, [this] { KickTicked(); }, [] {}, false);
}

void TSocialGuildPage::KickTicked() {
  const int32_t count = GuildMemberSlotsInUse();
  for (int32_t slot = 1; slot <= count; ++slot) {
    TGuildMemberRec& m = GuildMembers[size_t(slot)];
    if (!m.MailMark) continue;
    if (OrganManage) OrganManage->KickMember(m.Id);
    m.MailMark = false;
    MemberTickedCount = std::max(0, MemberTickedCount - 1);
  }
  for (int32_t k = 1; k <= kRows; ++k) {
    MemberRowTicked[size_t(k)] = false;
    ChangePicture(*Rows[size_t(k)].Tick, "btn_UnCheck_1");
  }
}

void TSocialGuildPage::ShowMemberContribution(int32_t r) {
  const int32_t slot = SlotOfRow(r);
  if (slot == 0) return;
  if (GuildLinks().ShowContribution)
    GuildLinks().ShowContribution(slot, Rows[size_t(r)].Name->Text);
}

// --- Member states -------------------------------------------------------------------------

void TSocialGuildPage::SetMemberState(uint32_t PlayerId, uint8_t State) {
  for (TGuildMemberRec& m : GuildMembers)
    if (m.Id == PlayerId && PlayerId != 0) {
      m.Presence = State;
      return;
    }
}

void TSocialGuildPage::SetMemberLevel(uint32_t PlayerId, uint8_t Level) {
  // Without the server flag the level message is ignored, and so is the job message below. An id
  // that is not in the table gives slot 0, and nothing is written.
  if (!ServerFlag()) return;
  const int32_t slot = IndexOfNameListKey(PlayerId);
  if (slot) GuildMembers[size_t(slot)].Level = Level;
}

void TSocialGuildPage::SetMemberJob(uint32_t PlayerId, uint8_t Job) {
  if (!ServerFlag()) return;
  const int32_t slot = IndexOfNameListKey(PlayerId);
  if (slot) GuildMembers[size_t(slot)].Job = Job;
}

void TSocialGuildPage::RecvMemberStates(std::string_view Body) {
  net::Reader in(Body);
  // Each record takes 5 bytes, an id of four and a state of one, and one byte of the body is not
  // counted: 11 bytes give (11 - 1) / 5 = 2 records. The empty body is tested first, because 0 - 1
  // would wrap to a huge unsigned number.
  const size_t count = Body.empty() ? 0 : (Body.size() - 1) / 5 % 256;
  for (size_t i = 0; i < count; ++i) {
    // Read in two statements, since C++ does not fix the order in which the arguments of one call
    // are evaluated.
    const uint32_t id = in.u32();
    const uint8_t state = in.u8();
    SetMemberState(id, state);
  }
}

void TSocialGuildPage::MembersChanged() {
  // Nothing is needed while the page is out of sight, as ShowGuildMemberPage rebuilds the list and
  // the tick pictures when it opens.
  if (GuildPage != 2 || !owner_.Visible) return;
  RebuildList();
  RecountTicks();
  SetTickPictures();
}
