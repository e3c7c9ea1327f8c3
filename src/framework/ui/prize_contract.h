#pragma once

#include "framework/subjects/subject_locker.h"
#include "platform/base/geometry.h"

class ITesselButton;
class SceneObject;
class Widget;

/// A counter that stops following its balance while prizes fly to it, and counts them in instead.
class IAutoUpdateWidget {
public:
    virtual ~IAutoUpdateWidget() = default;

    virtual bool isAnimationMode() const = 0;
    virtual SubjectLocker::Lock enableAnimationMode(const SubjectContextRef& context) = 0;
    virtual void subtractCount(int amount) = 0;
    virtual void addCount(int amount) = 0;
};

/// Something that prizes fly to.
class IPrizeDestination {
public:
    virtual ~IPrizeDestination() = default;

    /// May be null.
    virtual ITesselButton* button() const = 0;
    virtual SceneObject& destination() const = 0;
    virtual bool isRequested() const = 0;
    /// Keeps it where the player can see it until the lock ends.
    virtual SubjectLocker::Lock requestDestination(const SubjectContextRef& context) = 0;
};

/// One piece of a prize on its way. Its widget is what gets moved and tweened.
class IPrizeFlyingPiece {
public:
    virtual ~IPrizeFlyingPiece() = default;

    virtual void onAnimationFinished() = 0;
    virtual void setSize(Vec2 size) = 0;
    virtual Widget& widget() const = 0;
};
