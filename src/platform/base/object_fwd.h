#pragma once

// Names the types of objects with identity (`object.h`) for a header that only speaks of them, as
// a template that holds a record by `Ref` when the record is an `Object`. What makes, holds, copies
// or derives from one includes `object.h`.

class Object;
template <class T>
class Ref;
template <class T, class... Args>
Ref<T> makeRef(Args&&... args);

/// What going through an empty `Ref`, `Weak` or `Callback` throws: `std::logic_error`.
[[noreturn]] void throwEmptyRef(const char* accessor);
