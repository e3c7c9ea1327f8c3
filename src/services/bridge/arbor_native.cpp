#include "services/bridge/arbor_native.h"

#include "core/json/json.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/scene/stage.h"
#include "services/bridge/java_methods.h"

namespace {

constexpr const char* OBJECT_NAME = "ArborNativeObject";

} // namespace

ArborNative& ArborNative::Instance() {
    SceneObject* object = Stage::findRoot(OBJECT_NAME);
    return object ? *object->component<ArborNative>() : Stage::createWith<ArborNative>(OBJECT_NAME);
}

void ArborNative::onCreated() {
    PluginHost::listen(this, OBJECT_NAME, "messageFireCallback",
                       [this](const std::string& message) { messageFireCallback(message); });
}

std::string ArborNative::registerCallback(StringCallback callback) {
    std::string id = fmt::format("cb{}", nextCallbackId_++);
    stringCallbacks_.set(id, std::move(callback));
    return id;
}

void ArborNative::messageFireCallback(std::string_view message) {
    const JSONObject json = message.empty() ? JSONObject() : JSONObject(message);
    if (!json.hasKey("payload")) {
        return;
    }
    const std::string id = json.getString("callbackId", "");
    const StringCallback callback = stringCallbacks_.valueOr(id);
    stringCallbacks_.erase(id);
    callback(json.getString("payload", ""));
}

int ArborNative::getTimezoneOffset() {
    constexpr int MS_PER_MINUTE = 60'000;
    return static_cast<int>(Clock::utcOffsetMs(Clock::nowMs()) / MS_PER_MINUTE);
}

bool ArborNative::tryToShowNativeReview() {
    if (!androidNativeReviewsEnabled) {
        return false;
    }
    Log::guard([] {
        UJavaMethodStorage::getMethod("com/zorvana/customplayeractivity/ReviewApp",
                                      "showNativeAppReview", UJavaMethodSignature::Bool)
            .callBool();
    });
    return true;
}
