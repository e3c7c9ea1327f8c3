/*
 * Gives lessons their shared blocking, overlays and ending: onEnd marks the progress finished
 * unless clear() was called first.
 */
#include "tutorials/ui/map/map_pop_up_lesson.h"

#include "tutorials/tutorial_progress.h"
#include "world_view/task_popup/task_pop_up.h"

// The progress is kept as a plain pointer and must outlive the lesson; popUp may be null for a run
// on the map alone.
MapPopUpLesson::MapPopUpLesson(GameScene& scene, TaskPopUp* popUp, TutorialProgress& progress)
    : scene_(&scene), popUp_(popUp), progress_(&progress) {}

MapPopUpLesson::~MapPopUpLesson() = default;

void MapPopUpLesson::holdBack() {
    if (scene_) {
        blockGUI_.blockLayer(scene_->sceneObject());
    }
    if (popUp_) {
        blockGUI_.blockLayer(popUp_->sceneObject());
    }
}

void MapPopUpLesson::holdBackAllBut(SceneObject& target) {
    holdBack();
    blockGUI_.ignoreLayer(target);
}

void MapPopUpLesson::show(ISceneLayer& layer, std::string_view text, const CircleConfig& circle,
                          TutorialConfig config) {
    config.textBlockDesign = TutorialTextBlockDesign::NoContinueButton;
    addOverlay(createCircleOverlayStatic(layer, text, circle, config))
        .signalSkipTutorialClick.AddListener(this, [this] { skip(); });
}

void MapPopUpLesson::clear() {
    // The flag has to be up before onEnd, or onEndAdditionalAction would mark the lesson finished.
    isCleared_ = true;
    onEnd();
}

void MapPopUpLesson::onEndAdditionalAction() {
    if (!isCleared_) {
        progress_->markAsFinished();
    }
}
