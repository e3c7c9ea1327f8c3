#pragma once

#include "platform/base/event.h"
#include "platform/base/geometry.h"
#include "platform/base/object.h"

#include <cstdint>
#include <string>
#include <vector>

class Canvas;
class Picture;
class SceneObject;
class Widget;
struct InputEvent;

/// The screen as widgets see it: its size in world units, what is drawn on it and what is touched.
namespace UiRoot {

inline constexpr Vec2 REFERENCE_SIZE{1080, 1920};

/// Narrows the safe area to at most that width over height; 1080 / 1920 at first.
void setMaxSafeAspect(float ratio);
/// The whole screen in world units. Its centre is the origin.
Vec2 size();
Rect screenRect();
/// The middle of the screen, 1080 units wide and as high as the screen.
Rect safeRect();
/// The middle of the screen as wide as a 9:16 window of its height shows, and never narrower than
/// the safe area: where the interface may reach, so that a wide window keeps it together.
Rect columnRect();
float pixelsPerUnit();
/// Pixels count from the screen's bottom left corner.
Vec2 toWorld(Vec2 pixels);
Vec2 toPixels(Vec2 world);

/// Brings all anchors and tables up to date; once a frame, after the late updates. Only what
/// changed since the last time is laid out again.
void layOut();
/// What the frames' passes of `layOut` have cost since the process began.
struct LayoutCost {
    std::int64_t passes = 0;
    /// Objects laid out.
    std::int64_t objects = 0;
    /// Of the main thread.
    double cpuMs = 0;
};
LayoutCost layoutCost();
/// Draws the stage into a canvas that has begun.
void draw(Canvas& canvas);
/// For the drawings of the stage until the frame ends: what comes before `cover` in the order of
/// drawing lies behind it, and is drawn hidden (`Canvas::setHidden`). The cover is opaque and fills
/// the screen, as a loading screen does.
void coverThisFrame(const SceneObject& object);
/// Draws what lies on and below `object`, within a world rectangle, into a picture that stays on
/// the graphics card. It waits for the late pictures that it shows, not for those of a pop-up that
/// is sliding in meanwhile.
Picture capture(SceneObject& object, const Rect& area, Vec2 pixelSize);
/// From the next drawing of the stage on, `object` and what lies on it show still, as that drawing
/// showed them: its quads are added again in each frame after in place of their own, for as long
/// as their pictures hold, while they go on living and keep their pictures claimed. For a large
/// part of the scene that something in front keeps from being watched, as the map under a pop-up:
/// the frames after then find it as the last frame drew it, and draw nothing of it anew.
void showStill(const SceneObject& object);
/// Draws what was shown still as it is again.
void endStill();
/// From now on, `widget` and what lies on it are drawn from a picture of them while it slides, and
/// where it comes to rest at the place where it stands now (see `SlidingPicture`), as a pop-up's
/// card coming in.
void drawAsPicture(Widget& widget);

/// Delivers a touch, the wheel or a key. `Move` without a press hovers.
void handleInput(const InputEvent& event);
/// Makes widgets deaf, as while the debug menu is open. A touch under way is cancelled.
void setInputIgnored(bool ignored);
bool isInputIgnored();
/// The topmost widget that takes a touch at a world point, or null.
Widget* widgetAt(Vec2 point);
/// The widget that holds the touch under way, or null.
Widget* pressedWidget();
/// For what reads the finger by itself, such as a world behind the widgets.
bool isPointerDown();
/// The world position of the last touch event.
Vec2 pointerPosition();
/// Every event, the back key among them, after the widgets had it or ignored it.
Event<const InputEvent&>& inputReceived();
/// Keeps the back key from the game for as long as the owner lasts: for a view of the system's own.
void captureBackKey(const Object* owner, Callback<void()> onBack);

/// A widget that can be seen.
struct VisibleWidget {
    Widget* widget = nullptr;
    std::string path;
    std::string text;
    /// The part that is neither clipped nor off the screen, in world units.
    Rect rect;
    /// A touch in the middle of `rect` reaches it, or the control that it is part of.
    bool tappable = false;
};
/// Back to front: those that have a name, show a text or take touches.
std::vector<VisibleWidget> visibleWidgets();

} // namespace UiRoot
