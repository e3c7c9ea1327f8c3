/*
 * Opens a pop-up that shows how far a series of rewarded videos has come, and redraws it on
 * request. `createPopUp` runs `init` before it hands the pop-up to the caller's callback, so the
 * caller connects to one that is already laid out. A click on the video button only raises
 * `signalOnWatchButtonClick`; progress comes back through `getCompletedStepsCount`, which is read
 * anew at each `refreshPopUpLayout`.
 */
#include "avatar/ui/stepped_rewarded_video_pop_up.h"

#include "app/widgets/gg_button.h"
#include "core/text/translation.h"
#include "platform/ui/table.h"

#include <fmt/core.h>

REGISTER_COMPONENT(RewardedVideoStepWidget);
REGISTER_COMPONENT(SteppedRewardedVideoPopUp);

void SteppedRewardedVideoPopUp::createPopUp(GameScene& parent, Params params,
                                            Callback<void(SteppedRewardedVideoPopUp&)> callback,
                                            CallbackVoid onDropped) {
    openPopUp<SteppedRewardedVideoPopUp>(
        parent, "SteppedRewardedVideoPopUp",
        [params = std::move(params), callback](SteppedRewardedVideoPopUp& popUp) {
            popUp.init(params);
            callback(popUp);
        },
        std::move(onDropped));
}

// Meant to run once per pop-up: it appends markers and adds listeners without clearing earlier
// ones, so a second call would double both.
void SteppedRewardedVideoPopUp::init(Params params) {
    args_ = std::move(params);
    for (int step = 0; step < args_.stepsCount; ++step) {
        const auto marker = instantiate<RewardedVideoStepWidget>("stepWidget", *stepWidgetsTable_);
        marker->sceneObject().setName("step" + std::to_string(step + 1));
        stepWidgets_.push_back(marker);
    }
    stepWidgetsTable_->reposition();
    if (args_.rewardSprite) {
        rewardIcon_->setSprite(args_.rewardSprite);
    }
    claimButton_->signalOnClick().AddListener(this, [this] { hideInitiated(); });
    videoButton_->signalOnClick().AddListener(this, [this] { signalOnWatchButtonClick.Invoke(); });
    refreshPopUpLayout();
}

// With 5 steps and 2 completed, the title ends in 3/5, the number of the video to watch next;
// markers 0 and 1 are completed, 2 is ready, 3 and 4 are locked. At 5 of 5 no index reaches the
// count, so no marker is ready or locked.
void SteppedRewardedVideoPopUp::refreshPopUpLayout() {
    const int completed = args_.getCompletedStepsCount();
    if (completed < args_.stepsCount) {
        stepsStatusLayout_->setState(StepsStatus::HasStep);
        setTitle(fmt::format("{0} {1}/{2}", Translation::_("Rewarded Videos"), completed + 1,
                             args_.stepsCount));
    } else {
        stepsStatusLayout_->setState(StepsStatus::AllCompleted);
        setTitle(Translation::_("Claim Reward"));
    }
    const int shownCompleted = args_.getCompletedStepsCount();
    for (int index = 0; index < static_cast<int>(stepWidgets_.size()); ++index) {
        stepWidgets_[index]->setState(index < shownCompleted ? RewardedVideoStepState::Completed
                                      : index == shownCompleted
                                          ? RewardedVideoStepState::ReadyToComplete
                                          : RewardedVideoStepState::Locked);
    }
}
