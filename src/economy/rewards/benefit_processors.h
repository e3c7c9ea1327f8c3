#pragma once

#include <memory>

class IBenefitProcessor;

/// The economy's own links of the reward chain. The board and the world bring one more each, and
/// the game's start-up puts them all in order.
namespace BenefitProcessors {

std::unique_ptr<IBenefitProcessor> crystals();
std::unique_ptr<IBenefitProcessor> energy();
std::unique_ptr<IBenefitProcessor> coins();
std::unique_ptr<IBenefitProcessor> tickets();
std::unique_ptr<IBenefitProcessor> experience();
std::unique_ptr<IBenefitProcessor> balances();
std::unique_ptr<IBenefitProcessor> social();

} // namespace BenefitProcessors
