/*
 * Describes the standard reward items as rows of a constant table and answers the ITransactionItem
 * questions from those rows. A constructor picks its row and passes an amount; the shared methods
 * of StandardTransactionItem then read the name, picture, destination and display mode through a
 * stored reference to the row. Three items override getFlyingPiece, because their picture depends
 * on a value that the row cannot hold: the size of the energy extra, the border or the avatar id.
 * Destinations are looked up at each call from the scene passed in, and can be null.
 */
#include "economy/rewards/transaction_items.h"

#include "app/icons/global_icon_storage.h"
#include "app/prizes/prize_flying_piece.h"
#include "app/prizes/top_panel_prize_destinations.h"
#include "backend/player/api.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "economy/avatar/player_avatar_viewer.h"

namespace {

using Destination = IPrizeDestination* (*)(IScenePrizeDestinations&);

// The counter is a template argument, so each instantiation is a plain function that fits a
// Destination pointer and needs no captured state.
template <IPrizeDestination* (ITopPanelPrizeDestinations::*counter)()>
IPrizeDestination* toCounter(IScenePrizeDestinations& scene) {
    ITopPanelPrizeDestinations* topPanel = scene.topPanelPrizeDestinations();
    // A scene without a top panel yields null, so callers of getDestination must allow for a null
    // result.
    return topPanel ? (topPanel->*counter)() : nullptr;
}

constexpr Destination toCoins = toCounter<&ITopPanelPrizeDestinations::coins>;
constexpr Destination toCrystals = toCounter<&ITopPanelPrizeDestinations::crystals>;
constexpr Destination toTickets = toCounter<&ITopPanelPrizeDestinations::tickets>;
constexpr Destination toEnergy = toCounter<&ITopPanelPrizeDestinations::energy>;
constexpr Destination toExperience = toCounter<&ITopPanelPrizeDestinations::experience>;

IPrizeDestination* toItems(IScenePrizeDestinations& scene) {
    return scene.itemsPrizeDestination();
}

IPrizeDestination* toInventory(IScenePrizeDestinations& scene) {
    IPrizeDestination* inventory = scene.inventoryPrizeDestination();
    // An inventory prize still gets a target in a scene with no inventory; the result is null if
    // both are missing.
    return inventory ? inventory : toItems(scene);
}

// Duration also sets the unit: the amount is then read as milliseconds. NameOnly makes
// supportAmount false, while amount() still returns what the constructor passed.
enum class Shows { Count, Duration, NameOnly };

} // namespace

struct StandardTransactionItem::Kind {
    const char* name;
    PrizePieceType piece;
    Destination destination;
    Shows shows = Shows::Count;
};

namespace {

using Kind = StandardTransactionItem::Kind;
using enum PrizePieceType;

// clang-format off
constexpr Kind COINS{LazyTranslation::_("Bucks"), Coins, toCoins};
constexpr Kind CRYSTALS{LazyTranslation::_("Crystals"), Crystals, toCrystals};
constexpr Kind TICKETS{LazyTranslation::_("Tickets"), Tickets, toTickets};
constexpr Kind ENERGY{LazyTranslation::_("Energy"), Energy, toEnergy};
constexpr Kind UNLIMITED_ENERGY{LazyTranslation::_("Unlimited Energy"), UnlimitedEnergy, toEnergy, Shows::Duration};
// Borrows the piece of plain energy as the fallback for an extra whose size has no icon of its
// own.
constexpr Kind EXTRA_ENERGY{LazyTranslation::_("Additional MAX Energy"), Energy, toEnergy, Shows::Duration};
constexpr Kind EXPERIENCE{LazyTranslation::_("Experience"), Experience, toExperience};
constexpr Kind RECHARGE{LazyTranslation::_("Generators recharge"), GeneratorsRecharge, toInventory, Shows::NameOnly};
// Stays a counted kind although its constructor fixes the amount at 1, so PrizeViewerQuantity
// writes a quantity for it and not its name.
constexpr Kind GOLD_TICKET{LazyTranslation::_("Battle Pass Ticket"), BattlePassTicket, toItems};
constexpr Kind INVENTORY_SLOTS{LazyTranslation::_("Inventory Slots"), InventorySlot, toInventory};
constexpr Kind NO_ADS{LazyTranslation::_("Disable ADS"), DisableAds, toItems, Shows::NameOnly};
constexpr Kind VIP_PASS{LazyTranslation::_("Vip Pass"), VipPass, toExperience, Shows::Duration};
constexpr Kind LOLLIPOPS{LazyTranslation::_("Lollipops"), Lollipop, toInventory};
constexpr Kind AVATAR_FRAME{LazyTranslation::_("Avatar Frame"), AvatarStroke, toItems, Shows::NameOnly};
constexpr Kind AVATAR{LazyTranslation::_("Unique Portrait"), Avatar, toInventory, Shows::NameOnly};
// clang-format on

} // namespace

bool StandardTransactionItem::supportAmount() const {
    return kind_.shows != Shows::NameOnly;
}

std::string StandardTransactionItem::itemName() const {
    // Serves as a translation key, not as finished text: the viewers hand it to setTextKey.
    return kind_.name;
}

AmountType StandardTransactionItem::amountType() const {
    // NameOnly kinds report Quantity as well, so check supportAmount before treating the amount as
    // something to show.
    return kind_.shows == Shows::Duration ? AmountType::Time : AmountType::Quantity;
}

IPrizeDestination*
StandardTransactionItem::getDestination(IScenePrizeDestinations& prizeScene) const {
    return kind_.destination(prizeScene);
}

Ref<IPrizeFlyingPiece> StandardTransactionItem::getFlyingPiece(SceneObject& parent) const {
    return PrizeFlyingPiece::create(parent, kind_.piece);
}

CoinsTransactionItem::CoinsTransactionItem(int coins) : StandardTransactionItem(COINS, coins) {}

CrystalsTransactionItem::CrystalsTransactionItem(int crystals)
    : StandardTransactionItem(CRYSTALS, crystals) {}

TicketsTransactionItem::TicketsTransactionItem(int tickets)
    : StandardTransactionItem(TICKETS, tickets) {}

EnergyTransactionItem::EnergyTransactionItem(int energy)
    : StandardTransactionItem(ENERGY, energy) {}

UnlimitedEnergyTransactionItem::UnlimitedEnergyTransactionItem(std::int64_t milliseconds)
    : StandardTransactionItem(UNLIMITED_ENERGY, milliseconds) {}

ExperienceTransactionItem::ExperienceTransactionItem(int experience)
    : StandardTransactionItem(EXPERIENCE, experience) {}

GeneratorsRechargeTransactionItem::GeneratorsRechargeTransactionItem()
    : StandardTransactionItem(RECHARGE, 1) {}

GoldTicketTransactionItem::GoldTicketTransactionItem() : StandardTransactionItem(GOLD_TICKET, 1) {}

InventorySlotTransactionItem::InventorySlotTransactionItem(int slots)
    : StandardTransactionItem(INVENTORY_SLOTS, slots) {}

NoAdsTransactionItem::NoAdsTransactionItem() : StandardTransactionItem(NO_ADS, 1) {}

VipPassTransactionItem::VipPassTransactionItem(int days)
    : StandardTransactionItem(VIP_PASS, TimeUtilsMS::days(days)) {}

LollipopTransactionItem::LollipopTransactionItem(int lollipops)
    : StandardTransactionItem(LOLLIPOPS, lollipops) {}

ExtraEnergyTransactionItem::ExtraEnergyTransactionItem(ExtraEnergy extraEnergy)
    : StandardTransactionItem(EXTRA_ENERGY, extraEnergy.duration),
      energyAmount_(extraEnergy.amount) {}

Ref<IPrizeFlyingPiece> ExtraEnergyTransactionItem::getFlyingPiece(SceneObject& parent) const {
    const IconStorage& icons = GlobalIconStorage::Instance().maxEnergySprites;
    // Icons are keyed by the decimal amount: an extra of 5 looks up "5". With no such icon, the
    // qualified base call below draws the row's Energy piece.
    const Ref<Sprite> icon = icons.getIcon(std::to_string(energyAmount_));
    return icon ? PrizeFlyingPiece::create(parent, icon)
                : StandardTransactionItem::getFlyingPiece(parent);
}

AvatarStrokeTransactionItem::AvatarStrokeTransactionItem(BorderType border)
    : StandardTransactionItem(AVATAR_FRAME, 1), border_(border) {}

Ref<IPrizeFlyingPiece> AvatarStrokeTransactionItem::getFlyingPiece(SceneObject& parent) const {
    const Ref<IPrizeFlyingPiece> piece = StandardTransactionItem::getFlyingPiece(parent);
    // Without an avatar viewer in its widget the piece goes back as the base made it. The profile
    // is read when the piece is made, not when the item is.
    if (auto* viewer = piece->widget().findInChildren<PlayerAvatarViewer>()) {
        viewer->changeAvatar(Api::Instance().currentPlayer()->profile);
        viewer->setPhotoBorder(border_);
    }
    return piece;
}

AvatarTransactionItem::AvatarTransactionItem(std::string avatarId)
    : StandardTransactionItem(AVATAR, 1), avatarId_(std::move(avatarId)) {}

Ref<IPrizeFlyingPiece> AvatarTransactionItem::getFlyingPiece(SceneObject& parent) const {
    const Ref<Sprite> portrait = GlobalIconStorage::Instance().customAvatars.getIcon(avatarId_);
    // An id with no custom icon falls back to the row's Avatar piece, so a flight still has
    // something to show.
    return portrait ? PrizeFlyingPiece::create(parent, portrait)
                    : StandardTransactionItem::getFlyingPiece(parent);
}
