/*
 * Creates the flying pieces from the icon storage's templates and plays their sounds at take-off
 * and landing. The viewer moves them; a piece itself only knows its picture and its sounds.
 */
#include "app/prizes/prize_flying_piece.h"

#include "app/icons/global_icon_storage.h"
#include "core/sound/sound_manager.h"

REGISTER_COMPONENT(PrizeFlyingPiece);

namespace {

constexpr int SOUND_INTERVAL_MS = 150;
/// Longer than a handful takes to leave, so that it sounds once.
constexpr int TAKE_OFF_SOUND_INTERVAL_MS = 1000;

Ref<PrizeFlyingPiece> createPiece(SceneObject& parent, PrizePieceType type) {
    // The template is found by the enum's name, so renaming a value means renaming its template.
    // Without a template the result is null.
    const LayoutTemplate piece =
        GlobalIconStorage::Instance().flyingPieces.getExtensionTemplateObject(enumName(type));
    return piece ? piece.create<PrizeFlyingPiece>(parent) : nullptr;
}

} // namespace

Ref<IPrizeFlyingPiece> PrizeFlyingPiece::create(SceneObject& parent, const Ref<Sprite>& sprite) {
    // The template of None serves as the frame for any picture.
    const Ref<PrizeFlyingPiece> piece = createPiece(parent, PrizePieceType::None);
    piece->spriteWidget_->setSprite(sprite);
    return piece;
}

Ref<IPrizeFlyingPiece> PrizeFlyingPiece::create(SceneObject& parent,
                                                PrizePieceType consumableType) {
    return createPiece(parent, consumableType);
}

void PrizeFlyingPiece::configure(const Attributes& attributes) {
    attributes.read("takeOffSound", takeOffSound_);
    attributes.read("sound", sound_);
}

void PrizeFlyingPiece::onFirstFrame() {
    SoundManager::playEffectOnce(takeOffSound_, TAKE_OFF_SOUND_INTERVAL_MS);
}

void PrizeFlyingPiece::onAnimationFinished() {
    // A piece without a landing sound lands silently.
    if (!sound_.empty()) {
        SoundManager::playEffectOnce(sound_, SOUND_INTERVAL_MS);
    }
}
