/*
 * Connects the widgets of a demonstration layout to small actions, most of which show their
 * outcome in one status label. All connections are made once, in `onCreated`.
 */
#include "platform/render/sprite.h"
#include "platform/ui/quad_widget.h"
#include "platform/ui/text_field.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widgets.h"

namespace {

constexpr float PROGRESS_STEP = 0.2f;
constexpr float QUARTER_GAP = 5;

/// Brings the layout "dev/gallery" to life: its title tells what was last done to a widget.
class Gallery : public Component {
    void onCreated() override {
        for (Button* button : sceneObject().findAll<Button>()) {
            button->clicked.add(this, [this, button] { report("Clicked " + button->name()); });
        }
        play_->clicked.add(this, [this] { advanceProgress(); });
        swap_->clicked.add(this, [this] { swapOffer(); });
        field_->changed.add(this, [this] { report("Typed " + field_->text()); });
        // The label repeats what was typed into the field, which must not be read as tags.
        status_->setMarkup(false);
        cutIntoQuarters();
    }

    void report(const std::string& news) { status_->setText(news); }

    void advanceProgress() {
        // Once the bar has reached 1, the next click starts it over at 0.
        progress_->setValue(progress_->value() < 1 ? progress_->value() + PROGRESS_STEP : 0);
    }

    void swapOffer() {
        // The state changes before the capture, so the copy shows the card in its new state.
        offer_->setState(offer_->activeState() == "Large" ? "Small" : "Large");
        Widget& card = *offer_->sceneObject().asWidget();
        copy_->setSprite(
            Sprite::fromPicture("copy", UiRoot::capture(card, card.worldRect(), card.size())));
    }

    void cutIntoQuarters() {
        std::vector<QuadWidget::Quad> quarters;
        // Coordinates count from the middle. For a size of 100, each box is 50 wide with its
        // centre 25 + 5 = 30 out, so it spans 5 to 55 and the gap between two is 10. The picture
        // part for side 1 is centred on 0.75 and spans 0.5 to 1.
        for (const Vec2 side : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
            const Vec2 half = quads_->size() / 2;
            quarters.push_back({Rect::around(side * half / 2 + side * QUARTER_GAP, half),
                                Rect::around(Vec2{0.5f, 0.5f} + side / 4, {0.5f, 0.5f})});
        }
        quads_->setQuads(std::move(quarters));
    }

    Child<Label> status_{this, "status"};
    Child<Button> play_{this, "play"};
    Child<Button> swap_{this, "swap"};
    Child<ProgressBar> progress_{this, "progress"};
    Child<TextField> field_{this, "field"};
    Child<StateLayout> offer_{this, "offer"};
    Child<QuadWidget> quads_{this, "quads"};
    Child<SpriteWidget> copy_{this, "copy"};
};
REGISTER_COMPONENT(Gallery);

} // namespace
