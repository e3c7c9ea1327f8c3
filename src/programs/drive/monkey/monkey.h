#pragma once

#include "platform/base/geometry.h"
#include "programs/drive/monkey/board_reach.h"

#include <map>
#include <span>
#include <string>

class Driver;
class Random;

/// A careless and curious player. It prefers what it has not yet touched, makes real moves on the
/// board, interrupts itself, and changes the network and the services under the game. Each prank is
/// logged, so that the log of a failed run tells how it came about.
class Monkey {
public:
    explicit Monkey(Driver& driver);

    void playPrank();
    /// Until then it backs out of resetting the progress, which would waste a prepared player.
    void allowReset() { mayReset_ = true; }

private:
    struct Prank {
        int weight;
        const char* name;
        void (Monkey::*play)();
        bool needsBoard = false;
    };
    static std::span<const Prank> pranks();

    void tapControl();
    void tapAnywhere();
    void doubleTap();
    void mash();
    void swipe();
    void turnWheel();
    void typeText();
    void pressBack();
    void useItem();
    void mergeItems();
    void dragItem();
    void dropItemOnControl();
    void interruptDrag();
    void playProperly();
    void wait();
    void goAway();
    void changeNetwork();
    void changeService();
    void resize();
    void syncWithServer();

    Vec2 anywhere();
    /// Somewhere on a widget that takes touches; the less it was tried, the likelier.
    Vec2 someControl();
    /// One with an item that can be moved, if there is any.
    CellInReach someItem();
    template <class List>
    auto anyOf(const List& list);

    Driver& driver_;
    Random& random_;
    std::vector<CellInReach> cells_;
    std::map<std::string, int> timesTried_;
    int prankCount_ = 0;
    bool mayReset_ = false;
};
