/*
 * Sets up and tears down a battle of 100 fighters that draws into memory, for benchmarks to share.
 * The constructor points the process-wide globals at this object's members, so only one battle may
 * exist at a time and it must stay where it is. Pictures, and if wanted the animated bodies and
 * the layered ground, go into its picture store, and OpenField then creates the field and places
 * the fighters. The destructor closes the field first, while everything else is still installed,
 * and then clears the globals.
 */
#include "bench/battle/hundred_fighters.h"

#include <string>
#include <utility>
#include <vector>

#include "actors/role_show.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "bench/actors/bench_figure.h"
#include "data/npc_layout.h"
#include "data/table_file.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/jma_writers.h"
#include "fixtures/jpeg_writers.h"
#include "fixtures/table_writers.h"
#include "net/queues.h"
#include "platform/display_globals.h"
#include "platform/files.h"

HundredFighterBattle::HundredFighterBattle() {
  platform::SetClock(&clock);
  platform::SetRng(&rng);
  // Has to come before SetBuffer, which is handed the FrameBuffer.
  AllocateWorkBuffers();
  PicDB = &db;
  db.SetDXDraw(&display);
  db.SetBuffer(FrameBuffer);
  db.SetPixelBudget(62'914'560);
  SendQueue = new StringQueue();
  MouseInfo = &mouse;
  local.Id = 1;
  local.BattleRole = 1;
  LocalPlayer = &local;
  NewBattleGround(nullptr)->FCameraX = Pv_TBattleGround::kStartX;
  BattleGround->FCameraY = Pv_TBattleGround::kStartY;
}

HundredFighterBattle::~HundredFighterBattle() {
  CloseFightField();
  // Set only by AddBodiesAndGround, so a battle without bodies leaves the install root and the
  // role set alone.
  if (install_) {
    delete RoleShowSet("001");
    RoleShowSet("001") = nullptr;
    NpcTable = nullptr;
    BattleGroundLinks() = {};
    // The temporary folder is deleted with the members after this body, so the old root returns
    // first and cached listings of the folder are dropped.
    platform::SetInstallRoot(savedRoot_);
    platform::ForgetDirectoryCache();
  }
  FreeBattleGround();
  LocalPlayer = nullptr;
  MouseInfo = nullptr;
  delete SendQueue;
  SendQueue = nullptr;
  PicDB = nullptr;
  FreeWorkBuffers();
  platform::SetRng(nullptr);
  platform::SetClock(nullptr);
}

void HundredFighterBattle::AddPicture(const char* name, int32_t w, int32_t h) {
  db.AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, {180, 90, 40})), name, "", 0, true);
}

// Call it at most once per battle: a second call would save the temporary folder as the root to
// return to.
void HundredFighterBattle::AddBodiesAndGround() {
  install_ = std::make_unique<fixtures::TempDir>();
  // Entries 1..10 (pictures 1001..1010): 4 frames of 80 x 100 on a 100 x 130
  // canvas, about a sixth transparent, shared by every action.
  constexpr int kLooks = 10, kActions = 88, kFrames = 4;
  // One more than the looks, as entry 0 is a blank and looks count from 1.
  std::vector<fixtures::JmaEntry> entries(kLooks + 1);
  std::vector<fixtures::JxaRecord> records(kLooks + 1);
  entries[0].Name = "";
  uint32_t seed = 4242;
  for (int look = 1; look <= kLooks; ++look) {
    fixtures::JmaEntry& e = entries[size_t(look)];
    for (int a = 0; a < kActions; ++a) {
      records[size_t(look)].Counts[size_t(a)] = kFrames;
      for (int n = 0; n < kFrames; ++n) {
        // Only action 0 carries pixels. The other 87 actions point back to its frame n through
        // SameBlockAs, which works because those four frames are pushed first and so have indices
        // 0 to 3.
        if (a == 0) {
          e.Frames.push_back(BenchNoiseFrame(100, 130, 80, 100, seed));
          continue;
        }
        fixtures::JmaFrame f;
        f.CanvasWidth = 100;
        f.CanvasHeight = 130;
        f.PictureX = 10;
        f.PictureY = 20;
        f.Width = 80;
        f.Height = 100;
        f.SameBlockAs = size_t(n);
        e.Frames.push_back(std::move(f));
      }
    }
    // Each look gets its own colours from the same formula. The byte casts wrap: colour 255 of
    // look 10 has red 455, stored as 199.
    for (int c = 0; c < 256; ++c)
      e.Palette.push_back({uint8_t(c + 20 * look), uint8_t(255 - c), uint8_t(c / 2 + 7 * look)});
    records[size_t(look)].Highest = kActions - 1;
  }
  // The files are written before the root moves to their folder, and the directory cache is
  // dropped before the role set is created by name.
  fixtures::WriteJmaSet(*install_, "001", entries, records);
  savedRoot_ = platform::InstallRoot();
  platform::SetInstallRoot(install_->Path());
  platform::ForgetDirectoryCache();
  RoleShowSet("001") = new Trole_show("001", true);

  namespace nf = tables::npc_field;
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  // Ten fighters share each look: slot 9 gets picture 1010 and slot 10 gets 1001.
  for (int32_t s = 1; s <= 100; ++s)
    npcs.Add().U16(nf::Id, uint16_t(s)).U16(14, uint16_t(1001 + s % kLooks));
  tables::ListNoticeSink notices;
  // Kept as a member because NpcTable is a plain pointer and the table must outlive this call.
  npcs_ = std::make_unique<TFNpc>();
  npcs_->LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = npcs_.get();

  // The ground as a battle on the map shows it: the far JPEG, the middle
  // and the near layer, the near one with a keyed band.
  fixtures::Picture nearLayer(800, 260, {200, 100, 90}), middle(1600, 400, {120, 60, 90});
  // The top quarter, 65 of 260 rows, is painted in the key colour so that drawing has pixels to
  // skip.
  for (int32_t y = 0; y < 65; ++y)
    for (int32_t x = 0; x < 800; ++x)
      nearLayer.At(x, y) = {0, 0, 0};
  db.AddPicture(fixtures::MakeBmp(nearLayer), "Near", "", 0, true);
  db.AddPicture(fixtures::MakeBmp(middle), "Middle", "", 0, true);
  db.AddJpgFromStream(fixtures::MakeJpeg(fixtures::TiledPicture(1024, 768)), "Far");
  BattleGroundLinks().Field = [] {
    TBattleFieldView field;
    field.Exists = true;
    return field;
  };
  Pv_TBattleGround& ground = *BattleGround;
  ground.FMusicStarted = 1;
  ground.FMode = 0;
  ground.SetLayer("Near", 1);
  ground.SetLayer("Middle", 2);
  ground.SetLayer("Far", 3);
  ground.FMiddleOffset = 400;
  ground.FMiddleTop = ground.FCameraY + 100;
  ground.FNearTop = 340;
}

// The field belongs to the process-wide battle state; the pointer kept here is not deleted, and
// the destructor frees it through CloseFightField.
void HundredFighterBattle::OpenField() {
  field = OpenFightField(0, 0, 0);
  for (int32_t s = 1; s <= 100; ++s) {
    TFightHum& f = *field->Fighter(s);
    f.CharId = uint32_t(s);
    f.Kind = s == 1 ? 1 : s <= 50 ? 4 : 3;
    f.FOwnerId = s <= 50 ? 1 : 0;
    f.FShown = 1;
    f.FSide = s <= 50 ? 1 : 2;
    // Columns run from 5 to 44 and rows from 5 to 94. A pair would repeat only after 360 slots, so
    // no two fighters share a cell: slot 1 is at (6, 6), slot 41 at (6, 46).
    f.FCellX = uint8_t(s % 40 + 5);
    f.FCellY = uint8_t(s % 90 + 5);
    f.ScreenX = 40 + (s % 10) * 70;
    f.ScreenY = 100 + (s / 10) * 45;
    f.StoreAttribute(25, 100);
    // Needs the cell set above, and the slot number fits a byte because it ends at 100.
    field->MarkFighterCells(uint8_t(s), f.FCellX, f.FCellY);
  }
  field->UsedSlotCount = 100;
}
