#pragma once

#include "platform/base/object.h"

#include <memory>

template <class T>
struct JsonCodec;
class JSONType;

/// A feature's part of the player record, held so that its type can stay forward-declared: a change
/// to one feature then rebuilds no other. It is never empty, starts as a default record, and is
/// used like a pointer. `T` is a plain value or an `Object`.
template <class T>
class Section {
public:
    Section() {
        if constexpr (std::is_base_of_v<Object, T>) {
            *this = makeRef<T>();
        } else {
            record_ = std::make_shared<T>();
        }
    }
    Section(const Section&) = delete;
    Section(Section&&) = default;
    Section& operator=(Section&&) = default;

    Section& operator=(const Ref<T>& record) {
        record_ = std::shared_ptr<T>(&*record, [record](T*) {});
        return *this;
    }

    T& operator*() const { return *record_; }
    T* operator->() const { return record_.get(); }

private:
    std::shared_ptr<T> record_;
};

template <class T>
struct JsonCodec<Section<T>> {
    template <class Json = JSONType>
    static Section<T> read(const Json& json) {
        Section<T> section;
        if (const auto object = json.toObject()) {
            section->fromJSON(*object);
        }
        return section;
    }
};
