#pragma once

#include "server/actions/operations.h"

namespace server {

/// A grant of coins, crystals, energy or tickets names its source: the referer's name as "source",
/// and the id of what paid it as "sourceId" (the board task, the item on the board...). The server
/// looks the amount up in its own tables (the main board's tasks, what items pay and sell for, the
/// map's milestones and the episodes' reveals, the events' and videos' rewards) or in what it has
/// counted itself (reward_sources.h), and refuses a source that it does not know.
///
/// Games before this one named no source, except a main board task's reward, which came as
/// "boardTask". Their queued grants are taken up to `UNNAMED_COINS` and `UNNAMED_CRYSTALS` over a
/// player's whole life: far above what a queue holds between two deliveries, and little for a
/// forger, who gets that much once.
void grantCoins(Action& action);
void grantCrystals(Action& action);
/// Counted towards the next save of the energy, which the game sends whole (energy_bound.h). Every
/// grant of energy names its source.
void grantEnergy(Action& action);
/// "amount" tickets, a named balance.
void grantTickets(Action& action);

/// A grant from a game that named no source, within what the player may still take so.
void takeUnnamed(Action& action, std::string_view balance, int amount);

inline constexpr int UNNAMED_COINS = 2000;
inline constexpr int UNNAMED_CRYSTALS = 50;
inline constexpr int UNNAMED_TICKETS = 200;

} // namespace server
