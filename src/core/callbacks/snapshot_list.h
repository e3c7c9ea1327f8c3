#pragma once

#include "platform/base/shared.h"

#include <vector>

/// A list that can be changed, or destroyed, while it is walked. Taking a snapshot costs no
/// allocation: the list is copied only if it changes while one is held.
template <class T>
class SnapshotList {
public:
    /// Empty when nothing was ever added.
    Shared<const std::vector<T>> snapshot() const { return items_; }

    std::vector<T>& edit() {
        if (items_.holders() != 1) {
            items_ = Shared<std::vector<T>>::make(items_ ? *items_ : std::vector<T>());
        }
        return *items_;
    }

private:
    Shared<std::vector<T>> items_;
};
