/*
 * Keeps the spinner in one process-wide slot that the getter and the setter share.
 */
#include "core/debug/game_test_api.h"

#include "core/util/process_wide.h"

const Ref<IGameTestLoadingApi>& GameTestApi::loading() {
    return processWide<Ref<IGameTestLoadingApi>>();
}

void GameTestApi::setLoading(Ref<IGameTestLoadingApi> loading) {
    processWide<Ref<IGameTestLoadingApi>>() = std::move(loading);
}
