/*
 * Shows a guide book of maps, two to a page, and sends the player's request to travel to one of
 * them. Page p holds maps 2p - 1 and 2p; turning a page refreshes captions and pictures, which
 * Paint and the draw methods then use. The buttons store ChosenMap, and the message builders
 * registered at the end read it or RequestText from the form, so both are filled before Send.
 * ItemSlot decides the route: a bag slot when the book was opened from an item, 0 when there is
 * none.
 */
#include "features/travel/first_book_form.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "data/item_table.h"
#include "data/mark_table.h"
#include "features/skills/skill_record_form.h"
#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "platform/bytes.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/rule_checks.h"
#include "player/usability_checks.h"
#include "text/chinese.h"

TfirstBookForm* FirstBookForm = nullptr;

namespace first_book_detail {

constexpr const char* kOwner = "features/travel guide book";
// Under the installation folder.
constexpr std::string_view kGuideFile = "txt\\GuideName.txt";
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr int32_t kHalf = 400;  // the mouse's half of the screen picks the map
constexpr int32_t kBackdropX = -25;
constexpr int32_t kBackdropY = -41;
constexpr int32_t kMapW = 200, kMapH = 136;
constexpr int32_t kPlateW = 123, kPlateH = 25;
constexpr int32_t kFrameSide = 36;
constexpr int32_t kIconSide = 31;
constexpr int32_t kItemTop = 305;
constexpr int32_t kItemRowStep = 40;
constexpr int32_t kTextBox = 200;
constexpr uint8_t kAutoPlayStop = 7;

bool IsBookItem(uint16_t id) {
  return id == TfirstBookForm::kBookItem || id == TfirstBookForm::kBookItem2;
}

TSlotState* IconOf(int32_t slot) {
  // Slot 0, meaning no item, also ends here, so callers need only test for nullptr.
  if (slot < 1 || slot > 50 || !ThingManage || !ThingManage->IconState) return nullptr;
  return ThingManage->IconState(uint8_t(slot));
}

int32_t Picture(const std::string& name) {
  return PicDB ? PicDB->IndexOrLoad(name) : -1;
}

std::string TwoDigits(int32_t n) {
  char buf[16];
  // The precision pads to at least two digits: 3 gives "03" and 12 gives "12".
  std::snprintf(buf, sizeof buf, "%.2d", n);
  return buf;
}

bool IntroQuestDone(const TPlayer& p) {
  return p.IsMarkFlagSet();
}

std::string IntroMarkName() {
  return MarkTable ? MarkTable->GetName(TfirstBookForm::kIntroMark) : std::string();
}

bool AnyStallFlag(const TPlayer& p) {
  return p.ItemStallOpen != 0 || p.PetStallOpen != 0 || p.SecondStallOpen != 0;
}

TFq_FixedButton* BookButton(TfirstBookForm* book, const char* picture, int32_t x, int32_t y,
                            int32_t w, int32_t h, TFq_GrBasic::Hook action) {
  TFq_FixedButton* b = NewPictureButton(book, picture, x, y, w, h);
  b->OnLeftUp = std::move(action);
  return b;
}

}  // namespace first_book_detail

TGuideNames ParseGuideNames(std::string_view text) {
  TGuideNames out;
  const std::vector<std::string_view> lines = platform::TextLines(text);
  // The first line is a heading.
  for (size_t i = 1; i < lines.size(); ++i) {
    const int32_t n = int32_t(i);
    const std::string_view line = lines[i];
    const size_t comma = line.find(',');
    int32_t number = 0;
    // The limit on n keeps the write to Entries in range, and comma > 0 guarantees a character for
    // digits.front() below.
    bool good = n <= kGuideMaps && comma != std::string_view::npos && comma > 0;
    if (good) {
      std::string_view digits = line.substr(0, comma);
      // std::from_chars does not accept a leading plus, so it is removed first. A lone "+" leaves
      // no digits and makes the line bad.
      if (digits.front() == '+') digits.remove_prefix(1);
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
      good = ec == std::errc() && end == digits.data() + digits.size() && !digits.empty();
    }
    if (!good) {
      out.BadEntry = n;
      out.Error =
          "Don't use indecent names" + std::to_string(n) + "Don't use already existing name";
      return out;
    }
    // Only the first comma separates: "12,a,b" gives number 12 and caption "a,b". An empty caption
    // is accepted here and shows as none later.
    out.Entries[size_t(n)] = {number, std::string(line.substr(comma + 1))};
  }
  return out;
}

// Item ids for each map, indexed directly by map number, which is why row 0 is empty. Shorter rows
// are filled up with 0, and readers must skip those: map 3 lists five items and the rest of its
// row is 0.
const std::array<std::array<uint16_t, kGuideItemsPerMap>, kGuideMaps + 1>& GuideMapItems() {
  static const std::array<std::array<uint16_t, kGuideItemsPerMap>, kGuideMaps + 1> table = {{
      {},
      {44001, 44004, 44006, 45001, 46001, 40001, 40002, 40003, 40022, 40014},
      {45001, 45002, 40007, 43001, 46001, 40014, 40022, 40002, 40001, 40003},
      {60002, 44005, 44002, 44001, 42019},
      {45001, 45002, 43001, 40007, 46002},
      {47001, 42013, 43002, 43003, 43001},
      {46002, 40007, 45002, 43001, 45001},
      {46001, 43002, 43003, 44006, 43001},
      {45001, 45002, 40007, 43001, 46001},
      {44001, 44004, 44006, 45001, 46001},
      {42001, 42004, 42007, 42010, 43001},
      {42001, 42004, 42007, 42010, 43001},
      {44002, 42016, 44001, 60001, 44003},
      {60002, 44005, 44002, 44001, 42019},
      {42001, 42004, 42007, 42010, 43001},
      {45001, 45002, 40007, 43001, 46001, 40014, 37038},
      {60002, 44005, 44002, 44001, 42019},
      {47001, 42013, 43002, 43003, 43001},
      {45001, 45002, 40007, 43001, 46001},
      {44004, 45002, 43003, 44006, 43001},
      {42001, 42004, 42007, 42010, 43001},
      {37221, 37120, 37083, 37040},
      {60002, 46002, 47001, 47010},
      {60001, 42016, 44001, 42019, 45002},
      {60002, 44005, 44002, 44001, 42019},
      {42007, 42010, 42013, 42016, 42019},
      {47001, 42013, 43002, 43003, 43001},
      {60002, 46002, 47001, 47010},
      {45001, 45002, 40007, 43001, 46001},
      {44001, 46002, 40007, 60001, 40014},
      {42001, 42004, 42007, 42010, 43001},
      {44004, 44003, 44006, 46002, 45002},
      {45001, 45002, 40007, 43001, 46001},
      {45001, 45002, 40007, 43001, 46001},
      {45001, 45002, 40007, 43001, 46001},
      {44004, 44003, 44006, 46002, 45002},
      {44002, 42016, 44001, 60001, 44003},
      {40001, 40002, 40003, 40022, 40014},
      {45001, 45002, 43001, 40007, 46002},
      {42001, 42004, 42007, 42010, 43001},
      {45001, 45002, 43001, 40007, 46002},
      {40001, 40002, 40003, 40022, 40014},
      {45001, 45002, 40007, 43001, 46001},
  }};
  return table;
}

TfirstBookForm::TfirstBookForm() {
  using namespace first_book_detail;
  ClassTag = "TfirstBookForm";
  // Centres the form: on a 1024 by 768 screen its corner is at 112, 84.
  SetPicture("frist001", ScreenWidth / 2 - kHalf, ScreenHeight / 2 - kHeight / 2, kWidth, kHeight,
             false, 0, 0, 0, 0);
  Movable = false;
  EscClosable = false;
  PixelHitTest = false;
  const auto close = [this] { Hide(); };
  CloseButton = BookButton(this, "Btn_BookClose", Width - 52, 47, 22, 22, close);
  CloseButton2 = BookButton(this, "Btn_BookClose1", 372, 517, 45, 26, close);
  CloseButton->CloseSound = CloseButton2->CloseSound = true;
  BackButton = BookButton(this, "Btn_BookUp", 300, 517, 67, 26, [this] { PageBack(); });
  ForwardButton = BookButton(this, "Btn_BookDown", 424, 517, 67, 26, [this] { PageForward(); });
  JumpLeftButton = BookButton(this, "Btn_BookJump", 280, 275, 78, 26, [this] { JumpLeft(); });
  JumpRightButton = BookButton(this, "Btn_BookJump", 617, 275, 78, 26, [this] { JumpRight(); });
  LeaveLeftButton = BookButton(this, "Btn_BookLeave", 200, 275, 78, 26, [this] { LeaveLeft(); });
  LeaveRightButton = BookButton(this, "Btn_BookLeave", 537, 275, 78, 26, [this] { LeaveRight(); });
  // -1 stands for no picture, since the drawing code takes 0 as a valid index.
  for (auto& side : ItemIcons)
    side.fill(-1);
  ReadGuideNames();
  Captions.fill(std::string(kNone));
  ItemFramePicture = Picture("firstItem");
  Visible = false;
}

void TfirstBookForm::ReadGuideNames() {
  using namespace first_book_detail;
  // Cleared first, so entries from an earlier read cannot survive a missing file.
  Guide = {};
  std::vector<uint8_t> bytes;
  // A missing file leaves every caption "None".
  if (!platform::ReadWholeFile(kGuideFile, bytes)) return;
  TGuideNames names =
      ParseGuideNames(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  Guide = std::move(names.Entries);
  // Read while the windows are built: a box would stop the loading, so the
  // bad line goes to the log.
  if (names.BadEntry != 0) platform::DeveloperLogLine("GuideName.txt: " + names.Error);
}

void TfirstBookForm::UseItem(uint8_t Slot) {
  // Must be set before OpenBook, which uses it to mark the slot as busy.
  ItemSlot = Slot;
  OpenBook();
}

void TfirstBookForm::OpenBook() {
  using namespace first_book_detail;
  ShowGameUi(2, false);
  TFq_FixedForm::Show();
  // Hide looks at this flag to decide whether there is an open book to undo, so it has to be set
  // on each opening.
  if (LocalPlayer) LocalPlayer->GuideBookOpen = 1;
  Page = 1;
  // If the picture is still not found after loading, Backdrop stays negative: the pages are drawn
  // without it and the next opening tries again.
  if (Backdrop < 0 && PicDB) {
    // Loaded once; its tiles are decoded as they are first drawn and kept.
    Backdrop = PicDB->IndexOfJpg("FirstBookForm");
    if (Backdrop < 0) {
      PicDB->LoadFromPacks("FirstBookForm", PackKindJpg, 0, false);
      Backdrop = PicDB->IndexOfJpg("FirstBookForm");
    }
  }
  BackButton->Visible = false;
  ForwardButton->Visible = true;
  CloseButton2->Visible = true;
  // The mark stays on the slot while the book is open, and Hide removes it.
  if (TSlotState* s = IconOf(ItemSlot)) s->BusyKind = kBusyKind;
  SetPageNames(Page);
  LoadPagePictures();
}

void TfirstBookForm::LoadPagePictures() {
  using namespace first_book_detail;
  // Page 3 shows maps 5 and 6, so it asks for "Map_05" and "Map_06", and for the plates "Map_n05"
  // and "Map_n06".
  const int32_t left = 2 * Page - 1;
  const int32_t right = 2 * Page;
  LeftMapPicture = Picture("Map_" + TwoDigits(left));
  RightMapPicture = Picture("Map_" + TwoDigits(right));
  LeftPlatePicture = Picture("Map_n" + TwoDigits(left));
  RightPlatePicture = Picture("Map_n" + TwoDigits(right));
  const auto& items = GuideMapItems();
  for (size_t side = 0; side < 2; ++side) {
    const auto& row = items[size_t(left) + side];
    for (size_t i = 0; i < row.size(); ++i)
      ItemIcons[side][i] = row[i] != 0 && ItemTable ? ItemTable->GetPictureIndex(row[i]) : -1;
  }
}

void TfirstBookForm::PageBack() {
  if (Page <= 1) return;
  // Page, captions and pictures have to change together. DrawItemLists takes item names from the
  // row of the current Page but icons from ItemIcons, so without LoadPagePictures old icons would
  // stand beside new names.
  --Page;
  if (Page == 1) BackButton->Visible = false;
  ForwardButton->Visible = true;
  SetPageNames(Page);
  LoadPagePictures();
}

void TfirstBookForm::PageForward() {
  if (Page >= kGuidePages) return;
  ++Page;
  // Each direction hides its own button at the end of the book and shows the opposite one, as a
  // step forward means there is now a page behind.
  if (Page == kGuidePages) ForwardButton->Visible = false;
  BackButton->Visible = true;
  SetPageNames(Page);
  LoadPagePictures();
}

void TfirstBookForm::SetPageNames(int32_t P) {
  if (P < 1 || P > kGuidePages) return;
  Captions.fill(std::string(kNone));
  for (size_t side = 1; side <= 2; ++side) {
    // side counts from 1, so Captions[1] is the left page and Captions[2] the right one. For P = 3
    // the entries read are Guide[5] and Guide[6].
    const std::string& caption = Guide[size_t(2 * P - 2) + side].Caption;
    if (!caption.empty()) Captions[side] = caption;
  }
}

void TfirstBookForm::MouseMove(TShiftState, int32_t X, int32_t) {
  // Everything is hidden first, so that at most one side shows its buttons after a move: the side
  // under the mouse, and only if its map picture was found.
  JumpLeftButton->Visible = JumpRightButton->Visible = false;
  LeaveLeftButton->Visible = LeaveRightButton->Visible = false;
  const bool right = X >= first_book_detail::kHalf;
  const bool hasMap = (right ? RightMapPicture : LeftMapPicture) >= 0;
  if (!hasMap) return;
  (right ? JumpRightButton : JumpLeftButton)->Visible = true;
  // The leave button is offered only when the book was not opened from an item.
  if (ItemSlot == 0) (right ? LeaveRightButton : LeaveLeftButton)->Visible = true;
}

void TfirstBookForm::JumpLeft() {
  Jump(2 * Page - 1);
}
void TfirstBookForm::JumpRight() {
  Jump(2 * Page);
}

// Stores the chosen map and then takes one of two routes. With an item slot it goes straight to
// Travel; without one it needs the intro quest done and asks about the Mall Point first.
void TfirstBookForm::Jump(int32_t Map) {
  using namespace first_book_detail;
  ChosenMap = uint8_t(Map);
  if (ItemSlot != 0) return Travel();
  if (!LocalPlayer || !IntroQuestDone(*LocalPlayer))
    return ShowTimedMessage("Finish intro quest!", 1500);
  if (!MsgBox3) return;
  // Travel runs when the question is answered, so it reads ChosenMap and the player's state at
  // that moment and repeats the checks then.
  MsgBox3->ShowMessageBox(
      "Want to teleport using 1 Mall Point?", false, [this] { Travel(); },
      [this] { ClearTarget(); }, false);
}

void TfirstBookForm::LeaveLeft() {
  ChosenMap = uint8_t(2 * Page - 1);
  Leave();
}
void TfirstBookForm::LeaveRight() {
  ChosenMap = uint8_t(2 * Page);
  Leave();
}

void TfirstBookForm::Leave() {
  if (ChosenMap == 0) return;
  // Any automatic walk is stopped before the request goes out, as in Travel.
  if (LocalPlayer) LocalPlayer->AbortGpsWalk();
  if (FConnect) FConnect->Send(23, 129, 0);
  Hide();
  // Reset only after Send, because the builder for 23/129 takes the map from this field.
  ChosenMap = 0;
}

// Runs through the reasons against travelling, then sends one of two requests. A refusal returns
// before anything is sent and leaves the book open. Without an item it sends 23/137, which carries
// just the map; with one it sends 23/134 with slot and map.
void TfirstBookForm::Travel() {
  using namespace first_book_detail;
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  if (IsTeleportBlockedMap(p.SceneNumber)) return ShowTimedMessage("Not available", 2000);
  if (links::Ask(RuleCheckLinks().MiniGameRunning, false)) return;
  if (p.FishingRodSlot != 0) return;
  if (AnyStallFlag(p)) return ShowTimedMessage("Can't do. Stall open", 2000);
  if (p.VehicleState == 2) return ShowTimedMessage("Exit vehicle first", 1500);
  if (p.ToolAction != 0) return ShowTimedMessage("Collecting now", 1500);
  if (p.BattleRole != 0) return ShowTimedMessage("Can't use here", 1500);
  // Unlike the checks above, this one does not refuse: it switches auto play off, reports that and
  // goes on.
  if (p.IsAutoBattle()) {
    p.AutoPlayRunning = 0;
    SendSkillRecordState(kAutoPlayStop);
  }
  if (!IntroQuestDone(p))
    return ShowTimedMessage("Task not done [" + IntroMarkName() + " ] can't perform", 1500);
  p.AbortGpsWalk();
  if (ItemSlot == 0) {
    if (FConnect) FConnect->Send(23, 137, 0);
    return Hide();
  }
  // A slot above 50 is looked up as entry 0 to keep the index within the bag. If the entry is not
  // one of the two book items, the request ends without a message.
  if (!IsBookItem(p.Inventory[ItemSlot <= 50 ? ItemSlot : 0].ItemId)) return;
  if (ThingManage && !ThingManage->CanUseSlot(ItemSlot)) {
    ShowTimedMessage("Locked, can't use item", 2000);
    // The book stays open without a slot, so the next jump takes the route with the Mall Point
    // question. The busy mark remains until Hide clears it.
    return ForgetItemSlot();
  }
  // Two raw bytes, slot and then map: slot 12 and map 5 give 0C 05. They must be in place before
  // Send, as the builder for 23/134 copies this text.
  RequestText = std::string{char(ItemSlot), char(ChosenMap)};
  if (FConnect) FConnect->Send(23, 134, 0);
  ForgetItemSlot();
  Hide();
}

void TfirstBookForm::ForgetItemSlot() {
  ItemSlot = 0;
}

void TfirstBookForm::Hide() {
  TFq_FixedForm::Hide();
  // The form may be hidden when no book is open; then only the base class acts, and the game UI
  // and the slots are left alone.
  if (!LocalPlayer || LocalPlayer->GuideBookOpen == 0) return;
  ShowGameUi(1, false);
  LocalPlayer->GuideBookOpen = 0;
  ItemSlot = 0;
  // Searches all slots instead of using ItemSlot, which Travel may already have set to 0. Slots
  // that are busy for another reason keep their mark.
  for (int32_t slot = 1; slot <= 50; ++slot)
    if (TSlotState* s = first_book_detail::IconOf(slot); s && s->BusyKind == kBusyKind)
      s->BusyKind = 0;
  Captions.fill(std::string(kNone));
}

void TfirstBookForm::DrawPages() {
  using namespace first_book_detail;
  if (!PicDB) return;
  // The backdrop has fixed coordinates, while everything drawn below is offset by the form's
  // position.
  if (Backdrop >= 0) PicDB->DrawJpg(Backdrop, kBackdropX, kBackdropY, 0);
  const TPoint at = AbsolutePos();
  const auto draw = [&](int32_t index, int32_t x, int32_t y, int32_t w, int32_t h) {
    // A picture that was not found has a negative index and simply leaves its place empty.
    if (index >= 0) PicDB->DrawRect(index, at.X + x, at.Y + y, TRect{0, 0, w, h}, true, 0);
  };
  draw(LeftMapPicture, 123, 130, kMapW, kMapH);
  draw(RightMapPicture, 463, 130, kMapW, kMapH);
  draw(LeftPlatePicture, 161, 85, kPlateW, kPlateH);
  draw(RightPlatePicture, 502, 85, kPlateW, kPlateH);
  DrawItemLists();
}

void TfirstBookForm::DrawItemLists() {
  using namespace first_book_detail;
  const TPoint at = AbsolutePos();
  static constexpr std::array<std::array<int32_t, 2>, 2> kColumns{{{80, 228}, {415, 560}}};
  const auto& items = GuideMapItems();
  for (size_t side = 0; side < 2; ++side) {
    const auto& row = items[size_t(2 * Page - 1) + side];
    for (size_t k = 0; k < row.size(); ++k) {
      if (row[k] == 0) continue;
      const int32_t i = int32_t(k) + 1;
      const bool odd = i % 2 == 1;
      // Items fill the two columns alternately, left and then right. Items 1 and 2 share row 0;
      // item 5 gives 5 / 2 = 2 and item 6 gives 6 / 2 - 1 = 2, so both sit at 305 + 40 * 2 = 385
      // below the form's top.
      const int32_t r = odd ? i / 2 : i / 2 - 1;
      const int32_t x = at.X + kColumns[side][odd ? 0 : 1];
      const int32_t y = at.Y + kItemTop + kItemRowStep * r;
      if (PicDB && ItemFramePicture >= 0)
        PicDB->DrawRect(ItemFramePicture, x, y, TRect{0, 0, kFrameSide, kFrameSide}, true, 0);
      if (PicDB && ItemIcons[side][k] >= 0)
        PicDB->DrawRect(ItemIcons[side][k], x, y, TRect{0, 0, kIconSide, kIconSide}, true, 0);
      const int32_t box = side == 0 && odd ? 180 : kTextBox;
      // Without an item table the name is empty, but the frame is still drawn.
      const std::string name = ItemTable ? ItemTable->GetName(row[k]) : std::string();
      Tju_Chinese::DrawText(x + 40, y + 10, 0, Color, 0, box, 16, name);
    }
  }
}

void TfirstBookForm::Paint() {
  using namespace first_book_detail;
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  // A caption is the level text from the guide file: "30" prints "Req. LV 30 to access". A page
  // without one prints no line at all.
  if (Captions[1] != kNone)
    Tju_Chinese::DrawText(at.X + 100, at.Y + 490, 0, Color, 0, kTextBox, 16,
                          "Req. LV " + Captions[1] + " to access");
  if (Captions[2] != kNone)
    Tju_Chinese::DrawText(at.X + 450, at.Y + 490, 0, Color, 0, kTextBox, 16,
                          "Req. LV " + Captions[2] + " to access");
  // The printed page numbers are the map numbers, so Page 3 reads "P05" on the left and "P06" on
  // the right.
  Tju_Chinese::DrawText(at.X + 77, at.Y + 523, 0, Color, 0, kTextBox, 16,
                        "P" + TwoDigits(2 * Page - 1));
  Tju_Chinese::DrawText(at.X + 677, at.Y + 523, 0, Color, 0, kTextBox, 16,
                        "P" + TwoDigits(2 * Page));
}

// Connects the form's requests and the server's opening message to the network layer. Each
// callback tests FirstBookForm when it runs, so registering does not need the form to exist yet,
// and a request without a form adds no body.
void RegisterFirstBookMessages(net::Dispatcher& handlers, net::Composer& builders) {
  using first_book_detail::kOwner;
  const auto chosenMap = [](uint8_t minor) {
    // minor is captured by value because the builder is called long after chosenMap has returned.
    return [minor](uint8_t, uint32_t, net::BodyList& out) {
      if (!FirstBookForm) return;
      net::Body body(23, minor);
      out.add(body.u8(FirstBookForm->ChosenMap));
    };
  };
  builders.on(23, 129, chosenMap(129), kOwner);
  builders.on(23, 137, chosenMap(137), kOwner);
  builders.on(
      23, 134,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!FirstBookForm) return;
        // 0x17 and 0x86 are 23 and 134, the message's own numbers, written here by hand. With slot
        // 12 and map 5 the whole body is 17 86 0C 05.
        out.add(std::string("\x17\x86", 2) + FirstBookForm->RequestText);
      },
      kOwner);
  // The server opens the book: no field is read, the item slot stays as it is.
  handlers.on(
      23, 236,
      [](std::string_view) {
        if (FirstBookForm) FirstBookForm->OpenBook();
      },
      kOwner);
}

void RegisterWindowClasses_firstBook(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TfirstBookForm", registration::WindowClass<TfirstBookForm>(
                                            "features/travel", {&FirstBookForm}));
}
