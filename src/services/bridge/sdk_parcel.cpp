#include "services/bridge/sdk_parcel.h"

#include "platform/base/log.h"
#include "services/bridge/java_methods.h"

SdkParcel SdkParcel::readFromString(std::string_view text) {
    return JSONObject::read<SdkParcel>(JSONObject(text));
}

JSONObject SdkParcel::toJSON() const {
    return JSONObject()
        .setIfAny("method", methodName)
        .set("arguments", arguments)
        .set("data", data);
}

void SdkParcel::fromJSON(const JSONObject& json) {
    json.read("method", methodName);
    arguments = json.getObject("arguments");
    data = json.getObject("data");
}

void SdkParcelAndroid::sendParcel(const std::string& receivingClass,
                                  const std::string& receivingMethod, const SdkParcel& parcel) {
    Log::guard([&] {
        UJavaMethodStorage::getMethod(receivingClass, receivingMethod,
                                      UJavaMethodSignature::VoidString)
            .callVoid(parcel.packToString());
    });
}
