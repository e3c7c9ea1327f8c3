#pragma once

#include "platform/base/geometry.h"

#include <cstdint>
#include <span>
#include <vector>

struct AtlasPlace;
class Picture;
class Sprite;

/// How a picture is coloured.
struct Paint {
    Paint() = default;
    Paint(Color tint) : tint(tint) {}

    /// Multiplies the picture. Channels up to 4 brighten it.
    Color tint{1, 1, 1, 1};
    /// 0 draws the picture in greys.
    float saturation = 1;
    /// Adds light to what lies behind, in place of covering it.
    bool additive = false;
};

/// A corner of a free-form triangle. `uv` runs from (0, 0) at the picture's bottom left to (1, 1).
struct MeshVertex {
    Vec2 position;
    Vec2 uv;
    Color color{1, 1, 1, 1};
};

/// Collects what one frame shows, back to front, into as few draw calls as it can. It touches no
/// graphics API, and allocates nothing once it has grown to the size of a frame.
///
/// Y points up. Each shape is a box in the caller's own space plus the transform that takes it
/// into the world; the view takes the world to pixels, whose origin is the bottom left corner.
class Canvas {
public:
    struct Vertex {
        float x, y, u, v;
        /// Premultiplied, in units of 1 / `COLOR_ONE`.
        uint16_t color[4];
        uint8_t page;
        uint8_t saturation;
        /// For a distance field: the texels that its values span to each side; otherwise 0.
        uint8_t fieldSpread;
        /// For a distance field: the value at which the shape ends.
        uint8_t fieldEdge;
    };
    static constexpr float COLOR_ONE = 8192;

    /// What may be drawn, in pixels.
    struct Clip {
        Rect box;
        Vec2 softness;
        /// The box of an ellipse that stays empty.
        Rect hole;
        float holeSoftness = 0;

        bool operator==(const Clip&) const = default;
    };

    /// The page of a batch of text on the shared pages, whose quads each name their own.
    static constexpr int EVERY_PAGE = 255;

    /// A run of quads that share a texture, a page of it and a clip: one draw call. Text on the
    /// shared pages shares every page, so that a text whose letters lie on several is one run.
    struct Batch {
        int texture = 0;
        int page = 0;
        Clip clip;
        uint32_t firstQuad = 0;
        uint32_t quadCount = 0;
        /// In pixels. Above 0, what was drawn before is blurred first.
        float blurRadius = 0;

        bool operator==(const Batch&) const = default;
    };

    /// What drawing the canvas does with the pictures that are still on their way (see `Atlas`):
    /// a screenshot waits for every one, a capture of a part of the screen for those it shows, and
    /// a window's canvas leaves them out. A screenshot of a game that draws only for screenshots
    /// waits for every one too, and shows each sprite at the size that a window, drawing every
    /// frame, comes to within a few frames (see `Sprite::pictureFor`).
    enum class LatePictures { Awaited, ShownAwaited, LeftOut, Settled };

    explicit Canvas(LatePictures latePictures = LatePictures::Awaited)
        : latePictures_(latePictures) {}

    LatePictures latePictures() const { return latePictures_; }

    /// Forgets the last frame and starts one of that size in pixels.
    void begin(Vec2 pixelSize);
    Vec2 pixelSize() const { return pixelSize_; }

    /// The camera: from world units to pixels. The identity after `begin`.
    void setView(const Affine& worldToPixels) { view_ = worldToPixels; }
    const Affine& view() const { return view_; }

    /// Stretches the whole sprite over `box`. To mirror it, mirror the transform.
    void drawSprite(const Sprite& sprite, const Affine& transform, const Rect& box,
                    const Paint& paint = {});
    /// Stretches a part of the sprite, given in fractions from its bottom left, over `box`.
    void drawRegion(const Sprite& sprite, const Affine& transform, const Rect& box,
                    const Rect& region, const Paint& paint = {});
    /// Nine-slice: the borders keep their size times `borderScale`, or shrink to fit a small box.
    void drawSliced(const Sprite& sprite, const Affine& transform, const Rect& box,
                    const Paint& paint = {}, float borderScale = 1);
    /// The sector of the sprite that a hand sweeps from twelve o'clock in `amount` of a turn.
    void drawRadial(const Sprite& sprite, const Affine& transform, const Rect& box, float amount,
                    bool clockwise, const Paint& paint = {});
    /// Three vertices to a triangle.
    void drawTriangles(const Sprite& sprite, const Affine& transform,
                       std::span<const MeshVertex> vertices, const Paint& paint = {});
    void fill(const Affine& transform, const Rect& box, Color color);
    /// Draws a distance field that spans `spread` texels each way, grown by `dilation` texels.
    void drawDistanceField(const Picture& field, int spread, float dilation,
                           const Affine& transform, const Rect& box, Color color);
    void drawPicture(const Picture& picture, const Affine& transform, const Rect& box,
                     const Paint& paint = {});

    /// Until `popClip`, draws only inside `box`, fading out over `softness` within its edges.
    /// Clips nest. They stay upright: a turned box clips to its bounds.
    void pushClip(const Affine& transform, const Rect& box, Vec2 softness = {});
    /// Until `popClip`, draws only outside the ellipse that fills `box`, fading in over `softness`.
    void pushEllipseHole(const Affine& transform, const Rect& box, float softness = 0);
    void popClip();

    /// Blurs everything drawn so far by `radius` world units.
    void blurBehind(float radius);

    /// While set, what is drawn claims its pictures, so that the atlas sends them, but adds nothing
    /// to the frame: it lies behind a cover, and is to show whole the moment that the cover lifts.
    void setHidden(bool isHidden) { isHidden_ = isHidden; }

    /// Four to a quad.
    std::span<const Vertex> vertices() const { return {vertices_.data(), vertexCount_}; }
    std::span<const Batch> batches() const { return batches_; }

    /// Claims the picture's room, and tells whether drawing it now shows it: a window's canvas
    /// leaves out a late picture until it has arrived. For what must show whole or not at all.
    bool isShown(const Picture& picture);

    /// The last of the late pictures that drawing this canvas waits for; they arrive in the order
    /// of their claims.
    uint32_t awaitedLateNumber() const;

    /// Whether both hold the same quads in the same draw calls, and so show the same pixels.
    bool showsSameAs(const Canvas& other) const;
    /// The boxes, in whole pixels, outside which this canvas shows what `before` showed: none when
    /// nothing changed, the whole canvas when the change is spread wide, when either blurs what
    /// lies behind, or when the atlas has started over in between. Pictures that arrive late change
    /// no quad that showed before: a window's canvas leaves each out until it has arrived whole,
    /// and within one generation of the atlas no room is written twice.
    std::vector<Rect> changesFrom(const Canvas& before) const;
    /// The same, for a canvas drawn of what has moved since `before` (as the picture of a widget
    /// that slides), where corners less than `nearestApart` pixels apart are one: however wide the
    /// changes, leaving blurs and the atlas aside, and the whole canvas where they are too many.
    std::vector<Rect> changesFrom(const Canvas& before, float nearestApart) const;
    /// The whole canvas, as one box of `changesFrom`.
    Rect area() const { return {{0, 0}, pixelSize_}; }

    /// Where the quads drawn next begin.
    struct Mark {
        size_t batches = 0;
        uint32_t quads = 0;
        uint32_t leftOut = 0;
    };
    /// Quads taken out of one frame with their draw calls, to be added again to a later one.
    struct Part {
        std::vector<Vertex> vertices;
        /// Their first quads counted from the part's.
        std::vector<Batch> batches;
        Vec2 pixelSize;
        uint32_t atlasGeneration = 0;
    };
    Mark mark() const { return {batches_.size(), uint32_t(vertexCount_ / 4), leftOut_}; }
    /// Whether a late picture has been left out since the mark: what was drawn then lacks it.
    bool leftOutSince(const Mark& mark) const { return leftOut_ != mark.leftOut; }
    /// The quads drawn since the mark.
    Part partSince(const Mark& mark) const;
    /// Whether the part shows in this frame what it showed in its own: the frames are of one size
    /// and of one plan of the atlas, within which no room is written twice, and each of its
    /// textures alone is still kept. One drawn on the graphics card may be gone.
    bool canShow(const Part& part) const;
    /// Adds the part's quads, in their own clips, as if they were drawn now.
    void addPart(const Part& part);
    /// The frame's first quads up to the end of the last part added, which show still where the
    /// quads before it do too: 0 where none was added.
    uint32_t stillQuads() const { return stillQuads_; }
    /// Drops every quad from that one on, with the draw calls that hold only them: the frame as it
    /// stands under what it draws from there.
    void keepFirst(uint32_t quads);

private:
    /// For text, `isField`: its batch may span the shared pages.
    Vertex* addQuad(const AtlasPlace& place, bool isField = false);
    /// Moves the last quad into the batch before the last where it can be drawn there alike.
    void joinEarlierBatch();
    void addBox(const Picture& picture, const Affine& toPixels, const Rect& box, const Rect& region,
                Vertex look);
    /// Notes a late picture that this canvas awaits.
    bool isLeftOut(const AtlasPlace& place);

    LatePictures latePictures_;
    Vec2 pixelSize_;
    Affine view_;
    std::vector<Vertex> vertices_;
    size_t vertexCount_ = 0;
    std::vector<Batch> batches_;
    std::vector<Clip> clips_;
    bool clipChanged_ = true;
    uint32_t awaitedLateNumber_ = 0;
    /// Counts the late pictures left out of the frame.
    uint32_t leftOut_ = 0;
    uint32_t stillQuads_ = 0;
    /// The atlas's, as the canvas began: its places hold for as long as that lasts.
    uint32_t atlasGeneration_ = 0;
    bool isHidden_ = false;
};
