#pragma once

#include "core/callbacks/signal.h"
#include "platform/ui/widgets.h"

class GGButton;
class SerTask;
class WorldTaskController;

/// A round button over the place that a task concerns.
class EpisodeTaskPin : public Component {
public:
    enum class PinType { TaskEditorPin, ActiveTaskPin, DecorEditPin, DecorSalePin };

    struct Params {
        Ref<WorldTaskController> taskController;
        Ref<SerTask> task;
    };

    EpisodeTaskPin();
    ~EpisodeTaskPin() override;

    virtual PinType pinType() const { return PinType::TaskEditorPin; }
    virtual void init(const Params& args);

    SpriteWidget& pinIcon() const { return *taskIcon_; }
    /// Turns the pin so that its tip points elsewhere; the icon stays upright.
    void setRotation(float degrees);

    Task<void> showPin();
    Task<void> hidePin();
    void showPinImmediate() { setScaleNow(1); }
    void hidePinImmediate() { setScaleNow(0); }

    /// Comes before the pin's own reaction to a tap.
    SignalVoid signalOnClick;

protected:
    virtual void onTapped() {}

    Params args_;

private:
    void setScaleNow(float scale);

    Child<GGButton> pinButton_{this};
    Child<SpriteWidget> taskIcon_{this, "taskIcon"};
    Child<SceneObject> upright_{this, "upright"};
};

/// Marks a task on offer, shows whether it can be paid for, and opens the task pop-up on it.
class ActiveTaskPin : public EpisodeTaskPin {
public:
    PinType pinType() const override { return PinType::ActiveTaskPin; }
    void init(const Params& args) override;

private:
    void onTapped() override;

    Child<StateLayout> states_{this};
};

/// Advertises a decor sale on the hero, and opens the sale when tapped.
class DecorSalePin : public EpisodeTaskPin {
public:
    PinType pinType() const override { return PinType::DecorSalePin; }
    /// What a tap opens: the sale's route.
    void initSale(CallbackVoid openSale);
    void showSalePopUp();

private:
    void onTapped() override { showSalePopUp(); }

    CallbackVoid openSale_;
};

/// Marks a decor that the player may choose again.
class DecorEditPin : public EpisodeTaskPin {
public:
    PinType pinType() const override { return PinType::DecorEditPin; }

private:
    void onTapped() override;
};
