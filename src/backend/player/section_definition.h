#pragma once

// The members of `Section`, for the one source of each record that defines the record's section.

#include "backend/player/section.h"
#include "core/json/json.h"
#include "platform/base/object_fwd.h"

template <class T>
Section<T>::Section() {
    if constexpr (std::is_base_of_v<Object, T>) {
        const auto holder = Shared<Ref<T>>::make(makeRef<T>());
        record_ = Shared<T>(holder, holder->get());
    } else {
        record_ = Shared<T>::make();
    }
}

template <class T>
Section<T> Section<T>::read(const JSONType& json) {
    Section section;
    if constexpr (json_detail::Collection<T>) {
        *section = json.as<T>();
    } else if (const auto object = json.toObject()) {
        section->fromJSON(*object);
    }
    return section;
}
