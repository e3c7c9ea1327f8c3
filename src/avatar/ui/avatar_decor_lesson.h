#pragma once

#include <optional>

class AvatarDecorItem;
class ChooseAvatarDecorPopUp;
class GameScene;

/// The avatar's tour as the decor chooser meets it: the decor that the tour's step points at, and
/// the step that goes on in the chooser. The lessons answer it, wired by the roof, so that the
/// avatar's screens and the tour that points at them do not include each other.
class IAvatarDecorLesson {
public:
    /// A step of the tour that picks a decor in the chooser.
    struct DecorStep {
        int decorServerId = 0;
        /// The paid decor, which the tour gives for nothing; else the free one.
        bool isPaid = false;
    };

    virtual ~IAvatarDecorLesson() = default;

    /// While the tour may run and stands at one of those steps.
    virtual std::optional<DecorStep> decorStep() const = 0;
    /// Goes on inside the chooser, at the widget that the chooser found for the step.
    virtual void continueInChooser(GameScene& scene, ChooseAvatarDecorPopUp& popUp,
                                   AvatarDecorItem& widget) const = 0;
    /// The chooser has closed: at the step that leads back, the tour goes on on the map.
    virtual void continueAfterChooser(GameScene& scene) const = 0;
    /// Gives the tour up: the chooser has nothing for its step.
    virtual void finish() const = 0;
};
