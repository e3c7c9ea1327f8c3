#pragma once

#include "core/json/json.h"
#include "platform/base/object.h"

/// The base of records that have identity. A small value type needs only the two methods.
class JSONSupport : public Object {
public:
    virtual JSONObject toJSON() const { return {}; }
    virtual void fromJSON(const JSONObject&) {}
};
