#pragma once

#include "platform/base/callback.h"
#include "platform/base/object.h"
#include "platform/base/ordered.h"

#include <optional>
#include <string>
#include <variant>

class JSONObject;

/// A native plug-in: a class of static methods, each in one of three shapes.
struct PluginClass : Object {
    using VoidString = Callback<void(const std::string&)>;
    using Bool = Callback<bool()>;
    using StringString = Callback<std::optional<std::string>(const std::string&)>;
    using Method = std::variant<VoidString, Bool, StringString>;

    OrderedMap<std::string, Method> methods;
};

/// Stands in for the phone's Java runtime and the plug-ins in it.
namespace PluginHost {

/// By its path, such as "com/zorvana/ads/RewardedAds"; empty when there is no such class.
Ref<PluginClass> findClass(const std::string& name);
/// Adds a method, or replaces one, making the class if need be.
void define(const std::string& className, const std::string& methodName,
            PluginClass::Method method);

/// Lets a named object of the game hear what plug-ins send to one of its operations.
void listen(const Object* owner, const std::string& objectName, const std::string& operation,
            Callback<void(const std::string&)> receiver);
/// The plug-ins' way back into the game. A message that nobody listens to is dropped.
void sendMessage(const std::string& objectName, const std::string& operation,
                 const std::string& message);
/// Answers the parcel that carried that callback id.
void reply(int callbackId, const std::string& method, const JSONObject& arguments);

/// What the hang watchdog would put into its report.
const std::string& watchdogMarker();

} // namespace PluginHost
