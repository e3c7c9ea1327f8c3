#pragma once

#include "app/widgets/tutorial_arrow.h"
#include "core/text/translation.h"

#include <optional>

enum class TutorialHintPosition { Top, Center, Bottom, UpperEdge, Default = 1000 };

/// Whether the speaker's card has a button, and whether she stands on its right.
NAMED_ENUM(TutorialTextBlockDesign, WithContinueButton, NoContinueButton, WithContinueButtonRight,
           NoContinueButtonRight);

/// Where the way out stands: at the bottom on the right, or above the board's info panel, on the
/// left or the right, for lessons about the panel, so that it covers neither the panel's buttons
/// nor its texts.
NAMED_ENUM(SkipButtonPosition, Left, Right, RightAbovePanel);

/// What points at a step's target. Positions are in world units.
struct TutorialArrowConfig {
    static constexpr float USUAL_SIZE = 200;
    // The sides of its target on which an arrow can stand.
    static constexpr float RIGHT = 0;
    static constexpr float ABOVE = 90;
    static constexpr float BELOW = -90;

    /// An arrow whose middle is `distance` from the target, on that side of it.
    static TutorialArrowConfig arrow(Vec2 target, float side, float distance,
                                     float size = USUAL_SIZE);
    static TutorialArrowConfig tappingHand(Vec2 target, float angle = 0);
    static TutorialArrowConfig draggingHand(Vec2 from, Vec2 to);

    TutorialArrowType type = TutorialArrowType::Arrow;
    /// In degrees, counter-clockwise: where an arrow's tail points, or how far a hand is turned.
    float arrowAngle = 0;
    /// An arrow's length. A hand has one size.
    float arrowSize = 50;
    /// An arrow's middle, or a hand's fingertip.
    Vec2 arrowPosition = {};
    bool moveArrow = false;
    Vec2 moveToPosition = {};
};

/// The options of one tutorial window.
struct TutorialConfig {
    bool animateContinueButton = false;
    bool flipTutorialImage = false;
    /// Counts only where `customGirlY` is cleared.
    TutorialHintPosition hintPosition = TutorialHintPosition::Default;
    /// The world height that the speaker prefers. She gives way to the spotlight and the arrow.
    std::optional<float> customGirlY = 0;
    /// A tap anywhere counts as one on the continue button.
    bool skipOnBlackOverlayClick = false;
    TutorialTextBlockDesign textBlockDesign = TutorialTextBlockDesign::WithContinueButton;
    std::optional<TutorialArrowConfig> tutorialArrow = {};
    bool showSkip = true;
    SkipButtonPosition skipButtonPosition = SkipButtonPosition::Right;
    std::string skipButtonText = Translation::_("Skip");
    int additionalDepth = 0;
};

/// The unit vector at that many degrees, counter-clockwise from the right.
Vec2 directionAt(float degrees);
