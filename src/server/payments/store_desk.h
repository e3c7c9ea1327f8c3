#pragma once

#include <string>
#include <string_view>

namespace server {

struct Settings;

/// The side of the game's test store that a real store keeps at home: it takes an order, charges
/// nothing, and answers with the purchase signed under a key that only the server holds, so that
/// no game can sign a receipt of its own.
///
/// It takes {"productId": text, "payload": text} and answers {"orderId": a new GUID, "purchase":
/// the purchase's JSON as text, "signature": its signature}. The purchase names the product, the
/// order and, as "developerPayload", the payload.
namespace StoreDesk {

inline constexpr std::string_view PATH = "/store/charge/";

/// Throws a `Refusal` for an order that cannot be read.
std::string charge(const Settings& settings, std::string_view order);

} // namespace StoreDesk

} // namespace server
