#pragma once

#include "platform/base/lists.h"
#include "platform/base/ordered.h"

#include <vector>

namespace LinqExtensions {

/// The first element of each key, in order.
template <class T, class KeyOf>
std::vector<T> UniqueBy(const std::vector<T>& list, KeyOf keyOf) {
    OrderedSet<std::decay_t<std::invoke_result_t<KeyOf&, const T&>>> seen;
    std::vector<T> unique;
    for (const T& element : list) {
        if (seen.insert(keyOf(element))) {
            unique.push_back(element);
        }
    }
    return unique;
}

/// Replaces the first element that matches, or else appends.
template <class T, class Matches>
void AddOrReplace(std::vector<T>& list, std::type_identity_t<T> item, Matches matches) {
    if (T* match = Lists::findIf(list, matches)) {
        *match = std::move(item);
    } else {
        list.push_back(std::move(item));
    }
}

/// The same for records that are told apart by one field.
template <class T, class Id>
void AddOrReplaceById(std::vector<T>& list, const T& record, Id T::* id) {
    AddOrReplace(list, record, [&](const T& each) { return each.*id == record.*id; });
}

/// The function's result for each pair of neighbours.
template <class T, class Selector>
auto SelectTwo(const std::vector<T>& list, Selector selector) {
    std::vector<std::invoke_result_t<Selector&, const T&, const T&>> results;
    for (size_t i = 1; i < list.size(); ++i) {
        results.push_back(selector(list[i - 1], list[i]));
    }
    return results;
}

} // namespace LinqExtensions

namespace DictionaryExtension {

/// Whether both hold the same pairs, in whatever order.
template <class Key, class Value>
bool IsDictionaryEqualTo(const OrderedMap<Key, Value>& a, const OrderedMap<Key, Value>& b) {
    return a.size() == b.size() && std::all_of(a.begin(), a.end(), [&b](const auto& entry) {
               const Value* counterpart = b.find(entry.first);
               return counterpart && *counterpart == entry.second;
           });
}

} // namespace DictionaryExtension
