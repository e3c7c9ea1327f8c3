#pragma once

#include "platform/base/weak.h"
#include "tutorials/ui/level_tutorial.h"
#include "tutorials/ui/map/choose_tutorial_runner.h"

#include <cstdint>
#include <string_view>

class AvatarDecorItem;
class ChooseAvatarDecorPopUp;
class EpisodeTaskPin;
class GameScene;
class SocialButtonsHolder;

/// The tour of the avatar, once it opens: from the map's social group and the avatar's button to
/// a wardrobe task whose free variant the player keeps, and then through the salon tab to a salon
/// task whose paid variant she gets for nothing. Its steps cross two scenes and the decor chooser,
/// so each stretch is a run of its own that goes on from the step kept in the tutorial's progress.
class Tutorial_PlayerAvatar final : public LevelTutorial {
public:
    static constexpr int FREE_DECOR_ITEM_SERVER_ID = 15;
    static constexpr int PAID_DECOR_ITEM_SERVER_ID = 13;
    static constexpr std::string_view TUTORIAL_EPISODE_ID = "episode-avatar";
    static constexpr int FIRST_TASK_NUMBER = 13;
    static constexpr int SECOND_TASK_NUMBER = 6;

    // The progress at which the chooser hands over, and at which its back button does.
    static constexpr int AVATAR_BUTTON_STEP = 2;
    static constexpr int FREE_DECOR_STEP = 3;
    static constexpr int FREE_DECOR_BACK_STEP = 5;
    static constexpr int PAID_DECOR_STEP = 7;

    /// For the map's start routes.
    static ChooseTutorialRunner onBeforeLevel();
    static bool canStart(GameScene& scene);
    /// The avatar's button has opened the avatar's scene, where the tour goes on.
    static bool canContinueTutorial();
    /// Calls back at once when it cannot start; otherwise once, when the tour ends on this scene.
    static void startTutorial(GameScene& scene, TutorialEndCallback callback);
    /// Goes on inside the decor chooser, at the widget that the chooser found for the step.
    static void startTutorial(GameScene& scene, ChooseAvatarDecorPopUp& popUp,
                              AvatarDecorItem& widget);

    /// Unfinished, and holding the slot of the blocking tutorial.
    static bool mayRun();
    static int progressId();
    static void finish();

    Tutorial_PlayerAvatar(GameScene& scene, ChooseAvatarDecorPopUp* popUp, AvatarDecorItem* widget,
                          TutorialEndCallback callback);
    ~Tutorial_PlayerAvatar() override;

private:
    void nextStep();
    void pointAtSocialButton();
    Task<void> pointAtAvatarButton();
    Task<void> pointAtTaskPin(int taskNumber, std::string text);
    /// Sets the step, holds the scene and the chooser back and waits; false when the run has gone
    /// away meanwhile.
    Task<bool> holdBackInChooser(int step, std::int64_t delay);
    Task<void> pointAtFreeDecor();
    Task<void> pointAtBackButton();
    Task<void> pointAtSalonTab();
    Task<void> pointAtPaidDecor();

    SocialButtonsHolder* socialButton() const;
    EpisodeTaskPin* taskPin(int taskNumber) const;
    float playButtonY(float otherwise) const;
    void show(ISceneLayer& layer, std::string_view text, const CircleConfig& circle,
              TutorialConfig config);
    /// Ends this run and leaves the tour at its step, for the screen that the lit control opens.
    void clearTutorial();
    /// Leaves the run unless its scene, pop-up and widget are all still there.
    bool isGoneAway() const;
    void onEndAdditionalAction() override;

    Weak<GameScene> scene_;
    Weak<ChooseAvatarDecorPopUp> avatarDecorPopUp_;
    Weak<AvatarDecorItem> decorItemWidget_;
    TutorialEndCallback callback_;
    bool isCleared_ = false;
};
