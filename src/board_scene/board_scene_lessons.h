#pragma once

class InventoryPopUp;
class MergeGameRunner;
class MergeLevelScene;

/// The lessons that a board's scene runs, and what it asks of them. The lessons stand over the
/// scene and show themselves on it, so the roof answers this, and the scene names none of them.
class IBoardSceneLessons {
public:
    virtual ~IBoardSceneLessons() = default;

    /// Gives the scene's game its lessons, before the game starts.
    virtual void install(MergeLevelScene& scene) const = 0;
    /// Starts the very first lesson if it is due; true if it has begun.
    virtual bool startHowToMerge(const MergeGameRunner& gameRunner) const = 0;
    /// Whether a lesson holds the screen now, so that a tap must not open anything of its own.
    virtual bool isLessonActive() const = 0;

    /// The inventory's lesson, once its pop-up has come to rest.
    virtual void continueInventoryLesson(InventoryPopUp& popUp,
                                         MergeGameRunner& gameRunner) const = 0;

    /// The lessons that make the first use of a paid action free, tried whenever the info panel
    /// offers that action.
    virtual void trySpeedUp(MergeGameRunner& gameRunner) const = 0;
    virtual void tryOpenChest(MergeGameRunner& gameRunner) const = 0;
    /// For a bubble that can be had for a video or for crystals.
    virtual void tryBubbleUnlock(MergeGameRunner& gameRunner) const = 0;
};
