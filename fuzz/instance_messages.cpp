// The instance replies of major 85 with the windows in their world: the
// input is split into chunks (a mode byte, a length byte, that many bytes);
// mode 0 takes the bytes as a body of major 85 from the minor on, dispatched
// by the program's own registration and wiring; mode 1 reads each byte as a
// window operation (low four bits) and its argument (high four bits), so the
// state the replies leave is paged, selected, drawn (each window asked for
// once, at the end of the input) and acted upon. The
// world: the sample's scene, mark and NPC tables (twelve instances, rooms
// from 63001), the instance, creation, note and details windows, the local
// player (1000) with Ben (1001) in the world list, the chat log, a timed box
// and the pictures and fonts the windows draw with.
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
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/memo.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "text/draw_font.h"
#include "world/world_players.h"

namespace {

constexpr uint32_t kOwnId = 1000;
constexpr uint32_t kBenId = 1001;
constexpr uint16_t kTown = 200;
constexpr size_t kMostRows = 255;  // what an 8-bit count names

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
  std::unique_ptr<TDupMisForm> instance;
  std::unique_ptr<TCreateDupMisForm> create;
  std::unique_ptr<TEnterDupMsgForm> prompt;
  std::unique_ptr<TDupDetailForm> detail;
  std::string body;

  InstanceFuzzWorld() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    fixtures::WriteSampleScreenPictures(dir.Path());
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

  // Each input starts from new windows and a player outside any room, so
  // an input replays as it ran.
  void Start() {
    Reset();
    DropWindows();
    Player().DupState = 0;
    Player().DupRoom = 0;
    Player().SceneNumber = kTown;
    Player().BattleRole = 0;
    Player().TeamLeaderId = 0;
    FrameTime = 5'000'000;
    instance = std::make_unique<TDupMisForm>();
    create = std::make_unique<TCreateDupMisForm>();
    prompt = std::make_unique<TEnterDupMsgForm>();
    detail = std::make_unique<TDupDetailForm>();
    DupMisForm = instance.get();
    CreateDupMisForm = create.get();
    EnterDupMsgForm = prompt.get();
    DupDetailForm = detail.get();
    instance->Reset();
  }
  void DropWindows() {
    DupDetailForm = nullptr;
    EnterDupMsgForm = nullptr;
    CreateDupMisForm = nullptr;
    DupMisForm = nullptr;
    detail.reset();
    prompt.reset();
    create.reset();
    instance.reset();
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
  return 0;
}
