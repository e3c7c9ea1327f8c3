#include "services/bridge/java_methods.h"

#include "core/util/process_wide.h"

#include <fmt/core.h>

namespace {

struct ClassMethods {
    Ref<PluginClass> javaClass;
    OrderedMap<std::string, std::optional<UJavaStaticMethod>> staticMethods;
};

struct JavaClassCache {
    OrderedMap<std::string, ClassMethods> classes;
};

ClassMethods& getClassMethods(const std::string& className) {
    auto& classes = processWide<JavaClassCache>().classes;
    ClassMethods* known = classes.find(className);
    return known ? *known : classes.set(className, {PluginHost::findClass(className)});
}

std::optional<UJavaStaticMethod> resolve(const PluginClass& javaClass, const std::string& name,
                                         UJavaMethodSignature type) {
    const PluginClass::Method* method = javaClass.methods.find(name);
    if (!method || method->index() != static_cast<std::size_t>(type)) {
        return std::nullopt;
    }
    return UJavaStaticMethod(*method);
}

template <class Shape, class... Arguments>
auto callAs(const PluginClass::Method& method, const Arguments&... arguments) {
    const Shape* function = std::get_if<Shape>(&method);
    if (!function) {
        throw std::logic_error("Wrong signature");
    }
    try {
        return (*function)(arguments...);
    } catch (const std::exception& thrown) {
        throw UAndroidJavaException(thrown.what());
    }
}

} // namespace

void UJavaStaticMethod::callVoid(const std::string& argument) const {
    callAs<PluginClass::VoidString>(method_, argument);
}

bool UJavaStaticMethod::callBool() const {
    return callAs<PluginClass::Bool>(method_);
}

std::optional<std::string> UJavaStaticMethod::callString(const std::string& argument) const {
    return callAs<PluginClass::StringString>(method_, argument);
}

UJavaStaticMethod UJavaMethodStorage::getMethod(const std::string& className,
                                                const std::string& methodName,
                                                UJavaMethodSignature type) {
    ClassMethods& methods = getClassMethods(className);
    if (!methods.javaClass) {
        throw std::runtime_error("Class not found: " + className);
    }
    if (!methods.staticMethods.contains(methodName)) {
        methods.staticMethods.set(methodName, resolve(*methods.javaClass, methodName, type));
    }
    if (const auto& method = methods.staticMethods.at(methodName)) {
        return *method;
    }
    throw std::runtime_error(
        fmt::format("Method not found: {}::{}--{}", className, methodName, enumName(type)));
}
