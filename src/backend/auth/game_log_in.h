#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/task.h"

#include <string>
#include <vector>

class ILoadingTaskV2;
class LoadingRequirement;

/// The game's part of the log-in, which lies above the backend: what the list "ApiAuth" waits for
/// and loads around its connection, what a re-authentication drops and marks as done, and what the
/// player is told while the backend refuses. The roof implements it and hands it to `ApiAuth` at
/// start-up.
class IGameLogIn {
public:
    virtual ~IGameLogIn() = default;

    /// The first loading's translations and resources, which the managers wait for.
    virtual std::vector<LoadingRequirement> heavyTasks() const = 0;
    /// Starts every manager, in their fixed order.
    virtual Ref<ILoadingTaskV2> managerLoading() const = 0;
    /// Before the authentication: makes sure that the stored social log-in and this device lead to
    /// one player.
    virtual Ref<ILoadingTaskV2> profilesMergedCheck() const = 0;
    /// Forked after the authentication: what the game loads in the background, such as the
    /// weekend tournament's opponents.
    virtual Ref<ILoadingTaskV2> backgroundLoading() const = 0;
    /// Finished right after the managers' loading, once they have said what to load.
    virtual std::vector<LoadingRequirement> managersLoadedRequirements() const = 0;
    /// Forked beside the final task.
    virtual Task<void> waitForStore() const = 0;
    /// Forked once the server has answered: the player's friends, ready for the map.
    virtual Ref<ILoadingTaskV2> friendsLoading() const = 0;
    /// The list's last step: server time that is still invalid calls for another reload.
    virtual void onLoadingFinished() const = 0;

    /// Drops the player's managers, first thing in a re-authentication.
    virtual void reloginManagers() const = 0;
    /// What only the first loading of a process does, which a re-authentication marks as done.
    virtual std::vector<LoadingRequirement> oneTimeTasks() const = 0;
    /// Runs again before the list at a re-authentication.
    virtual Ref<ILoadingTaskV2> analyticsReloading() const = 0;
    /// Runs a re-authentication behind the loading screen, at once or after the loading under way.
    virtual void planLoading(std::string name, Ref<ILoadingTaskV2> task) const = 0;

    /// Mixed into the device's log-in token.
    virtual std::string deviceIdKey() const = 0;
    /// Tells the player that the backend cannot be reached; calls back once they have closed it.
    virtual void showNoInternet(CallbackVoid onClosed) const = 0;
    /// Asks the player to update the game; calls back when that route ends.
    virtual void askForUpdate(CallbackVoid onEnded) const = 0;
};
