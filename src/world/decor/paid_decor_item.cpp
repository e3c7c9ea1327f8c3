/*
 * Converts paid decor variants to and from JSON with short keys, which must stay the same in
 * toJSON and fromJSON or saved data no longer loads.
 */
#include "world/decor/paid_decor_item.h"

JSONObject PaidDecorItem::toJSON() const {
    JSONObject json{{"se", serverId}, {"st", mapState}, {"pr", price}, {"pm", purchaseMode}};
    return json.setIfAny("hcs", hideChooseState);
}

void PaidDecorItem::fromJSON(const JSONObject& json) {
    json.read("se", serverId).read("st", mapState).read("pr", price).read("pm", purchaseMode);
    json.readIfPresent("hcs", hideChooseState);
}

std::vector<TaskPaidDecorItem> TaskPaidDecorItem::readArray(const std::optional<JSONArray>& array) {
    std::vector<TaskPaidDecorItem> items;
    for (const JSONType& element : array.value_or(JSONArray())) {
        // [7, 2, 9] gives task 7 and server id 2, and the rest is ignored; [7] is skipped.
        if (const auto pair = element.as<JSONArray>(); pair.Count() >= 2) {
            items.push_back({pair.getInt(0), pair.getInt(1)});
        }
    }
    return items;
}
