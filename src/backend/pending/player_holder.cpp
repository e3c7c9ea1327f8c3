/*
 * Keeps the queue in three parts: `actionsBuffer_` for actions held back, `pending_` for parcels
 * that wait and `notConfirmed_` for those in flight. An action enters `pending_` as a numbered
 * parcel and changes the current player in the same step. A delivery moves the oldest parcels to
 * `notConfirmed_`, from where they are dropped when confirmed or put back in front when returned.
 * Numbers must rise through `pending_`, and `replaceable_` must name only parcels that are in it.
 */
#include "backend/pending/player_holder.h"

#include "backend/player/api.h"
#include "backend/player/progress_loss.h"
#include "core/storage/key_value.h"
#include "platform/base/background.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"

#include <memory>

namespace {

// Copies them, as the numbered ones must stay in `notConfirmed_` in case the delivery is returned.
PendingActionParcels parcelsOf(const NumberedParcels& numbered) {
    PendingActionParcels parcels;
    parcels.reserve(numbered.size());
    for (const NumberedParcel& entry : numbered) {
        parcels.push_back(entry.parcel);
    }
    return parcels;
}

// Needs a list sorted by number, and a number that is in it. In 3, 5, 9 a search for 5 finds its
// entry, but one for 6 would give 9.
NumberedParcels::iterator find(NumberedParcels& parcels, int64_t number) {
    return std::ranges::lower_bound(parcels, number, {}, &NumberedParcel::number);
}

/// A board's save holds some thousand values, and a move replaces one: a worker frees them.
void freeOnWorker(std::vector<JSONObject> values) {
    if (values.empty()) {
        return;
    }
    // The job shares the values through a pointer, so copying its function does not copy them.
    // Clearing them inside the job frees them there, wherever the function itself is destroyed.
    const auto held = std::make_shared<std::vector<JSONObject>>(std::move(values));
    BackgroundJob::run([held] { held->clear(); }, [] {});
}

} // namespace

std::string PendingActions_PlayerHolder::getStorageKey() {
    return StoredPendingActions::headName();
}

Task<Ref<PendingActions_PlayerHolder>> PendingActions_PlayerHolder::getFromStorage() {
    const auto holder = makeRef<PendingActions_PlayerHolder>();
    if (!holder->stored_.load(holder->notConfirmed_, holder->pending_)) {
        co_return {};
    }
    if (ProgressLoss::peek().kind == ProgressLoss::Kind::AllOfIt) {
        // The record that these actions change went with the server's file. Applied to a new one
        // they would make a player with some of the old progress and none of the rest.
        Log::warning("[PendingActions] The server starts anew, so {} unsent actions are dropped",
                     holder->notConfirmed_.size() + holder->pending_.size());
        for (const NumberedParcels* list : {&holder->notConfirmed_, &holder->pending_}) {
            for (const NumberedParcel& entry : *list) {
                holder->stored_.deleteAfterNextHead(entry.number);
            }
        }
        holder->stored_.store({}, {});
        co_return {};
    }
    co_return holder;
}

void PendingActions_PlayerHolder::addAction(const Ref<PendingAction>& action) {
    // What was held back goes in first, so it keeps its place before this action and shares its
    // notification and save.
    flushBuffer();
    applyPendingAction(action);
    updateAndSave();
}

// What is held back stays so: it is announced when it goes in.
void PendingActions_PlayerHolder::storeAction(const Ref<PendingAction>& action) {
    applyPendingAction(action);
    save();
}

void PendingActions_PlayerHolder::addActionLater(Ref<PendingAction> action) {
    actionsBuffer_.push_back(std::move(action));
}

void PendingActions_PlayerHolder::sendFromBuffer() {
    if (!actionsBuffer_.empty()) {
        flushBuffer();
        updateAndSave();
    }
}

void PendingActions_PlayerHolder::applyPendingActions(Player& player) const {
    // Oldest first, so that a newer change has the last word. Parcels read back from storage have
    // no action and are passed over; those in flight or held back are not replayed.
    for (const NumberedParcel& entry : pending_) {
        if (entry.parcel.action) {
            entry.parcel.action->updatePlayer(player);
        }
    }
}

void PendingActions_PlayerHolder::removeAll() {
    // Until the empty head is stored, a kill must find the whole queue, not a part of it.
    for (const NumberedParcels* list : {&pending_, &notConfirmed_}) {
        for (const NumberedParcel& entry : *list) {
            stored_.deleteAfterNextHead(entry.number);
        }
    }
    pending_.clear();
    notConfirmed_.clear();
    replaceable_.clear();
    actionsBuffer_.clear();
    save();
}

PendingActionParcels PendingActions_PlayerHolder::takePendingActions() {
    if (pending_.empty()) {
        return {};
    }
    // Anything still in flight is dropped for good here, so it must have been confirmed or
    // returned before. `ApiPendingActions` sees to that with `isRequestInProcess_`.
    forgetUnconfirmed(notConfirmed_.begin());
    std::size_t bytes = 0;
    // Stops at the first parcel that would pass the limit of 2,097,152 bytes: of 1,500,000,
    // 500,000 and 200,000 the first two go and the third waits. The front parcel goes whatever its
    // size, or one that is too large would block the queue forever.
    const auto end =
        std::find_if(pending_.begin(), pending_.end(), [&](const NumberedParcel& entry) {
            bytes += entry.parcel.toJSON().ToString().size();
            return bytes > MOST_BYTES_A_DELIVERY && &entry != &pending_.front();
        });
    notConfirmed_.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(end));
    pending_.erase(pending_.begin(), end);
    Log::info("[PendingActions] take {}, {} wait for the next delivery", notConfirmed_.size(),
              pending_.size());
    // The parcels taken must leave the index: a new action could otherwise look for one that is no
    // longer in `pending_`, and `find` would give it another entry.
    indexReplaceable();
    save();
    return parcelsOf(notConfirmed_);
}

void PendingActions_PlayerHolder::confirmDelivery() {
    if (!notConfirmed_.empty()) {
        forgetUnconfirmed(notConfirmed_.begin());
        save();
    }
}

void PendingActions_PlayerHolder::returnPendingActions(std::string_view url) {
    if (!notConfirmed_.empty()) {
        Log::warning("Pending action returned={}/::{}", notConfirmed_.size(), url);
        requeueUnconfirmed();
        save();
    }
}

void PendingActions_PlayerHolder::findUnconfirmedActions() {
    if (notConfirmed_.empty()) {
        return;
    }
    Log::warning("Not confirmed actions found!! {}", notConfirmed_.size());
    // Nothing is saved here. After a kill before the next save, the storage still lists these
    // parcels as unconfirmed, and the next start brings them back again.
    requeueUnconfirmed();
}

int PendingActions_PlayerHolder::getUndeliveredCount() const {
    return Lists::count(pending_) + Lists::count(notConfirmed_) + Lists::count(actionsBuffer_);
}

void PendingActions_PlayerHolder::save() {
    // Marked before the store, so that `flush` also writes out what a store that fails midway has
    // changed.
    isDirty_ = true;
    Log::guard([this] { stored_.store(notConfirmed_, pending_); });
}

void PendingActions_PlayerHolder::flush() {
    // Does nothing unless there was a save since the last flush, so frequent calls cost little.
    if (std::exchange(isDirty_, false)) {
        KeyValue::flush();
    }
}

void PendingActions_PlayerHolder::flushBuffer() {
    // The buffer is emptied before the loop: an action that is held back while these are applied
    // lands in the new buffer and does not disturb the loop.
    for (const Ref<PendingAction>& action : std::exchange(actionsBuffer_, {})) {
        applyPendingAction(action);
    }
}

void PendingActions_PlayerHolder::applyPendingAction(const Ref<PendingAction>& action) {
    // Queued before it is applied, so the parcel holds the action's data from before
    // `updatePlayer` runs. Without a player the parcel stays queued all the same, and can still be
    // sent.
    pushPendingAction(action);
    if (const Ref<Player> player = Api::Instance().currentPlayer()) {
        action->updatePlayer(*player);
    } else {
        Log::error("applyPendingAction Player is missing");
    }
}

void PendingActions_PlayerHolder::pushPendingAction(const Ref<PendingAction>& action) {
    try {
        // Whatever may throw comes first, so that an action that throws leaves the queue whole.
        std::vector<int64_t> replaced;
        const auto sameType = replaceable_.find(action->actionId());
        if (action->allowReplacement() && sameType != replaceable_.end()) {
            // Only numbers are gathered here; the queue is changed further down. Each one listed
            // must be in `pending_` with its action, which is dereferenced below.
            for (const int64_t number : sameType->second) {
                const PendingActionParcel& old = find(pending_, number)->parcel;
                if (old.apiVersion == action->apiVersion() && action->shouldReplace(*old.action)) {
                    action->onReplacing(*old.action);
                    replaced.push_back(number);
                }
            }
        }
        PendingActionParcel parcel = PendingActionParcel::create(action);
        std::vector<JSONObject> retired;
        for (const int64_t number : replaced) {
            // Looked up anew each time, because an erase shifts the entries behind it while the
            // numbers stay valid.
            const auto entry = find(pending_, number);
            // The data is moved out first, so that the erase does not free it on this thread.
            retired.push_back(std::move(entry->parcel.data));
            pending_.erase(entry);
            std::erase(sameType->second, number);
            stored_.deleteAfterNextHead(number);
        }
        freeOnWorker(std::move(retired));
        // The new parcel goes to the end, not into the place of the old one: if 4 is replaced in
        // 4, 5, the queue becomes 5, 6. This keeps the numbers rising.
        const int64_t number = stored_.takeNumber();
        // Indexed before the push, which moves the parcel and its type away.
        replaceable_[parcel.actionType].push_back(number);
        pending_.push_back({number, std::move(parcel)});
    } catch (const std::exception& failure) {
        Log::error("[Caught] Pending action failed {}", action->actionId());
        Log::exception(failure);
    }
}

void PendingActions_PlayerHolder::forgetUnconfirmed(NumberedParcels::iterator from) {
    for (auto entry = from; entry != notConfirmed_.end(); ++entry) {
        // Deleted at once, without waiting for the next head as a replaced parcel does, since
        // these are not to be sent again.
        stored_.deleteNow(entry->number);
    }
    notConfirmed_.erase(from, notConfirmed_.end());
}

void PendingActions_PlayerHolder::requeueUnconfirmed() {
    // Those in flight are older, so the waiting ones are appended to them: 3, 4 in flight and 5
    // waiting give 3, 4, 5, still in rising order.
    Lists::append(notConfirmed_, pending_);
    pending_ = std::exchange(notConfirmed_, {});
    indexReplaceable();
}

void PendingActions_PlayerHolder::indexReplaceable() {
    replaceable_.clear();
    for (const NumberedParcel& entry : pending_) {
        // A parcel from storage has no action to ask or to tell, so it can never be replaced and
        // is left out.
        if (entry.parcel.action) {
            replaceable_[entry.parcel.actionType].push_back(entry.number);
        }
    }
}

void PendingActions_PlayerHolder::updateAndSave() {
    // The listeners come before the save, so an action that one of them adds is stored by it too.
    Api::Instance().notifyPlayerUpdated();
    save();
}
