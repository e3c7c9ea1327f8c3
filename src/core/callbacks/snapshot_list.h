#pragma once

#include <memory>
#include <vector>

/// A list that can be changed, or destroyed, while it is walked. Taking a snapshot costs no
/// allocation: the list is copied only if it changes while one is held.
template <class T>
class SnapshotList {
public:
    /// Null when nothing was ever added.
    std::shared_ptr<const std::vector<T>> snapshot() const { return items_; }

    std::vector<T>& edit() {
        if (items_.use_count() != 1) {
            items_ = std::make_shared<std::vector<T>>(items_ ? *items_ : std::vector<T>());
        }
        return *items_;
    }

private:
    std::shared_ptr<std::vector<T>> items_;
};
