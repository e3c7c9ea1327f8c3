#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "board/model/point.h"
#include "platform/base/ordered.h"

struct MergeItem;

/// Collects the items that could take part in a merge, and picks a pair of them to hint at.
class MergeHintBuilder {
public:
    /// The item to drag and the item to drop it on.
    using Hint = std::pair<Point, Point>;

    /// An item that can be dragged into a merge, or receive one.
    void addMoveAblePoint(Point point, const MergeItem& item);
    /// A webbed item, which can only receive one.
    void addBlockedPoint(Point point, const MergeItem& item);

    std::optional<Point> getPointWithItem(const MergeItem& item) const;
    /// The closest pair of a random kind of item that suits the preferences. A preference for the
    /// item to drag counts only together with one for its target.
    std::optional<Hint> getHint(std::optional<Point> pointAPreference = {},
                                std::optional<Point> pointBPreference = {},
                                const MergeItem* itemPreference = nullptr) const;

private:
    using Candidates = OrderedMap<const MergeItem*, std::vector<Point>>;

    Candidates pointACandidates_;
    Candidates pointBCandidates_;
};
