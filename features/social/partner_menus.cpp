// The partner command menu, the partner list and the small yes/no partner
// windows.
#include "features/social/partner_menus.h"

#include <algorithm>

#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "features/social/friend_list.h"
#include "features/social/team_form_fields.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"

// Builds the small partner windows and turns their button clicks into server requests. The partner
// list opens the command menu on the chosen line's partner, while a scene event can open that same
// menu as a question about a map NPC. Clicks leave their choice in shared request fields such as
// TeamForm, then send just a major and minor, so a field must be filled before the send that
// relies on it. FNpcTeamMenu.OpenFlag is raised when the command menu opens and dropped when it
// hides, and the map consults it before taking a click. Each window's global pointer is cleared by
// that window's destructor.
TWk_FNpcTeamMenu* FNpcTeamMenuForm = nullptr;
TWk_FNpcManageMenu* FNpcManageMenuForm = nullptr;
TWk_RidingMenu* RidingMenuForm = nullptr;
TWk_GoFightNpcMenu* GoFightNpcMenuForm = nullptr;
TWk_GarrisonMenu* GarrisonMenuForm = nullptr;
TWk_EditNameMenu* EditNameMenuForm = nullptr;

namespace {

constexpr const char* kMenuOwner = "features/social";
constexpr uint8_t kMenuPartnerMajor = 15, kMenuLineupMajor = 19;
constexpr int32_t kMenuButtonW = 50, kMenuButtonH = 20, kMenuLineW = 160, kMenuLineH = 20;
constexpr int32_t kMenuButtonRow = 70;
// "要對" name "做什麼指示?" and "是否讓" name "加入?".
constexpr const char* kMenuAskPrefix = "\xAD\x6E\xB9\xEF";
// The byte limits in the header fit these texts. The 4-byte prefix and the name share 21 bytes,
// which leaves 17 for the name, and this 11-byte suffix brings the line to exactly 32. For the
// recruit question it is 6 + 17 = 23, then 5 more for 28. A longer prefix or suffix needs new
// limits, or the end of the question is cut.
constexpr const char* kMenuAskSuffix = "\xB0\xB5\xA4\xB0\xBB\xF2\xAB\xFC\xA5\xDC?";
constexpr const char* kMenuRecruitPrefix = "\xAC\x4F\xA7\x5F\xC5\xFD";
constexpr const char* kMenuRecruitSuffix = "\xA5\x5B\xA4\x4A?";

// Carries no data of its own: the third argument is 0 and whatever the body needs is read from the
// shared request fields. Without a connection the click is dropped silently.
void SendMenuRequest(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

// The local player's partner in slot 1..10; nullptr for any other slot and
// for an empty one.
const TFollowNpc* MenuPartner(int32_t slot) {
  // The range test comes before the cast to size_t, so a negative slot never becomes a huge index.
  if (!LocalPlayer || slot < 1 || slot > kMaxPetSlot) return nullptr;
  const TFollowNpc* pet = LocalPlayer->Pets[size_t(slot)].get();
  // A slot counts as empty in two ways: no pet object at all, or an object whose CharId is 0.
  return pet && pet->CharId != 0 ? pet : nullptr;
}

template <typename T>
void ForgetMenu(T*& global, T* window) {
  // Clears the global only while it still points at the window being destroyed. If a newer window
  // has taken the global over, its pointer survives the old one's destructor.
  if (global == window) global = nullptr;
}

}  // namespace

// --- The family --------------------------------------------------------------------

void TWk_PartnerMenu::MakeForm(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  // A negative Left replaces both coordinates, so the Top passed with it is ignored. The 180 x 110
  // command menu lands at half the screen width less 90 and half the height less 55. A Left of 0,
  // as the withdraw and garrison windows pass, is a real position at the left edge.
  if (Left < 0) {
    Left = ScreenHalfWidth - Width / 2;
    Top = ScreenHalfHeight - Height / 2;
  }
  SetPicture("form_module", Left, Top, Width, Height, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  Visible = false;
}

TFq_Editor* TWk_PartnerMenu::MakeLine(int32_t Left, int32_t Top, const std::string& Text) {
  auto* line = new TFq_Editor(this);
  line->SetPicture("editorBG", Left, Top, kMenuLineW, kMenuLineH, true, 0, 0, 50, 20);
  line->SetColor(kWhite);
  line->ReadOnly = true;
  line->SetText(Text);
  return line;
}

// The caller attaches OnLeftUp itself; a button left without it has no action from here.
TFq_Button* TWk_PartnerMenu::MakeButton(const char* Caption, int32_t Left, int32_t Top) {
  auto* b = new TFq_Button(this);
  b->SetPicture("btn_module_1", Left, Top, kMenuButtonW, kMenuButtonH, true, 0, 0, 70, 25);
  b->SetColor(kWhite);
  b->SetCaption(Caption);
  return b;
}

// --- The command menu --------------------------------------------------------------

TWk_FNpcTeamMenu::TWk_FNpcTeamMenu() {
  ClassTag = "TWk_FNpcTeamMenu";
  MakeForm(-1, 0, kWidth, kHeight);
  TextLine = MakeLine(10, 40, "");
  JoinButton = MakeButton("Join", 10, kMenuButtonRow);
  JoinButton->OnLeftUp = [this] { JoinClick(); };
  // Leave sits on the same spot as Join, and Fight on the same spot as Play. Both open methods
  // therefore set the visibility of all four, so that two buttons never show on one place.
  LeaveButton = MakeButton("Leave", 10, kMenuButtonRow);
  LeaveButton->OnLeftUp = [this] { LeaveClick(); };
  PlayButton = MakeButton("Play", 65, kMenuButtonRow);
  PlayButton->OnLeftUp = [this] { PlayClick(); };
  FightButton = MakeButton("Fight", 65, kMenuButtonRow);
  FightButton->OnLeftUp = [this] { FightClick(); };
  NoButton = MakeButton("No", 120, kMenuButtonRow);
  NoButton->OnLeftUp = [this] { NoClick(); };
  LeaveButton->Visible = PlayButton->Visible = FightButton->Visible = false;
}

TWk_FNpcTeamMenu::~TWk_FNpcTeamMenu() {
  ForgetMenu(FNpcTeamMenuForm, this);
}

// Remembers the partner twice, because the commands need different keys: Leave sends the slot
// number, Play sends the NPC id. An invalid slot returns before anything changes, so a menu
// already open keeps its partner.
void TWk_FNpcTeamMenu::OpenForPartner(int32_t Slot) {
  const TFollowNpc* partner = MenuPartner(Slot);
  if (!partner) return;
  PartnerSlot = uint8_t(Slot);
  FNpcTeamMenu.PartnerId = partner->CharId;
  JoinButton->Visible = false;
  LeaveButton->Visible = true;
  // The current follower can only be sent to Fight and any other partner only to Play, so exactly
  // one of the two buttons shows.
  const bool follower = Slot == LocalPlayer->CurrentPetSlot;
  PlayButton->Visible = !follower;
  FightButton->Visible = follower;
  TextLine->SetText(CutFriendText(
      CutFriendText(kMenuAskPrefix + partner->Name, kPartnerNameBytes) + kMenuAskSuffix,
      kPartnerTextBytes));
  Show();
  // Raised after Show, since WaitsForAnswer drops the flag whenever it finds the window not
  // Visible.
  FNpcTeamMenu.OpenFlag = 1;
}

void TWk_FNpcTeamMenu::OpenForRecruit(int32_t NpcIndex) {
  // Index 0 is refused along with negative ones, as map NPCs count from 1. Testing the lower bound
  // first keeps a negative index out of the size_t comparison.
  if (!LocalPlayer || NpcIndex < 1 || size_t(NpcIndex) > kMaxMapNpcs) return;
  const TMapNpc* npc = MapNpcs[size_t(NpcIndex)].get();
  if (!npc || LocalPlayer->PetCount >= kMaxPetSlot) return;
  // Partners need not fill slots 1..count in order, so every slot is asked.
  for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot) {
    const TFollowNpc* pet = MenuPartner(slot);
    // Compares NPC ids, not names or indexes: the same NPC met at another map index is still
    // recognised as a partner.
    if (pet && pet->CharId == npc->Id) return;
  }
  // Keeps the map index, not the NPC's id, and is written only once every refusal has been passed.
  FNpcTeamMenu.Target = NpcIndex;
  JoinButton->Visible = true;
  // A question whether someone may join offers no command on a partner, so
  // Fight goes with Leave and Play.
  LeaveButton->Visible = PlayButton->Visible = FightButton->Visible = false;
  TextLine->SetText(CutFriendText(
      CutFriendText(kMenuRecruitPrefix + npc->Name, kRecruitNameBytes) + kMenuRecruitSuffix,
      kRecruitTextBytes));
  Show();
  FNpcTeamMenu.OpenFlag = 1;
}

bool TWk_FNpcTeamMenu::WaitsForAnswer() {
  // A query with a side effect: it repairs the flag when the window was hidden without going
  // through this class's Hide. Without this the map would go on ignoring clicks after the menu had
  // vanished.
  if (!Visible) FNpcTeamMenu.OpenFlag = 0;
  return FNpcTeamMenu.OpenFlag != 0;
}

void TWk_FNpcTeamMenu::Hide() {
  TWk_PartnerMenu::Hide();
  // Every button of this menu ends here, so dropping the flag in this one place frees the map
  // after any answer.
  FNpcTeamMenu.OpenFlag = 0;
}

void TWk_FNpcTeamMenu::JoinClick() {
  Hide();
  // The partner count is tested again because it may have grown to ten while the question stood
  // open.
  if (LocalPlayer && LocalPlayer->PetCount < kMaxPetSlot) SendMenuRequest(kMenuPartnerMajor, 1);
}

void TWk_FNpcTeamMenu::LeaveClick() {
  Hide();
  // The slot must be in TeamForm before the send, as the builder of 15/2 takes it from there.
  TeamForm.SelectedSlot = PartnerSlot;
  SendMenuRequest(kMenuPartnerMajor, 2);
}

void TWk_FNpcTeamMenu::PlayClick() {
  Hide();
  // Copies the id kept by OpenForPartner to the field from which 19/1 is built.
  TeamForm.SelectedPartnerId = FNpcTeamMenu.PartnerId;
  SendMenuRequest(kMenuLineupMajor, 1);
}

void TWk_FNpcTeamMenu::FightClick() {
  Hide();
  // Needs no slot or id: 19/2 goes out with an empty body, and the button shows only for the
  // current follower.
  SendMenuRequest(kMenuLineupMajor, 2);
}

void TWk_FNpcTeamMenu::NoClick() {
  Hide();
}

void OfferPartnerToJoin(int32_t NpcIndex) {
  if (FNpcTeamMenuForm) FNpcTeamMenuForm->OpenForRecruit(NpcIndex);
}

bool PartnerMenuHoldsMapClicks() {
  // With no window to ask, the raw flag decides.
  if (!FNpcTeamMenuForm) return FNpcTeamMenu.OpenFlag != 0;
  return FNpcTeamMenuForm->WaitsForAnswer();
}

// --- The partner list --------------------------------------------------------------

TWk_FNpcManageMenu::TWk_FNpcManageMenu() {
  ClassTag = "TWk_FNpcManageMenu";
  MakeForm(290, 60, 140, 160);
  PartnerList = new TFq_SelectText(this);
  // Five rows (the wheel shows the rest), ending above the button; the
  // button takes its picture's whole 70 pixels, centred, so "Turn off" fits
  // on one line.
  PartnerList->SetBounds(5, 25, 100, 100);
  PartnerList->SetColor(kListColour);
  PartnerList->OnItemClick = [this](int32_t line) { LineClick(line); };
  CloseButton = MakeButton("Turn off", 35, 130);
  CloseButton->Width = 70;
  CloseButton->SetCaption("Turn off");
  CloseButton->OnLeftUp = [this] { Hide(); };
}

TWk_FNpcManageMenu::~TWk_FNpcManageMenu() {
  ForgetMenu(FNpcManageMenuForm, this);
}

// Walks list positions 1..PetCount instead of slots, because LineClick turns a line back into a
// partner through the same PetSlotByOrder. Changing the order here means changing it there too.
void TWk_FNpcManageMenu::RefreshList() {
  PartnerList->Clear();
  if (!LocalPlayer) return;
  const uint8_t count = std::min<uint8_t>(LocalPlayer->PetCount, kMaxPetSlot);
  for (uint8_t n = 1; n <= count; ++n) {
    const uint8_t slot = LocalPlayer->PetSlotByOrder(n);
    const TFollowNpc* partner = MenuPartner(slot);
    if (!partner) continue;
    std::string line = partner->Name;
    if (slot == LocalPlayer->CurrentPetSlot) line += kPlaySuffix;
    PartnerList->AddLine(CutFriendText(line, kLineBytes), "", "");
  }
}

void TWk_FNpcManageMenu::LineClick(int32_t Line) {
  if (!LocalPlayer || Line < 0 || Line > int32_t(LocalPlayer->PetCount) - 1) return;
  Hide();
  // The list holds the partners in list-position order from position 1.
  const int32_t position = Line + 1;
  if (position > kMaxPetSlot) return;
  const uint8_t slot = LocalPlayer->PetSlotByOrder(uint8_t(position));
  if (slot != 0 && FNpcTeamMenuForm) FNpcTeamMenuForm->OpenForPartner(slot);
}

void TWk_FNpcManageMenu::ToggleVisible() {
  if (Visible) return Hide();
  // Filled before it is shown, so names and the "(Play)" mark are up to date at each opening.
  RefreshList();
  Show();
}

// --- The yes/no windows ------------------------------------------------------------

TWk_RidingMenu::TWk_RidingMenu() {
  ClassTag = "TWk_RidingMenu";
  MakeForm(-1, 0, kWidth, kHeight);
  MakeLine(10, 40, "Ride a horse");
  MakeButton("Mounting", 10, kMenuButtonRow)->OnLeftUp = [this] { MountClick(); };
  MakeButton("Cancel", 75, kMenuButtonRow)->OnLeftUp = [this] { Hide(); };
}

TWk_RidingMenu::~TWk_RidingMenu() {
  ForgetMenu(RidingMenuForm, this);
}

void TWk_RidingMenu::MountClick() {
  // The partner is not chosen here: RidingMenu.Slot must already hold its slot, and a slot outside
  // 0..10 makes the builder add no body.
  SendMenuRequest(kMenuPartnerMajor, 4);
  Hide();
}

TWk_GoFightNpcMenu::TWk_GoFightNpcMenu() {
  ClassTag = "TWk_GoFightNpcMenu";
  MakeForm(0, 60, kWidth, kHeight);
  MakeLine(10, 40, "Withdraw active NPC?");
  MakeButton("Engage", 10, kMenuButtonRow)->OnLeftUp = [this] { EngageClick(); };
  MakeButton("Cancel", 75, kMenuButtonRow)->OnLeftUp = [this] { Hide(); };
}

TWk_GoFightNpcMenu::~TWk_GoFightNpcMenu() {
  ForgetMenu(GoFightNpcMenuForm, this);
}

void TWk_GoFightNpcMenu::EngageClick() {
  SendMenuRequest(kMenuLineupMajor, 2);
  Hide();
}

TWk_GarrisonMenu::TWk_GarrisonMenu() {
  ClassTag = "TWk_GarrisonMenu";
  MakeForm(0, 60, kWidth, kHeight);
  MakeLine(10, 40, "Take stored NPC back?");
  MakeButton("Settle", 10, kMenuButtonRow)->OnLeftUp = [this] { SettleClick(); };
  MakeButton("Cancel", 75, kMenuButtonRow)->OnLeftUp = [this] { Hide(); };
}

TWk_GarrisonMenu::~TWk_GarrisonMenu() {
  ForgetMenu(GarrisonMenuForm, this);
}

void TWk_GarrisonMenu::SettleClick() {
  SendMenuRequest(17, 2);
  Hide();
}

TWk_EditNameMenu::TWk_EditNameMenu() {
  ClassTag = "TWk_EditNameMenu";
  MakeForm(320, 360, kWidth, kHeight);
  MakeLine(10, 20, "Convenient to be annonymous nowadays");
  Input = MakeLine(10, 45, "");
  // MakeLine gives read-only text, so the entry field has to be unlocked before anyone can type.
  // Enter and Ok share one handler.
  Input->ReadOnly = false;
  Input->OnEnter = [this] { OkClick(); };
  MakeButton("Ok", 30, kMenuButtonRow)->OnLeftUp = [this] { OkClick(); };
}

TWk_EditNameMenu::~TWk_EditNameMenu() {
  ForgetMenu(EditNameMenuForm, this);
}

void TWk_EditNameMenu::OkClick() {
  // An empty or unchanged name sends nothing and leaves the window open. AcceptedText lasts as
  // long as the window object, so reopening it does not allow the same name again.
  if (Input->Text.empty() || Input->Text == AcceptedText) return;
  AcceptedText = Input->Text;
  SendMenuRequest(18, 1);
  Hide();
}

void RegisterWindowClasses_partnerMenus(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  // Each row hands over the address of the same global that the window's destructor clears.
  Factories.AddWindow("TWk_FNpcTeamMenu",
                      WindowClass<TWk_FNpcTeamMenu>(kMenuOwner, {&FNpcTeamMenuForm}));
  Factories.AddWindow("TWk_FNpcManageMenu",
                      WindowClass<TWk_FNpcManageMenu>(kMenuOwner, {&FNpcManageMenuForm}));
  Factories.AddWindow("TWk_EditNameMenu",
                      WindowClass<TWk_EditNameMenu>(kMenuOwner, {&EditNameMenuForm}));
  Factories.AddWindow("TWk_GarrisonMenu",
                      WindowClass<TWk_GarrisonMenu>(kMenuOwner, {&GarrisonMenuForm}));
  Factories.AddWindow("TWk_GoFightNpcMenu",
                      WindowClass<TWk_GoFightNpcMenu>(kMenuOwner, {&GoFightNpcMenuForm}));
  Factories.AddWindow("TWk_RidingMenu", WindowClass<TWk_RidingMenu>(kMenuOwner, {&RidingMenuForm}));
}
