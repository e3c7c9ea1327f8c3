#pragma once

#include "programs/drive/player/board_plan.h"
#include "programs/drive/screen_contents.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

class Driver;
class MergeLevelScene;

/// A simple player. It may look at anything, but acts only by touching the screen and by going away
/// until there is energy again. It buys nothing and watches no video.
class RobotPlayer {
public:
    /// Where it may go: to any scene that its play leads to, or nowhere but the one that is open.
    enum class Reach { AnyScene, ThisScene };

    explicit RobotPlayer(Driver& driver, Reach reach = Reach::AnyScene);

    /// Does one thing, unless `stop` holds after the pause before it. Fails the script when the
    /// game has stopped answering, or a day has passed without progress.
    void takeTurn(const std::function<bool()>& stop = {});

private:
    void act();
    bool answerPopUp();
    void playMap();
    void playBoard(MergeLevelScene& scene);
    bool followLesson();
    void make(const BoardMove& move, MergeLevelScene& scene);
    void waitForEnergy();
    void watchForStandstill();

    bool tapAffordableTask(bool isTaskList);
    /// Taps the first of these widgets that a touch can reach now, if any.
    bool tapAny(std::initializer_list<std::string_view> names);

    Driver& driver_;
    Reach reach_;
    std::vector<ScreenContents::Item> screen_;
    std::string lastState_;
    std::string lastProgress_;
    std::int64_t lastChangeTime_;
    std::int64_t lastProgressTime_;
    bool hasReadLesson_ = false;
};
