#pragma once

#include "framework/patterns/provided.h"

/// Gives a seam its answer: one implementation, made once and kept for the whole run.
template <class Interface, class Implementation>
void provide() {
    static Implementation implementation;
    Provided<Interface>::set(implementation);
}
