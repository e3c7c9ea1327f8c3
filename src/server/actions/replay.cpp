#include "server/actions/replay.h"

#include "platform/base/log.h"
#include "server/actions/action_table.h"
#include "server/player_store.h"

#include <unordered_set>

namespace server {
namespace {

constexpr std::size_t MAX_LOGGED_TYPE = 80;

void apply(Call& call, const JSONObject& parcel, std::vector<TakenPrice>& takenPrices) {
    const Operation* operation = findOperation(requireText(parcel, "actionType"));
    if (!operation) {
        throw Refusal("unknown action");
    }
    const auto time = parcel.get<std::int64_t>("time");
    Action action{operation->worksInPlace() ? call.player : call.player.clone(),
                  requireObject(parcel, "data"),
                  time > 0 ? time : call.now,
                  call.settings,
                  parcel.get<std::string>("id"),
                  &call.database,
                  &takenPrices};
    (*operation)(action);
    call.player = action.player;
}

void logSkipped(const JSONObject& parcel, std::string_view reason) {
    // As JSON, the client's text cannot break the line.
    Log::error("[Server] Skipped {}: {}",
               parcel["actionType"].ToString().substr(0, MAX_LOGGED_TYPE), reason);
}

} // namespace

void replayParcels(Call& call) {
    const auto playerId = call.player.get<std::string>("id");
    const auto parcels = call.data.get<std::vector<JSONObject>>("pendingActions");
    std::unordered_set<std::string> handled;
    std::vector<TakenPrice> takenPrices;
    for (const JSONObject& parcel : parcels) {
        const Guid id = parcel.getGuid("id");
        if (id.isEmpty()) {
            logSkipped(parcel, "no parcel id");
            continue;
        }
        const std::string text = id.toString();
        if (!handled.insert(text).second ||
            !call.players.noteParcel(playerId, call.device, text, call.now)) {
            continue;
        }
        try {
            apply(call, parcel, takenPrices);
        } catch (const std::exception& failure) {
            logSkipped(parcel, failure.what());
        }
    }
    if (!parcels.empty()) {
        call.players.forgetOldParcels(playerId, call.device, call.now);
    }
}

} // namespace server
