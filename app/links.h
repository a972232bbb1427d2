#pragma once
#include <cstdint>

// The wiring of every hook table: one file per subsystem that declares
// tables (app/links_<folder>.cpp), each filling the slots of its own tables
// with what the program has built.
void WirePlatformLinks();
void WireGraphicsLinks();
void WireTextLinks();
void WireSoundLinks();
void WireGuiLinks();
void WireNetLinks();
void WireDataLinks();
void WireActorsLinks();
void WirePlayerLinks();
void WireItemsLinks();
void WireWorldLinks();
void WireHudLinks();
void WireLoginLinks();
void WireBattleLinks();
void WireBattleBarLinks();
void WireEventsLinks();
void WireEventCodeLinks();
void WireEventsInfoLinks();
// The travel lists' GPS and chat slots (called by WireEventsLinks).
void WireEventsTravelListLinks();
// The star sky and the notebook.
void WireEventsStarLinks();
// The collection book and the news panel (called by WireEventsLinks).
void WireEventsBookLinks();
void WireSocialLinks();
void WireSocialMailLinks();
void WireSocialBlockedLinks();
void WireSocialProfileLinks();
void WireSocialFrameLinks();
// The personal page's birth date and nickname screening.
void WireSocialPersonalLinks();
void WireSocialFriendLinks();
void WireSocialFriendListLinks();
// A player who left the world: a shown friends window listing him refreshes.
void RefreshFriendListOnLeave(uint32_t id);
void WireSocialEmblemLinks();
void WireSocialMarriageLinks();
void WireSocialGuildLinks();
// The alliance model and windows.
void WireGuildAllianceLinks();
// The lover card, the divorce dialog and the wedding windows.
void WireSocialLoverLinks();
void WireSocialInnLinks();
// The partner command menus, the partner list and the ride question.
void WireSocialPartnerMenuLinks();
void WirePanelsLinks();
// The service panels' openers: the balance window, the lucky star.
void WireServicePanelLinks();
// The trade managers' entries of the actor click and the settings window.
void WireTradeLinks();
// The express delivery window (called by WireTradeLinks).
void WireTradeExpressLinks();
// The bag's gift cards reach the gift exchange window.
void WireTradeGiftLinks();
void WireMallLinks();
// The mini-game frame reached from below: the running game, the prize
// balance and the battle start.
void WireMiniGameLinks();
// The status window's compound button and the compound window's hide.
void WireCraftingLinks();
// The recovery windows and the partner potential window reached from the bag
// and the status window (links_forging.cpp).
void WireForgingLinks();
void WirePetTrainingLinks();
// The box contents requests of the bag and the stalls (links_mall_egg.cpp).
void WireMallEggLinks();
// The bag's entries of the obtained-items store.
void WireMallStoreLinks();
void WireMallExpCardLinks();
// The points shop's entries: the NPC talk's level-up offers and the count
// dialog's purchase.
void WireMallPointsLinks();
void WireMallWindowLinks();
// The shop ticker's lines and the EXP bonus's talk choices (called by
// WireMallLinks).
void WireMallTickerLinks();
// The bag's purse and its window (called by WireMallLinks).
void WireMallPiggyLinks();
// The forage window's entries of the bag, its drops and the team window.
void WireMallForageLinks();
// The bag's feather message items and partner gifts (called by WireMallLinks).
void WireMallFeatherLinks();
// The guild member list's entries of the mall's gift window.
void WireGuildLinks();
// The information pop-ups' entries of the toolkit's and the items' tables.
void WirePopupLinks();
// The skill window's entries of the map, battle and attribute tables.
void WireSkillFormLinks();
// The skill tree pages' entries of the item-use and quest tables.
void WireSkillTreeLinks();
// The partner trade window's entry of the usability checks.
void WirePartnerTradeLinks();
// The business menu's entries: the main window's mouse, the castle's bans,
// and the mini-game.
void WireMoneyMenuLinks();
// The count dialog's stall purchase: the buyer's item stall window.
void WireBuyItemStallLinks();
// The event loader's way mark: the travel windows.
void WireTravelLinks();
// The bottom lines' question about the mini map: the mini map windows.
void WireTravelSignsLinks();
// The world map and magic map items' entries of the bag and the hot-key bar.
void WireTravelWorldmapLinks();
// The GPS windows' slots; called at the end of WireTravelLinks.
void WireTravelGpsLinks();
// The map frames (called by WireTravelLinks).
void WireTravelFrameLinks();
// The instance and stage windows (called by WireTravelLinks).
void WireTravelInstanceLinks();
// The developer's module bar, reached from the debug menu (called by
// WireTravelLinks).
void WireTravelModuleLinks();

// The guide book (called by WireTravelLinks).
void WireGuideLinks();
// The vehicle transport window and the vehicle case (called by WireTravelLinks).
void WireTravelVehicleLinks();
// The charm magnet and the interserver verdict (called by WireTravelLinks).
void WireTravelMagnetLinks();

// The GM console's answers to the chat and the world.
void WireToolsLinks();
// All of the above, in this order.
void WireAllLinks();
// The partner summon and cage windows: the bag's items open them, the
// line-up's 19/7 and 19/12 reach the cage window.
void WirePartnerPanelLinks();
// The magic bottles and the hard drive: the bag's uses, drops and menu.
void WireStorePanelLinks();
// The second service panels' openers: the equipment tool windows, the
// ride-pet transfer, the share cards, the pet tickets, the gift window, the
// status icons and the spar window.
void WireServicePanel2Links();
// The extra packs and the tactics bags: the bag drops, the count dialog,
// the status window and the pack-space message reach them.
void WireStorageLinks();
// The item service windows' openers and drops from the bag.
void WireItemServiceLinks();
// The item tool windows: the bag's tool items, drops and used-up tools.
void WireCraftingToolLinks();
// The forging window's openers, drops and the bag's forge level answer.
void WireForgingWindowLinks();
// The item bank and the warehouse (called by WireCraftingLinks).
void WireCraftingStorageLinks();
// The battle line-up window and the movement-mode popups.
void WirePetsLineUpLinks();
// The partner potential and revival windows: the party window and the
// prayer scene reach them.
void WirePartnerWindowLinks();
// The castle war's rules and texts, the owner's emblem, the emblem requests.
void WireCastleLinks();
// Transformation, job change, rename, bulletin and their openers.
void WireCareerLinks();
// The own city: its grid for the lights and the local player's walk.
void WireCityLinks();
// The guild's creation, rules, duty and recruit windows and their openers.
void WireGuildFormLinks();
// The guild window's donation, weapon bank and mini-game check; its key.
void WireGuildWindowLinks();
// The city state's slots (app/links_city_state.cpp).
void WireCityStateLinks();
void WireHousingLinks();
void WireHousePastimeLinks();
// The oven, washing machine and beer barrel windows' bag drops.
void WireHouseServiceLinks();
// The house maid and the house mailbox: the keeper windows, the spa list and
// the progress table ask the maid; the mail openers fill the mailbox.
void WireHouseMailLinks();
// Decor mode's slots: the input device's presses on adornment pieces and
// the house pass's pieces, cursor and see-through walls.
void WireHousingDecorLinks();
