#pragma once

// Names `Callback` (`callback.h`) for a header that only speaks of callbacks: in the declarations
// of functions that take or return one, or of the names it gives their types. What makes, keeps or
// calls one includes `callback.h`.

template <class Signature>
class Callback;
