#pragma once

#include "platform/base/object.h"

/// The game's spinner, for debug widgets to show around long work.
class IGameTestLoadingApi : public Object {
public:
    virtual void show() = 0;
    virtual void hide() = 0;
};

namespace GameTestApi {

/// Empty until the start-up has set it.
const Ref<IGameTestLoadingApi>& loading();
void setLoading(Ref<IGameTestLoadingApi> loading);

} // namespace GameTestApi
