#pragma once

#include "app/scenes/in_game_event_info.h"
#include "app/scenes/scene_type.h"
#include "core/callbacks/callbacks.h"
#include "framework/bootstrap/payment_product_id.h"
#include "framework/subjects/subject.h"
#include "framework/time/backend_time.h"
#include "platform/base/named_enum.h"
#include "platform/scene/layouts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ITaskController;
class JSONObject;
struct MergeOfferItem;

// The contract of the events that are played on a board of their own. It stands on the floor, so
// that the lines, the boards and the floor's widgets can ask an event what they need without
// knowing the registry (events/framework) or any edition.

/// At most one event of a type is active.
NAMED_ENUM(MergeEventType, TravelWorld, ZodidavidIveda);
/// Why an event's route runs.
NAMED_ENUM(MergeRoutePlacement, OnSceneOpen, OnStickerClick, OnTaskPopUpClick, OnTimeUp,
           OnEventStart, OnStickerClickWaitingMode);
/// How an extension is paid.
NAMED_ENUM(ExtensionMode, Crystals, RealMoney);

/// The saved state of one event that the player has started, in the events' part of the record.
struct MergeEventStatus {
    /// What an extension lasts when the status does not say.
    static constexpr std::int64_t DEFAULT_EXTENSION_MS = 2 * 60 * 60 * 1000;

    bool operator==(const MergeEventStatus&) const = default;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::string eventId;
    /// From the start until the event is stopped.
    bool isActive = false;
    BackendTime startTime;
    /// When the event was extended; unset while it never was.
    BackendTime buyOutTime;
    int tasksPackageIndex = 0;
    /// How long the bought extension lasts from `buyOutTime`. Kept with the status, so that a
    /// restart does not shorten what was paid for.
    std::int64_t extendedEventDuration = DEFAULT_EXTENSION_MS;
};

/// The face of an event that may be given more time once its own has run out.
class IExtendableEvent {
public:
    virtual ~IExtendableEvent() = default;

    virtual ExtensionMode extensionMode() const = 0;
    virtual bool canExtend() const = 0;
    virtual void setBuyoutShown(bool isShown) = 0;
    /// In crystals, for the `Crystals` mode.
    virtual int price() const = 0;
    /// The product chosen for the `RealMoney` mode.
    virtual const std::optional<PaymentProductId>& productId() const = 0;
    virtual void setProductId(std::optional<PaymentProductId> productId) = 0;
    /// Milliseconds from the moment of the extension.
    virtual std::int64_t extendedEventDuration() const = 0;
    /// Applies a bought extension, if one waits in the wallet.
    virtual void extend() = 0;
    virtual const ISubject<>& onEventExtended() const = 0;
};

/// A timed event played on a board of its own, with its own tasks and its own start route.
class IMergeGameEvent : public Object {
public:
    virtual std::string eventId() const = 0;
    /// Translated; the title of its pop-ups.
    virtual std::string eventDisplayName() const = 0;
    virtual MergeEventType eventType() const = 0;
    /// Emitted when the event is stopped.
    virtual const ISubject<>& onEventFinished() const = 0;
    /// None when it cannot be extended.
    virtual IExtendableEvent* extendableExtension() = 0;
    /// The template of the event's sticker.
    virtual LayoutTemplate eventButtonTemplate() const = 0;
    /// For analytics and the wallet.
    virtual InGameEventInfo eventInfo() const = 0;
    /// What starts the event at once while it waits for its turn.
    virtual int startEventCrystalsPrice() const = 0;
    /// The controller of the event's board tasks; none until the event has a status.
    virtual Ref<ITaskController> taskController() const = 0;
    /// None until the event was started or read from the record.
    virtual const std::optional<MergeEventStatus>& eventStatus() const = 0;
    virtual MergeSceneType mergeSceneType() const = 0;
    /// Takes a status read from the player record.
    virtual void updateStatus(const MergeEventStatus& status) = 0;
    /// Unset while server time is invalid or the event has no status.
    virtual BackendTime getEventEndTime() const = 0;
    /// A new run: a new status, a fresh board and the board tasks from their start.
    virtual void startNewEvent() = 0;
    /// The event's own part of a stop; the registry marks the status inactive.
    virtual void stopEvent() = 0;
    /// Sales that end or are extended with the event.
    virtual std::vector<std::string> getEventSales() const = 0;
    virtual std::vector<MergeOfferItem> generateFlashSaleItems() const = 0;
    /// Its end time lies ahead.
    virtual bool canContinuePlaying() const = 0;
    /// Runs the event's pop-ups for that reason, and calls back once when they are done.
    virtual void startEventRoute(MergeRoutePlacement placement, CallbackVoid callback) = 0;
    virtual void showEventHowToPlay(CallbackVoid onClose) = 0;
};

namespace MergeEventsExtensions {

/// It has a status, and the status is active.
inline bool isEventActive(const IMergeGameEvent& event) {
    return event.eventStatus() && event.eventStatus()->isActive;
}

} // namespace MergeEventsExtensions

/// The registry's answers that the floor, the lines and the screens beneath the events need. The
/// roof provides it.
class IMergeGameEvents {
public:
    virtual ~IMergeGameEvents() = default;

    /// In the registry's order.
    virtual std::vector<Ref<IMergeGameEvent>> activeEvents() const = 0;
    virtual std::vector<Ref<IMergeGameEvent>> pastEvents() const = 0;
    /// The active event of that type, if there is one.
    virtual Ref<IMergeGameEvent> activeEvent(MergeEventType type) const = 0;
    virtual bool isEventActive(MergeEventType type) const = 0;
    /// When the event of that id may start again.
    virtual BackendTime timeToNextEvent(std::string_view eventId) const = 0;
    /// The event that is to start next, made to wait for its start, if it is of that type.
    virtual Ref<IMergeGameEvent> waitingEvent(MergeEventType type) const = 0;
    virtual ISubject<Ref<IMergeGameEvent>> eventStarted() const = 0;
    virtual ISubject<Ref<IMergeGameEvent>> eventTimeUp() const = 0;
    virtual ISubject<Ref<IMergeGameEvent>> activeEventFinished() const = 0;
    virtual ISubject<Ref<IMergeGameEvent>> activeEventExtended() const = 0;
    /// Whether the registry is loaded and has read the player's events.
    virtual bool isReady() const = 0;
    /// The events' routes: the end of those that are over, the start of a new one.
    virtual void showRoutes() const = 0;
};
