#pragma once

#include "app/scenes/pop_up.h"
#include "backend/auth/merge_profile_result.h"

/// One of the two records, with its load button.
class MergeProfileInfoViewer : public Component {
public:
    void init(const MergeProfileDiff& diff);

    Signal<MergeProfileDiff> signalOnLoadClick;

private:
    void onCreated() override;

    MergeProfileDiff diff_;
    Child<Label> labelLevels_{this, "labelLevels"};
    Child<Label> labelCoins_{this, "labelCoins"};
    Child<Label> labelCrystals_{this, "labelCrystals"};
    Child<GGButton> buttonLoad_{this, "buttonLoad"};
};

/// Shows the record of this device beside the one that the social log-in holds, and lets the
/// player load one. Closing it chooses neither.
class MergeProfilesPopUp : public PopUp {
public:
    static void createPopUp(GameScene& parent, MergeProfileResult args,
                            Callback<void(MergeProfilesPopUp&)> callback, CallbackVoid onDropped);

    Signal<MergeProfileDiff> signalOnLoadClick;

private:
    void init(MergeProfileResult args);

    MergeProfileResult mergeOptions_;
    Child<MergeProfileInfoViewer> currentPlayer_{this, "currentPlayer"};
    Child<MergeProfileInfoViewer> previousPlayer_{this, "previousPlayer"};
};
