#pragma once

#include <map>
#include <string>
#include <vector>

/// Every group of the catalog, by id in the order of the ids, with the texts of its levels: "0",
/// "1" and so on. For the developer panels that pick an item.
std::map<std::string, std::vector<std::string>> levelTextsByGroup();
