#include "server/actions/replay.h"

#include "platform/base/log.h"
#include "server/actions/action_table.h"
#include "server/player_store.h"

namespace server {
namespace {

constexpr std::size_t MAX_LOGGED_TYPE = 80;

/// The record after the parcel's action.
JSONObject applied(const Call& call, const JSONObject& parcel) {
    const Operation* operation = findOperation(requireText(parcel, "actionType"));
    if (!operation) {
        throw Refusal("unknown action");
    }
    const auto time = parcel.get<std::int64_t>("time");
    Action action{call.player.clone(), requireObject(parcel, "data"), time > 0 ? time : call.now,
                  call.settings, parcel.get<std::string>("id")};
    (*operation)(action);
    return action.player;
}

void logSkipped(const JSONObject& parcel, std::string_view reason) {
    // As JSON, the client's text cannot break the line.
    Log::error("[Server] Skipped {}: {}",
               parcel["actionType"].ToString().substr(0, MAX_LOGGED_TYPE), reason);
}

} // namespace

void replayParcels(Call& call) {
    const auto playerId = call.player.get<std::string>("id");
    for (const JSONObject& parcel : call.data.get<std::vector<JSONObject>>("pendingActions")) {
        const Guid id = parcel.getGuid("id");
        if (id.isEmpty()) {
            logSkipped(parcel, "no parcel id");
            continue;
        }
        if (!call.players.noteParcel(playerId, id.toString())) {
            continue;
        }
        try {
            call.player = applied(call, parcel);
        } catch (const std::exception& failure) {
            logSkipped(parcel, failure.what());
        }
    }
}

} // namespace server
