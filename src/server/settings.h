#pragma once

#include "core/json/json.h"

namespace server {

/// What the server is configured with. Nothing changes it while the server runs.
struct Settings {
    /// Reads config/glamfold.json, config/server.json and content/server/. Throws when a file is
    /// missing or damaged.
    static Settings load(bool acceptsCheats = false);

    /// One of the keys that game and server share. Throws when it is not set.
    std::string key(std::string_view name) const;
    /// One of the server's own keys, which no game holds. Throws when it is not set.
    std::string secret(std::string_view name) const;
    /// Whether the server plays the test store's home, which signs a receipt for any order of its
    /// players and charges nothing: "testStore" of config/server.json, false for a server that
    /// takes a real store's receipts.
    bool playsTestStore() const { return serverConfig.getBool("testStore"); }

    JSONObject config;
    /// config/server.json: what the server alone knows.
    JSONObject serverConfig;
    JSONObject newPlayer;
    JSONObject priceList;
    /// What the game may fill into a product's benefit: placeholder items and bonuses.
    JSONObject purchaseRules;
    JSONObject remoteConfig;
    /// The prizes of the daily bonus's wheel.
    JSONObject dailyBonus;
    /// The weekend tournament's place rewards, and the players that the server plays it with.
    JSONObject weekendTournament;
    /// Takes the cheat actions of a developer's game, which give whatever they ask for.
    bool acceptsCheats = false;

    // The game's own tables, which the server reads the first time that it needs them, so that it
    // starts as quickly as without them: the game's built-in server starts with the game.

    /// The main board's chains of tasks, with the coins that each task pays.
    static const JSONObject& boardTasks();
    /// What each item pays when it is tapped on a board, and what it sells for.
    static const JSONObject& boardItems();
    /// Each episode's map tasks by its id, as content/story/ lists them, with their decors' prices.
    static const JSONObject& mapTasks();
    /// What each episode gives when it is revealed, by its id.
    static const JSONObject& episodeRevealBonuses();
    /// The coins and crystals that the events' and the videos' rewards may bring, by source, from
    /// the events' tables of content/events/ (`eventRewardTables`).
    static const JSONObject& eventRewards();
    /// The game's own values of the remote configuration's lines that a reward is checked against,
    /// where the configuration sets none: content/remote_defaults.json, in the form that the game
    /// receives the configuration in.
    static const JSONObject& remoteDefaults();
};

} // namespace server
