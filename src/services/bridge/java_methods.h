#pragma once

#include "platform/base/named_enum.h"
#include "platform/stand_ins/plugin_host.h"

#include <stdexcept>

/// The three shapes in which a plug-in's method can be called.
NAMED_ENUM(UJavaMethodSignature, VoidString, Bool, StringString);

/// What a plug-in threw, as an error of the game.
struct UAndroidJavaException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A static method of a plug-in. Calling it in another shape than its own throws.
class UJavaStaticMethod {
public:
    explicit UJavaStaticMethod(PluginClass::Method method) : method_(std::move(method)) {}

    void callVoid(const std::string& argument) const;
    bool callBool() const;
    std::optional<std::string> callString(const std::string& argument) const;

private:
    PluginClass::Method method_;
};

namespace UJavaMethodStorage {

/// Looks each class and method up once, misses included. Throws when either does not exist.
UJavaStaticMethod getMethod(const std::string& className, const std::string& methodName,
                            UJavaMethodSignature type);

} // namespace UJavaMethodStorage
