/*
 * Merges the rows of six features into one map at the first lookup and answers later lookups from
 * that map.
 */
#include "server/actions/action_table.h"

#include <map>

namespace server {
namespace {

std::map<std::string_view, Operation> collectRows() {
    std::map<std::string_view, Operation> table;
    for (const ActionRows& rows :
         {analyticsRows(), boardRows(), economyRows(), socialRows(), tutorialRows(), worldRows()}) {
        for (const ActionRow& row : rows) {
            // emplace keeps the first row of a repeated id and drops later ones.
            table.emplace(row.actionId, row.apply);
        }
    }
    return table;
}

} // namespace

const Operation* findOperation(std::string_view actionId) {
    static const std::map<std::string_view, Operation> table = collectRows();
    const auto found = table.find(actionId);
    return found == table.end() ? nullptr : &found->second;
}

} // namespace server
