#pragma once

#include "platform/base/geometry.h"
#include "platform/base/weak.h"
#include "platform/render/canvas.h"
#include "platform/render/picture.h"

#include <cmath>
#include <vector>

class SceneObject;
class Widget;

/// A widget that slides with what lies on it, as a pop-up's card coming in, drawn from one picture
/// of them: a software renderer would otherwise draw each of their layers anew over the whole card
/// in every frame of the slide. The picture is drawn a part at a time, as it comes into sight, and
/// again only where the widgets come to show something else, as a picture that arrives late or a
/// sparkle on the card. It moves by whole pixels, so that its pixels fall on the window's, and
/// where the widget comes to rest between them, it is drawn in layers from then on.
class SlidingPicture {
public:
    /// Draws the world rectangle `area` of the part of the stage that `only` holds over the whole
    /// canvas.
    using DrawPart = void (*)(Canvas& canvas, const Rect& area, const SceneObject* only);

    /// From where the widget stands now, as where it is to come to rest.
    explicit SlidingPicture(Widget& widget);

    const Widget* widget() const { return widget_.get(); }

    /// Draws the widget and what lies on it into a frame whose view shows the world rectangle
    /// `screen`, as the picture; false where they are to be drawn in layers this frame. `widgets`
    /// bounds the rectangles of those of them that are visible.
    bool draw(Canvas& frame, const Rect& screen, const Rect& widgets, DrawPart drawPart);

private:
    /// Finds the picture's place and size in the first frame that it is drawn in; false where it
    /// cannot stand in for the widgets.
    bool begin(const Canvas& frame, const Rect& screen, const Rect& widgets, DrawPart drawPart);

    Weak<Widget> widget_;
    bool isRefused_ = false;
    /// The window's pixels to a world unit, when it began.
    Vec2 scale_;
    /// Where the widget stood when it was given the picture, and the world rectangle that the
    /// picture shows with it there, whose corners fall on the window's pixels.
    Vec2 startedAt_;
    Rect area_;
    Vec2 pixelSize_;
    Canvas now_{Canvas::LatePictures::LeftOut};
    Canvas before_{Canvas::LatePictures::LeftOut};
    Picture picture_;
    /// The picture's pixels that hold what the widgets show.
    Rect drawn_;
    /// The whole pixels that it was last moved by in the frame, if the last frame showed it.
    Vec2 shownShift_;
    bool wasShown_ = false;
    int marks_ = 0;
    /// How far it had moved in the last frame.
    Vec2 restsAt_{INFINITY, INFINITY};
    std::vector<Rect> redrawn_;
};
