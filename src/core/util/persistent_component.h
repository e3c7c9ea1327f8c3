#pragma once

#include "core/util/process_wide.h"
#include "platform/base/weak.h"
#include "platform/scene/stage.h"

/// The one component of class `T`, on a root object of that name that outlives every scene. It is
/// made on first use, and again if it was destroyed.
template <class T>
T& persistentComponent(const char* objectName) {
    Weak<T>& instance = processWide<Weak<T>>();
    if (!instance) {
        instance = &Stage::createWith<T>(objectName);
    }
    return *instance;
}
