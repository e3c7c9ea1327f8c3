#pragma once

#include "platform/base/named_enum.h"

/// The kind of board that a scene belongs to.
NAMED_ENUM(MergeSceneType, Default, Zovorozev);

class ISceneType {
public:
    virtual ~ISceneType() = default;
    virtual MergeSceneType mergeSceneType() const = 0;
};
