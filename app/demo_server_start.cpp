/*
 * Decides at start which server list the program uses and, for the sample installation, brings up
 * an in-process demo server to fill it. The constructor turns the demo switches into one world
 * description, gives it to the server as rules, starts the server and builds list lines that point
 * at its port. Those lines then replace SERVER.INI in memory. Whether the lines are empty is the
 * state both ends share: the constructor installs a replacement only when there are some, and the
 * destructor takes it back on the same test.
 */
#include "app/demo_server_start.h"

#include <cstdio>
#include <exception>

#include "data/server_ini.h"
#include "fixtures/demo_alliance.h"
#include "fixtures/demo_bank_warehouse.h"
#include "fixtures/demo_career.h"
#include "fixtures/demo_castle_war.h"
#include "fixtures/demo_city.h"
#include "fixtures/demo_city_build.h"
#include "fixtures/demo_city_commands.h"
#include "fixtures/demo_city_services.h"
#include "fixtures/demo_city_war.h"
#include "fixtures/demo_crafting.h"
#include "fixtures/demo_equip_sets.h"
#include "fixtures/demo_extra_packs.h"
#include "fixtures/demo_forging.h"
#include "fixtures/demo_fort_editor.h"
#include "fixtures/demo_guild.h"
#include "fixtures/demo_guild_forms.h"
#include "fixtures/demo_guild_marriage.h"
#include "fixtures/demo_guild_window.h"
#include "fixtures/demo_house.h"
#include "fixtures/demo_house_edit.h"
#include "fixtures/demo_house_furniture.h"
#include "fixtures/demo_house_mail.h"
#include "fixtures/demo_house_pastimes.h"
#include "fixtures/demo_house_services.h"
#include "fixtures/demo_house_storage.h"
#include "fixtures/demo_instance.h"
#include "fixtures/demo_join_war.h"
#include "fixtures/demo_line_up.h"
#include "fixtures/demo_mall_extras.h"
#include "fixtures/demo_notice_board.h"
#include "fixtures/demo_partner_inn.h"
#include "fixtures/demo_partner_potential.h"
#include "fixtures/demo_partner_windows.h"
#include "fixtures/demo_point_forging.h"
#include "fixtures/demo_rules.h"
#include "fixtures/demo_siege_mercenary.h"
#include "fixtures/demo_skills.h"
#include "fixtures/demo_social.h"
#include "fixtures/demo_stall.h"
#include "fixtures/demo_trade.h"
#include "fixtures/demo_travel_services.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/server_ini_writer.h"

// The address is tested first, so a --server value wins over the sample installation: no demo
// server is made then and the demo switches have no effect. With an empty address and a real
// installation both branches are skipped, no lines are written and the installation's own list
// holds.
ServerChoice::ServerChoice(const std::string& server, bool sampleInstall, const DemoPlay& demo) {
  if (!server.empty()) {
    // The value goes in unchanged after the asterisk, so HOST:PORT becomes "Server*HOST:PORT".
    // Nothing here checks its form.
    lines_ = {"01[Server]", "Server*" + server};
  } else if (sampleInstall) {
    // A server that can't be constructed doesn't stop the program: the reason goes to stderr and
    // start-up goes on.
    try {
      demo_ = std::make_unique<fixtures::FakeGameServer>();
    } catch (const std::exception& e) {
      // The sample installation's own list stays; connecting will fail.
      std::fprintf(stderr, "no demo server: %s\n", e.what());
      // The lines are still empty here, so no replacement is installed, Demo() gives null and the
      // destructor has nothing to clear.
      return;
    }
    // The NPC talk scene and the dressed scene have maps of their own; the
    // partners play anywhere; both battle demos stand beside the elder.
    const bool byElder = demo.Battle || demo.BattleStart || demo.BattleTurn || demo.BattleCommand ||
                         demo.BattleRound || demo.WholeBattle || demo.BattleOutcome ||
                         demo.BattleScenery || demo.AutoPlay;
    // The first switch that is on picks the world, so the order of the tests decides when several
    // are given. With Trade and Store both on, the character gets the trade world, yet both flags
    // are still copied below. A battle switch beats all the others. Switches without a test here,
    // such as Rankings or Chat, play in the plain default world when given alone.
    fixtures::DemoWorld world = byElder                 ? fixtures::BattleWorld()
                                : demo.Skills           ? fixtures::SkillsWorld()
                                : demo.Trade            ? fixtures::TradeWorld()
                                : demo.Stall            ? fixtures::StallWorld()
                                : demo.Status           ? fixtures::StatusWorld()
                                : demo.Store            ? fixtures::StoreWorld()
                                : demo.Instance         ? fixtures::InstanceWorld()
                                : demo.TravelServices   ? fixtures::TravelServicesWorld()
                                : demo.MallExtras       ? fixtures::MallExtrasWorld()
                                : demo.Social           ? fixtures::SocialWorld()
                                : demo.GuildMarriage    ? fixtures::GuildMarriageWorld()
                                : demo.NoticeBoard      ? fixtures::NoticeBoardWorld()
                                : demo.PartnerInn       ? fixtures::PartnerInnWorld()
                                : demo.PartnerWindows   ? fixtures::PartnerWindowsWorld()
                                : demo.Crafting         ? fixtures::CraftingWorld()
                                : demo.HouseEdit        ? fixtures::HouseEditWorld()
                                : demo.HouseFurniture   ? fixtures::HouseFurnitureWorld()
                                : demo.HouseServices    ? fixtures::HouseServicesWorld()
                                : demo.ExtraPacks       ? fixtures::ExtraPacksWorld()
                                : demo.PointForging     ? fixtures::PointForgingWorld()
                                : demo.PartnerPotential ? fixtures::PartnerPotentialWorld()
                                : demo.EquipSets        ? fixtures::EquipSetsWorld()
                                : demo.Forging          ? fixtures::ForgingWorld()
                                : demo.BankWarehouse    ? fixtures::BankWarehouseWorld()
                                : demo.Guild            ? fixtures::GuildWorld()
                                : demo.SiegeMercenary   ? fixtures::SiegeMercenaryWorld()
                                : demo.FortEditor       ? fixtures::FortEditorWorld()
                                : demo.Alliance         ? fixtures::AllianceWorld()
                                : demo.LineUp           ? fixtures::LineUpWorld()
                                : demo.CastleWar        ? fixtures::CastleWarWorld()
                                : demo.Career           ? fixtures::CareerWorld()
                                : demo.GuildForms       ? fixtures::GuildFormsWorld()
                                : demo.GuildWindow      ? fixtures::GuildWindowWorld()
                                : demo.JoinWar          ? fixtures::JoinWarWorld()
                                : demo.CityCommands     ? fixtures::CityCommandsWorld()
                                : demo.House            ? fixtures::HouseWorld()
                                : demo.HouseStorage     ? fixtures::HouseStorageWorld()
                                : demo.HousePastimes    ? fixtures::HousePastimesWorld()
                                : demo.HouseMail        ? fixtures::HouseMailWorld()
                                : demo.CityBuild        ? fixtures::CityBuildWorld()
                                : demo.CityServices     ? fixtures::CityServicesWorld()
                                : demo.CityWar          ? fixtures::CityWarWorld()
                                : demo.City             ? fixtures::CityWorld()
                                : demo.Cutscene         ? fixtures::CutsceneWorld()
                                : demo.NpcTalk          ? fixtures::NpcTalkWorld()
                                : demo.Scene            ? fixtures::SceneWorld()
                                : demo.Partners         ? fixtures::PartnersWorld()
                                : demo.CreateCharacter  ? fixtures::CreateCharacterWorld()
                                                        : fixtures::DemoWorld{};
    // The plain assignments from here on overwrite what the world function put in the same fields,
    // with false as well as true. A world function can't turn on one of these flags by itself; the
    // switch has to be on. Switches such as House, Guild and ExtraPacks have no assignment and act
    // only through the world picked above.
    world.EventNotices = demo.Events;
    world.ActorEvents = demo.Actors;
    world.Partners = demo.Partners;
    world.Chat = demo.Chat;
    world.Inventory = demo.Inventory;
    world.Scene = demo.Scene;
    world.Equip = demo.Equip;
    world.Battle = demo.Battle;
    world.HotKeys = demo.HotKeys;
    world.BattleStart = demo.BattleStart;
    world.BattleTurn = demo.BattleTurn;
    world.BattleCommand = demo.BattleCommand;
    world.BattleRound = demo.BattleRound;
    world.WholeBattle = demo.WholeBattle;
    world.Vehicle = demo.Vehicle;
    world.GroundItems = demo.GroundItems;
    world.Store = demo.Store;
    world.BagUse = demo.BagUse;
    world.Status = demo.Status;
    world.Settings = demo.Settings;
    world.MoneyFlags = demo.MoneyFlags;
    world.Cutscene = demo.Cutscene;
    world.QuestsTeam = demo.QuestsTeam;
    world.BattleOutcome = demo.BattleOutcome;
    world.BattleScenery = demo.BattleScenery;
    world.AutoPlay = demo.AutoPlay;
    world.Skills = demo.Skills;
    world.Trade = demo.Trade;
    world.Stall = demo.Stall;
    world.Mall = demo.Mall;
    world.MallBuy = demo.MallBuy;
    world.Maps = demo.Maps;
    world.Instance = demo.Instance;

    world.TravelServices = demo.TravelServices;
    world.MallExtras = demo.MallExtras;
    world.Social = demo.Social;
    // The tick is set only when the scene should run by the clock. With SocialByRequests on, the
    // field keeps the value the picked world gave it.
    if (demo.Social && !demo.SocialByRequests) world.SocialTickMs = fixtures::SocialScene::kTickMs;
    world.GuildMarriage = demo.GuildMarriage;
    // This follows the demo's own switch and not world.GuildMarriage, so the demos below that
    // borrow the guild's world don't get the ceremony's tick from here.
    if (demo.GuildMarriage && !demo.GuildMarriageByRequests)
      world.GuildMarriageTickMs = fixtures::GuildMarriageScene::kTickMs;
    world.PartnerInn = demo.PartnerInn;
    // Copied whichever demo plays; left at its default it is 42,000 ms, which is 42 seconds.
    world.RoundCommandMs = demo.RoundCommandMs;
    world.Rankings = demo.Rankings;
    world.ServicePanels = demo.ServicePanels;
    world.ServicePanels2 = demo.ServicePanels2;
    world.MiniGame = demo.MiniGame;
    world.GmConsole = demo.GmConsole;
    world.Crafting = demo.Crafting;
    world.HouseEdit = demo.HouseEdit;
    world.HouseFurniture = demo.HouseFurniture;
    world.HouseServices = demo.HouseServices;
    world.PointForging = demo.PointForging;
    world.PrizeGames = demo.PrizeGames;
    world.Quiz = demo.Quiz;
    world.ItemServices = demo.ItemServices;
    world.EquipSets = demo.EquipSets;
    world.ItemTools = demo.ItemTools;
    world.Forging = demo.Forging;
    world.ExtraBags = demo.ExtraBags;
    world.BankWarehouse = demo.BankWarehouse;
    world.Alliance = demo.Alliance;
    // This must stay below the plain copy of GuildMarriage, which would otherwise set it back to
    // false. With only Alliance on, the copy writes false and this line then raises it to true.
    // The guild conditions further down rely on the same order.
    if (demo.Alliance) world.GuildMarriage = true;
    // The notice boards play in the guild demo's world, with its guild.
    if (demo.NoticeBoard) world.GuildMarriage = world.NoticeBoard = true;
    world.PartnerWindows = demo.PartnerWindows;
    world.LineUp = demo.LineUp;
    world.PartnerPotential = demo.PartnerPotential;
    world.CastleWar = demo.CastleWar;
    world.Career = demo.Career;
    // The guild forms play in the guild demo's world, with its guild.
    if (demo.GuildForms) world.GuildMarriage = world.GuildForms = true;
    // The guild window plays in the guild demo's world, with its guild grown.
    world.GuildWindow = demo.GuildWindow;
    if (demo.GuildWindow) world.GuildMarriage = true;
    world.JoinWar = demo.JoinWar;
    // The fort editor plays in the guild demo's world, with its guild.
    if (demo.FortEditor) world.GuildMarriage = world.FortEditor = true;
    // Copied before the city demos below, which raise City to true on their own: CityBuild alone
    // leaves City false here and true two conditions later.
    world.City = demo.City;
    // The city's commands play in the city's world.
    if (demo.CityCommands) world.City = world.CityCommands = true;
    // Building in the own city plays in the city's world too.
    if (demo.CityBuild) world.City = world.CityBuild = true;
    if (demo.CityServices) world.City = world.CityServices = true;
    // The city war plays in the city's world too.
    if (demo.CityWar) world.City = world.CityWar = true;
    // Both switches together move the character's start to the crafting scene's house map.
    // Crafting without Developer keeps the start place of the picked world.
    if (demo.Crafting && demo.Developer) {
      world.Map = fixtures::CraftingScene::kHouseMap;
      world.X = fixtures::CraftingScene::kHouseStandX;
      world.Y = fixtures::CraftingScene::kHouseStandY;
    }
    // Account numbers 1 to 80 are the developers'.
    if (demo.Developer || demo.GmConsole || demo.HouseEdit) world.AccountNumber = 50;
    // The world takes its last change above this call. The rules are added before the server
    // starts, so no client can connect and find it without its answers.
    fixtures::AddDemoRules(*demo_, world);
    demo_->Start();
    // The port is asked of the server instead of being fixed, so the list follows whatever port it
    // has. With port 5000 the entry ends in ":5000".
    lines_ = {"01[Demo]", "Demo*127.0.0.1:" + std::to_string(demo_->Port())};
    // The settings demo's interserver is the demo server again.
    if (demo.Settings) {
      // A second section with the same address and port, so a connection to the interserver
      // reaches this same demo server.
      lines_.push_back("95[Inter]");
      lines_.push_back("Inter*127.0.0.1:" + std::to_string(demo_->Port()));
    }
    // The cast makes the argument match %u whatever integer type the port has.
    std::printf("demo server on 127.0.0.1:%u\n", unsigned(demo_->Port()));
  }
  if (lines_.empty()) return;
  // The buffer is copied by its range, so its own length counts and a zero byte inside it wouldn't
  // cut the text short.
  const fixtures::Bytes text = fixtures::MakeServerIni(lines_);
  SetServerIniReplacement(std::string(text.begin(), text.end()));
}

// The replacement is cleared in the body, before the members are destroyed, so the list no longer
// names the demo server by the time that server goes away. The destructor has to be defined in
// this source file because the header only declares FakeGameServer, and unique_ptr needs the
// complete type to delete it.
ServerChoice::~ServerChoice() {
  if (!lines_.empty()) ClearServerIniReplacement();
}
