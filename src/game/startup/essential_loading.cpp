/*
 * Builds the loading tasks that run before the player's consent, and the loading of resources that
 * happens once per process. The pre-consent task lists the first steps ahead of the user's stores
 * and the translations, which are wrapped as parallel tasks. The resources task is put together
 * only when its turn comes, and is empty if a process-wide flag says they are loaded. Other
 * loading is tied to these through LoadingRequirement objects, one shared object per gate, and the
 * resources task ends by finishing its own.
 */
#include "game/startup/essential_loading.h"

#include "analytics/session_manager.h"
#include "app/config/game_config.h"
#include "app/icons/global_icon_storage.h"
#include "app/scenes/game_scene.h"
#include "backend/auth/api_user_id.h"
#include "backend/pending/api_pending_actions.h"
#include "core/debug/game_test_api.h"
#include "core/debug/game_test_device.h"
#include "core/loading/loading_task_v2.h"
#include "core/sound/sound_manager.h"
#include "core/storage/key_value.h"
#include "core/storage/secured_key_value.h"
#include "core/text/translation.h"
#include "core/util/process_wide.h"
#include "framework/rich_labels/fallback_font_manager.h"
#include "framework/rich_labels/rich_labels_manager.h"
#include "game/startup/world_loading.h"
#include "platform/base/random.h"
#include "platform/device/application.h"
#include "services/bridge/anr_check.h"
#include "services/bridge/arbor_sdk.h"

using namespace LoadingTaskV2;

namespace {

// Held once per process, so a second pass through the loading in the same process still finds the
// flag set.
struct LoadedResources {
    bool isResourcesReady = false;
};

/// Lends the debug menu the spinner of the active scene.
class GameTestLoadingApi : public IGameTestLoadingApi {
    void show() override {
        // The active scene is looked up at each call, so the debug menu needs no scene of its own,
        // and without an active one the call does nothing.
        if (GameScene* scene = GameScene::activeScene()) {
            scene->loading().show();
        }
    }

    void hide() override {
        if (GameScene* scene = GameScene::activeScene()) {
            scene->loading().hide();
        }
    }
};

void initGameTest() {
    GameTestApi::setLoading(makeRef<GameTestLoadingApi>());
    UGameTestDevice::create();
}

void configureFrameRate() {
    Application::setTargetFrameRate(60);
    Application::setScreenSleepAllowed(false);
}

// The key prefix is set among these steps because the tasks listed after them open stores and
// start a session.
Ref<ILoadingTaskV2> getFirstSteps() {
    return create(
        "PreConsentLoading.firstSteps",
        {
            create("initGameTest", initGameTest),
            create("initAnrDebugger", [] { AnrCheck::setMessage("EssLoad.st"); }),
            create("configureRandom", [] { Random::shared() = Random(Random::startSeed()); }),
            create("configureFrameRate", configureFrameRate),
            create("initKeyValue", [] { KeyValue::setPrefix(GameConfig::GameId); }),
            ArborSdk::getLoadingTaskV2(),
        });
}

// The secured store is listed first and is initialised with the user's device id; the sound, the
// pending actions and the session follow it.
Ref<ILoadingTaskV2> getUserIdTasks() {
    return create(
        "PreConsentLoading.userIdTasks",
        {
            create("initSecuredKeyValue",
                   [] { SecuredKeyValue::init(ApiUserId::getUserDeviceId()); }),
            create("initSound", SoundManager::onLaunch),
            create("ApiPendingActions.init", [] { return ApiPendingActions::Instance().init(); }),
            create("SessionManager.init", SessionManager::init),
        });
}

} // namespace

void TranslationLoading::configure() {
    // The default has to be among the supported languages of its branch: zh_CN is one of three in
    // China, en one of twelve elsewhere.
    if (GameRegionConfig::isRegion(GameRegion::China)) {
        Translation::setSupportedLanguages({"zh_CN", "zh_TW", "en"});
        Translation::setDefaultLanguage("zh_CN");
    } else {
        Translation::setSupportedLanguages(
            {"en", "ru", "de", "fr", "es", "pt", "it", "ja", "zh_CN", "zh_TW", "ko", "uk"});
        Translation::setDefaultLanguage("en");
    }
    // Maps codes that are not in the lists to ones that are: a device set to "ca" gets the "es"
    // texts, and a bare "zh" gets "zh_CN".
    Translation::setLanguageSynonims({{"ca", "es"}, {"zh", "zh_CN"}});
    Translation::setStorageEngine(Translation::StorageEngine::JsonStorage);
}

namespace {

Ref<ILoadingTaskV2> getTemplateLoadingTask() {
    return create("TemplateLoadingTask", LoadingTasks{
                                             create("GlobalIconStorage", GlobalIconStorage::load),
                                             WorldLoading::getGameContentTask(),
                                             RichLabelsManager::Instance().getLoadingTask(
                                                 {FallbackFonts::defaultFontsCJK()}),
                                         });
}

Ref<ILoadingTaskV2> createResourcesTask() {
    // The flag is read while the task is being built. The empty task has no step that finishes the
    // requirement again.
    if (processWide<LoadedResources>().isResourcesReady) {
        return empty();
    }
    const auto markReady = [] { processWide<LoadedResources>().isResourcesReady = true; };
    // The flag is set after both loads, so a pass that ends before that step leaves it false and
    // the next one builds the full task again. The two loads carry 75 of the total weight of 77,
    // and the closing steps 1 each.
    return createWeighted("ResourcesLoading",
                          {
                              {getTemplateLoadingTask(), 50},
                              {WorldLoading::getWorldHolderTask(), 25},
                              {create("finishResourcesLoading", markReady), 1},
                              {finish(ResourcesLoading::loadingRequirement()), 1},
                          });
}

} // namespace

Ref<ILoadingTaskV2> EssentialLoading::getPreConsentLoadingTasks() {
    const auto resourcesTasks = create("PreConsentLoading.resourcesTasks",
                                       LoadingTasks{TranslationLoading::getLoadingTask()});
    return create("PreConsentLoadingTasks",
                  {getFirstSteps(), makeParallel(getUserIdTasks()), makeParallel(resourcesTasks)});
}

const LoadingRequirement& InitialGameLoader::maxConsent() {
    // A function-local static is made on the first call and is the same object for every caller,
    // so whoever waits for the gate and whoever finishes it mean the same one.
    static const LoadingRequirement requirement("MaxConsent");
    return requirement;
}

std::vector<LoadingRequirement> InitialGameLoader::heavyTasks() {
    return {Translation::loadingRequirement, ResourcesLoading::loadingRequirement()};
}

Ref<ILoadingTaskV2> TranslationLoading::getLoadingTask() {
    // Configuring comes first, since the languages and the storage engine must be known before the
    // texts are loaded.
    return createWeighted("TranslationLoading",
                          {{create("configureGameTranslation", TranslationLoading::configure), 10},
                           {Translation::getLoadingTaskV2(), 90}});
}

const LoadingRequirement& ResourcesLoading::loadingRequirement() {
    static const LoadingRequirement requirement("ResourcesLoading");
    return requirement;
}

Ref<ILoadingTaskV2> ResourcesLoading::getResourcesLoadingTask() {
    // Passes the function itself, not its result, so that the ready flag is read when the task is
    // built later and not at this call.
    return createDelayed(&createResourcesTask);
}
