#pragma once

#include "platform/base/random.h"

#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

/// Random choices from lists. Unless given a generator they draw from `Random::shared()`.
namespace URandom {

/// A generator of its own, so that its draws leave the shared sequence alone.
Random newGenerator();

/// Throws for an empty list.
template <class List>
auto getArrayRandomElement(const List& list) {
    if (std::empty(list)) {
        throw std::out_of_range("No random element in an empty list");
    }
    return *std::next(std::begin(list),
                      Random::shared().range(0, static_cast<int>(std::size(list))));
}

/// The position that a draw between 0 and 1 selects among weights that are not empty.
size_t pickWeighted(const std::vector<float>& weights, float draw);

/// One key of a map or list of (item, weight) pairs, by weight; the default item if it is empty.
template <class Weights>
auto getProbabilityItem(const Weights& items) {
    using Item = std::decay_t<decltype(std::begin(items)->first)>;
    std::vector<float> weights;
    for (const auto& item : items) {
        weights.push_back(static_cast<float>(item.second));
    }
    const float draw = Random::shared().value();
    return weights.empty() ? Item()
                           : std::next(std::begin(items), pickWeighted(weights, draw))->first;
}

/// The Fisher-Yates shuffle.
template <class List>
void shuffleArray(List& list, Random& generator) {
    for (int count = static_cast<int>(std::size(list)); count > 1; --count) {
        std::swap(list[generator.range(0, count)], list[count - 1]);
    }
}

template <class List>
void shuffleArray(List& list) {
    Random generator = newGenerator();
    shuffleArray(list, generator);
}

/// Up to `count` different elements in random order.
template <class T>
std::vector<T> getRandomElements(std::vector<T> list, int count, Random& generator) {
    shuffleArray(list, generator);
    while (!list.empty() && std::cmp_greater(list.size(), count)) {
        list.pop_back();
    }
    return list;
}

} // namespace URandom

/// Draws the elements of a list at random, each of them once.
template <class T>
class UniqueRandom {
public:
    explicit UniqueRandom(std::vector<T> source) : remaining_(std::move(source)) {}

    /// Nothing once all are drawn.
    std::optional<T> tryGetRandomElement() {
        if (remaining_.empty()) {
            return std::nullopt;
        }
        const auto drawn =
            remaining_.begin() + random_.range(0, static_cast<int>(remaining_.size()));
        T element = std::move(*drawn);
        remaining_.erase(drawn);
        return element;
    }

private:
    std::vector<T> remaining_;
    Random random_ = URandom::newGenerator();
};
