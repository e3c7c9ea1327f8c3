#pragma once

#include "platform/base/object_fwd.h"

class MergeGameRunner;
class MergeLevelTutorial;
class TutorialProgress;

/// The trains' lesson on the main board, which the board's chain of lessons starts in its turn.
/// The trains give it, wired by the roof, so that the board's lessons include nothing of theirs.
class IBoardTrainLesson {
public:
    virtual ~IBoardTrainLesson() = default;

    /// The lesson, if the board may start it now; finishes it when its moment has passed.
    virtual Ref<MergeLevelTutorial> lessonIfDue(MergeGameRunner& gameRunner,
                                                Ref<TutorialProgress> tutorial) const = 0;
};
