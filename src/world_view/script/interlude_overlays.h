#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/ui/widgets.h"

class BlackOverlay;
class PrizeViewersHolder;
struct TransactionBenefit;

/// A card over the whole screen while time passes in the story. It is also the night's tint, and
/// the white flash between the views of a reveal. Each task ends after its fade and its delay.
class SomeTimeLaterViewer : public Component {
public:
    Task<void> show(Color backgroundColor, float duration, float extraDelay, bool hideText);
    Task<void> showNightMode();
    Task<void> hide(float duration, float extraDelay);

private:
    Task<void> fadeTo(float alpha, float duration, float extraDelay);

    Child<SceneObject> background_{this, "card"};
    Child<SpriteWidget> blackSprite_{this, "blackSprite"};
    Child<SpriteWidget> blueSprite_{this, "blueSprite"};
    Child<SceneObject> text_{this, "caption"};
};

/// Celebrates a finished facelift, and waits for a tap. Each task ends when it has hidden again.
class TapToContinueOverlay : public Component {
public:
    TapToContinueOverlay();
    ~TapToContinueOverlay() override;

    Task<void> showCompletion();
    /// The prizes fly to their counters on the tap; they must have been granted.
    Task<void> showRevealBonus(TransactionBenefit benefit);

private:
    Task<void> showAndWaitForTap(std::string title, std::string variant);
    Task<void> hideOverlay();
    Task<void> fadeContentTo(float alpha);

    Child<BlackOverlay> background_{this};
    Child<SceneObject> node_{this, "content"};
    Child<Label> title_{this, "title/label"};
    Child<PrizeViewersHolder> prizeHolder_{this};
    Child<StateLayout> states_{this};
};
