// The social window's frame: tabs, sub-tabs, the window mode and the calls
// into its pages.
#include "features/social/social_form.h"
#include "features/social/page_controls.h"

#include "features/social/emblem_page.h"
#include "features/social/emotion_page.h"
#include "features/social/friend_list.h"
#include "features/social/friends_page.h"
#include "features/social/guild_battle_page.h"
#include "features/social/marry_sub_form.h"
#include "features/social/minigame_page.h"
#include "features/social/org_battle_entry.h"
#include "features/social/personal_page.h"
#include "features/social/social_form_links.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"

// The current social window, or null while there is none. The destructor clears it, so code that
// may run without a window tests it first.
TFq_EmotiomForm* EmotiomForm = nullptr;

namespace {

using page_controls::ShowAll;

constexpr int32_t kTabWidth = 86, kTabHeight = 31, kTabTop = 13;
constexpr int32_t kSubTabWidth = 66, kSubTabHeight = 22, kSubTabTop = 52;

TFq_FixedButton* FrameButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                             int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  b->Focusable = false;
  b->CloseSound = true;
  return b;
}

// Leaves one button of the group down and releases the others; a null pressed button releases them
// all. Null entries in the list are skipped.
void Press(std::initializer_list<TFq_FixedButton*> buttons, TFq_FixedButton* pressed) {
  for (TFq_FixedButton* b : buttons)
    if (b) b->StayDown = b == pressed;
}

void ToggleWindow(const char* Class) {
  // The call is recorded even when no window of this class exists; the toggle itself then does
  // nothing.
  gui::WindowFacade(Class).Record("ToggleVisible");
  if (TFq_Component* window = WindowOfClass(Class)) {
    if (window->Visible)
      window->Hide();
    else
      window->Show();
  }
}

// Owns the window that SocialForm() makes on demand; EmotiomForm only points at it.
std::unique_ptr<TFq_EmotiomForm>& SpareSocialForm() {
  static std::unique_ptr<TFq_EmotiomForm> spare;
  return spare;
}

}  // namespace

TSocialFormLinks& SocialFormLinks() {
  static TSocialFormLinks links;
  return links;
}

TFq_EmotiomForm::TFq_EmotiomForm() {
  ClassTag = "TFq_EmotiomForm";
  Visible = false;
  GuildBattleTable().Clear();
  // Runs before BuildControls has made the pages, which is why the reset methods test FriendsPage
  // and GuildPages before using them.
  ResetSocialState();
  BuildControls();
}

TFq_EmotiomForm::~TFq_EmotiomForm() {
  // Another instance may already have taken the pointer, so only the window it names may clear it.
  if (EmotiomForm == this) EmotiomForm = nullptr;
}

void TFq_EmotiomForm::BuildControls() {
  SetPicture("Form_Emotion_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  CloseButton = FrameButton(this, "Btn_Close_1", 127, 510, 88, 25);
  CloseButton->OnLeftUp = [this] { HideWindow(); };
  SmallCloseButton = FrameButton(this, "Btn_Close_s_1", 312, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { HideWindow(); };
  MailIcon = new TFq_Image(this);
  // The friend rows' mail button picture: its first look.
  MailIcon->SetPicture("icon_mail_1", 296, 55, 20, 15, true, 0, 0, 20, 15);
  MailIcon->Focusable = false;
  MailIcon->OnLeftUp = [this] { ToggleMailbox(); };
  // Creation order is drawing order backwards: the front instances first.
  ActionTabFront =
      FrameButton(this, "btn_Action_tab_2", kFarTabLeft, kTabTop, kTabWidth, kTabHeight);
  GuildTabFront = FrameButton(this, "btn_Army_tab", kNearTabLeft, kTabTop, kTabWidth, kTabHeight);
  FriendsTab = FrameButton(this, "btn_friend_tab", kFriendsTabLeft, kTabTop, kTabWidth, kTabHeight);
  // The second copies stand at the same places but behind the friends tab. Showing one copy and
  // hiding the other changes which tab overlaps its neighbour, without reordering any controls.
  GuildTabBack = FrameButton(this, "btn_Army_tab", kNearTabLeft, kTabTop, kTabWidth, kTabHeight);
  ActionTabBack =
      FrameButton(this, "btn_Action_tab_2", kFarTabLeft, kTabTop, kTabWidth, kTabHeight);
  FriendsTab->OnLeftUp = [this] { ShowFriendsTab(); };
  for (TFq_FixedButton* b : {GuildTabFront, GuildTabBack})
    b->OnLeftUp = [this] { ShowGuildTab(); };
  for (TFq_FixedButton* b : {ActionTabFront, ActionTabBack})
    b->OnLeftUp = [this] { ShowEmotionTab(); };

  EmotionPage = std::make_unique<TSocialEmotionPage>(*this);
  FriendsPage = std::make_unique<TSocialFriendsPage>(*this);
  // The profile editors are shared with the friend list's top.
  PersonalPage = std::make_unique<TSocialPersonalPage>(*this);
  EmblemPage = std::make_unique<TSocialEmblemPage>(*this);

  EmotionSubTab =
      FrameButton(this, "Btn_EmuationalIcon_1", 16, kSubTabTop, kSubTabWidth, kSubTabHeight);
  EmotionSubTab->OnLeftUp = [this] { ShowEmotionTab(); };
  PersonalSubTab = FrameButton(this, "Btn_PrivateSet", 82, kSubTabTop, kSubTabWidth, kSubTabHeight);
  PersonalSubTab->OnLeftUp = [this] { ShowPersonalPage(); };
  GameSubTab = FrameButton(this, "Btn_CMGame", 148, kSubTabTop, kSubTabWidth, kSubTabHeight);
  GameSubTab->OnLeftUp = [this] { ShowRequestTab(); };
  // Shares its place with EmotionSubTab, as the lover card and propose buttons share theirs with
  // PersonalSubTab. The tab methods must therefore hide one set when they show the other.
  FriendListSubTab =
      FrameButton(this, "Btn_FriendIcon_1", 16, kSubTabTop, kSubTabWidth, kSubTabHeight);
  FriendListSubTab->OnLeftUp = [this] { ShowFriendsPage(); };
  LoverCardButton = FrameButton(this, "Btn_Marry", 82, kSubTabTop, kSubTabWidth, kSubTabHeight);
  LoverCardButton->OnLeftUp = [this] { OpenLoverCard(); };
  // In the lover card's place while unmarried: the partner list, from which
  // a proposal is made.
  ProposeButton = FrameButton(this, "Btn_Propose", 82, kSubTabTop, kSubTabWidth, kSubTabHeight);
  ProposeButton->OnLeftUp = [] {
    if (MarrySubForm) MarrySubForm->Show();
  };
  BattlePage = std::make_unique<TSocialGuildBattlePage>(*this);
  GamePage = std::make_unique<TSocialGamePage>(*this);
  // The personal page only borrows this pointer, and it can be set no sooner than here, once the
  // game page exists.
  PersonalPage->Badges = GamePage.get();
  OkButton = FrameButton(this, "Btn_OK_2", 68, 503, 67, 25);
  OkButton->OnLeftUp = [this] { PersonalPage->SavePersonalSettings(); };
  CancelButton = FrameButton(this, "Btn_Cancel_s", 208, 503, 67, 25);
  CancelButton->OnLeftUp = [this] { PersonalPage->CancelPersonalSettings(); };
  // These start hidden. The tab methods show the sub-tabs, and Paint decides about OK and Cancel
  // by the dirty flag.
  ShowAll({EmotionSubTab, PersonalSubTab, GameSubTab, LoverCardButton, ProposeButton, OkButton,
           CancelButton},
          false);
  // The guild pages are optional: without the link, or when it returns nothing, GuildPages stays
  // empty and its users must test it.
  if (SocialFormLinks().MakeGuildPages) {
    GuildPages = SocialFormLinks().MakeGuildPages(*this);
    if (GuildPages)
      GuildPages->PageChosen = [this](uint8_t page) {
        GuildPage = page;
        // Both pages close before one opens, so at most one of them is open. Page 3 is the emblem
        // page and page 6 the battle page; any other number leaves both closed.
        EmblemPage->Close();
        BattlePage->Close();
        if (page == 3) EmblemPage->Open();
        if (page == 6) BattlePage->Show();
      };
  }
  PlaceTabs();
}

// --- Tabs --------------------------------------------------------------------------------

bool TFq_EmotiomForm::InGuild() const {
  return links::Ask(SocialFormLinks().InGuild, false);
}

void TFq_EmotiomForm::PlaceTabs() {
  FriendsTab->Left = kFriendsTabLeft;
  if (InGuild()) {
    // A player who joined since shows the instance the open tab uses.
    GuildTabFront->Visible = WindowMode == kActionMode || WindowMode == kGuildMode;
    GuildTabBack->Visible = !GuildTabFront->Visible;
    GuildTabFront->Left = GuildTabBack->Left = kNearTabLeft;
    ActionTabFront->Left = ActionTabBack->Left = kFarTabLeft;
  } else {
    // Outside a guild both guild copies go, and the action tab moves up into the near place so
    // that no gap is left.
    ShowAll({GuildTabFront, GuildTabBack}, false);
    ActionTabFront->Left = ActionTabBack->Left = kNearTabLeft;
  }
}

void TFq_EmotiomForm::SetBackground(const std::string& Name) {
  // Passes the present Left and Top back in, so a change of background doesn't move the window to
  // the centre again.
  SetPicture(Name, Left, Top, kWidth, kHeight, false, 0, 0, 0, 0);
}

void TFq_EmotiomForm::SetSubTabsPressed(TFq_FixedButton* Pressed) {
  Press({EmotionSubTab, PersonalSubTab, GameSubTab}, Pressed);
}

// The common first half of the three action pages. It closes what the other tabs had open and
// leaves no sub-tab pressed; the caller then presses its own, sets the background and opens its
// page.
void TFq_EmotiomForm::SelectActionTab(bool ShowEmotionControls) {
  ShowAll({FriendsTab, ActionTabFront, GuildTabFront}, true);
  ShowAll({ActionTabBack, GuildTabBack, LoverCardButton, ProposeButton}, false);
  Press({FriendsTab, ActionTabFront, GuildTabFront, GuildTabBack, ActionTabBack}, ActionTabFront);
  if (ShowEmotionControls)
    EmotionPage->Open();
  else
    EmotionPage->Close();
  CloseFriendsPageControls();
  // Choosing a page re-reads the hot-key file, so the slots match it.
  Show();
  // Drops the offer to save: the next Paint hides OK and Cancel unless the nickname check raises
  // the flag again.
  PersonalPage->SettingsDirty = false;
  ClosePersonalPageControls();
  ShowAll({EmotionSubTab, PersonalSubTab, GameSubTab}, true);
  SetSubTabsPressed(nullptr);
  FriendListSubTab->Visible = false;
  WindowMode = kActionMode;
  HideGuildPages();
  CloseGamePageControls();
  // Show placed the tabs by the previous mode, so they are placed again now that the mode is set.
  // This also hides the guild tab, shown above without a guild check, from a player who has no
  // guild.
  PlaceTabs();
}

void TFq_EmotiomForm::ShowEmotionTab() {
  SelectActionTab(true);
  SetSubTabsPressed(EmotionSubTab);
  SetBackground("Form_Emotion_1");
}

void TFq_EmotiomForm::ShowPersonalPage() {
  SelectActionTab(false);
  SetSubTabsPressed(PersonalSubTab);
  SetBackground("Form_PrivateSet_1");
  // Has to come last, because SelectActionTab closes the personal page on its way.
  OpenPersonalPageControls();
}

// Opens the mini-game page, the one behind GameSubTab.
void TFq_EmotiomForm::ShowRequestTab() {
  SelectActionTab(false);
  SetSubTabsPressed(GameSubTab);
  SetBackground("Form_CMGame_1");
  OpenGamePageControls();
}

void TFq_EmotiomForm::ShowFriendsTab() {
  // Turns on both the lover card and the propose button, although they share one place; the next
  // Paint keeps the one that fits the marriage state.
  ShowAll({FriendsTab, ActionTabBack, GuildTabBack, LoverCardButton, ProposeButton}, true);
  ShowAll({ActionTabFront, GuildTabFront}, false);
  Press({FriendsTab, ActionTabFront, GuildTabFront, GuildTabBack, ActionTabBack}, FriendsTab);
  PlaceTabs();
  // The mode outlives a change of visibility, so a player who last had the lover card open gets it
  // back instead of the list.
  if (WindowMode == kLoverCardMode)
    OpenLoverCard();
  else
    ShowFriendsPage();
}

// Prepares the friend list but doesn't call Show itself, unlike the action pages, which show the
// window through SelectActionTab.
void TFq_EmotiomForm::ShowFriendsPage() {
  HidePetStatus();
  WindowMode = kFriendsMode;
  FriendListSubTab->Visible = true;
  ShowAll({EmotionSubTab, PersonalSubTab, GameSubTab}, false);
  EmotionPage->Close();
  HideGuildPages();
  CloseGamePageControls();
  SetBackground("Form_Friend_2");
  OpenFriendsPageControls();
}

void TFq_EmotiomForm::ShowGuildTab() {
  HidePetStatus();
  // The tab may still be on screen after the player has left the guild. A click then only removes
  // it, and the page that was open stays.
  if (!InGuild()) {
    ShowAll({GuildTabFront, GuildTabBack}, false);
    return;
  }
  ShowAll({FriendsTab, ActionTabBack, GuildTabFront}, true);
  ShowAll({ActionTabFront, GuildTabBack, LoverCardButton, ProposeButton}, false);
  Press({FriendsTab, ActionTabFront, GuildTabFront, GuildTabBack, ActionTabBack}, GuildTabFront);
  // The guild pages take the whole window.
  CloseFriendsPageControls();
  ClosePersonalPageControls();
  EmotionPage->Close();
  CloseGamePageControls();
  ShowAll({EmotionSubTab, PersonalSubTab, GameSubTab, FriendListSubTab}, false);
  // Paint and DblClick send their work to the guild pages while this is set; HideGuildPages clears
  // it.
  GuildTabShown = true;
  OpenGuildPage();
  // Set before PlaceTabs, which picks the front copy of the guild tab by this mode; with
  // kFriendsMode it would show the back copy.
  WindowMode = kGuildMode;
  PlaceTabs();
}

void TFq_EmotiomForm::OpenLoverCard() {
  emotion_form::OpenLoverCard();
  // Remembered so that ShowFriendsTab and ToggleVisible return to the card. Paint leaves this mode
  // once the player has no spouse.
  WindowMode = kLoverCardMode;
}

void TFq_EmotiomForm::ToggleMailbox() {
  ToggleWindow("TFurMailBoxForm");
}

// In lover card mode a hidden window isn't shown again: the card opens in its stead.
void TFq_EmotiomForm::ToggleVisible() {
  if (Visible)
    Hide();
  else if (WindowMode == kLoverCardMode)
    OpenLoverCard();
  else
    Show();
}

void TFq_EmotiomForm::HideWindow() {
  Hide();
}

void TFq_EmotiomForm::HidePetStatus() {
  if (TFq_Component* pet = WindowOfClass("Pv_PetStatusForm")) pet->Hide();
}

// --- Show, hide and paint ------------------------------------------------------------------

void TFq_EmotiomForm::Show() {
  PlaceTabs();
  // Sent on each call, and so also when an action sub-tab is clicked while the window is already
  // open.
  if (InGuild()) SendOrgBattleEntries();
  TFq_FixedForm::Show();
  EmblemPage->LoadEmblemList();
  // Only a file that is there is read; the slots stay as they are otherwise.
  EmotionPage->LoadHotKeys(false);
  NotifyChanged();
  PersonalPage->OnFrameShow();
}

void TFq_EmotiomForm::Hide() {
  // Only keys that Show read from the files are written back over them.
  const bool shown = Visible;
  // Visible had to be read before this call, which changes it.
  TFq_FixedForm::Hide();
  if (shown) {
    EmotionPage->SaveHotKeys();
    EmotionPage->SaveEmotionKeys();
  }
  // Runs even if the window was already hidden, and puts the profile editors back to their saved
  // values.
  ResetPersonalEditors();
}

void TFq_EmotiomForm::Paint() {
  TFq_FixedForm::Paint();
  const bool married = LocalPlayer && LocalPlayer->SpouseId != 0;
  // One place on the friends tab: the lover card while married, else the
  // Marry button; a wedding or a divorce while the tab shows swaps them.
  if (LoverCardButton->Visible || ProposeButton->Visible) {
    LoverCardButton->Visible = married;
    ProposeButton->Visible = !married;
  }
  // Also true while there is no local player, so the card can't stay open without one.
  if (!married) {
    if (WindowMode == kLoverCardMode) {
      if (TFq_Component* card = WindowOfClass("TMarryCard")) card->Hide();
      ShowFriendsPage();
    }
  }
  // Comes before OK and Cancel are shown or hidden below, because a nickname typed but not saved
  // makes them appear.
  PersonalPage->CheckNicknameEdit();
  if (!GuildTabShown && WindowMode == kFriendsMode) {
    PaintFriendRows();
    StopChatBlinkIfAllRead();
  }
  ShowAll({OkButton, CancelButton}, SettingsDirty());
  if (GuildTabShown && GuildPage == 3) EmblemPage->Paint();
  if (GuildTabShown && GuildPage == 6) BattlePage->Paint();
  // All three action pages share kActionMode, so the pressed tab and sub-tab tell whether the
  // personal page is the open one.
  if (ActionTabFront->StayDown && PersonalSubTab->StayDown) PaintPersonalCard();
  if (GuildTabShown && GuildPages) GuildPages->Paint();
}

void TFq_EmotiomForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedForm::PaintTree(Device);
  // Drawn after the whole tree, so the overlay lies above the window's child controls.
  if (Visible && EmblemPageShown()) EmblemPage->PaintOverlay(Device);
}

void TFq_EmotiomForm::DblClick() {
  TFq_FixedForm::DblClick();
  // A double click arrives without a position, so the mouse is read from the handler's device, or
  // from the global one when there is no handler, and turned into window coordinates.
  const TFq_HInputDevice* router = Handler ? Handler->Device() : InputDevice;
  if (!router) return;
  const int32_t x = router->MouseX - Left, y = router->MouseY - Top;
  if (WindowMode == kFriendsMode && !GuildTabShown) DblClickFriendRow(x, y);
  if (GuildTabShown && GuildPages) GuildPages->DblClick(x, y);
}

void TFq_EmotiomForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  HidePetStatus();
  TFq_FixedForm::LeftButtonDown(Shift, X, Y);
  if (EmblemPageShown()) EmblemPage->LeftButtonDown(X, Y);
}

void TFq_EmotiomForm::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedForm::LeftButtonUp(Shift, X, Y);
  if (EmblemPageShown()) EmblemPage->LeftButtonUp();
}

void TFq_EmotiomForm::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (EmblemPageShown()) EmblemPage->MouseMove(X, Y);
  TFq_FixedForm::MouseMove(Shift, X, Y);
}

// --- Entry points -------------------------------------------------------------------------

void TFq_EmotiomForm::ResetSocialState() {
  ResetFriendStates();
  GuildTickedCount = 0;
  if (GuildPages) GuildPages->ResetSocialState();
}

// Doesn't ask whether the window is visible: the heart belongs to the main screen and depends on
// the match switch alone.
void TFq_EmotiomForm::FrameTick() {
  if (!ActionHotKeys().MatchSwitch) return;
  PersonalPage->UpdateFateHeart();
}

bool TFq_EmotiomForm::SettingsDirty() const {
  return PersonalPage->SettingsDirty;
}

void TFq_EmotiomForm::UseActionSlot(int32_t Index) {
  EmotionPage->UseActionSlot(Index);
}

void TFq_EmotiomForm::TypeQuickPhrase(int32_t Index) {
  EmotionPage->TypeQuickPhrase(Index);
}

void TFq_EmotiomForm::ClearSocialDrag() {
  EmotionPage->SlotGrabbed = false;
}

bool TFq_EmotiomForm::EmotionSlotHasAction(int32_t Index) const {
  return EmotionPage->SlotHasPicture(Index);
}

void TFq_EmotiomForm::ClearEmotionPending() {
  EmotionPage->SlotGrabbed = false;
}

uint8_t TFq_EmotiomForm::EmotionCode() const {
  return EmotionPage->CurrentEmote;
}

void TFq_EmotiomForm::MouseUpAnywhere() {
  // A button released while the window is hidden ends the drag; a visible window keeps it here.
  if (!Visible) EmotionPage->ClearDrag();
}

// --- The pages of other owners: the frame's part -----------------------------------------

void TFq_EmotiomForm::OpenFriendsPageControls() {
  FriendsPage->Open();
  // The friend list borrows the personal page's editors. They are placed first, and what they hold
  // then counts as saved, so a later cancel returns to these values.
  PersonalPage->ShowAtFriendList();
  PersonalPage->KeepEditsAsSaved();
}
void TFq_EmotiomForm::CloseFriendsPageControls() {
  FriendsPage->Close();
}
void TFq_EmotiomForm::PaintFriendRows() {
  FriendsPage->Paint();
}
bool TFq_EmotiomForm::DblClickFriendRow(int32_t X, int32_t Y) {
  return FriendsPage->DblClick(X, Y);
}
void TFq_EmotiomForm::OpenPersonalPageControls() {
  PersonalPage->Open();
}
void TFq_EmotiomForm::ClosePersonalPageControls() {
  PersonalPage->Close();
}
void TFq_EmotiomForm::PaintPersonalCard() {
  PersonalPage->Paint();
}
void TFq_EmotiomForm::ResetPersonalEditors() {
  PersonalPage->OnFrameHide();
}
void TFq_EmotiomForm::OpenGamePageControls() {
  GamePage->Open();
}
void TFq_EmotiomForm::CloseGamePageControls() {
  GamePage->Close();
}
void TFq_EmotiomForm::OpenGuildPage() {
  if (GuildPages) GuildPages->Open();
}
void TFq_EmotiomForm::HideGuildPages() {
  EmblemPage->Close();
  BattlePage->Close();
  if (GuildPages) GuildPages->Close();
  // Leaves WindowMode and GuildPage as they are; the caller sets the new mode.
  GuildTabShown = false;
}
// The leading :: below picks the free function that resets the friend data. Without it the method
// would call itself without end.
void TFq_EmotiomForm::ResetFriendStates() {
  ::ResetFriendStates();
  if (FriendsPage) FriendsPage->ForgetTicks();
}

// --- Accessors and registration ------------------------------------------------------------

TFq_EmotiomForm* SocialFormIfCreated() {
  return EmotiomForm;
}

TFq_EmotiomForm& SocialForm() {
  if (!EmotiomForm) {
    // The constructor doesn't set EmotiomForm, so the next line does. From then on calls return
    // the same window until it is destroyed.
    SpareSocialForm() = std::make_unique<TFq_EmotiomForm>();
    EmotiomForm = SpareSocialForm().get();
  }
  return *EmotiomForm;
}

void RegisterWindowClasses_socialForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_EmotiomForm", registration::WindowClass<TFq_EmotiomForm>(
                                             "features/social", {&EmotiomForm}));
}

void RegisterSocialFormEntry(registration::StepRegistry& Entry,
                             registration::StepRegistry& WindowReset) {
  // None of these steps creates the window. Without one they do nothing, and a window made later
  // starts from its constructor's own reset.
  Entry.Register("FriendStates", [] {
    if (EmotiomForm) EmotiomForm->ResetSocialState();
  });
  Entry.Register("ActionButtons", [] {
    if (EmotiomForm) EmotiomForm->EmotionPage->ClearActionSlots();
  });
  // The file itself is read by the "ActionHotKeys" row into the slots this
  // page shows; its pictures follow here.
  Entry.Register("FriendsTab", [] {
    if (!EmotiomForm) return;
    EmotiomForm->EmotionPage->ShowHotKeys();
    EmotiomForm->ShowFriendsTab();
  });
  WindowReset.Register("FriendsTab", [] {
    if (EmotiomForm) EmotiomForm->ShowFriendsTab();
  });
}

void RegisterSocialFormReturn(registration::StepRegistry& Return) {
  Return.Register("SocialState", [] {
    // The friend table exists apart from the window, so it is cleared even when no window was
    // made.
    ClearFriendTable();
    if (EmotiomForm) EmotiomForm->ResetSocialState();
  });
}
