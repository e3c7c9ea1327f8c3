#pragma once

#include "avatar/ui/choose_avatar_decor_params.h"
#include "core/callbacks/callbacks.h"
#include "economy/referer.h"
#include "platform/base/task.h"
#include "platform/base/weak.h"

class ChooseAvatarDecorPopUp;
class GameScene;
class SteppedRewardedVideoPopUp;

/// One visit to the avatar's decor chooser for a task: it lists the task's variants, previews each
/// one that the player selects, buys one for coins, crystals or a series of videos, and on the way
/// out keeps the selected variant if the player owns it, else puts the look from before back. It
/// calls back once, when the player leaves.
class ChooseAvatarDecorRoute : public Object {
public:
    static constexpr int STEPPED_VIDEO_STEPS = 5;

    static void startChooseAvatarDecor(GameScene& scene, ChooseAvatarDecorParams args,
                                       CallbackVoid callback);

    ChooseAvatarDecorRoute(GameScene& scene, ChooseAvatarDecorParams args, CallbackVoid callback);
    ~ChooseAvatarDecorRoute() override;

    void start();

    // What the route lists, and what it hands the tour.
    std::vector<DecorItemInfo> getDecorItems() const;
    std::optional<std::string> getTutorialDecorStateId();
    const ChooseAvatarDecorParams& args() const { return args_; }

private:
    Task<void> showPopUp();
    void bind(ChooseAvatarDecorPopUp& popUp);
    void onSelectDecorItem(ChooseAvatarDecorPopUp& popUp, const std::string& stateId);
    Task<void> buyDecorItem(Ref<ChooseAvatarDecorPopUp> popUp, std::string stateId);
    PurchaseReferer purchaseReferer(int serverId) const;
    Task<bool> coinsPurchase(DecorItemInfo item);
    Task<bool> crystalsPurchase(DecorItemInfo item);
    Task<bool> steppedVideoPurchase(DecorItemInfo item);
    Task<void> watchVideoStep(Ref<SteppedRewardedVideoPopUp> popUp, int serverId);
    int storedPurchaseSteps(int serverId) const;
    void saveDecorState(ChooseAvatarDecorPopUp& popUp);
    void saveSelectedDecor(int serverId);
    void undoEditing() const;
    void startTutorial(ChooseAvatarDecorPopUp& popUp);
    DecorItemInfo* findItem(const std::string& stateId);
    DecorItemInfo* findItemByServerId(int serverId);
    void callCallback();

    Weak<GameScene> scene_;
    ChooseAvatarDecorParams args_;
    std::optional<std::string> tutorialDecorItem_;
    CallbackVoid callback_;
};
