#include "season/battle_pass_seasons.h"

#include "catalog/merge_item_id.h"
#include "core/text/translation.h"
#include "economy/experience/experience_manager.h"
#include "economy/payments/product_id.h"
#include "framework/remote_config/remote_config_manager.h"

#include <fmt/format.h>

namespace {

constexpr std::int64_t MINUTE = 60 * 1000;
constexpr std::int64_t DAY = 24 * 60 * MINUTE;
constexpr const char* MAIN_BOARD = "main";

TransactionBenefit item(int amount, std::string groupId, int level) {
    return TransactionBenefit::mergeItemBenefit(std::move(groupId), level, amount, MAIN_BOARD);
}
TransactionBenefit coins(int amount) {
    return TransactionBenefit::coinsBenefit(amount);
}
TransactionBenefit crystals(int amount) {
    return TransactionBenefit::crystalsBenefit(amount);
}
TransactionBenefit energy(int amount) {
    return TransactionBenefit::energyBenefit(amount);
}
TransactionBenefit unlimitedEnergy(int minutes) {
    return TransactionBenefit::unlimitedEnergyBenefit(minutes * MINUTE);
}
TransactionBenefit avatar(std::string avatarId) {
    return TransactionBenefit::avatarBenefit(std::move(avatarId));
}

TransactionBenefit crystalChest(int level) {
    return item(1, "chest-gift-crystals", level);
}
TransactionBenefit energyChest(int level) {
    return item(1, "chest-gift-energy", level);
}
TransactionBenefit supercharger(int amount, int level) {
    return item(amount, "booster-supercharger-item", level);
}
TransactionBenefit split(int amount, int level) {
    return item(amount, "booster-split-item", level);
}

/// The table that every season shares; the later seasons change five of its rows.
std::vector<BattlePassRewardsInfo> sharedStages() {
    return {
        {0, 0, crystalChest(0), crystals(100)},
        {0, 80, energyChest(0), unlimitedEnergy(5)},
        {0, 90, supercharger(1, 0), supercharger(3, 0)},
        {0, 100, split(1, 0), split(3, 0)},
        {0, 105, crystalChest(0), crystalChest(1)},
        {0, 110, supercharger(1, 1), energyChest(1)},
        {0, 115, split(1, 1), coins(50)},
        {0, 120, coins(25), energyChest(1)},
        {0, 130, energyChest(0), crystalChest(1)},
        {0, 140, supercharger(1, 1), coins(100)},
        {0, 150, split(1, 1), unlimitedEnergy(10)},
        {0, 160, coins(50), energyChest(1)},
        {0, 175, split(3, 0), split(3, 1)},
        {0, 190, energyChest(0), crystalChest(2)},
        {0, 205, crystalChest(0), supercharger(3, 1)},
        {0, 220, supercharger(1, 2), unlimitedEnergy(10)},
        {0, 240, energyChest(2), coins(150)},
        {0, 260, item(1, "chest-gift-levelup", 0), crystalChest(2)},
        {0, 280, energyChest(2), supercharger(3, 2)},
        {0, 300, split(3, 1), energyChest(2)},
        {0, 320, crystalChest(0), item(2, "chest-gift-crystals", 2)},
        {0, 340, coins(100), coins(200)},
        {0, 360, unlimitedEnergy(5), split(3, 2)},
        {0, 380, split(3, 1), item(2, "chest-gift-energy", 2)},
        {0, 400, supercharger(3, 1), split(1, 2)},
        {0, 420, energyChest(2), unlimitedEnergy(15)},
        {0, 440, coins(125), item(2, "chest-gift-crystals", 2)},
        {0, 465, crystalChest(1), split(1, 2)},
        {0, 490, energyChest(2), coins(250)},
        {0, 515, coins(150), supercharger(3, 2)},
        {0, 540, split(2, 2), unlimitedEnergy(20)},
        {0, 565, supercharger(2, 2), item(2, "chest-gift-crystals", 2)},
        {0, 590, energyChest(2), split(3, 2)},
        {0, 620, coins(200), coins(300)},
        {0, 650, unlimitedEnergy(5), unlimitedEnergy(20)},
        {0, 680, crystals(50), crystals(100)},
    };
}

/// From the fifth season on: an avatar on the first and last stages, and three milestones.
std::vector<BattlePassRewardsInfo> milestoneStages(int season) {
    std::vector<BattlePassRewardsInfo> stages = sharedStages();
    const std::string avatarPrefix = fmt::format("season-pass-{}-", season);
    stages[1] = {0, 80, energyChest(0), avatar(avatarPrefix + "royal"),
                 std::vector<BattlePassMilestoneVariantInfo>{
                     {coins(50), false}, {split(1, 1), false}, {crystals(25), true}}};
    stages[2] = {0, 90, supercharger(1, 0), unlimitedEnergy(5)};
    stages[15] = {0, 220, supercharger(1, 2), unlimitedEnergy(10),
                  std::vector<BattlePassMilestoneVariantInfo>{
                      {energy(100), false}, {crystalChest(2), false}, {crystals(100), true}}};
    stages[34] = {0, 650, crystals(50), unlimitedEnergy(20)};
    stages[35] = {0, 680, avatar(avatarPrefix + "free"), crystals(100),
                  std::vector<BattlePassMilestoneVariantInfo>{
                      {coins(400), false}, {unlimitedEnergy(10), false}, {crystals(150), true}}};
    return stages;
}

CivilTime date(int year, int month, int day) {
    return {.year = year, .month = month, .day = day};
}

BattlePassSeasonDefinition season(int number, std::string eventId, CivilTime start,
                                  CivilTime finish, std::int64_t duration,
                                  std::string disablingLine, BattlePassType ticket) {
    const bool firstProduct = number <= 3;
    return {
        .number = number,
        .eventId = std::move(eventId),
        .windowStart = start,
        .windowFinish = finish,
        .duration = duration,
        .disablingLine = std::move(disablingLine),
        .paymentProduct =
            firstProduct
                ? PaymentProductId{ProductId::InApp_BattlePass, "battle_pass_season_pass"}
                : PaymentProductId{ProductId::InApp_BattlePass_7, "battle_pass_season_pass_v2"},
        .royalTicketType = ticket,
    };
}

} // namespace

BattlePassSeason::BattlePassSeason(BattlePassSeasonDefinition definition)
    : definition_(std::move(definition)),
      prizes_(definition_.number >= 5 ? milestoneStages(definition_.number) : sharedStages()) {
    for (std::size_t stage = 0; stage < prizes_.size(); ++stage) {
        prizes_[stage].stage = static_cast<int>(stage);
    }
}

std::string BattlePassSeason::battlePassDisplayName() const {
    return Translation::_("Season Pass");
}

std::vector<TransactionBenefit> BattlePassSeason::getGrandPrizeItems() const {
    return {supercharger(1, 0), split(1, 0), coins(100), crystalChest(1), energyChest(1)};
}

TransactionBenefit BattlePassSeason::getDailyPrizeItems() const {
    return TransactionBenefit::mergeItemBenefit(
        MAIN_BOARD, {{MergeItemId{"booster-supercharger-item", 0}.serializeId(), 1},
                     {MergeItemId{"booster-split-item", 0}.serializeId(), 1}});
}

BattlePassSeasonFactory::BattlePassSeasonFactory(BattlePassSeasonDefinition definition)
    : definition_(std::move(definition)) {}

BattlePassSeasonDefinition BattlePassSeasonFactory::current() const {
    BattlePassSeasonDefinition definition = definition_;
    const RemoteConfigManager& config = RemoteConfigManager::Instance();
    const std::string prefix = fmt::format("season{}.", definition.number);
    definition.eventId = battlePassId();
    const auto readDate = [&](std::string_view key, CivilTime& field) {
        const auto* line = config.getLineOfType(RC_KEY, prefix + std::string(key),
                                                RemoteConfigDataType::DeviceDate);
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
    return id && !id->stringValue.empty() ? id->stringValue : definition_.eventId;
}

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
    return !line || line->intValue <= 0;
}

bool BattlePassSeasonFactory::canStart() const {
    return LevelManager::currentLevel() >= MIN_PLAYER_LEVEL && isFeatureEnabled();
}

std::vector<BattlePassSeasonFactory> makeBattlePassFactories() {
    using enum BattlePassType;
    // One row for each season's factory. The first three seasons share one switch.
    std::vector<BattlePassSeasonFactory> factories;
    for (const BattlePassSeasonDefinition& definition : {
             season(1, "battle-pass-season-pass", date(2022, 3, 24), date(2022, 4, 30),
                    720 * 60 * MINUTE, "disableBattleSeasonPass", SeasonPass),
             season(2, "battle-pass-season-pass-2", date(2022, 5, 7), date(2022, 6, 5), 30 * DAY,
                    "disableBattleSeasonPass", SeasonPass),
             season(3, "battle-pass-season-pass-3", date(2022, 6, 9), date(2022, 6, 30), 30 * DAY,
                    "disableBattleSeasonPass", SeasonPass),
             season(4, "battle-pass-season-pass-4", date(2022, 7, 1), date(2022, 7, 31), 30 * DAY,
                    "disableBattleSeasonPass4", SeasonPass),
             season(5, "battle-pass-season-pass-5", date(2022, 8, 1), date(2022, 8, 31), 30 * DAY,
                    "disableBattleSeasonPass5", SeasonPass5),
             season(6, "battle-pass-season-pass-6", date(2022, 9, 1), date(2022, 9, 30), 30 * DAY,
                    "disableBattleSeasonPass6", SeasonPass6),
             season(7, "battle-pass-season-pass-7", date(2022, 10, 1), date(2022, 10, 30), 30 * DAY,
                    "disableBattleSeasonPass7", SeasonPass7),
             season(8, "battle-pass-season-pass-8", date(2022, 11, 1), date(2022, 11, 30), 30 * DAY,
                    "disableBattleSeasonPass8", SeasonPass8),
             season(9, "battle-pass-season-pass-9", date(2022, 12, 1), date(2022, 12, 31), 31 * DAY,
                    "disableBattleSeasonPass9", SeasonPass9),
         }) {
        factories.emplace_back(definition);
    }
    return factories;
}
