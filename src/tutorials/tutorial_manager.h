#pragma once

#include "core/callbacks/signal.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"
#include "tutorials/tutorial_progress.h"

#include <optional>
#include <vector>

class SerTask;
struct AllTutorialStatuses;

/// Knows every tutorial and which of them are finished, and lets one blocking tutorial run at a
/// time. The slot of that one is dropped with the manager, as the lesson is with its scene.
class TutorialManager : public AsyncManager<TutorialManager> {
public:
    using Handle = Ref<TutorialProgress>;

    /// Takes over the finished set that an old version kept on the device.
    Routine init() override;

    /// A blocking tutorial holds the slot.
    bool isTutorialActive() const { return activeTutorial_.has_value(); }
    const IBehaviorSubjectReadonly<bool>& tutorialActive() const { return tutorialActive_; }
    const std::optional<std::string>& activeTutorial() const { return activeTutorial_; }
    bool isAnotherTutorialActive(const std::string& newTutorialId) const;
    void setActiveTutorial(std::string tutorialId);
    /// Frees the slot if that tutorial holds it.
    void cancelTutorial(const std::string& tutorialId);
    void stopActiveTutorial();

    /// Those of the current player record.
    const AllTutorialStatuses& statuses() const;
    bool isFinishedTutorial(const std::string& tutorialId) const;
    void markAsFinished(const std::string& tutorialId);
    void resetTutorial(const std::string& tutorialId);
    void resetTutorials();
    /// Changes whenever a finished tutorial may have become unfinished.
    const Guid& revision() const { return revision_; }

    const std::vector<Handle>& allTutorials() const { return tutorials_; }

    static bool isTimeToShowTasksArrow() { return false; }
    /// The script of a map task has been played for the first time.
    static void onTaskFinished(const SerTask& task);
    /// Task 1 of the premiere's episode, after which the lesson of its play button follows.
    static bool isPremiereFirstTask(const SerTask& task);
    /// Follows `onTaskFinished` for the tasks of the story.
    static SignalVoid& signalOnTaskFinished();

private:
    Handle blocking(std::string tutorialId) { return add(std::move(tutorialId), true); }
    Handle hint(std::string tutorialId) { return add(std::move(tutorialId), false); }
    Handle add(std::string tutorialId, bool isBlocking);

    std::vector<Handle> tutorials_;
    std::optional<std::string> activeTutorial_;
    BehaviorSubject<bool> tutorialActive_;
    Guid revision_;

public:
    // The ids are saved and reported, so they never change.
    const Handle TutorialWelcomeDialog = blocking("Welcome-Dialog");
    const Handle TutorialHowToMerge = blocking("How-To-Merge");
    const Handle TutorialGeneratorsUsage = blocking("Generators-Usage");
    const Handle TutorialSecondGeneratorUsage = hint("Second-Generator-Usage");
    const Handle TutorialLevelArrow = hint("Back-To-Level-Arrow");
    const Handle TutorialOpenChest = blocking("Open-Chest");
    const Handle TutorialSpeedUpItem = blocking("Speed-Up-Item");
    const Handle TutorialBubbleUnlock = hint("Bubble-Unlock");
    const Handle TutorialPendingItems = hint("Add-Prize-Item");
    const Handle TutorialFirstBoardTask = blocking("First-Board-Task-Completed");
    const Handle TutorialSecondBoardTask = blocking("Second-Board-Task-Completed");
    const Handle TutorialThirdBoardTask = blocking("Third-Board-Task-Completed");
    const Handle TutorialMergeExperience = blocking("Merge-Experience");
    const Handle TutorialFirstMapTask = blocking("First-Map-Task-Completed");
    const Handle TutorialSecondTask = blocking("Second-Task-Completed");
    const Handle TutorialThirdTask = blocking("Third-Task-Completed");
    const Handle TutorialFourthTask = blocking("Fourth-Task-Completed");
    const Handle TutorialDailyBonus = blocking("Daily-Bonus");
    const Handle TutorialFreeEnergy = blocking("Free-Energy");
    const Handle TutorialInventory = blocking("Put-Item-Into-Storage");
    const Handle TutorialSkipTimeBooster = blocking("Tutorial-Skip-Time-Booster");
    const Handle TutorialBreakdownBooster = blocking("Tutorial-Breakdown-Booster");
    const Handle TutorialFriends = blocking("Tutorial-Friends");
    const Handle TutorialFullPocket = hint("Tutorial-Full-Pocket");
    const Handle TutorialInfoButton = blocking("Info-Button");
    const Handle TutorialTaskInfoButton = blocking("Task-Info-Button");
    const Handle TutorialDecorationChest = hint("Tutorial-Decoration-Chest");
    const Handle TutorialPiggyBankCollectCrystals = blocking("Piggy-Bank-Collect-Crystals");
    const Handle TutorialShop = blocking("Tutorial-Shop");
    const Handle TutorialDuplicate = blocking("Tutorial-Duplicate");
    const Handle TutorialCloud = blocking("Tutorial-Cloud");
    const Handle TutorialSellButton = blocking("Tutorial-Sell-Button");
    const Handle TutorialSecondBoard = blocking("Tutorial-Second-Board");
    const Handle TutorialWeekendTournament = blocking("Tutorial-Weekend-Tournament");
    const Handle TutorialPlayerAvatar = blocking("Tutorial-Player-Avatar");
    const Handle TutorialRoyalBundle = blocking("Tutorial-Royal-Bundle");
    const Handle TutorialTrainShipments = blocking("Tutorial-Train-Shipments");
    const Handle TutorialRavavizoVido = blocking("Tutorial-Ravavizo-Vido");
    const Handle TutorialBattlePassMilestone = blocking("Tutorial-Battle-Pass-Milestone");
    const Handle TutorialGiftRush = blocking("Tutorial-Gift-Rush");
    const Handle TutorialZodidavidIveda = blocking("Tutorial-Zodidavid-Iveda");
    const Handle TutorialZodidavidIvedaPlay = blocking("Tutorial-Zodidavid-Iveda-Play");
    const Handle TutorialZovorozevMixer = blocking("Tutorial-Zovorozev-Mixer");
    const Handle TutorialChristmasEvent = blocking("Tutorial-Christmas-Event");
    const Handle TutorialChristmasMixer = hint("Tutorial-Christmas-Mixer");
};
