// The social window's frame and its emotions page: the tab strip by guild
// membership, the hot-key file read on every Action page and written on
// hide with the emotion keys, the slot filling and moving rules with the
// emotion request they send, the quick phrases, the animated icons and a
// golden of the page.
#include "features/social/social_form.h"
#include "features/social/marry_sub_form.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "battle/fighters/fight_hum.h"
#include "features/social/animate_image.h"
#include "features/social/emotion_page.h"
#include "features/social/social_form_links.h"
#include "fixtures/sample_friends_page.h"
#include "fixtures/sample_social_frame.h"
#include "fixtures/settings_writers.h"
#include "fixtures/social_frame_writers.h"
#include "fixtures/social_profile_writers.h"
#include "gui/boxes/short_msg_panel.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/talk_settings.h"
#include "items/drag_item.h"
#include "platform/registration.h"
#include "player/emote_requests.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// The id is part of the hot-key file's name, user/4242hotkey, and of the settings file's name, so
// the path helpers and the window must work from the same number.
constexpr uint32_t kMe = 4242;

// One window with the globals its code reads: the input device, the drag item, the local player
// and the hot keys. The mouse helpers send events through the device and paint a frame, so a test
// checks the result of real presses and releases and not of direct handler calls.
class SocialFormTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    InputDevice = &device_;
    DragItem = new TFq_DragItem();
    ResetDragForWorld();
    me_.CharId = kMe;
    LocalPlayer = &me_;
    ActionHotKeys() = {};
    // The link reads inGuild_ each time it is asked, so a test can change the membership while the
    // same window lives on.
    SocialFormLinks().InGuild = [this] { return inGuild_; };
    form_ = std::make_unique<TFq_EmotiomForm>();
    EmotiomForm = form_.get();
    // Screen points in the tests build on this corner: slot 3 lies at (102, 337) in the window and
    // so at (202, 377) on the screen.
    form_->Left = 100;
    form_->Top = 40;
    // A request takes its code from the window at the moment it is sent; emotion 5 goes out as
    // 105.
    EmoteRequestLinks().EmotionCode = [this] { return form_->EmotionCode(); };
  }
  // The links go first because their lambdas reach into this fixture and its window. The window
  // goes before the drag item and the device pointer, so both are still there while it is
  // destroyed.
  void TearDown() override {
    EmoteRequestLinks() = {};
    SocialFormLinks() = {};
    form_.reset();
    delete DragItem;
    DragItem = nullptr;
    InputDevice = nullptr;
    ActionHotKeys() = {};
    LocalPlayer = nullptr;
    // The muted player's test points this at a log on its own stack, which is gone by the time
    // TearDown runs.
    TalkMsgForm = nullptr;
    PicDbTest::TearDown();
  }

  TSocialEmotionPage& Page() { return *form_->EmotionPage; }
  // One frame of the screen: the window, then the drag item above it.
  void Frame() {
    // The stop object of the previous frame is dropped before painting, so a control the mouse has
    // left does not keep it.
    device_.ClearStopObject();
    form_->PaintTree(device_);
    DragItem->PaintTree(device_);
  }
  // Moving also paints a frame. Presses and releases go through here first, so they meet a screen
  // that was painted with the mouse already at their point.
  void MoveTo(int32_t x, int32_t y) {
    device_.InputMouseMove(ssLeft, x, y);
    Frame();
  }
  // The shift state goes to the press alone; the move before it is plain. A test passes ssLeft |
  // ssDouble to stand for the second press of a double click.
  void PressAt(int32_t x, int32_t y, TShiftState shift = ssLeft) {
    MoveTo(x, y);
    device_.InputMouseDown(mbLeft, shift, x, y);
  }
  void ReleaseAt(int32_t x, int32_t y) {
    MoveTo(x, y);
    device_.InputMouseUp(mbLeft, ssLeft, x, y);
  }
  // The offset is half of a 32 pixel icon and does not depend on the control's size. It also falls
  // inside a slot's 34 pixel square: slot 3 gives 202 + 16 = 218, between its edges 202 and 236.
  static TPoint Middle(const TFq_GrBasic& c) {
    const TPoint p = c.AbsolutePos();
    return {p.X + 16, p.Y + 16};
  }
  // A press and a release on a control's middle through the router, then
  // the mouse leaves the window.
  void Click(const TFq_GrBasic& c) {
    const TPoint m = Middle(c);
    PressAt(m.X, m.Y);
    ReleaseAt(m.X, m.Y);
    MoveTo(-100, -100);
  }
  // Slots and icons are numbered from 1 on the page, while the hot-key array and the file's
  // records start at 0. Page slot 3 is therefore ActionHotKeys().Slots[2].
  void ClickSlot(int32_t i) { Click(*Page().Slots[size_t(i)]); }
  void ClickEmotion(int32_t n) { Click(*Page().EmotionIcons[size_t(n)]); }
  void ClickAction(int32_t n) { Click(*Page().ActionIcons[size_t(n)]); }

  std::string HotKeyPath() const { return dir_.Path() + "/user/" + std::to_string(kMe) + "hotkey"; }
  // The settings name may hold backslashes, which are turned into slashes so the path can be
  // opened through the standard library.
  std::string SettingsPath() const {
    std::string name = PlayerSettingsName(kMe, false);
    std::replace(name.begin(), name.end(), '\\', '/');
    return dir_.Path() + "/" + name;
  }
  // A file that cannot be opened reads as an empty string, not as an error, and binary mode keeps
  // the line ends as they were written.
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void WriteText(const std::string& relative, const std::string& text) {
    Write(relative, fixtures::Bytes(text.begin(), text.end()));
  }
  // The first phrase is set to "hi" so that a test can tell from PhraseEditors[1] that the phrases
  // were read along with the slots.
  void WriteHotKeys(const std::array<fixtures::HotKeyRecord, 9>& slots) {
    WriteText("user/" + std::to_string(kMe) + "hotkey",
              fixtures::HotKeyFileBytes(slots, {"hi", "", "", "", ""}, 0));
  }
  // Slot i's number and kind as the file holds them.
  std::pair<int32_t, int32_t> FileSlot(int32_t i) const {
    const std::string b = ReadAll(HotKeyPath());
    // Builds a little-endian 32-bit number. Each byte is made unsigned first, since a signed char
    // of 0x80 or more would otherwise spread its sign over the higher bytes.
    auto i32 = [&b](size_t at) {
      return int32_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 |
                     uint32_t(uint8_t(b[at + 3])) << 24);
    };
    // A missing or short file gives -1 for both values, which differs from the {0, 0} of an
    // emptied slot. The test comes before the first use of i32, which does not check its index.
    if (b.size() < 223) return {-1, -1};
    // A record is eight bytes, the number and then the kind. Slot 3 has its number at byte 16 and
    // its kind at byte 20; the kind is 1 for an emotion and 2 for an action.
    return {i32(size_t(8 * (i - 1))), i32(size_t(8 * (i - 1) + 4))};
  }
  const TEmotionImage& Slot(int32_t i) { return *Page().Slots[size_t(i)]; }

  TFq_HInputDevice device_;
  nettest::NetSession net_{[](net::Dispatcher&, net::Composer& b) { RegisterEmoteRequests(b); }};
  TPlayer me_;
  bool inGuild_ = false;
  std::unique_ptr<TFq_EmotiomForm> form_;
};

// --- The tab strip -----------------------------------------------------------------------

TEST_F(SocialFormTest, TheTabStripFollowsTheOpenTabAndTheGuildMembership) {
  enum Op { Action, Friends, Guild, FriendsThenGuild };
  struct Case {
    const char* name;
    bool inGuild;
    Op op;
    // Friends, front Action, front Guild, back Guild, back Action, lover card.
    std::array<bool, 6> shown;
    // The order is that of the controls array below: 0 Friends, 1 front Action, 2 front Guild, 3
    // back Guild, 4 back Action. An open tab is held down in its front form, so 3 and 4 do not
    // occur here.
    int pressed;  // index into the five tabs
    int32_t actionLeft;
    int32_t mode;
  };
  // Outside a guild the Action tab takes the place at 161. In a guild the Guild tab stands there
  // and the Action tab moves on to 210, in its front and its back form alike.
  const Case cases[] = {
      {"Action tab, no guild", false, Action, {1, 1, 0, 0, 0, 0}, 1, 161, 1},
      {"Action tab in a guild", true, Action, {1, 1, 1, 0, 0, 0}, 1, 210, 1},
      {"Friends tab, no guild", false, Friends, {1, 0, 0, 0, 1, 1}, 0, 161, 2},
      {"Friends tab in a guild", true, Friends, {1, 0, 0, 1, 1, 1}, 0, 210, 2},
      {"Guild tab in a guild", true, Guild, {1, 0, 1, 0, 1, 0}, 2, 210, 5},
      {"the Guild tab does nothing outside a guild",
       false,
       FriendsThenGuild,
       {1, 0, 0, 0, 1, 1},
       0,
       161,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inGuild_ = c.inGuild;
    // Each case gets a window of its own, so the tab opened by the case before cannot hide a
    // switch that did nothing.
    TFq_EmotiomForm form;
    if (c.op == Action) form.ShowEmotionTab();
    // FriendsThenGuild passes both this line and the next, in this order. The Friends tab must be
    // open first, so that the refused Guild tab has a state to leave unchanged.
    if (c.op == Friends || c.op == FriendsThenGuild) form.ShowFriendsTab();
    if (c.op == Guild || c.op == FriendsThenGuild) form.ShowGuildTab();
    const std::array<TFq_FixedButton*, 6> controls = {form.FriendsTab,    form.ActionTabFront,
                                                      form.GuildTabFront, form.GuildTabBack,
                                                      form.ActionTabBack, form.LoverCardButton};
    // No Paint has run here, so the lover card's column shows what switching tabs sets by itself;
    // the choice by spouse is checked after Paint in the next test.
    for (size_t i = 0; i < controls.size(); ++i)
      EXPECT_EQ(controls[i]->Visible, c.shown[i]) << "control " << i;
    // The sixth control, the lover card's button, is no tab and is left out.
    for (size_t i = 0; i < 5; ++i)
      EXPECT_EQ(controls[i]->StayDown, int(i) == c.pressed) << "tab " << i;
    EXPECT_EQ(form.FriendsTab->Left, 110);
    EXPECT_EQ(form.ActionTabFront->Left, c.actionLeft);
    EXPECT_EQ(form.ActionTabBack->Left, c.actionLeft);
    if (c.inGuild) {
      EXPECT_EQ(form.GuildTabFront->Left, 161);
    }
    EXPECT_EQ(form.WindowMode, c.mode);
    form.Visible = false;  // no files written by the window going away
  }
}

// The friends tab holds the Marry button while unmarried (it opens the
// partner list) and the lover card's button once married, in one place.
TEST_F(SocialFormTest, TheFriendsTabOffersMarriageOrTheLoverCard) {
  TMarrySubForm partners;
  // The global is put back at the end, because it would otherwise point at a window on this test's
  // stack.
  TMarrySubForm* const saved = MarrySubForm;
  MarrySubForm = &partners;
  // Zero means unmarried. Each pass also flips the value while the tab is open, so the two passes
  // cover a wedding and a divorce.
  for (const uint32_t spouse : {0u, 4242u}) {
    SCOPED_TRACE(spouse);
    me_.SpouseId = spouse;
    TFq_EmotiomForm form;
    form.Show();
    form.ShowFriendsTab();
    form.Paint();
    EXPECT_EQ(form.ProposeButton->Visible, spouse == 0);
    EXPECT_EQ(form.LoverCardButton->Visible, spouse != 0);
    // A wedding or a divorce while the tab shows swaps the two.
    me_.SpouseId = spouse == 0 ? 4242 : 0;
    form.Paint();
    EXPECT_EQ(form.ProposeButton->Visible, spouse != 0);
    EXPECT_EQ(form.LoverCardButton->Visible, spouse == 0);
    form.ShowEmotionTab();
    form.Paint();
    EXPECT_FALSE(form.ProposeButton->Visible) << "only on the friends tab";
    EXPECT_FALSE(form.LoverCardButton->Visible) << "only on the friends tab";
    form.Visible = false;
  }
  me_.SpouseId = 0;
  TFq_EmotiomForm form;
  form.Show();
  form.ShowFriendsTab();
  form.Paint();
  ASSERT_TRUE(form.ProposeButton->OnLeftUp);
  form.ProposeButton->OnLeftUp();
  EXPECT_TRUE(partners.Visible);
  form.Visible = false;
  partners.Visible = false;
  MarrySubForm = saved;
}

TEST_F(SocialFormTest, JoiningAGuildShowsTheGuildTabWhenTheWindowOpensAgain) {
  form_->ShowFriendsTab();
  form_->Hide();
  EXPECT_FALSE(form_->GuildTabBack->Visible);
  // Setting the flag tells the window nothing. The strip is laid out again when ToggleVisible
  // shows the hidden window: the Guild tab takes 161 and the Action tab moves to 210.
  inGuild_ = true;
  form_->ToggleVisible();
  EXPECT_TRUE(form_->Visible);
  EXPECT_TRUE(form_->GuildTabBack->Visible);
  EXPECT_EQ(form_->GuildTabBack->Left, 161);
  EXPECT_EQ(form_->ActionTabBack->Left, 210);
}

// The pages share one window, so each step checks two things: that the new page's background and
// controls came up, and that those of the page before went away.
TEST_F(SocialFormTest, ThePagesSetTheirBackgroundsAndSubTabs) {
  form_->ShowPersonalPage();
  EXPECT_EQ(form_->PictureName, "Form_PrivateSet_1");
  EXPECT_TRUE(form_->PersonalSubTab->StayDown);
  EXPECT_FALSE(Page().EmotionIcons[1]->Visible);
  form_->ShowRequestTab();
  EXPECT_EQ(form_->PictureName, "Form_CMGame_1");
  EXPECT_TRUE(form_->GameSubTab->StayDown);
  EXPECT_FALSE(form_->PersonalSubTab->StayDown);
  form_->ShowEmotionTab();
  EXPECT_EQ(form_->PictureName, "Form_Emotion_1");
  EXPECT_TRUE(Page().Slots[9]->Visible);
  EXPECT_FALSE(form_->FriendListSubTab->Visible);
  form_->ShowFriendsPage();
  EXPECT_EQ(form_->PictureName, "Form_Friend_2");
  EXPECT_FALSE(Page().EmotionIcons[1]->Visible);
  EXPECT_FALSE(form_->EmotionSubTab->Visible);
  EXPECT_TRUE(form_->FriendListSubTab->Visible);
}

// --- The hot-key file and the emotion keys ----------------------------------------------

TEST_F(SocialFormTest, EveryActionPageReadsTheHotKeyFileAgain) {
  std::array<fixtures::HotKeyRecord, 9> slots{};
  // Kind 1 with number 5 names the emotion picture E105; kind 2 with number 2, written further
  // down, names btn_Action_2.
  slots[2] = {5, 1};
  WriteHotKeys(slots);
  form_->ShowEmotionTab();
  EXPECT_EQ(Slot(3).PictureName, "E105");
  EXPECT_EQ(Slot(3).Left, 102);
  EXPECT_EQ(Slot(3).Top, 337);
  EXPECT_EQ(Page().PhraseEditors[1]->Text, "hi");

  slots[2] = {2, 2};
  WriteHotKeys(slots);
  // This time another Action page is opened, which shows that the file is read by the personal
  // page too and not by the emotions page alone.
  form_->ShowPersonalPage();
  EXPECT_EQ(Slot(3).PictureName, "btn_Action_2");
  EXPECT_EQ(Slot(3).Left, 103) << "an action sits one pixel right and lower";
  EXPECT_EQ(Slot(3).Top, 338);

  // Without a file the slots stay as they are.
  std::filesystem::remove(HotKeyPath());
  // The file was removed directly on the disk, so the cached directory listing has to be dropped
  // before the next lookup or it could still list the file.
  platform::ForgetDirectoryCache();
  form_->ShowEmotionTab();
  EXPECT_EQ(Slot(3).PictureName, "btn_Action_2");
}

TEST_F(SocialFormTest, HidingWritesTheHotKeyFileAndReplacesTheEmotionKeys) {
  struct Case {
    const char* name;
    bool exists;
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  std::vector<std::string> tenKeys;
  for (int n = 0; n < 10; ++n)
    tenKeys.push_back("emotion" + std::to_string(n) + "=-1");
  auto withKeys = [&tenKeys](std::vector<std::string> lines) {
    lines.insert(lines.end(), tenKeys.begin(), tenKeys.end());
    return lines;
  };
  // Keys already in the file keep their line and get the new value, here 3 before 0. The eight
  // missing ones follow after the last line in rising order, and the unrelated line x=1 stays in
  // its place.
  std::vector<std::string> replaced = {"[Talk]", "User=9", "emotion3=-1", "emotion0=-1", "x=1"};
  for (int n : {1, 2, 4, 5, 6, 7, 8, 9})
    replaced.push_back("emotion" + std::to_string(n) + "=-1");
  const Case cases[] = {
      {"no settings file: the ten keys are all of it", false, {}, tenKeys},
      {"a file without the keys keeps its lines",
       true,
       {"[Talk]", "User=9"},
       withKeys({"[Talk]", "User=9"})},
      {"an empty key is replaced, not doubled",
       true,
       {"[Talk]", "User=9", "emotion3=", "emotion0=5", "x=1"},
       replaced},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(SettingsPath());
    // WriteText wants a path below the test directory, so the directory and the slash after it are
    // cut from the full path.
    if (c.exists)
      WriteText(SettingsPath().substr(dir_.Path().size() + 1),
                fixtures::SettingsFileText(c.before));
    platform::ForgetDirectoryCache();
    form_->Show();
    // The slot and the phrase are set after Show, so that reading the hot-key file left by the
    // case before cannot replace them.
    ActionHotKeys().Slots[3] = {7, HotKeyKind::Emotion};
    ActionHotKeys().Phrases[0] = "Hello";
    form_->Hide();
    EXPECT_EQ(ReadAll(SettingsPath()), fixtures::SettingsFileText(c.after));
    std::array<fixtures::HotKeyRecord, 9> slots{};
    // The test does not fill slot 1, yet the file must hold action 13 there. The other slots it
    // leaves alone are written as zeros.
    slots[0] = {13, 2};
    slots[3] = {7, 1};
    EXPECT_EQ(ReadAll(HotKeyPath()),
              fixtures::HotKeyFileBytes(slots, {"Hello", "", "", "", ""}, 0));
  }
}

// A window never shown read neither file: closing it writes neither.
TEST_F(SocialFormTest, HidingAWindowNotShownWritesNoFile) {
  std::filesystem::remove(SettingsPath());
  std::filesystem::remove(HotKeyPath());
  platform::ForgetDirectoryCache();
  // Guards the test's premise: with a visible window Hide would write both files and the checks
  // below would mean something else.
  ASSERT_FALSE(form_->Visible);
  form_->Hide();
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
  EXPECT_FALSE(std::filesystem::exists(HotKeyPath()));
}

// --- Slots, emotions and actions -----------------------------------------------------------

TEST_F(SocialFormTest, AnEmotionThenASlotFillsTheSlotAndSendsTheEmotionTwice) {
  form_->ShowEmotionTab();
  ClickEmotion(5);
  EXPECT_TRUE(Page().EmotionPicked);
  ClickSlot(3);
  // The first request comes from the click on the icon, which performs the emotion and leaves it
  // picked. The second comes from the click on the slot, which takes the picked emotion and
  // performs it again.
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{fixtures::EmotionRequest(105),
                                                   fixtures::EmotionRequest(105)}));
  EXPECT_EQ(Slot(3).PictureName, "E105");
  EXPECT_EQ(FileSlot(3), (std::pair<int32_t, int32_t>{5, 1}));
  EXPECT_TRUE(Page().SlotGrabbed) << "the slot's own click grabs it";
}

// In a battle the emoticon shows over the field's fighter of slot 0, not
// over the figure on the map; the request goes out all the same.
TEST_F(SocialFormTest, InABattleTheEmotionShowsOverTheFieldsFighter) {
  fixtures::FightFieldBuilder battle;
  TFightHum& fighter = *battle.Open().Fighter(0);
  // A role other than 0 is what puts the player in the battle; it is set back at the end, while
  // the field still stands.
  me_.BattleRole = 1;
  form_->ShowEmotionTab();
  ClickEmotion(5);
  EXPECT_EQ(fighter.EmoticonNumber, 105);
  EXPECT_EQ(me_.EmoticonNumber, 0);
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{fixtures::EmotionRequest(105)});
  me_.BattleRole = 0;
}

// Walks through what a slot click does in turn. A picked icon fills the slot, a click on the
// grabbed slot lets it go, a click with nothing held performs and grabs, and a click on a second
// slot moves the first one's content there.
TEST_F(SocialFormTest, SlotClicksMoveEmptyAndPerformAsTheReleaseRulesSay) {
  form_->ShowEmotionTab();
  ClickEmotion(5);
  ClickSlot(3);  // filled and grabbed
  // Filling the slot has already sent two requests, so the checks below count from here.
  const size_t sent = net_.Sent().size();

  ClickSlot(3);  // the second click on the grabbed slot only lets it go
  EXPECT_EQ(net_.Sent().size(), sent);
  EXPECT_FALSE(Page().SlotGrabbed);

  ClickSlot(3);  // performs and grabs
  EXPECT_EQ(net_.Sent().size(), sent + 1);
  ClickSlot(7);  // moves the content
  EXPECT_EQ(Slot(7).PictureName, "E105");
  EXPECT_EQ(Slot(3).PictureName, "");
  EXPECT_EQ(FileSlot(3), (std::pair<int32_t, int32_t>{0, 0}));
  EXPECT_EQ(FileSlot(7), (std::pair<int32_t, int32_t>{5, 1}));

  // Slot 7 was grabbed by its click: the next icon clicked empties it ...
  ClickAction(3);
  EXPECT_EQ(Slot(7).PictureName, "");
  EXPECT_TRUE(Page().ActionPicked);
  ClickSlot(1);  // ... and the action goes where the next click lands
  EXPECT_EQ(Slot(1).PictureName, "btn_Action_3");

  // A key use in between lets the grab go, so the slot stays.
  form_->UseActionSlot(1);
  // Slot 1 was grabbed by the click that filled it. Without letting go here, the click on emotion
  // 2 would empty it, just as the click on action 3 emptied slot 7.
  form_->ClearSocialDrag();
  ClickEmotion(2);
  EXPECT_EQ(Slot(1).PictureName, "btn_Action_3");
}

// A slot lies under the mouse only strictly inside its 34 x 34 square:
// the square's edges belong to no slot (window at (100, 40)).
TEST_F(SocialFormTest, ASlotIsHitOnlyStrictlyInsideItsSquare) {
  struct Case {
    const char* name;
    int32_t x, y, slot;
  };
  // Slot 3 starts at (102, 337), so x from 103 to 135 and y from 338 to 370 hit it, while 102 and
  // 136 are its edges. Slot 4 starts at 137, which leaves two columns in a row, 136 and 137, that
  // hit neither. A result of 0 means no slot.
  const Case cases[] = {
      {"slot 3's inside, top left", 100 + 103, 40 + 338, 3},
      {"slot 3's inside, bottom right", 100 + 135, 40 + 370, 3},
      {"slot 3's left edge", 100 + 102, 40 + 350, 0},
      {"slot 3's right edge, before slot 4", 100 + 136, 40 + 350, 0},
      {"slot 4's left edge", 100 + 137, 40 + 350, 0},
      {"slot 4's inside", 100 + 138, 40 + 350, 4},
      {"the row's top edge", 100 + 120, 40 + 337, 0},
      {"the row's bottom edge", 100 + 120, 40 + 371, 0},
      {"slot 9 on the row above", 100 + 40, 40 + 290, 9},
      {"slot 9's bottom edge", 100 + 40, 40 + 312, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Page().SlotAt(c.x, c.y), c.slot);
  }
}

TEST_F(SocialFormTest, AnActionSlotPlaysItsPoseUnlessThePlayerIsBusy) {
  struct Case {
    const char* name;
    std::function<void(TPlayer&)> busy;
    bool plays;
  };
  const Case cases[] = {
      {"free: action 2 plays pose 8", [](TPlayer&) {}, true},
      {"in the bath", [](TPlayer& p) { p.Bathing = 1; }, false},
      {"fishing", [](TPlayer& p) { p.Fishing = 1; }, false},
      {"at the piano", [](TPlayer& p) { p.PianoPlaying = 1; }, false},
      {"in a wedding", [](TPlayer& p) { p.WeddingInProgress = 1; }, false},
      {"in a battle", [](TPlayer& p) { p.BattleRole = 1; }, false},
  };
  // Entry 3 is page slot 4, the one used below. Each busy state must block the pose by itself, so
  // a case sets a single flag.
  ActionHotKeys().Slots[3] = {2, HotKeyKind::Action};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The player is shared by the cases, so the flag, the pose and the playing mark of the case
    // before must be cleared or a blocked case could pass or fail by leftovers.
    me_.Bathing = me_.Fishing = me_.PianoPlaying = me_.WeddingInProgress = me_.BattleRole = 0;
    me_.EmotePlaying = 0;
    me_.Action = 0;
    c.busy(me_);
    form_->UseActionSlot(4);
    EXPECT_EQ(me_.EmotePlaying, c.plays ? 1 : 0);
    EXPECT_EQ(me_.Action, c.plays ? 8 : 0);
  }
}

TEST_F(SocialFormTest, SlotAndPhraseNumbersOutsideTheirRangesDoNothing) {
  // Valid slots run from 1 to 9 and valid phrases from 1 to 5. With every phrase filled, the
  // numbers 0 and 6 cannot pass merely because there was no text to type.
  ActionHotKeys().Phrases = {"a", "b", "c", "d", "e"};
  for (int32_t i : {0, 10, -1})
    form_->UseActionSlot(i);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_FALSE(Page().SlotGrabbed);
  form_->TypeQuickPhrase(6);
  form_->TypeQuickPhrase(0);
  EXPECT_FALSE(form_->EmotionSlotHasAction(10));
}

TEST_F(SocialFormTest, AMutedPlayerCannotTypeAQuickPhrase) {
  TTalkMsgForm log;
  TalkMsgForm = &log;
  ActionHotKeys().Phrases[0] = "Hello";
  me_.ChatBlocked = 1;
  form_->TypeQuickPhrase(1);
  std::vector<std::string> lines;
  // The whole log is compared, so the refusal must be its one line and "Hello" must not appear.
  for (const Tfq_MsgData& m : log.ChatList->Store)
    lines.push_back(m.Text);
  EXPECT_EQ(lines, std::vector<std::string>{"(System):Unable to type"});
}

TEST_F(SocialFormTest, TheWorldEntryLoadsANewCharactersSlotsAndOpensTheFriendList) {
  // Collects the registered steps by name instead of running them, so the test can run the ones it
  // needs in its own order. A name registered twice keeps its first action.
  struct Steps final : registration::StepRegistry {
    std::map<std::string, registration::Action> Rows;
    void Register(std::string_view Key, registration::Action Run) override {
      Rows.emplace(std::string(Key), std::move(Run));
    }
  } entry, reset;
  RegisterSocialFormEntry(entry, reset);
  RegisterActionHotKeyEntry(entry);
  // The editor and the stored phrase stand for the character played before; both hold phrase 2, as
  // editors count from 1 and Phrases from 0. Loading a character without a hot-key file must clear
  // the text and put action 13 into the slots.
  Page().PhraseEditors[2]->SetText("old");
  ActionHotKeys().Phrases[1] = "old";
  // A step that was not registered makes at() throw, so a missing row fails the test instead of
  // being passed over.
  for (const char* row : {"FriendStates", "ActionButtons", "ActionHotKeys", "FriendsTab"})
    entry.Rows.at(row)();
  EXPECT_EQ(Slot(1).PictureName, "btn_Action_13");
  EXPECT_EQ(Slot(9).PictureName, "btn_Action_13");
  EXPECT_TRUE(form_->EmotionSlotHasAction(9));
  EXPECT_EQ(Page().PhraseEditors[2]->Text, "");
  EXPECT_EQ(form_->WindowMode, 2);
  EXPECT_EQ(form_->PictureName, "Form_Friend_2");
  ASSERT_TRUE(reset.Rows.count("FriendsTab"));
}

// --- The animated icons ---------------------------------------------------------------------

TEST_F(SocialFormTest, IconsRestOnFrameTwoAndPlayWhileTheMouseIsOnThem) {
  // Frames are stacked downwards, 32 pixels each, so a strip of four is 128 pixels high and the
  // icon can tell the number of frames from the height.
  auto strip = [](int32_t frames) {
    fixtures::Picture p(32, 32 * frames, fixtures::Rgb{200, 200, 200});
    return fixtures::MakeBmp(p);
  };
  PicDB->AddPicture(strip(4), "Four", "", 0, true);
  PicDB->AddPicture(strip(2), "Two", "", 0, true);
  form_->Show();
  TEmotionImage& four = *new TEmotionImage(form_.get());
  TEmotionImage& two = *new TEmotionImage(form_.get());
  four.SetPicture("Four", 10, 10, 32, 32, true, 0, 0, 32, 32);
  two.SetPicture("Two", 60, 10, 32, 32, true, 0, 0, 32, 32);
  TFq_HInputDevice device;
  InputDevice = &device;
  // Paints one frame at a chosen time. The mouse is put 5 pixels inside the icon or far off the
  // screen, and the old stop object is dropped so that a hover comes from this paint alone.
  auto frame = [&](TAnimateImage& icon, bool hovered, uint32_t now) {
    FrameTime = now;
    const TPoint p = icon.AbsolutePos();
    device.MouseX = hovered ? p.X + 5 : -50;
    device.MouseY = hovered ? p.Y + 5 : -50;
    device.FStopObject = nullptr;
    icon.PaintTree(device);
    return int(icon.AnimFrame);
  };
  EXPECT_EQ(frame(four, false, 1000), 2);
  // A strip of two has no frame 2 to rest on, so it stays at 0.
  EXPECT_EQ(frame(two, false, 1000), 0);
  EXPECT_EQ(frame(two, true, 2000), 0) << "two frames never move";
  // Hovered: on from the resting frame every 200 ms, round to 0.
  std::vector<int> seen;
  // The first hovered frame at 1100 steps from 2 to 3 at once. At 1150 just 50 ms have passed and
  // it stays; 1301 is 201 ms after the last step and wraps to 0, and the later times each add one
  // more step.
  for (uint32_t t : {1100u, 1150u, 1301u, 1502u, 1703u, 1904u})
    seen.push_back(frame(four, true, t));
  EXPECT_EQ(seen, (std::vector<int>{3, 3, 0, 1, 2, 3}));
  EXPECT_EQ(frame(four, false, 2000), 2);
  // The device is local to this test and ends before TearDown runs, so the global must not keep
  // pointing at it.
  InputDevice = nullptr;
}

TEST_F(SocialFormTest, APressUnderAModalBoxNeverBecomesAClick) {
  TFq_UIHandler ui(&device_);
  TFq_ShortMsgPanel box;
  form_->ShowEmotionTab();
  form_->SetHandler(&ui);
  ui.ModalPanel = &box;
  TEmotionImage& icon = *Page().EmotionIcons[5];
  const TPoint m = Middle(icon);
  PressAt(m.X, m.Y);
  // The box has to stop the press itself. If the icon took it, the release after the box has
  // closed would complete a click and send the emotion.
  EXPECT_FALSE(icon.Pressed);
  ui.ModalPanel = nullptr;  // the box closes before the release
  ReleaseAt(m.X, m.Y);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_FALSE(Page().EmotionPicked);
  Click(icon);
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{fixtures::EmotionRequest(105)});
  // The window outlives the handler on this test's stack, so it has to let go of it here.
  form_->SetHandler(nullptr);
}

// --- Dragging the icons ---------------------------------------------------------------------

class SocialDragTest : public SocialFormTest {
 protected:
  void SetUp() override {
    SocialFormTest::SetUp();
    fixtures::Picture strip(32, 32 * 4, kRed);
    // The picture is one plain colour, so a test can find the dragged icon in the frame buffer by
    // its pixels. It is added before the tab is shown.
    PicDB->AddPicture(fixtures::MakeBmp(strip), "E105", "", 0, true);
    form_->ShowEmotionTab();
  }
  // Press on an icon, move in steps to a screen point, release there.
  void Drag(const TFq_GrBasic& from, TPoint to, TShiftState shift = ssLeft) {
    // The start is taken before the press, and the move passes a point halfway so that the drag
    // item is painted on its way as well as at the end.
    const TPoint m = Middle(from);
    PressAt(m.X, m.Y, shift);
    MoveTo((m.X + to.X) / 2, (m.Y + to.Y) / 2);
    ReleaseAt(to.X, to.Y);
    MoveTo(-100, -100);
  }
  // After any drop the drag item is idle and every icon holds its own
  // content again, so a later click still works.
  void ExpectHandedBack() {
    EXPECT_FALSE(DragItem->Visible);
    EXPECT_FALSE(DragItem->Grabbed);
    EXPECT_FALSE(DragItem->OnDrop);
    EXPECT_FALSE(DragItem->CarriedClick);
    EXPECT_EQ(DragItem->Source, nullptr);
    for (int32_t i = 1; i <= TSocialEmotionPage::kIcons; ++i) {
      const TEmotionImage& e = *Page().EmotionIcons[size_t(i)];
      const TActionImage& a = *Page().ActionIcons[size_t(i)];
      ASSERT_EQ(e.Number, i);
      ASSERT_EQ(e.PictureName, EmotionPicture(i));
      ASSERT_TRUE(e.OnLeftUpTag);
      ASSERT_EQ(a.Number, i);
      ASSERT_TRUE(a.OnLeftUpTag);
    }
    // A slot must have its click handler back and show the same number as the stored hot key,
    // which would differ if a drop changed one without the other.
    for (int32_t i = 1; i <= 9; ++i) {
      ASSERT_TRUE(Slot(i).OnLeftUpTag);
      ASSERT_EQ(Slot(i).Number, ActionHotKeys().Slots[size_t(i - 1)].Number);
    }
  }
  TPoint SlotMiddle(int32_t i) { return Middle(Slot(i)); }
  // Opening the Action page reads the file, so one written by an earlier case would overwrite the
  // slots the next case sets up.
  void ForgetHotKeyFile() {
    std::filesystem::remove(HotKeyPath());
    platform::ForgetDirectoryCache();
  }
  TPoint Background() const { return {form_->Left + 20, form_->Top + 500}; }

  static constexpr fixtures::Rgb kRed{0xF8, 0x20, 0x20};
};

TEST_F(SocialDragTest, AnEmotionIconRidesTheDragItemAndFollowsTheMouse) {
  TEmotionImage& icon = *Page().EmotionIcons[5];
  const TPoint m = Middle(icon);
  PressAt(m.X, m.Y);
  // The icon gives up its number, its click handler and its picture to the drag item for as long
  // as the drag lasts. Source remembers which icon to give them back to.
  EXPECT_EQ(icon.Number, -1);
  EXPECT_FALSE(icon.OnLeftUpTag);
  EXPECT_EQ(icon.PictureName, "");
  EXPECT_TRUE(DragItem->Grabbed);
  EXPECT_EQ(DragItem->Source, &icon);
  EXPECT_EQ(DragItem->ItemId, 5);
  EXPECT_TRUE(DragItem->CarriedClick);
  EXPECT_EQ(DragItem->DragKind, 1);

  // The picture's first frame follows the mouse, 16 pixels from its corner.
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  MoveTo(600, 300);
  EXPECT_EQ(Fb(584, 284), P565(kRed.R, kRed.G, kRed.B));
  EXPECT_EQ(Fb(615, 315), P565(kRed.R, kRed.G, kRed.B));
  // With the mouse at (600, 300) the picture covers x 584 to 615 and y 284 to 315, so this is the
  // first pixel past its corner and still holds the 0 it was cleared to.
  EXPECT_EQ(Fb(616, 316), 0);
  EXPECT_NE(Fb(m.X, m.Y), P565(kRed.R, kRed.G, kRed.B)) << "the icon's place lies empty";

  ReleaseAt(600, 300);
  ExpectHandedBack();
  EXPECT_TRUE(net_.Sent().empty()) << "a drag let go outside the window performs nothing";
  EXPECT_FALSE(Page().EmotionPicked);
}

TEST_F(SocialDragTest, EmotionDragsEndAsTheReleasePointSays) {
  struct Case {
    const char* name;
    // The target is worked out inside the loop, after the page has been shown, since a slot's
    // place depends on what it holds.
    std::function<TPoint()> to;
    bool modal;
    TShiftState shift;
    int sent;       // emotion requests sent by the drag
    int32_t slot3;  // the number slot 3 ends with; 0 empty
    bool picked;    // the emotion waits to be put into a slot
  };
  // Dropping on slot 3 sends one request, while the same result by two clicks sends two. A drop on
  // emotion 9 performs the carried emotion 5, not the one under the mouse.
  const Case cases[] = {
      {"onto slot 3: performed and put in", [this] { return SlotMiddle(3); }, false, ssLeft, 1, 5,
       false},
      {"back onto itself: a click", [this] { return Middle(*Page().EmotionIcons[5]); }, false,
       ssLeft, 1, 0, true},
      {"onto another emotion: performed, nothing kept",
       [this] { return Middle(*Page().EmotionIcons[9]); }, false, ssLeft, 1, 0, false},
      {"onto the window's background", [this] { return Background(); }, false, ssLeft, 0, 0, false},
      {"over nothing",
       [] {
         return TPoint{700, 20};
       },
       false, ssLeft, 0, 0, false},
      {"pressed under a modal box", [this] { return SlotMiddle(3); }, true, ssLeft, 0, 0, false},
      {"the second press of a double click starts nothing", [this] { return SlotMiddle(3); }, false,
       ssLeft | ssDouble, 0, 0, false},
  };
  TFq_UIHandler ui(&device_);
  TFq_ShortMsgPanel box;
  form_->SetHandler(&ui);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetHotKeyFile();
    ActionHotKeys().Slots[2] = {};
    form_->ShowEmotionTab();
    // The click case leaves its emotion picked, and the next case must not start with it.
    Page().ClearDrag();
    net_.ClearSent();
    ui.ModalPanel = c.modal ? &box : nullptr;
    const TPoint to = c.to();
    const TPoint m = Middle(*Page().EmotionIcons[5]);
    PressAt(m.X, m.Y, c.shift);
    // The box covers the press alone. It is gone before the release, so a drag that does not
    // happen was refused when it began.
    ui.ModalPanel = nullptr;
    MoveTo(to.X, to.Y);
    ReleaseAt(to.X, to.Y);
    MoveTo(-100, -100);
    EXPECT_EQ(net_.Sent(), std::vector<std::string>(size_t(c.sent), fixtures::EmotionRequest(105)));
    EXPECT_EQ(Slot(3).PictureName, c.slot3 ? EmotionPicture(c.slot3) : "");
    EXPECT_EQ(ActionHotKeys().Slots[2].Number, c.slot3);
    if (c.slot3) {
      EXPECT_EQ(FileSlot(3), (std::pair<int32_t, int32_t>{c.slot3, 1}));
    }
    EXPECT_EQ(Page().EmotionPicked, c.picked);
    EXPECT_FALSE(Page().SlotGrabbed) << "a slot is grabbed only by its own click";
    ExpectHandedBack();
  }
  form_->SetHandler(nullptr);

  // A second click on the icon still performs it.
  Click(*Page().EmotionIcons[5]);
  // The last case sent nothing after its ClearSent, so the one request counted here belongs to
  // this click.
  EXPECT_EQ(net_.Sent().size(), 1u);
}

TEST_F(SocialDragTest, SlotDragsMoveEmptyOrKeepTheSlot) {
  struct Case {
    const char* name;
    std::function<TPoint()> to;
    std::array<int32_t, 2> slots37;  // numbers of slots 3 and 7 after the drop
    int sent;
    bool saved;  // only a release over an icon of the page writes the file
  };
  const Case cases[] = {
      {"onto slot 7: moved", [this] { return SlotMiddle(7); }, {0, 5}, 1, true},
      {"onto an action icon: emptied",
       [this] { return Middle(*Page().ActionIcons[2]); },
       {0, 0},
       1,
       true},
      {"outside the window: kept",
       [] {
         return TPoint{700, 20};
       },
       {5, 0},
       0,
       false},
      {"onto the window's background: kept", [this] { return Background(); }, {5, 0}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetHotKeyFile();
    ActionHotKeys().Slots = {};
    ActionHotKeys().Slots[2] = {5, HotKeyKind::Emotion};
    form_->ShowEmotionTab();
    // With no file to read, opening the tab leaves the slots as they were, so the content set just
    // above has to be put on the page by hand.
    Page().ShowHotKeys();
    Page().ClearDrag();
    net_.ClearSent();
    Drag(Slot(3), c.to());
    const std::pair<int32_t, int32_t> file = {FileSlot(3).first, FileSlot(7).first};
    // A case that saves nothing expects -1 twice, which FileSlot gives when the file, removed at
    // the start of the case, was not written again.
    EXPECT_EQ(file, c.saved ? std::pair(c.slots37[0], c.slots37[1]) : std::pair(-1, -1));
    EXPECT_EQ(ActionHotKeys().Slots[2].Number, c.slots37[0]);
    EXPECT_EQ(ActionHotKeys().Slots[6].Number, c.slots37[1]);
    EXPECT_EQ(Slot(3).PictureName, c.slots37[0] ? "E105" : "");
    EXPECT_EQ(net_.Sent().size(), size_t(c.sent));
    EXPECT_FALSE(Page().SlotGrabbed);
    ExpectHandedBack();
  }
}

// A drag whose release never reached the program gives its icon back at
// the next press, so no icon of the page stays empty.
TEST_F(SocialDragTest, APressAfterALostReleaseGivesTheFirstIconBack) {
  const TPoint first = Middle(*Page().EmotionIcons[5]);
  PressAt(first.X, first.Y);
  const TPoint second = Middle(*Page().ActionIcons[4]);
  // No release came for the first icon. This press has to give the emotion back before the drag
  // item can take the action icon.
  PressAt(second.X, second.Y);
  EXPECT_EQ(Page().EmotionIcons[5]->Number, 5);
  EXPECT_EQ(Page().EmotionIcons[5]->PictureName, "E105");
  EXPECT_EQ(DragItem->Source, Page().ActionIcons[4]);
  ReleaseAt(second.X, second.Y);
  ExpectHandedBack();
}

// --- The page's picture --------------------------------------------------------------------

TEST_F(SocialFormTest, GoldenOfTheEmotionsPage) {
  std::vector<fixtures::NamedPicture> pictures = fixtures::SampleSocialFramePictures();
  // One named picture is taken from each of the larger sample sets, so changes to their other
  // pictures cannot alter this golden.
  for (fixtures::NamedPicture& p : fixtures::SampleActorPictures())
    if (p.Name == "E118") pictures.push_back(std::move(p));
  for (fixtures::NamedPicture& p : fixtures::SampleFriendsPagePictures())
    if (p.Name == "icon_mail_1") pictures.push_back(std::move(p));
  for (const fixtures::NamedPicture& p : pictures)
    PicDB->AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
  form_->ShowEmotionTab();
  ClickEmotion(5);
  ClickSlot(3);
  // Slot 3 is still grabbed from its click; without this the click on action 7 would empty it and
  // the golden would lose its filled slot.
  form_->ClearSocialDrag();
  ClickAction(7);
  ClickSlot(9);
  form_->ClearSocialDrag();
  TFq_HInputDevice device;
  // The mouse stays off the window so that no icon is hovered and the animated ones show their
  // resting frame.
  device.MouseX = device.MouseY = -100;
  // The first frame still shows each icon's first frame; the rest follow.
  form_->PaintTree(device);
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  form_->PaintTree(device);
  std::vector<uint16_t> window;
  for (int32_t y = 0; y < form_->Height; ++y)
    for (int32_t x = 0; x < form_->Width; ++x)
      window.push_back(Fb(form_->Left + x, form_->Top + y));
  // CheckGolden returns a message; an empty one means the window matched.
  EXPECT_EQ(fixtures::CheckGolden("tests/social/golden/emotion_page.png", window, form_->Width,
                                  form_->Height),
            "");
}

}  // namespace
