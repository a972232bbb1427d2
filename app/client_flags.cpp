/*
 * Reads the command line into a ClientFlags record and holds the usage text. ParseClientFlags
 * walks the arguments once from left to right: a switch sets one field, an option with a value
 * takes the next argument as well, and an argument that is no option is kept in order as a
 * positional parameter. The first bad argument ends the walk with false, and what was stored
 * before it stays in the record, so a caller should use the flags only after true.
 */
#include "app/client_flags.h"

#include <charconv>

#include "data/server_ini.h"

namespace {

// Accepts a whole decimal number from 0 up to the largest int, with nothing around it: "30" and
// "0" pass, while "", "30x", " 30", "+30" and "-1" are refused.
bool ParseCount(const std::string& text, int& out) {
  // On text without a number, or on a number too large for int, from_chars leaves out unchanged.
  // For "30x" it writes 30 and for "-1" it writes -1 before the next line refuses them, so out
  // means something only when the result is true.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

// Adds to the record it is given and does not reset it, so parsing twice into one record would
// keep the earlier switches and append to Params. A repeated option with a value keeps the last
// value. The server address is stored before its port is tested, so a refused address is still in
// the Server field after false.
bool ParseClientFlags(int argc, const char* const* argv, ClientFlags& flags) {
  // Starts at 1 because argv[0] is by convention the program's name.
  for (int i = 1; i < argc; ++i) {
    // The copy into a string makes the comparisons below compare text; two char pointers would
    // compare addresses.
    const std::string a = argv[i];
    // Takes the argument after the current one. It holds i by reference, so the step forward also
    // moves the loop, and the value is not read again as an option. For "--frames 30" at i = 1 it
    // stores "30" and leaves i at 2; the loop goes on at 3.
    auto value = [&](std::string& out) {
      // An option at the end of the line has no value: out stays as it was and the whole parse
      // fails.
      if (i + 1 >= argc) return false;
      // The next argument is taken whatever it looks like, so "--data-dir --trace" stores
      // "--trace" as the folder and does not turn tracing on.
      out = argv[++i];
      return true;
    };
    // Names must match in full and in case, so the order of these branches does not matter:
    // "--demo-battle-start" is not mistaken for "--demo-battle". A value joined by an equals sign,
    // as in "--frames=30", matches no name and is refused further down.
    if (a == "--headless") {
      flags.Headless = true;
    } else if (a == "--agree") {
      flags.Agree = true;
    } else if (a == "--dev") {
      flags.Dev = true;
    } else if (a == "--demo-events") {
      // Each demo switch sets only its own field. Several may be given together, and nothing here
      // rules out a combination.
      flags.DemoEvents = true;
    } else if (a == "--demo-actors") {
      flags.DemoActors = true;
    } else if (a == "--demo-npc-talk") {
      flags.DemoNpcTalk = true;
    } else if (a == "--demo-partners") {
      flags.DemoPartners = true;
    } else if (a == "--demo-chat") {
      flags.DemoChat = true;
    } else if (a == "--demo-inventory") {
      flags.DemoInventory = true;
    } else if (a == "--demo-vehicle") {
      flags.DemoVehicle = true;
    } else if (a == "--demo-equip") {
      flags.DemoEquip = true;
    } else if (a == "--demo-hotkeys") {
      flags.DemoHotKeys = true;
    } else if (a == "--demo-scene") {
      flags.DemoScene = true;
    } else if (a == "--demo-battle") {
      flags.DemoBattle = true;
    } else if (a == "--demo-battle-start") {
      flags.DemoBattleStart = true;
    } else if (a == "--demo-battle-turn") {
      flags.DemoBattleTurn = true;
    } else if (a == "--demo-battle-command") {
      flags.DemoBattleCommand = true;
    } else if (a == "--demo-battle-round") {
      flags.DemoBattleRound = true;
    } else if (a == "--demo-whole-battle") {
      flags.DemoWholeBattle = true;
    } else if (a == "--demo-create-character") {
      flags.DemoCreateCharacter = true;
    } else if (a == "--demo-ground-items") {
      flags.DemoGroundItems = true;
    } else if (a == "--demo-store") {
      flags.DemoStore = true;
    } else if (a == "--demo-bag-use") {
      flags.DemoBagUse = true;
    } else if (a == "--demo-status") {
      flags.DemoStatus = true;
    } else if (a == "--demo-settings") {
      flags.DemoSettings = true;
    } else if (a == "--demo-money-flags") {
      flags.DemoMoneyFlags = true;
    } else if (a == "--demo-quests-team") {
      flags.DemoQuestsTeam = true;
    } else if (a == "--demo-battle-outcome") {
      flags.DemoBattleOutcome = true;
    } else if (a == "--demo-battle-scenery") {
      flags.DemoBattleScenery = true;
    } else if (a == "--demo-auto-play") {
      flags.DemoAutoPlay = true;
    } else if (a == "--demo-skills") {
      flags.DemoSkills = true;
    } else if (a == "--demo-trade") {
      flags.DemoTrade = true;
    } else if (a == "--demo-stall") {
      flags.DemoStall = true;
    } else if (a == "--demo-mall") {
      flags.DemoMall = true;
    } else if (a == "--demo-mall-buy") {
      flags.DemoMallBuy = true;
    } else if (a == "--demo-maps") {
      flags.DemoMaps = true;
    } else if (a == "--demo-instance") {
      flags.DemoInstance = true;
    } else if (a == "--demo-travel-services") {
      flags.DemoTravelServices = true;
    } else if (a == "--demo-mall-extras") {
      flags.DemoMallExtras = true;
    } else if (a == "--demo-social") {
      flags.DemoSocial = true;
    } else if (a == "--demo-guild-marriage") {
      flags.DemoGuildMarriage = true;
    } else if (a == "--demo-partner-inn") {
      flags.DemoPartnerInn = true;
    } else if (a == "--demo-partner-windows") {
      flags.DemoPartnerWindows = true;
    } else if (a == "--demo-rankings") {
      flags.DemoRankings = true;
    } else if (a == "--demo-service-panels") {
      flags.DemoServicePanels = true;
    } else if (a == "--demo-service-panels2") {
      flags.DemoServicePanels2 = true;
    } else if (a == "--demo-minigame") {
      flags.DemoMiniGame = true;
    } else if (a == "--demo-gm-console") {
      flags.DemoGmConsole = true;
    } else if (a == "--demo-crafting") {
      flags.DemoCrafting = true;
    } else if (a == "--demo-house-edit") {
      flags.DemoHouseEdit = true;
    } else if (a == "--demo-house-furniture") {
      flags.DemoHouseFurniture = true;
    } else if (a == "--demo-house-services") {
      flags.DemoHouseServices = true;
    } else if (a == "--demo-extra-packs") {
      flags.DemoExtraPacks = true;
    } else if (a == "--demo-prize-games") {
      flags.DemoPrizeGames = true;
    } else if (a == "--demo-quiz") {
      flags.DemoQuiz = true;
    } else if (a == "--demo-item-services") {
      flags.DemoItemServices = true;
    } else if (a == "--demo-point-forging") {
      flags.DemoPointForging = true;
    } else if (a == "--demo-equip-sets") {
      flags.DemoEquipSets = true;
    } else if (a == "--demo-item-tools") {
      flags.DemoItemTools = true;
    } else if (a == "--demo-forging") {
      flags.DemoForging = true;
    } else if (a == "--demo-extra-bags") {
      flags.DemoExtraBags = true;
    } else if (a == "--demo-bank-warehouse") {
      flags.DemoBankWarehouse = true;
    } else if (a == "--demo-alliance") {
      flags.DemoAlliance = true;
    } else if (a == "--demo-notice-board") {
      flags.DemoNoticeBoard = true;
    } else if (a == "--demo-line-up") {
      flags.DemoLineUp = true;
    } else if (a == "--demo-partner-potential") {
      flags.DemoPartnerPotential = true;
    } else if (a == "--demo-castle-war") {
      flags.DemoCastleWar = true;
    } else if (a == "--demo-career") {
      flags.DemoCareer = true;
    } else if (a == "--demo-guild") {
      flags.DemoGuild = true;
    } else if (a == "--demo-guild-forms") {
      flags.DemoGuildForms = true;
    } else if (a == "--demo-guild-window") {
      flags.DemoGuildWindow = true;
    } else if (a == "--demo-join-war") {
      flags.DemoJoinWar = true;
    } else if (a == "--demo-siege-mercenary") {
      flags.DemoSiegeMercenary = true;
    } else if (a == "--demo-fort-editor") {
      flags.DemoFortEditor = true;
    } else if (a == "--demo-city") {
      flags.DemoCity = true;
    } else if (a == "--demo-city-commands") {
      flags.DemoCityCommands = true;
    } else if (a == "--demo-house") {
      flags.DemoHouse = true;
    } else if (a == "--demo-house-storage") {
      flags.DemoHouseStorage = true;
    } else if (a == "--demo-house-pastimes") {
      flags.DemoHousePastimes = true;
    } else if (a == "--demo-house-mail") {
      flags.DemoHouseMail = true;
    } else if (a == "--demo-city-build") {
      flags.DemoCityBuild = true;
    } else if (a == "--demo-city-services") {
      flags.DemoCityServices = true;
    } else if (a == "--demo-city-war") {
      flags.DemoCityWar = true;
    } else if (a == "--demo-cutscene") {
      flags.DemoCutscene = true;
    } else if (a == "--demo-developer") {
      flags.DemoDeveloper = true;
    } else if (a == "--trace") {
      flags.Trace = true;
    } else if (a == "--windowed") {
      // Shares one field with "--fullscreen", so the later of the two on the command line wins.
      flags.ForceDisplayMode = 2;
    } else if (a == "--fullscreen") {
      flags.ForceDisplayMode = 1;
    } else if (a == "--data-dir") {
      // Only the text is stored here; whether the folder exists is not checked. An empty argument
      // still counts as a value.
      if (!value(flags.DataDir)) return false;
    } else if (a == "--server") {
      // The port is required: it is the only way a server off the game's
      // own port is reached.
      if (!value(flags.Server) || SplitServerAddress(flags.Server).Port == 0) return false;
    } else if (a == "--input") {
      if (!value(flags.InputScript)) return false;
    } else if (a == "--dump-frame") {
      if (!value(flags.DumpFrame)) return false;
    } else if (a == "--frames") {
      // The number goes through a local string first, because Frames is an int and the helper
      // hands out text.
      std::string n;
      // The order matters: n is filled by the first call before the second one reads it. "--frames
      // 0" is accepted.
      if (!value(n) || !ParseCount(n, flags.Frames)) return false;
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      // A mistyped option stops the parse and is not passed over in silence. This test has to stay
      // below the known names, as it matches those too.
      return false;
    } else {
      // A lone "--", an argument with a single dash such as "-1", and an empty argument all end up
      // here. Options may stand between the parameters, since only their order among themselves is
      // kept: "800 --trace 2" gives "800" and "2".
      flags.Params.push_back(a);
    }
  }
  // Also reached with no arguments at all; the record is then as the caller passed it.
  return true;
}

// The compiler joins the adjacent literals into one constant string, so the pointer stays valid
// for the whole run and must not be freed. Nothing ties the text to the branches above: an option
// added or renamed there has to be changed here by hand. Each line of the text needs its own line
// break at the end, or it runs into the next one.
const char* ClientUsage() {
  return "usage: client [--headless] [--agree] [--windowed|--fullscreen] [--frames N]\n"
         "              [--dump-frame FILE.png|.jpg|.bmp] [--data-dir DIR] [--trace]\n"
         "              [--input SCRIPT] [--server HOST:PORT] [--dev] [--demo-events]\n"
         "              [--demo-actors] [--demo-npc-talk] [--demo-partners] [--demo-chat]\n"
         "              [--demo-inventory] [--demo-hotkeys] [--demo-scene] [--demo-equip]\n"
         "              [--demo-battle] [--demo-battle-start] [--demo-battle-turn]\n"
         "              [--demo-battle-command] [--demo-battle-round]\n"
         "              [--demo-whole-battle]\n"
         "              [--demo-create-character] [--demo-vehicle] [--demo-ground-items]\n"
         "              [--demo-store]\n"
         "              [--demo-bag-use] [--demo-status] [--demo-settings]\n"
         "              [--demo-developer] [--demo-money-flags] [--demo-cutscene]\n"
         "              [--demo-quests-team] [--demo-battle-outcome]\n"
         "              [--demo-battle-scenery] [--demo-auto-play]\n"
         "              [--demo-skills] [--demo-trade] [--demo-stall]\n"
         "              [--demo-mall] [--demo-mall-buy]\n"
         "              [--demo-maps] [--demo-instance]\n"
         "              [--demo-travel-services] [--demo-mall-extras]\n"
         "              [--demo-social] [--demo-guild-marriage]\n"
         "              [--demo-partner-inn] [--demo-rankings]\n"
         "              [--demo-service-panels] [--demo-minigame]\n"
         "              [--demo-gm-console] [--demo-crafting] [--demo-extra-packs]\n"
         "              [--demo-house-edit]\n"
         "              [--demo-house-furniture]\n"
         "              [--demo-house-services]\n"
         "              [--demo-service-panels2]\n"
         "              [--demo-prize-games]\n"
         "              [--demo-quiz]\n"
         "              [--demo-item-services]\n"
         "              [--demo-point-forging]\n"
         "              [--demo-equip-sets]\n"
         "              [--demo-item-tools]\n"
         "              [--demo-forging]\n"
         "              [--demo-extra-bags]\n"
         "              [--demo-bank-warehouse]\n"
         "              [--demo-alliance]\n"
         "              [--demo-notice-board]\n"
         "              [--demo-partner-windows]\n"
         "              [--demo-line-up]\n"
         "              [--demo-partner-potential]\n"
         "              [--demo-castle-war]\n"
         "              [--demo-career]\n"
         "              [--demo-guild]\n"
         "              [--demo-guild-forms]\n"
         "              [--demo-guild-window]\n"
         "              [--demo-join-war]\n"
         "              [--demo-siege-mercenary]\n"
         "              [--demo-fort-editor]\n"
         "              [--demo-city-commands] [--demo-city-build]\n"
         "              [--demo-city-services] [--demo-city-war]\n"
         "              [--demo-house] [--demo-house-storage]\n"
         "              [--demo-house-pastimes] [--demo-house-mail]\n"
         "              [DISPLAY LANGUAGE MEMORY]\n";
}
