#pragma once

#include "framework/subjects/subject_context.h"

/// Handles, such as route locks, that are disposed together: by hand, or when a context ends.
template <class T>
class DisposableList {
public:
    explicit DisposableList(const SubjectContextRef& context) {
        context.registerSubscription([list = *this] { list.Dispose(); });
    }

    void Add(T handle) { items_->handles.push_back(std::move(handle)); }

    /// The handles stay in the list.
    void Dispose() const {
        for (size_t i = 0; i < items_->handles.size(); ++i) {
            items_->handles[i].Dispose();
        }
    }

private:
    struct Items : Object {
        std::vector<T> handles;
    };

    Ref<Items> items_ = makeRef<Items>();
};
