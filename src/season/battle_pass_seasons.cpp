/*
 * Builds the seasons from the "season_pass" table and the remote configuration.
 * makeBattlePassFactories turns each calendar row into a definition held by a factory, and the
 * factory lays the remote id and dates over it again on each question. getBattlePassEvent passes
 * the merged definition to a BattlePassSeason, which builds its stages once from the shared table
 * and the rows that later seasons change. A season already made therefore keeps its id and stages
 * when the configuration changes, while its factory follows the change.
 */
#include "season/battle_pass_seasons.h"

#include "app/content/content_file.h"
#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"
#include "economy/payments/product_id.h"
#include "economy/rewards/event_tables.h"
#include "framework/remote_config/remote_config_manager.h"

#include <fmt/format.h>

namespace {

/// The seasons' calendar and tables, which the server reads too.
const JSONObject& table() {
    return EventTables::file("season_pass");
}

/// A reward of the tables, with the season's number in place of "{season}" in an avatar's id.
TransactionBenefit rewardOf(const JSONObject& json, std::string_view key, int season) {
    TransactionBenefit reward = EventTables::benefitAt(json, key);
    // Only the first "{season}" of an id is replaced: for season 7, an id that ends in "{season}"
    // ends in "7". An id without it stays as it is.
    for (std::string& avatar : reward.avatars) {
        if (const std::size_t at = avatar.find("{season}"); at != std::string::npos) {
            avatar.replace(at, std::string_view("{season}").size(), std::to_string(season));
        }
    }
    return reward;
}

// Leaves `stage` at 0, since a row doesn't know its position; the constructor of BattlePassSeason
// numbers the rows. An empty "milestone" array sets the variants but leaves isMilestone() false.
BattlePassRewardsInfo stageOf(const JSONObject& row, int season) {
    BattlePassRewardsInfo stage{0, row.getInt("points"), rewardOf(row, "free", season),
                                rewardOf(row, "gold", season)};
    if (const auto variants = row.getArray("milestone")) {
        stage.milestoneVariants.emplace();
        for (const JSONType& each : *variants) {
            const JSONObject variant = each.as<JSONObject>();
            // "goldOnly" may be left out of a variant, which then is open without the Gold pass.
            // hasKey comes first so that getBool is asked only for a key that exists.
            stage.milestoneVariants->push_back(
                {rewardOf(variant, "reward", season),
                 variant.hasKey("goldOnly") && variant.getBool("goldOnly")});
        }
    }
    return stage;
}

/// The table that every season shares; from "milestonesFrom" on, the seasons change some of its
/// rows, with an avatar on the first and last stages and three milestones.
std::vector<BattlePassRewardsInfo> stagesOf(int season) {
    std::vector<BattlePassRewardsInfo> stages;
    for (const JSONObject& row : table().get<std::vector<JSONObject>>("stages")) {
        stages.push_back(stageOf(row, season));
    }
    if (season >= table().getInt("milestonesFrom")) {
        for (const JSONObject& row : table().get<std::vector<JSONObject>>("milestoneStages")) {
            // "stage" is a 0-based index into the rows read above. The new row replaces the old
            // one whole, its points included, and at() throws for an index outside the table.
            stages.at(static_cast<std::size_t>(row.getInt("stage"))) = stageOf(row, season);
        }
    }
    return stages;
}

BattlePassSeasonDefinition season(const JSONObject& row) {
    // In milliseconds, 86,400,000. The 64-bit type matters: 25 days already make 2,160,000,000,
    // more than a 32-bit int holds.
    constexpr std::int64_t DAY = 24LL * 60 * 60 * 1000;
    const int number = row.getInt("number");
    // Season 3 still sells InApp_BattlePass; season 4 and later sell InApp_BattlePass_7.
    const bool firstProduct = number <= 3;
    return {
        .number = number,
        .eventId = row.get<std::string>("id"),
        .windowStart = EventTables::date(row.get<std::string>("start")),
        .windowFinish = EventTables::date(row.get<std::string>("finish")),
        .duration = row.getInt("days") * DAY,
        .disablingLine = row.get<std::string>("switch"),
        .paymentProduct =
            firstProduct
                ? PaymentProductId{ProductId::InApp_BattlePass, "battle_pass_season_pass"}
                : PaymentProductId{ProductId::InApp_BattlePass_7, "battle_pass_season_pass_v2"},
        .royalTicketType = ContentFile::toEnum<BattlePassType>(row.get<std::string>("goldTicket")),
    };
}

CivilTime date(int year, int month, int day) {
    return {.year = year, .month = month, .day = day};
}

} // namespace

// definition_ must stay declared before prizes_ in the class: members are initialised in that
// order, and stagesOf reads the number from definition_, the parameter being moved from by then.
BattlePassSeason::BattlePassSeason(BattlePassSeasonDefinition definition)
    : definition_(std::move(definition)), prizes_(stagesOf(definition_.number)) {
    // Numbered after the changed rows are in place, so these get their position too.
    for (std::size_t stage = 0; stage < prizes_.size(); ++stage) {
        prizes_[stage].stage = static_cast<int>(stage);
    }
}

std::string BattlePassSeason::battlePassDisplayName() const {
    return Translation::_("Season Pass");
}

std::vector<TransactionBenefit> BattlePassSeason::getGrandPrizeItems() const {
    std::vector<TransactionBenefit> prizes;
    for (const JSONObject& prize : table().get<std::vector<JSONObject>>("grandPrizes")) {
        prizes.push_back(EventTables::benefit(prize));
    }
    return prizes;
}

TransactionBenefit BattlePassSeason::getDailyPrizeItems() const {
    return EventTables::benefitAt(table(), "dailyPrize");
}

BattlePassSeasonFactory::BattlePassSeasonFactory(BattlePassSeasonDefinition definition)
    : definition_(std::move(definition)) {}

// Works on a copy, so a value that leaves the remote configuration gives way to the built-in one
// on the next call. For season 4 the lines read are "season4.eventId", "season4.startDate" and
// "season4.finishDate".
BattlePassSeasonDefinition BattlePassSeasonFactory::current() const {
    BattlePassSeasonDefinition definition = definition_;
    const RemoteConfigManager& config = RemoteConfigManager::Instance();
    const std::string prefix = fmt::format("season{}.", definition.number);
    definition.eventId = battlePassId();
    const auto readDate = [&](std::string_view key, CivilTime& field) {
        const auto* line = config.getLineOfType(RC_KEY, prefix + std::string(key),
                                                RemoteConfigDataType::DeviceDate);
        // Each date falls back by itself: without a line, or with one that gives no date, the
        // field keeps its built-in value even if the other date is remote.
        if (const auto value = line ? line->dateValue() : std::nullopt) {
            field = date(value->year, value->month, value->day);
        }
    };
    readDate("startDate", definition.windowStart);
    readDate("finishDate", definition.windowFinish);
    return definition;
}

std::string BattlePassSeasonFactory::battlePassId() const {
    const auto* id = RemoteConfigManager::Instance().getLineOfType(
        RC_KEY, fmt::format("season{}.eventId", definition_.number), RemoteConfigDataType::String);
    // An empty remote id counts as none. current() takes its id from here too, so a season and its
    // factory give the same one while the configuration stays the same.
    return id && !id->stringValue.empty() ? id->stringValue : definition_.eventId;
}

// Makes a new object on every call, so two calls never share a season.
Ref<BattlePassSeason> BattlePassSeasonFactory::getBattlePassEvent() const {
    return makeRef<BattlePassSeason>(current());
}

BackendTime BattlePassSeasonFactory::startBattlePassMinDate() const {
    return BackendTime::createFromDeviceTime(current().windowStart);
}

BackendTime BattlePassSeasonFactory::battlePassFinishDate() const {
    return BackendTime::createFromDeviceTime(current().windowFinish);
}

bool BattlePassSeasonFactory::isFeatureEnabled() const {
    const auto* line = RemoteConfigManager::Instance().getLineOfType(
        RC_KEY, definition_.disablingLine, RemoteConfigDataType::Integer);
    // The switch turns the season off, not on: 1 disables it, while 0, a negative value or no line
    // at all leaves it enabled.
    return !line || line->intValue <= 0;
}

// Checks the level and the switch but not the dates; the window has to be compared separately.
bool BattlePassSeasonFactory::canStart() const {
    return LevelManager::currentLevel() >= MIN_PLAYER_LEVEL && isFeatureEnabled();
}

std::vector<BattlePassSeasonFactory> makeBattlePassFactories() {
    // One row for each season's factory. The first three seasons share one switch.
    std::vector<BattlePassSeasonFactory> factories;
    for (const JSONObject& row : table().get<std::vector<JSONObject>>("seasons")) {
        factories.emplace_back(season(row));
    }
    return factories;
}
