#pragma once

#include "platform/render/atlas_textures.h"
#include "platform/render/canvas.h"
#include "platform/render/gl_context.h"
#include "platform/render/shaders.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

/// How canvases are drawn in the current context, shared by the renderer's own files alone.
namespace GlPipeline {

/// A fence in the work sent to the library, held by a handle of our own: the library's type is
/// named only where its header is included.
struct Fence;

unsigned makeProgram(std::initializer_list<const char*> vertexSources,
                     std::initializer_list<const char*> fragmentSources);
/// Whether a program may choose, quad by quad, which of its samplers to read.
bool choosesSamplerByQuad();
/// How many quads, from the first, both canvases draw alike in the same draw calls.
uint32_t quadsAlike(const Canvas& one, const Canvas& other);
/// Whether something is blurred before that quad.
bool blursBefore(const Canvas& canvas, uint32_t quad);
/// Whether the quad is a picture in its own colours, or darker, for the program for plain pictures.
bool isPlain(const Canvas::Vertex* quad);
/// The pixels that the quad's corners span.
Rect quadBounds(const Canvas::Vertex* corner);
/// The pixels of `area` that the quads from `first` up to `end` span, each counted by itself.
float pixelsOf(std::span<const Canvas::Vertex> vertices, uint32_t first, uint32_t end,
               const Rect& area);
/// Copies each area one to one from the framebuffer bound for reading to the one bound for drawing.
void blitAreas(std::span<const Rect> areas);

/// The program for what a canvas holds, with its clip or without: for plain pictures alone, for
/// greys and brightened pictures too, for fills or for distance fields, these from one page or
/// from every shared page, bound from `PAGE_UNIT` on.
struct CanvasProgram {
    static constexpr int PAGE_UNIT = 2;

    CanvasProgram(bool clips, bool plain, bool fill = false, bool field = false,
                  bool readsPages = false);
    CanvasProgram(const CanvasProgram&) = delete;
    CanvasProgram& operator=(const CanvasProgram&) = delete;
    ~CanvasProgram();

    int uniform(const char* name) const;

    unsigned program;
    int screenSize = uniform("screenSize");
    int clipBox = uniform("clipBox");
    int clipSoftness = uniform("clipSoftness");
    int hole = uniform("hole");
    int holeSoftness = uniform("holeSoftness");
    bool readsPages = false;
};

/// A surface of the window's size, to draw into and copy from.
struct FrameTarget {
    /// Whether it had to be made anew for that size, and so holds nothing yet.
    bool keepOfSize(Vec2 wanted);
    void release();

    /// Whether a program reads it as a texture, where otherwise only blits read it.
    bool isSampled = false;
    unsigned pixels = 0;
    unsigned framebuffer = 0;
    /// Nothing while it holds no storage.
    Vec2 size;
};

/// The programs, buffers and textures that draw canvases in the current context.
class Pipeline {
public:
    Pipeline();
    ~Pipeline();

    /// How a frame comes by what lies under its first quads (see `under_`).
    enum class Under {
        /// It is kept already.
        Kept,
        /// It is drawn first.
        Drawn,
        /// The framebuffer holds it, as the last frame, which this one only adds to.
        InFramebuffer,
    };
    /// Draws what lies inside `areas` anew, and leaves the rest of the framebuffer as it was. With
    /// `underQuads`, the first that many quads are what lies under.
    void draw(const Canvas& canvas, Color background, unsigned framebuffer,
              std::span<const Rect> areas, uint32_t underQuads = 0, Under under = Under::Kept);
    /// Draws into the window's kept frame and shows it, and marks it as the work under way.
    void drawOneFrameAhead(const Canvas& canvas, std::span<const Rect> areas, Color background,
                           bool copiesOnlyAreas);
    /// Draws into the window's back buffer, over the frame that it holds, or whole where it holds
    /// none of that size; tells whether it drew whole.
    bool drawIntoBackBuffer(const Canvas& canvas, std::span<const Rect> areas, Color background);
    /// Whether the window's back buffer holds the last frame drawn into it.
    bool holdsFrameInBackBuffer() const { return backBufferFrame_ != Vec2(); }
    /// Marks what has been sent so far as the work under way, which the next drawing waits for.
    void markWorkUnderWay();
    /// Where the canvas ends in a picture laid over the whole of it, as a loading screen over the
    /// scene that it hides: that picture's quad, or 0.
    uint32_t coverOf(const Canvas& canvas) const;
    /// Draws a canvas that ends in such a picture whole into the back buffer, as
    /// `drawIntoBackBuffer` draws it.
    void drawCoveredWhole(const Canvas& canvas, Color background);
    Image readKeptFrame();
    AtlasTextures& textures() { return textures_; }

private:
    /// A software renderer makes a program's machine code the first time that it draws with it
    /// into a kind of target, which costs a frame's time or more: the programs are made so by a
    /// draw of nothing into the window and into a surface off screen.
    void makeReady(std::initializer_list<const CanvasProgram*> programs);
    void sendGeometry(const Canvas& canvas);
    /// Draws the quads from `fromQuad` up to `toQuad`, with the blurs that come before them.
    void drawBatches(const Canvas& canvas, const Rect& area, std::span<const Rect> bounds,
                     uint32_t fromQuad = 0, uint32_t toQuad = UINT32_MAX);
    /// How many of the canvas's first quads the frame under it holds, or is to hold, and how it
    /// comes by them; notes the canvas as the last.
    uint32_t quadsUnder(const Canvas& canvas, bool isKeptWhole, Under& under);
    void releaseUnder();
    /// Copies the whole of what the framebuffer holds into the target, made anew where it is not
    /// of that size.
    void copyFrame(unsigned framebuffer, FrameTarget& target, Vec2 size);
    /// How many of the canvas's first quads the still frame holds: none where it holds another's.
    uint32_t quadsStill(const Canvas& canvas) const;
    /// Notes, for the window's frame about to be drawn, how it comes by what shows still.
    void planStill(const Canvas& canvas);
    /// Takes what the framebuffer holds, drawn up to the canvas's still quads, as the still frame.
    void keepStill(const Canvas& canvas, unsigned framebuffer);
    void releaseStill();
    struct Run;
    /// The program that clips, where the scissor is not enough, or the one that does not; the
    /// program for plain pictures where the quads are no more, for fills where they are that, and
    /// for text.
    void useClip(const Canvas::Clip& clip, bool clips, const Run& run);
    /// Cuts each batch's quads into runs of plain pictures, of text and of the rest.
    void findRuns(const Canvas& canvas);
    /// Cuts the runs of the shared pages further, into those that are drawn no smaller than their
    /// largest level samples and the rest.
    void findLevelZeroRuns(const Canvas& canvas);
    /// The pixels that each run touches, in `runs_` and in `levelRuns_`.
    void measureRuns(const Canvas& canvas);
    /// Whether an area is worth drawing in the runs cut by levels, from that quad on.
    bool splitsByLevel(const Canvas& canvas, const Rect& area, uint32_t fromQuad) const;
    /// Reads the textures through a sampler of their largest level alone, or through their own.
    void readLevelZeroOnly(bool isLevelZeroOnly);
    void makeLevelZeroSampler();
    /// Has text read from every shared page at once read the largest level alone, for good.
    void bindLevelZeroForPages();
    /// Binds what the run reads: its page of the batch's texture, or every shared page, each on
    /// its unit from `CanvasProgram::PAGE_UNIT` on, those not begun as the first.
    void bindRun(const Canvas::Batch& batch, const Run& run);
    void use(const CanvasProgram& program);
    void blur(Vec2 pixelSize, float radius);
    /// Copies what lies under the frame's first quads, from that frame, into the scissor's box.
    void copyUnder(const FrameTarget& from);
    /// The same, with a fill over the whole frame laid over the copy, as drawing the fill over it
    /// would.
    void copyUnderFilled(Color fill);
    /// Waits until the work under way has been drawn: so that a renderer that draws in threads of
    /// its own holds one frame's commands at a time, not as many as the game can send while the
    /// threads are busy.
    void awaitWorkUnderWay();
    /// Notes that the drawing reads that texture. Were the work sent since the last wait to read
    /// more textures with it than a software renderer takes in one go, first waits until that
    /// work has been drawn.
    void noteRead(unsigned texture, size_t bytes);
    /// Waits until what has been sent so far is drawn, before the drawing goes on into another
    /// target. A software renderer takes up the work sent for each target, while that for the
    /// last is still being drawn, as a lot of its own, and a lot lets go of the textures that it
    /// read, deleted or not, only once it is taken up again: the lots that only the rare frames
    /// that draw into several targets took up held what they read for seconds or minutes, the
    /// shared pages and pictures of the scenes before among them.
    void finishTarget();
    void releaseFrameCopy();
    /// Draws into the back buffer a canvas that ends in a picture over the whole of it (see
    /// `beneath_`): anew where what lies under it changed, and the picture over that. Gives nothing
    /// where the canvas has no such picture, or else whether it drew everything.
    std::optional<bool> drawUnderCover(const Canvas& canvas, std::span<const Rect> areas,
                                       Color background, bool isHeld);
    /// Lays the picture over the whole frame at the canvas's quad `cover` over `beneath_`, in the
    /// areas, and draws the quads that follow it.
    void drawCover(const Canvas& canvas, uint32_t cover, std::span<const Rect> areas);
    /// Makes ready to draw the whole canvas's quads into the window, in scissored areas.
    void beginOverBeneath(const Canvas& canvas);
    /// The canvas's uppermost translucent fill over the whole of it below that quad, as a pop-up's
    /// dim: its quad, or 0.
    uint32_t dimBelow(const Canvas& canvas, uint32_t quad) const;
    /// Draws into the back buffer a canvas with such a dim (see `beneath_`), as `drawUnderCover`
    /// does: gives nothing where the canvas has none, or where what lies under it is not kept, nor
    /// held by the window as the last frame, or changes whole under each.
    std::optional<bool> drawUnderDim(const Canvas& canvas, std::span<const Rect> areas,
                                     Color background, bool isHeld);
    /// Draws the canvas from its quad `dim` on in the areas, each over a copy of `beneath_`, or
    /// over the window where it holds that already.
    void drawDim(const Canvas& canvas, uint32_t dim, std::span<const Rect> areas,
                 bool copiesBeneath);
    /// Notes `beneathNow_` for what lies under its animations, and gives how many of its quads the
    /// frame kept for that holds: none where it would have to be drawn first.
    uint32_t underKeptBeneath();
    /// Copies into `beneath_` what the window holds, whole or in the boxes of `beneathChanges_`.
    void keepBeneath(bool isWhole, Vec2 size);
    /// Takes what lies under the cover or the dim now as that of the last frame drawn.
    void endCoveredFrame(Vec2 size, uint32_t generation);
    void releaseBeneath();

    /// For a software renderer, a fragment that the program clips costs a third more than one
    /// that the scissor clips, and most draw calls need no more than the scissor.
    CanvasProgram clipping_{true, false};
    CanvasProgram unclipped_{false, false};
    /// Pictures are most of what is drawn, text and greys little of it.
    CanvasProgram plainClipping_{true, true};
    CanvasProgram plainUnclipped_{false, true};
    /// A dim is a large quad of the white picture, whose pixels need no picture read. They are
    /// first drawn by a pop-up's, and made ready as the game starts.
    CanvasProgram fillClipping_{true, true, true};
    CanvasProgram fillUnclipped_{false, true, true};
    /// Where the programs can, a text's letters are read from whichever shared page each lies on,
    /// so that a text is drawn in one call where the pages of its letters took turns every few
    /// letters, each turn a change of state that a software renderer keeps a block of memory for.
    bool readsPagesAtOnce_ = choosesSamplerByQuad();
    /// Text, drawn from distance fields.
    CanvasProgram fieldClipping_{true, false, false, true, readsPagesAtOnce_};
    CanvasProgram fieldUnclipped_{false, false, false, true, readsPagesAtOnce_};
    const CanvasProgram* inUse_ = nullptr;
    unsigned blurProgram_ = makeProgram({Shaders::WHOLE_SCREEN_VERTEX}, {Shaders::BLUR_FRAGMENT});
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    /// What a blur reads: the frame so far, with its mip levels. It is as large as the window and
    /// wanted only while a pop-up blurs what lies behind it, so it is given back after. Its storage
    /// is made once for its size and written over by each frame that blurs: were it made anew each
    /// time, the renderer would hold the old ones until the frames that read them were drawn,
    /// three windows' worth on a large screen.
    unsigned frameCopy_ = 0;
    /// Nothing while it holds no storage.
    Vec2 frameCopySize_;
    size_t indexedQuads_ = 0;
    Fence* workUnderWay_ = nullptr;
    /// The textures read since the work sent was last drawn. A software renderer cuts the work
    /// of a frame that reads more than 64 MB of textures in parts, and takes on the next part
    /// while the last is still being drawn. It keeps each part, with the textures that it read,
    /// until it takes it up again, and it takes up a later one only while the first is busy: the
    /// large pictures of the map that a frame read in a later part stayed in memory after they
    /// were deleted, up to 40 MB on a large screen, until some frame was cut again, minutes
    /// after. Work that never reads more than that is never cut, and its one part lets go of
    /// what it read as the next begins.
    std::vector<unsigned> texturesRead_;
    size_t bytesRead_ = 0;
    /// What the window shows, drawn off screen and copied to it at each present: the window's own
    /// back buffer holds nothing reliable after a swap, so a present that draws only what changed
    /// draws here.
    FrameTarget kept_;
    /// The size of the frame that the window's back buffer holds while it is drawn into directly;
    /// nothing once a frame goes through `kept_`, as a swap leaves the back buffer undefined.
    Vec2 backBufferFrame_;
    std::vector<Rect> batchBounds_;
    std::vector<Rect> disjointAreas_;
    /// What stays the same under what a frame changes: the window's frame drawn only up to the
    /// first quad that changed, while the frames after begin with the same quads. An animation
    /// over a scene, as a hero's breath or a pop-up's dim, then draws only what lies above that
    /// quad, over a copy of the rest. It is as large as the window, and given back as soon as a
    /// frame begins otherwise.
    Canvas under_;
    uint32_t underQuads_ = 0;
    uint32_t underGeneration_ = 0;
    /// Copied into each box by a program that reads it, not by a blit: a software renderer draws
    /// all that it was sent before a blit and again after it, and wakes every one of its threads
    /// for each, where the boxes of a frame drawn by programs alone are drawn all at once.
    FrameTarget underFrame_{.isSampled = true};
    unsigned copyUnderProgram_ =
        makeProgram({Shaders::WHOLE_SCREEN_VERTEX}, {Shaders::COPY_FRAGMENT});
    /// What a part of the scene that shows still lies on, with it (`Canvas::stillQuads`): the
    /// window's frame drawn up to its end, taken as a frame draws that far whole, and copied in
    /// place of drawing it for as long as the frames begin with the same quads, where nothing kept
    /// lies higher. So the map under a pop-up is drawn once as it comes to show still, and a frame
    /// that must draw everything else anew copies it.
    FrameTarget still_{.isSampled = true};
    Canvas stillCanvas_;
    uint32_t stillQuads_ = 0;
    uint32_t stillGeneration_ = 0;
    /// For the window's frame about to be drawn: the first quads that the still frame holds of it,
    /// and where it is to be taken instead, or nothing.
    uint32_t stillUnder_ = 0;
    uint32_t keepsStillAt_ = 0;
    /// The last canvas drawn into the window, and the first of its quads that differed from the
    /// one before.
    Canvas last_;
    uint32_t lastGeneration_ = 0;
    uint32_t lastChangedFrom_ = 0;
    /// Of each batch in turn, its quads in runs that are plain pictures or not.
    struct Run {
        uint32_t firstQuad = 0;
        uint32_t quadCount = 0;
        bool isPlain = false;
        /// Whether its pictures are never shrunk so far that they sample smaller levels than
        /// the largest.
        bool readsLevelZeroOnly = false;
        /// Whether its quads read the white picture alone, and are drawn without reading it.
        bool isFill = false;
        /// Whether its quads are distance fields.
        bool isField = false;
        /// The page of the batch's texture that it reads.
        int page = 0;
        /// Whether its program reads every shared page, bound at once.
        bool readsEveryPage = false;
    };
    std::vector<Run> runs_;
    /// Where each batch's runs begin in `runs_`, and one past the last.
    std::vector<size_t> firstRuns_;
    /// The runs as the shared pages' levels cut them as well, made anew each frame.
    std::vector<Run> levelRuns_;
    std::vector<size_t> levelFirstRuns_;
    /// The pixels that each of those runs touches: a draw call of quads that all miss the
    /// scissor's box costs a software renderer as much as any other after a change of state.
    std::vector<Rect> runBounds_;
    std::vector<Rect> levelRunBounds_;
    /// Reads the largest level alone. A software renderer works out each pixel's level wherever
    /// the texture has smaller ones, though the draw never reaches them: read without them, such a
    /// pixel costs about a quarter less and comes out the same.
    unsigned levelZeroSampler_ = 0;
    bool isLevelZeroBound_ = false;
    /// What lies under a picture over the whole frame, as a loading screen fading in over the scene
    /// that it is to hide or out over the next: the window's frame drawn up to that picture, kept
    /// from frame to frame, and redrawn only where it changes, while the picture is laid over it in
    /// one pass. Without it each frame of the fade would draw the whole scene under the picture,
    /// or all of it above its first animation over a copy of the rest, and the picture over that.
    /// A pop-up's dim is laid over it alike as it fades in or out, and the pop-up drawn over that:
    /// the board under a dim holds nearly three windows of pixels above its first animation.
    FrameTarget beneath_{.isSampled = true};
    Canvas beneathCanvas_;
    Canvas beneathNow_;
    uint32_t beneathGeneration_ = 0;
    std::vector<Rect> beneathChanges_;
    /// Whether the back buffer holds a frame drawn over `beneath_`: the last canvas noted for what
    /// lies under (`last_`) is then only the part under the picture.
    bool isBackBufferCovered_ = false;
    unsigned coverProgram_ =
        makeProgram({"#version 300 es\n", Shaders::CANVAS_VERTEX}, {Shaders::COVER_FRAGMENT});
    AtlasTextures textures_;
};

/// Declared in the order in which they are made.
struct Graphics {
    std::unique_ptr<GlContext> ownContext;
    std::unique_ptr<Pipeline> pipeline;
};

Graphics& graphics();
/// The pipeline of the current context, made on first use; without a window, with a context of
/// its own.
Pipeline& pipeline();

} // namespace GlPipeline
