#pragma once

#include "economy/rewards/transaction_benefit.h"
#include "task_catalog/task.h"
#include "world/content/ser_task_action.h"
#include "world/decor/purchase_mode.h"

/// What a map task changes.
NAMED_ENUM(EpisodeTaskMode, RoomDecoration, HeroDecoration, Custom);

/// The property of a hero's decor group that a task chooses.
NAMED_ENUM(GroupStateProperty, Default, Style, Color, SkinTone);

/// What the button of a task that costs nothing says.
NAMED_ENUM(DoButtonCustomLabel, None, Go);

/// Paid variants that one purchase unlocks together.
struct PaidDecorGroup {
    std::vector<int> serverIds;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// One map task as its episode describes it: its price, prizes, decor variants and script.
class SerTask : public IMapTask {
public:
    /// A state of the task's group, and the number under which the player record stores it.
    struct Pair {
        std::string stateId;
        int serverId = 0;

        JSONObject toJSON() const;
        void fromJSON(const JSONObject& json);
    };

    /// The price of a paid variant.
    struct PricePair {
        int serverId = 0;
        int price = 0;
        PurchaseMode purchaseMode = PurchaseMode::Free;
        /// The chooser offers it only while it is the one shown.
        bool hideChooseState = false;

        JSONObject toJSON() const;
        void fromJSON(const JSONObject& json);
    };

    SerTask();

    std::string taskId() const override { return fullTaskId.fullId(); }
    /// A translation key.
    std::string title() const override { return title_; }
    std::optional<Currency> requiresCurrency() const override { return price_; }
    TaskType getTaskType() const override { return TaskType::WorldTask; }
    int minExperienceLevel() const override { return minExperienceLevel_; }
    std::string getTaskTemplate(const TasksTemplates& templates) const override;
    int getTaskPopUpPriority(float finishProgress) const override;
    bool hasUnlockAnimation() const override { return true; }
    std::string analyticsCategory() const override { return fullTaskId.episodeId; }
    MissionType analyticsType() const override { return analyticsType_; }
    std::string toastIfCanNotFinishTask() const override;
    std::vector<ExtendedMergeItemPrize> getPrizes() const override;

    const std::string& groupId() const override { return groupId_; }
    int tasksEditorId() const override { return fullTaskId.taskId; }
    const EpisodeTaskId& episodeTaskId() const override { return fullTaskId; }
    EpisodeTaskType episodeTaskType() const override { return episodeTaskType_; }
    int prizeExperience() const override { return prizeExperience_; }
    const std::string& icon() const override { return icon_; }
    int taskOrder() const override { return taskOrder_; }

    void setAnalyticsType(MissionType type) { analyticsType_ = type; }
    bool requiredCoinsIncreased() const { return requiredCoinsIncreased_; }
    void setIncreasedPrice(int amount);

    std::optional<std::string> getStateByServerId(int serverId) const;
    /// -1 for a state that the task does not know.
    int getServerIdByState(std::string_view stateId) const;
    /// The step in which the player chooses a decor, or null.
    const SerTaskAction* getVariationTask() const;
    bool hasChooseDecorStateAction() const { return getVariationTask() != nullptr; }
    /// Whether the choice is made in the decor chooser, and not in the avatar's.
    bool isVariationTask() const;
    const SerTaskAction* getAnyChangeStateAction() const;
    const PricePair* getPaidDecor(int serverId) const;
    const PaidDecorGroup* getPaidDecorGroup(int serverId) const;

    virtual JSONObject toJSON() const;
    virtual void fromJSON(const JSONObject& json);

    /// The episode's half is filled in when the episode is loaded.
    EpisodeTaskId fullTaskId;
    EpisodeTaskMode taskMode = EpisodeTaskMode::RoomDecoration;
    GroupStateProperty groupProperty = GroupStateProperty::Default;
    DoButtonCustomLabel doButtonCustomLabel = DoButtonCustomLabel::None;
    /// A task sprite for its pin, in place of the group's own; empty for none.
    std::string customPinIcon;
    std::vector<Pair> serverIds;
    /// How many of the choice step's three server ids are offered for free.
    int activeOldFreeDecorsCount = 0;
    std::vector<PricePair> paidDecorPrices;
    std::vector<int> paidDecorOrder;
    std::vector<PaidDecorGroup> paidDecorGroups;
    /// The tasks of the same episode that must be done first.
    std::vector<int> dependencies;
    std::vector<SerTaskAction> actions;
    std::optional<TransactionBenefit> milestoneBenefit;
    /// Its depth among the dependencies: of the done tasks of a group, the deepest is shown.
    int drawOrder = 0;

private:
    std::string title_;
    std::string icon_;
    std::string groupId_;
    EpisodeTaskType episodeTaskType_{};
    int taskOrder_ = 0;
    int minExperienceLevel_ = 0;
    int prizeExperience_ = 0;
    Currency price_;
    bool requiredCoinsIncreased_ = false;
    MissionType analyticsType_;
};

/// A named script that belongs to no map task, such as the welcome dialog.
class SerCustomTask : public SerTask {
public:
    std::string taskId() const override { return taskNameId; }

    JSONObject toJSON() const override;
    void fromJSON(const JSONObject& json) override;

    std::string taskNameId;
};
