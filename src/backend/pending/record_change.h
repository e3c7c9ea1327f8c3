#pragma once

#include "backend/pending/api_pending_actions.h"
#include "backend/pending/pending_action.h"

#include <utility>

/// The one way to change a record that its action saves whole: a copy of the live record is
/// changed and its save queued, and the queue puts the copy in the live record's place, as it will
/// again on every newer record that arrives while the save waits. Nothing changes the live record
/// itself, so what the game shows and what the server replays never differ.
///
///     changeRecord<ChristmasEventAction>(eventStatus(), PendingActionMode::SaveImmediately,
///                                        [&](PlayerChristmasEvent& record) { ... });
template <class Save, class Record, class Change>
void changeRecord(const Record& live, PendingActionMode mode, Change&& change) {
    Record changed = live;
    std::forward<Change>(change)(changed);
    ApiPendingActions::Instance().addAction(makeRef<Save>(std::move(changed)), mode);
}
