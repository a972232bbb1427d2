// The lover card: the spouse's figure and fields, the teleport to the spouse
// and the start of a divorce.
#include "features/social/marry_card.h"

#include <algorithm>
#include <string>

#include "actors/equip_looks.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/pattern.h"
#include "actors/portrait_draw.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "features/social/mail_windows.h"
#include "features/social/marriage_card_links.h"
#include "features/social/marry_divorce.h"
#include "features/social/social_form.h"
#include "features/social/social_form_links.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/main_status.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/helpers.h"

// Server messages fill one cached figure, Spouse, together with the branch, location and online
// state, and Paint draws from that cache on each pass. Portrait is a second figure, assigned from
// Spouse by Reset and RevSpouse, so the two can be drawn in different poses. Clicks either send a
// request on channel 45 or hand the screen position over to the social window, which takes the
// card's place. Whether there is a spouse at all is decided by LocalPlayer's SpouseId, not by the
// cached figure. The global pointer holds the current card, created on first use by MarryCardForm.
TMarryCard* MarryCard = nullptr;

// The function-local static is built on the first call, so other code can set the links during
// start-up whatever the order of initialisation.
TMarriageCardLinks& MarriageCardLinks() {
  static TMarriageCardLinks links;
  return links;
}

namespace {

constexpr uint32_t kCardWhite = 0xFFFFFF;
constexpr int32_t kCardTeleportMs = 1500;

// Texts kept by the card: the name 16 bytes, the nickname and the second
// text 14.
std::string CardCut(std::string Text, size_t Max) {
  // Counts bytes, not characters. A text of exactly Max bytes passes unchanged; 20 bytes with a
  // Max of 16 lose the last four.
  if (Text.size() > Max) Text.resize(Max);
  return Text;
}

// A 32-bit length, then that many bytes; a length longer than what is left
// is a range error before anything is copied.
std::string CardLongText(net::Reader& In) {
  const uint32_t length = In.u32();
  if (length > In.remaining()) throw net::RangeError("text length past the end of the message");
  return In.bytes(length);
}

void CardChatLine(const std::string& Text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(10, Text, 0, 255, 0);
}

// 0 stands for both no spouse and no local player, so callers need a single test.
uint32_t CardSpouseId() {
  return LocalPlayer ? LocalPlayer->SpouseId : 0;
}

// Clears what RevSpouse fills in, including the same six slots and twelve attributes. A field
// added there must be added here too, or the previous spouse's value survives a Reset.
void ClearCardFigure(THuman& H) {
  H.CharId = 0;
  H.Name.clear();
  H.Nickname.clear();
  H.SecondTitle.clear();
  H.BodyType = 0;
  H.HeadPicture = 0;
  H.LookVariant = 0;
  H.BodyPicture = 0;
  H.Kind = 0;
  // The same starting value that RevSpouse gives the digits before it applies any looks.
  H.PattDigits.fill(4);
  for (size_t s = 1; s <= 6; ++s)
    H.EquipLooks[s] = TEquip{};
  for (int32_t a : {attr::kType, attr::kHp, attr::kSp, attr::kStr, attr::kCon, attr::kInt,
                    attr::kWis, attr::kAgi, attr::kLevel, attr::kExp, attr::kCurve, attr::kJob})
    H.StoreAttribute(a, 0);
}

}  // namespace

// Codes 7 to 10 have an icon. Paint tests the first character of Picture, so the pointers must not
// be null, even for a job without one.
TJobIcon SpouseJobIcon(uint8_t Job) {
  switch (Job) {
    case 7:
      return {"Icon_Berserker_2", "Berserk"};
    case 8:
      return {"Icon_Defender_2", "Warrior"};
    case 9:
      return {"Icon_Enchanter_2", "Wizard"};
    case 10:
      return {"Icon_Speeder_2", "Envoy"};
    default:
      return {"", ""};
  }
}

// The owner is joined with " of " only when there is one: owner "Ann" with kind 1 gives "Ann of
// room", and an empty owner gives just "room".
std::string HouseRoomText(std::string_view Owner, uint8_t RoomKind) {
  std::string text(Owner);
  if (!text.empty()) text += " of ";
  text += RoomKind <= 1 ? "room" : RoomKind == 7 ? "Love Room" : "'s Home ";
  return text;
}

TMarryCard::TMarryCard()
    : Spouse(std::make_unique<THuman>(-2)), Portrait(std::make_unique<THuman>(-2)) {
  ClassTag = "TMarryCard";
  SetPicture("Form_Lover", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;

  // Both close buttons share one handler and the close sound.
  SmallCloseButton = NewPictureButton(this, "Btn_Close_S_1", 312, 23, 17, 17);
  CloseButton = NewPictureButton(this, "Btn_Close_1", 127, 509, 88, 25);
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton}) {
    b->CloseSound = true;
    b->OnLeftUp = [this] { Hide(); };
  }
  ElementIcon = new TGy_ElementIconPanel(this);
  ElementIcon->SetPicture("Icon_Element_0_1", 160, 121, 25, 25, true, 0, 0, 25, 25);
  StateIcon = new TFq_panel(this);
  StateIcon->SetPicture("icon_offline_1", 243, 172, 32, 16, true, 0, 0, 32, 16);

  // These positions are the ones for a player outside a guild; Open moves the guild and emotion
  // tabs each time the card is opened.
  FriendsTab = NewPictureButton(this, "btn_friend_tab", 110, 13, 86, 31);
  FriendsTab->OnLeftUp = [this] { FriendsTabClick(); };
  GuildTab = NewPictureButton(this, "btn_Army_tab", 210, 13, 86, 31);
  GuildTab->OnLeftUp = [this] { GuildTabClick(); };
  EmotionTab = NewPictureButton(this, "btn_Action_tab_2", 161, 13, 86, 31);
  EmotionTab->OnLeftUp = [this] { EmotionTabClick(); };
  FriendsPageButton = NewPictureButton(this, "Btn_FriendIcon_1", 16, 52, 66, 22);
  FriendsPageButton->OnLeftUp = [this] { FriendsPageClick(); };
  RefreshButton = NewPictureButton(this, "Btn_Marry", 82, 52, 66, 22);
  RefreshButton->OnLeftUp = [this] { RefreshClick(); };
  MailIcon = NewPictureButton(this, "icon_mail_1", 295, 80, 20, 15);
  MailIcon->OnLeftUp = [this] { MailClick(); };
  LoveGoButton = NewPictureButton(this, "Btn_LoveGo", 82, 469, 88, 25);
  LoveGoButton->OnLeftUp = [this] { LoveGoClick(); };
  // The teleport button and its grey twin occupy the same rectangle. This one starts hidden, and
  // RevStatus flips the two together.
  LoveGoButton->Visible = false;
  LoveGoGrey = NewPictureButton(this, "Btn_LoveGo_G", 82, 469, 88, 25);
  // The tag picks the message in LoveGoGreyClick; 2 selects the one that depends on the spouse's
  // online state.
  LoveGoGrey->Tag = 2;
  LoveGoGrey->OnLeftUpTag = [this](int32_t tag) { LoveGoGreyClick(tag); };
  DivorceButton = NewPictureButton(this, "Btn_Divorice", 174, 469, 88, 25);
  DivorceButton->OnLeftUp = [this] { DivorceClick(); };
  JobIcon = new TFq_panel(this);
  JobIcon->SetPicture("", 162, 148, 22, 22, true, 0, 0, 22, 22);
  // Hidden until Paint finds a picture for the spouse's job.
  JobIcon->Visible = false;
  // Has to come last, since Reset changes the picture of StateIcon, which must exist by then.
  Reset();
}

TMarryCard::~TMarryCard() {
  // The global is cleared only if it still points here, so destroying one card cannot drop the
  // pointer to another. MarryCardForm then builds a new card at the next call.
  if (MarryCard == this) MarryCard = nullptr;
}

TMarryCard& MarryCardForm() {
  if (!MarryCard) MarryCard = new TMarryCard();
  return *MarryCard;
}

void TMarryCard::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Open();
}

void TMarryCard::Open() {
  const bool guild = links::Ask(SocialFormLinks().InGuild, false);
  GuildTab->Visible = guild;
  // The two tabs swap places: in a guild the guild tab is at 161 and the emotion tab at 210.
  // Outside a guild the emotion tab moves to 161, so the hidden tab leaves no gap.
  GuildTab->SetPosition(guild ? 161 : 210, 13);
  EmotionTab->SetPosition(guild ? 210 : 161, 13);
  FriendsTab->StayDown = true;
  Show();
  RefreshButton->StayDown = true;
}

// Forgets the spouse's data but leaves LocalPlayer's SpouseId alone. It also runs from the window
// reset step, so it must work at any time after construction.
void TMarryCard::Reset() {
  ClearCardFigure(*Spouse);
  Portrait->Assign(*Spouse);
  BranchText.clear();
  LocationMap = 0;
  LocationText.clear();
  ChangePicture(*StateIcon, "icon_offline_1");
  // -1 means no status received yet. It differs from 3, offline, so the first status after a reset
  // does not announce the spouse as coming online.
  OnlineState = -1;
}

// Needs the slot's ItemId and the figure's BodyType to be set already. An empty slot, a missing
// body type or a missing item table adds no look.
void TMarryCard::ApplySlotLooks(int32_t Slot) {
  const uint16_t item = Spouse->EquipLooks[size_t(Slot)].ItemId;
  if (Spouse->BodyType == 0 || item == 0 || !ItemTable) return;
  ApplyLookRecord(Spouse->PattDigits, item, ItemTable->GetEquipPos(item), Spouse->BodyType);
}

void TMarryCard::RevSpouse(std::string_view Payload) {
  net::Reader in(Payload);
  THuman& s = *Spouse;
  const int32_t id = in.i32();
  if (id < 0) throw net::RangeError("negative spouse id");
  s.CharId = uint32_t(id);
  // The id is stored before the rest is read, so it stays changed even if a later read throws on a
  // short message.
  if (LocalPlayer) LocalPlayer->SpouseId = uint32_t(id);
  in.need(51);  // the fixed fields up to the name's length
  s.BodyType = in.u8();
  s.HeadPicture = int16_t(in.u8());
  s.LookVariant = in.u8();
  s.BodyPicture = in.u8();
  s.StoreAttribute(attr::kType, in.u8());
  // The six items precede the two look values in the message but are applied after them, so they
  // are held here meanwhile.
  uint16_t items[6];
  for (uint16_t& item : items)
    item = in.u16();
  const int32_t look1 = in.i32();
  const int32_t look5 = in.i32();
  s.Kind = 1;
  // The order matters: default digits, then the message's looks, then the worn items, because
  // ApplySlotLooks works on the digits already present.
  s.PattDigits.fill(4);
  SeparatePatt(s.PattDigits, look1, 1, 255);
  SeparatePatt(s.PattDigits, look5, 5, 255);
  for (int32_t slot = 1; slot <= 6; ++slot) {
    s.EquipLooks[size_t(slot)].ItemId = items[slot - 1];
    ApplySlotLooks(slot);
  }
  s.StoreAttribute(attr::kHp, in.u16());
  s.StoreAttribute(attr::kSp, in.u16());
  for (int32_t a : {attr::kStr, attr::kCon, attr::kInt, attr::kWis, attr::kAgi})
    s.StoreAttribute(a, in.u16());
  s.StoreAttribute(attr::kLevel, in.u8());
  s.StoreAttribute(attr::kExp, in.i32());
  s.StoreAttribute(attr::kCurve, in.u8());
  s.StoreAttribute(attr::kJob, in.u8());
  LocationMap = in.u16();
  // Each text is read at its full sent length and cut afterwards; cutting the read itself would
  // leave the reader in the middle of the text and spoil the fields that follow.
  s.Name = CardCut(CardLongText(in), 16);
  s.SecondTitle = CardCut(CardLongText(in), 14);
  s.Nickname = CardCut(CardLongText(in), 14);
  in.need(4);
  const int32_t branch = in.i32();
  if (branch != 0) BranchText = " branch " + std::to_string(branch);
  // Replaces the 1 set above: the figure keeps 1 only if it is the local player's own, otherwise
  // it becomes 2.
  s.Kind = LocalPlayer && s.CharId == LocalPlayer->CharId ? 1 : 2;
  // Runs after the figure's fields are complete, so that the portrait gets the new looks and name.
  Portrait->Assign(s);
  LocationText = SceneTable ? SceneTable->GetName(LocationMap) : std::string();
}

void TMarryCard::RevSpouseEquip(std::string_view Payload) {
  net::Reader in(Payload);
  // One byte for removal, four skipped and two for the item make 7.
  in.need(7);
  const uint8_t removal = in.u8();
  in.skip(4);
  const uint16_t item = in.u16();
  // The slot is not sent but looked up from the item, for a removal as well. Without the item
  // table it is 0, which the next check rejects.
  const uint8_t slot = ItemTable ? ItemTable->GetEquipPos(item) : 0;
  if (slot < 1 || slot > 6) throw net::RangeError("worn item outside slots 1 to 6");
  Spouse->EquipLooks[slot].ItemId = removal == 1 ? 0 : item;
  ApplySlotLooks(slot);
}

void TMarryCard::RevSpouseNickname(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(4);
  in.skip(4);
  Spouse->Nickname = CardCut(in.pstr(), 14);
}

void TMarryCard::RevStatus(std::string_view Payload) {
  net::Reader in(Payload);
  if (in.remaining() < 2) return;
  const uint8_t state = in.u8();
  const bool teleport = in.u8() != 0;
  const char* icon = state == 0   ? "Icon_online_1"
                     : state == 1 ? "Icon_Busy_1"
                     : state == 2 ? "Icon_inline_1"
                                  : "icon_offline_1";
  // A state other than 0, 1 or 2 shows the offline icon.
  ChangePicture(*StateIcon, icon);
  // Must run before OnlineState is overwritten, as it needs the old value. Only a change from 3 to
  // 0 is announced; 1 to 0 or -1 to 0 stays silent. "Spouse " takes 7 bytes, so a 16-byte name
  // makes 23 and is cut to 22 before " online" is added.
  if (OnlineState == 3 && state == 0)
    CardChatLine(CardCut("Spouse " + Spouse->Name, 22) + " online");
  OnlineState = int8_t(state);
  if (state == 3) BranchText.clear();
  // The grey button is flipped, not set, so this must happen only on a real change. A repeated
  // status with the same teleport flag leaves both buttons as they are.
  if (LoveGoButton->Visible != teleport) {
    LoveGoButton->Visible = teleport;
    LoveGoGrey->Visible = !LoveGoGrey->Visible;
  }
}

void TMarryCard::RevSpouseText2(std::string_view Payload) {
  net::Reader in(Payload);
  Spouse->SecondTitle = CardCut(in.pstr(), 14);
}

void TMarryCard::RevSpouseStats(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(10);
  for (int32_t a : {attr::kStr, attr::kCon, attr::kInt, attr::kWis, attr::kAgi})
    Spouse->StoreAttribute(a, in.u16());
}

void TMarryCard::RevSpouseId(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(4);
  const uint32_t id = in.u32();
  if (LocalPlayer) LocalPlayer->SpouseId = id;
}

// Read errors are caught here, unlike in the card's other handlers. Fewer than 12 bytes change
// nothing, while a failure in the owner's name leaves the new branch with an empty location.
void TMarryCard::RevLocation(std::string_view Payload) {
  try {
    net::Reader in(Payload);
    in.need(12);
    in.skip(4);
    const int32_t branch = in.i32();
    const uint16_t map = in.u16();
    const uint8_t kind = in.u8();
    BranchText = " branch " + std::to_string(branch);
    LocationText.clear();
    // A house map is described by its owner and room kind; other maps take their name from the
    // scene table.
    if (IsHouseMap(map)) {
      LocationText = HouseRoomText(in.pstr(), kind);
    } else {
      LocationText = SceneTable ? SceneTable->GetName(map) : std::string();
    }
  } catch (const std::exception&) {
    // A cut reply keeps what it set.
  }
}

void TMarryCard::RevTeleportRefusal(std::string_view Payload) {
  net::Reader in(Payload);
  if (in.remaining() < 1) return;
  switch (in.u8()) {
    case 1:
      return ShowTimedMessage("Teleport unavailable", kCardTeleportMs);
    case 2:
    case 3:
      return ShowTimedMessage("Can't teleport now", kCardTeleportMs);
    case 4: {
      const std::string heart = ItemTable ? ItemTable->GetName(kLoveHeart) : std::string();
      // The part naming the heart is held to 22 bytes and the whole line to 34.
      return ShowTimedMessage(
          CardCut(CardCut(JoinWords({"No", heart}), 22) + ", can't teleport", 34), kCardTeleportMs);
    }
    default:
      return;
  }
}

// Shared first step of the tab and page clicks, each of which then picks its view in the social
// window. The window takes over the card's position, so the switch looks like one window changing
// its content.
void TMarryCard::ToSocialWindow() {
  TFq_EmotiomForm& social = SocialForm();
  social.SetPosition(Left, Top);
  // The lover mode would bring the card straight back.
  social.WindowMode = TFq_EmotiomForm::kFriendsMode;
  Hide();
  social.Show();
}

void TMarryCard::FriendsTabClick() {
  ToSocialWindow();
  SocialForm().ShowFriendsTab();
}

void TMarryCard::GuildTabClick() {
  ToSocialWindow();
  SocialForm().ShowGuildTab();
}

void TMarryCard::EmotionTabClick() {
  ToSocialWindow();
  SocialForm().ShowEmotionTab();
}

void TMarryCard::FriendsPageClick() {
  ToSocialWindow();
  SocialForm().ShowFriendsPage();
}

void TMarryCard::RefreshClick() {
  if (FConnect) FConnect->Send(45, 4, 0);
}

void TMarryCard::MailClick() {
  ComposeMail(5, Spouse->CharId, Spouse->Name);
}

void TMarryCard::LoveGoClick() {
  // Whoever has learned the teleport skill needs no heart, so there is nothing to confirm.
  if (LocalPlayer && LocalPlayer->LearnedSkillIndex(kTeleportSkill) != 0) return TeleportToSpouse();
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "Teleport to spouse will consume Love/Life Heart. You sure?", true,
      [this] { TeleportToSpouse(); }, [] {}, false);
}

// Reached directly or from the confirmation box. The conditions are checked here because battle
// state and inventory may change while the box is open.
void TMarryCard::TeleportToSpouse() {
  if (!LocalPlayer) return;
  if (LocalPlayer->BattleRole != 0) return ShowTimedMessage("Can't teleport now", kCardTeleportMs);
  bool allowed = LocalPlayer->LearnedSkillIndex(kTeleportSkill) != 0;
  // Inventory slots count from 1 to 50. The loop ends at the first heart with a count above 0 and
  // is skipped entirely if the skill already allows the teleport. Nothing is taken from the
  // inventory here.
  for (int32_t slot = 1; slot <= 50 && !allowed; ++slot) {
    const TThing& t = LocalPlayer->Inventory[size_t(slot)];
    allowed = (t.ItemId == kLoveHeart || t.ItemId == kLifeHeart) && t.Count > 0;
  }
  if (!allowed)
    return ShowTimedMessage("At least one Life (Love) Heart needed to teleport", kCardTeleportMs);
  if (FConnect) FConnect->Send(45, 14, 0);
}

void TMarryCard::LoveGoGreyClick(int32_t Tag) {
  if (Tag == 1) return ShowTimedMessage("No change", 1000);
  if (Tag != 2) return;
  // An unknown state, -1, gets the branch message too, since only 3 counts as offline.
  ShowTimedMessage(
      OnlineState == 3 ? "Can't teleport if offline" : "Switch on same branch as spouse", 1000);
}

void TMarryCard::DivorceClick() {
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "Want to divorce?", true, [this] { RequestDivorce(); }, [] {}, false);
}

void TMarryCard::RequestDivorce() {
  if (FConnect) FConnect->Send(45, 13, 0);
  // Set whether or not there was a connection to send the request on.
  MarryDivorceForm().Mode = TMarryDivorce::kCardMode;
}

void TMarryCard::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  // DblClick receives no coordinates, so the last press is remembered for it.
  LastDownX = X;
  LastDownY = Y;
  TFq_FixedForm::LeftButtonDown(Shift, X, Y);
}

void TMarryCard::DblClick() {
  TFq_FixedForm::DblClick();
  DblClickAt(LastDownX, LastDownY);
}

void TMarryCard::DblClickAt(int32_t X, int32_t Y) {
  const TPoint at = AbsolutePos();
  // The same point at which Paint places the portrait; moving one means moving the other. With the
  // card at (100, 50) the centre is (188, 206), and x from 159 to 217 and y from 177 to 235 count
  // as a hit.
  const int32_t px = at.X + 88, py = at.Y + 156;
  if (std::abs(X - px) >= 30 || std::abs(Y - py) >= 30) return;
  if (CardSpouseId() == 0) return;
  if (TChatBarRules* bar = ChatInUse().Bar) bar->SetWhisperTarget(Spouse->CharId);
}

void TMarryCard::Hide() {
  TFq_FixedForm::Hide();
}

void TMarryCard::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  // The loss of the spouse is noticed while painting, so no message handler has to close the card.
  // The card gives way only if the social window exists and is in lover card mode; otherwise
  // painting goes on.
  if (CardSpouseId() == 0) {
    if (TFq_EmotiomForm* social = SocialFormIfCreated()) {
      if (social->LoverCardButton) social->LoverCardButton->Visible = false;
      if (social->WindowMode == TFq_EmotiomForm::kLoverCardMode) {
        Hide();
        social->SetPosition(Left, Top);
        social->Show();
        // The divorce's notice came over the card: it stays over the window
        // the card gives way to.
        if (Handler) Handler->TakePlace(social, this);
        social->ShowFriendsPage();
        return;
      }
    }
  }
  const TPoint at = AbsolutePos();
  THuman& s = *Spouse;
  // Without spouse data neither figure is drawn, but the icons, numbers and texts below still are.
  if (s.CharId != 0) {
    s.FrameSet = 11;
    s.ScreenX = s.PosX = at.X + 168;
    s.ScreenY = s.PosY = at.Y + 425;
    s.TargetId = -2;
    figure::Draw(s, 0, 1, 255, 0);

    THuman& p = *Portrait;
    // The pose and position are written on every pass, so the portrait follows the card when it
    // moves and takes up changes to PoseFrameSet and PoseFrame.
    p.BodyPicture = 206;
    p.FrameSet = PoseFrameSet;
    p.FrameIndex = PoseFrame;
    p.FrameCount = 0;
    p.ScreenX = p.PosX = at.X + 88;
    p.ScreenY = p.PosY = at.Y + 156;
    p.TargetId = -2;
    DrawHumanPortrait(p, 0, true);
  }
  ElementIcon->SetElement(uint8_t(s.GetAttribute(attr::kType)), -1, -1, -1, -1, "", -1, true);
  const TJobIcon job = SpouseJobIcon(uint8_t(s.GetAttribute(attr::kJob)));
  JobIcon->Visible = *job.Picture != 0;
  if (JobIcon->Visible) {
    ChangePicture(*JobIcon, job.Picture);
    JobIcon->SetHint(job.Hint);
  }
  if (MainStatus)
    MainStatus->DrawLevel(uint8_t(s.GetAttribute(attr::kLevel)), {at.X + 189, at.Y + 154}, true);
  // Five rows 14 pixels apart, at 346, 360, 374, 388 and 402, in the order of the attribute list.
  int32_t y = 346;
  for (int32_t a : {attr::kStr, attr::kCon, attr::kInt, attr::kWis, attr::kAgi}) {
    DrawMainInfoNumber(at.X + 91, at.Y + y, s.GetAttribute(a), false);
    y += 14;
  }
  const uint32_t outline = Color;
  // The entries refer to the strings without copying them, which holds because the strings are
  // members that outlive the loop.
  const struct {
    const std::string& Text;
    int32_t X, Y;
  } texts[] = {{s.Name, 190, 125},
               {s.Nickname, 65, 221},
               {s.SecondTitle, 65, 264},
               {BranchText, 125, 286},
               {LocationText, 65, 310}};
  for (const auto& t : texts)
    if (!t.Text.empty())
      Tju_Chinese::DrawText(at.X + t.X, at.Y + t.Y, 2, kCardWhite, outline, 300, 16, t.Text);
}

void RegisterWindowClasses_marryCard(registration::WindowRegistry& Factories) {
  // Passes the address of the global, not its value, since the card may not have been created at
  // this point.
  Factories.AddWindow("TMarryCard",
                      registration::WindowClass<TMarryCard>("features/social", {&MarryCard}));
}

void RegisterMarryCardReset(registration::StepRegistry& WindowReset) {
  WindowReset.Register("MarryCard", [] {
    // Resets an existing card but does not create one; a new card resets itself in its
    // constructor.
    if (MarryCard) MarryCard->Reset();
  });
}
