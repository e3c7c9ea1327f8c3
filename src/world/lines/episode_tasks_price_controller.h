#pragma once

#include "platform/base/ordered.h"

#include <string>

class EpisodesTasksCollection;
class SerTask;

/// Makes the tasks of a line's two newest live episodes dearer, so that players do not run out.
class EpisodeTasksPriceController {
public:
    static constexpr int PRICE_ROUND_STEP = 5;

    /// Raises nothing.
    EpisodeTasksPriceController() = default;
    explicit EpisodeTasksPriceController(const EpisodesTasksCollection& line);

    bool shouldIncreaseTasksPrice(const std::string& episodeId) const;
    /// Changes the loaded task, and only once.
    void increaseEpisodeTaskPrice(SerTask& task) const;

private:
    OrderedMap<std::string, float> episodePriceCoefficients_;
};
