/*
 * Declares the ordinary merge chains and the retired groups. A chain lists its names from level 0,
 * and flags and productions are then attached by level number, so a name added or removed in the
 * middle shifts the numbers after it. Some chains feed others: plates of fruit make jam, and jam
 * makes marmalade. Retired groups keep their own names and ids, but their items carry a
 * replacement that the catalog applies when it is built.
 */
#include "catalog/declaration_words.h"
#include "catalog/group_declaration.h"

namespace catalog {
namespace {

constexpr auto DOWNGRADE = MergeItem::ProductionMode::DowngradeProduction;

// With a batch of 1, the refill time is the time for a single jam. No limit is given, so it stays
// 0 and production has no end.
Production jamEvery(int64_t refill) {
    return {.mode = MergeItem::ProductionMode::EmptySpaceProduction,
            .batch = 1,
            .refill = refill,
            .draw = {only("jam-item")}};
}

/// A group that old saves may still name: each of its levels stands for the first makeup item.
GroupDeclaration retired(GroupDeclaration group, int firstGeneratorLevel = -1) {
    // The catalog numbers the items with placeIn only after the declarations are made, so the
    // position is counted here.
    int level = 0;
    for (MergeItem& item : group.levels()) {
        // A non-empty group id is what makes the catalog replace the item; the level alone would
        // have no effect.
        item.replaceWithGroupId = "makeup-item";
        item.replaceWithLevel = 0;
        // The default of -1 selects no level. With 4 and a chain of seven, levels 4, 5 and 6
        // become energy producers, and one such level is enough for the catalog to treat the whole
        // group as a generator group.
        if (firstGeneratorLevel >= 0 && level >= firstGeneratorLevel) {
            item.productionMode = MergeItem::ProductionMode::EnergyProduction;
        }
        ++level;
    }
    return group;
}

} // namespace

// clang-format off
Declarations mainChains() {
    // Six names make levels 0 to 5, for the fruit that trees release. Mind the ids, which differ
    // by one letter: these names go to fruit-item, the plates below to fruits-item.
    const std::vector<LevelName> fruits = {
        _("Cherry"), _("Plum"), _("Lemon"), _("Pear"), _("Orange"), _("Pomegranate")};
    // The same fruit, served: named apart from the tree's, so that a player who reads
    // "Cherry" knows which of the two chains is meant.
    const std::vector<LevelName> platesOfFruit = {
        _("Plate of Cherries"), _("Plate of Plums"),   _("Plate of Lemons"),
        _("Plate of Pears"),    _("Plate of Oranges"), _("Plate of Pomegranates")};
    // Shared by jam levels 2 to 4. The draw has a single entry, so its weight of 10 is the whole
    // total and marmalade level 0 is the one outcome. Batch, refill and limit are left at 0.
    const Production marmalade = {.mode = DOWNGRADE, .draw = {{"marmalade-item", {{0, 10}}}}};
    // A count repeats a name over that many levels: three shoe boxes are levels 0 to 2, so
    // produces(2) means the top one, and level 6 of the video chain is the second projector. A
    // production that names no mode has the struct's default, EnergyProduction, as with shoe
    // boxes, trees and soup bowls. The soup bowl regains 5 items in 12 hours, one every 2 hours 24
    // minutes. Named fields must keep the struct's order: mode, batch, refill, limit, draw.
    return {
        chain("makeup-item", _("Makeup"), 1,
              {_("Primer"), _("Makeup Brush"), _("Powder"), _("Foundation"), _("Bronzer"),
               _("Mascara"), _("Lipstick"), _("Shadow Palette"), _("Patches"), _("Dry Hair")}),
        chain("spa-item", _("Spa"), 2,
              {_("Candle"), _("Sea Salt"), _("Massage Oil"), _("Towels"), _("Aroma Sticks"),
               _("Bowl with Flowers"), _("Face Roller")}),
        chain("shoe-box-item", _("Shoe Boxes"), 5, {{_("Shoe Box"), 3}})
            .flag(&MergeItem::allowSelling)
            .flag(&MergeItem::forceSplitBoosterApply, 2)
            .produces(2, {.limit = 5, .draw = {only("shoes-item")}}),
        chain("shoes-item", _("Shoes"), 5, {{_("Shoes"), 7}}),
        chain("hats-item", _("Hats"), 3,
              {_("Vizor"), _("Baseball Cap"), _("Bucket"), _("Beanie"), _("Beret"), _("Pillbox"),
               _("Vizor Beret"), _("Cloche"), _("Fedora"), _("Panama")}),
        chain("sunglasses-creator", _("Sunglasses Case"), 5, {{_("Case"), 3}})
            .produces(2, {.mode = DOWNGRADE, .batch = 1, .limit = 1,
                          .draw = {only("sunglasses-item")}}),
        chain("sunglasses-item", _("Sunglasses"), 5,
              {_("Rectangle"), _("Clubmaster"), _("Retro"), _("Futuristic"), _("Round Eye")}),
        chain("furniture-item", _("Furniture"), 2,
              {_("Dining Chair"), _("Coffee Table"), _("Armchair"), _("Bedside Table"),
               _("Bedside Bench"), _("Sofa"), _("Couch"), _("Bad"), _("Wardrobe Coupe")}),
        chain("lamps-item", _("Lamps"), 2, {{_("Lamp"), 8}})
            .flag(&MergeItem::allowSelling),
        chain("clothes-item", _("Clothes"), 1,
              {_("T-Shirt"), _("Shorts"), _("Shirt"), _("Sweater"), _("Pants"), _("Dress"),
               _("Blazer"), _("Jacket"), _("Coat"), _("Vest"), _("Combinezon")}),
        chain("boutique-bag-item", _("Boutique Bags"), 2, {{_("Boutique Bag"), 8}}),
        chain("decor-item", _("Decor"), 2,
              {_("Antique Butterfly"), _("Pillow"), _("Wall Clock"), _("Statuette"), _("Painting"),
               _("Mirror")}),
        chain("jewelry-item", _("Jewelry"), 5,
              {_("Earrings"), _("Ring"), _("Pendant"), _("Bracelet"), _("Brooch")}),
        chain("hair-styling-equipment-item", _("Hair Styling Equipment"), 4,
              {_("Comb"), _("Round Brush"), _("Hair Color Brushes"), _("Hand Mirror"),
               _("Old Hair Dryer"), _("Professional Hair Dryer"), _("Hair Straightener"),
               _("Curling Iron"), _("Professional Hair Curler")}),
        chain("hair-styling-tools-item", _("Hair Styling Tools"), 5,
              {_("Hair Pins"), _("Spiral Hair Ties"), _("Claw Clip"), _("Scrunchie"),
               _("Hair Clip"), _("Headband"), _("Hair Comb")}),
        chain("video-item", _("Video"), 5,
              {_("Film Frame"), _("Film Fragment"), _("Reel"), {_("Reels"), 2}, {_("Projector"), 2}})
            .produces(6, {.batch = 15, .limit = 15, .draw = {only("carriers-item")}}),
        chain("carriers-item", _("Carriers"), 5,
              {_("Compact Cassette"), _("Videotape"), _("Diskette"), _("CD"), _("Memory Card"),
               _("Flash Drive"), _("SSD")}),
        chain("directors-gear-item", _("Director's Gear"), 5,
              {_("Radio"), _("Headphones"), _("Megaphone"), _("Clapperboard"),
               _("Director's Chair")}),
        chain("trees-item", _("Trees Item"), 5, {{_("Tree"), 6}})
            .flag(&MergeItem::allowSelling)
            .produces(5, {.limit = 3, .draw = {only("fruit-item")}}),
        chain("fruit-item", _("Fruits"), 1, fruits),
        chain("houseplants-item", _("Houseplants"), 4, {{_("Houseplant"), 10}})
            .flag(&MergeItem::allowSelling)
            .produces(9, {.limit = 21, .draw = {only("butterflies-item")}}),
        chain("butterflies-item", _("Butterflies"), 5, {{_("Butterfly"), 6}}),
        chain("tablesetting-item", _("Table Setting"), 6,
              {_("Spoon"), _("Fork"), _("Table-knife"), _("Plate"), _("Soup Bowl")})
            .flag(&MergeItem::allowSelling, 0, 3)
            .produces(4, {.batch = 5, .refill = 12_h, .draw = {only("soup-item")}}),
        chain("soup-item", _("Soups"), 5, {{_("Soup"), 5}}),
        chain("fruits-item", _("Fruits"), 5, platesOfFruit)
            .flag(&MergeItem::allowSelling)
            .flag(&MergeItem::forceSplitBoosterApply, 2)
            .produces(2, jamEvery(3_h + 50_min))
            .produces(3, jamEvery(3_h + 40_min))
            .produces(4, jamEvery(3_h + 30_min))
            .produces(5, jamEvery(3_h + 20_min)),
        chain("jam-item", _("Jam"), 1, {{_("Jam"), 5}})
            .flag(&MergeItem::allowSelling)
            .flag(&MergeItem::forceSplitBoosterApply, 2)
            .produces(2, marmalade)
            .produces(3, marmalade)
            .produces(4, marmalade),
        chain("marmalade-item", _("Marmalade"), 1,
              {{_("Marmalade"), 3}, _("Jelly Bears"), _("Jelly Worms")}),
    };
}

// A group cannot be removed here alone: the catalog's order lists its id too, and construction
// throws when the two disagree.
Declarations retiredGroups() {
    // Three single names and a shelf repeated four times make levels 0 to 6. Five groups share
    // this list, so a change here alters the level count of them all.
    const std::vector<LevelName> flowerStand = {
        _("Fertilizer"), _("Soil bag"), _("Pot"), {_("Flower shelf"), 4}};
    // The number after a chain is the first level that becomes an energy producer. For the flower
    // stands, 4 covers the shelves at levels 4 to 6 but not the first shelf, at level 3. For the
    // sports bags, 3 covers levels 3 to 5, and for the sports elements, 6 is just the top level.
    // The balls and the wheels pass no number, so no level of theirs is switched.
    return {
        retired(chain("flowerstand-creator", _("Flower Stand"), 45.8f, flowerStand), 4),
        retired(chain("houseplants-creator", _("Flower Stand"), 45, flowerStand), 4),
        retired(chain("cleaning-creator", _("Flower Stand"), 20, flowerStand), 4),
        retired(chain("cleaning-item", _("Flower Stand"), 1, flowerStand), 4),
        retired(chain("makeupbags-item", _("Flower Stand"), 45.8f, flowerStand), 4),
        retired(chain("sports-balls", _("Balls"), 44.7f,
                      {_("Ping-Pong Ball"), _("Tennis Ball"), _("Baseball Ball"), _("Rugby Ball"),
                       _("Volleyball Ball"), _("Football Ball"), _("Basketball Ball")})),
        retired(chain("sports-creator", _("Sports Bag Creator"), 32.7f,
                      {_("Pouch"), _("Rackets Bag"), _("Golf Bag"), {_("Sports Bag"), 3}}), 3),
        retired(chain("sports-elements", _("Sports Elements"), 2.97f,
                      {_("Rope"), _("Dumbbell"), _("Boxing Glove"), _("Ping-Pong Rackets"),
                       _("Tennis Rackets"), _("Baseball Attributes"), _("Basketball Net")}), 6),
        retired(chain("sports-on-wheels", _("Sports On Wheels"), 9.39f,
                      {_("Roller Skates"), _("Skateboard"), _("Gyroboard"), _("Scooter"),
                       _("Bike")})),
    };
}
// clang-format on

} // namespace catalog
