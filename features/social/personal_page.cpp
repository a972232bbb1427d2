// The personal page: profile editors, the character card and the fate heart.
#include "features/social/personal_page.h"

#include "features/social/hotkey_file.h"

#include <string>
#include <utility>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/portrait_draw.h"
#include "data/attribute_codes.h"
#include "data/map_rules.h"
#include "features/social/minigame_page.h"
#include "features/social/profile_messages.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/fixed_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_status.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

namespace {

constexpr uint32_t kCardWhite = 0xFFFFFF;
constexpr uint32_t kRankTitleColour = 0xFFFF;
constexpr size_t kNicknameBytes = 14;

// Each control has two places, one in the friend list and one on the personal page, with one size
// for both. The same controls are moved between the two windows.
struct ProfilePlace {
  int32_t FriendX, FriendY, PageX, PageY, W, H;
};
constexpr ProfilePlace kNicknamePlace{66, 98, 86, 113, 120, 16};
constexpr ProfilePlace kYearPlace{100, 77, 121, 89, 45, 15};
constexpr ProfilePlace kMonthPlace{161, 77, 187, 89, 24, 15};
constexpr ProfilePlace kDayPlace{203, 77, 236, 89, 24, 15};
constexpr ProfilePlace kOnlinePlace{133, 124, 151, 139, 16, 16};
constexpr ProfilePlace kBusyPlace{188, 124, 203, 139, 16, 16};

struct CardJob {
  int32_t Job;
  const char* Picture;
  const char* Hint;
};
constexpr CardJob kCardJobs[] = {{7, "Icon_Berserker_2", "Berserk"},
                                 {8, "Icon_Defender_2", "Warrior"},
                                 {9, "Icon_Enchanter_2", "Wizard"},
                                 {10, "Icon_Speeder_2", "Envoy"}};

// The index is the rank itself, so entry 0 is only a filler; PaintCard draws ranks 1..11.
constexpr const char* kRankTitles[12] = {"",         "Recruit",  "Private", "PFC",
                                         "Corporal", "Sergeant", "SSG",     "2d Lieut",
                                         "1t Lieut", "Captain",  "Major",   "Colonel"};

TFq_Editor* ProfileEditor(TFq_FixedForm& owner, int32_t maxBytes, bool digits) {
  auto* e = new TFq_Editor(&owner);
  e->SetPicture("", 0, 0, 10, 10, false, 0, 0, 0, 0);
  e->SetBorders(1, 1, 1, 1);
  e->SetColor(kCardWhite);
  e->SetMaxLength(maxBytes);
  if (digits) e->SetInputFilter(1);
  e->Visible = false;
  return e;
}

TFq_FixedButton* Radio(TFq_FixedForm& owner) {
  auto* b = new TFq_FixedButton(&owner);
  b->SetPicture("btn_UnCheck_1", 0, 0, 16, 16, true, 0, 0, 16, 16);
  b->Visible = false;
  return b;
}

void Place(TFq_GrBasic& c, const ProfilePlace& p, bool friendList) {
  c.Left = friendList ? p.FriendX : p.PageX;
  c.Top = friendList ? p.FriendY : p.PageY;
  c.Width = p.W;
  c.Height = p.H;
}

// Reading stops at the first character that is not a digit, so "12a" gives 12 and an empty text 0.
// The limit of 100'000 is tested before each step, which keeps the value below about a million and
// clear of overflow however long the text is.
int32_t Number(const std::string& text) {
  int32_t v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9' || v > 100'000) return v;
    v = v * 10 + (ch - '0');
  }
  return v;
}

bool NicknamePasses(std::string_view text) {
  const auto& check = PersonalPageLinks().CheckNameText;
  // Without a registered check every nickname passes.
  return !check || check(text);
}

}  // namespace

// The table is created on the first call, so hooks can be registered at any point during startup.
// They are optional, and users test each one before calling it.
TPersonalPageLinks& PersonalPageLinks() {
  static TPersonalPageLinks links;
  return links;
}

TSocialPersonalPage::TSocialPersonalPage(TFq_FixedForm& Owner)
    : owner_(Owner),
      portrait_(std::make_unique<THuman>(-2)),
      figure_(std::make_unique<THuman>(-2)) {
  NicknameEditor = ProfileEditor(Owner, int32_t(kNicknameBytes), false);
  YearEditor = ProfileEditor(Owner, 4, true);
  MonthEditor = ProfileEditor(Owner, 2, true);
  DayEditor = ProfileEditor(Owner, 2, true);
  for (TFq_Editor* e : {YearEditor, MonthEditor, DayEditor})
    e->OnChange = [this] {
      if (!writing_) BirthdayEdited();
    };
  OnlineRadio = Radio(Owner);
  OnlineRadio->OnLeftUp = [this] { ChooseOnline(); };
  BusyRadio = Radio(Owner);
  BusyRadio->OnLeftUp = [this] { ChooseBusy(); };
  // This has to wait until all six controls exist, because it places every one of them.
  PlaceProfileControls(false);

  ElementIcon = new TGy_ElementIconPanel(&Owner);
  ElementIcon->SetElement(0, 226, 191, 25, 25, "", 0, false);
  ElementIcon->Visible = false;
  JobIcon = new TFq_panel(&Owner);
  JobIcon->SetPicture("", 256, 193, 22, 22, false, 0, 0, 0, 0);
  JobIcon->HoverLook = false;
  JobIcon->Visible = false;

  if (PicDB) {
    HeartPicture = PicDB->IndexOfName("icon_Jumpheart_1");
    // A negative index means that the picture is not loaded yet, so it is loaded from the default
    // skin and looked up again. If it is still missing, the index stays negative and DrawHeart
    // draws nothing.
    if (HeartPicture < 0) {
      PicDB->LoadBmpFile(ExeDir + "Menu\\Skins\\default\\", "icon_Jumpheart_1", 0, false);
      HeartPicture = PicDB->IndexOfName("icon_Jumpheart_1");
    }
    if (HeartPicture >= 0) {
      HeartWidth = PicDB->PicWidth(HeartPicture);
      // The picture holds two frames one above the other, so a frame is half its height.
      HeartFrameHeight = PicDB->PicHeight(HeartPicture) / 2;
    }
  }
  HeartTick = GetTickCount();
  HeartFrame = 0;
}

TSocialPersonalPage::~TSocialPersonalPage() = default;

void TSocialPersonalPage::Write(TFq_Editor& Editor, const std::string& Text) {
  // An unchanged text is not set again. For a changed one writing_ is raised around SetText;
  // without it, clamping a date would run the change handler again from inside itself and mark the
  // settings as edited.
  if (Editor.Text == Text) return;
  writing_ = true;
  Editor.SetText(Text);
  writing_ = false;
}

void TSocialPersonalPage::PlaceProfileControls(bool FriendList) {
  Place(*NicknameEditor, kNicknamePlace, FriendList);
  Place(*YearEditor, kYearPlace, FriendList);
  Place(*MonthEditor, kMonthPlace, FriendList);
  Place(*DayEditor, kDayPlace, FriendList);
  Place(*OnlineRadio, kOnlinePlace, FriendList);
  Place(*BusyRadio, kBusyPlace, FriendList);
  // The editors lay out their text again after being moved; the radio buttons have only a picture
  // and need no such step.
  for (TFq_Editor* e : {NicknameEditor, YearEditor, MonthEditor, DayEditor})
    e->Relayout();
}

void TSocialPersonalPage::ShowRadios() {
  // Only choice 2 counts as busy. Any other value shows as online, so exactly one of the two
  // buttons is checked.
  const bool online = OwnOnline().Choice != 2;
  ChangePicture(*OnlineRadio, online ? "btn_Check_1" : "btn_UnCheck_1");
  ChangePicture(*BusyRadio, online ? "btn_UnCheck_1" : "btn_Check_1");
}

void TSocialPersonalPage::Open() {
  PlaceProfileControls(false);
  ShowRadios();
  // JobIcon is not in this list because PaintCard decides at each paint whether the player's job
  // has an icon.
  for (TFq_GrBasic* c : std::initializer_list<TFq_GrBasic*>{
           NicknameEditor, YearEditor, MonthEditor, DayEditor, OnlineRadio, BusyRadio, ElementIcon})
    c->Visible = true;
  IsOpen = true;
}

// The controls are borrowed for the friend list: they move there and become visible, but the
// element icon and IsOpen are left alone, since the page itself is not open.
void TSocialPersonalPage::ShowAtFriendList() {
  PlaceProfileControls(true);
  ShowRadios();
  for (TFq_GrBasic* c : std::initializer_list<TFq_GrBasic*>{NicknameEditor, YearEditor, MonthEditor,
                                                            DayEditor, OnlineRadio, BusyRadio})
    c->Visible = true;
}

void TSocialPersonalPage::HideProfileControls() {
  for (TFq_GrBasic* c : std::initializer_list<TFq_GrBasic*>{NicknameEditor, YearEditor, MonthEditor,
                                                            DayEditor, OnlineRadio, BusyRadio})
    c->Visible = false;
}

void TSocialPersonalPage::Close() {
  HideProfileControls();
  ElementIcon->Visible = false;
  JobIcon->Visible = false;
  if (Badges) Badges->HideBadges();
  IsOpen = false;
}

void TSocialPersonalPage::ShowBirthDate(uint8_t Year, uint8_t Month, uint8_t Day) {
  TOwnProfile& p = OwnProfile();
  p.YearSince1900 = Year;
  p.Number2 = Month;
  p.Number3 = Day;
  // The date goes into the profile first, because LoadPersonalPage fills the editors from there.
  LoadPersonalPage();
}

void TSocialPersonalPage::ShowNickname(const std::string& Text) {
  if (LocalPlayer) LocalPlayer->Nickname = CutName(Text, kNicknameBytes);
  // The editor and SavedNickname get the same text, so the next Paint does not take the server's
  // name for an edit.
  Write(*NicknameEditor, Text);
  SavedNickname = Text;
}

void TSocialPersonalPage::LoadPersonalPage() {
  const TOwnProfile& p = OwnProfile();
  // The profile counts years from 1900: 95 shows as "1995", and 0 as "1900". A month or day of 0
  // means not set and leaves the editor empty.
  Write(*YearEditor, p.YearSince1900 == 0 ? "1900" : std::to_string(p.YearSince1900 + 1900));
  Write(*MonthEditor, p.Number2 == 0 ? "" : std::to_string(p.Number2));
  Write(*DayEditor, p.Number3 == 0 ? "" : std::to_string(p.Number3));
  // The remainder keeps the type within 0..4, so a stored 7 becomes 2.
  PersonalType = uint8_t(p.ChoiceB % 5);
  // The saved copies are taken from the editors after they are filled, so that cancelling brings
  // back exactly what was shown.
  SavedYear = YearEditor->Text;
  SavedMonth = MonthEditor->Text;
  SavedDay = DayEditor->Text;
  SavedType = PersonalType;
  ComputeSunSign();
}

void TSocialPersonalPage::ChooseOnline() {
  ChooseOnlineState();
  ShowRadios();
}

void TSocialPersonalPage::ChooseBusy() {
  ChooseBusyState();
  ShowRadios();
}

void TSocialPersonalPage::ClampBirthday() {
  TBirthdayTexts t{YearEditor->Text, MonthEditor->Text, DayEditor->Text};
  // The free function works on copies of the texts and reports whether it changed them; if not,
  // the editors are left alone. Corrections go through Write, so they do not come back here as new
  // edits.
  if (!::ClampBirthday(t, Today())) return;
  Write(*YearEditor, t.Year);
  Write(*MonthEditor, t.Month);
  Write(*DayEditor, t.Day);
}

void TSocialPersonalPage::BirthdayEdited() {
  ClampBirthday();
  SettingsDirty = true;
}

void TSocialPersonalPage::ComputeSunSign() {
  const int32_t y = Number(YearEditor->Text), m = Number(MonthEditor->Text),
                d = Number(DayEditor->Text);
  // All three parts are needed, the year included, although only month and day decide the sign.
  // With one missing or 0 the result is 0, for no sign.
  SunSign = (y != 0 && m != 0 && d != 0) ? ::ComputeSunSign(m, d) : 0;
}

void TSocialPersonalPage::SavePersonalSettings() {
  // Empty fields become "0" because UpdateFateHeart refuses an empty one. OnFrameShow turns the
  // "0" of month and day back into a blank.
  for (TFq_Editor* e : {YearEditor, MonthEditor, DayEditor})
    if (e->Text.empty()) Write(*e, "0");
  const std::string nickname = NicknameEditor->Text;
  // The nickname is tested before anything is stored or sent, so a refused one leaves the saved
  // values and the dirty flag as they were. An empty nickname is not tested.
  if (!nickname.empty() && !NicknamePasses(nickname)) {
    ShowTimedMessage("Don't swear!", 2000);
    return;
  }
  // The nickname has its own message, sent only when it has changed; the birthday below is sent
  // whether it changed or not.
  if (nickname != SavedNickname) {
    if (LocalPlayer) LocalPlayer->Nickname = CutName(nickname, kNicknameBytes);
    SavedNickname = nickname;
    if (FConnect) FConnect->Send(10, 1, 0);
  }
  SavedYear = YearEditor->Text;
  SavedMonth = MonthEditor->Text;
  SavedDay = DayEditor->Text;
  SavedType = PersonalType;
  // The fate number is taken from the values being saved, not from the
  // previous save's, so the number sent matches the birthday sent with it.
  TOwnProfile& p = OwnProfile();
  // The copy allows everything to be undone. UpdateFateHeart reads the birthday from the profile,
  // so the new values must be stored before the result is known; if it is not valid, the whole
  // profile goes back.
  const TOwnProfile before = p;
  const int32_t year = Number(YearEditor->Text);
  p.ChoiceB = PersonalType;
  p.Number2 = uint8_t(Number(MonthEditor->Text));
  p.Number3 = uint8_t(Number(DayEditor->Text));
  // The year is kept as one byte from 1900, so 1995 becomes 95. A year before 1900 leaves the
  // stored one in place, and the birthday message is not sent.
  if (year >= 1900) p.YearSince1900 = uint8_t(year - 1900);
  UpdateFateHeart();
  if (FateValid) {
    p.ChoiceA = FateNumber;
    if (year >= 1900 && FConnect) FConnect->Send(10, 2, 0);
  } else {
    p = before;
  }
  SettingsDirty = false;
}

void TSocialPersonalPage::CancelPersonalSettings() {
  // Write keeps these changes from counting as edits, and with the nickname equal to its saved
  // text again the next Paint does not set the dirty flag anew.
  Write(*NicknameEditor, SavedNickname);
  Write(*YearEditor, SavedYear);
  Write(*MonthEditor, SavedMonth);
  Write(*DayEditor, SavedDay);
  PersonalType = SavedType;
  SettingsDirty = false;
}

// The current texts become what cancelling returns to. Nothing is sent, and the stored profile
// does not change.
void TSocialPersonalPage::KeepEditsAsSaved() {
  SavedNickname = NicknameEditor->Text;
  SavedYear = YearEditor->Text;
  SavedMonth = MonthEditor->Text;
  SavedDay = DayEditor->Text;
  SavedType = PersonalType;
  SettingsDirty = false;
}

void TSocialPersonalPage::OnFrameShow() {
  // Only month and day are blanked; a "0" in the year stays visible.
  if (MonthEditor->Text == "0") Write(*MonthEditor, "");
  if (DayEditor->Text == "0") Write(*DayEditor, "");
}

void TSocialPersonalPage::UpdateFateHeart() {
  ClampBirthday();
  FateValid = true;
  if (YearEditor->Text.empty() || MonthEditor->Text.empty() || DayEditor->Text.empty()) {
    FateValid = false;
    // Without a full birthday there is no fate number to compare, so matching is switched off as
    // well.
    ActionHotKeys().MatchSwitch = false;
  }
  if (!FateValid) return;
  ComputeSunSign();
  if (Number(YearEditor->Text) < 1900) {
    // 255 stands in for a fate number when the year is before 1900, and the calculation is
    // skipped.
    FateNumber = 255;
  } else {
    // Most of the input comes from the stored profile and not from the editors, so unsaved typing
    // does not enter the number through it. The sun sign is the exception: it was just computed
    // from the editors.
    const TOwnProfile& p = OwnProfile();
    const uint32_t id = LocalPlayer ? LocalPlayer->CharId : 0;
    const size_t nameLength = LocalPlayer ? LocalPlayer->Name.size() : 0;
    FateNumber = ComputeFateNumber(p.YearSince1900 + 1900, p.Number2, p.Number3, SunSign, p.ChoiceB,
                                   id, nameLength);
  }
  const int32_t distance = NearestFateMatch(FateNumber);
  // A negative distance means that there is no match in reach, and no heart is drawn.
  if (distance < 0) return;
  const uint32_t now = GetTickCount();
  // The beat quickens as the match comes nearer: at distance 100 a beat starts every 90 ms, at
  // distance 20 every 50 ms. Frame 1 is held for 40 ms, then frame 0 returns until the next beat.
  // The unsigned difference stays right when the tick counter wraps.
  if (uint32_t(now - HeartTick) >= 40 && HeartFrame == 1) HeartFrame = 0;
  if (uint32_t(now - HeartTick) >= uint32_t(distance / 2 + 40)) {
    HeartTick = now;
    HeartFrame = 1;
  }
  DrawHeart();
}

void TSocialPersonalPage::DrawHeart() {
  // The heart is hidden while the mouse is over this area, edges included, which lies within the
  // part of the screen where it is drawn.
  if (MouseInfo && MouseInfo->x >= 715 && MouseInfo->x <= 745 && MouseInfo->y >= 550 &&
      MouseInfo->y <= 595)
    return;
  if (CurrentFlightState().MiniGameRunning) return;
  if (!PicDB || HeartPicture < 0) return;
  // The source rectangle runs from the top of the current frame to the top of the next: with a
  // frame height of 20, frame 1 covers rows 20 to 40.
  const TRect src{0, HeartFrame * HeartFrameHeight, HeartWidth,
                  (HeartFrame + 1) * HeartFrameHeight};
  PicDB->DrawRect(HeartPicture, 706, 544, src, true, 0);
}

void TSocialPersonalPage::CheckNicknameEdit() {
  // The comparison is with the last saved name, so the flag is set again at every Paint until the
  // name is saved, restored or kept.
  if (NicknameEditor->Text != SavedNickname) MarkSettingsDirty();
}

void TSocialPersonalPage::Paint() {
  // The badges are painted after the card, so they lie on top of it.
  CheckNicknameEdit();
  PaintCard();
  if (Badges) Badges->PaintBadges();
}

void TSocialPersonalPage::PaintCard() {
  TPlayer* player = LocalPlayer;
  if (!player) return;
  const TPoint at = owner_.AbsolutePos();
  const int32_t L = at.X, T = at.Y;

  // The look is copied again at each paint, so a change of equipment shows at once. Position,
  // target and action are set after the copy, so whatever it brings along cannot replace them. The
  // two figures belong to the page, and the player's own is not moved.
  portrait_->CopyLocalPlayerLook();
  portrait_->ScreenX = L + 77;
  portrait_->ScreenY = T + 200;
  DrawHumanPortrait(*portrait_, 0, false);

  // The full figure in the player's worn equipment, standing.
  figure_->CopyLocalPlayerLook();
  figure_->TargetId = -2;
  figure_->Action = 11;
  figure_->ScreenX = L + 100;
  figure_->ScreenY = T + 400;
  figure::DrawBodyByType(*figure_, TDrawParams{0, 1, 255, 0, 255});

  if (MainStatus) {
    MainStatus->DrawLevel(uint8_t(player->GetAttribute(attr::kLevel)), {L + 162, T + 196}, false);
    MainStatus->DrawRankIcon(player->GetAttribute(67), {L + 118, T + 235}, -1, 0, false);
  }
  ElementIcon->SetElement(uint8_t(player->GetAttribute(attr::kType)), -1, -1, -1, -1, "", 0, false);

  const int32_t job = player->GetAttribute(attr::kJob);
  // The icon is hidden first and shown again only for a job in the table, so any job other than
  // 7..10 has none, even if the last paint showed one.
  JobIcon->Visible = false;
  for (const CardJob& j : kCardJobs) {
    if (j.Job != job) continue;
    ChangePicture(*JobIcon, j.Picture);
    JobIcon->SetHint(j.Hint);
    JobIcon->Visible = true;
  }

  Tju_Chinese::DrawText(L + 162, T + 171, 0, kCardWhite, 0, 180, 16, player->Name);
  const int32_t rank = player->GetAttribute(67);
  if (rank >= 1 && rank <= 11) {
    const std::string title = kRankTitles[rank];
    // Titles shorter than five characters, such as "PFC", fit the 40-pixel field in the large
    // font; longer ones, from "Major" on, use the 12-pixel font at a slightly shifted place.
    if (title.size() < 5)
      Tju_Chinese::DrawText(L + 65, T + 237, 0, kRankTitleColour, 0, 40, 16, title);
    else
      Tju_Chinese::DrawText12(L + 63, T + 240, 0, kRankTitleColour, 0, 40, 12, title);
  }
  // The hook is optional and returns both texts at once. Each is drawn only if it is not empty, so
  // a player with no guild text leaves that line blank.
  if (PersonalPageLinks().GuildCard) {
    const auto [guild, place] = PersonalPageLinks().GuildCard();
    if (!guild.empty()) Tju_Chinese::DrawText(L + 206, T + 219, 0, kCardWhite, 0, 180, 16, guild);
    if (!place.empty()) Tju_Chinese::DrawText(L + 207, T + 251, 0, kCardWhite, 0, 180, 16, place);
  }
}
