#pragma once

#include "platform/base/object.h"

class ILoadingTaskV2;
class LoadingRequirement;

/// Learns, beside the rest of the loading, with which accounts the player is logged in.
namespace SocialLoading {

/// "SocialLoading".
const LoadingRequirement& loadingRequirement();
Ref<ILoadingTaskV2> getLoadingTask();

} // namespace SocialLoading

/// Starts the analytics services, but not before the player has consented and is authenticated.
namespace AnalyticsLoading {

/// "Analytics".
const LoadingRequirement& loadingRequirement();
Ref<ILoadingTaskV2> getLoadingTask();
/// The last child of the managers' list.
Ref<ILoadingTaskV2> getAfterManagersLoadedTask();
/// Comes before "ApiAuth" when the player is authenticated again.
Ref<ILoadingTaskV2> getReloadingTask();
bool isDevToDevSupported();
void reportCurrentPlayerInfo();

} // namespace AnalyticsLoading

/// Plans the reminders of this start and cancels those that it has made stale. Once a process.
namespace PushNotificationLoading {

Ref<ILoadingTaskV2> getLoadingTask();

} // namespace PushNotificationLoading

namespace EssentialLoading {

/// Forks the social and the analytics loading.
Ref<ILoadingTaskV2> getPostConsentLoadingTasks();

} // namespace EssentialLoading
