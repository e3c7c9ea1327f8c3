#pragma once

#include "tutorials/ui/board/merge_level_tutorial.h"

// The lessons on merging and producing, with which the game begins.

/// A lesson that opens by asking for one particular merge.
class MergeTutorial_GuidedMerge : public MergeLevelTutorial {
protected:
    using MergeLevelTutorial::MergeLevelTutorial;

    virtual const MergeItem& itemToMerge() const = 0;
    virtual void showMergeStep(Point a, Point b) = 0;
    /// After every move from that merge on, or once the pair is gone.
    virtual void goOn() = 0;

    void onStart() override;
    /// A spotlight between the two cells.
    void showPair(std::string_view text, Point a, Point b, float radius, float girlY);

private:
    void onMoveMade();

    std::optional<MergeHintBuilder::Hint> pair_;
    bool isPastFirstMerge_ = false;
};

/// Three merges, which make the first generator.
class MergeTutorial_HowToPlay final : public MergeTutorial_GuidedMerge {
public:
    MergeTutorial_HowToPlay(MergeGameRunner& gameRunner, Ref<TutorialProgress> tutorial)
        : MergeTutorial_GuidedMerge(gameRunner, std::move(tutorial)) {}
    static bool canStartTutorial(MergeGameRunner& gameRunner);

private:
    void onStart() override;
    const MergeItem& itemToMerge() const override;
    void showMergeStep(Point a, Point b) override;
    void goOn() override;
    void actionsOnEnd() override;
};

/// Merging two crowns of experience, and collecting the result.
class MergeTutorial_Experience final : public MergeTutorial_GuidedMerge {
public:
    MergeTutorial_Experience(MergeGameRunner& gameRunner, Ref<TutorialProgress> tutorial)
        : MergeTutorial_GuidedMerge(gameRunner, std::move(tutorial)) {}
    static bool canStartTutorial(MergeGameRunner& gameRunner);

private:
    const MergeItem& itemToMerge() const override;
    void showMergeStep(Point a, Point b) override;
    void goOn() override;

    bool hasAskedToCollect_ = false;
};

/// Tapping the first generator.
class MergeTutorial_GeneratorUsage final : public MergeLevelTutorial {
public:
    using MergeLevelTutorial::MergeLevelTutorial;
    static bool canStart(MergeGameRunner& gameRunner);

private:
    void onStart() override;
    void onMoveMade();
    void highlightGenerator(Point generator);
    void actionsOnEnd() override;

    /// Where the generator has put its item.
    std::optional<Point> preferredMergePoint_;
};

/// A hand on the generator for a player who is back from the first map task. It holds nothing back.
class MergeTutorial_SecondGeneratorUsage final : public MergeLevelTutorial {
public:
    using MergeLevelTutorial::MergeLevelTutorial;

private:
    void onStart() override;
    void onMoveMade();
    void actionsOnEnd() override {}

    bool hasPlayerActed_ = false;
};
