#pragma once

#include <string>
#include <string_view>

/// What a log shows of an order's or a payment's id: a short tag of its digest, by which a reader
/// who holds the id can find its lines, and from which nobody can take the id itself.
std::string maskedId(std::string_view id);
