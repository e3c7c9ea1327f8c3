#pragma once

#include "platform/base/callback.h"
#include "platform/base/weak.h"
#include "tutorials/ui/level_tutorial.h"
#include "tutorials/ui/map/choose_tutorial_runner.h"

class FriendsButton;
class GameScene;
class SocialButtonsHolder;

/// Shows the friends once they open: the map's social group, then the friends button in it. The
/// friends pop-up takes over from there and finishes the tutorial when the player visits someone
/// or closes it.
class Tutorial_Friends final : public LevelTutorial {
public:
    /// The step that the pop-up goes on from.
    static constexpr int POP_UP_STEP = 2;

    /// For the map's start routes.
    static ChooseTutorialRunner onBeforeLevel();
    static bool canStartTutorial(GameScene& scene);
    /// Calls back at once when it cannot start. A run that is already under way takes no other.
    static void startTutorial(GameScene& scene, TutorialEndCallback callback);

    Tutorial_Friends(GameScene& scene, TutorialEndCallback callback);

private:
    void nextStep();
    void pointAtSocialButton();
    Task<void> pointAtFriendsButton();
    void show(std::string_view text, SceneObject& target, int additionalDepth);
    /// Leaves the tutorial at its step, for the pop-up.
    void clearTutorial();
    void onEndAdditionalAction() override;

    SocialButtonsHolder* socialButton() const;

    Weak<GameScene> scene_;
    TutorialEndCallback finalCallback_;
    bool isCleared_ = false;
};
