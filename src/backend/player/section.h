#pragma once

#include "platform/base/shared.h"

template <class T>
struct JsonCodec;
class JSONType;

/// A feature's part of the player record, held so that its type can stay forward-declared: a change
/// to one feature then rebuilds no other. It is never empty, starts as a default record, and is
/// used like a pointer. `T` is a plain value, an `Object`, or a list of either.
///
/// What the record never sees it can neither make nor read, so the source of `T` does both for it:
/// it includes "backend/player/section_definition.h" and names the section once,
/// `template class Section<PlayerEnergyInfo>;`. A section that no source names fails to link.
template <class T>
class Section {
public:
    Section();
    Section(const Section&) = delete;
    Section(Section&&) = default;
    Section& operator=(Section&&) = default;

    /// A missing value, or one of another kind, reads as a default record or an empty list.
    static Section read(const JSONType& json);

    T& operator*() const { return *record_; }
    T* operator->() const { return record_.get(); }

private:
    Shared<T> record_;
};

template <class T>
struct JsonCodec<Section<T>> {
    static Section<T> read(const JSONType& json) { return Section<T>::read(json); }
};
