#pragma once
#include "player/player_walk_state.h"

class TBasePlayer;
class TFollowNpc;
struct TPlayerAccount;
struct TPlayerBattleState;
struct TPlayerChatState;
struct TPlayerEventState;
struct TPlayerFrameState;
struct TPlayerItems;
struct TPlayerLocks;
struct TPlayerMessageState;
struct TPlayerPartners;
struct TPlayerProgress;
struct TPlayerRemotePlay;
struct TPlayerSceneState;
struct TPlayerTimedState;
struct TPlayerWalkState;
struct TPlayerWorkState;

// The parts of the local player (LocalPlayer, player/local_player.h), each
// null while it is. Code that reads only some parts includes this and their
// headers instead of player/player.h, so it does not recompile with every
// change of TPlayer.
TBasePlayer* LocalPlayerBase();
TPlayerAccount* LocalPlayerAccount();
TPlayerBattleState* LocalPlayerBattleState();
TPlayerChatState* LocalPlayerChatState();
TPlayerEventState* LocalPlayerEventState();
TPlayerFrameState* LocalPlayerFrameState();
TPlayerItems* LocalPlayerItems();
TPlayerLocks* LocalPlayerLocks();
TPlayerMessageState* LocalPlayerMessageState();
TPlayerPartners* LocalPlayerPartners();
TPlayerProgress* LocalPlayerProgress();
TPlayerRemotePlay* LocalPlayerRemotePlay();
TPlayerSceneState* LocalPlayerSceneState();
TPlayerTimedState* LocalPlayerTimedState();
TPlayerWalkState* LocalPlayerWalkState();
TPlayerWorkState* LocalPlayerWorkState();

// The local player's pet of slot 1..10; null without a player, for another
// slot and for an empty one.
TFollowNpc* LocalPlayerPet(int32_t Slot);

// The local player takes part in a battle (not as a spectator); false
// without one.
bool LocalPlayerInBattle();
