#pragma once

#include <string>
#include <vector>

class HeroDefinition;
class SkeletonData;

/// Finds the mistakes in a hero's definition that would make her skins, gestures or decor rules
/// misbehave. Each finding is one line.
namespace HeroDefinitionValidator {

std::vector<std::string> checkValidation(const HeroDefinition& hero, const SkeletonData& skeleton);

} // namespace HeroDefinitionValidator
