#pragma once

#include <stdexcept>

/// Copies what two components, or two records, of one type write as JSON.
namespace ComponentExtensions {

template <class T>
void copyValuesFrom(T& target, const T& source) {
    if (&target == &source) {
        throw std::logic_error("Coping from self is not allowed");
    }
    target.fromJSON(source.toJSON());
}

} // namespace ComponentExtensions
