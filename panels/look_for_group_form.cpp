/*
 * Shows the server's queue of quest recruitments and sends the player's requests about them. Show
 * asks for the list; RevList rebuilds the records and text lines from the reply, and SelectRecruit
 * and ShowRecruit then fill the member lines and decide which buttons appear. A click stores its
 * few bytes in RequestText through SendAbout, and BuildRequest copies them into the message body.
 * Clicks leave the local records as they are; result codes come in through RevResult. Selected
 * ties the steps together as list line plus one, with 0 for no selection.
 */
#include "panels/look_for_group_form.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/attribute_codes.h"
#include "data/mark_table.h"
#include "features/events/mission_detail.h"
#include "features/events/mission_list.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/stage_form.h"
#include "features/travel/stage_mission_page.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_window.h"
#include "hud/main_status.h"
#include "hud/system_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

THv_LookForGroupForm* Hv_LookForGroupForm = nullptr;

namespace {

constexpr std::string_view kLfgOwner = "look for group";
constexpr uint8_t kLfgMajor = 96;
constexpr uint16_t kNoRecruitMap = 11'804;
constexpr uint8_t kSentToRoom = 18;

TFq_FixedButton* Button(TFq_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y,
                        int32_t W, int32_t H, TFq_GrBasic::Hook Click) {
  return NewActionButton(Parent, Picture, X, Y, W, H, std::move(Click));
}

// Gives 0 without a local player. An empty recruitment also has leader 0, so code comparing the
// two must rule out 0 first, as LeadsSelected and ShowRecruit do.
uint32_t OwnId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

// Serves minors 1 to 7: 1 goes out without fields, 2 takes its tail from the window that opens a
// recruitment, and 3 to 7 take theirs from the queue window. Any other minor adds no body, while a
// missing window still adds one with nothing after the header.
void BuildRequest(uint8_t Minor, uint32_t, net::BodyList& Out) {
  net::Body body(kLfgMajor, Minor);
  if (Minor == 2) {
    if (Hv_LFGMsgForm) body.bytes(Hv_LFGMsgForm->RequestText);
  } else if (Minor >= 3 && Minor <= 7) {
    if (Hv_LookForGroupForm) body.bytes(Hv_LookForGroupForm->RequestText);
  } else if (Minor != 1) {
    return;
  }
  Out.add(body);
}

// Wraps a member function as a plain function for the dispatcher. A reply that arrives while no
// queue window exists is dropped.
template <void (THv_LookForGroupForm::*Handler)(std::string_view)>
void OnQueue(std::string_view Payload) {
  if (Hv_LookForGroupForm) (Hv_LookForGroupForm->*Handler)(Payload);
}

}  // namespace

// The code is the index into the table, so the order of the entries is part of the protocol, and
// kSentToRoom must keep matching entry 18. Code 0 and codes past the end give a null Text, which
// RevResult takes as nothing to show.
TLfgResultText LfgResultText(uint8_t Code) {
  static constexpr TLfgResultText kTexts[] = {
      {},
      {"Recruit player in blacklist", 2'000},
      {"Waitlist is full", 2'000},
      {"", 2'000},
      {"You've joined quest help. Waiting?", 2'000},
      {"City takes Mall Points", 2'000},
      {"You've joined quest help. Waiting?", 2'000},
      {"Party full", 2'000},
      {"LV is not enough", 2'000},
      {"Only leader can kick", 2'000},
      {"Only leader can start", 2'000},
      {"Only lead can cancel", 2'000},
      {"Unable to start instance", 5'000},
      {"Cant start from here", 5'000},
      {"Can't start when busy", 5'000},
      {"Can't teleport, leave this party", 5'000},
      {"Can't teleport, leave this party", 5'000},
      {"Can't teleport while busy", 5'000},
      {"Party gathered & sent to instance prep room", 3'000},
      {"Can't teleport from here", 3'000},
      {"Can't recruit on this map", 3'000},
      {"Can't join on this map", 3'000},
      {"Not enough players", 3'000},
      {"Can't use team", 3'000},
      {"You are not a friend, cant leave", 3'000},
      {"Recruits that left", 3'000},
      {"Participants, who left", 3'000},
      {"Quest complete", 3'000},
      {"Recruitment disbanded", 3'000},
  };
  return Code < std::size(kTexts) ? kTexts[Code] : TLfgResultText{};
}

// --- Member panel ------------------------------------------------------------------------

THv_LFGTeamInfo::THv_LFGTeamInfo(TFq_GrBasic* AParent) : TFq_panel(AParent) {
  ClassTag = "THv_LFGTeamInfo";
  HoverLook = false;
}

void THv_LFGTeamInfo::Paint() {
  if (MemberId == 0) return;
  TFq_panel::Paint();
  // The player's own level comes from his attributes and another member's from the world player
  // list. A member missing from that list keeps level 0, and no number is drawn for him.
  uint8_t level = 0;
  if (LocalPlayer && MemberId == LocalPlayer->CharId) {
    level = uint8_t(LocalPlayer->GetAttribute(attr::kLevel));
  } else if (const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(MemberId) : nullptr) {
    level = e->Look[kLookLevel];
  }
  if (level == 0 || !MainStatus) return;
  const TPoint p = AbsolutePos();
  MainStatus->DrawLevel(level, TPoint{p.X, p.Y + 5}, false);
}

// --- Queue window ------------------------------------------------------------------------

THv_LookForGroupForm::THv_LookForGroupForm() {
  ClassTag = "THv_LookForGroupForm";
  // Centres the window: on a screen 1024 wide the left edge is (1024 - 395) / 2 = 314. The casts
  // keep the subtraction signed on a screen smaller than the window.
  SetPicture("Form_LFG_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);

  RecruitList = new TFq_SelectText(this);
  RecruitList->LineHeight = 21;
  RecruitList->TextLineStep = 21;
  RecruitList->SetBounds(26, 78, 264, 190);
  RecruitList->SetColor(0xFFFFFF);
  RecruitList->ShowSelection = true;
  RecruitList->OnItemSelect = [this](int32_t line) { SelectRecruit(line); };

  MemberList = new TFq_SelectText(this);
  MemberList->LineHeight = 33;
  MemberList->TextLineStep = 33;
  MemberList->SetBounds(219, 200, 141, 157);
  MemberList->SetColor(0xFFFFFF);
  MemberList->ShowSelection = true;
  MemberList->OnItemSelect = [this](int32_t line) { SelectMember(line); };
  MemberList->OnItemDblClick = [this](int32_t line) { WhisperToLeader(line); };

  // Entry 0 belongs to a panel that stays hidden, because HideDetail and ShowRecruit count panels
  // from 1. The other tops are 37 pixels apart.
  const int32_t tops[5] = {0, 201, 238, 275, 312};
  for (size_t i = 0; i < MemberPanels.size(); ++i) {
    MemberPanels[i] = new THv_LFGTeamInfo(this);
    MemberPanels[i]->SetPosition(304, tops[i]);
    MemberPanels[i]->Width = 50;
    MemberPanels[i]->Height = 24;
    MemberPanels[i]->Visible = false;
  }

  CloseButton = Button(this, "Btn_close_2", 207, 457, 67, 25, [this] { Hide(); });
  for (TFq_FixedButton* close :
       {CloseButton, Button(this, "Btn_Close_s_1", 373, 23, 17, 17, [this] { Hide(); })}) {
    close->SetHint("[ESC]");
    close->CloseSound = true;
  }
  Button(this, "Btn_OK_2", 126, 457, 67, 25, [this] { Hide(); });
  PreviousButton = Button(this, "Btn_ArrowL_1", 152, 343, 17, 27, [this] { PreviousPage(); });
  NextButton = Button(this, "Btn_ArrowR_1", 231, 343, 17, 27, [this] { NextPage(); });

  JoinButton = Button(this, "Btn_JoinLFG", 44, 395, 75, 25, [this] { JoinClick(); });
  DisbandButton = Button(this, "Btn_DisbandQueue", 124, 395, 75, 25, [this] { DisbandClick(); });
  StartButton = Button(this, "Btn_StartQueue", 204, 395, 75, 25, [this] { StartClick(); });
  // Kick and Leave share one rectangle. ShowRecruit shows Kick to the leader and Leave to everyone
  // else, so the two must never be visible together.
  KickButton = Button(this, "LFG_KickTeammate", 284, 395, 75, 25, [this] { KickClick(); });
  LeaveButton = Button(this, "Btn_LeaveLFG", 284, 395, 75, 25, [this] { LeaveClick(); });
  for (TFq_FixedButton* b : {JoinButton, DisbandButton, StartButton, KickButton, LeaveButton})
    b->Visible = false;

  Button(this, "Btn_MissionFlow", 300, 44, 67, 25, [] {
    if (!PlayingOnInterserver() && Hv_MissionList) Hv_MissionList->Show();
  })->SetHint("Quest Tree");
  // The browser opens on its missions, whatever page it showed last.
  MainTab = Button(this, "Btn_Main", 21, 51, 66, 22, [this] {
    // Mode is set before LeaveFor, because LeaveFor already shows the browser.
    if (StageForm) StageForm->Mode = THb_StageForm::kMissions;
    LeaveFor(StageForm);
    if (StageForm && !PlayingOnInterserver()) StageForm->ShowMissionTab();
  });
  Button(this, "btn_NormalMission", 87, 51, 66, 22, [this] {
    if (StageForm) StageForm->Mode = THb_StageForm::kMissions;
    LeaveFor(StageForm);
    if (!StageForm || PlayingOnInterserver()) return;
    StageForm->ShowMissionTab();
    if (StageMissionPage) StageMissionPage->ShowSideList();
  });
  // The current page's tabs stay drawn pressed.
  Button(this, "Btn_LFG", 153, 51, 66, 22, nullptr)->StayDown = true;
  Button(this, "Btn_Mission_Tab", 141, 13, 86, 31, nullptr)->StayDown = true;
  Button(this, "Btn_Duplicate_Tab", 206, 13, 86, 31, [this] {
    LeaveFor(DupMisForm);
    if (DupMisForm && !PlayingOnInterserver()) DupMisForm->ShowMissionTab();
  });
  Visible = false;
}

THv_LookForGroupForm::~THv_LookForGroupForm() {
  // The comparison leaves the global alone when it already points to another instance.
  if (Hv_LookForGroupForm == this) Hv_LookForGroupForm = nullptr;
}

bool THv_LookForGroupForm::IsNoRecruitScene(uint16_t Map) {
  return Map == kNoRecruitMap;
}

// Puts the other window at this one's corner, so a change of tab looks like one window turning its
// page. Without a target window the queue stays open.
void THv_LookForGroupForm::LeaveFor(TFq_Component* Window) {
  if (PlayingOnInterserver() || !Window) return;
  Hide();
  Window->SetPosition(Left, Top);
  Window->Show();
}

void THv_LookForGroupForm::Show() {
  if (PlayingOnInterserver()) return;
  TFq_FixedForm::Show();
  // The selection is cleared before the request goes out, because RevList restores whatever
  // Selected holds. The old recruitment lines stay visible until the reply replaces them.
  Selected = 0;
  SelectedMember = 0;
  RecruitList->SelectedIndex = -1;
  HideDetail();
  MemberList->Clear();
  if (FConnect) FConnect->Send(kLfgMajor, 1, 0);
}

// Null means that nothing is selected. A record that is returned can still be empty, so callers
// also test LeaderId.
const TLfgRecruit* THv_LookForGroupForm::SelectedRecruit() const {
  if (Selected == 0 || Selected > kMaxRecruits) return nullptr;
  return &Recruits[Selected];
}

bool THv_LookForGroupForm::LeadsSelected() const {
  const TLfgRecruit* r = SelectedRecruit();
  return r && r->LeaderId != 0 && r->LeaderId == OwnId();
}

void THv_LookForGroupForm::HideDetail() {
  for (size_t i = 1; i < MemberPanels.size(); ++i)
    MemberPanels[i]->Visible = false;
  for (TFq_FixedButton* b : {JoinButton, DisbandButton, StartButton, KickButton, LeaveButton})
    b->Visible = false;
}

std::string THv_LookForGroupForm::MemberName(uint32_t Id) const {
  if (Id == OwnId() && LocalPlayer) return LocalPlayer->Name;
  return WHumManage ? WHumManage->NameById(Id) : std::string();
}

// Clears everything before reading, so records beyond the new count read as empty, with leader 0.
// The selection survives a reload by its line number, not by the recruitment's key.
void THv_LookForGroupForm::RevList(std::string_view Payload) {
  RecruitList->Clear();
  MemberList->Clear();
  HideDetail();
  Keys.fill(0);
  Recruits.fill(TLfgRecruit{});
  net::Reader r(Payload);
  const uint8_t n = r.u8();
  // The window holds fifty: a longer list stops there and is shown.
  for (int32_t i = 1; i <= n && i <= kMaxRecruits; ++i) {
    // Checks for a whole record before its first field is read: 2 bytes quest, 4 leader, 1
    // skipped, 16 for four member ids, then key, level, team size and message length with 1 each,
    // and 40 for the message, 67 together.
    r.need(TLfgRecruit::kBytes);
    TLfgRecruit& rec = Recruits[size_t(i)];
    rec.QuestNumber = r.i16();
    rec.LeaderId = r.u32();
    r.skip(1);
    for (uint32_t& id : rec.MemberIds)
      id = r.u32();
    rec.Key = r.u8();
    rec.MinLevel = r.u8();
    rec.TeamSize = r.u8();
    // The message field has a fixed width whatever its stated length. A length of 12 reads 12
    // bytes and skips 28, so the next record starts at the right place; a stated length above 40
    // is cut to 40.
    const size_t length = std::min<size_t>(r.u8(), THv_LFGMsgForm::kMessageBytes);
    rec.Message = r.bytes(length);
    r.skip(THv_LFGMsgForm::kMessageBytes - length);
    Keys[size_t(i)] = rec.Key;
    // A quest the mark table does not name still takes its line, so line n
    // stays recruitment n + 1.
    std::string name = MarkTable ? MarkTable->GetName(uint16_t(rec.QuestNumber)) : "";
    if (name.empty()) name = std::to_string(rec.QuestNumber);
    RecruitList->AddLine(name, "", "");
  }
  Page = 1;
  const int32_t lines = RecruitList->Count();
  // Rounds up to whole pages: 23 lines give (23 + 9) / 10 = 3. An empty list still counts as one
  // page, so the footer reads 1/1.
  PageCount = std::max(1, (lines + kPageLines - 1) / kPageLines);
  RecruitList->SelectedIndex = int16_t(int32_t(Selected) - 1);
  // With nothing selected this passes line -1, which SelectRecruit turns back into 0.
  SelectRecruit(int32_t(Selected) - 1);
}

void THv_LookForGroupForm::SelectRecruit(int32_t Line) {
  Selected = uint8_t(std::clamp(Line + 1, 0, kMaxRecruits));
  ShowRecruit();
}

void THv_LookForGroupForm::ShowRecruit() {
  if (Selected == 0) return;
  MemberList->Clear();
  for (size_t i = 1; i < MemberPanels.size(); ++i)
    MemberPanels[i]->Visible = false;
  const TLfgRecruit& rec = Recruits[Selected];
  if (rec.LeaderId == 0) return;
  const bool leads = rec.LeaderId == OwnId();
  MemberList->AddLine(MemberName(rec.LeaderId), "", "");
  MemberPanels[1]->MemberId = rec.LeaderId;
  MemberPanels[1]->Visible = true;
  DisbandButton->Visible = StartButton->Visible = KickButton->Visible = leads;
  LeaveButton->Visible = !leads;
  JoinButton->Visible = true;
  // Panels follow the displayed lines, not the team slots: if slot 1 is empty and slots 2 and 3
  // are taken, those members get panels 2 and 3. Three slots at most follow the leader, so the
  // index ends at panel 4.
  size_t panel = 2;
  for (size_t slot = 1; slot < rec.MemberIds.size(); ++slot) {
    const uint32_t id = rec.MemberIds[slot];
    if (id == 0) continue;
    MemberList->AddLine(MemberName(id), "", "");
    MemberPanels[panel]->MemberId = id;
    MemberPanels[panel]->Visible = true;
    ++panel;
  }
}

void THv_LookForGroupForm::SelectMember(int32_t Line) {
  // The clamp keeps the value a valid index into the four MemberIds, even for line -1.
  if (Selected != 0) SelectedMember = uint8_t(std::clamp(Line, 0, 3));
}

// Reacts to the leader's line alone. The detached input bar gets the whisper target while Form6 is
// visible; otherwise the normal bar does.
void THv_LookForGroupForm::WhisperToLeader(int32_t Line) {
  const TLfgRecruit* r = SelectedRecruit();
  if (Line != 0 || !r || r->LeaderId == 0) return;
  if (Form6 && Form6->Visible && DetachedInputBar)
    DetachedInputBar->SetWhisperTarget(r->LeaderId);
  else if (InputBar)
    InputBar->SetWhisperTarget(r->LeaderId);
}

void THv_LookForGroupForm::SendAbout(uint8_t Minor) {
  RequestText = std::string(1, char(Keys[Selected]));
  if (Minor == 6) RequestText += char(SelectedMember);
  if (FConnect) FConnect->Send(kLfgMajor, Minor, 0);
}

void THv_LookForGroupForm::JoinClick() {
  if (Selected != 0) SendAbout(3);
}

void THv_LookForGroupForm::LeaveClick() {
  if (Selected != 0) SendAbout(7);
}

void THv_LookForGroupForm::StartClick() {
  if (LeadsSelected()) SendAbout(4);
}

void THv_LookForGroupForm::DisbandClick() {
  if (LeadsSelected()) SendAbout(5);
}

void THv_LookForGroupForm::KickClick() {
  if (!LeadsSelected() || SelectedMember > 3) return;
  // LeadsSelected has already ruled out a null record. An empty slot sends no request.
  if (SelectedRecruit()->MemberIds[SelectedMember] != 0) SendAbout(6);
}

void THv_LookForGroupForm::PreviousPage() {
  RecruitList->PageUp();
  Page = std::max(Page - 1, 1);
}

// The list scrolls by itself and Page is counted beside it for the footer, so both must move
// together. The limits keep the counter between 1 and PageCount.
void THv_LookForGroupForm::NextPage() {
  RecruitList->PageDown();
  Page = std::min(Page + 1, PageCount);
}

void THv_LookForGroupForm::RevResult(std::string_view Payload) {
  const uint8_t code = net::Reader(Payload).u8();
  const TLfgResultText t = LfgResultText(code);
  if (t.Text) ShowTimedMessage(t.Text, t.Ms);
  if (code == kSentToRoom) Hide();
}

// ShowQuestDetail gets the quest number less one, so quest 5 is passed as 4. A quest unknown to
// the mark table opens nothing.
void THv_LookForGroupForm::RevQuestDetail(std::string_view Payload) {
  net::Reader r(Payload);
  r.need(2);
  const uint16_t quest = r.u16();
  if (MarkTable && MarkTable->IndexOf(quest) != 0 && Hv_MissionList)
    Hv_MissionList->ShowQuestDetail(uint16_t(quest - 1), true);
}

void THv_LookForGroupForm::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  const TPoint p = AbsolutePos();
  const TLfgRecruit* r = SelectedRecruit();
  if (r && r->LeaderId != 0) {
    Tju_Chinese::DrawText(p.X + 219, p.Y + 76, 0, 0xFFFFFF, 0, 157, 18, r->Message);
    Tju_Chinese::DrawText12(p.X + 253, p.Y + 181, 0, 0xFFFFFF, 0, 140, 14,
                            "Min LV limit:" + std::to_string(r->MinLevel));
    if (PicDB) {
      const auto draw = [&](const char* name, int32_t x, int32_t y) {
        const int32_t picture = PicDB->IndexOfName(name);
        if (picture >= 0) PicDB->Draw(picture, p.X + x, p.Y + y, true, 0);
      };
      // Covers the member rows that the team size rules out: size 3 blocks the lowest row, size 2
      // the lowest two, and size 4 none.
      if (r->TeamSize < 4) draw("LimitBlock", 219, 307);
      if (r->TeamSize == 2) draw("LimitBlock", 219, 271);
      // A member who does not lead sees grey pictures at the exact places of the hidden buttons,
      // so these coordinates must follow the ones in the constructor.
      if (!DisbandButton->Visible) draw("Btn_DisbandQueue_gray", 124, 395);
      if (!StartButton->Visible) draw("Btn_StartQueue_Gray", 204, 395);
    }
  }
  Tju_Chinese::DrawText(p.X + 188, p.Y + 350, 0, 0xFFFFFF, 0, 80, 18,
                        std::to_string(Page) + "/" + std::to_string(PageCount));
}

void RegisterLookForGroupMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(kLfgMajor, 1, OnQueue<&THv_LookForGroupForm::RevList>, kLfgOwner);
  Handlers.on(kLfgMajor, 2, OnQueue<&THv_LookForGroupForm::RevResult>, kLfgOwner);
  Handlers.on(kLfgMajor, 3, OnQueue<&THv_LookForGroupForm::RevQuestDetail>, kLfgOwner);
  // The range must match the minors that BuildRequest handles, including 2, whose text belongs to
  // the other window.
  for (uint8_t minor = 1; minor <= 7; ++minor)
    Builders.on(kLfgMajor, minor, BuildRequest, kLfgOwner);
}
