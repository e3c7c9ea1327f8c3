#include "services/bridge/arbor_sdk.h"

#include "core/loading/loading_task_v2.h"
#include "core/util/process_wide.h"
#include "platform/base/log.h"
#include "platform/scene/stage.h"
#include "services/bridge/sdk_callbacks.h"

namespace {

struct BridgeHost {
    Ref<SceneObject> object;
};

Ref<SceneObject>& host() {
    return processWide<BridgeHost>().object;
}

} // namespace

void ArborSdk::init() {
    if (!host()) {
        host() = Stage::createObject("ArborSdk");
    }
}

void ArborSdk::ensureInit() {
    if (!host()) {
        Log::error("Ensure you performed ArborSdk::loadingTask");
        init();
    }
}

SceneObject& ArborSdk::getHostObject() {
    ensureInit();
    return *host();
}

Ref<ILoadingTaskV2> ArborSdk::getLoadingTaskV2() {
    return LoadingTaskV2::create("ArborSdk", [] {
        init();
        SdkCallbacks::init();
    });
}
