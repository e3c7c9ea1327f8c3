/*
 * Puts up a sheet with a question, slides it in and out, and gives the answer through a task.
 * ask() fills in the texts and hands out the task. The buttons and the back key only record a
 * choice; onUpdate() moves the sheet by it and completes the task once the sheet is fully down.
 */
#include "platform/stand_ins/ui/system_sheet.h"

#include "platform/base/arithmetic.h"
#include "platform/base/main_loop.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widgets.h"

namespace {

constexpr float SLIDE_SECONDS = 0.2f;

class SystemSheetView : public Component {
public:
    Task<bool> ask(const SystemSheet::Content& content) {
        service_->setText(content.service);
        icon_->setImage(content.icon);
        title_->setText(content.title);
        detail_->setText(content.detail);
        note_->setText(content.note);
        confirmCaption_->setText(content.confirm);
        cancelCaption_->setText(content.cancel);
        // The back key still answers false when this button is hidden.
        cancel_->setActive(!content.cancel.empty());
        return closed_.task();
    }

private:
    void onCreated() override {
        confirm_->clicked.add(this, [this] { choose(true); });
        cancel_->clicked.add(this, [this] { choose(false); });
        UiRoot::captureBackKey(this, [this] { choose(false); });
        slideTo(0);
    }

    void onUpdate() override {
        const float step = MainLoop::deltaTime() / SLIDE_SECONDS;
        // What turns the sheet back is that a choice exists, not which one it is.
        slideTo(Math::clamp01(shown_ + (choice_ ? -step : step)));
        // The sheet also starts at 0, so the choice is tested too; clamping makes the comparison
        // with 0 exact.
        if (choice_ && shown_ == 0) {
            sceneObject().destroy();
            closed_.complete(*choice_);
        }
    }

    // The first answer stands: a back key pressed while the sheet slides out cannot undo a
    // confirmation.
    void choose(bool isConfirmed) { choice_ = choice_.value_or(isConfirmed); }

    void slideTo(float shown) {
        shown_ = shown;
        shade_->setAlpha(shown);
        // Squared, so the sheet slows as it arrives: half shown, one 400 high is only 100 below
        // its place.
        sheet_->setY(-sheet_->height() * (1 - shown) * (1 - shown));
    }

    Child<Widget> shade_{this, "shade"};
    Child<Widget> sheet_{this, "sheet"};
    Child<Label> service_{this, "service"};
    Child<SpriteWidget> icon_{this, "icon"};
    Child<Label> title_{this, "title"};
    Child<Label> detail_{this, "detail"};
    Child<Label> note_{this, "note"};
    Child<Button> confirm_{this, "confirm"};
    Child<Label> confirmCaption_{this, "confirm/caption"};
    Child<Button> cancel_{this, "cancel"};
    Child<Label> cancelCaption_{this, "cancel/caption"};
    Completion<bool> closed_;
    std::optional<bool> choice_;
    float shown_ = 0;
};

REGISTER_COMPONENT(SystemSheetView);

} // namespace

std::string SystemSheet::_(std::string_view text) {
    return Label::translate(text);
}

Task<bool> SystemSheet::show(Content content) {
    return LayoutTemplate("stand_ins/system_sheet").createRoot<SystemSheetView>()->ask(content);
}
