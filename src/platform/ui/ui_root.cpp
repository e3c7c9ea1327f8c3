#include "platform/ui/ui_root.h"

#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/base/weak.h"
#include "platform/device/application.h"
#include "platform/device/input.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/scene/stage.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/panel.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/sliding_picture.h"
#include "platform/ui/text_field.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace {

float maxSafeAspect = UiRoot::REFERENCE_SIZE.x / UiRoot::REFERENCE_SIZE.y;
bool inputIgnored = false;
Event<> backKeyCaptured;
PointerRouter router;
/// The screen as the last layout saw it: its size in pixels, and the pixels to a unit.
std::pair<Vec2, float> laidOutScreen;
UiRoot::LayoutCost cost;
/// What covers the screen, with the frame for which it was asked.
std::pair<Weak<const SceneObject>, std::int64_t> cover;
/// The widgets that are drawn from a picture of them while they slide.
std::vector<std::unique_ptr<SlidingPicture>> slidingPictures;
/// What shows still, and its quads as they were drawn, once they have been.
struct Still {
    Weak<const SceneObject> object;
    std::optional<Canvas::Part> part;
};
Still still;

double threadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

/// The nearest panel, from `panel` outwards, that clips.
Panel* clipperFrom(Panel* panel) {
    while (panel && panel->clipping() == Panel::Clipping::None) {
        panel = panel->panel();
    }
    return panel;
}

/// Keeps a canvas clipped by the panels around the widget being drawn.
class ClipStack {
public:
    explicit ClipStack(Canvas& canvas) : canvas_(canvas) {}
    ~ClipStack() { enter(nullptr); }

    void enter(Panel* panel) {
        if (panel == panel_) {
            return;
        }
        Panel* clipper = clipperFrom(panel);
        if (clipper != clipperFrom(std::exchange(panel_, panel))) {
            for (; pushed_ > 0; --pushed_) {
                canvas_.popClip();
            }
            push(clipper);
        }
    }

private:
    void push(Panel* clipper) {
        if (!clipper) {
            return;
        }
        push(clipperFrom(clipper->panel()));
        const Affine& transform = clipper->worldTransform();
        if (clipper->clipping() == Panel::Clipping::Hole) {
            canvas_.pushEllipseHole(transform, clipper->clipRegion(), clipper->softness().x);
        } else {
            canvas_.pushClip(transform, clipper->clipRegion(), clipper->softness());
        }
        ++pushed_;
    }

    Canvas& canvas_;
    Panel* panel_ = nullptr;
    int pushed_ = 0;
};

/// The part of the widget's rectangle that the panels around it let show.
Rect clippedRect(const DrawOrder::Entry& entry) {
    Rect rect = entry.widget->worldRect();
    for (const Panel* panel = entry.panel; panel; panel = panel->panel()) {
        if (panel->clipping() == Panel::Clipping::Rectangle) {
            rect = rect.intersected(panel->worldTransform().apply(panel->clipRegion()));
        }
    }
    return rect;
}

SlidingPicture* slidingPictureOf(const Widget& widget) {
    for (const std::unique_ptr<SlidingPicture>& sliding : slidingPictures) {
        if (sliding->widget() && sliding->widget()->contains(widget)) {
            return sliding.get();
        }
    }
    return nullptr;
}

/// The entries, from `first` on, that `widget` holds: one past the last of them, and the bounds of
/// their rectangles. None where a widget that it does not hold is drawn among them, as one of a
/// depth between theirs.
std::optional<std::pair<size_t, Rect>> partOf(std::span<const DrawOrder::Entry> entries,
                                              size_t first, const Widget& widget) {
    size_t end = first + 1;
    Rect bounds = clippedRect(entries[first]);
    for (size_t i = end; i < entries.size(); ++i) {
        if (!entries[i].widget->isVisible()) {
            continue;
        }
        if (!widget.contains(*entries[i].widget)) {
            break;
        }
        bounds = bounds.united(clippedRect(entries[i]));
        end = i + 1;
    }
    for (size_t i = end; i < entries.size(); ++i) {
        if (entries[i].widget->isVisible() && widget.contains(*entries[i].widget)) {
            return std::nullopt;
        }
    }
    return std::pair{end, bounds};
}

void drawArea(Canvas& canvas, const Rect& area, const SceneObject* only,
              const SceneObject* cover = nullptr);

/// Draws the entries from `first` on that the still object holds, as they were drawn when it began
/// to show still, where they still can be, or else as they are, to be shown so from then on; gives
/// one past the last of them.
size_t drawStill(Canvas& canvas, ClipStack& clips, std::span<const DrawOrder::Entry> entries,
                 size_t first) {
    const SceneObject& object = *still.object.get();
    const auto isHeld = [&](const DrawOrder::Entry& entry) {
        return entry.widget->isVisible() && object.contains(*entry.widget);
    };
    size_t end = first + 1;
    while (end < entries.size() && (isHeld(entries[end]) || !entries[end].widget->isVisible())) {
        ++end;
    }
    // Where a widget that it does not hold is drawn among its own, its quads are not one run.
    const bool isOneRun =
        std::none_of(entries.begin() + std::ptrdiff_t(end), entries.end(), isHeld);
    const bool isShown = isOneRun && still.part && canvas.canShow(*still.part);
    if (isShown) {
        canvas.addPart(*still.part);
    }
    // Drawn all the same, behind what stands in for it, so that its pictures stay claimed.
    canvas.setHidden(isShown);
    const Canvas::Mark mark = canvas.mark();
    for (size_t i = first; i < end; ++i) {
        if (entries[i].widget->isVisible()) {
            clips.enter(entries[i].panel);
            entries[i].widget->draw(canvas);
        }
    }
    canvas.setHidden(false);
    if (!isShown) {
        still.part = isOneRun && !canvas.leftOutSince(mark) ? std::optional(canvas.partSince(mark))
                                                            : std::nullopt;
    }
    return end;
}

/// Draws the part of the stage that `widget` holds, whose first entry is `first`, from its
/// picture; gives one past its last entry, or nothing where it is drawn in layers this frame.
std::optional<size_t> drawSliding(Canvas& canvas, const Rect& area, SlidingPicture& sliding,
                                  std::span<const DrawOrder::Entry> entries, size_t first) {
    const Widget& widget = *sliding.widget();
    // A clip around it would cut the picture's edges a second time.
    if (clipperFrom(entries[first].panel)) {
        return std::nullopt;
    }
    const auto part = partOf(entries, first, widget);
    const auto drawPart = [](Canvas& into, const Rect& partArea, const SceneObject* only) {
        drawArea(into, partArea, only);
    };
    if (!part || !sliding.draw(canvas, area, part->second, drawPart)) {
        return std::nullopt;
    }
    return part->first;
}

/// Draws the world rectangle `area` over the whole canvas; with `only`, just that part of the tree.
/// What comes before `cover` is drawn hidden.
void drawArea(Canvas& canvas, const Rect& area, const SceneObject* only, const SceneObject* cover) {
    const Vec2 scale = canvas.pixelSize() / area.size();
    canvas.setView(Affine::from(-area.min * scale, 0, scale));
    ClipStack clips(canvas);
    canvas.setHidden(cover != nullptr);
    const std::span<const DrawOrder::Entry> entries = DrawOrder::current();
    const SlidingPicture* inLayers = nullptr;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& [widget, panel] = entries[i];
        if (!widget->isVisible() || (only && !only->contains(*widget))) {
            continue;
        }
        if (cover && cover->contains(*widget)) {
            canvas.setHidden(false);
            cover = nullptr;
        }
        if (!only && !cover && still.object.get() && still.object.get()->contains(*widget)) {
            i = drawStill(canvas, clips, entries, i) - 1;
            continue;
        }
        clips.enter(panel);
        SlidingPicture* sliding = only || cover ? nullptr : slidingPictureOf(*widget);
        if (sliding && sliding != inLayers) {
            if (const std::optional<size_t> end = drawSliding(canvas, area, *sliding, entries, i)) {
                i = *end - 1;
                continue;
            }
            inLayers = sliding;
        }
        widget->draw(canvas);
    }
    canvas.setHidden(false);
}

bool isUnclipped(const Panel* panel, Vec2 point) {
    return !panel || (panel->shows(point) && isUnclipped(panel->panel(), point));
}

Rect visibleRect(const DrawOrder::Entry& entry) {
    return clippedRect(entry).intersected(UiRoot::screenRect());
}

/// Tells a control from a widget that is touchable only to shield what lies behind it.
bool answersTouches(Widget& widget) {
    return !widget.clicked.isEmpty() || !widget.pressed.isEmpty() || !widget.released.isEmpty() ||
           widget.component<Button>() || widget.component<TextField>();
}

void deliverKey(const InputEvent& event, TextField& field) {
    if (event.type == InputEvent::Type::Text) {
        field.type(event.text);
    } else if (event.type == InputEvent::Type::Backspace) {
        field.eraseLast();
    } else if (event.type == InputEvent::Type::Enter) {
        field.submit();
    }
}

void deliver(const InputEvent& event) {
    const Vec2 position = UiRoot::toWorld(event.position);
    switch (event.type) {
    case InputEvent::Type::Press:
        return router.press(position);
    case InputEvent::Type::Move:
        return router.move(position);
    case InputEvent::Type::Release:
        return router.release(position);
    case InputEvent::Type::Cancel:
        return router.cancel();
    case InputEvent::Type::Wheel:
        return router.wheel(position, event.wheel);
    default:
        if (TextField* field = TextField::focused()) {
            deliverKey(event, *field);
        }
    }
}

} // namespace

namespace UiRoot {

void setMaxSafeAspect(float ratio) {
    maxSafeAspect = ratio;
}

float pixelsPerUnit() {
    const Vec2 screen = Screen::size();
    const float margin = std::max(0.0f, std::floor((screen.x - maxSafeAspect * screen.y) / 2));
    return std::max(screen.x - 2 * margin, 1.0f) / REFERENCE_SIZE.x;
}

Vec2 size() {
    return Screen::size() / pixelsPerUnit();
}

Rect screenRect() {
    return Rect::around({}, size());
}

Rect safeRect() {
    return Rect::around({}, {REFERENCE_SIZE.x, size().y});
}

Rect columnRect() {
    const Vec2 screen = size();
    const float width = std::min(std::max(screen.y * 9 / 16, REFERENCE_SIZE.x), screen.x);
    return Rect::around({}, {width, screen.y});
}

Vec2 toWorld(Vec2 pixels) {
    return (pixels - Screen::size() / 2) / pixelsPerUnit();
}

Vec2 toPixels(Vec2 world) {
    return world * pixelsPerUnit() + Screen::size() / 2;
}

void layOut() {
    const double start = threadMilliseconds();
    const std::int64_t objectsBefore = SceneObject::laidOutCount();
    // Whatever is anchored to the screen, and every camera, follows its size.
    const std::pair screen{Screen::size(), pixelsPerUnit()};
    if (screen != std::exchange(laidOutScreen, screen)) {
        for (const Ref<SceneObject>& root : Stage::roots()) {
            root->noteLayoutChange();
        }
    }
    Widget::noteWidgetFollowers();
    for (const Ref<SceneObject>& root : Stage::roots()) {
        if (root->isActive()) {
            root->layOutChanges();
        }
    }
    ++cost.passes;
    cost.objects += SceneObject::laidOutCount() - objectsBefore;
    cost.cpuMs += threadMilliseconds() - start;
}

LayoutCost layoutCost() {
    return cost;
}

void draw(Canvas& canvas) {
    std::erase_if(slidingPictures, [](const std::unique_ptr<SlidingPicture>& sliding) {
        return !sliding->widget();
    });
    const auto& [object, frame] = cover;
    drawArea(canvas, screenRect(), nullptr,
             frame == MainLoop::frameCount() ? object.get() : nullptr);
}

void coverThisFrame(const SceneObject& object) {
    cover = {&object, MainLoop::frameCount()};
}

Picture capture(SceneObject& object, const Rect& area, Vec2 pixelSize) {
    object.layOut();
    Canvas canvas(Canvas::LatePictures::ShownAwaited);
    canvas.begin(pixelSize);
    drawArea(canvas, area, &object);
    return Renderer::drawToPicture(canvas);
}

void showStill(const SceneObject& object) {
    still = {&object, std::nullopt};
}

void endStill() {
    still = {};
}

void drawAsPicture(Widget& widget) {
    std::erase_if(slidingPictures, [&](const std::unique_ptr<SlidingPicture>& sliding) {
        return sliding->widget() == &widget;
    });
    slidingPictures.push_back(std::make_unique<SlidingPicture>(widget));
}

void captureBackKey(const Object* owner, Callback<void()> onBack) {
    backKeyCaptured.add(owner, std::move(onBack));
}

void handleInput(const InputEvent& event) {
    if (event.type == InputEvent::Type::Back && !backKeyCaptured.isEmpty()) {
        Log::guard([] { backKeyCaptured.emit(); });
        return;
    }
    if (!inputIgnored) {
        Log::guard([&] { deliver(event); });
    }
    Log::guard([&] { inputReceived().emit(event); });
}

Event<const InputEvent&>& inputReceived() {
    static Event<const InputEvent&> event;
    return event;
}

void setInputIgnored(bool ignored) {
    inputIgnored = ignored;
    if (ignored) {
        router.cancel();
    }
}

bool isInputIgnored() {
    return inputIgnored;
}

Widget* widgetAt(Vec2 point) {
    const std::vector<DrawOrder::Entry>& entries = DrawOrder::current();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        Widget& widget = *entry->widget;
        if (widget.acceptsInput() && widget.isVisible() && widget.containsWorldPoint(point) &&
            isUnclipped(entry->panel, point)) {
            return &widget;
        }
    }
    return nullptr;
}

Widget* pressedWidget() {
    return router.pressedWidget();
}

bool isPointerDown() {
    return router.isDown();
}

Vec2 pointerPosition() {
    return router.position();
}

std::vector<VisibleWidget> visibleWidgets() {
    std::vector<VisibleWidget> visible;
    for (const DrawOrder::Entry& entry : DrawOrder::current()) {
        Widget& widget = *entry.widget;
        const Rect rect = visibleRect(entry);
        std::string text = widget.visibleText();
        const bool isOfInterest = !widget.name().empty() || !text.empty() || widget.isTouchable();
        if (!isOfInterest || !widget.isVisible() || rect.isEmpty()) {
            continue;
        }
        Widget* hit = widgetAt(rect.center());
        const bool tappable = hit && hit->contains(widget) && answersTouches(*hit);
        visible.push_back({&widget, widget.path(), std::move(text), rect, tappable});
    }
    return visible;
}

} // namespace UiRoot
