#pragma once

#include "catalog/merge_item.h"
#include "core/text/translation.h"

/// Shorthands that keep the declarations' tables narrow.
namespace catalog {

using LazyTranslation::_;

constexpr int64_t operator""_h(unsigned long long count) {
    return MergeItem::hours(static_cast<int64_t>(count));
}

constexpr int64_t operator""_min(unsigned long long count) {
    return MergeItem::minutes(static_cast<int64_t>(count));
}

} // namespace catalog
