#include "services/bridge/sdk_callbacks.h"

#include "core/timer/ui_thread.h"
#include "core/util/process_wide.h"
#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/stand_ins/plugin_host.h"
#include "services/bridge/arbor_sdk.h"

namespace {

struct CallbackRegistry {
    OrderedMap<int, SdkCallbacks::ParcelCallback> pendingCallbacks;
    int nextCallback = 1;
    bool isInit = false;
};

CallbackRegistry& registry() {
    return processWide<CallbackRegistry>();
}

void ensureInit() {
    if (!registry().isInit) {
        Log::error("Init must be called before using method");
        SdkCallbacks::init();
    }
}

void processCallbackById(int id, const SdkParcel& parcel) {
    const SdkCallbacks::ParcelCallback callback = registry().pendingCallbacks.valueOr(id);
    if (!registry().pendingCallbacks.erase(id)) {
        // Not the parcel's text, which may hold a token.
        Log::error("Missing callback id={}/SdkParcel", id);
        return;
    }
    Log::guard([&] { callback(parcel); });
}

void processParcel(const SdkParcel& parcel) {
    const JSONType id = parcel.data ? (*parcel.data)["callback"] : JSONType();
    processCallbackById(id.isNumber() ? id.toInt() : 0, parcel);
}

} // namespace

void SdkCallbacks::init() {
    if (std::exchange(registry().isInit, true)) {
        return;
    }
    SceneObject& host = ArborSdk::getHostObject();
    PluginHost::listen(&host, host.name(), "onParcelCallback", &onParcelCallback);
}

int SdkCallbacks::registerCallback(ParcelCallback callback) {
    ensureInit();
    const int id = registry().nextCallback++;
    registry().pendingCallbacks.set(id, std::move(callback));
    return id;
}

void SdkCallbacks::unregisterCallback(int id) {
    registry().pendingCallbacks.erase(id);
}

void SdkCallbacks::onParcelCallback(const std::string& text) {
    UIThread::switchToUiThread(
        [parcel = SdkParcel::readFromString(text)] { processParcel(parcel); });
}

void SdkCallbacks::processCallback(int id, const JSONObject& result) {
    processParcel({.arguments = result, .data = JSONObject{{"callback", id}}});
}
