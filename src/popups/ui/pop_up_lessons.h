#pragma once

class EnergyPopUp;

/// What the pop-ups ask of the lessons that run on them or wait for them: the free energy refill,
/// the daily bonus's wheel, and whether a lesson holds the screen. The lessons drive the pop-ups,
/// so the roof answers this, and the pop-ups name none of them.
class IPopUpLessons {
public:
    virtual ~IPopUpLessons() = default;

    /// Whether a lesson holds the screen now, so that no advert or offer may cover it.
    virtual bool isLessonActive() const = 0;

    /// Ends the daily bonus's lesson, unless it has ended: the player has spun the wheel.
    virtual void finishDailyBonusLesson() const = 0;

    /// True starts the free-energy lesson, and the energy pop-up must then open in its tutorial
    /// mode, which runs the lesson.
    virtual bool tryToBeginFreeEnergy() const = 0;
    /// On the energy pop-up in its tutorial mode, once it has come to rest.
    virtual void startFreeEnergyLesson(EnergyPopUp& popUp) const = 0;
    /// The free refill was taken.
    virtual void finishFreeEnergyLesson() const = 0;
    /// The pop-up went before its free refill was taken.
    virtual void abandonFreeEnergyLesson() const = 0;
};
