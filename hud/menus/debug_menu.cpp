/*
 * Drives two developer windows: a strip of three buttons, and a menu laid out from a static table
 * that ties a position and caption to an action type and a member function. A click first asks the
 * account check for the entry's type, then runs the function, which may open a window, arm a
 * cursor mode, call a link or send a request. A request goes out as a major and minor number, so
 * other values it needs are stored in the menu's fields or the shared stat text before Send. The
 * number entries and the movie player share one text box.
 */
#include "hud/menus/debug_menu.h"

#include <charconv>
#include <optional>
#include <string>
#include <system_error>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/forms/skin_select_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "hud/menus/system_menus.h"
#include "hud/quit_links.h"
#include "items/equip_form.h"
#include "net/connect.h"
#include "platform/dev_switches.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/status_messages.h"

TQo_TestForm1* Qo_TestForm1 = nullptr;
TQo_DebugMenu* Qo_DebugMenu = nullptr;

// The slots live in a function-local static, made on the first call, so other units can fill them
// at startup whatever the order of static initialization.
TDebugMenuLinks& DebugMenuLinks() {
  static TDebugMenuLinks links;
  return links;
}

namespace {

// The action types of the account check.
constexpr uint8_t kDebugTabsType = 50, kDebugMenuType = 51, kGetItemType = 70, kExpType = 71,
                  kBloodType = 72, kGoldType = 73, kDeveloperType = 105;
constexpr uint32_t kDebugSkin = 0;

// Type 0 passes even without a player. Another type needs LocalPlayer, because the account is
// looked up by its CharId.
bool Allows(uint8_t Type) {
  return Type == 0 || (LocalPlayer && AccountAllows(int32_t(LocalPlayer->CharId), Type));
}

// A whole 32-bit number, as the number conversion reads it: an optional
// sign and digits, nothing else.
std::optional<int32_t> ReadNumber(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes a minus but no plus, so a leading plus is stepped over: "+5" is read from the
  // "5". A lone "+" is left in place and fails as no number.
  const auto [ptr, ec] =
      std::from_chars(text.data() + (text.size() > 1 && text[0] == '+'), end, value);
  // The end test refuses trailing text: "12a" converts to 12 but stops at the "a". A value outside
  // 32 bits, such as 3000000000, comes back as an error in ec.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The player's type byte decides the kind requests' kind, 1..4.
uint8_t PlayerType() {
  // Without a player the answer is 0, which lies outside 1..4, so callers take their branch for an
  // unknown kind.
  return LocalPlayer ? uint8_t(LocalPlayer->GetAttribute(attr::kType)) : 0;
}

// Without a connection the request is dropped silently; fields a caller has stored for it keep
// their values.
void Send(uint8_t Major, uint8_t Minor, uint32_t Arg = 0) {
  if (FConnect) FConnect->Send(Major, Minor, Arg);
}

// 8/2 with the menu's command text.
void SendAttributes(TQo_DebugMenu& Menu, const std::string& Text) {
  // Both copies are written before the Send, since the call itself passes no text. Each new text
  // replaces the last one, so callers that send several in a row depend on Send taking it up at
  // once.
  Menu.CommandText = Text;
  StatRequestTexts().DebugAttributeText = Text;
  Send(8, 2);
}

}  // namespace

bool IsPlainBaseName(std::string_view Name) {
  // Two dots are refused anywhere in the name, not just as a whole path step: "a..b" fails while
  // "a.b" passes.
  if (Name.empty() || Name == "." || Name.find("..") != std::string_view::npos) return false;
  // Windows takes both slashes as separators, and a colon would allow a drive prefix such as
  // "c:x", so one of the three is enough to refuse the name.
  return Name.find_first_of("/\\:") == std::string_view::npos;
}

// --- Test window ------------------------------------------------------------------------

TQo_TestForm1::TQo_TestForm1() {
  ClassTag = "TQo_TestForm1";
  // No picture: the window is the strip of its buttons (at x 730, y 10,
  // 50 and 90), so it takes no clicks beside them.
  SetPosition(730, 10);
  // Button positions count from the window's corner: tops 0, 40 and 80 land at 10, 50 and 90 on
  // the screen, and the last button ends at 80 + 20 = 100, the height set here.
  SetSize(56, 100);
  constexpr uint32_t kWhite = 0xFFFFFF;
  // The account is asked at the click and not here, so the strip can be built before there is a
  // player.
  TestButton = menus::MenuButton(this, "test", 0, 0, 56, 20, 56, 20, kWhite, [this] {
    if (Allows(kDebugTabsType)) ToggleDebugTabs();
  });
  // The global is read at the click, because the debug menu may be created after this strip or be
  // gone by then.
  DebugButton = menus::MenuButton(this, "debug", 0, 40, 56, 20, 56, 20, kWhite, [] {
    if (Allows(kDebugMenuType) && Qo_DebugMenu) Qo_DebugMenu->Toggle();
  });
  // Asks for the skill only while BattleState is not 0, since the linked call plays it on the
  // battle field.
  LookButton = menus::MenuButton(this, "Look at", 0, 80, 56, 20, 56, 20, kWhite, [] {
    if (LocalPlayer && LocalPlayer->BattleState != 0)
      links::Call(DebugMenuLinks().PlaySkillEntry, uint32_t(46));
  });
  Visible = false;
}

// The global is cleared only if it still points here, so freeing a second instance leaves the
// pointer to the other one intact.
TQo_TestForm1::~TQo_TestForm1() {
  if (Qo_TestForm1 == this) Qo_TestForm1 = nullptr;
}

void TQo_TestForm1::ToggleDebugTabs() {
  TDevSwitches& dev = DevSwitches();
  dev.TabControl2Visible = !dev.TabControl2Visible;
  // Each flag is flipped by itself and not set to the state of the tabs: flags of 1 and 0 become 0
  // and 1. A value other than 0 counts as set and turns to 0.
  for (uint8_t& flag : dev.DebugFlags)
    flag = flag == 0 ? 1 : 0;
  // The box shows the player's EXP while the tabs are up.
  if (dev.TabControl2Visible && LocalPlayer)
    dev.Edit3 = std::to_string(LocalPlayer->GetUnsignedAttribute(attr::kExp));
}

// --- Debug menu ---------------------------------------------------------------------------

const std::vector<TQo_DebugMenu::Entry>& TQo_DebugMenu::Entries() {
  using M = TQo_DebugMenu;
  // Built once and never changed, so pointers to its entries stay valid for the click handlers.
  // The order is also the order of Buttons. The AddNpc caption is split into two literals because
  // a hex escape swallows all hex digits after it, and the F would join the \x57. The Leave and
  // Dissolve entries have to stay in the table: the constructor finds their buttons through it and
  // uses DissolveButton without a null test.
  static const std::vector<Entry> entries = {
      {10, 30, "close", kDeveloperType, &M::NpcReport},
      {80, 30, "Mp3", 0, &M::Nothing},
      {150, 30, "volume", 0, &M::ToggleVolume},
      {10, 60, "play", kDeveloperType, &M::PlayMovieFromEditor},
      {80, 60, "acquire", kGetItemType, &M::ShowDebugGetItem},
      {150, 60, "Joined", kDeveloperType, &M::Joined},
      {10, 90, "Leave", kDeveloperType, &M::Leave},
      {10, 90, "Dissolve", kDeveloperType, &M::Dissolve},
      {80, 90, "PK", kDeveloperType, &M::PK},
      {150, 90, "Spectate", kDeveloperType, &M::ToggleMission},
      {10, 120, "Spectate", kDeveloperType, &M::Spectate},
      {80, 120, "Join", kDeveloperType, &M::Join},
      {150, 120,
       "\xBC\x57"
       "FNpc",
       kDeveloperType, &M::AddNpc},
      {10, 150, "Pose", kDeveloperType, &M::TogglePoseList},
      {80, 150, "Action", 0, &M::ToggleActionList},
      {150, 150, "Acquired", 0, &M::Acquired},
      {10, 180, "Item", kDeveloperType, &M::ToggleThingMenu},
      {80, 180, "Friends", 0, &M::Nothing},
      {150, 180, "Some skills", 0, &M::SomeSkills},
      {10, 210, "equip", kDeveloperType, &M::ShowEquipForm},
      {80, 210, "Skin", 0, &M::Nothing},
      {150, 210, "sounds", kDeveloperType, &M::ToggleSoundList},
      {10, 240, "DC ", kDeveloperType, &M::Disconnect},
      {80, 240, "Bank", kDeveloperType, &M::Nothing},
      {150, 240, "Bank", kDeveloperType, &M::ToggleMoneyAccount},
      {10, 270, "money", kGoldType, &M::ToggleGold},
      {80, 270, "task", kDeveloperType, &M::ToggleTaskView},
      {150, 270, "Get Task", kDeveloperType, &M::ToggleGetTask},
      {10, 300, "GM", kDeveloperType, &M::Nothing},
      {80, 300, "trade", kDeveloperType, &M::PickTrade},
      {150, 300, "Easy", kDeveloperType, &M::PickEasy},
      {10, 330, "Mining", kDeveloperType, &M::Mining},
      {80, 330, "Compound", 0, &M::ToggleMixItem},
      {150, 330, "Delete", kDeveloperType, &M::DeleteNickname},
      {10, 355, "Add bloo", kBloodType, &M::AddBlood},
      {80, 355, "Online help", kDeveloperType, &M::ToggleOnLineTip},
      {150, 355, "Use contract", kDeveloperType, &M::ToggleAgree},
      {10, 380, "Upgrade", 0, &M::Upgrade},
      {0, 380, "Grp PVP", 0, &M::GroupPvp},
      {50, 380, "car", 0, &M::Nothing},
      {100, 380, "Carpet", 0, &M::Nothing},
      {150, 380, "EXP gained ", kExpType, &M::ExpGained},
      {10, 400, "Log out", kDeveloperType, &M::LogOut},
      {80, 400, "Close", kDeveloperType, &M::CloseProgram},
      {150, 400, "Sign", 0, &M::Sign},
      {80, 430, "Yb", kDebugMenuType, &M::ToggleYb},
      {150, 430, "testing", 0, &M::Testing},
      {10, 460, "Skill+1", 0, &M::SkillPlusOne},
      {150, 460, "test", kDeveloperType, &M::ShowTestForm},
      {82, 460, "Turn off", 0, &M::TurnOff},
      {10, 490, "Del all", 0, &M::DeleteAll},
      {80, 490, "Module", 0, &M::ToggleModuleMenu},
      {150, 490, "IY", 0, &M::ShowIyTestForm},
  };
  return entries;
}

TQo_DebugMenu::TQo_DebugMenu() {
  ClassTag = "TQo_DebugMenu";
  // The window keeps 60 pixels free below it: on a screen 768 high the top is 198 and the bottom
  // 198 + 510 = 708.
  SetPicture("form_module_1", 0, ScreenHeight - 570, 220, 510, true, 0, 0, 223, 223);
  SetBorders(75, 90, 80, 53);
  CloseButton = new TFq_FixedButton(this);
  // Width and Height are read for placing the two corner buttons, so the window's own SetPicture
  // has to come first: 220 - 25 puts this one at 195, and 510 - 19 puts the skin button at 491.
  CloseButton->SetPicture("Btn_Close_s_1", Width - 25, 5, 17, 17, true, 0, 0, 17, 17);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SkinButton = new TFq_FixedButton(this);
  SkinButton->SetPicture("btn_SwitchForm", 2, Height - 19, 17, 17, true, 0, 0, 17, 17);
  SkinButton->OnLeftUp = [] {
    if (SkinSelectForm) SkinSelectForm->Show();
  };
  TextBox = new TFq_Editor(this);
  TextBox->SetPicture("editorBG", 10, 430, 84, 25, true, 0, 0, 84, 25);
  TextBox->SetColor(0xFFFFFF);
  // The start text works as a file name and as a number: the movie player takes "001" as it
  // stands, while ReadNumber turns it into 1.
  TextBox->SetText("001");
  TextBox->OnEnter = [this] { PlayMovieFromEditor(); };
  for (const Entry& e : Entries()) {
    // The handler captures this pointer into the static table by value; capturing the loop's
    // reference itself would tie it to a variable that ends with each turn.
    const Entry* entry = &e;
    TFq_Button* b = menus::MenuButton(this, e.Caption, e.Left, e.Top, 56, 20, 56, 20, kDebugSkin,
                                      [this, entry] {
                                        if (Allows(entry->Type)) (this->*entry->Action)();
                                      });
    // Every entry gets a button, even one whose action does nothing, so that Buttons[i] always
    // belongs to Entries()[i]. ButtonAt relies on this.
    Buttons.push_back(b);
    // The two buttons are recognised by their action and not by index, so the table can be
    // reordered freely.
    if (e.Action == &TQo_DebugMenu::Leave) LeaveButton = b;
    if (e.Action == &TQo_DebugMenu::Dissolve) DissolveButton = b;
  }
  // Leave and Dissolve lie on the same spot, so just one of them may be visible at a time; Leave
  // is the one shown at first.
  DissolveButton->Visible = false;
  Visible = false;
}

TQo_DebugMenu::~TQo_DebugMenu() {
  if (Qo_DebugMenu == this) Qo_DebugMenu = nullptr;
}

// Compares the exact corner from the table and is no hit test: (11, 90) finds nothing. Hidden
// buttons are passed over, but whether the menu itself is visible is not asked. Answers null when
// nothing matches.
TFq_Button* TQo_DebugMenu::ButtonAt(int32_t Left, int32_t Top) const {
  const std::vector<Entry>& entries = Entries();
  // Two entries share (10, 90): the one shown answers.
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].Left == Left && entries[i].Top == Top && Buttons[i]->Visible) return Buttons[i];
  return nullptr;
}

// Goes through the button's handler and not straight to the action, so the account check applies
// here as well.
void TQo_DebugMenu::Press(int32_t Left, int32_t Top) {
  if (TFq_Button* b = ButtonAt(Left, Top); b && b->OnLeftUp) b->OnLeftUp();
}

void TQo_DebugMenu::PlayMovieFromEditor() {
  if (links::Ask(DebugMenuLinks().ViewModeActive, false)) return;
  // Asked again although the "play" button has already done so, because Enter in the text box gets
  // here without passing the button's check.
  if (!Allows(kDeveloperType)) return;
  // The text becomes a file name under sty\: nothing else may be reached.
  const std::string name = TextBox ? TextBox->Text : std::string();
  if (!IsPlainBaseName(name)) return;
  links::Call(DebugMenuLinks().PlayTestMovie, name);
  Hide();
}

// The request carries no values from here; BuildNpcReport reads the map's NPCs when 22/1 is built.
void TQo_DebugMenu::NpcReport() {
  Send(22, 1);
}

void TQo_DebugMenu::ToggleVolume() {
  menus::PlayMenuSound();
  menus::ToggleWindowOfClass("TCw_sound_vol_Form");
}

void TQo_DebugMenu::ShowDebugGetItem() {
  // Recorded before the window is looked up, so the call is noted even when no such window exists.
  gui::WindowFacade("TWk_DebugGetItem").Record("Show");
  if (TFq_Component* window = WindowOfClass("TWk_DebugGetItem")) window->Show();
}

void TQo_DebugMenu::Joined() {
  // Only a member (role 2) is turned away; a leader and a player without a team go on to pick a
  // target.
  if (menus::PartyMember()) return ShowTimedMessage("Leave this team to join another", 1000);
  menus::ArmCursorMode(2);
  menus::PlayMenuSound();
}

void TQo_DebugMenu::Leave() {
  // The leader's way out is Dissolve, which sends the same 13/4 and clears the local team list
  // too.
  if (menus::PartyMember()) Send(13, 4);
}

void TQo_DebugMenu::Dissolve() {
  menus::DissolveParty();
  // The shared spot goes back to Leave, and ButtonAt(10, 90) answers that button again.
  LeaveButton->Visible = true;
  DissolveButton->Visible = false;
}

void TQo_DebugMenu::PK() {
  if (menus::PartyMember()) return ShowTimedMessage("Only the leader can PK", 2000);
  menus::ArmCursorMode(1);
}

void TQo_DebugMenu::ToggleMission() {
  menus::ToggleWindowOfClass("TMissionForm");
}

void TQo_DebugMenu::Spectate() {
  if (menus::PartyMember()) return ShowTimedMessage("Not allowed", 1000);
  menus::ArmCursorMode(3);
}

void TQo_DebugMenu::Join() {
  if (menus::PartyMember()) return ShowTimedMessage("Can't attack", 1000);
  menus::ArmCursorMode(4);
}

void TQo_DebugMenu::AddNpc() {
  const std::optional<int32_t> n = ReadNumber(TextBox->Text);
  // The range test comes before the cast, so a negative number never reaches the table as a huge
  // id. An index of 0 means the table does not know the NPC.
  if (!n || *n < 10000 || *n > 65535 || !NpcTable || NpcTable->IndexOf(uint32_t(*n)) == 0) return;
  // The bytes 15 and 1, then the NPC id in 32 bits (low byte first).
  CommandText = std::string{char(15), char(1)};
  // For 20001, which is 0x4E21, the bytes added are 0x21, 0x4E, 0 and 0. The limit of 65535 keeps
  // the upper two at 0.
  for (int shift = 0; shift < 32; shift += 8)
    CommandText.push_back(char(uint32_t(*n) >> shift));
  Send(15, 1);  // no message: the server is not asked
}

void TQo_DebugMenu::TogglePoseList() {
  menus::ToggleVisibleOfClass("TWk_PoseListMenu");
}

void TQo_DebugMenu::ToggleActionList() {
  menus::ToggleVisibleOfClass("TWk_ActionListMenu");
}

void TQo_DebugMenu::Acquired() {
  const uint8_t type = PlayerType();
  if (type >= 1 && type <= 4) {
    // Set before the request, which names no kind itself. In the other branch KindByte keeps its
    // old value.
    KindByte = type;
    Send(28, 4);
  } else {
    Send(28, 3);
  }
}

void TQo_DebugMenu::ToggleThingMenu() {
  menus::ToggleWindowOfClass("TWk_ThingMenu");
}

void TQo_DebugMenu::SomeSkills() {
  Send(28, 6);
}

void TQo_DebugMenu::ShowEquipForm() {
  if (EquipForm) EquipForm->Show();
}

void TQo_DebugMenu::ToggleSoundList() {
  menus::ToggleVisibleOfClass("TWk_SoundListMenu");
}

void TQo_DebugMenu::Disconnect() {
  const std::optional<int32_t> n = ReadNumber(TextBox->Text);
  // Only 1..255 passes, so the number fits the single byte of SecondCommand. The request's
  // argument holds the same number in full.
  if (!n || *n <= 0 || *n >= 256) return;
  SecondCommand = std::string(1, char(*n));
  Send(67, 1, uint32_t(*n));
}

void TQo_DebugMenu::ToggleMoneyAccount() {
  menus::ToggleWindowOfClass("TMoneyAccountForm");
}

void TQo_DebugMenu::ToggleGold() {
  menus::ToggleWindowOfClass("TGoldForm");
}

void TQo_DebugMenu::ToggleTaskView() {
  gui::WindowFacade("Tux_TaskView").Record("RefreshQuests");
  menus::ToggleWindowOfClass("Tux_TaskView");
}

void TQo_DebugMenu::ToggleGetTask() {
  menus::ToggleWindowOfClass("Tux_GetTask");
}

void TQo_DebugMenu::PickTrade() {
  // Only the linked mouse setup is told; unlike ArmCursorMode, this leaves the cursor kind of
  // MouseInfo alone.
  links::Call(MainButtonsLinks().SetupMouse, uint8_t(9));
}

void TQo_DebugMenu::PickEasy() {
  links::Call(MainButtonsLinks().SetupMouse, uint8_t(10));
}

void TQo_DebugMenu::Mining() {
  // Flips all eight bits, so 0 becomes 255 and the next press brings 0 back. The cast is needed
  // because ~ works on a promoted int.
  if (LocalPlayer) LocalPlayer->EffectBattleCounter = uint8_t(~LocalPlayer->EffectBattleCounter);
}

void TQo_DebugMenu::ToggleMixItem() {
  menus::ToggleWindowOfClass("Tux_MixItem");
}

void TQo_DebugMenu::DeleteNickname() {
  // The 10/1 builder reads the player's nickname when the body is built, so nothing is stored
  // here.
  Send(10, 1);
}

// Full HP and SP and 200 power for the player, then for each pet slot that
// holds a pet, in slot order.
void TQo_DebugMenu::AddBlood() {
  if (!LocalPlayer) return;
  // Sends one 8/2 request per figure. Slot 0 stands for the player, and the maxima are read from
  // the figure itself at that moment.
  const auto restore = [this](uint8_t slot, const THuman& who) {
    SendAttributes(*this, MakeStatText(slot, {{attr::kHp, uint32_t(who.GetAttribute(attr::kMaxHp))},
                                              {attr::kSp, uint32_t(who.GetAttribute(attr::kMaxSp))},
                                              {66, 200}}));
  };
  restore(0, *LocalPlayer);
  // Starts at 1 because 0 is the player, and includes kMaxPetSlot, so Pets needs an element at
  // that index. A pet whose LookReady is not 1 is left out.
  for (uint8_t slot = 1; slot <= kMaxPetSlot; ++slot)
    if (const TFollowNpc* pet = LocalPlayer->Pets[slot].get(); pet && pet->LookReady == 1)
      restore(slot, *pet);
}

void TQo_DebugMenu::ToggleOnLineTip() {
  menus::ToggleWindowOfClass("Tux_OnLineTip");
}

void TQo_DebugMenu::ToggleAgree() {
  menus::ToggleWindowOfClass("Tkq_Agree");
}

// A value 2..195 of digits only; an empty box is refused like any other
// text that is no such number.
void TQo_DebugMenu::Upgrade() {
  const std::string& text = TextBox->Text;
  // Checked before stoi, which throws on text without digits and on numbers too large; three
  // digits can cause neither. "007" counts as 7, while "+50" is refused, although ReadNumber would
  // take it.
  const bool digits = !text.empty() && text.size() <= 3 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  // Refused text becomes 0, which falls below 2 and so ends in the same message as a number out of
  // range.
  const int32_t n = digits ? std::stoi(text) : 0;
  if (n < 2 || n > 195) return ShowTimedMessage("Enter the number from 2 to 195", 1000);
  Send(28, 13);  // no message: the server is not asked
}

void TQo_DebugMenu::GroupPvp() {
  Send(24, 4);
}

// The EXP that is missing to the next level.
void TQo_DebugMenu::ExpGained() {
  if (!LocalPlayer || !Calculator) return;
  const auto level = uint8_t(LocalPlayer->GetAttribute(attr::kLevel));
  const auto curve = uint8_t(LocalPlayer->GetAttribute(attr::kCurve));
  // The level is held in a byte, so the test keeps 255 + 1 from wrapping round to level 0.
  const uint32_t next = level < 255 ? Calculator->TotalExp(uint8_t(level + 1), curve) : 0;
  const uint32_t exp = LocalPlayer->GetUnsignedAttribute(attr::kExp);
  // With a total of 5000 for the next level and 4200 held, the text carries 800, the difference
  // and not the new total.
  SendAttributes(*this, MakeStatText(0, {{attr::kExp, next - exp}}));
}

void TQo_DebugMenu::LogOut() {
  // Really leaves for the server list through the link, whereas TXe_GameSystem::LogOut just closes
  // menus.
  links::Call(QuitLinks().ReturnToServerSelect);
}

void TQo_DebugMenu::CloseProgram() {
  Hide();
  links::Call(QuitLinks().CloseMainWindow);
}

void TQo_DebugMenu::Sign() {
  if (LocalPlayer) LocalPlayer->StarSignShowAll = LocalPlayer->StarSignShowAll == 0 ? 1 : 0;
}

void TQo_DebugMenu::ToggleYb() {
  menus::ToggleWindowOfClass("TYb_TestForm1");
}

void TQo_DebugMenu::Testing() {
  if (TextBox->Text.empty()) return;
  // Unreadable text and a typed 0 both end as 0 here, and neither is sent.
  const int32_t n = ReadNumber(TextBox->Text).value_or(0);
  if (n == 0) return;
  TestNumber = uint32_t(n);
  Send(28, 7);
  Hide();
}

void TQo_DebugMenu::SkillPlusOne() {
  const int32_t n = ReadNumber(TextBox->Text).value_or(0);
  // The upper bound guards the 16-bit cast: 65537 would wrap to 1 and find a different skill. An
  // index of 0 means an unknown skill.
  if (n > 0 && n <= 65535 && SkillTable && SkillTable->IndexOf(uint16_t(n)) != 0) {
    SkillNumber = uint32_t(n);
    Send(28, 10);
    return;
  }
  // Reached when the box holds no known skill number: the request then goes by the player's type.
  // A type outside 1..4 sends nothing, where Acquired would fall back to 28/3.
  const uint8_t type = PlayerType();
  if (type >= 1 && type <= 4) {
    KindByte = type;
    Send(28, 5);
  }
}

void TQo_DebugMenu::ShowTestForm() {
  links::Call(DebugMenuLinks().ShowModuleBar);
}

void TQo_DebugMenu::TurnOff() {
  Hide();
}

void TQo_DebugMenu::DeleteAll() {
  Send(28, 8);
}

void TQo_DebugMenu::ToggleModuleMenu() {
  menus::ToggleWindowOfClass("TLy_Menu");
}

void TQo_DebugMenu::ShowIyTestForm() {
  gui::WindowFacade("TIy_TestForm").Record("Show");
  if (TFq_Component* w = WindowOfClass("TIy_TestForm")) w->Show();
}

// The names match the ClassTag set in the constructors. The addresses of the globals are handed
// over with them, as nothing else here points the globals at a window.
void RegisterWindowClasses_debugMenu(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("TQo_TestForm1", WindowClass<TQo_TestForm1>("hud", {&Qo_TestForm1}));
  Factories.AddWindow("TQo_DebugMenu", WindowClass<TQo_DebugMenu>("hud", {&Qo_DebugMenu}));
}
