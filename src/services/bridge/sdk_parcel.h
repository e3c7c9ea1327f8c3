#pragma once

#include "core/json/json.h"

/// The one message format between the game and a plug-in, in both directions.
struct SdkParcel {
    /// Text that is not JSON gives an empty parcel.
    static SdkParcel readFromString(std::string_view text);
    std::string packToString() const { return toJSON().ToString(); }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::string methodName;
    /// A request's arguments, or a reply's result.
    std::optional<JSONObject> arguments;
    /// A request's analytics parameters, or a reply's "callback" id.
    std::optional<JSONObject> data;
};

namespace SdkParcelAndroid {

/// A parcel that cannot be delivered is logged and lost.
void sendParcel(const std::string& receivingClass, const std::string& receivingMethod,
                const SdkParcel& parcel);

} // namespace SdkParcelAndroid
