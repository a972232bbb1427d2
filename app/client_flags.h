#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The client's own command-line flags. Every argument that is not a flag is
// one of the game's own parameters (the three start options).
struct ClientFlags {
  bool Headless = false;         // no window: in-memory display, stepped clock
  bool Agree = false;            // answer the agreement yes where no person can
  bool Trace = false;            // print the start-up trace (always on headless)
  uint8_t ForceDisplayMode = 0;  // 2 --windowed, 1 --fullscreen
  int Frames = 0;                // stop after this many frames (0: until closed)
  std::string DumpFrame;         // save the last frame (.png, .jpg or .bmp)
  std::string DataDir;           // the installation; a sample one when empty
  std::string Server;            // HOST:PORT in place of the server list; "" none
  std::string InputScript;       // headless: scripted mouse and keys (app/input_script.h)
  // Developer commands on stdin, for accounts allowed the developer panel.
  bool Dev = false;
  // The demo server also announces its events after the world entry.
  bool DemoEvents = false;
  // The demo server also plays the actors' messages (poses, an emoticon, a
  // transformation) after the world entry.
  bool DemoActors = false;
  // The demo server plays the NPC talk scene: the character enters the
  // elder's map, and a click on him plays his talk and menu.
  bool DemoNpcTalk = false;
  // The demo server plays the partners: one follows, the pony can be
  // ridden, and the other character takes the character into his team.
  bool DemoPartners = false;
  // The demo server's other character chats (--demo-chat).
  bool DemoChat = false;
  // The demo server fills the bag and grants apples (--demo-inventory).
  bool DemoInventory = false;
  // The demo server gives a vehicle and parks, boards and collects it
  // (--demo-vehicle).
  bool DemoVehicle = false;
  // The demo server lists two swords and answers putting them on and
  // taking them off (--demo-equip).
  bool DemoEquip = false;
  // The demo server plays the dressed rain map: the character enters it,
  // camps stand about and a click on one is refused (--demo-scene).
  bool DemoScene = false;
  // The demo server plays the battle request: the character enters the
  // elder's map beside him, and asking to fight him is answered by the heal
  // pill notice and a battle sound (--demo-battle).
  bool DemoBattle = false;
  // The demo server opens a battle: asking to fight the elder starts it
  // with a second enemy, and world lines add a fighter, send the elder away
  // and end it (--demo-battle-start).
  bool DemoBattleStart = false;
  // The demo server runs the battle's rounds: the battle opens with the
  // character commanded; "attack" brings the elder's strike and "next" the
  // next round (--demo-battle-turn).
  bool DemoBattleTurn = false;
  // The demo server answers the player's battle commands: the battle opens
  // with the pet in it and the character commanded; a strike brings the
  // next round (--demo-battle-command).
  bool DemoBattleCommand = false;
  // The demo server plays the round's results: the battle opens as with
  // DemoBattleCommand; a strike on the elder lands while his strike misses,
  // a second one fells him (--demo-battle-round).
  bool DemoBattleRound = false;
  // The demo server plays the whole battle: as DemoBattleRound, and after
  // the felling strike "next" ends it: the elder falls, the EXP rises and
  // the map shows the reward (--demo-whole-battle).
  bool DemoWholeBattle = false;
  // The demo server fills the bag and the hot-key bar (--demo-hotkeys).
  bool DemoHotKeys = false;
  // The demo account has no character and the creation window makes one
  // (--demo-create-character).
  bool DemoCreateCharacter = false;
  // The demo server lays items and money around the character and answers
  // pick-ups (--demo-ground-items).
  bool DemoGroundItems = false;
  // The demo server's elder keeps a store; buying, selling and the market
  // list follow (--demo-store).
  bool DemoStore = false;
  // The demo server fills the bag and answers moves and drops made with
  // the count dialog (--demo-bag-use).
  bool DemoBagUse = false;
  // The demo server gives the character free stat points and a partner,
  // and answers the character status window's raises (--demo-status).
  bool DemoStatus = false;
  // The demo server keeps the settings window's server switches and tells
  // them back after each world entry (--demo-settings).
  bool DemoSettings = false;
  // The demo server's elder plays a cut-scene whose still stays until the
  // event ends (--demo-cutscene).
  bool DemoCutscene = false;
  // The demo character belongs to a developer's account, so the test
  // window and the debug menu open (--demo-developer).
  bool DemoDeveloper = false;
  // The demo server plays the local player's services, one step per word
  // typed into the local chat (--demo-money-flags).
  bool DemoMoneyFlags = false;
  // The demo server marks quests, a team and events after the world entry
  // (--demo-quests-team).
  bool DemoQuestsTeam = false;
  // The demo server plays a battle with a mission, from its conditions to
  // its outcome (--demo-battle-outcome).
  bool DemoBattleOutcome = false;
  bool DemoBattleScenery = false;
  // The demo server plays a battle for automatic battle and a bag with a
  // remote control and supplies for automatic play (--demo-auto-play).
  bool DemoAutoPlay = false;
  // The demo server plays the skill windows and the elder's teaching with a
  // character knowing four skills (--demo-skills).
  bool DemoSkills = false;
  // The demo server plays a player trade with Ben beside the character
  // (--demo-trade).
  bool DemoTrade = false;
  // The demo server plays the stalls: Ben's item and partner stalls, the
  // character's own item stall (--demo-stall).
  bool DemoStall = false;
  bool DemoMall = false;
  // The demo server plays buying in the mall: paging, try-on, a quantity, a
  // gift to Ben and the points shop (--demo-mall-buy).
  bool DemoMallBuy = false;
  // The demo server plays the maps: the GPS's location list and points, the
  // story guide's walk to Old Town, the world-map item (--demo-maps).
  bool DemoMaps = false;
  // The demo server plays the instances: the room queue, a room created,
  // started, entered, finished and left (--demo-instance).
  bool DemoInstance = false;

  // The demo server plays the travel services: the guide book's jumps, an
  // express delivery to Ben, the charm magnet both ways and the gift cards
  // (--demo-travel-services).
  bool DemoTravelServices = false;
  // The demo server plays the mall extras: the egg's contents, foraging,
  // feather messages, partner EXP cards and gifts, the purse and the ticker
  // (--demo-mall-extras).
  bool DemoMallExtras = false;
  // The demo server plays friends, letters and emotions: the friend list,
  // Mira's request, Ben's letter and chat lines (--demo-social).
  bool DemoSocial = false;
  // The demo server plays the guild and the wedding: Meadow Guard's pages,
  // Ben's proposal, the ceremony, the lover card and the divorce
  // (--demo-guild-marriage).
  bool DemoGuildMarriage = false;
  // The demo server plays the partner menus, the inn, the event code, the
  // EXP-bonus list and the ranking pages (--demo-partner-inn).
  bool DemoPartnerInn = false;
  // The demo server plays the rankings (--demo-rankings).
  bool DemoRankings = false;
  // The demo server plays the service panels: the HP/SP balance window's
  // transfusions (--demo-service-panels).
  bool DemoServicePanels = false;
  bool DemoServicePanels2 = false;
  // The demo server starts the mini-games on typed words (--demo-minigame).
  bool DemoMiniGame = false;
  // The demo server answers the GM console's queries, letters and shouts,
  // for a developer's account (--demo-gm-console).
  bool DemoGmConsole = false;
  // The demo server plays compounding (--demo-crafting).
  bool DemoCrafting = false;
  // The demo server plays furnishing the house: decor mode, the layout
  // tool and the depot (--demo-house-edit).
  bool DemoHouseEdit = false;
  // The demo server plays the house's storage and sale pieces: a cupboard,
  // the door plate, a vending machine and a sale stand
  // (--demo-house-furniture).
  bool DemoHouseFurniture = false;
  // The demo server plays the house's oven, washing machine, beer barrel
  // and the ATM's point exchange (--demo-house-services).
  bool DemoHouseServices = false;
  // The demo server plays the extra packs and a tactics bag
  // (--demo-extra-packs).
  bool DemoExtraPacks = false;
  // The demo server starts the prize games on typed words
  // (--demo-prize-games).
  bool DemoPrizeGames = false;
  // The demo server runs the two quiz events (--demo-quiz).
  bool DemoQuiz = false;
  // The demo server answers the item services (--demo-item-services).
  bool DemoItemServices = false;
  // The demo server plays point forging and the recovery tools
  // (--demo-point-forging).
  bool DemoPointForging = false;
  // The demo server keeps the equipment sets' marks and changes over
  // (--demo-equip-sets).
  bool DemoEquipSets = false;
  // The demo server answers the copier, the restorer, the re-roll, the gem
  // pliers and the repair kit (--demo-item-tools).
  bool DemoItemTools = false;
  // The demo server plays the forging window's tries (--demo-forging).
  bool DemoForging = false;
  // The demo server plays the extra bags (--demo-extra-bags).
  bool DemoExtraBags = false;
  // The demo server keeps a warehouse and an item bank
  // (--demo-bank-warehouse).
  bool DemoBankWarehouse = false;
  // The demo server plays the alliance of guilds (--demo-alliance).
  bool DemoAlliance = false;
  // The demo server keeps the notice boards (--demo-notice-board).
  bool DemoNoticeBoard = false;
  // The demo server plays the pet training windows
  // (--demo-partner-windows).
  bool DemoPartnerWindows = false;
  // The demo server plays the battle line-up (--demo-line-up).
  bool DemoLineUp = false;
  // The demo server plays the partner potential, upgrade and revival
  // (--demo-partner-potential).
  bool DemoPartnerPotential = false;
  // The demo server plays the guild emblems and the castle war
  // (--demo-castle-war).
  bool DemoCastleWar = false;
  // The character windows' demo (--demo-career).
  bool DemoCareer = false;
  // The demo server plays the guild model (--demo-guild).
  bool DemoGuild = false;
  // The guild's smaller windows' demo (--demo-guild-forms).
  bool DemoGuildForms = false;
  // The demo server plays the guild window (--demo-guild-window).
  bool DemoGuildWindow = false;
  // The join-war window's demo (--demo-join-war).
  bool DemoJoinWar = false;
  // The demo server plays the siege's mercenaries and the battle royale
  // (--demo-siege-mercenary).
  bool DemoSiegeMercenary = false;
  // The demo server plays the fort editor (--demo-fort-editor).
  bool DemoFortEditor = false;
  // The demo server plays the own city (--demo-city).
  bool DemoCity = false;
  // The demo server plays the own city's mouse commands
  // (--demo-city-commands).
  bool DemoCityCommands = false;
  // The own house: its furniture, the lamp, the chair, a piece placed
  // (--demo-house).
  bool DemoHouse = false;
  // Coverings, the door plate and the special floor's gift
  // (--demo-house-storage).
  bool DemoHouseStorage = false;
  // The house's pastimes: the fish tank fed, the piano played, the teleport
  // pad used (--demo-house-pastimes).
  bool DemoHousePastimes = false;
  // The house maid's props keeper, a letter sent from the mailbox and the
  // answer read (--demo-house-mail).
  bool DemoHouseMail = false;
  // The demo server plays building in the own city (--demo-city-build).
  bool DemoCityBuild = false;
  // The demo server plays the own city's services (--demo-city-services).
  bool DemoCityServices = false;
  // The demo server plays the city war on the strategic map
  // (--demo-city-war).
  bool DemoCityWar = false;
  std::vector<std::string> Params;
};

// False for an unknown flag or a flag missing its value.
bool ParseClientFlags(int argc, const char* const* argv, ClientFlags& flags);
const char* ClientUsage();
