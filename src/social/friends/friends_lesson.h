#pragma once

/// The friends' lesson, as the friends see it: the map's lesson points at the friends' button, the
/// pop-up goes on from its step and finishes it, and the built-in friend waits until it is over.
/// The lessons' record answers it, wired by the roof, so that the friends and the lessons that
/// point at their buttons do not include each other.
class IFriendsLesson {
public:
    virtual ~IFriendsLesson() = default;

    virtual bool isActive() const = 0;
    virtual int progressId() const = 0;
    virtual bool isFinished() const = 0;
    virtual void markAsFinished() = 0;
};
