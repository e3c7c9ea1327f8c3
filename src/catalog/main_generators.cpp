/*
 * Declares the generators, the chains whose upper levels give out items for energy and refill over
 * time. Each has a list of names and a table with one row for each producing level; the levels
 * below the first row have no draw and serve for merging upwards. Within each table a higher level
 * has a larger batch and a shorter refill, and where the weights change they shift towards higher
 * item levels. Draws refer to other groups by id, so an id must be spelled exactly as in that
 * group's own declaration.
 */
#include "catalog/declaration_words.h"
#include "catalog/group_declaration.h"

namespace catalog {

// Rows are: level, batch, refill time of the batch, draw as {level, weight} for each group.
// clang-format off
Declarations mainGenerators() {
    // These two ids recur in each row of the hair tools table, and naming them once keeps the rows
    // short and their spelling the same. They point to string literals, which last as long as the
    // program.
    const char* equipment = "hair-styling-equipment-item";
    const char* tools = "hair-styling-tools-item";
    // Levels count from 0: seven makeup bags are levels 0 to 6, and their rows run from 3 to the
    // top. The hair tools have four kits and two stations, so their first row, level 3, is the
    // last kit. Weights written out in a row add up to 100 across its groups and read as
    // percentages: 75 + 5 + 20 for the makeup bag at level 3. Keep that total when shifting
    // weight. The refill covers the whole batch: the shoe organizer at level 3 regains 5 items in
    // 3 hours, one every 36 minutes.
    return {
        generator("makeupspa-creator", _("Makeup & Spa Creator"), 30, {{_("Makeup Bag"), 7}}, {
            {3, 39, 4_min, {{"makeup-item", {{0, 75}, {1, 5}}},  {"spa-item", {{0, 20}}}}},
            {4, 41, 3_min, {{"makeup-item", {{0, 70}, {1, 10}}}, {"spa-item", {{0, 20}}}}},
            {5, 43, 2_min, {{"makeup-item", {{0, 65}, {1, 15}}}, {"spa-item", {{0, 20}}}}},
            {6, 45, 1_min, {{"makeup-item", {{0, 60}, {1, 20}}}, {"spa-item", {{0, 20}}}}},
        }),
        generator("shoes-creator", _("Shoes Creator"), 45, {{_("Shoe Organizer"), 6}}, {
            {3, 5,  3_h,          {only("shoe-box-item")}},
            {4, 9,  2_h + 40_min, {only("shoe-box-item")}},
            {5, 13, 2_h + 30_min, {only("shoe-box-item")}},
        }),
        generator("hats-creator", _("Hats Creator"), 45, {{_("Mannequin"), 6}}, {
            {3, 27, 2_h,          {{"hats-item", {{0, 80}}},
                                   {"sunglasses-creator", {{0, 20}}}}},
            {4, 33, 1_h + 40_min, {{"hats-item", {{0, 70}, {1, 10}}},
                                   {"sunglasses-creator", {{0, 20}}}}},
            {5, 38, 1_h + 30_min, {{"hats-item", {{0, 65}, {1, 10}, {2, 5}}},
                                   {"sunglasses-creator", {{0, 20}}}}},
        }),
        generator("furniture-creator", _("Furniture Creator"), 35, {{_("Dresser"), 6}}, {
            {3, 21, 1_h + 30_min, {{"furniture-item", {{0, 75}}},
                                   {"lamps-item", {{0, 25}}}}},
            {4, 23, 1_h + 15_min, {{"furniture-item", {{0, 70}, {1, 5}}},
                                   {"lamps-item", {{0, 25}}}}},
            {5, 25, 1_h,          {{"furniture-item", {{0, 65}, {1, 10}}},
                                   {"lamps-item", {{0, 20}, {1, 5}}}}},
        }),
        generator("clothes-creator", _("Clothes Creator"), 35, {{_("Paper Bag"), 6}}, {
            {2, 29, 7_min, {{"clothes-item", {{0, 75}}},          {"boutique-bag-item", {{0, 25}}}}},
            {3, 35, 5_min, {{"clothes-item", {{0, 75}}},          {"boutique-bag-item", {{0, 25}}}}},
            {4, 39, 4_min, {{"clothes-item", {{0, 70}, {1, 5}}},  {"boutique-bag-item", {{0, 25}}}}},
            {5, 45, 3_min, {{"clothes-item", {{0, 65}, {1, 10}}}, {"boutique-bag-item", {{0, 25}}}}},
        }),
        generator("homedecor-creator", _("Home Decor Creator"), 35, {{_("Seagrass Basket"), 6}}, {
            {3, 15, 2_h + 30_min, {only("decor-item")}},
            {4, 17, 2_h,          {{"decor-item", {{0, 80}, {1, 20}}}}},
            {5, 19, 1_h + 40_min, {{"decor-item", {{0, 75}, {1, 25}}}}},
        }),
        generator("jewelry-creator", _("Jewelry Box"), 45, {{_("Jewelry Box"), 4}}, {
            {2, 1, 1_h + 30_min, {{"jewelry-item", {{0, 85}, {1, 10}, {2, 5}}}}},
            {3, 3, 1_h,          {{"jewelry-item", {{0, 85}, {1, 10}, {2, 5}}}}},
        }),
        generator("hair-tools-creator", _("Hair Tools Creator"), 45,
                  {{_("Hair Tools Kit"), 4}, {_("Hair Tools Station"), 2}}, {
            {3, 23, 2_h + 40_min, {{equipment, {{0, 70}, {1, 5}}},          {tools, {{0, 25}}}}},
            {4, 25, 2_h + 20_min, {{equipment, {{0, 55}, {1, 15}, {2, 5}}}, {tools, {{0, 25}}}}},
            {5, 27, 2_h,          {{equipment, {{0, 50}, {1, 20}, {2, 5}}}, {tools, {{0, 25}}}}},
        }),
        generator("cameras-creator", _("Cameras Creator"), 45, {_("Lens"), {_("Camera"), 5}}, {
            {3, 25, 7_h,          {{"video-item", {{0, 85}}},
                                   {"directors-gear-item", {{0, 15}}}}},
            {4, 31, 6_h + 30_min, {{"video-item", {{0, 75}, {1, 10}}},
                                   {"directors-gear-item", {{0, 15}}}}},
            {5, 33, 6_h,          {{"video-item", {{0, 60}, {1, 15}, {2, 10}}},
                                   {"directors-gear-item", {{0, 15}}}}},
        }),
        generator("plants-creator", _("Plants Creator"), 40,
                  {{_("Fertilizer"), 2}, _("Pot"), {_("Shelves"), 5}}, {
            {3, 15, 5_h + 30_min, {{"trees-item", {{0, 20}}},         {"houseplants-item", {{0, 80}}}}},
            {4, 17, 5_h,          {{"trees-item", {{0, 20}}},         {"houseplants-item", {{0, 80}}}}},
            {5, 19, 4_h + 30_min, {{"trees-item", {{0, 20}}},         {"houseplants-item", {{0, 80}}}}},
            {6, 21, 4_h,          {{"trees-item", {{0, 15}, {1, 5}}}, {"houseplants-item", {{0, 80}}}}},
            {7, 23, 3_h + 30_min, {{"trees-item", {{0, 15}, {1, 5}}}, {"houseplants-item", {{0, 80}}}}},
        }),
        generator("kitchenware-creator", _("Kitchenware Creator"), 45,
                  {_("Rolling Pin"), _("Grater"), _("Cutting Board"), _("Frying Pan"),
                   _("Cooking Pot"), _("Multi Pot")}, {
            {3, 11, 14_h, {only("tablesetting-item")}},
            {4, 17, 12_h, {{"tablesetting-item", {{0, 80}, {1, 20}}}}},
            {5, 21, 8_h,  {{"tablesetting-item", {{0, 70}, {1, 20}, {2, 10}}}}},
        }),
    };
}
// clang-format on

} // namespace catalog
