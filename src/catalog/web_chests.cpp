/*
 * Declares the web chests, each with an id, a name marked for translation and a list of the item
 * groups it draws on. Two local helpers supply the weight splits that several chests share, and a
 * group may stand in more than one entry of the same chest, with different levels each time.
 */
#include "catalog/declaration_words.h"
#include "catalog/group_declaration.h"

namespace catalog {
namespace {

// Levels count from 0, so the second one is level 1. Drawn alone, the group gives level 0 for
// targets 0 to 79 and level 1 for 80 to 99.
ProducedGroup upToSecond(std::string groupId) {
    return {std::move(groupId), {{0, 80}, {1, 20}}};
}

// The weights add up to 100, so in a draw over this group alone they read as percentages. In a
// draw over several groups they compete with the weights of the others.
ProducedGroup upToThird(std::string groupId) {
    return {std::move(groupId), {{0, 70}, {1, 20}, {2, 10}}};
}

} // namespace

// clang-format off
Declarations webChests() {
    // Splits 90 to 10 where upToSecond splits 80 to 20, so the helper cannot replace it without
    // doubling the weight of level 1.
    const ProducedGroup anyJewel = {"jewelry-item", {{0, 90}, {1, 10}}};
    // Group ids are plain strings that the compiler cannot check. getProbabilityPairs throws for a
    // group that the catalog lacks, so renaming a group means changing its id here as well.
    return {
        webChest("chest-web-makeupspa", _("Web Makeup & Spa Chest"),
                 {{only("makeup-item"), 2}, only("spa-item"), {upToThird("makeup-item"), 2}}),
        webChest("chest-web-shoes", _("Web Shoes Chest"),
                 {{only("shoes-item"), 5}}),
        webChest("chest-web-hats", _("Web Hats Chest"),
                 {{only("hats-item"), 2}, only("sunglasses-creator"), upToSecond("hats-item"),
                  upToThird("hats-item")}),
        webChest("chest-web-clothes", _("Web Clothes Chest"),
                 {{only("clothes-item"), 2}, upToSecond("clothes-item"),
                  {only("boutique-bag-item"), 2}}),
        webChest("chest-web-jewelry", _("Web Jewelry Chest"),
                 {{only("jewelry-item"), 2}, only("jewelry-item", 1), {anyJewel, 2}}),
        webChest("chest-web-homedecor", _("Web Decor Chest"),
                 {{only("decor-item"), 2}, upToSecond("decor-item"), {only("decor-item"), 2}}),
        webChest("chest-web-furniture", _("Web Furniture Chest"),
                 {only("furniture-item"), {only("lamps-item"), 2},
                  {upToThird("furniture-item"), 2}}),
        webChest("chest-web-hair-styling-equipment", _("Web Hair Styling Equipment Chest"),
                 {{only("hair-styling-equipment-item"), 2},
                  upToSecond("hair-styling-equipment-item"), {only("hair-styling-tools-item"), 2}}),
        webChest("chest-web-cameras", _("Web Cameras Chest"),
                 {{only("video-item"), 2}, only("directors-gear-item"), upToSecond("video-item"),
                  upToThird("video-item")}),
        webChest("chest-web-plants", _("Web Plants Chest"),
                 {{only("houseplants-item"), 2}, only("trees-item"), upToSecond("houseplants-item"),
                  upToThird("houseplants-item")}),
        webChest("chest-web-kitchenware", _("Web Kitchenware Chest"),
                 {{only("tablesetting-item"), 2}, only("soup-item"), upToSecond("soup-item"),
                  upToThird("tablesetting-item")}),
    };
}
// clang-format on

} // namespace catalog
