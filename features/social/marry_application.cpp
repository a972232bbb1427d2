// The wedding application dialog and the ceremony's lines.
#include "features/social/marry_application.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "actors/box_speaker.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "actors/portrait_draw.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/social/marriage_messages.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "text/chinese.h"

// Set by the constructor and cleared by the destructor; the message handlers test it before each
// use.
TMarryApplication* MarryApplication = nullptr;

namespace {

constexpr int32_t kMarryResultMs = 2000;
constexpr uint32_t kMarryNameWhite = 0xFFFFFF;
constexpr uint8_t kMarryPartnerLook = 206;
constexpr uint16_t kMarryRingItem = 25168;
constexpr uint16_t kMarryRingItemOdd = 25169;
constexpr size_t kMarryGratsCut = 21;

// Codes whose reply needs more than a fixed text (7, 8, 11, 19, 21 to 23 and 27 to 29) are left
// out and handled by the switch in RevResult. The table is searched first, so a row added for one
// of them would keep its case from running. The array size has to follow the number of rows.
constexpr std::array<TMarryResultText, 26> kMarryResultTexts{{
    {1, "Marriage requires being LV30", true, false, kMarryResultMs},
    {2, "Unmarry to apply", false, false, kMarryResultMs},
    {3, "Already applied", false, false, kMarryResultMs},
    {4, "Application is full", false, false, kMarryResultMs},
    {5, "Cancel operation", true, false, kMarryResultMs},
    {6, "Not enough gold", true, false, kMarryResultMs},
    {9, "Can't marry same gender", false, false, kMarryResultMs},
    {10, "Applications at max", false, false, kMarryResultMs},
    {12, "Already applied", false, false, kMarryResultMs},
    {13, "Wear equip for groom", true, false, kMarryResultMs},
    {14, "Spouse offline for less 30 days. Consent is required", false, false, kMarryResultMs},
    {15, "Can't marry, not applied", false, false, kMarryResultMs},
    {16, "Can't marry this person", false, false, kMarryResultMs},
    {17, "Can't change now", false, false, kMarryResultMs},
    {18, "Marriage aborted. Time out!", false, false, kMarryResultMs},
    {20, "Wear equip for bride", true, false, kMarryResultMs},
    {24, "Can't remarry within 3 days", true, false, kMarryResultMs},
    {25, "Wedding in progress", false, false, kMarryResultMs},
    {26, "No player in party!", false, false, kMarryResultMs},
    {30, "It was 3 days, marriage application canceled", false, true, kMarryResultMs},
    {31, "Have to team up spouse for divorce", false, false, kMarryResultMs},
    {32, "Can't transform", true, false, kMarryResultMs},
    {33, "Can't marry in robot", true, false, kMarryResultMs},
    {34, "Can't marry while riding", true, false, kMarryResultMs},
    {35, "Wedding in progress", false, false, 1000},
    {36, "Can't apply, already spouse", false, false, 1000},
}};

void MarryBoxAndChat(const std::string& text) {
  ShowTimedMessage(text, kMarryResultMs);
  AddMarriageChatLine(text);
}

// The local player or the player of that id on the map; null for neither.
const THuman* MarryKnownPlayer(uint32_t id, bool& local) {
  // Set before any return, so the caller can rely on it even when the result is null. A slot whose
  // CharId is 0 counts as empty.
  local = LocalPlayer && id == LocalPlayer->CharId;
  if (local) return LocalPlayer;
  TPlayers* p = PlayerInSlot(PlayerSlotById(id));
  return p && p->CharId != 0 ? p : nullptr;
}

// Keeps the low byte only. RevResult tests its lowest bit to choose between the two ring items.
uint8_t MarryLookByte(const THuman& h) {
  return uint8_t(h.GetAttribute(attr::kType));
}

// The speaker is set before the text is shown. With a null speaker only the text is passed on.
void MarrySpeakIn(TAvgMsgForm& box, THuman* speaker, const TCeremonyLine& line) {
  if (speaker) {
    SetBoxSpeaker(box, speaker, 1, true);
    box.SetSpeaker(1, speaker->CharId, 1);
  }
  box.ShowMessage(line.Text, line.Ms, false, false);
}

}  // namespace

const TMarryResultText* MarryResultText(uint8_t code) {
  for (const TMarryResultText& row : kMarryResultTexts)
    if (row.Code == code) return &row;
  return nullptr;
}

// Steps without a line of their own, such as 13, 20 and 22, give an empty text, which
// RevCeremonyStep takes as a change of pose only. The last number of each line is how long the box
// shows it, in milliseconds.
TCeremonyLine CeremonyLine(uint8_t step, const std::string& groom, const std::string& bride) {
  using namespace marriage_texts;
  // RevCeremonyStep turns these back into figures: 1 is Officiant, 2 Groom and 3 Bride. A speaker
  // of 0 selects no figure.
  constexpr uint8_t O = 1, G = 2, Br = 3;
  switch (step) {
    case 1:
      return {O,
              groom + std::string(kComma) + bride +
                  " today you've come to marry each other in Holy church.         ",
              3500};
    case 2:
      return {O, "Marriage is a sign of love and responsibility of a couple", 3000};
    case 3:
      return {O, "Marriage is made in Heaven! So be happy together", 2500};
    case 4:
      return {O, "Now in front of God solemnly express your wish.", 3000};
    case 5:
      return {O, groom + ", are you here by own will?", 2000};
    case 6:
      return {G, "Yes", 1500};
    case 7:
      return {O, bride + ", are you here by own will?", 2000};
    case 8:
      return {Br, "Yes", 2500};
    case 9:
      return {O, "Will you love and respect each other forever?", 3000};
    case 10:
      return {G, "I will.", 2500};
    case 11:
      return {Br, "I will.", 2500};
    case 12:
      return {O, "You are about to get married. You have to exchange the oaths.", 3500};
    case 14:
      return {G, "I give you this ring. I choose you as my wife.", 3000};
    case 15:
      return {G, "From this day forward, for better, for worse we support each other!", 3000};
    case 16:
      return {Br, "I give you this ring. I choose you as my husband.", 3000};
    case 17:
      return {Br, "From this day forward, for better, for worse we support each other!", 3000};
    case 18:
      return {O, "It's match made in Heaven. God has blessed you!", 2000};
    case 19:
      return {O, groom + ", you can now kiss bride.", 2000};
    case 21:
      return {O, "It's over now! I declare " + groom + std::string(kAnd) + bride + " married!",
              2000};
    case 23:
      // The cut covers the greeting and the groom's name only: "Grats! " takes 7 of the 21 bytes
      // and leaves 14 for the name. The bride's name is added afterwards at full length. Speaker
      // and time are 0 because this step goes to the chat log, not to the story box.
      return {
          0,
          ("Grats! " + groom).substr(0, kMarryGratsCut) + std::string(kAnd) + bride + " married!",
          0};
    case 24:
      return {O, "Application timeout 2 mins", 2000};
    case 25:
      return {O, "Free venue to apply for marriage", 2000};
    case 99:
      return {O, "Interrupted!", 2000};
    default:
      return {};
  }
}

// Both partners share a set except in steps 13 to 21: step 14 gives the groom 15 and the bride 11,
// while step 5 gives both 9. Step 0 and those from 22 on, the interruption 99 included, fall
// through to 13.
uint8_t CeremonyFrameSet(uint8_t step, bool groom) {
  if (step >= 1 && step <= 12) return 9;
  if (step >= 13 && step <= 21) return groom ? 15 : 11;
  return 13;
}

TMarryApplication::TMarryApplication()
    : OwnFigure(std::make_unique<THuman>(-2)),
      PartnerFigure(std::make_unique<THuman>(-2)),
      Officiant(std::make_unique<THuman>(-1)),
      Groom(std::make_unique<THuman>(0)),
      Bride(std::make_unique<THuman>(0)) {
  ClassTag = "TMarryApplication";
  // Centred for an 800 by 600 screen; Open centres it again once the real screen size is known.
  SetPicture("Form_Marry", (800 - kWidth) / 2, (600 - kHeight) / 2, kWidth, kHeight, true, 0, 0,
             kWidth, kHeight);
  SmallCloseButton = NewPictureButton(this, "Btn_Close_S_1", 282, 23, 17, 13);
  CloseButton = NewPictureButton(this, "Btn_Close_2", 164, 220, 67, 25);
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton}) {
    b->CloseSound = true;
    // Both close buttons count as a refusal, since CloseClick sends the answer 0.
    b->OnLeftUp = [this] { CloseClick(); };
  }
  MarryButton = NewPictureButton(this, "btn_Marry_1", 82, 220, 67, 25);
  MarryButton->OnLeftUp = [this] { MarryClick(); };
  // Lies exactly over the marry button, so only one of the two may be visible: MarryClick swaps
  // them and Open swaps them back.
  GreyMarry = new TFq_panel(this);
  GreyMarry->SetPicture("btn_Marry_2", 82, 220, 67, 25, true, 0, 0, 67, 25);
  GreyMarry->Visible = false;
  // The officiant takes its name and looks from its NPC record when it
  // first speaks.
  Officiant->CharId = kOfficiantId;
  Officiant->Kind = 3;
  for (THuman* f : {OwnFigure.get(), PartnerFigure.get(), Groom.get(), Bride.get()}) {
    f->PosX = -1;
    f->PosY = -1;
  }
  Visible = false;
  MarryApplication = this;
}

TMarryApplication::~TMarryApplication() {
  // Clears the global only if it still points here, so destroying an older dialog does not
  // unregister a newer one.
  if (MarryApplication == this) MarryApplication = nullptr;
}

void TMarryApplication::ResetPoses() {
  OwnPose = TPose{};
  PartnerPose = TPose{};
}

void TMarryApplication::Open() {
  // Without a known screen size the window keeps the position it has.
  if (ScreenWidth > 0 && ScreenHeight > 0)
    SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  TFq_FixedForm::Show();
  // An earlier application may have left changed poses and the grey button behind, so each opening
  // starts afresh.
  ResetPoses();
  MarryButton->Visible = true;
  GreyMarry->Visible = false;
}

// The way out for the player: it refuses, ends the NPC event and hides. Hide alone sends nothing,
// which is why RevMarryResult uses it once the server has already decided.
void TMarryApplication::CloseClick() {
  if (FConnect) FConnect->Send(45, 11, 0);
  links::Call(MarriageLinks().EndNpcEvent);
  Hide();
}

// The dialog stays open until result 45/20 hides it. Swapping in the grey picture keeps the player
// from sending the answer twice meanwhile.
void TMarryApplication::MarryClick() {
  if (FConnect) FConnect->Send(45, 11, 1);
  MarryButton->Visible = false;
  GreyMarry->Visible = true;
}

void TMarryApplication::Hide() {
  TFq_FixedForm::Hide();
}

void TMarryApplication::Paint() {
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  // The figures are posed anew from OwnPose and PartnerPose at each paint, so RevPose only has to
  // change those two values.
  const auto draw = [](THuman& f, const TPose& pose, int32_t x, int32_t y) {
    f.ScreenX = x;
    f.ScreenY = y;
    f.FrameSet = pose.FrameSet;
    f.FrameIndex = pose.Frame;
    f.FrameTick = 0;
    DrawHumanPortrait(f, 0, true);
  };
  draw(*OwnFigure, OwnPose, at.X + 90, at.Y + 136);
  // Written at each paint, so a fresh copy of the partner cannot bring another value into the
  // picture.
  PartnerFigure->LookWord = kMarryPartnerLook;
  draw(*PartnerFigure, PartnerPose, at.X + 218, at.Y + 136);
  const auto name = [&at](const std::string& text, int32_t x) {
    const int32_t n = int32_t(text.size());
    if (n == 0) return;
    // Centres the name at 8 pixels a byte. A name of 6 bytes at x 80 starts at 60 and is 48 wide;
    // one of 1 byte starts at 80 and is 8 wide. The middle is 84 both times.
    Tju_Chinese::DrawText(at.X + x - 4 * (n - 1), at.Y + 185, 0, kMarryNameWhite, 0, 8 * n, 16,
                          text);
  };
  name(OwnFigure->Name, 80);
  name(PartnerFigure->Name, 210);
}

void TMarryApplication::RevPartner(std::string_view payload) {
  net::Reader in(payload);
  in.need(4);
  const uint32_t id = in.u32();
  TPlayers* partner = PlayerInSlot(PlayerSlotById(id));
  // Both players must be present before anything is copied; otherwise the dialog does not open and
  // the figures keep their former contents.
  if (!partner || partner->CharId == 0 || !LocalPlayer) return;
  // A worn transforming look travels with the copy (its NPC id), so the
  // figures show what the map shows.
  PartnerFigure->Assign(*partner);
  // Set after Assign, so it holds whatever the copy brought along.
  PartnerFigure->Kind = 1;
  OwnFigure->Assign(*LocalPlayer);
  Open();
}

void TMarryApplication::RevPose(std::string_view payload) {
  try {
    net::Reader in(payload);
    const uint32_t id = in.u32();
    const uint8_t state = in.u8();
    // Any id other than the local player's is taken for the partner. Both fields are read before a
    // pose is touched, which is why a cut body leaves the two as they were.
    TPose& pose = LocalPlayer && id == LocalPlayer->CharId ? OwnPose : PartnerPose;
    pose = state == 0 ? TPose{2, 3} : state == 1 ? TPose{5, 0} : TPose{2, 0};
  } catch (const net::RangeError&) {
    // A cut pose changes nothing.
  }
}

void TMarryApplication::RevResult(std::string_view payload) {
  net::Reader in(payload);
  const uint8_t code = in.u8();
  std::string name1, name2;
  uint8_t look = 0;
  // Position 1 holds the minor and position 2 the code, so 6 bytes leave room for one id at
  // position 3 and 10 bytes for two. Only the size is tested: a fee reply of 6 bytes is looked up
  // as well, but its case uses neither the name nor the look.
  if (payload.size() == 6) {
    net::Reader ids(payload, 3);
    bool local = false;
    const THuman* who = MarryKnownPlayer(ids.u32(), local);
    if (local) {
      look = MarryLookByte(*who);
    } else {
      // For the local player name1 stays empty, so a row with AfterName shows its bare text; for
      // anybody else the text begins with this word.
      name1 = "Others";
      look = who ? MarryLookByte(*who) : 0;
    }
  } else if (payload.size() == 10) {
    net::Reader ids(payload, 3);
    for (std::string* name : {&name1, &name2}) {
      bool local = false;
      // An id that is not on the map leaves its name empty, while the reader still moves on to the
      // second id.
      if (const THuman* who = MarryKnownPlayer(ids.u32(), local)) *name = who->Name;
    }
  }
  if (const TMarryResultText* row = MarryResultText(code)) {
    const std::string text = (row->AfterName ? name1 : std::string()) + row->Text;
    ShowTimedMessage(text, row->Ms);
    if (row->Chat) AddMarriageChatLine(text);
    return;
  }
  switch (code) {
    case 7:
    case 28: {
      net::Reader gold(payload, 3);
      // Checked first, so a cut body throws before the player's gold changes. The value replaces
      // the gold held; it is not a difference to subtract.
      gold.need(4);
      const int32_t value = gold.i32();
      if (LocalPlayer) LocalPlayer->Gold = value;
      MarryBoxAndChat(code == 7 ? "Marriage fee is 1000 gold" : "Divorce fee is 5000 gold");
      break;
    }
    case 8: {
      net::Reader t(payload, 3);
      const std::string previous = t.pstr();
      ShowTimedMessage("Applied!", kMarryResultMs);
      AddMarriageChatLine("Applied!" + previous + "Cancel previous application");
      break;
    }
    case 11:
      // Only a couple remembered by Announce can end its wedding here. Clearing both ids lets the
      // next announcement through, even one for the same players.
      if (CoupleA == 0 || CoupleB == 0) break;
      CoupleA = CoupleB = 0;
      MarryBoxAndChat("Wedding is over");
      break;
    case 19:
    case 29:
      Announce(payload, code, name1, name2);
      break;
    case 21:
      // The first reader has consumed the code, so this takes the byte at position 3.
      PlayWeddingMusic(in.u8());
      break;
    case 22:
      SetWeddingEffect(in.u8());
      break;
    case 23:
      AddResultItem(payload);
      break;
    case 27: {
      // An odd look byte picks the second ring: 3 gives 25169, 2 gives 25168. The look is 0, and
      // so the first ring, when the body named no single known player.
      const uint16_t item = (look & 1) != 0 ? kMarryRingItemOdd : kMarryRingItem;
      const std::string n = ItemTable ? ItemTable->GetName(item) : std::string();
      ShowTimedMessage(name1 + "None" + "#R" + n + "/#R", kMarryResultMs);
      break;
    }
    default:
      break;  // 0 and codes beyond the table show nothing
  }
}

void TMarryApplication::Announce(std::string_view payload, uint8_t code, const std::string& name1,
                                 const std::string& name2) {
  net::Reader in(payload, 3);
  in.need(8);
  const uint32_t a = in.u32();
  const uint32_t b = in.u32();
  std::string first = name1, second = name2, venue;
  // Code 29 carries both names in its body, so it does not depend on the players being on the map;
  // code 19 uses the names RevResult looked up.
  if (code == 29) {
    first = in.pstr();
    second = in.pstr();
    venue = in.rest();
  } else {
    // The venue follows both ids; a body of the two ids alone has none.
    venue = in.rest();
  }
  const bool remembered = CoupleA != 0 || CoupleB != 0;
  // Drops an announcement that shares a player with the remembered couple, in either order. With 7
  // and 9 remembered, 9 and 12 is ignored, while 12 and 15 is announced and takes their place.
  if (remembered && (a == CoupleA || a == CoupleB || b == CoupleA || b == CoupleB)) return;
  CoupleA = a;
  CoupleB = b;
  // A body of the two ids alone names no venue.
  AddMarriageChatLine(first + " & " + second + (venue.empty() ? "" : " in " + venue) + ": " +
                      "Wedding started! Invite your friends");
}

void TMarryApplication::AddResultItem(std::string_view payload) {
  net::Reader in(payload, 7);
  const uint8_t slot = in.u8();
  // The item block fills positions 8 to 57. This one check covers all the reads below, the
  // furthest of which is block offset 42. Each of them opens its own reader, so their order does
  // not matter.
  in.need(50);
  // Block offsets count from 1 at position 8.
  const auto at = [&payload](size_t offset) { return net::Reader(payload, 7 + offset); };
  const uint16_t id = at(1).u16();
  // An item id of 0 means there is nothing to add.
  if (id == 0 || !LocalPlayer) return;
  TThing::TAttributes a;
  a.Wear = at(4).u8();
  a.Attribute1 = at(10).u8();
  a.ForgeLevel = at(11).u8();
  a.InsertedItemId = at(26).u16();
  a.TimeValue = at(28).f64();
  a.Value1 = at(13).u32();
  a.Content = at(24).u16();
  a.PlusLevel = at(36).u8();
  a.Attribute3 = at(37).u8();
  a.LookItemId = at(38).u16();
  a.AmmoItemId = at(21).u16();
  a.Attribute4 = at(40).u8();
  a.Attribute5 = at(41).u8();
  a.ContentFlag = at(42).u8();
  const uint8_t count = at(3).u8();
  // The slot comes from the message, so it is checked before it indexes the inventory.
  if (slot >= 1 && slot <= 50) {
    const TThing& held = LocalPlayer->Inventory[slot];
    if (held.ItemId != 0 && held.Count > 0) LocalPlayer->SetInventoryCount(slot, held.Count);
  }
  LocalPlayer->AddItemToInventory(id, count, a, slot);
}

// A value of 1 starts the wedding track; any other goes back to the music of the local player's
// scene.
void TMarryApplication::PlayWeddingMusic(uint8_t wedding) {
  std::string name;
  if (wedding == 1) {
    name = "BGM0056";
  } else if (SceneTable && LocalPlayer) {
    const uint16_t scene = LocalPlayer->SceneNumber;
    // Index 0 is taken as a scene without a record, which leaves the name empty.
    if (SceneTable->IndexOf(scene) != 0)
      name = SceneTable->RecordOf(scene).Str(tables::scene_field::Music,
                                             tables::scene_field::MusicCapacity);
  }
  Sleep(50);
  // Without a name or its file PlayMusic is not called.
  if (name.empty() || !platform::FileExists("Sound\\" + name + ".wav")) return;
  PlayMusic("sound\\" + name + ".wav", false);
}

void TMarryApplication::SetWeddingEffect(uint8_t on) {
  // Only 1 switches the effect on; a 2, for instance, switches it off like 0.
  if (LocalPlayer) LocalPlayer->WeddingEffect = on == 1 ? 1 : 0;
}

void TMarryApplication::RevCeremonyStep(std::string_view payload) {
  net::Reader in(payload);
  const uint8_t step = in.u8();
  // A body of 2 bytes is a bare step and keeps the couple of an earlier one. Anything longer must
  // hold both ids.
  if (payload.size() > 2) {
    in.need(8);
    const uint32_t groomId = in.u32();
    const uint32_t brideId = in.u32();
    const auto take = [](uint32_t id, THuman& figure, int32_t& slot) {
      if (LocalPlayer && id == LocalPlayer->CharId) {
        figure.Assign(*LocalPlayer);
        // Slot 0 makes the loop below pass over the local player, whose own frame set is not
        // changed here.
        slot = 0;
      } else {
        const int32_t s = PlayerSlotById(id);
        TPlayers* p = PlayerInSlot(s);
        // Reset before the lookup result is used, so a player who has left the map does not keep
        // an old slot. The figure then keeps its former copy.
        slot = 0;
        if (p && p->CharId != 0) {
          figure.Assign(*p);
          slot = s;
        }
      }
      figure.Kind = 2;
    };
    take(groomId, *Groom, GroomSlot);
    take(brideId, *Bride, BrideSlot);
  }
  for (const auto& [slot, groom] : {std::pair{GroomSlot, true}, std::pair{BrideSlot, false}})
    if (TPlayers* actor = slot > 0 ? PlayerInSlot(slot) : nullptr)
      actor->FrameSet = CeremonyFrameSet(step, groom);

  const TCeremonyLine line = CeremonyLine(step, Groom->Name, Bride->Name);
  // The actors have already changed pose by now, so a step without text still has its effect.
  if (line.Text.empty()) return;
  if (step == 23) {
    AddMarriageChatLine(line.Text);
    return;
  }
  // Logged before the story box is tested, so the chat log gets these two notices even when there
  // is no box.
  if (step == 24 || step == 25) AddMarriageChatLine(line.Text);
  if (!StoryMsgBox) return;
  THuman* speaker = line.Speaker == 2 ? Groom.get() : line.Speaker == 3 ? Bride.get() : nullptr;
  if (line.Speaker == 1) {
    // The constructor sets only the id and kind; the NPC record is applied again at each line the
    // officiant speaks.
    Officiant->SetupFromNpcRecord(kOfficiantId);
    speaker = Officiant.get();
  }
  MarrySpeakIn(*StoryMsgBox, speaker, line);
}

void RegisterWindowClasses_marryApplication(registration::WindowRegistry& Factories) {
  // Registered under the same string as ClassTag, together with the address of the global that the
  // constructor sets.
  Factories.AddWindow("TMarryApplication", registration::WindowClass<TMarryApplication>(
                                               "features/social", {&MarryApplication}));
}
