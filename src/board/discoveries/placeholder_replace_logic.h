#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/ordered.h"

/// Resolves the ids with which a reward names "the chest that suits this player" to real items.
class PlaceholderReplaceLogic {
public:
    static constexpr std::string_view NEXT_GENERATOR_CHEST = "next-generator-chest:0";
    static constexpr std::string_view MISSING_GENERATOR_CHEST_0 = "missing-generator-chest:0";
    static constexpr std::string_view MISSING_GENERATOR_CHEST_1 = "missing-generator-chest:1";
    static constexpr std::string_view MISSING_GENERATOR_CHEST_2 = "missing-generator-chest:2";
    static constexpr std::string_view SPECIAL_MERGE_PACK_ITEM = "special-merge-pack-item:0";

    /// None for any other id. A chest, once chosen, stays the same, so that the player gets what
    /// was shown.
    std::optional<std::string> tryReplaceSerializeId(std::string_view serializeId);

private:
    OrderedMap<std::string, std::string> placeholderReplaceCache_;
};
