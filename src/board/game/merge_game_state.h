#pragma once

#include <optional>

#include "board/game/merge_hint_builder.h"

/// What the last state pass found on an open board.
struct MergeGameState {
    std::optional<Point> chestBeingOpened;
    std::optional<Point> hintA;
    std::optional<Point> hintB;
    /// The last generator on the floor shown that produces on a tap.
    std::optional<Point> generatorPoint;
    bool hasPendingContent = false;
    /// Of all floors. Each tick counts them, so it is 0 between a pass and the next tick.
    int freeCells = 0;
    MergeHintBuilder hintBuilder;

    void setHint(const std::optional<MergeHintBuilder::Hint>& hint) {
        hintA = hint ? std::optional(hint->first) : std::nullopt;
        hintB = hint ? std::optional(hint->second) : std::nullopt;
    }
};
