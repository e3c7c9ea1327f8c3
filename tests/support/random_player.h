#pragma once

#include "platform/base/random.h"
#include "support/loaded_game.h"
#include "support/open_board.h"

#include <map>

/// Plays the main board at random, and throws as soon as an item comes or goes without a rule's
/// cause, the saved board differs from the open one, or the server's copy does.
class RandomPlayer {
public:
    RandomPlayer(LoadedGame& game, std::uint64_t seed);

    void play(int moves);
    /// How many of the moves so far changed what the player owns or where it stands.
    int effectiveMoves() const { return effectiveMoves_; }

private:
    /// By group, what the player owns outside bubbles, in items of level 0. Merging keeps it.
    using Census = std::map<std::string, std::int64_t>;

    /// What a move may do to the census, besides what it must.
    struct Cause {
        Census change;
        std::vector<std::string> mayGrow;
        std::vector<std::string> mayShrink;
    };

    void move();
    Cause act();
    Cause drag(MergeCell& from);
    Cause tap(MergeCell& cell);
    Cause discard(MergeCell& cell);
    Cause receiveReward();
    void allowProduction(const MergeItem& producer, Cause& cause) const;
    void allowUntappedProduction(Cause& cause) const;
    MergeCell* anyItem();
    Census takeCensus() const;
    void checkServer();
    void require(bool holds, const std::string& what) const;

    LoadedGame& game_;
    Random random_;
    std::optional<OpenBoard> board_;
    int moves_ = 0;
    int effectiveMoves_ = 0;
};
