#pragma once

#include "economy/rewards/table_figure.h"
#include "economy/rewards/transaction_benefit.h"
#include "platform/base/clock.h"

#include <string>

/// The events' tables: their calendars, prizes, stages and prices, each once in a file of
/// content/events/ that the server reads too (`server/event_tables.h`), so that a prize is changed
/// in one place.
namespace EventTables {

/// The file of that name in content/events/ ("christmas"), read once; a missing or malformed file
/// is a `ContentError`.
const JSONObject& file(const std::string& name);

/// A reward as the tables write it: any of "coins", "crystals", "energy", "tickets",
/// "unlimitedEnergyMinutes", "avatars", "balances" (an amount by balance), "items" (an amount by
/// item id, on the main board or "board") and "decors" (the [task, decor] pairs of an episode, by
/// its id).
TransactionBenefit benefit(const JSONObject& json);
/// The reward at that key; nothing where the key is absent.
TransactionBenefit benefitAt(const JSONObject& json, std::string_view key);

/// "2022-12-01" as a local date.
CivilTime date(const std::string& text);

} // namespace EventTables
