#pragma once

#include "platform/base/object.h"

#include <vector>

class ILoadingTaskV2;
class LoadingRequirement;

// What loads before the player has consented. None of it talks to the backend.

namespace EssentialLoading {

/// The stores, the sound, the queue of pending actions and the start of the translations.
Ref<ILoadingTaskV2> getPreConsentLoadingTasks();

} // namespace EssentialLoading

namespace TranslationLoading {

/// The languages shipped in this region, and where their texts are kept. The loading task sets
/// them again; setting them before the first loading screen lets it read its word already.
void configure();

/// Ends quickly: the texts go on loading in a fork.
Ref<ILoadingTaskV2> getLoadingTask();

} // namespace TranslationLoading

/// The gates between the loading before the consent and the rest of the initial loading.
namespace InitialGameLoader {

/// "MaxConsent": the ad network is ready and the terms are accepted.
const LoadingRequirement& maxConsent();
/// The translations and the resources.
std::vector<LoadingRequirement> heavyTasks();

} // namespace InitialGameLoader

/// The icons, the fonts and the story, which are read once in a process.
namespace ResourcesLoading {

/// "ResourcesLoading".
const LoadingRequirement& loadingRequirement();
Ref<ILoadingTaskV2> getResourcesLoadingTask();

} // namespace ResourcesLoading
