// The guild window.
#include "features/guild/guild_window.h"

#include <string>

#include "actors/box_speaker.h"
#include "features/guild/alliance_list_form.h"
#include "features/guild/guild_emblem_editor.h"
#include "features/guild/guild_links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_member_list.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_records.h"
#include "features/guild/guild_rules_form.h"
#include "features/guild/guild_window_emblem.h"
#include "features/guild/member_command_form.h"
#include "features/social/friend_list.h"
#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/lists/memo.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

// Builds the four-page guild window and keeps it in step with the shared guild data in OrganManage
// and GuildMembers. The constructor makes the controls of all pages once, and SelectPage then
// switches pages by changing what is visible. Paint reads names, counts and stocks afresh on each
// call, so only the buttons need an explicit refresh when the player's office changes. Clicks open
// other windows, go out through GuildLinks, or ask a question whose answer sends a network
// message. The free functions at the end let the guild model refresh or hide guild windows through
// their global pointers, which may be null.
TFq_ArmyForm* ArmyForm = nullptr;
int32_t OnlineMemberCount = 0;

namespace {

constexpr uint32_t kArmyWhite = 0xFFFFFF;
constexpr uint32_t kArmyNameColour = 0x1594FF;

TFq_FixedButton* ArmyButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                            int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  return b;
}

// Returns 0 when there is no local player; callers treat 0 as matching nobody, because unused
// member slots also carry Id 0.
uint32_t ArmyOwnId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

// The -1 for a missing picture database is what ArmyPictureAt tests for, so a failed lookup simply
// draws nothing.
int32_t ArmyPicture(const std::string& name) {
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

void ArmyPictureAt(int32_t index, int32_t x, int32_t y) {
  if (PicDB && index >= 0) PicDB->Draw(index, x, y, true, 0);
}

}  // namespace

// Recounts from scratch, so calling it repeatedly is harmless. Slots with Id 0 are skipped, and a
// member counts when the world list gives a nonzero slot: two such members give 3. Without
// WHumManage the result stays 1.
void CountOnlineMembers() {
  OnlineMemberCount = 1;  // the local player, who is not in the world player list
  for (const TGuildMemberRec& m : GuildMembers)
    if (m.Id != 0 && WHumManage && WHumManage->WorldSlotById(m.Id) != 0) ++OnlineMemberCount;
  if (OrganManage) OrganManage->OnlineCount = OnlineMemberCount;
}

// With 20 in the table and 2 vice leaders this gives 19; without OrganManage the vice leaders
// count as 0 and it gives 17.
int32_t GuildSizeShown() {
  return GuildMemberCount + (OrganManage ? OrganManage->ViceCount : 0) - 3;
}

TFq_ArmyForm::~TFq_ArmyForm() {
  // The global is cleared only if it names this instance, so destroying a second window does not
  // drop the pointer to the first.
  if (ArmyForm == this) ArmyForm = nullptr;
}

TFq_ArmyForm::TFq_ArmyForm() {
  ClassTag = "TFq_ArmyForm";
  SetPicture("form_modulePlus", 510, 0, kWidth, kHeight, true, 0, 0, 200, 206);
  SetBorders(64, 70, 44, 14);
  Visible = false;
  TitleIcon = ArmyPicture("icon_Army");
  SmallCloseButton = ArmyButton(this, "Btn_Close_s_1", 267, 5, 17, 17);
  CloseButton = ArmyButton(this, "Btn_Close_1", 110, 430, 70, 25);
  CloseButton->SetHint("[ESC]");
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton})
    b->OnLeftUp = [this] { Hide(); };
  // The order must follow the page constants kInfo to kEmblem, because the index becomes the Tag
  // that is passed to SelectPage as the page number.
  const char* const tabs[4] = {"Btn_ArmyMail", "btn_Resource", "btn_weaponry", "btn_ensign"};
  for (int32_t i = 0; i < 4; ++i) {
    TFq_FixedButton* b = ArmyButton(this, tabs[i], 12 + 55 * i, 31, 55, 30);
    b->Tag = i;
    b->OnLeftUpTag = [this](int32_t t) { SelectPage(uint8_t(t)); };
    Tabs[size_t(i)] = b;
  }
  RulesPanel = new TFq_panel(this);
  RulesPanel->SetPicture("panel10", 16, 142, 243, 208, true, 0, 0, 50, 50);
  RulesPanel->SetBorders(8, 8, 8, 8);
  RulesPanel->HoverLook = false;
  RulesMemo = new TFq_Memo(RulesPanel);
  RulesMemo->SetBounds(4, 4, 235, 200);
  RulesMemo->SetColor(kArmyWhite);
  RulesMemo->ReadOnly = true;
  // The bar is a child of the window and not of RulesPanel, so hiding the panel does not hide it;
  // SelectPage has to switch both.
  RulesScroll = new TFq_ScrollButton(this);
  RulesScroll->SetPicture("rail_H3", 259, 142, 15, 206, true, 0, 0, 15, 201);
  RulesScroll->SetTrackHeight(206);
  RulesScroll->SetThumbPicture("bar_H3", 0, 0, 15, 16);
  RulesScroll->SetThumbMargins(10, 16);
  RulesScroll->Focusable = false;
  RulesMemo->AttachScrollBar(RulesScroll);
  for (int32_t i = 0; i < kCommands; ++i) {
    // Lays the commands out in two rows of three. Index 4 uses picture Btn_ArmyMain5 at x = 30 +
    // 80 * 1 = 110 and y = 357 + 30 * 1 = 387.
    TFq_FixedButton* b = ArmyButton(this, "Btn_ArmyMain" + std::to_string(i + 1), 30 + 80 * (i % 3),
                                    357 + 30 * (i / 3), 70, 25);
    b->SetColor(kArmyWhite);
    b->Tag = i;
    b->OnLeftUpTag = [this](int32_t t) { MainButtonClick(t); };
    Commands[size_t(i)] = b;
  }
  // Overlaps the second command button at (110, 357), so the two must not be visible together;
  // they belong to different pages.
  DonateButton = ArmyButton(this, "btn_Donate", 110, 361, 70, 25);
  DonateButton->OnLeftUp = [this] { DonateClick(); };
  for (int32_t k = 1; k <= kWeapons; ++k) {
    TFq_FixedButton* b =
        ArmyButton(this, "Btn_weapon" + std::to_string(k), 40, 70 + 30 * (k - 1), 70, 25);
    b->SetColor(kArmyWhite);
    // Tags count from 0 while pictures and guild counters count from 1; WeaponClick adds the 1
    // back.
    b->Tag = k - 1;
    b->OnLeftUpTag = [this](int32_t t) { WeaponClick(t); };
    WeaponButtons[size_t(k - 1)] = b;
  }
  WeaponBankButton = ArmyButton(this, "btn_weaponBank", 110, 398, 70, 25);
  WeaponBankButton->OnLeftUp = [this] { WeaponBankClick(); };
  for (int32_t i = 1; i <= 7; ++i) {
    ResourceIcons[i] = ArmyPicture("icon_Resource" + std::to_string(i));
    // Centres the icon in a row 32 high: a height of 20 gives 6, and a height of 40 gives -4. A
    // nonnegative index proves PicDB is set, since ArmyPicture returns -1 without it.
    if (ResourceIcons[i] >= 0) ResourceOffsets[i] = (32 - PicDB->PicHeight(ResourceIcons[i])) / 2;
  }
  ValueBox = ArmyPicture("panel16");
  PreviewFrame = ArmyPicture("Icon_PreviewFrame");
  Palette = ArmyPicture("icon_mixpaints_1");
  InitEnsignPalette();
  GuildEmblemPageCreate(*this);
  // Every page's controls start hidden; Show opens the Info page.
  RulesPanel->Visible = RulesScroll->Visible = false;
  for (TFq_FixedButton* b : Commands)
    b->Visible = false;
  for (TFq_FixedButton* b : WeaponButtons)
    b->Visible = false;
  DonateButton->Visible = WeaponBankButton->Visible = false;
}

// The text style depends on the colour, 2 for white and 0 for others, so both must change
// together; Paint uses the pair for its text.
void TFq_ArmyForm::SetColor(uint32_t Colour) {
  TFq_Form::SetColor(Colour);
  TextStyle = Colour == kArmyWhite ? 2 : 0;
}

void TFq_ArmyForm::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

// Refuses to open in the closed scene, before anything has changed. Otherwise the window starts on
// the Info page whatever page was open last, and the emblem file list is read again.
void TFq_ArmyForm::Show() {
  if (LocalPlayer && LocalPlayer->SceneNumber == kClosedScene) {
    ShowTimedMessage("Temporarily unavailable here", 1200);
    return;
  }
  TFq_Form::Show();
  SelectPage(kInfo);
  GuildEmblemPageOpened(*this);
  UpdateMainButtons();
}

void TFq_ArmyForm::Hide() {
  TFq_Form::Hide();
  GuildEmblemPageClosed(*this);
}

// An own id of 0 is rejected first, since it would otherwise match an office whose stored id is 0.
// Place 1 is treated as the leader by the callers.
int32_t TFq_ArmyForm::OwnOfficerPlace() const {
  const uint32_t own = ArmyOwnId();
  if (!OrganManage || own == 0) return 0;
  for (int32_t k = 1; k <= 4; ++k)
    if (uint32_t(OrganManage->OfficerIds[size_t(k)]) == own) return k;
  return 0;
}

// Page has to be set before UpdateMainButtons runs, because that method returns at once unless
// Page is kInfo. Numbers above kEmblem leave the current page untouched.
void TFq_ArmyForm::SelectPage(uint8_t NewPage) {
  if (NewPage > kEmblem) return;
  for (size_t i = 0; i < Tabs.size(); ++i)
    Tabs[i]->StayDown = i == NewPage;
  Page = NewPage;
  RulesPanel->Visible = RulesScroll->Visible = Page == kInfo;
  // All commands are hidden first; on the Info page the last line brings back those the player's
  // office allows.
  for (TFq_FixedButton* b : Commands)
    b->Visible = false;
  DonateButton->Visible = Page == kResources;
  for (TFq_FixedButton* b : WeaponButtons)
    b->Visible = Page == kWeaponry;
  // Any of the four officer places is enough here, whereas the emblem call below is told whether
  // the player holds place 1.
  WeaponBankButton->Visible = Page == kWeaponry && OwnOfficerPlace() != 0;
  GuildEmblemPageSelected(*this, Page == kEmblem, OwnOfficerPlace() == 1);
  if (Page == kInfo) UpdateMainButtons();
}

void TFq_ArmyForm::UpdateMainButtons() {
  if (Page != kInfo) return;
  // The set for players without an office: 0, 1, 2 and 4. It is restored on each call, so a player
  // who has lost an office also loses the leader's buttons.
  for (int32_t i = 0; i < kCommands; ++i)
    Commands[size_t(i)]->Visible = i != 3 && i != 5;
  if (!OrganManage) return;
  const int32_t place = OwnOfficerPlace();
  if (place == 0) return;
  Commands[1]->Visible = true;
  // The leader gets command 3 in place of command 2 (leaving), and command 5 only while
  // DisbandDate is nonzero. With DisbandDate 0 the leader sees 0, 1, 3 and 4.
  const bool leader = place == 1;
  Commands[2]->Visible = !leader;
  Commands[3]->Visible = leader;
  Commands[5]->Visible = leader && OrganManage->DisbandDate != 0;
}

// Replaces the whole text and moves both memo and bar to the start, so a shorter text is not shown
// from the old scroll position.
void TFq_ArmyForm::SetRulesText(const std::string& Text) {
  RulesMemo->Clear(false);
  RulesMemo->AddLine(Text);
  RulesMemo->TopLine = 0;
  if (RulesScroll) RulesScroll->SetPosition(0);
}

// Only the first callback sends; the second is empty, so declining does nothing. Minor is captured
// by value to stay valid after this method returns, and FConnect is tested at the time of the
// answer.
void TFq_ArmyForm::AskAndSend(const std::string& Question, uint8_t Minor) {
  if (!MsgBox) return;
  SetBoxSpeaker(*MsgBox, LocalPlayer, 0, true);
  MsgBox->ShowMessageBox(
      Question, false,
      [Minor] {
        if (FConnect) FConnect->Send(39, Minor, 0);
      },
      [] {}, false);
}

void TFq_ArmyForm::MainButtonClick(int32_t Tag) {
  switch (Tag) {
    case 0:
      // The friend list opens only when a guild leader is known. Layout and tab are set before the
      // toggle so that it appears with them in place.
      if (!OrganManage || OrganManage->GuildLeaderId == 0 || !FriendList) return;
      FriendList->SetLayout(1);
      FriendList->SelectListTab(1);
      FriendList->ToggleVisible();
      return;
    case 1:
      if (ArmyList) ArmyList->ToggleVisible();
      return;
    case 2:
      return AskAndSend("Leave this guild?", 6);
    case 3:
      if (ChangeDeclareForm) ChangeDeclareForm->ToggleBeside(*this);
      return;
    case 4:
      if (AllyListForm) AllyListForm->ToggleVisible();
      return;
    case 5:
      return AskAndSend("Disband the guild?", 8);
    default:
      return;
  }
}

void TFq_ArmyForm::DonateClick() {
  if (links::Ask(GuildLinks().MiniGameRunning, false)) {
    ShowTimedMessage("Disabled for now", 1200);
    return;
  }
  const uint32_t own = ArmyOwnId();
  bool found = false;
  int32_t contribution = 0;
  // Slots are numbered from 1. The search ends at the first match, and found is passed on
  // separately so that a real contribution of 0 differs from a player not in the table.
  for (int32_t k = 1; k <= kGuildMemberSlots && !found && own != 0; ++k)
    if (GuildMembers[size_t(k)].Id == own) {
      found = true;
      contribution = GuildMembers[size_t(k)].Contribution;
    }
  links::Call(GuildLinks().ToggleDonation, found, contribution);
}

void TFq_ArmyForm::WeaponClick(int32_t Tag) {
  if (Tag >= 0 && Tag < kWeapons) ShowGuildWeaponInfo(uint8_t(Tag + 1));
}

void TFq_ArmyForm::WeaponBankClick() {
  links::Call(GuildLinks().ToggleWeaponBank);
}

void TFq_ArmyForm::RestoreSurfaces() {
  if (Page == kEmblem) GuildEmblemPageRestore(*this);
}

void TFq_ArmyForm::Paint() {
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  const auto text = [&](int32_t x, int32_t y, uint32_t colour, int32_t wrap, const std::string& s) {
    Tju_Chinese::DrawText(at.X + x, at.Y + y, TextStyle, colour, 0, wrap, 16, s);
  };
  if (Page == kInfo || Page == kResources) {
    const std::string name = OrganManage ? OrganManage->GuildName : std::string();
    text(20, 70, kArmyNameColour, 150, name);
    text(20, 87, Color, 150, "Guild Size:" + std::to_string(GuildSizeShown()));
    // Counts on every paint of these two pages, so the figure below is current and OrganManage's
    // copy is updated too.
    CountOnlineMembers();
    text(140, 87, Color, 150, "Ppl online:" + std::to_string(OnlineMemberCount));
    const double founded = OrganManage ? OrganManage->EstablishedDate : 0;
    // A founding date of 0 means none is known and leaves the text after the label empty.
    text(20, 104, Color, 200, "Established:" + (founded != 0 ? GuildDateText(founded) : ""));
    ArmyPictureAt(PreviewFrame, at.X + 237, at.Y + 63);
  }
  const auto value = [&](int32_t x, int32_t y, int32_t v) {
    Tju_Chinese::DrawText(at.X + x, at.Y + y, 0, 0, ShadowColor, 200, 20, std::to_string(v));
  };
  if (Page == kResources)
    for (int32_t i = 1; i <= 7; ++i) {
      // Row 1 puts the box at y = 105 + 32 = 137 and its number at 140. An icon 20 high starts at
      // 102 + 32 + 6 = 140, centred in its 32-pixel row.
      ArmyPictureAt(ResourceIcons[i], at.X + 40, at.Y + 102 + 32 * i + ResourceOffsets[i]);
      ArmyPictureAt(ValueBox, at.X + 100, at.Y + 105 + 32 * i);
      value(102, 108 + 32 * i, OrganManage ? OrganManage->Resources[size_t(i)] : 0);
    }
  if (Page == kWeaponry)
    for (int32_t k = 1; k <= kWeapons; ++k) {
      // The box sits 2 pixels below the top of its button: for k = 1 the box is at 72 and the
      // button at 70, and both step by 30.
      ArmyPictureAt(ValueBox, at.X + 130, at.Y + 42 + 30 * k);
      value(134, 45 + 30 * k, OrganManage ? OrganManage->GuildCounters[size_t(k)] : 0);
    }
  if (Page == kEmblem) GuildEmblemPagePaint(*this);
}

// The Emblem page takes the mouse on its grid, palette and strip; a stroke
// does not drag the window.
void TFq_ArmyForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::LeftButtonDown(Shift, X, Y);
  if (Page == kEmblem) GuildEmblemPageMouseDown(*this, X, Y);
}

void TFq_ArmyForm::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::LeftButtonUp(Shift, X, Y);
  if (Page == kEmblem) GuildEmblemPageMouseUp(*this);
}

void TFq_ArmyForm::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  // The editor sees the move first. If it uses the move, Grabbed is cleared before the base class
  // runs, which is why the order of these two lines matters.
  if (Page == kEmblem && GuildEmblemPageMouseMove(*this, X, Y)) Grabbed = false;
  TFq_Form::MouseMove(Shift, X, Y);
}

void TFq_ArmyForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Child controls are painted here, so the ensign or emblem overlay that follows lands on top of
  // them.
  TFq_Form::PaintTree(Device);
  if (Page == kEmblem) return GuildEmblemPageOverlay(*this, Device);
  // The ensign appears on Info and Resources only, and an index of -1 means the player has none.
  // It is drawn at (242, 68), 5 pixels inside the frame that Paint puts at (237, 63).
  if (Page > kResources || !LocalPlayer || LocalPlayer->EnsignIndex == -1 || !OrganManage) return;
  const TPoint at = AbsolutePos();
  if (const TOrgEnsignRec* e = OrganManage->EnsignAt(LocalPlayer->EnsignIndex))
    DrawEnsign(e->Picture, at.X + kPreviewX, at.Y + kPreviewY);
}

void RefreshGuildWindow() {
  // A hidden window can be skipped because Show sets the buttons again.
  if (ArmyForm && ArmyForm->Visible) ArmyForm->UpdateMainButtons();
}

void RefreshMemberList() {
  if (ArmyList && ArmyList->Visible) ArmyList->Refresh();
}

void HideGuildWindows(const TGuildWindowHides& Which) {
  // Accepts a null window, so callers may flag windows that were never created.
  const auto hide = [](bool wanted, TFq_GrBasic* window) {
    if (wanted && window && window->Visible) window->Hide();
  };
  hide(Which.Form, ArmyForm);
  hide(Which.List, ArmyList);
  hide(Which.Command, ArmyCommand);
  hide(Which.AllyList, AllyListForm);
  hide(Which.Duty, WindowOfClass("TFq_ArmyDuty"));
  hide(Which.WeaponInfo, WindowOfClass("TFq_ArmyWeaponInfo"));
  // One call serves both flags and receives Donation as its argument: true whenever Donation is
  // set, false when only WeaponBank is.
  if (Which.Donation || Which.WeaponBank)
    links::Call(GuildLinks().HideGuildStoreWindows, Which.Donation);
}

void RegisterWindowClasses_armyForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_ArmyForm",
                      registration::WindowClass<TFq_ArmyForm>("features/guild", {&ArmyForm}));
}
