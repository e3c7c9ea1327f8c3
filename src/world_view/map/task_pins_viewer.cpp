/*
 * Creates, hides and removes the pins over the shown episode's scene. init drops the old pins,
 * subscribes to the active tasks and adds the sale pins; a change of the active tasks then goes
 * through setActivePins, which removes outdated pins and makes new ones where findPlacement gives
 * a place. Both kinds of pin enter pins_ through addPin, and their tab together with areHidden_
 * decides which are seen. Positions come from the parent's hero and room viewers, so those must be
 * set up first.
 */
#include "world_view/map/task_pins_viewer.h"

#include "app/icons/global_icon_storage.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/render/sprite.h"
#include "world/content/episode_info.h"
#include "world/hero/hero_definition.h"
#include "world/lines/world_task_controller.h"
#include "world_view/decor_chooser/choose_decor_route.h"
#include "world_view/hero/hero_world_viewer.h"
#include "world_view/map/map_decor_sales.h"
#include "world_view/map/world_renderer.h"
#include "world_view/room/room_scenery.h"
#include "world_view/room/room_world_viewer.h"

REGISTER_COMPONENT(TaskPinsViewer);

using Tab = EpisodeMainSceneTabType;

void TaskPinsViewer::init(WorldRenderer& worldRenderer) {
    parent_ = &worldRenderer;
    // The old subscription goes first, so it cannot add pins to a list being emptied. The
    // displayed tab and areHidden_ stay as they were, and the new pins follow them.
    context_.unsubscribeAll();
    pins_.clear();
    sceneObject().destroyChildren();
    if (worldRenderer.worldState().isWorldUIAllowed()) {
        worldRenderer.mainTasksController().activeMapTasks().subscribe(
            context_, weakly(this, [this](const MapTaskList& tasks) { setActivePins(tasks); }));
    }
    addDecorSalePins();
}

void TaskPinsViewer::addDecorSalePins() {
    const Ref<EpisodeInfo>& episode = parent_->episodeInfo();
    if (!episode || !parent_->worldState().isWorldUIAllowed()) {
        return;
    }
    const Ref<HeroDefinition>& hero = episode->package().mainHero;
    for (const MapDecorSale& sale :
         Provided<IMapDecorSales>::get().runningSales(episode->episodeId())) {
        // Sale pins are named by their pinId, so a place already taken is found by name. The
        // earlier sale wins and the later one is dropped whole: if one sale holds p1, the next
        // with p1 and p2 adds no pin, not even on p2.
        if (std::ranges::any_of(sale.pins, [this](const MapDecorSale::Pin& pin) {
                return sceneObject().find(pin.pinId) != nullptr;
            })) {
            continue;
        }
        const LayoutTemplate pinTemplate =
            GlobalIconStorage::Instance().salePins.getExtensionTemplateObject(sale.pinTemplateId);
        if (!pinTemplate) {
            continue;
        }
        for (const MapDecorSale::Pin& tabPin : sale.pins) {
            const SerTaskEditorPin* placement = hero ? hero->getCustomPin(tabPin.pinId) : nullptr;
            if ((tabPin.tabType != Tab::Salon && tabPin.tabType != Tab::Wardrobe) || !placement) {
                continue;
            }
            const Ref<DecorSalePin> pin = pinTemplate.create<DecorSalePin>(sceneObject());
            if (!pin) {
                continue;
            }
            pin->sceneObject().setName(tabPin.pinId);
            pin->sceneObject().setPosition(positionOnTab(placement->position, tabPin.tabType));
            pin->init({&parent_->mainTasksController(), nullptr});
            pin->initSale(sale.open);
            // The sale pins all share this id, so the ids in pins_ are not unique.
            addPin({episode->episodeId(), 0}, tabPin.tabType, pin);
        }
    }
}

// A pin made for another tab, or while the pins are hidden, must start hidden, since nothing else
// would hide it before the next switch.
void TaskPinsViewer::addPin(EpisodeTaskId taskId, Tab tab, Ref<EpisodeTaskPin> pin) {
    if (tab != displayedPinsTab_ || areHidden_) {
        pin->hidePinImmediate();
    }
    pins_.push_back({std::move(taskId), tab, std::move(pin)});
}

void TaskPinsViewer::setActivePins(const MapTaskList& activeTasks) {
    // A change may arrive after the world was destroyed, when there is no scenery to take places
    // and icons from.
    if (!parent_ || !parent_->scenery()) {
        return;
    }
    // Only the shown episode's tasks: another's may name a group that this room has too.
    for (const Ref<SerTask>& task : parent_->episodeInfo()->tasks().tasksList.tasks) {
        const bool isActive = Lists::contains(activeTasks, task.get());
        EpisodeTaskPin* pin = getEpisodeTaskPin(task->fullTaskId);
        // A task that is no longer active loses its active pin here, and in the same pass gets a
        // decor pin if its decor can be changed.
        if (pin && pin->pinType() == EpisodeTaskPin::PinType::ActiveTaskPin && !isActive) {
            pin->sceneObject().destroy();
            // The entry goes after destroy(), as its reference may be the last one that keeps
            // `pin` alive.
            std::erase_if(pins_, [pin](const Entry& entry) { return entry.pin == pin; });
            pin = nullptr;
        }
        if (!pin && (isActive || canChangeDecor(*task))) {
            createTaskPin(task, isActive ? "activeTaskPin" : "decorEditPin");
        }
    }
}

// Offers a change only where there is a choice: a done task with one free decor and no paid one
// bought gets no pin, while two free ones pass that test.
bool TaskPinsViewer::canChangeDecor(const SerTask& task) const {
    const WorldTaskController& line = parent_->mainTasksController();
    return line.isMapTaskDone(task.fullTaskId) && task.hasChooseDecorStateAction() &&
           (task.activeOldFreeDecorsCount > 1 || line.hasPurchasedPaidDecor(task)) &&
           !ChooseDecorRoute::shouldApplyOneDecor(task);
}

const SerTaskEditorPin* TaskPinsViewer::findPlacement(const SerTask& task) const {
    if (task.taskMode == EpisodeTaskMode::RoomDecoration) {
        // getStateGroup also draws a group that is not conditional, so looking up a place can
        // change the scene.
        const SerGroup* group = parent_->getStateGroup(task.groupId());
        return group && group->serTaskPin ? &*group->serTaskPin : nullptr;
    }
    const Ref<HeroDefinition>& hero = parent_->episodeInfo()->package().mainHero;
    return hero && task.taskMode == EpisodeTaskMode::HeroDecoration
               ? hero->getGroupTaskPin(task.groupId(), task.groupProperty)
               : nullptr;
}

Vec2 TaskPinsViewer::positionOnTab(Vec2 position, Tab tab) const {
    switch (tab) {
    case Tab::Salon:
        return parent_->heroViewer().getSalonPinCorrectPosition(position);
    case Tab::Wardrobe:
        return parent_->heroViewer().getWardrobePinCorrectPosition(position);
    case Tab::Room:
        return parent_->roomViewer().getRoomPinCorrectPosition(position);
    default:
        return position;
    }
}

Ref<Sprite> TaskPinsViewer::getTaskPinIcon(const SerTask& task,
                                           const SerTaskEditorPin& placement) const {
    if (!task.customPinIcon.empty()) {
        const auto icon =
            Sprite::find(parent_->episodeInfo()->package().taskSprite(task.customPinIcon));
        // A missing custom icon gives null, without falling back to the placement's sprite.
        if (!icon) {
            Log::warning("Key is missing {}", task.customPinIcon);
        }
        return icon;
    }
    return task.taskMode == EpisodeTaskMode::HeroDecoration
               ? Sprite::find(placement.sprite)
               : parent_->scenery()->getSprite(placement.spriteName);
}

void TaskPinsViewer::createTaskPin(const Ref<SerTask>& task, std::string_view pinTemplate) {
    const SerTaskEditorPin* placement = findPlacement(*task);
    // No entry is recorded here, so the next change of the active tasks tries again.
    if (!placement) {
        return;
    }
    const Tab tab = EpisodeTaskTypeExtensions::toEpisodeSceneTabType(task->episodeTaskType());
    const auto pin = instantiate<EpisodeTaskPin>(pinTemplate, sceneObject());
    pin->sceneObject().setName(task->taskId() + "-pin");
    pin->sceneObject().setPosition(positionOnTab(placement->position, tab));
    pin->setRotation(placement->rotationAngle);
    pin->pinIcon().setSprite(getTaskPinIcon(*task, *placement));
    pin->init({&parent_->mainTasksController(), task});
    addPin(task->fullTaskId, tab, pin);
}

void TaskPinsViewer::switchToTab(Tab tab) {
    // Read before hideCurrentTabPins sets the flag. Pins hidden for a pop-up stay hidden through a
    // switch, and the next showCurrentTabPins shows those of the new tab.
    const bool wereHidden = areHidden_;
    hideCurrentTabPins();
    displayedPinsTab_ = tab;
    if (!wereHidden) {
        showCurrentTabPins();
    }
}

void TaskPinsViewer::hideCurrentTabPins() {
    areHidden_ = true;
    for (const Entry& entry : pins_) {
        entry.pin->hidePinImmediate();
    }
}

void TaskPinsViewer::showCurrentTabPins() {
    areHidden_ = false;
    for (const Entry& entry : pins_) {
        if (entry.tab == displayedPinsTab_) {
            entry.pin->showPin();
        }
    }
}

EpisodeTaskPin* TaskPinsViewer::getEpisodeTaskPin(const EpisodeTaskId& taskId) const {
    const Entry* entry =
        Lists::findIf(pins_, [&](const Entry& each) { return each.taskId == taskId; });
    return entry ? entry->pin.get() : nullptr;
}
