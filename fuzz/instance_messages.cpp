// The instance replies of major 85 with the windows in their world: the
// input is split into chunks (a mode byte, a length byte, that many bytes);
// mode 0 takes the bytes as a body of major 85 from the minor on, dispatched
// by the program's own registration and wiring; mode 1 reads each byte as a
// window operation (low four bits) and its argument (high four bits), so the
// state the replies leave is paged, selected, drawn (each window asked for
// once, at the end of the input, while shown) and acted upon. The
// world: the sample's scene, mark and NPC tables (twelve instances, rooms
// from 63001), the instance, creation, note and details windows (made once,
// set back to their state as made before every input), the local player
// (1000) with Ben (1001) in the world list, the chat log, a timed box and
// the pictures and fonts the windows draw with.
//
// After every chunk: the member ids and queue rows stay within what an 8-bit
// count names, the queue's six columns keep step with its rows, an objective
// slot past the last leaves the room untouched, the rooms shown are
// instance rooms, and the creation window's page lies within its page count
// with its shown rows in step with their sources.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/dup_mis_manage.h"
#include "data/mark_table.h"
#include "data/npc_table.h"
#include "data/scene_table.h"
#include "data/table_file.h"
#include "features/travel/create_dup_mis_form.h"
#include "features/travel/create_dup_select_list.h"
#include "features/travel/dup_detail_form.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/dup_order_list.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_instance.h"
#include "fixtures/sample_screens.h"
#include "fixtures/scene_city_writers.h"
#include "fuzz/net_fuzz_world.h"
#include "graphics/pic_db.h"
#include "gui/base/gr_basic.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/component.h"
#include "gui/components/panel.h"
#include "gui/forms/form.h"
#include "gui/input/input_device.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "text/draw_font.h"
#include "world/world_players.h"

namespace {

constexpr uint32_t kOwnId = 1000;
constexpr uint32_t kBenId = 1001;
constexpr uint16_t kTown = 200;
constexpr size_t kMostRows = 255;  // what an 8-bit count names

// The four windows as made, kept aside: every input starts from windows
// that read as these. Making the windows again for every input was a tenth
// of its time.
struct TWindows {
  std::unique_ptr<TDupMisForm> instance;
  std::unique_ptr<TCreateDupMisForm> create;
  std::unique_ptr<TEnterDupMsgForm> prompt;
  std::unique_ptr<TDupDetailForm> detail;

  void Make() {
    instance = std::make_unique<TDupMisForm>();
    create = std::make_unique<TCreateDupMisForm>();
    prompt = std::make_unique<TEnterDupMsgForm>();
    detail = std::make_unique<TDupDetailForm>();
  }
  void Drop() {
    detail.reset();
    prompt.reset();
    create.reset();
    instance.reset();
  }
};

// The classes of a control that hold what an input may change.
enum TControlKind : uint16_t {
  kComponent = 1,
  kForm = 2,
  kFixedButton = 4,
  kPanel = 8,
  kSelectText = 16,
  kOrderList = 32,
  kCreateList = 64,
  kMemo = 128,
  kScrollButton = 256,
};

uint16_t KindsOf(const TFq_GrBasic& c) {
  return (dynamic_cast<const TFq_Component*>(&c) ? kComponent : 0) |
         (dynamic_cast<const TFq_Form*>(&c) ? kForm : 0) |
         (dynamic_cast<const TFq_FixedButton*>(&c) ? kFixedButton : 0) |
         (dynamic_cast<const TFq_panel*>(&c) ? kPanel : 0) |
         (dynamic_cast<const TFq_SelectText*>(&c) ? kSelectText : 0) |
         (dynamic_cast<const TDupOrderList*>(&c) ? kOrderList : 0) |
         (dynamic_cast<const TCreateDupSelectList*>(&c) ? kCreateList : 0) |
         (dynamic_cast<const TFq_Memo*>(&c) ? kMemo : 0) |
         (dynamic_cast<const TFq_ScrollButton*>(&c) ? kScrollButton : 0);
}

// A control and the same control of the window as made, with the classes
// it is of found once: asking them of every control for every input was a
// fifth of its time.
struct TControlPair {
  TFq_GrBasic* to = nullptr;
  const TFq_GrBasic* from = nullptr;
  uint16_t kinds = 0;
  std::vector<TControlPair> children;
};

TControlPair PairControls(TFq_GrBasic& to, const TFq_GrBasic& from) {
  TControlPair pair{&to, &from, KindsOf(to), {}};
  if (pair.kinds != KindsOf(from) || to.Children.size() != from.Children.size()) __builtin_trap();
  for (size_t i = 0; i < to.Children.size(); ++i)
    pair.children.push_back(PairControls(*to.Children[i], *from.Children[i]));
  return pair;
}

// What a control holds that an input may change, set back from the same
// control of a window as made. The controls are those the window made, in
// the same order: no window adds or removes one after its making.
void ResetControl(const TControlPair& pair) {
  TFq_GrBasic& to = *pair.to;
  const TFq_GrBasic& from = *pair.from;
  to.Visible = from.Visible;
  to.Focused = from.Focused;
  to.Grabbed = from.Grabbed;
  to.Left = from.Left;
  to.Top = from.Top;
  to.Width = from.Width;
  to.Height = from.Height;
  to.Color = from.Color;
  to.ShadowColor = from.ShadowColor;
  to.SrcX = from.SrcX;
  to.SrcY = from.SrcY;
  to.SrcW = from.SrcW;
  to.SrcH = from.SrcH;
  to.CaptionX = from.CaptionX;
  to.CaptionY = from.CaptionY;
  to.Caption = from.Caption;
  to.PictureName = from.PictureName;
  to.PictureIndex = from.PictureIndex;
  to.ShowHint = from.ShowHint;
  to.Hint = from.Hint;
  to.Tag = from.Tag;
  to.UseSrcRect = from.UseSrcRect;
  to.Hovered = from.Hovered;
  if ((pair.kinds & kComponent) != 0) {
    auto* c = static_cast<TFq_Component*>(&to);
    const auto& f = static_cast<const TFq_Component&>(from);
    c->Enabled = f.Enabled;
    c->Focusable = f.Focusable;
  }
  if ((pair.kinds & kForm) != 0) {
    auto* w = static_cast<TFq_Form*>(&to);
    const auto& f = static_cast<const TFq_Form&>(from);
    w->GrabX = f.GrabX;
    w->GrabY = f.GrabY;
    w->Docked = f.Docked;
  }
  if ((pair.kinds & kFixedButton) != 0) {
    auto* b = static_cast<TFq_FixedButton*>(&to);
    const auto& f = static_cast<const TFq_FixedButton&>(from);
    b->Look = f.Look;
    b->PressedInside = f.PressedInside;
    b->ToggleDown = f.ToggleDown;
    b->IconIndex = f.IconIndex;
    b->IconDimmed = f.IconDimmed;
    b->StayDown = f.StayDown;
    b->Animating = f.Animating;
    b->Frame = f.Frame;
  }
  if ((pair.kinds & kPanel) != 0) {
    auto* p = static_cast<TFq_panel*>(&to);
    const auto& f = static_cast<const TFq_panel&>(from);
    p->IconH = f.IconH;
    p->IconW = f.IconW;
    p->IconX = f.IconX;
    p->IconY = f.IconY;
    p->Look = f.Look;
    p->IconIndex = f.IconIndex;
    p->SkinName = f.SkinName;
  }
  if ((pair.kinds & kSelectText) != 0) {
    auto* l = static_cast<TFq_SelectText*>(&to);
    const auto& f = static_cast<const TFq_SelectText&>(from);
    l->CurrentIndex = f.CurrentIndex;
    l->HoverRow = f.HoverRow;
    l->TopIndex = f.TopIndex;
    l->HoverRowShifted = f.HoverRowShifted;
    l->RowCount = f.RowCount;
    l->DragIndex = f.DragIndex;
    l->Lines = f.Lines;
    l->LineTags = f.LineTags;
    l->LineColors = f.LineColors;
    l->SelectedIndex = f.SelectedIndex;
    l->LineIcons = f.LineIcons;
    l->LineData = f.LineData;
  }
  if ((pair.kinds & kOrderList) != 0) {
    auto* q = static_cast<TDupOrderList*>(&to);
    const auto& f = static_cast<const TDupOrderList&>(from);
    q->Titles = f.Titles;
    q->Creators = f.Creators;
    q->Levels = f.Levels;
    q->Rooms = f.Rooms;
    q->Notes = f.Notes;
    q->Members = f.Members;
    q->EncodedRoom = f.EncodedRoom;
    q->Hovered = f.Hovered;
  }
  if ((pair.kinds & kCreateList) != 0) {
    auto* r = static_cast<TCreateDupSelectList*>(&to);
    const auto& f = static_cast<const TCreateDupSelectList&>(from);
    r->SceneIds = f.SceneIds;
    r->LevelTexts = f.LevelTexts;
    r->TimeTexts = f.TimeTexts;
    r->MaxPlayersTexts = f.MaxPlayersTexts;
    r->HourlyFlags = f.HourlyFlags;
    r->Descriptions = f.Descriptions;
  }
  if ((pair.kinds & kMemo) != 0) {
    auto* m = static_cast<TFq_Memo*>(&to);
    const auto& f = static_cast<const TFq_Memo&>(from);
    m->Text = f.Text;
    m->LineCount = f.LineCount;
    m->CurrentLine = f.CurrentLine;
    m->CurrentLineLength = f.CurrentLineLength;
    m->CaretCol = f.CaretCol;
    m->CaretRow = f.CaretRow;
    m->TopLine = f.TopLine;
    m->LeadPending = f.LeadPending;
    m->PendingChar = f.PendingChar;
    m->BlinkTime = f.BlinkTime;
    m->CaretOn = f.CaretOn;
    m->EmoteTick = f.EmoteTick;
    m->EmoteFrame = f.EmoteFrame;
  }
  if ((pair.kinds & kScrollButton) != 0) {
    auto* b = static_cast<TFq_ScrollButton*>(&to);
    const auto& f = static_cast<const TFq_ScrollButton&>(from);
    b->ThumbOffset = f.ThumbOffset;
    b->PressThumbOffset = f.PressThumbOffset;
    b->Total = f.Total;
    b->PageSize = f.PageSize;
    b->Position = f.Position;
    b->MaxThumbOffset = f.MaxThumbOffset;
    b->ThumbLength = f.ThumbLength;
    b->Dragging = f.Dragging;
    b->RepeatPageDown = f.RepeatPageDown;
    b->RepeatPageUp = f.RepeatPageUp;
    b->RepeatTime = f.RepeatTime;
    b->ThumbLook = f.ThumbLook;
  }
  if (to.Children.size() != pair.children.size()) __builtin_trap();
  for (size_t i = 0; i < to.Children.size(); ++i) {
    if (to.Children[i] != pair.children[i].to) __builtin_trap();
    ResetControl(pair.children[i]);
  }
}

// The four windows' controls paired with those of the windows as made.
struct TWindowPairs {
  TControlPair instance, create, prompt, detail;
};

TWindowPairs PairWindows(TWindows& to, const TWindows& from) {
  return {PairControls(*to.instance, *from.instance), PairControls(*to.create, *from.create),
          PairControls(*to.prompt, *from.prompt), PairControls(*to.detail, *from.detail)};
}

void ResetWindows(TWindows& to, const TWindows& from, const TWindowPairs& pairs) {
  TDupMisForm& i = *to.instance;
  const TDupMisForm& fi = *from.instance;
  ResetControl(pairs.instance);
  i.RoomStatus = fi.RoomStatus;
  i.QueuePage = fi.QueuePage;
  i.QueuePageCount = fi.QueuePageCount;
  i.MemberPage = fi.MemberPage;
  i.MemberPageCount = fi.MemberPageCount;
  i.MemberIds = fi.MemberIds;
  i.StartCount = fi.StartCount;
  i.KickTarget = fi.KickTarget;
  i.Page = fi.Page;
  i.AskOnShow = fi.AskOnShow;
  i.HiddenInstances = fi.HiddenInstances;
  i.LastMinuteTick = fi.LastMinuteTick;
  // Made when first drawn: none is, in a window as made.
  for (auto& portrait : i.Portraits)
    portrait.reset();
  i.PortraitInUse = fi.PortraitInUse;
  i.HoverLines = fi.HoverLines;

  TCreateDupMisForm& c = *to.create;
  const TCreateDupMisForm& fc = *from.create;
  ResetControl(pairs.create);
  c.SelectedRow = fc.SelectedRow;
  c.ListsBuilt = fc.ListsBuilt;
  c.RequestText = fc.RequestText;
  c.Page = fc.Page;
  c.PageCount = fc.PageCount;
  c.DoneMarks = fc.DoneMarks;
  c.ShownRowSource = fc.ShownRowSource;
  c.NumPicture = fc.NumPicture;
  c.StartDupPicture = fc.StartDupPicture;
  c.CheckPicture = fc.CheckPicture;

  ResetControl(pairs.prompt);

  TDupDetailForm& d = *to.detail;
  const TDupDetailForm& fd = *from.detail;
  ResetControl(pairs.detail);
  d.Room = fd.Room;
  d.MemberCount = fd.MemberCount;
  d.Title = fd.Title;
  d.Description = fd.Description;
  d.LevelText = fd.LevelText;
  d.MaxPlayersText = fd.MaxPlayersText;
  d.TimeText = fd.TimeText;
}

struct InstanceFuzzWorld : NetFuzzWorld {
  platform::NullDisplay display;
  TFSceneData scenes;
  TFMark marks;
  TFNpc npcs;
  TDupMisManage dupMis;
  TTalkMsgForm chat;
  TFq_TalkMsgFormPlus timed;
  TFq_TalkMsgFormPlus question;
  TFq_HInputDevice device;
  TWindows asMade;  // never shown nor reached by an input
  TWindows windows;
  TWindowPairs pairs;
  TDupMisForm* instance = nullptr;
  TCreateDupMisForm* create = nullptr;
  TEnterDupMsgForm* prompt = nullptr;
  TDupDetailForm* detail = nullptr;
  std::string body;

  InstanceFuzzWorld() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    // Of the screen pictures the windows draw with the shared controls alone.
    fixtures::WriteSampleControlPictures(dir.Path());
    fixtures::WriteSampleInstancePictures(dir.Path());
    fixtures::WriteSampleFonts(dir.Path());
    platform::ForgetDirectoryCache();
    PicDB = new TFq_CachePicDB;
    PicDB->SetSurfaceBudget(&display, 1'638'400);
    PicDB->SetDXDraw(&display);
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    ExeDir = platform::InstallRoot();
    PicDB->SkinFolder1 = ExeDir + "menu\\skins\\default\\";
    PicDB->SkinFolder2 = ExeDir + "menu\\skins\\white\\";
    DrawFont = new TDrawFont(dir.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);

    tables::ListNoticeSink notices;
    DupMisList = &dupMis;
    scenes.ReadBytes(fixtures::SampleSceneTable().Write(), {}, notices);
    SceneTable = &scenes;
    marks.LoadFromBytes(fixtures::SampleMarkTable().Write(), {}, notices);
    MarkTable = &marks;
    npcs.LoadFromBytes(fixtures::SampleNpcTable().Write(), {}, notices);
    NpcTable = &npcs;

    Player().CharId = kOwnId;
    Player().Name = "Ann";
    Player().SceneNumber = kTown;
    WHumManage = new TWHumManage();
    auto& ben = WorldPlayers[size_t(WHumManage->FindWorldSlot(kBenId))];
    ben = std::make_unique<TWorldPlayer>();
    ben->Id = kBenId;
    ben->Name = "Ben";

    TalkMsgForm = &chat;
    TimedMsgBox = &timed;
    MsgBox = &question;
    InputDevice = &device;
    ctrl.InWorld = 1;

    FrameTime = kStartTime;
    asMade.Make();
    asMade.instance->Reset();
    windows.Make();
    pairs = PairWindows(windows, asMade);
    instance = windows.instance.get();
    create = windows.create.get();
    prompt = windows.prompt.get();
    detail = windows.detail.get();
  }
  ~InstanceFuzzWorld() {
    DropWindows();
    InputDevice = nullptr;
    MsgBox = nullptr;
    TimedMsgBox = nullptr;
    TalkMsgForm = nullptr;
    delete WHumManage;
    WHumManage = nullptr;
    FreeWorldPlayers();
    NpcTable = nullptr;
    MarkTable = nullptr;
    SceneTable = nullptr;
    DupMisList = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
  }

  static constexpr uint32_t kStartTime = 5'000'000;

  // Each input starts from windows as made (as the world entry resets
  // them) and a player outside any room, so an input replays as it ran.
  void Start() {
    Reset();
    Player().DupState = 0;
    Player().DupRoom = 0;
    Player().SceneNumber = kTown;
    Player().BattleRole = 0;
    Player().TeamLeaderId = 0;
    FrameTime = kStartTime;
    ResetWindows(windows, asMade, pairs);
    device.FStopObject = nullptr;
    device.DragObject = nullptr;
    device.FFocusedObject = nullptr;
    DupMisForm = instance;
    CreateDupMisForm = create;
    EnterDupMsgForm = prompt;
    DupDetailForm = detail;
  }
#ifndef CLIENT_FUZZ_ENGINE
  // The replay build's check of the setting back, independent of the list
  // of what it sets: the windows set back and windows made anew, each shown
  // and drawn alone, give the same pixels.
  void CheckSetBack() {
    ResetWindows(windows, asMade, pairs);
    FrameTime = kStartTime;
    TWindows fresh;
    fresh.Make();
    fresh.instance->Reset();
    const auto draw = [this](TWindows& w) {
      DupMisForm = w.instance.get();
      CreateDupMisForm = w.create.get();
      EnterDupMsgForm = w.prompt.get();
      DupDetailForm = w.detail.get();
      const size_t screen = size_t(ScreenWidth) * size_t(ScreenHeight);
      std::vector<uint16_t> pixels;
      TFq_Form* const shown[] = {w.instance.get(), w.create.get(), w.prompt.get(), w.detail.get()};
      for (TFq_Form* window : shown) {
        std::fill(FrameBuffer, FrameBuffer + screen, uint16_t(0));
        device.FStopObject = device.DragObject = device.FFocusedObject = nullptr;
        const bool visible = window->Visible;
        window->Visible = true;
        window->PaintTree(device);
        window->Visible = visible;
        pixels.insert(pixels.end(), FrameBuffer, FrameBuffer + screen);
      }
      return pixels;
    };
    if (draw(windows) != draw(fresh)) __builtin_trap();
    fresh.Drop();
    ResetWindows(windows, asMade, pairs);
    Start();
  }
#endif

  void DropWindows() {
    DupDetailForm = nullptr;
    EnterDupMsgForm = nullptr;
    CreateDupMisForm = nullptr;
    DupMisForm = nullptr;
    windows.Drop();
    asMade.Drop();
  }

  // The windows an input's operations asked to draw, drawn once at its end,
  // each as the frame draws it: only while shown. Drawing is most of an
  // input's time, and a run of operations asks for the same windows again
  // and again.
  bool paintInstance = false;
  bool paintCreate = false;
  bool paintDetail = false;
  void PaintAsked() {
    if (paintInstance) instance->PaintTree(device);
    if (paintCreate) create->PaintTree(device);
    if (paintDetail) detail->PaintTree(device);
    paintInstance = paintCreate = paintDetail = false;
  }

  void Dispatch(std::string_view fromMinor) {
    body.assign(1, char(85));
    body.append(fromMinor);
    connect.DispatchBody(body);
  }

  // A room map number the op's argument names.
  uint16_t RoomOf(uint8_t arg) const {
    switch (arg % 4) {
      case 0:
        return kTown;
      case 1:
        return instance->RoomStatus.Room;
      case 2:
        return uint16_t(fixtures::SampleInstances::kFirstRoom + arg);
      default:
        return detail->Room;
    }
  }

  void Operate(uint8_t op, uint8_t arg) {
    TDupMisForm& w = *instance;
    const int32_t n = int32_t(arg) - 2;  // -2..13: rows and slots out of range too
    switch (op) {
      case 0:
        if (arg & 1)
          w.PrevQueuePage();
        else
          w.NextQueuePage();
        break;
      case 1:
        if (arg & 1)
          w.PrevMemberPage();
        else
          w.NextMemberPage();
        break;
      case 2:
        w.SelectPage(arg % 5);
        break;
      case 3:
        w.QueueList->Hovered = (arg & 1) != 0;
        w.QueueList->HoverRow = int32_t(arg >> 1) - 1;
        paintInstance = true;
        break;
      case 4:
        w.DrawRoomTimer(arg * 40, arg * 30);
        break;
      case 5:
        FrameTime += (uint32_t(arg) + 1) * 15'000;
        w.TickMinute();
        break;
      case 6:
        if (arg & 1)
          create->Show();
        else
          create->Hide();
        break;
      case 7:
        if (arg & 1)
          create->PrevPage();
        else
          create->NextPage();
        break;
      case 8:
        create->SelectRow(n);
        paintCreate = true;
        break;
      case 9: {
        static const char* const kNotes[] = {"", "Come along", "  trimmed  ",
                                             "A note longer than the prompt allows"};
        create->OpenPrompt();
        prompt->Memo->Text = kNotes[arg % 4];
        if (arg & 4)
          prompt->Confirm();
        else
          prompt->Close();
        break;
      }
      case 10:
        if (arg & 1)
          detail->MemberList->ScrollDown();
        else
          detail->MemberList->ScrollUp();
        if (arg & 2) detail->JoinRoom();
        paintDetail = true;
        break;
      case 11:
        Player().DupState = uint8_t(arg % 3);
        Player().TeamLeaderId = arg >= 8 ? kBenId : 0;
        break;
      case 12:
        Player().SceneNumber = RoomOf(arg);
        Player().BattleRole = arg >= 8 ? 1 : 0;
        break;
      case 13:
        w.JoinRow(n);
        break;
      case 14:
        if (arg % 4 == 0)
          w.Show();
        else if (arg % 4 == 1)
          w.Hide();
        else if (arg % 4 == 2)
          w.Reset();
        else
          w.OpenFromGroup();
        break;
      default:
        w.AskKick(n);
        w.WhisperToSlot(n);
        break;
    }
  }
};

bool SameRoom(const TDupRoomStatus& a, const TDupRoomStatus& b) {
  for (size_t i = 0; i < a.Objectives.size(); ++i) {
    const TDupObjective &x = a.Objectives[i], &y = b.Objectives[i];
    if (x.Npc != y.Npc || x.Required != y.Required || x.Current != y.Current) return false;
  }
  return a.CreatorId == b.CreatorId && a.Room == b.Room && a.MemberCount == b.MemberCount &&
         a.Title == b.Title && a.Description == b.Description && a.LevelText == b.LevelText &&
         a.MaxPlayersText == b.MaxPlayersText && a.TimeText == b.TimeText &&
         a.BossNpc == b.BossNpc && a.BossDefeated == b.BossDefeated &&
         a.RemainingMinutes == b.RemainingMinutes && a.ClearPrefix == b.ClearPrefix;
}

// An objective (85/10 sub-codes 1 and 3) for a slot past the last.
bool ObjectiveOutOfRange(std::string_view fromMinor) {
  return fromMinor.size() >= 3 && fromMinor[0] == 10 && (fromMinor[1] == 1 || fromMinor[1] == 3) &&
         uint8_t(fromMinor[2]) > TDupMisForm::kLastObjective;
}

bool RoomOrNone(uint16_t room) {
  return room == 0 || (DupMisList && DupMisList->IsInstanceMap(room));
}

void CheckWindows(const InstanceFuzzWorld& world) {
  const TDupMisForm& w = *world.instance;
  const TDupOrderList& q = *w.QueueList;
  const size_t rows = size_t(q.Count());
  if (w.MemberIds.size() > kMostRows || rows > kMostRows || q.Lines.size() != rows ||
      q.Titles.size() != rows || q.Creators.size() != rows || q.Levels.size() != rows ||
      q.Rooms.size() != rows || q.Notes.size() != rows || q.Members.size() != rows)
    __builtin_trap();
  if (!RoomOrNone(w.RoomStatus.Room) || !RoomOrNone(world.detail->Room) ||
      w.Page < TDupMisForm::kInfoPage || w.Page > TDupMisForm::kQueuePage)
    __builtin_trap();
  const TDupDetailForm& d = *world.detail;
  if (d.MemberList->LineData.size() != d.MemberList->Lines.size()) __builtin_trap();

  const TCreateDupMisForm& c = *world.create;
  const int32_t full = c.FullList->Count();
  const TCreateDupSelectList& s = *c.ShownList;
  const size_t shown = size_t(s.Count());
  if (c.PageCount != std::max(1, (full + 9) / 10) || c.Page < 1 || c.Page > c.PageCount ||
      shown > size_t(TCreateDupMisForm::kRowsPerPage) || c.ShownRowSource.size() != shown ||
      s.SceneIds.size() != shown || s.LevelTexts.size() != shown || s.TimeTexts.size() != shown ||
      s.MaxPlayersTexts.size() != shown || s.HourlyFlags.size() != shown ||
      s.Descriptions.size() != shown || c.SelectedRow >= int32_t(shown) ||
      (!c.DoneMarks.empty() && c.DoneMarks.size() != size_t(full) + 1))
    __builtin_trap();
  for (const int32_t source : c.ShownRowSource)
    if (source < 0 || source >= full) __builtin_trap();
}

}  // namespace

// An input's work is bounded: past these its chunks and operations are
// ignored, so a long input costs no more than a short one and the engine
// tries many more of them.
constexpr int32_t kMostChunks = 32;
constexpr int32_t kMostOperations = 128;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InstanceFuzzWorld world;
  world.Start();
  int32_t chunks = 0;
  int32_t operations = 0;
  ForEachChunk(data, size, 2, [&](uint8_t mode, std::string_view bytes) {
    if (++chunks > kMostChunks) return;
    if (mode == 0) {
      if (ObjectiveOutOfRange(bytes)) {
        const TDupRoomStatus before = world.instance->RoomStatus;
        world.Dispatch(bytes);
        if (!SameRoom(before, world.instance->RoomStatus)) __builtin_trap();
      } else {
        world.Dispatch(bytes);
      }
    } else {
      for (const char c : bytes)
        if (++operations <= kMostOperations) world.Operate(uint8_t(c) & 0x0F, uint8_t(c) >> 4);
    }
    CheckWindows(world);
  });
  world.PaintAsked();
  CheckWindows(world);
#ifndef CLIENT_FUZZ_ENGINE
  world.CheckSetBack();
#endif
  return 0;
}
