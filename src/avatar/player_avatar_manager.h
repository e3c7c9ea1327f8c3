#pragma once

#include "app/prizes/transaction_item.h"
#include "avatar/shown_unlocked_decors_state.h"
#include "framework/patterns/manager.h"
#include "platform/base/named_enum.h"

#include <optional>
#include <string_view>

class SerTask;
class WorldTaskController;
struct EpisodeTaskId;
struct WorldRenderingParams;

NAMED_ENUM(DecorItemAvailabilityState, Normal, Locked, JustUnlocked);

/// The player's own figure, dressed in an episode of its own: whether it is open, which of its
/// decors are locked or newly opened, and which ones the player has seen since. Every task of
/// that episode counts as done with its default decor. A re-login drops it.
class PlayerAvatarManager : public Manager<PlayerAvatarManager> {
public:
    static constexpr int REQUIRED_PLAYER_LEVEL = 7;
    static constexpr int DEFAULT_DECOR_VARIANT = 11;
    static constexpr std::string_view UNLOCKED_STATES_STORAGE_KEY = "checked-unlocked-decor-states";
    static constexpr std::string_view AVATAR_EPISODE_ID = "episode-avatar";

    /// The remote switch.
    static bool isFeatureEnabled();
    /// The switch, and the player's level.
    static bool isFeatureActive();
    static Ref<WorldTaskController> avatarTaskController();
    static std::string_view avatarEpisodeId() { return AVATAR_EPISODE_ID; }

    /// Reads the seen decors in the background and finishes every avatar task not yet done.
    void init() override;

    /// What the map opens the avatar episode with.
    std::optional<WorldRenderingParams> getAvatarWorldRenderingParams() const;
    /// One item for each row that reaching that level opens; none while the feature is closed.
    TransactionItems getUnlockedAvatarDecorItems(int playerLevel) const;
    DecorItemAvailabilityState getDecorItemAvailabilityState(const SerTask& task,
                                                             int serverId) const;
    /// Marks the decor seen, once.
    void addShownUnlockedDecorItem(const EpisodeTaskId& taskId, int serverId);
    void saveShownUnlockedDecorsState() const;

    const ShownUnlockedDecorsState& shownUnlockedDecorsState() const {
        return shownUnlockedDecorsState_;
    }

private:
    Task<void> loadShownUnlockedDecorsState();
    void finishAvatarTasks() const;

    ShownUnlockedDecorsState shownUnlockedDecorsState_;
};
