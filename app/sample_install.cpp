#include "app/sample_install.h"

#include <elf.h>
#include <link.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "data/item_layout.h"
#include "fixtures/building_writers.h"
#include "fixtures/cg_writers.h"
#include "fixtures/condition_writers.h"
#include "fixtures/cursor_writers.h"
#include "fixtures/demo_castle_war.h"
#include "fixtures/demo_house_edit.h"
#include "fixtures/demo_house_furniture.h"
#include "fixtures/demo_house_mail.h"
#include "fixtures/demo_house_services.h"
#include "fixtures/demo_house_storage.h"
#include "fixtures/demo_maps.h"
#include "fixtures/egg_writers.h"
#include "fixtures/event_writers.h"
#include "fixtures/feather_writers.h"
#include "fixtures/fight_scene_writers.h"
#include "fixtures/fixed_action_writers.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/forage_writers.h"
#include "fixtures/map_writers.h"
#include "fixtures/mission_writers.h"
#include "fixtures/motion_writers.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/officer_writers.h"
#include "fixtures/online_info_writers.h"
#include "fixtures/sample_actor_pictures.h"
#include "fixtures/sample_alliance.h"
#include "fixtures/sample_arrow_dance.h"
#include "fixtures/sample_auction.h"
#include "fixtures/sample_auto_battle_settings.h"
#include "fixtures/sample_auto_play.h"
#include "fixtures/sample_battle_panels.h"
#include "fixtures/sample_battle_weather.h"
#include "fixtures/sample_boating.h"
#include "fixtures/sample_boxing_pictures.h"
#include "fixtures/sample_buy_item_stall.h"
#include "fixtures/sample_career.h"
#include "fixtures/sample_cat_dog_pictures.h"
#include "fixtures/sample_cell_markers.h"
#include "fixtures/sample_city.h"
#include "fixtures/sample_city_cards.h"
#include "fixtures/sample_city_farms.h"
#include "fixtures/sample_city_services.h"
#include "fixtures/sample_city_windows.h"
#include "fixtures/sample_claw_pictures.h"
#include "fixtures/sample_clutch_sheep.h"
#include "fixtures/sample_compound.h"
#include "fixtures/sample_craft_sightsee.h"
#include "fixtures/sample_egg_prizes.h"
#include "fixtures/sample_equip_sets.h"
#include "fixtures/sample_event_code.h"
#include "fixtures/sample_exp_bonus.h"
#include "fixtures/sample_express.h"
#include "fixtures/sample_extra_bags.h"
#include "fixtures/sample_extra_packs.h"
#include "fixtures/sample_faces.h"
#include "fixtures/sample_figures.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_forge_window.h"
#include "fixtures/sample_forging.h"
#include "fixtures/sample_fort_editor.h"
#include "fixtures/sample_friends_page.h"
#include "fixtures/sample_gift.h"
#include "fixtures/sample_gobang_pictures.h"
#include "fixtures/sample_gps.h"
#include "fixtures/sample_guide.h"
#include "fixtures/sample_guild_emblem.h"
#include "fixtures/sample_guild_forms.h"
#include "fixtures/sample_guild_marriage.h"
#include "fixtures/sample_guild_pages.h"
#include "fixtures/sample_guild_window.h"
#include "fixtures/sample_house_pastimes.h"
#include "fixtures/sample_house_pieces.h"
#include "fixtures/sample_house_services.h"
#include "fixtures/sample_ice_cream_pictures.h"
#include "fixtures/sample_instance.h"
#include "fixtures/sample_item_services.h"
#include "fixtures/sample_item_stall.h"
#include "fixtures/sample_item_tools.h"
#include "fixtures/sample_jewel_pictures.h"
#include "fixtures/sample_join_war.h"
#include "fixtures/sample_line_up.h"
#include "fixtures/sample_luck_pictures.h"
#include "fixtures/sample_magnet.h"
#include "fixtures/sample_mail.h"
#include "fixtures/sample_mall_card.h"
#include "fixtures/sample_mall_count.h"
#include "fixtures/sample_mall_extras.h"
#include "fixtures/sample_mall_gift.h"
#include "fixtures/sample_mall_info_card.h"
#include "fixtures/sample_mall_preview.h"
#include "fixtures/sample_mall_window.h"
#include "fixtures/sample_map_frame.h"
#include "fixtures/sample_map_signs.h"
#include "fixtures/sample_maps.h"
#include "fixtures/sample_marriage.h"
#include "fixtures/sample_marriage_card.h"
#include "fixtures/sample_memory_game.h"
#include "fixtures/sample_minigame_pictures.h"
#include "fixtures/sample_missile_defence.h"
#include "fixtures/sample_module.h"
#include "fixtures/sample_money_menu.h"
#include "fixtures/sample_movies.h"
#include "fixtures/sample_news.h"
#include "fixtures/sample_notice_board.h"
#include "fixtures/sample_npc_services.h"
#include "fixtures/sample_obt_store.h"
#include "fixtures/sample_paid_game_pictures.h"
#include "fixtures/sample_partner_panels.h"
#include "fixtures/sample_partner_potential.h"
#include "fixtures/sample_partner_trade.h"
#include "fixtures/sample_pet_stall.h"
#include "fixtures/sample_pet_training.h"
#include "fixtures/sample_piggy.h"
#include "fixtures/sample_points_shop.h"
#include "fixtures/sample_prize_board.h"
#include "fixtures/sample_quiz.h"
#include "fixtures/sample_racing_car.h"
#include "fixtures/sample_scene_doors.h"
#include "fixtures/sample_scene_exp.h"
#include "fixtures/sample_score_pictures.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_service_panels.h"
#include "fixtures/sample_service_panels2.h"
#include "fixtures/sample_sheep_dream.h"
#include "fixtures/sample_siege_mercenary.h"
#include "fixtures/sample_skill_memory.h"
#include "fixtures/sample_skill_picker.h"
#include "fixtures/sample_skill_planners.h"
#include "fixtures/sample_skill_study.h"
#include "fixtures/sample_skill_tree.h"
#include "fixtures/sample_skill_window.h"
#include "fixtures/sample_skills_demo.h"
#include "fixtures/sample_slot_pictures.h"
#include "fixtures/sample_small_auto_windows.h"
#include "fixtures/sample_snow_pictures.h"
#include "fixtures/sample_social_frame.h"
#include "fixtures/sample_social_personal.h"
#include "fixtures/sample_soldier_orders.h"
#include "fixtures/sample_solo_game_pictures.h"
#include "fixtures/sample_stalls.h"
#include "fixtures/sample_star_sky.h"
#include "fixtures/sample_storage.h"
#include "fixtures/sample_throw_pictures.h"
#include "fixtures/sample_tool_windows.h"
#include "fixtures/sample_trade_lock.h"
#include "fixtures/sample_trade_window.h"
#include "fixtures/sample_travel_services.h"
#include "fixtures/sample_tree_chop.h"
#include "fixtures/sample_turn_card.h"
#include "fixtures/sample_utensil_stall.h"
#include "fixtures/sample_vehicle_windows.h"
#include "fixtures/sample_vehicles.h"
#include "fixtures/sample_water_man.h"
#include "fixtures/sample_water_pictures.h"
#include "fixtures/sample_waymark.h"
#include "fixtures/sample_world_map.h"
#include "fixtures/sample_world_war.h"
#include "fixtures/scene_city_writers.h"
#include "fixtures/server_ini_writer.h"
#include "fixtures/sound_writers.h"
#include "fixtures/strategic_map_writers.h"
#include "fixtures/table_writers.h"
#include "fixtures/weather_writers.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/settings.h"

namespace {

using fixtures::Picture;
using fixtures::Rgb;

constexpr Rgb kKey{0, 255, 0};  // pure green: transparent once decoded

Picture Background() {
  Picture p(800, 600);
  for (int32_t y = 0; y < p.Height; ++y)
    for (int32_t x = 0; x < p.Width; ++x)
      p.At(x, y) =
          Rgb{uint8_t(20 + y * 60 / 600), uint8_t(40 + y * 100 / 600), uint8_t(90 + x * 120 / 800)};
  return p;
}

Picture Orb(int32_t size, Rgb colour) {
  Picture p(size, size, Rgb{0, 255, 0});
  const double r = size / 2.0 - 1;
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x) {
      const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      // Few shades, so the picture also fits an 8-bit palette.
      const double shade = std::round((1.0 - 0.6 * d / r) * 16) / 16;
      p.At(x, y) =
          Rgb{uint8_t(colour.R * shade), uint8_t(colour.G * shade), uint8_t(colour.B * shade)};
    }
  return p;
}

Picture Panel(int32_t w, int32_t h, Rgb fill = Rgb{60, 50, 40}, Rgb edge = Rgb{200, 180, 120}) {
  Picture p(w, h, fill);
  for (int32_t x = 0; x < w; ++x)
    p.At(x, 0) = p.At(x, h - 1) = edge;
  for (int32_t y = 0; y < h; ++y)
    p.At(0, y) = p.At(w - 1, y) = edge;
  return p;
}

// The loading screen's background: a sky gradient with a band of hills.
Picture LoadingBackground(Rgb tint) {
  Picture p(800, 600);
  for (int32_t y = 0; y < p.Height; ++y)
    for (int32_t x = 0; x < p.Width; ++x) {
      const double hill = 420 + 40 * std::sin(x / 90.0) + 20 * std::sin(x / 23.0);
      if (y > hill) {
        p.At(x, y) = Rgb{uint8_t(30 + tint.R / 8), uint8_t(70 + (y - 420) / 4), 40};
      } else {
        p.At(x, y) = Rgb{uint8_t(tint.R * y / 600 + 20), uint8_t(tint.G * y / 600 + 30),
                         uint8_t(tint.B - tint.B * y / 1200)};
      }
    }
  return p;
}

// Four frames of a turning mark stacked top to bottom.
Picture LoadingAnimation() {
  constexpr int32_t kSide = 48;
  Picture p(kSide, kSide * 4, kKey);
  for (int32_t f = 0; f < 4; ++f) {
    const double angle = f * M_PI / 2;
    for (int32_t y = 0; y < kSide; ++y)
      for (int32_t x = 0; x < kSide; ++x) {
        const double dx = x - kSide / 2.0, dy = y - kSide / 2.0;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d > kSide / 2.0 - 2 || d < 10) continue;
        double a = std::atan2(dy, dx) - angle;
        while (a < 0)
          a += 2 * M_PI;
        if (a < M_PI / 2) p.At(x, f * kSide + y) = Rgb{250, 220, 120};
      }
  }
  return p;
}

// The web-shop button: three looks (normal, hover, pressed) stacked.
Picture WebButton() {
  constexpr int32_t kWidth = 120, kHeight = 45;
  Picture p(kWidth, kHeight * 3);
  const Rgb fills[3] = {{40, 90, 160}, {70, 130, 210}, {30, 60, 110}};
  for (int32_t look = 0; look < 3; ++look) {
    const Picture face = Panel(kWidth, kHeight, fills[look], Rgb{230, 230, 240});
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        p.At(x, look * kHeight + y) = face.Pixels[size_t(y * kWidth + x)];
    // Its words in the sample font, doubled, so the looks read as a button.
    constexpr std::string_view kWords = "Web shop";
    const int32_t left = (kWidth - (int32_t(kWords.size()) * 12 - 2)) / 2 + (look == 2 ? 1 : 0);
    const int32_t top = look * kHeight + (kHeight - 14) / 2 + (look == 2 ? 1 : 0);
    for (size_t i = 0; i < kWords.size(); ++i)
      for (int32_t row = 0; row < 7; ++row)
        for (int32_t col = 0; col < 5; ++col)
          if ((fixtures::SampleGlyphRow(kWords[i], row) >> (4 - col)) & 1)
            for (int32_t dy = 0; dy < 2; ++dy)
              for (int32_t dx = 0; dx < 2; ++dx)
                p.At(left + (int32_t(i) * 6 + col) * 2 + dx, top + row * 2 + dy) =
                    Rgb{250, 250, 250};
  }
  return p;
}

// Whether the file holds exactly these bytes.
bool FileHolds(const std::filesystem::path& path, const fixtures::Bytes& bytes) {
  std::vector<uint8_t> read;
  if (!platform::ReadRealFile(path.string(), read)) return false;
  const std::string held(read.begin(), read.end());
  return std::equal(held.begin(), held.end(), bytes.begin(), bytes.end(),
                    [](char a, uint8_t b) { return uint8_t(a) == b; });
}

void WriteFileTo(const std::filesystem::path& path, const fixtures::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The event archive: the sample scene (on the Meadow with its door to Old
// Town), the NPC talk scene, Old Town, the world-map scene and the
// instances' cave.
void WriteSampleEventFiles(const std::string& Folder) {
  std::vector<fixtures::SceneInfoRecord> sceneInfo = fixtures::SampleSceneInfoRecords();
  sceneInfo.push_back({fixtures::NpcTalkScene::kMap, 1, "Elder's Yard"});
  std::vector<fixtures::EventArchiveEntry> files{
      {100, fixtures::MakeEventFile(fixtures::MapsMeadowEvents())},
      {12003, fixtures::MakeEventFile(fixtures::SampleSceneEvents())},
      {fixtures::NpcTalkScene::kMap, fixtures::MakeEventFile(fixtures::NpcTalkSceneEvents())},
      {fixtures::MapsScene::kOldTown, fixtures::MakeEventFile(fixtures::OldTownEvents())},
      {fixtures::MapsScene::kWorld, fixtures::MakeEventFile(fixtures::WorldSceneEvents())}};
  for (fixtures::EventArchiveEntry& cave : fixtures::CaveEventEntries())
    files.push_back(std::move(cave));
  files.push_back(
      {fixtures::ExpBonusScene::kScene, fixtures::MakeEventFile(fixtures::ExpBonusEvents())});
  for (const uint16_t quiz : {fixtures::QuizSample::kQuizMap, fixtures::QuizSample::kZoneMap})
    files.push_back({quiz, fixtures::MakeEventFile(fixtures::QuizMapEvents())});
  files.push_back({fixtures::SampleCity::kMap, fixtures::MakeEventFile(fixtures::CityEvents())});
  // The prayer scene: the elder stands as its NPC 1, where the revival
  // light shows.
  sceneInfo.push_back({fixtures::kSamplePrayerScene, 1, "Prayer Hill"});
  files.push_back(
      {fixtures::kSamplePrayerScene, fixtures::MakeEventFile(fixtures::NpcTalkSceneEvents())});
  // The siege's first castle: the meadow again.
  sceneInfo.push_back({fixtures::kSampleSiegeScene, 1, "First Castle"});
  files.push_back(
      {fixtures::kSampleSiegeScene, fixtures::MakeEventFile(fixtures::MapsMeadowEvents())});
  // The fort editor's castle field: open ground, no NPC.
  sceneInfo.push_back({fixtures::kFortEditorScene, 1, "Castle Field"});
  files.push_back({fixtures::kFortEditorScene, fixtures::MakeEventFile(fixtures::EventFile{})});
  // The houses' events (the house template scene): none.
  files.push_back({fixtures::SampleHousePieces::kHouseEventScene,
                   fixtures::MakeEventFile(fixtures::EventFile{})});
  fixtures::WriteSampleEventArchive(Folder, {}, sceneInfo, files);
}

// An item table that is the start of the sample's own, in whole records,
// is an older sample's: the items added since are missing from it. So is
// one that differs from it only in the swords' records, written before the
// swords were held in the hand with a look of their own. Any other file is
// the player's own.
bool OlderSampleItemTable(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadRealFile(path.string(), bytes)) return false;
  const std::string held(bytes.begin(), bytes.end());
  const fixtures::Bytes now = fixtures::SampleItemTable().Write();
  const size_t record = tables::kItemLayout.RecordSize;
  if (held.empty() || held.size() > now.size() || held.size() % record != 0) return false;
  // Items are added anywhere in the table, so a record of an older sample
  // may stand further down today's.
  const std::string_view today(reinterpret_cast<const char*>(now.data()), now.size());
  std::set<std::string_view> records;
  for (size_t at = 0; at < today.size(); at += record)
    records.insert(today.substr(at, record));
  bool differs = false;
  for (size_t at = 0; at < held.size(); at += record) {
    const std::string_view one = std::string_view(held).substr(at, record);
    if (one == today.substr(at, record)) continue;
    differs = true;
    if (records.count(one)) continue;
    const size_t n = at / record;
    if (n != fixtures::kShortSwordRecord && n != fixtures::kKnightSwordRecord) return false;
  }
  return differs || held.size() < now.size();
}

// The item-gain sound: a short rising pair of tones.
void WriteSampleGainSound(const std::string& Folder) {
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(Folder) / "sound");
  std::vector<int16_t> samples = fixtures::SineSamples(1'800, 1, 660, 22'050, 6'000);
  const std::vector<int16_t> high = fixtures::SineSamples(2'400, 1, 990, 22'050, 6'000);
  samples.insert(samples.end(), high.begin(), high.end());
  const fixtures::Bytes wav = fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples));
  std::ofstream out(fs::path(Folder) / "sound" / "wav0152.wav", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
}

// Two festivals' start and end texts for the event switch's notices.
void WriteSampleFixedActions(const std::string& Folder) {
  fixtures::WriteFixedActionFile(
      Folder, fixtures::MakeFixedActionFile(
                  {{1, "The lantern festival has begun!", "The lantern festival is over."},
                   {2, "Double EXP until midnight!", "Double EXP has ended."}}));
}

// The agreement text is scrambled with the key the client reads it with.
uint8_t SampleAgreementKey() {
  return uint8_t(platform::ClientSettings().GetInt("agreement.key") & 0xFF);
}

}  // namespace

// The announcement page shown before the game starts.
void WriteSampleAnnouncement(const std::string& Folder) {
  const std::filesystem::path page = std::filesystem::path(Folder) / "index1.html";
  if (std::filesystem::exists(page)) return;
  // On a first start the folder is not there yet.
  std::filesystem::create_directories(Folder);
  std::ofstream out(page, std::ios::binary | std::ios::trunc);
  out << "<html><body><h1>Welcome to the sample world</h1>"
         "<p>The demo server plays Ben, the merchant and the elder.</p>"
         "<p>Click the ground to walk; Esc closes the topmost window.</p></body></html>\n";
}

void WriteSampleInstallation(const std::string& Folder) {
  namespace fs = std::filesystem;
  WriteSampleAnnouncement(Folder);
  if (fs::exists(fs::path(Folder) / "Sinfo.txt")) {
    // A sample written before the battle grounds and the skill motions came
    // cannot start without them.
    // Nor the walled battle scene, which came later.
    if (!FileHolds(fs::path(Folder) / "Data" / "Chip.dat",
                   fixtures::MakeChipFile(fixtures::SampleChipRecords())) ||
        !FileHolds(fs::path(Folder) / "Data" / "Enter.dat",
                   fixtures::MakeEnterFile(fixtures::SampleEnterRecords())))
      fixtures::WriteSampleFightSceneTables(Folder);
    // Nor the strike of a round without its hit, sound and reaction.
    if (!FileHolds(fs::path(Folder) / "Data" / "SkillData.MBTM", fixtures::SampleMotionFile()))
      fixtures::WriteSampleMotionFile(Folder);
    // Nor without the login screen's picture and music, or the battle
    // music (each written only when missing).
    fixtures::WriteSampleLoginScreen(Folder);
    fixtures::WriteSampleBattleMusic(Folder);
    fixtures::WriteSampleSceneMusic(Folder);
    fixtures::WriteSampleEffectSounds(Folder);
    // Nor the battle turn's command bar, round counter and countdown.
    fixtures::WriteSampleBattleTurnPictures(Folder);
    // Nor the battle panels' pictures (the partner panels, the mini panels
    // and the team heads).
    fixtures::WriteSampleBattlePanelPictures(Folder);
    // Nor the trade security lock's windows.
    fixtures::WriteSampleTradeLockPictures(Folder);
    // Nor the item trade window.
    fixtures::WriteSampleTradeWindowPictures(Folder);
    // Nor the partner trade window.
    fixtures::WriteSamplePartnerTradePictures(Folder);
    // Nor the partner stall windows.
    fixtures::WriteSamplePetStallPictures(Folder);
    // Nor the auction's windows.
    fixtures::WriteSampleAuctionPictures(Folder);
    // Nor the business menu and the drop-gold window.
    fixtures::WriteSampleMoneyMenuPictures(Folder);
    // Nor the social window's frame, tabs and emotion and action icons.
    fixtures::WriteSampleSocialFramePictures(Folder);
    // Nor the lover card, the divorce dialog and the wedding windows.
    fixtures::WriteSampleMarriageCardPictures(Folder);
    // Nor the collection book and the forum panels, nor the news source.
    fixtures::WriteSampleNewsPictures(Folder);
    // Nor the furniture stall windows.
    fixtures::WriteSampleUtensilStallPictures(Folder);
    // Nor the buyer's item stall window.
    fixtures::WriteSampleBuyItemStallPictures(Folder);
    // Nor the seller's item stall window.
    fixtures::WriteSampleItemStallPictures(Folder);
    // Nor the obtained-items store.
    fixtures::WriteSampleObtStorePictures(Folder);
    // Nor the forage window.
    fixtures::WriteSampleForagePictures(Folder);
    // Nor the points shop.
    fixtures::WriteSamplePointsShopPictures(Folder);
    // Nor the mall window's.
    fixtures::WriteSampleMallWindowPictures(Folder);
    // Nor the mall's quantity window.
    fixtures::WriteSampleMallCountPictures(Folder);
    // Nor the piggy bank's and the purse's.
    fixtures::WriteSamplePiggyPictures(Folder);
    // Nor the service panels'.
    fixtures::WriteSampleServicePanelPictures(Folder);
    // Nor the partner summon, cage, bottle and pet egg windows'.
    fixtures::WriteSamplePartnerPanelPictures(Folder);
    // Nor the compound window's. A sample from before the house's work
    // bench, computer and hourglass stood there has their items without the
    // pictures they stand with: its item table is the older sample's.
    if (!fs::exists(fs::path(Folder) / "menu" / "skins" / "default" /
                    (std::to_string(fixtures::kSamplePlacedHourglass) + ".bmp")))
      fixtures::WriteSampleItemTable(Folder);
    fixtures::WriteSampleCompoundPictures(Folder);
    fixtures::WriteSampleHouseServicePictures(Folder);
    // Nor the decor pieces' (an older item table lacks the wall and the
    // tea table).
    if (!fs::exists(fs::path(Folder) / "menu" / "skins" / "default" /
                    (std::to_string(fixtures::HouseEditScene::kWallPicture) + ".bmp")))
      fixtures::WriteSampleItemTable(Folder);
    fixtures::WriteSampleHouseEditPictures(Folder);
    // Nor the coverings' (an older item table lacks the carpet).
    if (!fs::exists(fs::path(Folder) / "menu" / "skins" / "default" /
                    (std::to_string(fixtures::HouseStorageScene::kCarpetPicture) + ".bmp")))
      fixtures::WriteSampleItemTable(Folder);
    fixtures::WriteSampleHouseStoragePictures(Folder);
    // Nor the extra bags' (an older item table lacks their items).
    if (!fs::exists(fs::path(Folder) / "menu" / "skins" / "default" /
                    (std::to_string(fixtures::kSampleToolKit) + ".bmp")))
      fixtures::WriteSampleItemTable(Folder);
    fixtures::WriteSampleExtraBagPictures(Folder);
    // Nor the event code window's.
    fixtures::WriteSampleEventCodePictures(Folder);
    // Nor the mail windows'.
    fixtures::WriteSampleMailPictures(Folder);
    // Nor the friends' pictures.
    fixtures::WriteSampleFriendsPagePictures(Folder);
    // Nor the guild pages'.
    fixtures::WriteSampleGuildPagePictures(Folder);
    // Nor the mall's preview panel.
    fixtures::WriteSampleMallPreviewPictures(Folder);
    // Nor the way mark and the direction buttons.
    fixtures::WriteSampleWaymarkPictures(Folder);
    // Nor the small map's signs and the mini map's frame.
    fixtures::WriteSampleMapSignPictures(Folder);
    // Nor the world map's and the magic map's.
    fixtures::WriteSampleWorldMapPictures(Folder);
    // Nor the guide book's pictures, backdrop and captions.
    fixtures::WriteSampleGuide(Folder);
    // Nor the GPS windows.
    fixtures::WriteSampleGpsPictures(Folder);
    // Nor the EXP-bonus map list and the spa list.
    fixtures::WriteSampleSceneExpFiles(Folder);
    // Nor the vehicle transport window and the vehicle case.
    fixtures::WriteSampleVehicleWindowPictures(Folder);
    // Nor the map frame's.
    fixtures::WriteSampleMapFramePictures(Folder);
    // Nor the mall's item cards and cart window.
    fixtures::WriteSampleMallCardPictures(Folder);
    // Nor the mall's gift window.
    fixtures::WriteSampleMallGiftPictures(Folder);
    // Nor the mall's info card and forge.
    fixtures::WriteSampleMallInfoCardPictures(Folder);
    // Nor the egg contents window's and the mall's game tiles.
    fixtures::WriteSampleMallEggPictures(Folder);
    // Nor the auto-battle settings window's pictures.
    fixtures::WriteSampleAutoBattleSettingsPictures(Folder);
    // Nor the skill picker's and the method window's pictures.
    fixtures::WriteSampleSkillPickerPictures(Folder);
    fixtures::WriteSampleSkillWindowPictures(Folder);
    fixtures::WriteSampleSkillMemoryPictures(Folder);
    fixtures::WriteSampleSkillTreePictures(Folder);
    fixtures::WriteSampleAutoPlayPictures(Folder);
    // Nor the skill teacher's study and skill tree windows, nor the skills
    // of the study windows and of the skills demo on the skill trees.
    fixtures::WriteSampleSkillStudyPictures(Folder);
    if (!FileHolds(fs::path(Folder) / "Data" / "SkMenu.Dat",
                   fixtures::SampleSkillMenuTable().Write()))
      fixtures::WriteSampleSceneCityTables(Folder);
    // Nor the skill-point planners' and the partner skill strip's.
    fixtures::WriteSampleSkillPlannerPictures(Folder);
    // Nor the city-war unit's order buttons.
    fixtures::WriteSampleSoldierOrderPictures(Folder);
    // Nor the return log's and the message-box look chooser's pictures.
    fixtures::WriteSampleSmallAutoWindowPictures(Folder);
    // Nor the personal and mini-game pages' and the blocked list's.
    fixtures::WriteSampleSocialPersonalPictures(Folder);
    // Nor the star sky's and the notebook's.
    fixtures::WriteSampleStarSkyPictures(Folder);
    // Nor the emblem editor's and the guild battle page's.
    fixtures::WriteSampleGuildEmblemPictures(Folder);
    // Nor the wedding application's and the partner list's.
    fixtures::WriteSampleMarriagePictures(Folder);
    // Nor the battle weather's drops, sparks and shimmer.
    fixtures::WriteSampleBattleWeatherPictures(Folder);
    // Nor the rankings' and the bank's.
    fixtures::WriteSampleNpcServicesPictures(Folder);
    // Nor the second service panels'.
    fixtures::WriteSampleServicePanel2Pictures(Folder);
    // Nor the item service windows'.
    fixtures::WriteSampleItemServicePictures(Folder);
    // Nor the item tool windows'.
    fixtures::WriteSampleItemToolPictures(Folder);
    // Nor the short sword's restore recipe.
    if (!FileHolds(fs::path(Folder) / "Data" / "Compound2.Dat",
                   fixtures::SampleCraftRecipes().Write()))
      fixtures::WriteSampleSceneCityTables(Folder);
    // Nor the pictures over the actors (bubbles, emoticons, marks, digits).
    fixtures::WriteSampleActorPictures(Folder, true);
    // Nor the markers of the mission conditions' targets.
    fixtures::WriteSampleConditionPictures(Folder);
    // Nor the battle grid's cell markers and planned-path pieces.
    fixtures::WriteSampleCellMarkerPictures(Folder);
    // Nor the mini-games' rules pages, lawn and egg machine.
    fixtures::WriteSampleMiniGamePictures(Folder);
    // Nor the egg machines' prize icons.
    fixtures::WriteSampleEggPrizePictures(Folder);
    // Nor the NPC talk scene: its map, its events, the elder and his texts.
    // The tables, the ground and the archive are written whole.
    if (!fixtures::EventArchiveListsScene(Folder, fixtures::NpcTalkScene::kMap)) {
      fixtures::WriteSampleNpcTable(Folder);
      fixtures::WriteSampleTalkTable(Folder);
      fixtures::WriteSampleGround(Folder);
      WriteSampleEventFiles(Folder);
    }
    // Nor Old Town and the Meadow's door to it, nor the world-map scene,
    // nor the GPS's and the world map's bag pictures.
    if (!fixtures::EventArchiveListsScene(Folder, fixtures::MapsScene::kOldTown) ||
        !fixtures::EventArchiveListsScene(Folder, fixtures::MapsScene::kWorld)) {
      fixtures::WriteSampleSceneCityTables(Folder);
      fixtures::WriteSampleSceneDoors(Folder);
      fixtures::WriteSampleGround(Folder);
      WriteSampleEventFiles(Folder);
    }
    fixtures::WriteSampleMapsPictures(Folder);
    // Nor the own city: its map, scene, events and buildings (the farms,
    // the air base and the mill among them).
    if (!fixtures::EventArchiveListsScene(Folder, fixtures::SampleCity::kMap) ||
        !FileHolds(fs::path(Folder) / "Data" / "Building.Dat",
                   fixtures::SampleBuildingTable().Write())) {
      fixtures::WriteSampleSceneCityTables(Folder);
      fixtures::WriteSampleGround(Folder);
      WriteSampleEventFiles(Folder);
    }
    fixtures::WriteSampleCityPictures(Folder);
    fixtures::WriteSampleCityWindowPictures(Folder);
    fixtures::WriteSampleCityServicePictures(Folder);
    fixtures::WriteSampleCityFarmPictures(Folder);
    // Nor the city cards' (an older item table lacks the cards).
    if (!fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "Form_CityCard.bmp"))
      fixtures::WriteSampleItemTable(Folder);
    fixtures::WriteSampleCityCardPictures(Folder);
    // Nor the strategic map's picture cache, block map and pictures.
    fixtures::WriteSampleStrategicMap(Folder);
    // Nor the instances: their scenes, the cave and its events, nor the
    // instance and stage windows' pictures.
    if (!fixtures::EventArchiveListsScene(Folder,
                                          fixtures::SampleInstances::kInstances.back().Scene)) {
      fixtures::WriteSampleSceneCityTables(Folder);
      fixtures::WriteSampleGround(Folder);
      WriteSampleEventFiles(Folder);
    }
    fixtures::WriteSampleInstancePictures(Folder);
    // Nor the trainer's camp: its scene, map, events, the trainer and his
    // texts.
    if (!fixtures::EventArchiveListsScene(Folder, fixtures::ExpBonusScene::kScene)) {
      fixtures::WriteSampleNpcTable(Folder);
      fixtures::WriteSampleSceneCityTables(Folder);
      fixtures::WriteSampleGround(Folder);
      WriteSampleEventFiles(Folder);
    }
    // Nor the merchant's talk on the Meadow (the inn of --demo-partner-inn).
    if (fixtures::EventArchiveSceneSize(Folder, 100) !=
        fixtures::MakeEventFile(fixtures::MapsMeadowEvents()).size())
      WriteSampleEventFiles(Folder);
    fixtures::WriteSampleTravelServicesPictures(Folder);
    fixtures::WriteSampleMallExtrasPictures(Folder);
    fixtures::WriteSampleModulePictures(Folder);
    fixtures::WriteSampleCraftSightSeePictures(Folder);
    fixtures::WriteSampleExpressPictures(Folder);
    // Nor the gift exchange window's.
    fixtures::WriteSampleGiftPictures(Folder);
    fixtures::WriteSampleMagnetPictures(Folder);
    fixtures::WriteSampleFeatherPictures(Folder);
    fixtures::WriteSampleOfficerFiles(Folder, SampleAgreementKey());
    fixtures::WriteSampleGuildMarriagePictures(Folder);
    // Nor the CG scene of the cut-scene demo and its background.
    if (!fs::exists(fs::path(Folder) / "Data" / "CGEve.cmg")) fixtures::WriteSampleCgFiles(Folder);
    // Nor the partners of the partners demo: their NPC rows and figures and
    // the riding skill.
    if (!FileHolds(fs::path(Folder) / "Data" / "Npc.Dat", fixtures::SampleNpcTable().Write())) {
      fixtures::WriteSampleNpcTable(Folder);
      fixtures::WriteSampleSkillTable(Folder);
      fixtures::WriteSampleFigureSets(Folder);
    }
    // Nor the inventory: the status window's and the bag items' pictures,
    // the item-gain sound (when missing) and the items of the bag.
    if (!fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "Form_RoleStatus_1_1.bmp")) {
      fixtures::WriteSampleScreenPictures(Folder);
      if (!fs::exists(fs::path(Folder) / "sound" / "wav0152.wav")) WriteSampleGainSound(Folder);
    }
    // Nor the swords of the equipment demo and their pictures, nor the
    // swords in the figures' hands.
    if (!fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "1011.bmp"))
      fixtures::WriteSampleScreenPictures(Folder);
    if (!fs::exists(fs::path(Folder) / "jma" / "004w.jma")) fixtures::WriteSampleFigureSets(Folder);
    // Nor the straw hat's clothes sets.
    if (!fs::exists(fs::path(Folder) / "jma" / "004c.jma")) fixtures::WriteSampleFigureSets(Folder);
    // Nor the figures' struck and jumping strides.
    if (!FileHolds(fs::path(Folder) / "jma" / "004.jxa",
                   fixtures::MakeJxa(
                       std::vector<fixtures::JxaRecord>(100, fixtures::FigureActionRecord(true)))))
      fixtures::WriteSampleFigureSets(Folder);
    // Nor the faces of the two player bodies.
    if (!fs::exists(fs::path(Folder) / "jma" / "004f.jma")) fixtures::WriteSampleFaceSets(Folder);
    // Nor the vehicle, its shadow and the figures' light strips.
    if (!fs::exists(fs::path(Folder) / "jma" / "006.jma")) fixtures::WriteSampleVehicles(Folder);
    // Nor the web-shop button with its words.
    if (!FileHolds(fs::path(Folder) / "menu" / "skins" / "default" / "Web01.bmp",
                   fixtures::MakeBmp(WebButton())))
      WriteFileTo(fs::path(Folder) / "menu" / "skins" / "default" / "Web01.bmp",
                  fixtures::MakeBmp(WebButton()));
    // Nor the hot-key bar's pictures, nor the player menu's, the boxes' and
    // the other landed windows' pictures.
    if (!fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "Form_HotKey_V.bmp") ||
        !fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "Btn_RiPk.bmp") ||
        !fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "GdMoney5.bmp") ||
        !fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "memo1.bmp") ||
        !fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "Form_IPLouckERR.bmp") ||
        !fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "Main_Pow2.bmp") ||
        !fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "Form_channel_1.bmp") ||
        !fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "Form_System_2.bmp") ||
        !fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "Form_PetStatus_1.bmp") ||
        !fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "DoorLight.bmp") ||
        !fs::exists(fs::path(Folder) / "menu" / "skins" / "default" / "sky_pic_2.bmp"))
      fixtures::WriteSampleScreenPictures(Folder);
    // Nor the team window's pictures (its frame in a pack of its own).
    if (!fs::exists(fs::path(Folder) / "pic" / "images_b07.Bmg"))
      fixtures::WriteSampleScreenPictures(Folder);
    // Nor the command bar's basic attack, which the skill table gained.
    if (!FileHolds(fs::path(Folder) / "Data" / "Skill.Dat", fixtures::SampleSkillTable().Write()))
      fixtures::WriteSampleSkillTable(Folder);
    if (OlderSampleItemTable(fs::path(Folder) / "Data" / "Item.Dat"))
      fixtures::WriteSampleItemTable(Folder);
    // Nor the skills demo's skill icons.
    fixtures::WriteSampleSkillsDemoPictures(Folder);
    // Nor every full-width character of the program's texts.
    if (!FileHolds(fs::path(Folder) / "Font" / "CM1212.fnt",
                   fixtures::SampleFontFile(fixtures::FontFile::Full12)) ||
        !FileHolds(fs::path(Folder) / "Font" / "CM1616.fnt",
                   fixtures::SampleFontFile(fixtures::FontFile::Full16)) ||
        !FileHolds(fs::path(Folder) / "Font" / "CQ2424.fnt",
                   fixtures::SampleFontFile(fixtures::FontFile::Full24)))
      fixtures::WriteSampleFonts(Folder);
    // Nor the dressed rain map: its ground and scene record, its weather
    // pictures, the scene elements and the tent.
    if (!fs::exists(fs::path(Folder) / "Data" / "Swm.dat")) {
      fixtures::WriteSampleSceneCityTables(Folder);
      fixtures::WriteSampleGround(Folder);
      fixtures::WriteSampleSceneDressing(Folder);
    }
    // Nor the stall signs (each written only when missing).
    fixtures::WriteSampleStallPictures(Folder);
    // Nor the booths that leave the item stall window's gold line free, nor
    // that window with its sign well above the gold well.
    const fs::path skins = fs::path(Folder) / "menu" / "skins" / "default";
    if (!FileHolds(skins / "Icon_ThingStall_L_1.bmp",
                   fixtures::MakeBmp(fixtures::StallBooth(1, false, false)))) {
      for (const auto& [name, picture] : fixtures::SampleStallPictures())
        WriteFileTo(skins / (name + ".bmp"), fixtures::MakeBmp(picture));
      for (const fixtures::NamedPicture& p : fixtures::SampleItemStallPictures())
        if (p.Name == "Form_KeepItemStall_1")
          WriteFileTo(skins / (p.Name + ".bmp"), fixtures::MakeBmp(p.Pixels));
    }
    // Nor the doors between the sample scenes.
    if (!fs::exists(fs::path(Folder) / "Data" / "RelateSceneDoor.dat"))
      fixtures::WriteSampleSceneDoors(Folder);
    // Nor the cut-scene and its ground.
    if (!FileHolds(
            fs::path(Folder) / "sty" / (std::to_string(fixtures::CutsceneScene::kMovie) + ".sty"),
            fixtures::MakeMovieFile(fixtures::CutsceneMovie())))
      fixtures::WriteSampleMovies(Folder);
    // Nor the event texts that ship with the client.
    if (!fs::exists(fs::path(Folder) / "Data" / "FixedActionList.Dat"))
      WriteSampleFixedActions(Folder);
    // Nor the marks of the matchmaking queue and the story quest, nor the
    // quest list's layout files.
    if (!FileHolds(fs::path(Folder) / "Data" / "Mark.Dat", fixtures::SampleMarkTable().Write()))
      fixtures::WriteSampleNpcMarkSkillTables(Folder);
    // Nor the formula whose maxima the demo characters' records carry.
    if (!FileHolds(fs::path(Folder) / "Data" / "Formula.Dat", fixtures::SampleFormula().Write()))
      fixtures::WriteSampleNpcMarkSkillTables(Folder);
    if (!fs::exists(fs::path(Folder) / "Data" / "MissionList.dat"))
      fixtures::WriteSampleMissionFiles(Folder);
    // Nor the battle field's buildings (each written when it differs).
    fixtures::WriteSampleBuildings(Folder);
    // Nor the companion emotion window's, the shared victory's help and the
    // item pop-up's buttons.
    fixtures::WriteSampleToolWindowPictures(Folder);
    // Nor the claw machine's case, claw and buttons.
    fixtures::WriteSampleClawPictures(Folder);
    // Nor the slot machines' reels, button and marks.
    fixtures::WriteSampleSlotPictures(Folder);
    // Nor the throw game's stage, balls and marks.
    fixtures::WriteSampleThrowPictures(Folder);
    // Nor the water duel's hall, stake window and pipe board.
    fixtures::WriteSampleWaterPictures(Folder);
    // Nor the turn-card game's board, cards and prizes.
    fixtures::WriteSampleTurnCardPictures(Folder);
    // Nor the boxing machine's ring, boxer and target.
    fixtures::WriteSampleBoxingPictures(Folder);
    // Nor the reel boards' reels, prizes and board.
    fixtures::WriteSampleReelBoardPictures(Folder);
    // Nor five in a row's hall, board, stones and stake window.
    fixtures::WriteSampleGobangPictures(Folder);
    // Nor the snowball fight's field, countdown and bursts.
    fixtures::WriteSampleSnowPictures(Folder);
    // Nor the lucky, pumpkin and second claw games' scenery and pieces.
    fixtures::WriteSampleLuckPictures(Folder);
    // Nor the hunting, brawl and beer games' layers, mugs and customers.
    fixtures::WriteSampleScorePictures(Folder);
    // Nor the card game's, the dig-hole game's and the telescope's.
    fixtures::WriteSamplePaidGamePictures(Folder);
    // Nor the cat-and-dog duel's hall, poses and bars.
    fixtures::WriteSampleCatDogPictures(Folder);
    // Nor the jewel duel's hall, board and jewels.
    fixtures::WriteSampleJewelPictures(Folder);
    // Nor the ice-cream counter's customers, materials and cones.
    fixtures::WriteSampleIceCreamPictures(Folder);
    // Nor the quiz maps and the quiz windows' pictures.
    if (!fixtures::EventArchiveListsScene(Folder, fixtures::QuizSample::kZoneMap)) {
      fixtures::WriteSampleSceneCityTables(Folder);
      fixtures::WriteSampleGround(Folder);
      WriteSampleEventFiles(Folder);
    }
    fixtures::WriteSampleQuizPictures(Folder);
    // Nor the puzzle's, the ski run's and the robot game's pictures.
    fixtures::WriteSampleSoloGamePictures(Folder);
    // Nor the extra packs' and the tactics bags' windows.
    fixtures::WriteSampleExtraPackPictures(Folder);
    // Nor the point forging, the two recovery and the potential windows.
    fixtures::WriteSampleForgingPictures(Folder);
    fixtures::WriteSampleForgeWindowPictures(Folder);
    fixtures::WriteSamplePartnerPotentialPictures(Folder);
    // Nor the revival's prayer scene.
    if (!fixtures::EventArchiveListsScene(Folder, fixtures::kSamplePrayerScene)) {
      fixtures::WriteSampleGround(Folder);
      WriteSampleEventFiles(Folder);
    }
    // Nor the equipment sets window's.
    fixtures::WriteSampleEquipSetPictures(Folder);
    // Nor the item bank's and the warehouse's.
    fixtures::WriteSampleStoragePictures(Folder);
    // Nor the alliance windows'.
    fixtures::WriteSampleAlliancePictures(Folder);
    // Nor the notice boards'.
    fixtures::WriteSampleNoticeBoardPictures(Folder);
    // Nor the pet training windows'.
    fixtures::WriteSamplePetTrainingPictures(Folder);
    // Nor the battle line-up window's and the movement-mode popups'.
    fixtures::WriteSampleLineUpPictures(Folder);
    // Nor the character windows'.
    fixtures::WriteSampleCareerPictures(Folder);
    // Nor the castle war demo's emblem cache.
    fixtures::WriteCastleWarEnsignCache(Folder);
    // Nor the memory game's and the sheep dream's.
    fixtures::WriteSampleMemoryGamePictures(Folder);
    fixtures::WriteSampleSheepDreamPictures(Folder);
    fixtures::WriteSampleWaterManPictures(Folder);
    // Nor the guild's creation, rules, duty, recruit, weapon and emblem
    // windows'.
    fixtures::WriteSampleGuildFormPictures(Folder);
    // Nor the guild window's.
    fixtures::WriteSampleGuildWindowPictures(Folder);
    // Nor the join-war window's and the status bar's battle buttons.
    fixtures::WriteSampleJoinWarPictures(Folder);
    // Nor the siege mercenary windows', nor the first castle's scene.
    fixtures::WriteSampleSiegeMercenaryPictures(Folder);
    // Nor the missile defence's.
    fixtures::WriteSampleMissileDefencePictures(Folder);
    // Nor the tree chopping's.
    fixtures::WriteSampleTreeChopPictures(Folder);
    // Nor the racing game's, the arrow dance's, the boating game's and the
    // clutch sheep game's.
    fixtures::WriteSampleRacingCarPictures(Folder);
    fixtures::WriteSampleArrowDancePictures(Folder);
    fixtures::WriteSampleBoatingPictures(Folder);
    fixtures::WriteSampleClutchSheepPictures(Folder);
    if (!fixtures::EventArchiveListsScene(Folder, fixtures::kSampleSiegeScene)) {
      fixtures::WriteSampleGround(Folder);
      WriteSampleEventFiles(Folder);
    }
    // Nor the fort editor's castle field and windows.
    if (!fixtures::EventArchiveListsScene(Folder, fixtures::kFortEditorScene)) {
    }
    fixtures::WriteSampleFortEditorPictures(Folder);
    // Nor the house's furniture pictures, nor its map.
    fixtures::WriteSampleHousePiecePictures(Folder);
    // Nor the pictures of its pastime windows.
    fixtures::WriteSampleHousePastimePictures(Folder);
    // Nor the maid, the mailbox and the photo book (an older item table
    // lacks them).
    if (!fs::exists(fs::path(Folder) / "menu" / "skins" / "default" /
                    (std::to_string(fixtures::HouseMailScene::kPhotoBookIcon) + ".bmp")))
      fixtures::WriteSampleItemTable(Folder);
    fixtures::WriteSampleHouseMailPictures(Folder);
    if (!fixtures::EventArchiveListsScene(Folder, fixtures::SampleHousePieces::kHouseEventScene)) {
      fixtures::WriteSampleGround(Folder);
      WriteSampleEventFiles(Folder);
    }
    // Nor the house's storage and sale pieces (an older item table lacks
    // them).
    if (!fs::exists(fs::path(Folder) / "menu" / "skins" / "default" /
                    (std::to_string(fixtures::HouseFurnitureScene::kCupboardPicture) + ".bmp")))
      fixtures::WriteSampleItemTable(Folder);
    fixtures::WriteSampleHouseFurniturePictures(Folder);
    // Nor the house's service pieces.
    if (!fs::exists(fs::path(Folder) / "menu" / "skins" / "default" /
                    (std::to_string(fixtures::HouseServicesScene::kOvenPicture) + ".bmp")))
      fixtures::WriteSampleItemTable(Folder);
    fixtures::WriteSampleHouseServicesPictures(Folder);
    return;
  }
  fs::create_directories(fs::path(Folder) / "pic");
  fs::create_directories(fs::path(Folder) / "menu" / "skins" / "default");
  fs::create_directories(fs::path(Folder) / "menu" / "skins" / "white");

  auto write = [&](const fs::path& rel, const fixtures::Bytes& bytes) {
    std::ofstream out(fs::path(Folder) / rel, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  };

  // Pictures in a pack, for the loading routine to open.
  std::vector<fixtures::PackEntry> entries;
  entries.push_back({"Sky_1.bmp", fixtures::MakeBmp(Background())});
  entries.push_back({"Orb_Red.bmp", fixtures::MakeBmp(Orb(64, Rgb{250, 80, 60}))});
  entries.push_back({"Orb_Blue.bmp", fixtures::MakeBmp(Orb(48, Rgb{80, 140, 250}), {8})});
  entries.push_back({"Orb_Gold.bmp", fixtures::MakeBmp(Orb(96, Rgb{250, 210, 90}))});
  // The click arrow and the NPC sign, looked up by name over the map.
  for (fixtures::PackEntry& mark : fixtures::SampleMarkPictures())
    entries.push_back(std::move(mark));
  write("pic/images.Bmg", fixtures::MakePackFirstFormat(entries));
  // A later pack overrides a picture of an earlier one.
  write("pic/images_1.Bmg", fixtures::MakePackFirstFormat(
                                {{"Orb_Red.bmp", fixtures::MakeBmp(Orb(64, Rgb{230, 60, 200}))}}));
  // Pictures the loading routine looks up once the packs are open.
  write("pic/item.Bmg",
        fixtures::MakePackFirstFormat(
            {{"1x1Grid.bmp", fixtures::MakeBmp(Panel(34, 34, Rgb{40, 40, 50}))},
             {"Icon_Element_0_1.bmp", fixtures::MakeBmp(Orb(16, Rgb{90, 200, 250}))}}));
  write("pic/1.bls", fixtures::MakeListFile({"Orb_Gold"}, "sample", "1"));
  write("pic/item2.bls", fixtures::MakeListFile({"Icon_Element_0_1"}, "sample", "1"));
  write("menu/skins/default/NormalPanel.bmp", fixtures::MakeBmp(Panel(300, 120)));

  // The single pictures the start-up loads.
  write("pic/startup.bmp", fixtures::MakeBmp(Panel(200, 40)));
  write("pic/Anim_load0.bmp", fixtures::MakeBmp(LoadingBackground(Rgb{90, 140, 230})));
  write("pic/Anim_load1.bmp", fixtures::MakeBmp(LoadingBackground(Rgb{200, 120, 90})));
  write("pic/LoadingPic.bmp", fixtures::MakeBmp(LoadingAnimation()));
  write("pic/LoadingBarB.bmp",
        fixtures::MakeBmp(Panel(270, 12, Rgb{30, 30, 40}, Rgb{120, 120, 140})));
  write("pic/LoadingBarF.bmp",
        fixtures::MakeBmp(Panel(270, 12, Rgb{240, 190, 60}, Rgb{250, 230, 150})));
  for (int i = 1; i <= 4; ++i) {
    write("pic/MiniMap_" + std::to_string(i) + ".bmp",
          fixtures::MakeBmp(Panel(64, 64, Rgb{uint8_t(40 * i), 90, 60})));
  }
  write("menu/skins/default/Web01.bmp", fixtures::MakeBmp(WebButton()));

  // The character figures: NPC figures and the two player bodies.
  fixtures::WriteSampleFigureSets(Folder);
  // The faces of the player bodies in portraits and on the maps.
  fixtures::WriteSampleFaceSets(Folder);
  // The vehicle, its shadow and the figures' light strips.
  fixtures::WriteSampleVehicles(Folder);
  // What is drawn over them: bubbles, faces, emoticons, marks and digits.
  fixtures::WriteSampleActorPictures(Folder);
  fixtures::WriteSampleStallPictures(Folder);
  fixtures::WriteSampleBattleTurnPictures(Folder);
  fixtures::WriteSampleConditionPictures(Folder);
  fixtures::WriteSampleBattlePanelPictures(Folder);
  fixtures::WriteSampleTradeLockPictures(Folder);
  fixtures::WriteSampleTradeWindowPictures(Folder);
  fixtures::WriteSamplePartnerTradePictures(Folder);
  fixtures::WriteSamplePetStallPictures(Folder);
  fixtures::WriteSampleAuctionPictures(Folder);
  fixtures::WriteSampleMoneyMenuPictures(Folder);
  fixtures::WriteSampleSocialFramePictures(Folder);
  fixtures::WriteSampleMarriageCardPictures(Folder);
  fixtures::WriteSampleNewsPictures(Folder);
  fixtures::WriteSampleUtensilStallPictures(Folder);
  fixtures::WriteSampleBuyItemStallPictures(Folder);
  fixtures::WriteSampleItemStallPictures(Folder);
  fixtures::WriteSampleObtStorePictures(Folder);
  fixtures::WriteSampleForagePictures(Folder);
  fixtures::WriteSamplePointsShopPictures(Folder);
  fixtures::WriteSampleMallWindowPictures(Folder);
  fixtures::WriteSampleMallCountPictures(Folder);
  fixtures::WriteSamplePiggyPictures(Folder);
  fixtures::WriteSampleServicePanelPictures(Folder);
  fixtures::WriteSamplePartnerPanelPictures(Folder);
  fixtures::WriteSampleCompoundPictures(Folder);
  fixtures::WriteSampleHouseServicePictures(Folder);
  fixtures::WriteSampleHouseEditPictures(Folder);
  fixtures::WriteSampleHouseStoragePictures(Folder);
  fixtures::WriteSampleExtraBagPictures(Folder);
  fixtures::WriteSampleEventCodePictures(Folder);
  fixtures::WriteSampleMailPictures(Folder);
  fixtures::WriteSampleFriendsPagePictures(Folder);
  fixtures::WriteSampleGuildPagePictures(Folder);
  fixtures::WriteSampleMallPreviewPictures(Folder);
  fixtures::WriteSampleWaymarkPictures(Folder);
  fixtures::WriteSampleMapSignPictures(Folder);
  fixtures::WriteSampleWorldMapPictures(Folder);
  fixtures::WriteSampleGuide(Folder);
  fixtures::WriteSampleGpsPictures(Folder);
  fixtures::WriteSampleSceneExpFiles(Folder);
  fixtures::WriteSampleMapsPictures(Folder);
  fixtures::WriteSampleCityPictures(Folder);
  fixtures::WriteSampleCityWindowPictures(Folder);
  fixtures::WriteSampleCityServicePictures(Folder);
  fixtures::WriteSampleCityFarmPictures(Folder);
  fixtures::WriteSampleCityCardPictures(Folder);
  fixtures::WriteSampleStrategicMap(Folder);
  fixtures::WriteSampleVehicleWindowPictures(Folder);
  fixtures::WriteSampleInstancePictures(Folder);
  fixtures::WriteSampleTravelServicesPictures(Folder);
  fixtures::WriteSampleMallExtrasPictures(Folder);
  fixtures::WriteSampleModulePictures(Folder);
  fixtures::WriteSampleOnLineInfo(Folder);
  fixtures::WriteSampleCraftSightSeePictures(Folder);
  fixtures::WriteSampleExpressPictures(Folder);
  fixtures::WriteSampleGiftPictures(Folder);
  fixtures::WriteSampleMagnetPictures(Folder);
  fixtures::WriteSampleFeatherPictures(Folder);
  fixtures::WriteSampleOfficerFiles(Folder, SampleAgreementKey());
  fixtures::WriteSampleGuildMarriagePictures(Folder);
  fixtures::WriteSampleMapFramePictures(Folder);
  fixtures::WriteSampleMallCardPictures(Folder);
  fixtures::WriteSampleMallGiftPictures(Folder);
  fixtures::WriteSampleMallInfoCardPictures(Folder);
  fixtures::WriteSampleMallEggPictures(Folder);
  fixtures::WriteSampleAutoBattleSettingsPictures(Folder);
  fixtures::WriteSampleSkillPickerPictures(Folder);
  fixtures::WriteSampleSkillsDemoPictures(Folder);
  fixtures::WriteSampleSkillStudyPictures(Folder);
  fixtures::WriteSampleSkillWindowPictures(Folder);
  fixtures::WriteSampleSkillMemoryPictures(Folder);
  fixtures::WriteSampleSkillTreePictures(Folder);
  fixtures::WriteSampleAutoPlayPictures(Folder);
  fixtures::WriteSampleSkillPlannerPictures(Folder);
  fixtures::WriteSampleSoldierOrderPictures(Folder);
  fixtures::WriteSampleSmallAutoWindowPictures(Folder);
  fixtures::WriteSampleSocialPersonalPictures(Folder);
  fixtures::WriteSampleStarSkyPictures(Folder);
  fixtures::WriteSampleGuildEmblemPictures(Folder);
  fixtures::WriteSampleMarriagePictures(Folder);
  fixtures::WriteSampleCellMarkerPictures(Folder);
  fixtures::WriteSampleMiniGamePictures(Folder);
  fixtures::WriteSampleEggPrizePictures(Folder);
  fixtures::WriteSampleBattleWeatherPictures(Folder);
  fixtures::WriteSampleNpcServicesPictures(Folder);
  fixtures::WriteSampleServicePanel2Pictures(Folder);
  fixtures::WriteSampleItemServicePictures(Folder);
  fixtures::WriteSampleItemToolPictures(Folder);
  fixtures::WriteSampleFonts(Folder);
  fixtures::WriteSampleCursors(Folder);
  // The windows and buttons from the server list into the world.
  fixtures::WriteSampleScreenPictures(Folder);

  fixtures::WriteSampleItemTable(Folder);
  fixtures::WriteSampleNpcMarkSkillTables(Folder);
  fixtures::WriteSampleMissionFiles(Folder);
  fixtures::WriteSampleMotionFile(Folder);
  fixtures::WriteSampleSceneCityTables(Folder);
  fixtures::WriteSampleServerIni(Folder);
  fixtures::WriteSampleGround(Folder);
  fixtures::WriteSampleSceneDressing(Folder);
  fixtures::WriteSampleBuildings(Folder);
  fixtures::WriteSampleLoginScreen(Folder);
  fixtures::WriteSampleBattleMusic(Folder);
  fixtures::WriteSampleSceneMusic(Folder);
  fixtures::WriteSampleEffectSounds(Folder);
  WriteSampleEventFiles(Folder);
  fixtures::WriteSampleCgFiles(Folder);
  fixtures::WriteSampleMovies(Folder);
  WriteSampleFixedActions(Folder);
  fixtures::WriteSampleFightSceneTables(Folder);
  fixtures::WriteSampleSceneDoors(Folder);
  fixtures::WriteSampleToolWindowPictures(Folder);
  // The scene music names: a header line, then one name a line.
  fs::create_directories(fs::path(Folder) / "sound");
  const std::string music = "music\r\nBGM0001\r\n";
  WriteSampleGainSound(Folder);
  write("sound/soundtabel.txt", fixtures::Bytes(music.begin(), music.end()));

  // Windowed, Traditional, all pictures kept.
  const std::string options = "WindowScreen\r\nTraditional\r\nFullMemory\r\n";
  write("Sinfo.txt", fixtures::Bytes(options.begin(), options.end()));
  fixtures::WriteSampleClawPictures(Folder);
  fixtures::WriteSampleSlotPictures(Folder);
  fixtures::WriteSampleThrowPictures(Folder);
  fixtures::WriteSampleWaterPictures(Folder);
  fixtures::WriteSampleTurnCardPictures(Folder);
  fixtures::WriteSampleBoxingPictures(Folder);
  fixtures::WriteSampleReelBoardPictures(Folder);
  fixtures::WriteSampleGobangPictures(Folder);
  fixtures::WriteSampleSnowPictures(Folder);
  fixtures::WriteSampleLuckPictures(Folder);
  fixtures::WriteSampleScorePictures(Folder);
  fixtures::WriteSamplePaidGamePictures(Folder);
  fixtures::WriteSampleCatDogPictures(Folder);
  fixtures::WriteSampleJewelPictures(Folder);
  fixtures::WriteSampleIceCreamPictures(Folder);
  fixtures::WriteSampleQuizPictures(Folder);
  fixtures::WriteSampleSoloGamePictures(Folder);
  fixtures::WriteSampleExtraPackPictures(Folder);
  fixtures::WriteSampleForgingPictures(Folder);
  fixtures::WriteSampleForgeWindowPictures(Folder);
  fixtures::WriteSampleEquipSetPictures(Folder);
  fixtures::WriteSamplePartnerPotentialPictures(Folder);
  fixtures::WriteSampleStoragePictures(Folder);
  fixtures::WriteSampleAlliancePictures(Folder);
  fixtures::WriteSampleFortEditorPictures(Folder);
  fixtures::WriteSampleNoticeBoardPictures(Folder);
  fixtures::WriteSamplePetTrainingPictures(Folder);
  fixtures::WriteSampleLineUpPictures(Folder);
  // The castle war demo's emblem cache, as a first visit left it.
  fixtures::WriteCastleWarEnsignCache(Folder);
  fixtures::WriteSampleCareerPictures(Folder);
  fixtures::WriteSampleMemoryGamePictures(Folder);
  fixtures::WriteSampleSheepDreamPictures(Folder);
  fixtures::WriteSampleWaterManPictures(Folder);
  fixtures::WriteSampleGuildFormPictures(Folder);
  fixtures::WriteSampleGuildWindowPictures(Folder);
  fixtures::WriteSampleJoinWarPictures(Folder);
  fixtures::WriteSampleSiegeMercenaryPictures(Folder);
  fixtures::WriteSampleMissileDefencePictures(Folder);
  fixtures::WriteSampleTreeChopPictures(Folder);
  fixtures::WriteSampleRacingCarPictures(Folder);
  fixtures::WriteSampleArrowDancePictures(Folder);
  fixtures::WriteSampleBoatingPictures(Folder);
  fixtures::WriteSampleClutchSheepPictures(Folder);
  fixtures::WriteSampleWorldWarPictures(Folder);
  fixtures::WriteSampleHousePiecePictures(Folder);
  fixtures::WriteSampleHousePastimePictures(Folder);
  fixtures::WriteSampleHouseFurniturePictures(Folder);
  fixtures::WriteSampleHouseServicesPictures(Folder);
  fixtures::WriteSampleHouseMailPictures(Folder);
}

std::string SampleInstallationFolder() {
  const std::string program = platform::OwnExecutable();
  if (program.empty()) return {};
  return (std::filesystem::path(program).parent_path() / "sample-install").string();
}

std::string SampleStampOfThisProgram() {
  std::string id;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        // The first object is the program itself.
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_NOTE) continue;
          const auto* at = reinterpret_cast<const uint8_t*>(info->dlpi_addr + ph.p_vaddr);
          const uint8_t* end = at + ph.p_memsz;
          while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const uint8_t* name = at + sizeof note;
            const uint8_t* desc = name + ((note.n_namesz + 3) & ~3u);
            const uint8_t* next = desc + ((note.n_descsz + 3) & ~3u);
            if (next > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0) {
              static constexpr char kHex[] = "0123456789abcdef";
              std::string& hex = *static_cast<std::string*>(out);
              for (uint32_t b = 0; b < note.n_descsz; ++b) {
                hex += kHex[desc[b] >> 4];
                hex += kHex[desc[b] & 15];
              }
              return 1;
            }
            at = next;
          }
        }
        return 1;
      },
      &id);
  if (!id.empty()) return "build " + id;
  // Linked without a build id: the program file's size and time stand for it.
  struct stat st {};
  const std::string program = platform::OwnExecutable();
  if (program.empty() || ::stat(program.c_str(), &st) != 0) return {};
  return "file " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
}

namespace {

constexpr const char* kSampleStampName = ".sample-stamp";

bool StampCurrent(const std::filesystem::path& folder, const std::string& stamp) {
  if (stamp.empty()) return false;
  std::error_code ec;
  // A sample that lost its start options is written again whatever it says.
  if (!std::filesystem::is_regular_file(folder / "Sinfo.txt", ec)) return false;
  std::vector<uint8_t> held;
  if (!platform::ReadRealFile((folder / kSampleStampName).string(), held, 4096)) return false;
  return std::string(held.begin(), held.end()) == stamp + "\n";
}

void WriteStamp(const std::filesystem::path& folder, const std::string& stamp) {
  if (stamp.empty()) return;
  const std::filesystem::path target = folder / kSampleStampName;
  const std::filesystem::path temp = target.string() + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << stamp << '\n';
    if (!out.flush()) return;
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace

bool PrepareSampleInstallation(const std::string& Folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The program that wrote the sample stamps it; the same program finds its
  // own sample whole and writes nothing.
  const std::string stamp = SampleStampOfThisProgram();
  if (!fs::exists(Folder, ec)) {
    std::string aside = Folder + ".new-XXXXXX";
    if (::mkdtemp(aside.data())) {
      WriteSampleInstallation(aside);
      WriteStamp(aside, stamp);
      // Refused when another copy moved its own into place first.
      fs::rename(aside, Folder, ec);
      if (ec) fs::remove_all(aside, ec);
    }
  }
  if (StampCurrent(Folder, stamp)) return fs::is_directory(Folder, ec);
  WriteSampleInstallation(Folder);
  if (fs::is_directory(Folder, ec)) WriteStamp(Folder, stamp);
  return fs::is_directory(Folder, ec);
}
