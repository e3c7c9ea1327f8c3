/*
 * Lays two player records side by side and reports which one the player picks. A click travels
 * from the button to the viewer's signal, which carries that viewer's record, and from there to
 * the pop-up's own signal. Loading the chosen record is left to the listeners that the creation
 * callback attaches.
 */
#include "social/ui/merge_profiles_pop_up.h"

#include "app/widgets/gg_button.h"

REGISTER_COMPONENT(MergeProfileInfoViewer);
REGISTER_COMPONENT(MergeProfilesPopUp);

void MergeProfileInfoViewer::onCreated() {
    buttonLoad_->signalOnClick().AddListener(this, [this] { signalOnLoadClick.Invoke(diff_); });
}

void MergeProfileInfoViewer::init(const MergeProfileDiff& diff) {
    // The click handler reads this copy when the click comes, so it can be bound before init has
    // run.
    diff_ = diff;
    labelLevels_->setText(std::to_string(diff.level));
    labelCoins_->setText(std::to_string(diff.coins));
    labelCrystals_->setText(std::to_string(diff.crystals));
}

void MergeProfilesPopUp::createPopUp(GameScene& parent, MergeProfileResult args,
                                     Callback<void(MergeProfilesPopUp&)> callback,
                                     CallbackVoid onDropped) {
    openPopUp<MergeProfilesPopUp>(
        parent, "MergeProfilesPopUp",
        [args = std::move(args), callback](MergeProfilesPopUp& popUp) {
            popUp.init(args);
            if (callback) {
                callback(popUp);
            }
        },
        std::move(onDropped));
}

void MergeProfilesPopUp::init(MergeProfileResult args) {
    mergeOptions_ = std::move(args);
    // A missing record is shown as a default MergeProfileDiff.
    currentPlayer_->init(mergeOptions_.currentPlayer.value_or(MergeProfileDiff()));
    previousPlayer_->init(mergeOptions_.previousPlayer.value_or(MergeProfileDiff()));
    for (MergeProfileInfoViewer* viewer : {&*currentPlayer_, &*previousPlayer_}) {
        viewer->signalOnLoadClick.AddListener(this, [this](const MergeProfileDiff& chosen) {
            // The first choice wins: once hiding has begun, a click on either viewer is ignored.
            if (!hideStarted()) {
                signalOnLoadClick.Invoke(chosen);
                hide();
            }
        });
    }
}
