#pragma once

#include "world_view/decor_chooser/choose_decor_params.h"

/// Which variants a choice of decor offers, as server ids in the order shown.
namespace DecorVariants {

/// The free ones that the choice step names.
std::vector<int> buildDefaultStateVariants(const ChooseDecorParams& args);
/// The paid ones, in their authored order. Those of a sale are offered only to their owners.
std::vector<int> buildPaidStateVariants(const ChooseDecorParams& args);
/// For a task that chooses one property of a hero's group: the states that differ from the present
/// one in nothing else. Nothing when that state has no properties.
std::optional<std::vector<int>> buildStatePropertyVariants(const WorldRenderer& worldRenderer,
                                                           const IEpisodeDecorEditor& decorEditor,
                                                           const SerTask& task);
/// Some variants are offered only while they are the one shown.
bool shouldHideChooseState(const SerTask& task, const IEpisodeDecorEditor& decorEditor,
                           int serverId);

} // namespace DecorVariants

/// Keeps the groups that follow a hero's group in step with a choice.
namespace DependentGroups {

void refreshDependentGroupTasks(const WorldRenderer& worldRenderer,
                                const std::vector<DependentGroupInfo>& dependents,
                                const std::string& groupId, const std::string& stateId);
void undoDependentGroupDecorEditing(const std::vector<DependentGroupInfo>& dependents);
void saveExtraDependentGroupTasks(const std::vector<DependentGroupInfo>& dependents,
                                  TaskPricingMode pricingMode, const SaveDecorCallback& save);

} // namespace DependentGroups
