/*
 * Keeps the table of plug-in classes the game can call and the table of receivers the plug-ins can
 * call back. Both live in one process-wide `PluginRuntime`, reached through `runtime()`, which
 * installs the built-in plug-ins at its first use. Calls come in as parcels of JSON text;
 * analytics parcels mostly become journal lines, and those that expect an answer get it through
 * `reply`, which goes out by `sendMessage`.
 */
#include "platform/stand_ins/plugin_host.h"

#include "core/util/process_wide.h"
#include "platform/base/guid.h"
#include "platform/base/log.h"
#include "platform/base/weak.h"
#include "platform/stand_ins/ads_plugin.h"
#include "platform/stand_ins/analytics_journal.h"
#include "platform/stand_ins/stand_ins.h"

namespace {

struct PluginRuntime {
    OrderedMap<std::string, Ref<PluginClass>> classes;
    OrderedMap<std::string, Callback<void(const std::string&)>> receivers;
    std::string watchdogMarker;
    bool arePluginsInstalled = false;
};

/// The parcel's list of {"key", "type", "value"} as one plain object.
JSONObject parametersOf(const JSONObject& parcel) {
    // The list [{"key": "level", "type": "int", "value": 5}] becomes {"level": 5}; "type" is not
    // looked at.
    JSONObject parameters;
    for (const JSONType& element : parcel.get<JSONObject>("data").get<JSONArray>("list")) {
        const auto pair = element.as<JSONObject>();
        parameters.setValue(pair.getString("key", ""), pair["value"]);
    }
    return parameters;
}

void receiveAnalyticsParcel(std::string_view service, const std::string& text) {
    const JSONObject parcel(text);
    const std::string method = parcel.getString("method", "");
    const auto arguments = parcel.get<JSONObject>("arguments");
    if (method == "SetPushTokenCallback") {
        // A refusal is still answered, with an empty token, so the callback runs either way.
        const bool isRefused = StandIns::answer("notifications") == "refused";
        PluginHost::reply(arguments.getInt("callback"), method,
                          {{"token", isRefused ? "" : Guid::random().toString()}});
    } else if (method == "CreateInviteLink") {
        // There is no service here that could make one.
        PluginHost::reply(arguments.getInt("callback"), method, {});
    } else if (method == "Init" || method == "Initialize" || method == "init") {
        // Their arguments are the account's keys.
        AnalyticsJournal::write(service, method);
    } else {
        AnalyticsJournal::write(service, method,
                                {{"arguments", arguments}, {"parameters", parametersOf(parcel)}});
    }
}

void installPlugins() {
    constexpr std::pair<const char*, const char*> ANALYTICS_PLUGINS[] = {
        {"appmetrica", "UAppMetrica"},      {"appsflyer", "UAppsFlyer"}, {"devtodev", "UDevToDev"},
        {"firebase", "UFirebaseAnalytics"}, {"kochava", "UKochava"},
    };
    for (const auto& [service, className] : ANALYTICS_PLUGINS) {
        // "firebase" gives the class "com/zorvana/analytics/firebase/UFirebaseAnalytics", and its
        // lines carry "firebase" as their service. The lambda copies `service`, a pointer to a
        // string literal, so it stays valid after the local table is gone.
        PluginHost::define(fmt::format("com/zorvana/analytics/{}/{}", service, className),
                           "processParcel",
                           PluginClass::VoidString([service](const std::string& text) {
                               receiveAnalyticsParcel(service, text);
                           }));
    }
    PluginHost::define("com/zorvana/anrcheck/AnrCheck", "setMessage",
                       PluginClass::VoidString([](const std::string& marker) {
                           processWide<PluginRuntime>().watchdogMarker = marker;
                       }));
    PluginHost::define("com/zorvana/customplayeractivity/ReviewApp", "showNativeAppReview",
                       PluginClass::Bool([] { return false; }));
    AdsPlugin::install();
}

PluginRuntime& runtime() {
    auto& state = processWide<PluginRuntime>();
    // The flag is set before the plug-ins are installed, because each `define` in `installPlugins`
    // comes back through here and would otherwise start the installation again, without end.
    if (!std::exchange(state.arePluginsInstalled, true)) {
        installPlugins();
    }
    return state;
}

} // namespace

Ref<PluginClass> PluginHost::findClass(const std::string& name) {
    return runtime().classes.valueOr(name);
}

void PluginHost::define(const std::string& className, const std::string& methodName,
                        PluginClass::Method method) {
    // Going through `runtime()` puts the built-in plug-ins in place first, so a method defined
    // from outside replaces a built-in one and is not overwritten by it later. `plugin` refers to
    // the entry in the table: assigning to it below is what registers a new class.
    Ref<PluginClass>& plugin = runtime().classes[className];
    if (!plugin) {
        plugin = makeRef<PluginClass>();
    }
    plugin->methods.set(methodName, std::move(method));
}

void PluginHost::listen(const Object* owner, const std::string& objectName,
                        const std::string& operation, Callback<void(const std::string&)> receiver) {
    // The key joins both names, as in "ArborSdk.onParcelCallback", and must match the one built in
    // `sendMessage`.
    runtime().receivers.set(objectName + "." + operation, weakly(owner, std::move(receiver)));
}

void PluginHost::sendMessage(const std::string& objectName, const std::string& operation,
                             const std::string& message) {
    // With no receiver under the key, `valueOr` yields an empty callback, and the message goes
    // nowhere.
    runtime().receivers.valueOr(objectName + "." + operation)(message);
}

void PluginHost::reply(int callbackId, const std::string& method, const JSONObject& arguments) {
    // A reply to callback 7 of "showVideo" reads {"method": "showVideo", "arguments": {"success":
    // true}, "data": {"callback": 7}}. The id stands under "data" here, whereas the game's own
    // parcels carry it in "arguments".
    const JSONObject parcel{{"method", method},
                            {"arguments", arguments},
                            {"data", JSONObject{{"callback", callbackId}}}};
    sendMessage("ArborSdk", "onParcelCallback", parcel.ToString());
}

// The reference is to the live string, which changes with the next "setMessage"; copy it to keep a
// value.
const std::string& PluginHost::watchdogMarker() {
    return runtime().watchdogMarker;
}
