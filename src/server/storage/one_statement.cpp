/*
 * Joins several SQL statements into one text and keeps it per thread, under a key made from the
 * statements. On a miss, each statement has its placeholders renumbered past the values of those
 * before it, then its own WITH list is split off, so that all lists and bodies but the last body
 * share one WITH.
 */
#include "server/storage/one_statement.h"

#include "platform/base/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace server {
namespace {

/// The statement's text with its values numbered after `before` others: `?` in their order, and
/// `$n` as its number says.
std::string numberedAfter(std::string_view sql, std::size_t before) {
    std::string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const std::size_t digits = sql[i] == '$' ? sql.find_first_not_of("0123456789", i + 1) : i;
        if (sql[i] == '?') {
            text += '$' + std::to_string(before + ++next);
        } else if (digits > i + 1) {
            const std::string_view number = sql.substr(i + 1, digits - i - 1);
            // With `before` 2, `$1` becomes `$3`, as does the first `?`.
            text += '$' + std::to_string(before + Strings::parseLong(number).value_or(0));
            // Digits that run to the end of the text make this npos - 1, and the loop's increment
            // then ends it.
            i = digits - 1;
        } else {
            text += sql[i];
        }
    }
    return text;
}

/// A statement's own WITH list, without the WITH, and the statement that follows it.
std::pair<std::string_view, std::string_view> withListOf(std::string_view sql) {
    constexpr std::string_view WITH = "WITH ";
    if (!sql.starts_with(WITH)) {
        return {{}, sql};
    }
    // In `WITH a AS (SELECT 1), b AS (SELECT 2) UPDATE t`, a comma follows the first bracket that
    // closes to depth 0, so the scan goes on; the second ends the list.
    int depth = 0;
    for (std::size_t i = WITH.size(); i < sql.size(); ++i) {
        if (sql[i] == '(') {
            ++depth;
        } else if (sql[i] == ')' && --depth == 0) {
            const std::size_t next = sql.find_first_not_of(' ', i + 1);
            if (next != std::string_view::npos && sql[next] != ',') {
                return {sql.substr(WITH.size(), i + 1 - WITH.size()), sql.substr(next)};
            }
        }
    }
    return {{}, sql};
}

} // namespace

const std::string& oneStatementText(std::span<const Change> changes) {
    // Bounded, in case the statements joined are ever made up as they go.
    constexpr std::size_t MOST_KEPT = 64;
    thread_local std::unordered_map<std::string, std::string> texts;
    thread_local std::string key;
    key.clear();
    for (const Change& change : changes) {
        key.append(change.sql) += '\0';
        // The count is in the key because it shifts the numbers in the later statements.
        key.append(std::to_string(change.values.size())) += '\0';
    }
    if (const auto found = texts.find(key); found != texts.end()) {
        return found->second;
    }
    std::vector<std::string> parts;
    std::string last;
    std::size_t values = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::string numbered = numberedAfter(changes[i].sql, values);
        values += changes[i].values.size();
        const auto [list, body] = withListOf(numbered);
        if (!list.empty()) {
            // Goes ahead of the part that reads from it. The names in these lists must differ from
            // each other and from `w0`, `w1` and so on.
            parts.emplace_back(list);
        }
        if (i + 1 < changes.size()) {
            parts.push_back(fmt::format("w{} AS ({})", i, body));
        } else {
            last = body;
        }
    }
    if (texts.size() >= MOST_KEPT) {
        texts.clear();
    }
    return texts
        .emplace(key,
                 parts.empty() ? last : fmt::format("WITH {} {}", fmt::join(parts, ", "), last))
        .first->second;
}

} // namespace server
