#include "backend/pending/stored_pending_actions.h"

#include "backend/auth/api_user_id.h"
#include "core/storage/sealed_text.h"
#include "core/storage/secured_key_value.h"
#include "core/util/process_wide.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"

#include <algorithm>

namespace {

/// Which numbers have entries, and what they hold. All entries from `stored` on may still exist,
/// those from `inFlight` on are needed: up to `queued` they were sent and not yet confirmed, from
/// there to `next` they wait. An entry in those ranges may be missing, as after a replacement.
/// Entries from `sealedFrom` on, and heads that name it, end in a check of their text; the game
/// wrote those before it without one.
struct Head {
    JSONObject toJSON() const {
        return {{"stored", stored},
                {"inFlight", inFlight},
                {"queued", queued},
                {"next", next},
                {"sealedFrom", sealedFrom}};
    }
    void fromJSON(const JSONObject& json) {
        json.read("stored", stored).read("inFlight", inFlight).read("queued", queued);
        json.read("next", next);
        isWhole = json.hasKey("next") && 0 <= stored && stored <= inFlight && inFlight <= queued &&
                  queued <= next;
        hasSealedFrom = json.hasKey("sealedFrom");
        sealedFrom = next;
        json.readIfPresent("sealedFrom", sealedFrom);
    }

    int64_t stored = 0;
    int64_t inFlight = 0;
    int64_t queued = 0;
    int64_t next = 0;
    int64_t sealedFrom = 0;
    /// Whether it was read from a head, and its numbers are in order.
    bool isWhole = true;
    bool hasSealedFrom = true;
};

/// The whole queue in one entry, as the game stored it before the entries had numbers.
struct EarlierRecord {
    void fromJSON(const JSONObject& json) {
        json.read("actions", actions).read("nonConfirmed", nonConfirmed);
    }

    PendingActionParcels actions;
    PendingActionParcels nonConfirmed;
};

std::string earlierRecordName() {
    return "pending.v2." + ApiUserId::getUserDeviceId();
}

std::string entryName(int64_t number) {
    return fmt::format("{}.{}", StoredPendingActions::headName(), number);
}

/// The head is kept twice, so that a damaged one leaves the queue readable.
std::string headCopyName() {
    return StoredPendingActions::headName() + ".copy";
}

struct DamagedEntries {
    int count = 0;
};

/// What an entry holds: nothing, a whole record, or something that is no such record.
template <class Record>
struct Found {
    std::optional<Record> record;
    bool isDamaged = false;
};

/// Keeps the entry's text, still encrypted, in a file of the data folder, and empties the entry.
void setAside(std::string_view name, std::string_view cipherText) {
    const std::string fileName = fmt::format("damaged.{}.{}", name, Clock::nowMs());
    SecuredKeyValue::saveFile(fileName, cipherText);
    SecuredKeyValue::deleteKey(name);
    ++processWide<DamagedEntries>().count;
    Log::error("[PendingActions] The entry {} was damaged; it is kept aside as {}", name, fileName);
}

/// `isWhole` hears the record and whether its text was sealed.
template <class Record, class IsWhole>
Found<Record> readEntry(std::string_view name, IsWhole isWhole) {
    const std::string cipherText = SecuredKeyValue::readSimpleStringEncoded(name);
    if (cipherText.empty()) {
        return {};
    }
    std::optional<Record> record;
    auto seal = SealedText::State::Damaged;
    Log::guard([&] {
        if (const std::string text = SecuredKeyValue::readSimpleString(name); !text.empty()) {
            seal = SealedText::stateOf(text);
            if (seal != SealedText::State::Damaged) {
                record = SecuredKeyValue::recordFromText<Record>(text);
            }
        }
    });
    if (record && isWhole(*record, seal == SealedText::State::Sound)) {
        return {.record = std::move(record)};
    }
    setAside(name, cipherText);
    return {.isDamaged = true};
}

bool isWholeHead(const Head& head, bool isSealed) {
    return head.isWhole && (isSealed || !head.hasSealedFrom);
}

bool isWholeParcel(const PendingActionParcel& parcel) {
    return !parcel.actionType.empty() && !parcel.apiVersion.empty() && !parcel.id.isEmpty();
}

} // namespace

std::string StoredPendingActions::headName() {
    return "pending.v3." + ApiUserId::getUserDeviceId();
}

int StoredPendingActions::damagedEntriesFound() {
    return processWide<DamagedEntries>().count;
}

bool StoredPendingActions::load(NumberedParcels& inFlight, NumberedParcels& queued) {
    // Of the two heads the later one holds, which is the copy after a kill between the two.
    const Found<Head> first = readEntry<Head>(headName(), isWholeHead);
    const Found<Head> copy = readEntry<Head>(headCopyName(), isWholeHead);
    std::optional<Head> head = first.record;
    if (copy.record && (!head || copy.record->next > head->next)) {
        head = copy.record;
    }
    if (!head) {
        return takeOverEarlierRecord(inFlight, queued) || first.isDamaged || copy.isDamaged;
    }
    // Left by a kill between a head and the deletions that waited for it.
    for (int64_t number = head->stored; number < head->inFlight; ++number) {
        SecuredKeyValue::deleteKey(entryName(number));
    }
    sealedFrom_ = head->sealedFrom;
    for (int64_t number = head->inFlight; number < head->next; ++number) {
        const std::string name = entryName(number);
        const auto isWhole = [&](const PendingActionParcel& parcel, bool isSealed) {
            return isWholeParcel(parcel) && (isSealed || number < sealedFrom_);
        };
        if (auto found = readEntry<PendingActionParcel>(name, isWhole); found.record) {
            (number < head->queued ? inFlight : queued).push_back({number, *found.record});
        } else if (!found.isDamaged) {
            // Nothing is stored, and the name need not stay in the store's cache.
            SecuredKeyValue::deleteKey(name);
        }
    }
    next_ = written_ = head->next;
    // Left by a kill in the middle of a take-over.
    SecuredKeyValue::deleteKey(earlierRecordName());
    return true;
}

void StoredPendingActions::deleteNow(int64_t number) {
    SecuredKeyValue::deleteKey(entryName(number));
}

void StoredPendingActions::deleteAfterNextHead(int64_t number) {
    if (number >= written_) {
        // Never written: whatever is stored under it was left by a kill, and is needed by nobody.
        deleteNow(number);
    } else {
        deleteAfterHead_.push_back(number);
    }
}

void StoredPendingActions::store(const NumberedParcels& inFlight, const NumberedParcels& queued) {
    SecuredKeyValue::Batch batch;
    writeNewEntries(inFlight, batch);
    writeNewEntries(queued, batch);
    written_ = next_;

    Head head{.queued = queued.empty() ? next_ : queued.front().number,
              .next = next_,
              .sealedFrom = sealedFrom_};
    head.inFlight = inFlight.empty() ? head.queued : inFlight.front().number;
    head.stored = head.inFlight;
    for (const int64_t number : deleteAfterHead_) {
        head.stored = std::min(head.stored, number);
    }
    // The copy first: a kill between the two leaves the copy the later one, which load prefers.
    batch.write(headCopyName(), head.toJSON());
    batch.write(headName(), head.toJSON());
    for (const int64_t number : std::exchange(deleteAfterHead_, {})) {
        batch.erase(entryName(number));
    }
    SecuredKeyValue::storeInOrder(std::move(batch));
}

bool StoredPendingActions::takeOverEarlierRecord(NumberedParcels& inFlight,
                                                 NumberedParcels& queued) {
    const std::optional<EarlierRecord> earlier =
        SecuredKeyValue::read<EarlierRecord>(earlierRecordName());
    if (!earlier) {
        return false;
    }
    for (const PendingActionParcel& parcel : earlier->nonConfirmed) {
        inFlight.push_back({takeNumber(), parcel});
    }
    for (const PendingActionParcel& parcel : earlier->actions) {
        queued.push_back({takeNumber(), parcel});
    }
    Log::info("[PendingActions] Storing {} actions one by one", next_);
    store(inFlight, queued);
    // The earlier record goes only once the entries that take over from it are stored.
    SecuredKeyValue::finishInOrder();
    SecuredKeyValue::deleteKey(earlierRecordName());
    return true;
}

void StoredPendingActions::writeNewEntries(const NumberedParcels& parcels,
                                           SecuredKeyValue::Batch& batch) const {
    const auto firstNew = std::ranges::partition_point(
        parcels, [this](const NumberedParcel& entry) { return entry.number < written_; });
    for (auto entry = firstNew; entry != parcels.end(); ++entry) {
        batch.write(entryName(entry->number), entry->parcel.toJSON());
    }
}
