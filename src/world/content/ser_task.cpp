/*
 * Saves and loads map tasks as JSON under short keys, and answers lookups over the decor variants,
 * prices and steps a task holds. Server ids tie the parts together: one number can stand in a Pair
 * with its state, in a PricePair with its price and in a PaidDecorGroup. The lookups for steps,
 * prices and groups return pointers into the task's own vectors, so a result must not be kept
 * across a change to them.
 */
#include "world/content/ser_task.h"

#include "analytics/analytics_types.h"
#include "core/json/json.h"
#include "core/text/translation.h"
#include "platform/base/lists.h"
#include "world/content/ser_dialogs.h"

JSONObject PaidDecorGroup::toJSON() const {
    return JSONObject().setIfAny("gsi", serverIds);
}

void PaidDecorGroup::fromJSON(const JSONObject& json) {
    json.read("gsi", serverIds);
}

JSONObject SerTask::Pair::toJSON() const {
    return {{"st", stateId}, {"se", serverId}};
}

void SerTask::Pair::fromJSON(const JSONObject& json) {
    json.read("st", stateId).read("se", serverId);
}

JSONObject SerTask::PricePair::toJSON() const {
    // A false flag gets no key, so on reading it relies on the member's default.
    return JSONObject{{"se", serverId}, {"pr", price}, {"pm", purchaseMode}}.setIfAny(
        "hcs", hideChooseState);
}

void SerTask::PricePair::fromJSON(const JSONObject& json) {
    json.read("se", serverId).read("pr", price).read("pm", purchaseMode);
    json.read("hcs", hideChooseState);
}

// The member has no initializer in the class, so it must be set here; a SerCustomTask gets the
// same value through this constructor.
SerTask::SerTask() : analyticsType_(MissionType::FaceliftTask) {}

std::string SerTask::getTaskTemplate(const TasksTemplates& templates) const {
    return templates.taskPopUpOneRowTemplate;
}

// Tells only started from not started: 0.1 and 0.9 both give 1, and 0 gives 0.
int SerTask::getTaskPopUpPriority(float finishProgress) const {
    return finishProgress > 0 ? 1 : 0;
}

std::string SerTask::toastIfCanNotFinishTask() const {
    return Translation::_("This task requires more money");
}

// Experience is kept apart from the prizes of ITask and joins them here as one last entry; at 0
// the list stays as it was.
std::vector<ExtendedMergeItemPrize> SerTask::getPrizes() const {
    std::vector<ExtendedMergeItemPrize> prizes = ITask::getPrizes();
    if (prizeExperience_ > 0) {
        prizes.push_back({.experience = prizeExperience_});
    }
    return prizes;
}

// Changes the amount and keeps the currency, so requiresCurrency reports the new price at once.
// The flag is not part of toJSON.
void SerTask::setIncreasedPrice(int amount) {
    price_.amount = amount;
    requiredCoinsIncreased_ = true;
}

std::optional<std::string> SerTask::getStateByServerId(int serverId) const {
    const Pair* pair =
        Lists::findIf(serverIds, [&](const Pair& each) { return each.serverId == serverId; });
    return pair ? std::optional(pair->stateId) : std::nullopt;
}

int SerTask::getServerIdByState(std::string_view stateId) const {
    const Pair* pair =
        Lists::findIf(serverIds, [&](const Pair& each) { return each.stateId == stateId; });
    // 0 could not mean "unknown", as it is the id that a Pair starts with.
    return pair ? pair->serverId : -1;
}

const SerTaskAction* SerTask::getVariationTask() const {
    return Lists::findIf(actions, [](const SerTaskAction& action) { return action.isChoice(); });
}

// Narrower than getVariationTask: for a task whose only choice is ChooseAvatarState, that one
// returns the step and this one is false.
bool SerTask::isVariationTask() const {
    return std::any_of(actions.begin(), actions.end(), [](const SerTaskAction& action) {
        return action.type == TaskActionType::ChangeStateChoose;
    });
}

const SerTaskAction* SerTask::getAnyChangeStateAction() const {
    return Lists::findIf(actions, [](const SerTaskAction& step) { return step.changesState(); });
}

const SerTask::PricePair* SerTask::getPaidDecor(int serverId) const {
    return Lists::findIf(paidDecorPrices,
                         [&](const PricePair& entry) { return entry.serverId == serverId; });
}

// Null means that the variant belongs to no group.
const PaidDecorGroup* SerTask::getPaidDecorGroup(int serverId) const {
    return Lists::findIf(paidDecorGroups, [&](const PaidDecorGroup& group) {
        return Lists::contains(group.serverIds, serverId);
    });
}

// Keys set without a condition are written even at their defaults. The episode's half of the id,
// drawOrder and the analytics type are not written, so whoever loads the task has to supply them
// again.
JSONObject SerTask::toJSON() const {
    JSONObject json{{"ti", tasksEditorId()},
                    {"et", episodeTaskType_},
                    {"tm", taskMode},
                    {"t", SerDialogPhrase::removeLines(title_)},
                    {"i", icon_}};
    json.setIfAny("cpi", customPinIcon)
        .set("to", taskOrder_)
        .setIfAny("mel", minExperienceLevel_)
        .setIfAny("bcl", doButtonCustomLabel)
        .setIfAny("gi", groupId_)
        .setIfAny("gp", groupProperty)
        .setIfAny("si", serverIds)
        .setIfAny("adc", activeOldFreeDecorsCount)
        .setIfAny("pdp", paidDecorPrices)
        .setIfAny("pdo", paidDecorOrder)
        .setIfAny("pdg", paidDecorGroups)
        .setIfAny("d", dependencies)
        .setIfAny("a", actions)
        .setIfAny("pi", prizeItems_)
        .set("rc", price_)
        .setIfAny("pe", prizeExperience_);
    // The optional is tested first, since hasBenefits needs a value to be called on; a benefit
    // that brings nothing is left out like an absent one.
    if (milestoneBenefit && milestoneBenefit->hasBenefits()) {
        json.set("mb", *milestoneBenefit);
    }
    return json;
}

// Keys must match those of toJSON one for one. Read into a fresh task, so that a key left out
// there means the member's default.
void SerTask::fromJSON(const JSONObject& json) {
    json.read("ti", fullTaskId.taskId)
        .read("et", episodeTaskType_)
        .read("tm", taskMode)
        .read("t", title_)
        .read("i", icon_)
        .read("cpi", customPinIcon)
        .read("to", taskOrder_)
        .read("mel", minExperienceLevel_)
        .read("bcl", doButtonCustomLabel)
        .read("gi", groupId_)
        .read("gp", groupProperty)
        .read("si", serverIds)
        .read("adc", activeOldFreeDecorsCount)
        .read("pdp", paidDecorPrices)
        .read("pdo", paidDecorOrder)
        .read("pdg", paidDecorGroups)
        .read("d", dependencies)
        .read("a", actions)
        .read("pi", prizeItems_)
        .read("rc", price_)
        .read("pe", prizeExperience_)
        .read("mb", milestoneBenefit);
}

// Replaces the base form and does not extend it: only the name and the steps are kept. "ti" holds
// a string here, but a number in SerTask, so the two forms can't be read as each other.
JSONObject SerCustomTask::toJSON() const {
    return JSONObject{{"ti", taskNameId}}.setIfAny("a", actions);
}

void SerCustomTask::fromJSON(const JSONObject& json) {
    json.read("ti", taskNameId).read("a", actions);
}
