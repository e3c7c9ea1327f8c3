/*
 * Gathers points by kind of item and picks two of one kind as a merge hint. A pass over the board
 * fills both candidate maps through the add methods; getHint then filters the kinds, draws one at
 * random and chooses its pair. Kinds are told apart by the address of the MergeItem.
 */
#include "board/game/merge_hint_builder.h"

#include <limits>

#include "core/util/u_random.h"
#include "platform/base/lists.h"

namespace {

/// Of equally close pairs the first wins.
MergeHintBuilder::Hint getNearestPair(const std::vector<Point>& pointsA,
                                      const std::vector<Point>& pointsB) {
    // Needs two different points between the lists, or the result is a default pair that means
    // nothing.
    MergeHintBuilder::Hint best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Point a : pointsA) {
        for (const Point b : pointsB) {
            const float between = distance(a.vector2(), b.vector2());
            // A movable point is in both lists, so without `a != b` it would pair with itself at
            // distance 0. With movable points at x 0 and 3 and a further target at x 1, the pair
            // is 0 and 1.
            if (a != b && between < bestDistance) {
                best = {a, b};
                bestDistance = between;
            }
        }
    }
    return best;
}

} // namespace

void MergeHintBuilder::addMoveAblePoint(Point point, const MergeItem& item) {
    pointACandidates_[&item].push_back(point);
    pointBCandidates_[&item].push_back(point);
}

void MergeHintBuilder::addBlockedPoint(Point point, const MergeItem& item) {
    pointBCandidates_[&item].push_back(point);
}

std::optional<Point> MergeHintBuilder::getPointWithItem(const MergeItem& item) const {
    const std::vector<Point>* points = pointACandidates_.find(&item);
    // A list is only created together with its first point, so front() has something to return.
    return points ? std::optional(points->front()) : std::nullopt;
}

std::optional<MergeHintBuilder::Hint>
MergeHintBuilder::getHint(std::optional<Point> pointAPreference,
                          std::optional<Point> pointBPreference,
                          const MergeItem* itemPreference) const {
    std::vector<const MergeItem*> kinds;
    for (const auto& [item, targets] : pointBCandidates_) {
        // One movable and one webbed item make two targets and qualify; two webbed items have
        // nothing to drag, and a lone movable item has one target.
        if (targets.size() > 1 && pointACandidates_.contains(item) &&
            (!pointBPreference || Lists::contains(targets, *pointBPreference)) &&
            (!itemPreference || item == itemPreference)) {
            kinds.push_back(item);
        }
    }
    if (kinds.empty()) {
        return std::nullopt;
    }

    const MergeItem* item = URandom::getArrayRandomElement(kinds);
    const std::vector<Point>& movable = pointACandidates_.at(item);
    if (!pointAPreference || !pointBPreference) {
        return getNearestPair(movable, pointBCandidates_.at(item));
    }
    // The target is known to be of this kind, but the preferred item to drag may be of another
    // kind or webbed.
    if (!Lists::contains(movable, *pointAPreference)) {
        return std::nullopt;
    }
    return Hint{*pointAPreference, *pointBPreference};
}
