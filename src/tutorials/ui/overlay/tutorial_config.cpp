/*
 * Turns a target, a side and a distance into the angle and world position by which an arrow or a
 * hand is drawn.
 */
#include "tutorials/ui/overlay/tutorial_config.h"

#include <cmath>
#include <numbers>

Vec2 directionAt(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    return {std::cos(radians), std::sin(radians)};
}

TutorialArrowConfig TutorialArrowConfig::arrow(Vec2 target, float side, float distance,
                                               float size) {
    // For a target at (0, 0), ABOVE and 200 put the middle at (0, 200). At the usual length of 200
    // the tip is then at (0, 100).
    return {.arrowAngle = side,
            .arrowSize = size,
            .arrowPosition = target + directionAt(side) * distance};
}

TutorialArrowConfig TutorialArrowConfig::tappingHand(Vec2 target, float angle) {
    return {.type = TutorialArrowType::Hand,
            .arrowAngle = angle,
            .arrowSize = USUAL_SIZE,
            .arrowPosition = target};
}

TutorialArrowConfig TutorialArrowConfig::draggingHand(Vec2 from, Vec2 to) {
    return {.type = TutorialArrowType::HandInPlace,
            .arrowSize = USUAL_SIZE,
            .arrowPosition = from,
            .moveArrow = true,
            .moveToPosition = to};
}
