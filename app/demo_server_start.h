#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fixtures {
class FakeGameServer;
}

// What the demo server plays besides logging in and walking.
struct DemoPlay {
  bool Events = false;     // announces its events after the world entry
  bool Actors = false;     // plays the actors' messages after the world entry
  bool NpcTalk = false;    // the character enters the NPC talk scene, whose elder talks
  bool Partners = false;   // the character gets its partners, rides the pony and teams up
  bool Chat = false;       // the other character chats, answers whispers and can be blacklisted
  bool Inventory = false;  // the bag fills, apples are granted, swaps and moves are answered
  bool Scene = false;      // the character enters the rain map among camps that refuse entry
  bool Equip = false;      // two swords in the bag, put on and taken off
  bool Battle = false;     // the character stands by the elder; a fight request is answered
  bool HotKeys = false;    // the bag and the hot-key bar fill, item uses are answered
  // Fighting the elder opens a battle that the character's local lines steer.
  bool BattleStart = false;
  // That battle opens with its first round, and rounds follow.
  bool BattleTurn = false;
  // That battle opens with the pet and the first round; commands are answered.
  bool BattleCommand = false;
  // As BattleCommand; strikes are answered by the round's results.
  bool BattleRound = false;
  // As BattleRound, played on to the battle's end and its reward.
  bool WholeBattle = false;
  // The account has no character; one is made in the creation window.
  bool CreateCharacter = false;
  // A vehicle in the bag is parked, boarded, parked again and collected.
  bool Vehicle = false;
  // Items and money lie around the character; pick-ups are answered.
  bool GroundItems = false;
  // The elder keeps a store: buying, selling and the market list.
  bool Store = false;
  // The bag fills; moves and drops with the count dialog are answered.
  bool BagUse = false;
  // Free stat points and a partner; the status window's raises are answered.
  bool Status = false;
  // The server keeps the settings window's server switches across entries.
  bool Settings = false;
  // The elder plays a cut-scene with a talk balloon; its still stays until
  // the event ends.
  bool Cutscene = false;
  // The character belongs to a developer's account (kind 2).
  bool Developer = false;
  // Typed words play the local player's services (flags, matchmaking, ...).
  bool MoneyFlags = false;
  // Quests marked done and open, a team and events after the entry.
  bool QuestsTeam = false;
  // Fighting the elder opens a battle with a mission: conditions, a talk, an
  // item, the result window and the victory medal's question.
  bool BattleOutcome = false;
  // Fighting the elder opens a battle among a gate, a wall run, a fence and
  // a tower: moves, damage, the tower's fall and the weather.
  bool BattleScenery = false;
  // Fighting the elder opens a battle that automatic battle can finish; the
  // bag holds a remote control and supplies for automatic play.
  bool AutoPlay = false;
  // Beside the elder, knowing four skills, with a partner and a forget card:
  // the skill windows' requests are answered and the elder teaches.
  bool Skills = false;
  // Ben beside the character: a trade with him is paired, his offer comes,
  // acceptance completes it; the local line "lock" locks trading.
  bool Trade = false;
  // Ben beside the character with an item stall open: his goods are bought,
  // then his partner stall; her own item stall opens and sells.
  bool Stall = false;
  // The item mall: a catalogue to browse and buy from, the goods waiting in
  // the obtained-items store.
  bool Mall = false;
  // Buying in the mall: two pages of goods, a cap to try on, a gift to Ben;
  // typed words bring the points shop and its level-up offer.
  bool MallBuy = false;
  // The maps: the GPS and world-map items in the bag, a location list, the
  // points recorded, the story guide walking through the east door to Old
  // Town.
  bool Maps = false;
  // The instances: Ann in Old Town with the queue of other players' rooms;
  // her room is created or joined, started, entered and finished (typed
  // "fight") and left.
  bool Instance = false;

  // The travel services: Ann beside Ben with the guide book, items to send
  // by Mira, charm magnets and gift cards; the book's jumps, the delivery,
  // the magnet's pulls both ways and the card exchange are answered.
  bool TravelServices = false;
  // The mall extras: Ann beside Ben with two companions, the lucky egg, the
  // dogbone, feathers, partner EXP cards, a gift and a purse; the egg's
  // contents, foraging, feather messages, the cards, the gift, the piggy
  // bank, the purse and the ticker are answered.
  bool MallExtras = false;
  // Friends, letters and emotions: the friend list with Ben and Lia, Mira's
  // friend request, Ben's letter and his chat lines every few seconds; the
  // friend, letter, emotion, profile and mini-game requests are answered.
  bool Social = false;
  // With Social, Ben speaks only when spoken to and the letter waits for the
  // answer to Mira's request, so the road tests see every reply in order.
  bool SocialByRequests = false;
  // The guild and the wedding: Ann leads Meadow Guard with Ben and Lia, Ben
  // proposes; the guild's permission, vice-leader and emblem requests, the
  // application, the ceremony (a step every few seconds), the lover card,
  // the teleport to Ben and the divorce are answered.
  bool GuildMarriage = false;
  // With GuildMarriage, the whole ceremony comes at once as the answer to
  // "marry", so the road tests see every reply in order.
  bool GuildMarriageByRequests = false;
  // Partners, the inn and the small windows: Ann with Mira following and
  // the pony; the partner menus' requests, the guard's inn, the merchant's
  // event code, the EXP-bonus list's pages and the ranking are answered.
  bool PartnerInn = false;
  // The battle demos resolve a round left this long without a command, as
  // a game server does (the client's 40 seconds and two more); the road
  // tests that wait for it shorten it.
  uint32_t RoundCommandMs = 42'000;
  // The rankings: the counts, every list's pages and the equipment details
  // of ranked players and partners are answered.
  bool Rankings = false;
  // The service panels: Ann's bottles and transfusion kit; the balance
  // window's transfusions are answered by both stores.
  bool ServicePanels = false;
  // The second service panels: the equipment tools and the pieces they
  // work on; restores and element changes are answered.
  bool ServicePanels2 = false;
  // The mini-games: "mice" and "egg" typed in the local chat start the
  // hit-mouse game and the turn-egg machine.
  bool MiniGame = false;
  // A developer's account whose GM console's queries, letters and shouts
  // are answered.
  bool GmConsole = false;
  // Compounding: ore, wood and an alchemy aid in the bag; the compound
  // request is answered by the new bag and two results.
  bool Crafting = false;
  // Furnishing the house: a developer's house with wall pieces and a kept
  // table; decor mode's changes, turns and gathers are answered.
  bool HouseEdit = false;
  // The house's storage and sale pieces: the cupboard's store and the door
  // plate are answered; "visit" shows Ben's house with the same pieces.
  bool HouseFurniture = false;
  // The house's oven, washing machine, beer barrel and point exchange: each
  // request is answered.
  bool HouseServices = false;
  // The prize games: "cards" typed in the local chat starts the turn-card
  // game, which the server deals and turns.
  bool PrizeGames = false;
  // The quiz events: "quiz" and "zone" typed in the local chat move the
  // character to the quiz maps, where the server asks its questions.
  bool Quiz = false;
  // The extra packs and a tactics bag: pack puts, a container's opening and
  // tactics puts are answered.
  bool ExtraPacks = false;
  // The item services: "repair" typed opens the vehicle repair; the
  // packing, sewing and material query requests are answered.
  bool ItemServices = false;
  // Point forging and the recovery tools: a +3 sword and the recovery tools
  // in the bag, the balance, the tries (the third refused) and the forging
  // recovery answered.
  bool PointForging = false;
  // The equipment sets: a cap, two swords, a charm and a robe in the bag;
  // the sets window's marks are kept and a change-over puts the set on.
  bool EquipSets = false;
  // The item tools: the copier, restorer, re-roll, gem pliers and repair kit
  // in the bag, each tool's request answered.
  bool ItemTools = false;
  // Forging: a worn blade at +3 and forging stones; the forge tries are
  // answered.
  bool Forging = false;
  // The extra bags: the tools bag sized and listed after the world entry;
  // its puts, takes, moves and uses are answered.
  bool ExtraBags = false;
  // The item bank and the warehouse: the elder opens them by turns, and
  // every transfer is answered by the new lists.
  bool BankWarehouse = false;
  // The alliance: Ann leads Meadow Guard, allied with Hill Folk; leaving,
  // asking Sea Rovers and the function switch are answered.
  bool Alliance = false;
  // The notice boards: the guard shows the public board; both boards page,
  // open, post and delete notices (Ann leads the guild demo's guild).
  bool NoticeBoard = false;
  // The pet training windows: the class, the extra training and the model
  // change are answered.
  bool PartnerWindows = false;
  // The battle line-up: Ann with Mira, the pony and Rex; "lineup" and
  // "again" open the line-up, whose requests and heal-all are answered.
  bool LineUp = false;
  bool PartnerPotential = false;
  // The castle war: the guild emblems listed at the entry (one cached, one
  // asked for), the war's start and its owner by a chat word.
  bool CastleWar = false;
  // The character windows: chat words open the job-change and rename
  // windows, send the bulletin and ask about the transformation.
  bool Career = false;
  // The guild model: the guild's full information at the entry, an
  // invitation on "invite", kicks answered.
  bool Guild = false;
  // The guild's creation, rules, duty, recruit, weapon and emblem windows
  // (Ann leads the guild demo's guild).
  bool GuildForms = false;
  // The guild window: Ann leads a guild of nine slots; the member list's
  // and the command window's requests are answered.
  bool GuildWindow = false;
  // The join-war window: two battles on the meadow, watching answered.
  bool JoinWar = false;
  // The siege's mercenaries in castle scene 10065: the summon window's
  // battles and summons, the hire window by "hire", the battle royale by
  // "royale".
  bool SiegeMercenary = false;
  // The fort editor on the castle field, with the guild demo's guild.
  bool FortEditor = false;
  // The own city: its size and layout at the entry, a task started.
  bool City = false;
  // The own city's mouse commands, in the city's world.
  bool CityCommands = false;
  // The own house: its furniture, the lamp, the chair, a piece placed.
  bool House = false;
  bool HouseStorage = false;
  // The house's pastimes: the fish tank, the piano, the teleport pad.
  bool HousePastimes = false;
  // The house maid and the house mailbox.
  bool HouseMail = false;
  // Building in the own city, in the city's world.
  bool CityBuild = false;
  // The own city's services, in the city's world.
  bool CityServices = false;
  // The city war on the strategic map, in the city's world.
  bool CityWar = false;
};

// The server the program plays against, chosen once at start (after the
// settings are read, whose key the demo server scrambles with):
// - no --data-dir and no --server: the demo server, started inside the
//   program on 127.0.0.1 on a port of its own, answering by its rules;
// - --server HOST:PORT: that server;
// - otherwise the installation's own SERVER.INI.
// The first two replace the server list in memory while the choice lives;
// no installation file is rewritten.
class ServerChoice {
 public:
  // server: the --server value ("" when not given); sampleInstall: the
  // program plays the sample installation (no --data-dir); demo: what the
  // demo server plays (the --demo-... switches).
  ServerChoice(const std::string& server, bool sampleInstall, const DemoPlay& demo = {});
  ~ServerChoice();
  ServerChoice(const ServerChoice&) = delete;
  ServerChoice& operator=(const ServerChoice&) = delete;

  // The demo server, or null.
  fixtures::FakeGameServer* Demo() const { return demo_.get(); }
  // The server list's lines in place of SERVER.INI's (empty: the file holds).
  const std::vector<std::string>& ListLines() const { return lines_; }

 private:
  std::unique_ptr<fixtures::FakeGameServer> demo_;
  std::vector<std::string> lines_;
};
