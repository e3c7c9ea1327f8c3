/*
 * Gives the episode event its rules and its starting board. The event picks the next episode by
 * skipping those that past events have played, takes its length from the remote config, and turns
 * a balance of paid hours into extra time, saving its status before it announces the change. Its
 * pop-ups are reached through the provided `IEpisodeEventScreens`. The table builder reads a grid
 * of short codes and turns each into an item id, with a web over all but a few cells.
 */
#include "events/episode/zodidavid_iveda_event.h"

#include "app/config/game_features.h"
#include "app/icons/global_icon_storage.h"
#include "backend/pending/pending_action.h"
#include "board/board_screens.h"
#include "catalog/items_list.h"
#include "core/text/translation.h"
#include "economy/wallet/balances_manager.h"
#include "events/episode/episode_event_screens.h"
#include "events/episode/zodidavid_iveda_tasks_list.h"
#include "framework/patterns/provided.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/lists.h"
#include "world/content/episode_info.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/task_manager.h"

#include <cmath>
#include <fmt/core.h>

namespace {

constexpr std::int64_t DAY_MS = 24LL * 60 * 60 * 1000;
constexpr std::int64_t HOUR_MS = 60LL * 60 * 1000;

/// Whether a finished event has played that episode.
bool hasEpisodeRun(std::string_view eventId) {
    for (const Ref<IMergeGameEvent>& past : MergeEventsManager::Instance().getPastEvents()) {
        // Past events without a status have no episode id to compare and are passed over.
        if (past->eventStatus() && past->eventStatus()->eventId == eventId) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string ZodidavidIvedaEpisodeEventBase::eventDisplayName() const {
    return Translation::_("Zodidavid Iveda");
}

LayoutTemplate ZodidavidIvedaEpisodeEventBase::eventButtonTemplate() const {
    return GlobalIconStorage::Instance().mergeEventButtons.getExtensionTemplateObject(
        "EventTravelWorldZovorozev");
}

void ZodidavidIvedaEpisodeEventBase::startEventRoute(MergeRoutePlacement placement,
                                                     CallbackVoid callback) {
    if (!GameFeatures::zovorozevEventFeature()) {
        // With the feature off the callback still runs, so the caller can go on as if the route
        // had ended.
        callback();
        return;
    }
    Provided<IEpisodeEventScreens>::get().startEventRoute(this, placement, std::move(callback));
}

void ZodidavidIvedaEpisodeEventBase::startNewEvent() {
    // The flag belongs to one run; left set, it would carry over the last run's buy-out into the
    // new one.
    setBuyoutShown(false);
    TimeLimitedEpisodeEventBase::startNewEvent();
}

std::int64_t ZodidavidIvedaEpisodeEventBase::eventDuration() const {
    const float days = RemoteConfig::getFloat(RC_KEY, "eventDuration", 7);
    // Only whole days count: 7.9 becomes 7 days, or 604,800,000 ms, and 0.5 becomes 0. The 64-bit
    // product matters for long events, as 25 days in milliseconds no longer fit in 32 bits.
    return static_cast<std::int64_t>(std::trunc(days)) * DAY_MS;
}

std::vector<const TasksPackage*> ZodidavidIvedaEpisodeEventBase::tasksPackages() const {
    return {&ZodidavidIvedaEpisodeEventTasksList::getPackage()};
}

std::optional<std::string> ZodidavidIvedaEpisodeEventBase::getNextEpisodeId() const {
    // The order of the list decides: if the first episode has been played and the second has not,
    // the second is returned, whatever follows it. When all have been played there is no next
    // episode.
    for (const Ref<EpisodeInfo>& episode :
         TaskManager::Instance().zodidavidIvedaTasks()->getAllEpisodes()) {
        if (!hasEpisodeRun(episode->episodeId())) {
            return episode->episodeId();
        }
    }
    return std::nullopt;
}

bool ZodidavidIvedaEpisodeEventBase::canExtend() const {
    return isExtensionDue(eventStatus(), canContinuePlaying());
}

std::int64_t ZodidavidIvedaEpisodeEventBase::extendedEventDuration() const {
    return eventStatus() ? eventStatus()->extendedEventDuration
                         : MergeEventStatus::DEFAULT_EXTENSION_MS;
}

void ZodidavidIvedaEpisodeEventBase::extend() {
    BalancesManager& balances = BalancesManager::Instance();
    const int hours = balances.getBalance(EXTEND_ZOVOROZEV_EVENT).value();
    // Checked before the balance is touched, so paid hours stay there while the event has no
    // status to take them.
    if (hours <= 0 || !hasStatus()) {
        return;
    }
    // Taking the balance tells every listener, this event among them, before it returns.
    balances.subtractFromBalance(EXTEND_ZOVOROZEV_EVENT, hours, PendingActionMode::SaveImmediately);
    // Replaces the former extension and does not add to it. With 24 hours in the balance the value
    // becomes 24 * 3,600,000 = 86,400,000 ms.
    status().extendedEventDuration = hours * HOUR_MS;
    status().buyOutTime = BackendTime::BackendNow();
    // Saved before the announcement and the signal, so that listeners react to a state that is
    // already stored.
    saveStatus();
    announceExtension();
    MergeEventsManager::Instance().signalOnActiveEventExtend.emit(Ref<IMergeGameEvent>(this));
}

Ref<IMergeTableBuilder> ZodidavidIvedaEpisodeEventBase::createTableBuilder() {
    return makeRef<ZodidavidIvedaEpisodeTableBuilder>(makeRef<EventTaskControllerAccessor>(*this));
}

bool canStartZodidavidIvedaEpisode(std::string_view eventId) {
    const Ref<LimitedTimeWorldTaskController> line = TaskManager::Instance().zodidavidIvedaTasks();
    // The line is tested for null before it is asked whether its tasks are active. An episode that
    // a past event has played cannot start again.
    return GameFeatures::zovorozevEventFeature() && line && line->isTasksActive() &&
           !hasEpisodeRun(eventId);
}

namespace {

using Size7x9 = std::string_view[ZodidavidIvedaEpisodeTableBuilder::SIZE.height]
                                [ZodidavidIvedaEpisodeTableBuilder::SIZE.width];

/// Rows from y 0 up, each from x 0 to the right: the group's code and the item's level.
// clang-format off
constexpr Size7x9 LAYOUT = {
    {"S5",  "A3",  "A0",  "AC0", "S1",  "PC2", "S0"},
    {"I0",  "IC1", "S2",  "P3",  "SC2", "S2",  "P0"},
    {"A0",  "P2",  "SC0", "SC1", "S4",  "S3",  "S3"},
    {"IC1", "IC0", "SC0", "M0",  "S0",  "SW0", "P2"},
    {"S1",  "A0",  "I2",  "P1",  "A1",  "PC1", "I2"},
    {"I3",  "S1",  "AC1", "AC2", "AC0", "S7",  "S0"},
    {"AC0", "PC2", "A0",  "S1",  "P0",  "S3",  "S2"},
    {"S8",  "PC0", "AC0", "S1",  "S4",  "S2",  "I1"},
    {"IC0", "S1",  "S0",  "PC1", "S8",  "IC1", "S2"},
};
// clang-format on

/// All other items start under a web.
constexpr Point OPEN_CELLS[] = {{3, 3, 0}, {4, 3, 0}, {2, 3, 0}, {5, 3, 0}, {3, 6, 0}, {0, 4, 0}};

std::string_view groupOfCode(std::string_view code) {
    static constexpr std::pair<std::string_view, std::string_view> GROUPS[] = {
        {"SC", "zovorozev-event-sign-creator"},     {"SW", "zovorozev-event-sign-web-creator"},
        {"PC", "zovorozev-event-popcorn-creator"},  {"AC", "zovorozev-event-awards-creator"},
        {"IC", "zovorozev-event-icecream-creator"}, {"S", "zovorozev-event-sign-item"},
        {"P", "zovorozev-event-popcorn-item"},      {"A", "zovorozev-event-awards-item"},
        {"I", "zovorozev-event-icecream-item"},     {"M", "zovorozev-event-mixer"},
    };
    for (const auto& [prefix, group] : GROUPS) {
        // The whole code must match, so "S" does not catch "SC" or "SW" and the order of the pairs
        // does not matter.
        if (code == prefix) {
            return group;
        }
    }
    return {};
}

} // namespace

Ref<MergeTable> ZodidavidIvedaEpisodeTableBuilder::createTable() const {
    Ref<MergeTable> table = makeRef<MergeTable>(SIZE);
    for (const MergeCell& cell : *table) {
        const Point point = cell.coordinates;
        // The row comes first, so y picks the line of the grid and x the place in it: x 4, y 1 is
        // "SC2".
        const std::string_view entry = LAYOUT[point.y][point.x];
        // The last character is the level and the rest is the group's code, which limits levels to
        // one digit. "SC2" splits into "SC" and 2 and gives "zovorozev-event-sign-creator:2".
        const std::string_view code = entry.substr(0, entry.size() - 1);
        const std::string itemId = fmt::format("{}:{}", groupOfCode(code), entry.back());
        // The cell at x 3, y 3, the mixer "M0", is in the list and starts open; "SC1" at x 3, y 2
        // is not, so it starts blocked but visible.
        const bool isOpen = Lists::contains(OPEN_CELLS, point);
        addItem(*table, point, itemId,
                isOpen ? BlockingLayerType::None : BlockingLayerType::BlockedVisible);
    }
    return table;
}

const MergeSceneTheme& ZodidavidIvedaEpisodeTableBuilder::sceneTheme() const {
    return Provided<IBoardScreens>::get().travelWorldZovorozevTheme();
}

const MergeItem* ZodidavidIvedaEpisodeTableBuilder::bubbleReplacement() const {
    return ItemsList::Instance().getItem("zovorozev-event-coins-item", 0);
}

MergeConsumableType ZodidavidIvedaEpisodeTableBuilder::sellType() const {
    // Ties this board to the route's finish, which trades the tickets left for the additional
    // reward.
    return MergeConsumableType::Tickets;
}
