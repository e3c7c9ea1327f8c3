/*
 * Decides which variants of a decor task are offered, as lists of server ids, and carries a choice
 * over to the hero groups that depend on it. The three builders start from different sources (the
 * task's free ids, its paid order, the states of a hero group), but each drops the ids that
 * `shouldHideChooseState` rejects for the editor's current state. For dependent groups, a refresh
 * changes only what their editors show; the choice then ends in an undo or in a save that reads
 * the state each editor holds at that moment.
 */
#include "world_view/decor_chooser/decor_variants.h"

#include "platform/base/lists.h"
#include "world/content/episode_info.h"
#include "world/hero/hero_definition.h"
#include "world/lines/world_task_controller.h"
#include "world_view/map/episode_decor_editor.h"
#include "world_view/map/world_renderer.h"

namespace {

const HeroDefinition& mainHeroOf(const WorldRenderer& worldRenderer) {
    return *worldRenderer.episodeInfo()->package().mainHero;
}

// Equal counts plus a match for each property of `before` leave no room for another difference.
// With {A=1, B=2} and B chosen, {A=1, B=3} passes and {A=2, B=3} fails. The state {A=1, B=2}
// itself passes too, so the present look stays among the variants.
bool differsOnlyIn(GroupStateProperty chosen, const HeroTaskGroupState& before,
                   const HeroTaskGroupState& candidate) {
    // When `before` lacks the chosen property, a candidate must hold one property more. With {A=1}
    // and B chosen, {A=1, B=2} has the needed 1 + 1 properties, while {A=1} has too few.
    const size_t propertyCount =
        before.stateProperties.size() + (before.getProperty(chosen) ? 0 : 1);
    const auto matches = [&](const HeroGroupStateProperty& property) {
        const HeroGroupStateProperty* other = candidate.getProperty(property.name);
        return other && (property.name == chosen || other->value == property.value);
    };
    return candidate.stateProperties.size() == propertyCount &&
           std::ranges::all_of(before.stateProperties, matches);
}

} // namespace

std::vector<int> DecorVariants::buildDefaultStateVariants(const ChooseDecorParams& args) {
    std::vector<int> serverIds{args.variants.serverId1(), args.variants.serverId2(),
                               args.variants.serverId3()};
    // The task says how many of the three ids are in use: 2 keeps the first two, 5 is cut to 3 and
    // a negative count gives none. The cut comes before the hiding, so a hidden variant is not
    // replaced by the next id.
    serverIds.resize(std::clamp(args.task->activeOldFreeDecorsCount, 0, Lists::count(serverIds)));
    std::erase_if(serverIds, [&](int serverId) {
        return shouldHideChooseState(*args.task, *args.decorEditor, serverId);
    });
    return serverIds;
}

std::vector<int> DecorVariants::buildPaidStateVariants(const ChooseDecorParams& args) {
    std::vector<int> serverIds;
    for (const int serverId : args.task->paidDecorOrder) {
        const SerTask::PricePair* price = args.task->getPaidDecor(serverId);
        // An id that stands in the order but has no price entry is passed over.
        if (!price || shouldHideChooseState(*args.task, *args.decorEditor, serverId)) {
            continue;
        }
        // Ownership matters only for sale variants; those of other purchase modes are listed
        // whether bought or not.
        if (price->purchaseMode != PurchaseMode::DecorSale ||
            args.worldTaskController->isDecorBought(args.task->fullTaskId, serverId)) {
            serverIds.push_back(serverId);
        }
    }
    return serverIds;
}

std::optional<std::vector<int>>
DecorVariants::buildStatePropertyVariants(const WorldRenderer& worldRenderer,
                                          const IEpisodeDecorEditor& decorEditor,
                                          const SerTask& task) {
    const HeroTaskGroupBase* group = mainHeroOf(worldRenderer).getAnyGroupById(task.groupId());
    const HeroTaskGroupState* before = group ? group->getState(decorEditor.stateBefore()) : nullptr;
    if (!before || before->stateProperties.empty()) {
        // No value means that this way of choosing does not apply: the group or its state is
        // unknown, or the state has no properties. An empty list means that it applies but offers
        // nothing.
        return std::nullopt;
    }
    std::vector<int> serverIds;
    for (const HeroTaskGroupState& candidate : group->states) {
        // A state that the task does not know could be neither shown nor saved.
        const int serverId = task.getServerIdByState(candidate.stateId);
        if (serverId >= 0 && differsOnlyIn(task.groupProperty, *before, candidate) &&
            !shouldHideChooseState(task, decorEditor, serverId)) {
            serverIds.push_back(serverId);
        }
    }
    return serverIds;
}

bool DecorVariants::shouldHideChooseState(const SerTask& task,
                                          const IEpisodeDecorEditor& decorEditor, int serverId) {
    const SerTask::PricePair* price = task.getPaidDecor(serverId);
    // Only a paid variant with the flag can be hidden, so ids without a price entry always pass.
    // The answer changes with the editor's current state, so a list built earlier can be out of
    // date after a preview.
    return price && price->hideChooseState &&
           task.getStateByServerId(serverId) != decorEditor.currentState();
}

void DependentGroups::refreshDependentGroupTasks(const WorldRenderer& worldRenderer,
                                                 const std::vector<DependentGroupInfo>& dependents,
                                                 const std::string& groupId,
                                                 const std::string& stateId) {
    for (const auto& [task, editor, property] : dependents) {
        const HeroDefinition& hero = mainHeroOf(worldRenderer);
        const auto value = hero.getStatePropertyValue(groupId, stateId, property);
        // A chosen state that gives no value for this property leaves the dependent group as it
        // is.
        if (!value) {
            continue;
        }
        // The replacement is looked up from the state the dependent's own editor shows now, so its
        // other traits can carry over, and without one the editor is not touched.
        if (const auto replacement = hero.getDependentGroupReplacementState(
                task->groupId(), editor->currentState(), property, *value)) {
            editor->setDecorState(*replacement, false);
        }
    }
}

void DependentGroups::undoDependentGroupDecorEditing(
    const std::vector<DependentGroupInfo>& dependents) {
    for (const DependentGroupInfo& dependent : dependents) {
        dependent.decorEditor->undoDecorEditing();
    }
}

void DependentGroups::saveExtraDependentGroupTasks(
    const std::vector<DependentGroupInfo>& dependents, TaskPricingMode pricingMode,
    const SaveDecorCallback& save) {
    for (const DependentGroupInfo& dependent : dependents) {
        const int serverId =
            dependent.task->getServerIdByState(dependent.decorEditor->currentState());
        // A negative id means that the task does not know the state its editor shows; that
        // dependent is skipped and the others are still saved.
        if (serverId >= 0) {
            save(*dependent.task, serverId, pricingMode);
        }
    }
}
