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
                  &takenPrices,
                  call.now};
    (*operation)(action);
    call.player = action.player;
}

void logSkipped(const JSONObject& parcel, std::string_view reason) {
    // As JSON, the client's text cannot break the line.
    Log::error("[Server] Skipped {}: {}",
               parcel["actionType"].ToString().substr(0, MAX_LOGGED_TYPE), reason);
}

/// Each parcel's id, or empty for one that has none.
std::vector<std::string> parcelIdsOf(const std::vector<JSONObject>& parcels) {
    std::vector<std::string> ids;
    for (const JSONObject& parcel : parcels) {
        const Guid id = parcel.getGuid("id");
        ids.push_back(id.isEmpty() ? "" : id.toString());
    }
    return ids;
}

/// The ids, each once and in their order, without the empty one.
std::vector<std::string> distinctOf(const std::vector<std::string>& ids) {
    std::vector<std::string> distinct;
    std::unordered_set<std::string> handled;
    for (const std::string& id : ids) {
        if (!id.empty() && handled.insert(id).second) {
            distinct.push_back(id);
        }
    }
    return distinct;
}

} // namespace

std::vector<std::string> distinctParcelIds(const JSONObject& data) {
    return distinctOf(parcelIdsOf(data.get<std::vector<JSONObject>>("pendingActions")));
}

void replayParcels(Call& call) {
    const auto playerId = call.player.get<std::string>("id");
    const auto parcels = call.data.get<std::vector<JSONObject>>("pendingActions");
    // The first of each id is the one counted.
    const std::vector<std::string> ids = parcelIdsOf(parcels);
    const std::vector<std::string> distinct = distinctOf(ids);
    // Those that can no longer come are forgotten as the new ones are noted.
    std::unordered_set<std::string> fresh =
        call.players.noteParcels(playerId, call.device, distinct, call.now, !parcels.empty());
    std::vector<TakenPrice> takenPrices;
    for (std::size_t i = 0; i < parcels.size(); ++i) {
        const JSONObject& parcel = parcels[i];
        if (ids[i].empty()) {
            logSkipped(parcel, "no parcel id");
            continue;
        }
        if (fresh.erase(ids[i]) == 0) {
            continue;
        }
        try {
            apply(call, parcel, takenPrices);
        } catch (const std::exception& failure) {
            logSkipped(parcel, failure.what());
        }
    }
}

} // namespace server
