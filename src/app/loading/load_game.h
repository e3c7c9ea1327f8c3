#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/object.h"

#include <string_view>

class ILoadingTaskV2;
class IMergeGameEvent;

/// Ends every loading with the first scene, and loads the game again when server time is lost.
namespace LoadGame {

/// The lessons' say in the first scene, which the roof gives at start-up: the task that opens
/// another scene than the map, or an empty one.
void setRedirectOnStart(Callback<Ref<ILoadingTaskV2>()> redirect);
/// Decides which scene to open only when the loading reaches it: the lessons' redirect, or else
/// the map.
Ref<ILoadingTaskV2> getOpenFirstSceneTask();

/// Authenticates again and reloads every manager behind the loading screen, then runs the task:
/// by default the one that opens the first scene.
void reloadGame(Ref<ILoadingTaskV2> task = {}, CallbackVoid callback = {});
/// While it is, there is no player and no manager to be asked.
bool isReloading();
/// Answers the demand for fresh server time with a reload, unless a loading is under way.
void updateBackendTime(bool isRequired);
/// Reloads if a loading has ended without valid server time.
void checkTime();
bool isTimeInvalid();

/// True from the end of the first manager loading on.
bool IsGameReady();
void markGameAsReady();

/// The running board event that plays that episode, the one that a line drew last; the first of
/// the registry's active events, or none.
Ref<IMergeGameEvent> getCurrentMergeGameEvent(std::string_view lastRenderedEpisodeId);

} // namespace LoadGame
