#include "backend/pending/player_holder.h"

#include "backend/auth/api_user_id.h"
#include "backend/player/api.h"
#include "core/storage/key_value.h"
#include "core/storage/secured_key_value.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"

namespace {

bool shouldReplace(const PendingActionParcel& old, const PendingAction& fresh) {
    return fresh.allowReplacement() && old.action && old.actionType == fresh.actionId() &&
           old.apiVersion == fresh.apiVersion() && fresh.shouldReplace(*old.action);
}

} // namespace

std::string PendingActions_PlayerHolder::getStorageKey() {
    return "pending.v2." + ApiUserId::getUserDeviceId();
}

Task<Ref<PendingActions_PlayerHolder>> PendingActions_PlayerHolder::getFromStorage() {
    return SecuredKeyValue::readAsync<PendingActions_PlayerHolder>(getStorageKey());
}

void PendingActions_PlayerHolder::addAction(const Ref<PendingAction>& action) {
    flushBuffer();
    applyPendingAction(action);
    updateAndSave();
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
    for (const PendingActionParcel& parcel : pending_) {
        if (parcel.action) {
            parcel.action->updatePlayer(player);
        }
    }
}

void PendingActions_PlayerHolder::removeAll() {
    pending_.clear();
    notConfirmed_.clear();
    actionsBuffer_.clear();
    save();
}

PendingActionParcels PendingActions_PlayerHolder::takePendingActions() {
    if (pending_.empty()) {
        return {};
    }
    Log::info("[PendingActions] take {}", pending_.size());
    notConfirmed_ = std::exchange(pending_, {});
    save();
    return notConfirmed_;
}

void PendingActions_PlayerHolder::confirmDelivery() {
    if (!notConfirmed_.empty()) {
        notConfirmed_.clear();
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
    if (notConfirmed_.size() > MAX_ACTIONS) {
        notConfirmed_.resize(MAX_ACTIONS);
        Log::warning("Not confirmed actions new count {}", notConfirmed_.size());
    }
    requeueUnconfirmed();
}

int PendingActions_PlayerHolder::getUndeliveredCount() const {
    return Lists::count(pending_) + Lists::count(notConfirmed_) + Lists::count(actionsBuffer_);
}

void PendingActions_PlayerHolder::save() {
    isDirty_ = true;
    SecuredKeyValue::writeAsyncLater(getStorageKey(), *this);
}

void PendingActions_PlayerHolder::flush() {
    if (std::exchange(isDirty_, false)) {
        KeyValue::flush();
    }
}

JSONObject PendingActions_PlayerHolder::toJSON() const {
    return {{"actions", pending_}, {"nonConfirmed", notConfirmed_}};
}

void PendingActions_PlayerHolder::fromJSON(const JSONObject& json) {
    json.read("actions", pending_).read("nonConfirmed", notConfirmed_);
}

void PendingActions_PlayerHolder::flushBuffer() {
    for (const Ref<PendingAction>& action : std::exchange(actionsBuffer_, {})) {
        applyPendingAction(action);
    }
}

void PendingActions_PlayerHolder::applyPendingAction(const Ref<PendingAction>& action) {
    pushPendingAction(action);
    if (const Ref<Player> player = Api::Instance().currentPlayer()) {
        action->updatePlayer(*player);
    } else {
        Log::error("applyPendingAction Player is missing");
    }
}

void PendingActions_PlayerHolder::pushPendingAction(const Ref<PendingAction>& action) {
    try {
        // Built aside, so that an action that throws leaves the queue whole.
        PendingActionParcels queue;
        for (const PendingActionParcel& old : pending_) {
            if (shouldReplace(old, *action)) {
                action->onReplacing(*old.action);
            } else {
                queue.push_back(old);
            }
        }
        queue.push_back(PendingActionParcel::create(action));
        pending_ = std::move(queue);
    } catch (const std::exception& failure) {
        Log::error("[Caught] Pending action failed {}", action->actionId());
        Log::exception(failure);
    }
}

void PendingActions_PlayerHolder::requeueUnconfirmed() {
    Lists::append(notConfirmed_, pending_);
    pending_ = std::exchange(notConfirmed_, {});
}

void PendingActions_PlayerHolder::updateAndSave() {
    Api::Instance().notifyPlayerUpdated();
    save();
}
