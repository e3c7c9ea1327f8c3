/*
 * Compares task lists by id and turns a task's prizes into the forms that a list or a reward
 * needs. Both `isSame` overloads share one template, and `getPrizes` expands the prize quantities
 * into single entries.
 */
#include "task_catalog/task.h"

#include "economy/rewards/transaction_benefit.h"

#include <algorithm>

namespace {

// Two entries match when they are the same object or have equal ids. The search runs only from `b`
// to `a`, so it relies on the size check and on ids being distinct within a list.
template <class List>
bool haveSameIds(const List& a, const List& b) {
    return a.size() == b.size() && std::all_of(b.begin(), b.end(), [&](const auto& wanted) {
               return std::any_of(a.begin(), a.end(), [&](const auto& task) {
                   return task == wanted || task->taskId() == wanted->taskId();
               });
           });
}

} // namespace

std::vector<ExtendedMergeItemPrize> ExtendedMergeItemPrizeExtensions::convertToExtendedPrize(
    const std::vector<MergeItemQuantity>& items) {
    std::vector<ExtendedMergeItemPrize> prizes;
    for (const MergeItemQuantity& quantity : items) {
        // An amount of 3 adds three entries. The clamp makes a negative amount add none, since the
        // count would otherwise convert to a huge unsigned number.
        prizes.insert(prizes.end(), std::max(quantity.amount, 0), {quantity.item()});
    }
    return prizes;
}

bool ITask::asksFor(std::string_view itemId) const {
    return std::any_of(mergeItems_.begin(), mergeItems_.end(), [&](const MergeItemQuantity& item) {
        return item.mergeItemSerializationId == itemId;
    });
}

std::vector<ExtendedMergeItemPrize> ITask::getPrizes() const {
    return ExtendedMergeItemPrizeExtensions::convertToExtendedPrize(prizeItems_);
}

bool ITaskExtensions::isSame(const TaskList& a, const TaskList& b) {
    return haveSameIds(a, b);
}

bool ITaskExtensions::isSame(const BoardTaskList& a, const BoardTaskList& b) {
    return haveSameIds(a, b);
}

TransactionBenefit ITaskExtensions::getPrizesBenefit(const ITask& task,
                                                     const std::optional<std::string>& tableId) {
    TransactionBenefit benefit;
    if (const std::optional<Currency> currency = task.prizeCurrency()) {
        benefit.coins = currency->amount;
    }
    for (const MergeItemQuantity& item : task.prizeItems()) {
        benefit.mergeItems.push_back(item.toMergeItemBenefit(tableId.value_or("unknown")));
    }
    return benefit;
}
