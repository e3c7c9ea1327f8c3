/*
 * Names the crystal's flight after the bank and draws it with the common crystals piece, whatever
 * the amount.
 */
#include "piggy/ui/piggy_crystal_flight.h"

#include "app/prizes/prize_flying_piece.h"
#include "core/text/translation.h"

std::string PiggyCrystalTransactionItem::itemName() const {
    return LazyTranslation::_("Gems Bank");
}

Ref<IPrizeFlyingPiece> PiggyCrystalTransactionItem::getFlyingPiece(SceneObject& parent) const {
    return PrizeFlyingPiece::create(parent, PrizePieceType::Crystals);
}
