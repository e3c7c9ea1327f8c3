#pragma once

#include <algorithm>
#include <iterator>

/// The questions most often asked of a list. Every sort in the game is stable.
namespace Lists {

template <class List>
int count(const List& list) {
    return static_cast<int>(list.size());
}

template <class List, class T>
bool contains(const List& list, const T& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

/// -1 when the value is absent.
template <class List, class T>
int indexOf(const List& list, const T& value) {
    const auto found = std::find(std::begin(list), std::end(list), value);
    return found == std::end(list) ? -1 : static_cast<int>(found - std::begin(list));
}

/// The first element that passes the test, or null.
template <class List, class Test>
auto* findIf(List& list, Test test) {
    const auto found = std::find_if(std::begin(list), std::end(list), test);
    return found == std::end(list) ? nullptr : &*found;
}

template <class List, class Other>
void append(List& list, const Other& more) {
    list.insert(list.end(), std::begin(more), std::end(more));
}

template <class List, class KeyOf>
void sortBy(List& list, KeyOf keyOf) {
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto& a, const auto& b) { return keyOf(a) < keyOf(b); });
}

template <class List, class KeyOf>
void sortByDescending(List& list, KeyOf keyOf) {
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto& a, const auto& b) { return keyOf(b) < keyOf(a); });
}

} // namespace Lists
