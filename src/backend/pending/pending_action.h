#pragma once

#include "core/json/json.h"
#include "framework/time/backend_time.h"
#include "platform/base/object.h"

class MergePlayer;
class Player;

/// One change of the player. It knows how to make the change on the local record at once, and how
/// to describe it to the backend, which replays it on its own copy.
class PendingAction : public Object {
public:
    /// The action's name on the wire, such as "merge.dailytask.save". The server has a row for it.
    virtual std::string_view actionId() const = 0;
    /// The version of the data's format, such as "1.0".
    virtual std::string_view apiVersion() const = 0;
    virtual JSONObject getActionParams() const = 0;
    /// Runs again on every newer record that arrives while the action is queued, so it must not
    /// hand the record anything of its own that the game goes on to change.
    virtual void updatePlayer(Player& player) = 0;

    /// Whether this kind of action may remove older queued ones.
    virtual bool allowReplacement() const { return false; }
    /// Asked about each queued action of the same id and version: true drops the old one.
    virtual bool shouldReplace(const PendingAction& /*old*/) const { return false; }
    /// Told of each action that it drops, before its own parameters are taken.
    virtual void onReplacing(const PendingAction& /*old*/) {}

    /// That of its parcel.
    Guid id;
    /// When it happened; 0 until the queue stamps it.
    BackendTime actionTime;
};

/// A change of the game-state record.
class MergePendingAction : public PendingAction {
public:
    void updatePlayer(Player& player) final;
    virtual void updatePlayer(MergePlayer& player) = 0;
};

/// Saves a whole record under one key; a newer save replaces any still queued.
class RecordSaveAction : public PendingAction {
public:
    std::string_view actionId() const final { return actionId_; }
    std::string_view apiVersion() const final { return "1.0"; }
    JSONObject getActionParams() const final { return {{key_, record_}}; }
    bool allowReplacement() const final { return true; }
    bool shouldReplace(const PendingAction&) const final { return true; }

protected:
    /// The names are literals, kept as they are.
    RecordSaveAction(std::string_view actionId, std::string_view key, JSONObject record)
        : actionId_(actionId), key_(key), record_(std::move(record)) {}

private:
    std::string_view actionId_;
    std::string_view key_;
    JSONObject record_;
};

/// When the queue delivers an action. Either way it is applied and stored at once.
enum class PendingActionMode {
    /// After the send delay.
    SaveImmediately,
    /// With the next delivery that something else causes.
    SaveLater,
};
