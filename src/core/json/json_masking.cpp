/*
 * Walks a JSON tree recursively and overwrites secrets in place, going through array elements
 * first and then object members, by calling itself on each nested value.
 */
#include "core/json/json_masking.h"

#include <algorithm>

void maskSecrets(const JSONType& value, std::span<const std::string_view> secretKeys) {
    for (const JSONType& element : value.as<JSONArray>()) {
        maskSecrets(element, secretKeys);
    }
    if (std::optional<JSONObject> object = value.toObject()) {
        const std::string* pairKey = (*object)["key"].text();
        if (pairKey && object->hasKey("value") &&
            std::ranges::find(secretKeys, *pairKey) != secretKeys.end()) {
            object->set("value", "***");
        }
        // Keys() returns a copied list, so set cannot disturb the loop.
        for (const std::string& key : object->Keys()) {
            if (std::ranges::find(secretKeys, key) != secretKeys.end()) {
                object->set(key, "***");
            }
            maskSecrets((*object)[key], secretKeys);
        }
    }
}
