#pragma once

#include <vector>

#include "sales/sale_manager.h"

namespace SaleKinds {

/// Every kind of sale, the features' own among them, in the order in which new sales are tried:
/// a new sale's row goes where it should be tried.
const std::vector<SaleManager::SaleKind>& inOrder();

} // namespace SaleKinds
