#include "game/startup/screen_links.h"

#include "events/train/ui/train_lesson.h"
#include "framework/patterns/provided.h"
#include "tutorials/tutorial_progress.h"
#include "tutorials/ui/board/board_train_lesson.h"

namespace {

class TrainLesson final : public IBoardTrainLesson {
    Ref<MergeLevelTutorial> lessonIfDue(MergeGameRunner& gameRunner,
                                        Ref<TutorialProgress> tutorial) const override {
        if (!MergeTutorial_Train::canStartOnBoard(gameRunner)) {
            return nullptr;
        }
        return makeRef<MergeTutorial_Train>(gameRunner, std::move(tutorial));
    }
};

template <class Interface, class Implementation>
void provide() {
    static Implementation implementation;
    Provided<Interface>::set(implementation);
}

} // namespace

void ScreenLinks::connect() {
    provide<IBoardTrainLesson, TrainLesson>();
}
