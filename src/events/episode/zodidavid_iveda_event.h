#pragma once

#include "events/episode/time_limited_episode_event.h"
#include "events/framework/extendable_event.h"

/// "Zodidavid Iveda", the game's time-limited episode: a film premiere prepared in seven days. It
/// is also its own extension: once its time has run out, more may be bought with real money.
class ZodidavidIvedaEpisodeEventBase : public TimeLimitedEpisodeEventBase, public ExtendableEvent {
public:
    /// The remote configuration's entry of the event.
    static constexpr char RC_KEY[] = "zovorozevEvent";
    static constexpr int START_EVENT_CRYSTALS_PRICE = 150;

    std::string eventDisplayName() const override;
    IExtendableEvent* extendableExtension() override { return this; }
    LayoutTemplate eventButtonTemplate() const override;
    int startEventCrystalsPrice() const override { return START_EVENT_CRYSTALS_PRICE; }
    MergeSceneType mergeSceneType() const override { return MergeSceneType::Zovorozev; }
    std::vector<std::string> getEventSales() const override { return {}; }
    void startEventRoute(MergeRoutePlacement placement, CallbackVoid callback) override;
    void startNewEvent() override;

    /// Whole days of "eventDuration", 7 without it.
    std::int64_t eventDuration() const override;
    std::vector<const TasksPackage*> tasksPackages() const override;
    /// The first episode of the line that no finished event has played; none when all were.
    std::optional<std::string> getNextEpisodeId() const;

    // IExtendableEvent
    ExtensionMode extensionMode() const override { return ExtensionMode::RealMoney; }
    /// Once per run, after the time has run out and before the offer was shown.
    bool canExtend() const override;
    std::int64_t extendedEventDuration() const override;
    void extend() override;

protected:
    Ref<IMergeTableBuilder> createTableBuilder() override;
};

class ZodidavidIvedaFirstEpisodeEvent final : public ZodidavidIvedaEpisodeEventBase {
public:
    static constexpr char EVENT_ID[] = "episode-zodidavid-iveda-1";
    std::string eventId() const override { return EVENT_ID; }
};

/// Not registered: its event never runs.
class ZodidavidIvedaSecondEpisodeEvent final : public ZodidavidIvedaEpisodeEventBase {
public:
    static constexpr char EVENT_ID[] = "episode-zodidavid-iveda-2";
    std::string eventId() const override { return EVENT_ID; }
};

/// The feature is on, the line is open, and that episode never ran to its end.
bool canStartZodidavidIvedaEpisode(std::string_view eventId);

/// The rules that both editions' factories share.
template <class T>
class ZodidavidIvedaEpisodeEventBaseFactory : public TimeLimitedEpisodeEventFactoryBase<T> {
public:
    static constexpr std::int64_t MIN_INTERVAL_MS = 7LL * 24 * 60 * 60 * 1000;

    std::string eventId() const override { return T::EVENT_ID; }
    MergeEventType eventType() const override { return MergeEventType::ZodidavidIveda; }
    std::int64_t minInterval() const override { return MIN_INTERVAL_MS; }
    int priority() const override { return 0; }
    bool canStart() const override { return canStartZodidavidIvedaEpisode(T::EVENT_ID); }
};

using ZodidavidIvedaFirstEpisodeEventFactory =
    ZodidavidIvedaEpisodeEventBaseFactory<ZodidavidIvedaFirstEpisodeEvent>;
using ZodidavidIvedaSecondEpisodeEventFactory =
    ZodidavidIvedaEpisodeEventBaseFactory<ZodidavidIvedaSecondEpisodeEvent>;

/// The board of the "Zodidavid Iveda" episode: seven by nine cells, six of them open at the start.
class ZodidavidIvedaEpisodeTableBuilder final : public TimeLimitedEpisodeTableBuilderBase {
public:
    static constexpr char ZODIDAVID_IVEDA_ID[] = "zodidavidIveda";
    static constexpr Size SIZE{7, 9, 1};

    using TimeLimitedEpisodeTableBuilderBase::TimeLimitedEpisodeTableBuilderBase;

    Ref<MergeTable> createTable() const override;
    const MergeSceneTheme& sceneTheme() const override;
    std::string eventId() const override { return ZODIDAVID_IVEDA_ID; }
    const MergeItem* bubbleReplacement() const override;
    MergeConsumableType sellType() const override;
};
