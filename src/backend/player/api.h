#pragma once

#include "backend/player/player.h"
#include "core/callbacks/signal.h"
#include "framework/patterns/manager.h"
#include "framework/subjects/subject.h"

using SignalPlayer = Signal<Ref<Player>>;

/// Holds the current player. Re-authentication drops it along with its listeners.
class Api : public Singleton<Api> {
public:
    /// Seconds for a request that the player waits for.
    static constexpr float SHORT_TIMEOUT = 8;
    /// Seconds for a delivery in the background.
    static constexpr float BACKGROUND_ACTION_TIMEOUT = 120;

    static void relogin() { removeInstance(); }

    /// Empty until the first record arrives.
    Ref<Player> currentPlayer() const;
    void setPlayerFromBackend(const Ref<Player>& player);
    /// Announces that the current record was changed in place.
    void notifyPlayerUpdated();

    /// Both tell of every change and every new record; the subject also hands a new subscriber the
    /// current one.
    BehaviorSubjectRepeat<Ref<Player>> playerUpdate;
    SignalPlayer signalPlayerUpdated;

private:
    void publish(const Ref<Player>& player);
};

namespace ApiOnline {

/// The game cannot be played without its backend.
constexpr bool isOnline = true;

} // namespace ApiOnline
