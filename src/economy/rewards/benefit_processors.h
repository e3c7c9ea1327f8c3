#pragma once

#include <memory>

class IBenefitProcessor;

/// The economy's own links of the reward chain. The board, the world and the friends bring one more
/// each, and the game's start-up puts them all in order.
namespace BenefitProcessors {

std::unique_ptr<IBenefitProcessor> crystals();
std::unique_ptr<IBenefitProcessor> energy();
std::unique_ptr<IBenefitProcessor> coins();
std::unique_ptr<IBenefitProcessor> tickets();
std::unique_ptr<IBenefitProcessor> experience();
std::unique_ptr<IBenefitProcessor> balances();

} // namespace BenefitProcessors
