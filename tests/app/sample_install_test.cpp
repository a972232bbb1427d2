// The sample installation written once: a later start only adds what an
// older sample lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/sample_install.h"
#include "data/dup_mis_manage.h"
#include "data/item_layout.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "data/talk_table.h"
#include "features/events/event_manage.h"
#include "fixtures/demo_maps.h"
#include "fixtures/event_writers.h"
#include "fixtures/fight_scene_writers.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/map_writers.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/partner_writers.h"
#include "fixtures/sample_instance.h"
#include "fixtures/sample_maps.h"
#include "fixtures/scene_city_writers.h"
#include "fixtures/swm_writers.h"
#include "fixtures/table_writers.h"
#include "fixtures/weather_writers.h"
#include "platform/files.h"
#include "sound/archive.h"
#include "tests/support/sample/sample_copy.h"

namespace {

TEST(SampleInstall, AFirstStartIntoANewFolderWritesTheAnnouncementPage) {
  const fixtures::TempDir dir;
  const std::filesystem::path root = std::filesystem::path(dir.Path()) / "sample-install";
  WriteSampleInstallation(root.string());
  std::ifstream page(root / "index1.html");
  const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Welcome"), std::string::npos);
}

// A start finds the sample the same program wrote by its stamp and writes
// nothing; another program's sample, or one without its start options, is
// brought up to date as before.
TEST(SampleInstall, TheProgramThatStampedASampleWritesNothingAtTheNextStart) {
  namespace fs = std::filesystem;
  const fixtures::TempDir dir;
  const fs::path root = fs::path(dir.Path()) / "sample-install";
  ASSERT_TRUE(PrepareSampleInstallation(root.string()));
  const std::string stamp = SampleStampOfThisProgram();
  ASSERT_FALSE(stamp.empty());
  const auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read(root / ".sample-stamp"), stamp + "\n");
  const fs::path chips = root / "Data" / "Chip.dat";
  const std::string written = read(chips);
  std::ofstream(chips, std::ios::binary | std::ios::trunc) << "changed";
  ASSERT_TRUE(PrepareSampleInstallation(root.string()));
  EXPECT_EQ(read(chips), "changed");

  std::ofstream(root / ".sample-stamp", std::ios::binary | std::ios::trunc) << "build other\n";
  ASSERT_TRUE(PrepareSampleInstallation(root.string()));
  EXPECT_EQ(read(chips), written);
  EXPECT_EQ(read(root / ".sample-stamp"), stamp + "\n");

  fs::remove(root / "Sinfo.txt");
  std::ofstream(chips, std::ios::binary | std::ios::trunc) << "changed";
  ASSERT_TRUE(PrepareSampleInstallation(root.string()));
  EXPECT_TRUE(fs::exists(root / "Sinfo.txt"));
  EXPECT_EQ(read(chips), written);
}

TEST(SampleInstall, AnOlderSampleGetsTheBattleGroundMotionLoginAndActorFilesAndKeepsTheRest) {
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  const std::filesystem::path root(dir.Path());
  const std::filesystem::path data = root / "Data";
  ASSERT_TRUE(std::filesystem::exists(data / "Chip.dat"));
  ASSERT_TRUE(std::filesystem::exists(data / "Enter.dat"));
  ASSERT_TRUE(std::filesystem::exists(data / "SkillData.MBTM"));
  ASSERT_TRUE(std::filesystem::exists(root / "pic" / "LogPic1.jpg"));
  ASSERT_TRUE(std::filesystem::exists(root / "sound" / "BGM0013.wav"));
  ASSERT_TRUE(std::filesystem::exists(root / "sound" / "BGM0014.wav"));
  ASSERT_TRUE(std::filesystem::exists(root / "pic" / "images_3.Bmg"));
  // The battle turn's countdown tick, a command button and the countdown's
  // digits.
  const std::filesystem::path skin = root / "menu" / "skins" / "default";
  const std::filesystem::path turnFiles[] = {
      root / "sound" / "wav0145.wav", skin / "Btn_Battle_1_1.bmp", skin / "Num_YellowRed10_4.bmp"};
  for (const std::filesystem::path& file : turnFiles) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    std::filesystem::remove(file);
  }
  std::filesystem::remove(root / "pic" / "images_3.Bmg");
  std::filesystem::remove(data / "Chip.dat");
  std::filesystem::remove(data / "Enter.dat");
  std::filesystem::remove(data / "SkillData.MBTM");
  std::filesystem::remove(root / "pic" / "LogPic1.jpg");
  std::filesystem::remove(root / "sound" / "BGM0013.wav");
  std::filesystem::remove(root / "sound" / "BGM0014.wav");
  dir.Write("Data/Item.Dat", fixtures::Bytes{1, 2, 3});  // a file of the player's own
  WriteSampleInstallation(dir.Path());
  EXPECT_TRUE(std::filesystem::exists(data / "Chip.dat"));
  EXPECT_TRUE(std::filesystem::exists(data / "Enter.dat"));
  EXPECT_TRUE(std::filesystem::exists(data / "SkillData.MBTM"));
  EXPECT_TRUE(std::filesystem::exists(root / "pic" / "LogPic1.jpg"));
  EXPECT_TRUE(std::filesystem::exists(root / "sound" / "BGM0013.wav"));
  EXPECT_TRUE(std::filesystem::exists(root / "sound" / "BGM0014.wav"));
  EXPECT_TRUE(std::filesystem::exists(root / "pic" / "images_3.Bmg"));
  for (const std::filesystem::path& file : turnFiles)
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_EQ(std::filesystem::file_size(data / "Item.Dat"), 3u);
}

// An older sample's formula gave other maxima than the demo records carry:
// it is written again.
TEST(SampleInstall, AnOlderSampleGetsTheFormulaOfTheDemoRecords) {
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  fixtures::FormulaFileWriter older = fixtures::SampleFormula();
  older.U16(397, 100);  // its HP base
  dir.Write("Data/Formula.Dat", older.Write());
  WriteSampleInstallation(dir.Path());
  std::vector<uint8_t> held;
  ASSERT_TRUE(platform::ReadRealFile(
      (std::filesystem::path(dir.Path()) / "Data" / "Formula.Dat").string(), held));
  EXPECT_EQ(held, fixtures::SampleFormula().Write());
}

TEST(SampleInstall, AnOlderSampleKeepsALoginScreenOfItsOwn) {
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  dir.Write("pic/LogPic1.jpg", fixtures::Bytes{1, 2});
  dir.Write("sound/BGM0013.wav", fixtures::Bytes{1, 2, 3, 4});
  WriteSampleInstallation(dir.Path());
  const std::filesystem::path root(dir.Path());
  EXPECT_EQ(std::filesystem::file_size(root / "pic" / "LogPic1.jpg"), 2u);
  EXPECT_EQ(std::filesystem::file_size(root / "sound" / "BGM0013.wav"), 4u);
}

// The NPC talk scene as the client's own readers see it: an older sample
// gains it, the elder stands with his event farther than a near click
// reaches from the entry point, his talk and menu texts are there, and his
// menu holds three choices and two buttons.
TEST(SampleInstall, AnOlderSampleGetsTheNpcTalkSceneAndTheClientReadsIt) {
  using Scene = fixtures::NpcTalkScene;
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  ASSERT_TRUE(fixtures::EventArchiveListsScene(dir.Path(), Scene::kMap));
  fixtures::WriteSampleEventArchive(dir.Path(), {100, 12003}, fixtures::SampleSceneInfoRecords());
  ASSERT_FALSE(fixtures::EventArchiveListsScene(dir.Path(), Scene::kMap));
  const std::filesystem::path data = std::filesystem::path(dir.Path()) / "Data";
  for (const char* name : {"Npc.Dat", "Talk.Dat", "Ground.MMG"})
    std::filesystem::remove(data / name);
  WriteSampleInstallation(dir.Path());
  ASSERT_TRUE(fixtures::EventArchiveListsScene(dir.Path(), Scene::kMap));
  EXPECT_TRUE(std::filesystem::exists(data / "Ground.MMG"));

  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  TEventManage events;
  ASSERT_EQ(events.Archive.Open(), TEventArchive::OpenResult::Opened);
  events.LoadEventFile(std::to_string(Scene::kMap));
  ASSERT_EQ(events.Tables.RoleCount(), 1);
  const TRole& elder = events.Tables.Roles[Scene::kRole];
  EXPECT_EQ(elder.NpcId, Scene::kNpcId);
  EXPECT_GT(std::abs(elder.X - 420), 170);  // far from where characters enter
  ASSERT_EQ(elder.EventCount, 1);
  EXPECT_EQ(elder.ApproachWidth, 0);
  ASSERT_GE(events.Tables.Menus.size(), size_t(Scene::kMenu) + 1);
  const TSurface& menu = events.Tables.Menus[Scene::kMenu];
  EXPECT_EQ(menu.MenuKind, 0);
  ASSERT_EQ(menu.EntryCount, 5);
  for (uint8_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(menu.Entries[i].EntryKind, 3);
    EXPECT_EQ(menu.Entries[i].ContentKind, 1);
    EXPECT_EQ(menu.Entries[i].Value, Scene::kChoiceTalkIds[i - 1u]);
  }
  EXPECT_EQ(menu.Entries[4].EntryKind, 2);
  EXPECT_EQ(menu.Entries[5].EntryKind, 2);

  TFNpc npcs;
  npcs.LoadFromFile();
  EXPECT_EQ(npcs.GetName(Scene::kNpcId), "Elder");
  TFTalk talks;
  talks.LoadFromFile();
  for (uint16_t id : {Scene::kTalkId, Scene::kChoiceTalkIds[0], Scene::kChoiceTalkIds[1],
                      Scene::kChoiceTalkIds[2]})
    EXPECT_FALSE(talks.Text(talks.IndexOf(id)).empty()) << id;
  platform::SetInstallRoot("");
}

// The merchant's talk on the meadow (the inn of the partner demo): an older
// sample, whose meadow event file has him without an event, gets the file
// again.
TEST(SampleInstall, AnOlderSampleGetsTheMerchantsTalkOnTheMeadow) {
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  const size_t current = fixtures::MakeEventFile(fixtures::MapsMeadowEvents()).size();
  ASSERT_EQ(fixtures::EventArchiveSceneSize(dir.Path(), 100), current);
  fixtures::EventFile older = fixtures::MapsMeadowEvents();
  for (fixtures::EventNpcRecord& npc : older.Npcs)
    if (npc.Head.Label == "merchant") npc.Head.Events.clear();
  const fixtures::Bytes archive =
      fixtures::MakeEventArchive({{.SceneId = 100, .File = fixtures::MakeEventFile(older)}});
  dir.Write("Data/Eve.Emg", archive);
  ASSERT_NE(fixtures::EventArchiveSceneSize(dir.Path(), 100), current);
  WriteSampleInstallation(dir.Path());
  EXPECT_EQ(fixtures::EventArchiveSceneSize(dir.Path(), 100), current);
}

// The partners of the partners demo as the client's readers see them: an
// older sample, whose NPC table lacks them, gains their rows, their figures
// and the riding skill.
TEST(SampleInstall, AnOlderSampleGetsThePartnersTheirFiguresAndTheRidingSkill) {
  using Scene = fixtures::PartnerScene;
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  const std::filesystem::path root(dir.Path());
  fixtures::TableFileWriter older(tables::kNpcLayout);
  older.Add()
      .Str(tables::npc_field::Name, tables::npc_field::NameCapacity, "Guard")
      .U16(tables::npc_field::Id, 10'001);
  dir.Write("Data/Npc.Dat", older.Write());
  std::filesystem::remove(root / "Data" / "Skill.Dat");
  std::filesystem::remove(root / "jma" / "001.jma");
  WriteSampleInstallation(dir.Path());
  EXPECT_TRUE(std::filesystem::exists(root / "jma" / "001.jma"));

  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  TFNpc npcs;
  npcs.LoadFromFile();
  EXPECT_EQ(npcs.GetName(Scene::kFollowerId), "Mira");
  EXPECT_EQ(npcs.GetKind(Scene::kRidePetId), 9);  // a ride pet
  EXPECT_EQ(npcs.GetName(10'002), "Merchant");
  TFSkill skills;
  skills.LoadFromFile();
  EXPECT_NE(skills.GetKey(Scene::kRidingSkill), 0);
  platform::SetInstallRoot("");
}

// The inventory demo's items and pictures: an older sample, whose item
// table is the start of today's, gains the items added since, the status
// window's and the items' pictures and the gain sound; a gain sound of the
// player's own stays.
TEST(SampleInstall, AnOlderSampleGetsTheBagItemsTheirPicturesAndTheGainSound) {
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  const std::filesystem::path root(dir.Path());
  const std::filesystem::path window =
      root / "menu" / "skins" / "default" / "Form_RoleStatus_1_1.bmp";
  const std::filesystem::path sound = root / "sound" / "wav0152.wav";
  const fixtures::Bytes now = fixtures::SampleItemTable().Write();
  const size_t olderSize = 5 * size_t(tables::kItemLayout.RecordSize);  // header and four items
  ASSERT_GT(now.size(), olderSize);
  dir.Write("Data/Item.Dat", fixtures::Bytes(now.begin(), now.begin() + ptrdiff_t(olderSize)));
  const std::filesystem::path sword = root / "menu" / "skins" / "default" / "1011.bmp";
  std::filesystem::remove(window);
  std::filesystem::remove(sound);
  WriteSampleInstallation(dir.Path());
  EXPECT_TRUE(std::filesystem::exists(sword));
  // A sample from before the swords gains their pictures.
  std::filesystem::remove(sword);
  WriteSampleInstallation(dir.Path());
  EXPECT_TRUE(std::filesystem::exists(sword));
  // And one from before the hot-key bar gains the bar's pictures.
  const std::filesystem::path bar = root / "menu" / "skins" / "default" / "Form_HotKey_V.bmp";
  std::filesystem::remove(bar);
  WriteSampleInstallation(dir.Path());
  EXPECT_TRUE(std::filesystem::exists(bar));
  // And one from before the ground items gains the money and the sparkle.
  const std::filesystem::path money = root / "menu" / "skins" / "default" / "GdMoney5.bmp";
  std::filesystem::remove(money);
  WriteSampleInstallation(dir.Path());
  EXPECT_TRUE(std::filesystem::exists(money));
  EXPECT_TRUE(std::filesystem::exists(root / "menu" / "skins" / "default" / "blink.bmp"));
  std::ifstream in(root / "Data" / "Item.Dat", std::ios::binary);
  const fixtures::Bytes items((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
  EXPECT_EQ(items, now);
  EXPECT_TRUE(std::filesystem::exists(window));
  EXPECT_TRUE(std::filesystem::exists(root / "menu" / "skins" / "default" / "2101.bmp"));
  EXPECT_TRUE(std::filesystem::exists(sound));

  dir.Write("sound/wav0152.wav", fixtures::Bytes{1, 2});
  std::filesystem::remove(window);
  WriteSampleInstallation(dir.Path());
  EXPECT_TRUE(std::filesystem::exists(window));
  EXPECT_EQ(std::filesystem::file_size(sound), 2u);
}

// The swords in the hand: a sample whose item table differs from today's
// only in the swords' records gains today's and the weapon pictures; a
// table differing in any other record is the player's own and stays.
TEST(SampleInstall, AnOlderSampleGetsTheSwordsInTheHand) {
  namespace f = tables::item_field;
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  const std::filesystem::path root(dir.Path());
  const fixtures::Bytes now = fixtures::SampleItemTable().Write();
  const auto tableWith = [](size_t record, uint8_t position) {
    fixtures::TableFileWriter older = fixtures::SampleItemTable();
    older.At(record).U8(f::EquipPos, position).U16(f::LookWord3, 1000);
    return older.Write();
  };
  const auto heldTable = [&root] {
    std::ifstream in(root / "Data" / "Item.Dat", std::ios::binary);
    return fixtures::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  for (const size_t sword : {fixtures::kShortSwordRecord, fixtures::kKnightSwordRecord}) {
    SCOPED_TRACE(sword);
    dir.Write("Data/Item.Dat", tableWith(sword, 6));
    std::filesystem::remove(root / "jma" / "004w.jma");
    WriteSampleInstallation(dir.Path());
    EXPECT_EQ(heldTable(), now);
    EXPECT_TRUE(std::filesystem::exists(root / "jma" / "004w.jma"));
    EXPECT_TRUE(std::filesystem::exists(root / "jma" / "005w.jxa"));
  }
  // A sample from before items were added in the middle of the table.
  {
    const size_t size = tables::kItemLayout.RecordSize, cut = 6 * size;
    ASSERT_GT(now.size(), cut + size);
    fixtures::Bytes older(now.begin(), now.begin() + ptrdiff_t(cut));
    older.insert(older.end(), now.begin() + ptrdiff_t(cut + size), now.end());
    dir.Write("Data/Item.Dat", older);
    WriteSampleInstallation(dir.Path());
    EXPECT_EQ(heldTable(), now);
  }
  const fixtures::Bytes own = tableWith(2, 4);  // the cap worn elsewhere
  dir.Write("Data/Item.Dat", own);
  WriteSampleInstallation(dir.Path());
  EXPECT_EQ(heldTable(), own);
}

TEST(SampleInstall, AnOlderSampleGetsTheDressedRainMap) {
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  const std::filesystem::path root(dir.Path());
  // An older sample: no rain map, no scene elements, weather pictures or
  // tent.
  dir.Write("Data/SceneData.Dat", fixtures::SampleSceneTable().Write());
  dir.Write("Data/Ground.MMG", fixtures::MakeGroundArchive({}));
  for (const char* name : {"Data/Swm.dat", "pic/images_01.Bmg", "jma/009.jma", "jma/009_a01.jxa"})
    std::filesystem::remove(root / name);
  WriteSampleInstallation(dir.Path());
  for (const char* name : {"Data/Swm.dat", "pic/images_01.Bmg", "jma/009.jma", "jma/009_a01.jxa"})
    EXPECT_TRUE(std::filesystem::exists(root / name)) << name;

  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  const TWk_WmgData ground("Data\\Ground.MMG");
  EXPECT_TRUE(ground.Contains("150.Map"));
  EXPECT_TRUE(ground.Contains("100.Map"));
  const TWk_WmgData elements("Data\\Swm.dat");
  for (const fixtures::SwmRecord& r : fixtures::SampleSwmRecords())
    EXPECT_TRUE(elements.Contains(std::to_string(r.Number) + ".swm")) << r.Number;
  platform::SetInstallRoot("");

  std::ifstream in(root / "Data" / "SceneData.Dat", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  tables::ListNoticeSink notices;
  TFSceneData scenes;
  ASSERT_TRUE(scenes.ReadBytes(bytes, {}, notices));
  EXPECT_EQ(scenes.GetSceneType(fixtures::kRainMap), 1);
  EXPECT_EQ(scenes.RecordOf(fixtures::kRainMap).U8(tables::scene_field::EffectKind),
            fixtures::kEffectRain);
  EXPECT_EQ(scenes.GetSceneType(100), 1);
}

// The landed windows' pictures and the command bar's basic attack: an older
// sample, without the player menu's pictures, with small command buttons,
// the old web-shop button and a skill table without the attack, gains
// them all.
// An older sample's scene elements (the road and a stand-in 20300 only)
// give way to the battle field's buildings, and their pictures' pack is
// written.
TEST(SampleInstall, AnOlderSampleGetsTheBattleFieldsBuildings) {
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  fixtures::SwmRecord stale;
  stale.Number = 20300;
  stale.Pairs = {{3, 4}};
  dir.Write("Data/Swm.dat", fixtures::MakeSwmArchive({stale}));
  std::filesystem::remove(std::filesystem::path(dir.Path()) / "pic" / "images_d01.Bmg");
  WriteSampleInstallation(dir.Path());

  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  const TWk_WmgData elements("Data\\Swm.dat");
  for (const int32_t n : {20300, 20241, 20191, 21150, 23036, 13557, 20301})
    EXPECT_TRUE(elements.Contains(std::to_string(n) + ".swm")) << n;
  EXPECT_TRUE(
      std::filesystem::exists(std::filesystem::path(dir.Path()) / "pic" / "images_d01.Bmg"));
  platform::SetInstallRoot("");
}

// An older sample, whose scene table holds the Caverns alone and whose
// ground and event archives lack the cave, gains the instances, the cave
// under every instance scene and the instance windows' pictures.
TEST(SampleInstall, AnOlderSampleGetsTheInstancesAndTheirCave) {
  using Sample = fixtures::SampleInstances;
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  const std::filesystem::path root(dir.Path());
  fixtures::TableFileWriter older(tables::kSceneLayout);
  older.Add().U16(tables::scene_field::Id, 20'001).U8(tables::scene_field::InstanceMarker, 1);
  dir.Write("Data/SceneData.Dat", older.Write());
  dir.Write("Data/Ground.MMG", fixtures::MakeGroundArchive({}));
  fixtures::WriteSampleEventArchive(
      dir.Path(), {100, 12003}, fixtures::SampleSceneInfoRecords(),
      {{fixtures::NpcTalkScene::kMap, fixtures::MakeEventFile(fixtures::NpcTalkSceneEvents())},
       {fixtures::MapsScene::kOldTown, fixtures::MakeEventFile(fixtures::OldTownEvents())},
       {fixtures::MapsScene::kWorld, fixtures::MakeEventFile(fixtures::WorldSceneEvents())}});
  const std::filesystem::path form = root / "menu" / "skins" / "default" / "Form_CreateDupMis.bmp";
  std::filesystem::remove(form);
  WriteSampleInstallation(dir.Path());

  EXPECT_TRUE(std::filesystem::exists(form));
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  const TWk_WmgData ground("Data\\Ground.MMG");
  for (const Sample::Instance& i : Sample::kInstances) {
    EXPECT_TRUE(ground.Contains(std::to_string(i.Scene) + ".Map")) << i.Name;
    EXPECT_TRUE(fixtures::EventArchiveListsScene(dir.Path(), i.Scene)) << i.Name;
  }
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(platform::ReadRealFile((root / "Data" / "SceneData.Dat").string(), bytes));
  TDupMisManage instances;
  DupMisList = &instances;
  tables::ListNoticeSink notices;
  TFSceneData scenes;
  EXPECT_TRUE(scenes.ReadBytes(bytes, {}, notices));
  DupMisList = nullptr;
  EXPECT_EQ(instances.Count(), Sample::kInstances.size());
  platform::SetInstallRoot("");
}

TEST(SampleInstall, AnOlderSampleGetsTheWindowPicturesTheCommandLooksAndTheBasicAttack) {
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  const std::filesystem::path skin =
      std::filesystem::path(dir.Path()) / "menu" / "skins" / "default";
  const auto size = [&](const char* name) { return std::filesystem::file_size(skin / name); };
  const uintmax_t menu = size("Btn_RiPk.bmp"), command = size("Btn_Battle_1_1.bmp"),
                  web = size("Web01.bmp");
  std::filesystem::remove(skin / "Btn_RiPk.bmp");
  dir.Write("menu/skins/default/Btn_Battle_1_1.bmp", fixtures::MakeBmp(fixtures::Picture(38, 26)));
  dir.Write("menu/skins/default/Web01.bmp", fixtures::MakeBmp(fixtures::Picture(10, 10)));
  fixtures::TableFileWriter older = fixtures::SampleSkillTable();
  older.At(5).U16(tables::skill_field::Id, 1);
  dir.Write("Data/Skill.Dat", older.Write());
  WriteSampleInstallation(dir.Path());
  EXPECT_EQ(size("Btn_RiPk.bmp"), menu);
  EXPECT_EQ(size("Btn_Battle_1_1.bmp"), command);
  EXPECT_EQ(size("Web01.bmp"), web);

  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  TFSkill skills;
  skills.LoadFromFile();
  EXPECT_NE(skills.GetKey(60021), 0);
  platform::SetInstallRoot("");
}

}  // namespace
