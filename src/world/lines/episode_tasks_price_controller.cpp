/*
 * Picks price coefficients for the last live episodes of a line once, at construction, and later
 * applies them to single tasks. WorldTaskController first asks whether an episode is affected,
 * then passes in each task it is about to offer.
 */
#include "world/lines/episode_tasks_price_controller.h"

#include "app/config/game_features.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/arithmetic.h"
#include "world/content/episode_info.h"

namespace {

constexpr char COMPLEXITY_CONFIG_TAG[] = "complexity";

} // namespace

EpisodeTasksPriceController::EpisodeTasksPriceController(const EpisodesTasksCollection& line) {
    // Used up from the back while the episodes are walked from the newest: the last live one gets
    // 2 by default, the one before it 1.5. Turned-off episodes use up no coefficient.
    std::vector<float> coefficients{
        RemoteConfig::getFloat(COMPLEXITY_CONFIG_TAG, "secondLastEpisodePriceCoefficient", 1.5f),
        RemoteConfig::getFloat(COMPLEXITY_CONFIG_TAG, "lastEpisodePriceCoefficient", 2)};
    const auto& episodes = line.episodes();
    for (auto each = episodes.rbegin(); each != episodes.rend() && !coefficients.empty(); ++each) {
        if (!(*each)->tasks().tasksList.isEpisodeTurnOff) {
            episodePriceCoefficients_.set((*each)->episodeId(), coefficients.back());
            coefficients.pop_back();
        }
    }
}

bool EpisodeTasksPriceController::shouldIncreaseTasksPrice(const std::string& episodeId) const {
    return GameFeatures::episodeTasksPriceIncreaseFeature() &&
           episodePriceCoefficients_.contains(episodeId);
}

void EpisodeTasksPriceController::increaseEpisodeTaskPrice(SerTask& task) const {
    const float* coefficient = episodePriceCoefficients_.find(task.fullTaskId.episodeId);
    // Only coin prices rise: an event's tickets are earned within its own week.
    const bool isInCoins =
        task.requiresCurrency() && task.requiresCurrency()->currencyType == CurrencyType::Coins;
    if (coefficient && isInCoins && !task.requiredCoinsIncreased()) {
        // Rounds to a multiple of 5: 33 coins at 1.5 make 49.5, so 9.9 steps, rounded to 10, give
        // 50.
        const float steps = *coefficient * task.requiresCurrency()->amount / PRICE_ROUND_STEP;
        task.setIncreasedPrice(Math::roundToInt(steps) * PRICE_ROUND_STEP);
    }
}
