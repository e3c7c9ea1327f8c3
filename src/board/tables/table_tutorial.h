#pragma once

#include "platform/base/object.h"

class MergeGameRunner;

/// A board's own lesson, which the board lessons ask first after every move.
class ITableTutorial : public Object {
public:
    /// Whether a lesson started, which ends that move's lessons.
    virtual bool showTutorial(MergeGameRunner& gameRunner) = 0;
};
