// The wedding's invitation list.
#include "features/social/wedding_friend_list.h"

#include "features/social/friend_list.h"
#include "features/social/mail_windows.h"
#include "features/social/marriage_card_links.h"
#include "features/social/marriage_messages.h"
#include "features/social/social_form_links.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/world_players.h"

// Runs the window in which wedding guests are ticked and the invitation to them is written and
// sent. Show fills the guild and friends lists with everyone ticked, SelectTab puts one list or
// the text on the shared panel, and ToggleCheck flips ticks that RefreshChecks then draws. Ids,
// Names and Checks run in parallel per tab, so a line number means the same person in each. OK
// goes through SendInvitations and MailTicked, which must run before Hide, since Hide empties all
// the lists.
TFq_WeddingFriendList* WeddingFriendList = nullptr;

namespace {

constexpr uint32_t kWeddingWhite = 0xFFFFFF;
const char* const kWeddingTabPictures[] = {"Btn_ArmyMail", "Btn_FriendMail", "Btn_Other",
                                           "btn_weddingInvitation"};

}  // namespace

TFq_WeddingFriendList::TFq_WeddingFriendList() {
  ClassTag = "TFq_WeddingFriendList";
  SetPicture("form_modulePlus", 510, 0, kWidth, kHeight, true, 0, 0, 200, 206);
  SetBorders(64, 70, 44, 14);
  if (PicDB) TitleIcon = PicDB->IndexOfName("icon_invitation");

  CloseButton = NewPictureButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  CloseButton->CloseSound = true;
  CloseButton->OnLeftUp = [this] { Hide(); };
  OkButton = NewPictureButton(this, "btn_ok_1", 40, kHeight - 40, 70, 25);
  OkButton->OnLeftUp = [this] { SendInvitations(); };
  CancelButton = NewPictureButton(this, "btn_cancel", 140, kHeight - 40, 70, 25);
  CancelButton->OnLeftUp = [this] { CancelClick(); };
  for (uint8_t t = 0; t < 4; ++t) {
    TFq_FixedButton* b = NewPictureButton(this, kWeddingTabPictures[t], 12 + 55 * t, 31, 55, 30);
    b->Tag = t;
    // The tag carries the tab number, so the order of kWeddingTabPictures must match the tab enum.
    b->OnLeftUpTag = [this](int32_t tag) { SelectTab(uint8_t(tag)); };
    TabButtons[t] = b;
  }

  ListPanel = new TFq_panel(this);
  ListPanel->SetPicture("panel10", 16, 63, 243, 308, true, 0, 0, 40, 40);
  ListPanel->SetBorders(7, 7, 7, 7);
  ListPanel->HoverLook = false;
  NameList = new TFq_SelectText(ListPanel);
  NameList->SetBounds(30, 7, 210, 300);
  NameList->LineHeight = 20;
  NameList->TextLineStep = 20;
  NameList->SetColor(kWeddingWhite);
  NameList->OnItemClick = [this](int32_t line) { ToggleCheck(line - NameList->TopIndex); };
  NameList->OnTopChange = [this] { RefreshChecks(); };
  // The buttons are 20 apart like the text lines, and 15 rows of 20 fill the list's height of 300,
  // so each button stays beside its name. Changing LineHeight or kRows means changing the others
  // too.
  for (int32_t r = 0; r < kRows; ++r) {
    TFq_FixedButton* b = NewPictureButton(ListPanel, "btn_Check", 5, 5 + 20 * r, 17, 17);
    b->Tag = r;
    b->OnLeftUpTag = [this](int32_t tag) { ToggleCheck(tag); };
    b->Visible = false;
    CheckButtons[size_t(r)] = b;
  }
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("rail_H3", ListPanel->Right(), ListPanel->Top, 15, ListPanel->Height, true,
                        0, 0, 15, 201);
  ScrollBar->SetTrackHeight(ListPanel->Height);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 15, 16);
  ScrollBar->SetThumbMargins(10, 16);
  ScrollBar->Focusable = false;
  ScrollBar->OnChange = [this] { RefreshChecks(); };
  NameList->AttachScrollBar(ScrollBar);

  NameEditor = new TFq_Editor(this);
  NameEditor->SetPicture("editorBG", 70, ListPanel->Top + ListPanel->Height + 25, 150, 22, true, 0,
                         0, 0, 0);
  NameEditor->SetBorders(5, 5, 5, 5);
  NameEditor->SetColor(kWeddingWhite);
  NameEditor->OnEnter = [this] { AddNamedPlayer(); };
  NameEditor->Visible = false;

  // Shares ListPanel with the name list and check buttons; SelectTab shows either the text or the
  // list.
  InvitationText = new TFq_Memo(ListPanel);
  InvitationText->SetBounds(4, 4, ListPanel->Width - 2, ListPanel->Height - 2);
  InvitationText->MaxLength = 152;
  InvitationText->Visible = false;
  Visible = false;
}

TFq_WeddingFriendList::~TFq_WeddingFriendList() {
  // Clears the global only if it points to this window, so destroying another instance leaves it
  // alone.
  if (WeddingFriendList == this) WeddingFriendList = nullptr;
}

TFq_WeddingFriendList& WeddingFriendListForm() {
  if (!WeddingFriendList) WeddingFriendList = new TFq_WeddingFriendList();
  return *WeddingFriendList;
}

void TFq_WeddingFriendList::Show() {
  TFq_Form::Show();
  InvitationText->Clear(false);
  const bool guild = links::Ask(SocialFormLinks().InGuild, false);
  TabButtons[kGuildTab]->Visible = guild;
  // Without a guild its tab is hidden and the others move one place left: friends stands at 12,
  // named at 67 and text at 122, instead of 67, 122 and 177.
  for (uint8_t t = guild ? 0 : 1; t < 4; ++t)
    TabButtons[t]->SetPosition(12 + 55 * (guild ? t : t - 1), 31);
  if (guild) FillList(kGuildTab);
  FillList(kFriendsTab);
  // The lists must be filled first, because SelectTab copies Names into the visible list.
  SelectTab(guild ? kGuildTab : kFriendsTab);
}

void TFq_WeddingFriendList::FillList(uint8_t Tab) {
  if (Tab == kGuildTab) {
    const auto members = links::Ask(MarriageCardLinks().GuildMembers,
                                    std::vector<std::pair<uint32_t, std::string>>());
    size_t count = 0;
    for (const auto& m : members)
      count += m.first != 0;
    // A guild list with two or fewer valid ids is not taken over, and the tab keeps what it had,
    // which is empty after Hide.
    if (count <= 2) return;
    Ids[0].clear();
    Names[0].clear();
    const uint32_t own = LocalPlayer ? LocalPlayer->CharId : 0;
    for (const auto& [id, name] : members) {
      // Skips empty entries and the local player, who needs no invitation; id and name are pushed
      // together to keep the lines parallel.
      if (id == 0 || id == own) continue;
      Ids[0].push_back(id);
      Names[0].push_back(name);
    }
    Checks[0].assign(Ids[0].size(), true);
  } else if (Tab == kFriendsTab) {
    const auto friends = FriendIdsAndNames();
    if (friends.empty()) return;
    Ids[1].clear();
    Names[1].clear();
    for (const auto& [id, name] : friends) {
      Ids[1].push_back(id);
      Names[1].push_back(name);
    }
    Checks[1].assign(Ids[1].size(), true);
  } else if (Tab == kNamedTab) {
    Names[2].clear();
    for (const auto& entry : NamedPlayers)
      Names[2].push_back(entry.second);
    // resize, unlike the assign of the other tabs, keeps the ticks already set; a newly added
    // player starts unticked until AddNamedPlayer ticks the line.
    Checks[2].resize(NamedPlayers.size(), false);
  }
}

void TFq_WeddingFriendList::SelectTab(uint8_t Tab) {
  // Later code indexes Names and Checks by tab, and these have only three entries; the text tab
  // therefore returns before reaching them.
  if (Tab > kTextTab) return;
  for (uint8_t t = 0; t < 4; ++t)
    TabButtons[t]->StayDown = t == Tab;
  CurrentTab = Tab;
  NameEditor->Visible = Tab == kNamedTab;
  if (Tab == kTextTab) {
    NameList->Visible = false;
    NameList->Clear();
    InvitationText->Visible = true;
    for (TFq_FixedButton* b : CheckButtons)
      b->Visible = false;
    return;
  }
  NameList->Visible = true;
  InvitationText->Visible = false;
  NameList->Clear();
  for (const std::string& name : Names[Tab])
    NameList->AddLine(name, "", "");
  NameList->SetTopIndex(0);
  RefreshChecks();
}

void TFq_WeddingFriendList::RefreshChecks() {
  // The tab test comes first because Checks has no entry for the text tab.
  const bool list = CurrentTab <= kNamedTab && !Checks[CurrentTab].empty();
  for (int32_t r = 0; r < kRows; ++r) {
    TFq_FixedButton* b = CheckButtons[size_t(r)];
    const int32_t line = NameList->TopIndex + r;
    b->Visible = list && line < NameList->Count() && size_t(line) < Checks[CurrentTab].size();
    if (b->Visible)
      ChangePicture(*b, Checks[CurrentTab][size_t(line)] ? "btn_Check" : "btn_UnCheck_1");
  }
}

void TFq_WeddingFriendList::ToggleCheck(int32_t Row) {
  // Clicks can come from a name as well as a button, so both the row and the resulting line are
  // checked; a click below the last name does nothing.
  if (CurrentTab > kNamedTab || Row < 0 || Row >= kRows) return;
  const int32_t line = NameList->TopIndex + Row;
  std::vector<bool>& checks = Checks[CurrentTab];
  if (line < 0 || size_t(line) >= checks.size()) return;
  checks[size_t(line)] = !checks[size_t(line)];
  RefreshChecks();
}

void TFq_WeddingFriendList::AddNamedPlayer() {
  const TWorldPlayer* entry =
      WHumManage ? WHumManage->WorldPlayerByName(NameEditor->Text) : nullptr;
  if (!entry) {
    ShowTimedMessage("Not found or offline", 2000);
    NameEditor->Text.clear();
    NameEditor->TextLength = 0;
    return;
  }
  for (const auto& named : NamedPlayers)
    if (named.first == entry->Id) return ShowTimedMessage("Player on diff list", 2000);
  NamedPlayers.emplace_back(entry->Id, entry->Name);
  // Fills Names and lengthens Checks first; only then is the last tick the one of the new player.
  FillList(kNamedTab);
  NameList->Clear();
  for (const std::string& name : Names[kNamedTab])
    NameList->AddLine(name, "", "");
  Checks[kNamedTab].back() = true;
  RefreshChecks();
}

// Sends one mail per ticked person of a tab, using the message numbers the caller gives. The
// outbox and the compose window's recipient fields are set anew before each Send.
void TFq_WeddingFriendList::MailTicked(uint8_t Tab, uint8_t Kind, uint8_t Major, uint8_t Minor) {
  TMailOutbox& box = MailOutbox();
  const uint8_t oldKind = SendMailForm ? SendMailForm->RecipientKind : 0;
  for (size_t i = 0; i < Checks[Tab].size() && i < Ids[Tab].size(); ++i) {
    if (!Checks[Tab][i]) continue;
    const uint32_t id = Ids[Tab][i];
    // Membership is asked again at sending, since someone may have left the guild or friends list
    // while the window was open; such a person is skipped silently.
    const bool still = Tab == kGuildTab ? links::Ask(MarriageCardLinks().IsGuildMember, false, id)
                                        : IsFriendOrGM(id);
    if (!still) continue;
    // The compose window's kind chooses the recipients: one person here.
    if (SendMailForm) {
      SendMailForm->RecipientKind = Kind;
      SendMailForm->RecipientId = id;
    }
    box.Recipients.assign(1, id);
    box.Text = std::string(kMarker) + InvitationText->Text;
    if (FConnect) FConnect->Send(Major, Minor, 0);
  }
  // Puts back the kind the compose window had before the loop; RecipientId keeps the last person
  // mailed.
  if (SendMailForm) SendMailForm->RecipientKind = oldKind;
}

void TFq_WeddingFriendList::SendInvitations() {
  // With no text nothing is sent and the window stays open, ticks intact.
  if (InvitationText->Text.empty()) return;
  MailTicked(kGuildTab, 1, 39, 4);
  MailTicked(kFriendsTab, 0, 14, 1);
  if (!Checks[kNamedTab].empty()) {
    net::Body body(0, 0);
    body.u32(uint32_t(NamedPlayers.size()));
    for (size_t i = 0; i < NamedPlayers.size() && i < Checks[kNamedTab].size(); ++i)
      if (Checks[kNamedTab][i]) body.u32(NamedPlayers[i].first);
    body.bytes(InvitationText->Text);
    NamedRequest = body.take().substr(2);
  }
  Hide();
}

void TFq_WeddingFriendList::CancelClick() {
  Hide();
}

// OK, Cancel and the close button all end here. Emptying the lists matters because FillList
// returns early when it has nothing to show and would otherwise leave old names. The invitation
// text is cleared by Show instead.
void TFq_WeddingFriendList::Hide() {
  TFq_Form::Hide();
  for (auto& c : Checks)
    c.clear();
  for (auto& i : Ids)
    i.clear();
  for (auto& n : Names)
    n.clear();
  NamedPlayers.clear();
  NameList->Clear();
  NameEditor->Text.clear();
  NameEditor->TextLength = 0;
  links::Call(MarriageLinks().EndNpcEvent);
}

void TFq_WeddingFriendList::Paint() {
  TFq_Form::Paint();
  // The caption belongs to the name editor, which is visible only on the named tab. It is drawn 20
  // above the editor: the panel ends at 371, the caption starts at 376 and the editor at 396.
  if (!Visible || CurrentTab != kNamedTab || !PicDB) return;
  const int32_t icon = PicDB->IndexOfName("icon_InputPlayerName");
  const TPoint at = AbsolutePos();
  if (icon >= 0)
    PicDB->Draw(icon, at.X + NameEditor->Left, at.Y + ListPanel->Top + ListPanel->Height + 5, true,
                0);
}

void RegisterWindowClasses_weddingFriendList(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_WeddingFriendList", registration::WindowClass<TFq_WeddingFriendList>(
                                                   "features/social", {&WeddingFriendList}));
}
