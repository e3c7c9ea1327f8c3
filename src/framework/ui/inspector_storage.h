#pragma once

#include "platform/base/log.h"
#include "platform/base/ordered.h"
#include "platform/scene/attributes.h"

#include <optional>
#include <vector>

/// A look-up table that a layout gives as `icons="coin: icons/coin; gem: icons/crystal"`.
///
/// Keys are texts, numbers or named enumerations. Of two pairs with one key the later counts.
template <class K, class V>
class InspectorStorage {
public:
    struct IconPair {
        K name;
        V value;
    };

    /// The pairs as authored. A change to them counts after `resetCache`.
    std::vector<IconPair>& textures() { return items_; }

    const OrderedMap<K, V>& dictionary() const {
        if (!dic_) {
            dic_.emplace();
            for (const IconPair& pair : items_) {
                dic_->set(pair.name, pair.value);
            }
        }
        return *dic_;
    }

    /// Null for a missing key. An absent key is a caller's mistake, and is logged.
    const V* tryGetValue(const std::optional<K>& key) const {
        if (!key) {
            Log::error("[Caught][InspectorStorage] key is null");
            return nullptr;
        }
        return dictionary().find(*key);
    }

    /// The default value for an absent key and, with a warning, for a missing one.
    V get(const std::optional<K>& key) const {
        const V* value = key ? dictionary().find(*key) : nullptr;
        if (key && !value) {
            if constexpr (NamedEnum<K>) {
                Log::warning("Key is missing {}", enumName(*key));
            } else {
                Log::warning("Key is missing {}", *key);
            }
        }
        return value ? *value : V();
    }

    bool hasKey(const std::optional<K>& key) const { return key && dictionary().contains(*key); }
    std::vector<K> keys() const { return column(&Entry::first); }
    std::vector<V> values() const { return column(&Entry::second); }

    void set(const K& key, const V& value) {
        dictionary();
        dic_->set(key, value);
        for (IconPair& pair : items_) {
            if (pair.name == key) {
                pair.value = value;
                return;
            }
        }
        items_.push_back({key, value});
    }

    void clear() {
        resetCache();
        items_.clear();
    }
    void resetCache() { dic_.reset(); }

private:
    using Entry = std::pair<K, V>;

    template <class T>
    std::vector<T> column(T Entry::* field) const {
        std::vector<T> column;
        for (const Entry& entry : dictionary()) {
            column.push_back(entry.*field);
        }
        return column;
    }

    std::vector<IconPair> items_;
    mutable std::optional<OrderedMap<K, V>> dic_;
};

template <class K, class V>
void parseAttribute(const Attribute& attribute, InspectorStorage<K, V>& storage) {
    storage.clear();
    for (const auto& [key, value] : attribute.pairs()) {
        auto& pair = storage.textures().emplace_back();
        parseAttribute(key, pair.name);
        parseAttribute(value, pair.value);
    }
}
