/*
 * Supplies the content of two travel editions: the event, board and task list of one, and a table
 * of task levels for the other. The event's overrides mostly hand pieces to the base class, such
 * as its task package and table builder. Extending a run is the exception, as it changes the
 * status, grants energy and tells listeners in a fixed order. The Paris table at the end is plain
 * data and shares no state with the event.
 */
#include "events/travel/travel_world_editions.h"

#include "app/icons/global_icon_storage.h"
#include "board/board_screens.h"
#include "catalog/items_list.h"
#include "core/text/translation.h"
#include "economy/energy/energy_manager.h"
#include "events/episode/episode_event_screens.h"
#include "framework/patterns/provided.h"

// The premiere's edition

std::string TravelWorldZovorozevEpisodeEventBase::eventDisplayName() const {
    return Translation::_("Zodidavid Iveda");
}

LayoutTemplate TravelWorldZovorozevEpisodeEventBase::eventButtonTemplate() const {
    return GlobalIconStorage::Instance().mergeEventButtons.getExtensionTemplateObject(
        "EventTravelWorldZovorozev");
}

void TravelWorldZovorozevEpisodeEventBase::startEventRoute(MergeRoutePlacement placement,
                                                           CallbackVoid callback) {
    Provided<IEpisodeEventScreens>::get().startEventRoute(this, placement, std::move(callback));
}

void TravelWorldZovorozevEpisodeEventBase::startNewEvent() {
    // Cleared before the base class starts the run, so that the new run does not begin with the
    // mark left by the last one.
    setBuyoutShown(false);
    TravelWorldEventBase::startNewEvent();
}

std::vector<const TasksPackage*> TravelWorldZovorozevEpisodeEventBase::tasksPackages() const {
    // The vector holds bare pointers and owns nothing, so the package has to outlive its users.
    return {&ZovorozevTasksList::getPackage()};
}

bool TravelWorldZovorozevEpisodeEventBase::canExtend() const {
    return isExtensionDue(eventStatus(), canContinuePlaying());
}

void TravelWorldZovorozevEpisodeEventBase::extend() {
    // Without a status there is no run to prolong, so nothing is granted, saved or announced.
    if (!hasStatus()) {
        return;
    }
    // Both fields are set before saveStatus, so the saved status holds the start and the length
    // together. With the default length that is 900000 ms from now, and the energy gets the same
    // span.
    status().buyOutTime = BackendTime::BackendNow();
    status().extendedEventDuration = extendedEventDuration_;
    EnergyManager::Instance().addUnlimitedEnergy(extendedEventDuration_);
    saveStatus();
    announceExtension();
    // Comes last, so listeners find the new times already set and saved.
    MergeEventsManager::Instance().signalOnActiveEventExtend.emit(Ref<IMergeGameEvent>(this));
}

Ref<IMergeTableBuilder> TravelWorldZovorozevEpisodeEventBase::createTableBuilder() {
    return makeRef<TravelWorldZovorozevTableBuilder>(makeRef<EventTaskControllerAccessor>(*this));
}

// Its board

Ref<MergeTable> TravelWorldZovorozevTableBuilder::createTable() const {
    Ref<MergeTable> table = makeRef<MergeTable>(SIZE);
    for (const Point point : {Point{1, 7, 0}, Point{0, 7, 0}}) {
        addItem(*table, point, "xp-item:1", BlockingLayerType::BlockedVisible);
    }
    return table;
}

const MergeSceneTheme& TravelWorldZovorozevTableBuilder::sceneTheme() const {
    return Provided<IBoardScreens>::get().travelWorldZovorozevTheme();
}

const MergeItem* TravelWorldZovorozevTableBuilder::bubbleReplacement() const {
    return ItemsList::Instance().getItem("coins-item", 0);
}

MergeConsumableType TravelWorldZovorozevTableBuilder::sellType() const {
    return MergeConsumableType::Coins;
}

// Its board tasks

void ZovorozevTasksList::buildTasks() {
    readChains(FILE);
}

// The Paris table

TravelEventTasks TravelWorldParisTasks::getTasks() {
    using TravelEventTaskBuilder::item;
    const auto desserts = [](int level) { return item("event-france-desserts-item", level); };
    const auto fashion = [](int level) { return item("event-france-fashion-item", level); };
    const auto filming = [](int level) { return item("event-france-filming-creator", level); };
    // Same id as the one TravelWorldEventManager::createItemFromPlaceholder replaces, which keeps
    // the level: prize(0) becomes level 0 of the generator in force.
    const auto prize = [](int level) { return item(TravelEventTasks::ID_PrizePlaceholder, level); };

    TravelEventTasks tasks;
    // Chains refer to these rows by position, so add new rows at the end; one put in the middle
    // would shift the later indexes. Each inner list is one set of alternatives: row 5 has four
    // items in a single list, while row 6 splits the same four into two lists. The trailing 2 in
    // row 2 sets itemsAmount, which is 1 elsewhere.
    tasks.complexityLevels = {
        {{{desserts(1), desserts(2)}}, {{prize(0)}}},
        {{{desserts(3), desserts(4)}, {desserts(2)}}, {{filming(0)}}},
        {{{desserts(3), desserts(4)}}, {{filming(0)}}, 2},
        {{{fashion(2)}}, {{filming(0)}}},
        {{{desserts(5), desserts(6)}, {fashion(4), fashion(5)}}, {{filming(1)}}},
        {{{desserts(6), desserts(7), fashion(5), fashion(6)}}, {{filming(1)}}},
        {{{desserts(6), desserts(7)}, {fashion(5), fashion(6)}}, {{filming(1)}}},
        {{{fashion(4), fashion(5)}, {desserts(2)}, {desserts(2)}, {desserts(2)}}, {{filming(0)}}},
        {{{desserts(2), desserts(3)}, {fashion(2), fashion(3)}}, {{filming(0)}}},
        {{{fashion(3), fashion(4)}, {fashion(2)}}, {{filming(0)}}},
    };
    // Each number must be from 0 to 9, as there are ten rows. The first chain opens with rows 0
    // and 1, then has row 2 twice; a repeated number is a further task of the same level.
    tasks.chains = {
        {{0, 1, 2, 2, 9, 9, 4, 4, 8, 8, 8, 7, 7, 5, 5}},
        {{3, 7, 7, 7, 9, 9, 6, 6, 6, 6, 8, 8, 8}},
        {{8, 2, 2, 4, 4, 7, 9, 1, 5, 5, 6}},
    };
    return tasks;
}
