/*
 * Gives out places for stickers and folds those that exceed the column's own places into one
 * counting sticker. onCreated() collects the own places, nextFreePlace() appends further ones
 * inside the fold-out, and ownPlaces_ marks the border between the two in the one list. On every
 * update arrange() looks beyond that border: a sticker there sends the last own place into the
 * fold-out, and when none is left the place returns to the column.
 */
#include "game/map/sticker_column.h"

#include "app/widgets/gg_button.h"
#include "core/tween/tween_manager.h"

#include <string>

REGISTER_COMPONENT(StickerColumn);

void StickerColumn::configure(const Attributes& attributes) {
    attributes.read("foldedIcon", foldedIcon_);
    attributes.read("openIcon", openIcon_);
}

void StickerColumn::onCreated() {
    for (const Ref<SceneObject>& child : sceneObject().children()) {
        if (child.get() != more_.get()) {
            if (auto* place = child->component<Widget>()) {
                places_.emplace_back(place);
            }
        }
    }
    ownPlaces_ = places_.size();
    more_->setActive(false);
    foldout_->setScale({0, 0});
    moreButton_->signalOnClick().AddListener(this, [this] { setFoldoutShown(!isFoldoutShown_); });
}

SceneObject& StickerColumn::nextFreePlace(std::size_t first) {
    for (std::size_t i = first; i < places_.size(); ++i) {
        if (places_[i]->children().empty()) {
            return *places_[i];
        }
    }
    // Places made here keep the size of the column's own.
    const Ref<Widget> place = foldout_->addChild<Widget>();
    place->setSize(places_.empty() ? Vec2{160, 160} : places_.back()->size());
    places_.push_back(place);
    return *place;
}

// A hidden or doomed child does not count here, though in nextFreePlace() it still keeps its place
// taken.
bool StickerColumn::holdsSticker(const SceneObject& place) {
    for (const Ref<SceneObject>& child : place.children()) {
        if (child->isActive() && !child->isDoomed()) {
            return true;
        }
    }
    return false;
}

void StickerColumn::onUpdate() {
    arrange();
}

void StickerColumn::arrange() {
    bool hasCompany = false;
    for (std::size_t i = ownPlaces_; i < places_.size(); ++i) {
        hasCompany = hasCompany || holdsSticker(*places_[i]);
    }
    if (ownPlaces_ > 0 && hasCompany != isFolded_) {
        isFolded_ = hasCompany;
        Widget& last = *places_[ownPlaces_ - 1];
        if (isFolded_) {
            // With a backdrop and two made places, the fold-out has four children after this, and
            // the index is 4 - 1 - 2 = 1: right after the backdrop, before the made places.
            last.attachTo(*foldout_);
            // Above the places made for the stickers beyond it, below the fold-out's backdrop.
            last.setSiblingIndex(static_cast<int>(foldout_->children().size()) - 1 -
                                 static_cast<int>(places_.size() - ownPlaces_));
        } else {
            last.attachTo(sceneObject());
            last.setSiblingIndex(static_cast<int>(ownPlaces_) - 1);
            // The loop below may have switched the place off while it was folded and empty.
            last.setActive(true);
            setFoldoutShown(false);
        }
        more_->setActive(isFolded_);
    }
    if (!isFolded_) {
        return;
    }
    // The fold-out closes up round the stickers that it shows.
    int folded = 0;
    // Starts at the last own place, which is in the fold-out now. With 4 own places and 6 in all,
    // each holding a sticker, indices 3 to 5 give a count of 3. Folding requires an own place, so
    // the start cannot drop below zero.
    for (std::size_t i = ownPlaces_ - 1; i < places_.size(); ++i) {
        const bool shows = holdsSticker(*places_[i]);
        if (places_[i]->isActive() != shows) {
            places_[i]->setActive(shows);
        }
        folded += shows ? 1 : 0;
    }
    const std::string text = std::to_string(folded);
    if (count_->text() != text) {
        count_->setText(text);
    }
}

void StickerColumn::setFoldoutShown(bool shown) {
    if (shown == isFoldoutShown_) {
        return;
    }
    isFoldoutShown_ = shown;
    if (Ref<Sprite> icon = shown ? openIcon_ : foldedIcon_) {
        moreIcon_->setSprite(icon);
    }
    UTweenManager& tweens = UTweenManager::of(*this);
    // An opening still under way would otherwise go on scaling the fold-out up after it was
    // closed.
    tweens.stopAllActions(*foldout_);
    if (shown) {
        tweens.runAction(*foldout_, UTweenAction::ScaleTo(0.2f, 1).eased(Easing::EaseOut));
    } else {
        foldout_->setScale({0, 0});
    }
}
