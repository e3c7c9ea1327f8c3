/*
 * Turns picture bytes into rows of 8-bit RGBA, through one of two readers behind the same
 * interface. Bytes with a PNG signature go first to a reader that holds the compressed file and
 * has libpng decode one row for each row asked for, multiplying colour by alpha as it goes. If its
 * opening step turns the file down, the bytes are taken back and decoded whole, and the second
 * reader copies rows out of that image. Both readers only move forward, so a row is handed out
 * once.
 */
#include "platform/render/decoded_rows.h"

#include "platform/render/image.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <optional>
#include <utility>

namespace {

/// libpng reports a fault by jumping out of itself; nothing here that has a destructor lies between
/// a `setjmp` and the call that may jump to it.
class PngRows final : public PictureRows {
public:
    explicit PngRows(std::string bytes) : bytes_(std::move(bytes)) {}
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;
    // Also runs after a failed open, when either pointer may still be null; libpng accepts that.
    ~PngRows() override { png_destroy_read_struct(&png_, &info_, nullptr); }

    /// Reads the header and sets the reader to give 8-bit RGBA; false if it cannot.
    bool open() {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
        if (!info_) {
            return false;
        }
        // libpng keeps this pointer for its read callback, so the object must stay at one address
        // from here on.
        png_set_read_fn(png_, this, readBytes);
        // A fault in any libpng call below lands here a second time, and the file is turned down.
        if (setjmp(png_jmpbuf(png_))) {
            return false;
        }
        png_read_info(png_, info_);
        const png_byte depth = png_get_bit_depth(png_, info_);
        const png_byte type = png_get_color_type(png_, info_);
        width_ = png_get_image_width(png_, info_);
        height_ = png_get_image_height(png_, info_);
        if (width_ == 0 || height_ == 0 || width_ > Image::MAX_SIDE || height_ > Image::MAX_SIDE ||
            depth > 8 || png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE ||
            hasColourSpaceOfItsOwn()) {
            return false;
        }
        if (type == PNG_COLOR_TYPE_PALETTE) {
            png_set_palette_to_rgb(png_);
        }
        if (type == PNG_COLOR_TYPE_GRAY && depth < 8) {
            png_set_expand_gray_1_2_4_to_8(png_);
        }
        const bool hasTransparency = png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
        if (hasTransparency) {
            png_set_tRNS_to_alpha(png_);
        }
        if ((type & PNG_COLOR_MASK_COLOR) == 0) {
            png_set_gray_to_rgb(png_);
        }
        // Opaque alpha is added only where neither the colour type nor a tRNS chunk supplies it,
        // so each pixel ends with four channels.
        if ((type & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
            png_set_filler(png_, 0xFF, PNG_FILLER_AFTER);
        }
        // Puts the conversions above into effect; only then does the row size count them, as 400
        // bytes for a width of 100.
        png_read_update_info(png_, info_);
        return png_get_rowbytes(png_, info_) == size_t(width_) * Image::CHANNELS;
    }

    /// For a file that `open` turned down.
    std::string giveBackBytes() { return std::move(bytes_); }

    int width() const override { return int(width_); }
    int height() const override { return int(height_); }

    bool read(int rows, uint8_t* into) override {
        const size_t rowBytes = size_t(width_) * Image::CHANNELS;
        for (int i = 0; i < rows; ++i, into += rowBytes) {
            // A failure is final: libpng is not called again after a jump out of a row. Rows
            // decoded before it stay in the buffer.
            if (isBroken_ || rowsRead_ == height_ || !readRow(into)) {
                isBroken_ = true;
                return false;
            }
            ++rowsRead_;
            for (size_t x = 0; x < rowBytes; x += Image::CHANNELS) {
                uint8_t* pixel = into + x;
                for (int channel = 0; channel < 3; ++channel) {
                    // Rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. Alpha
                    // 255 leaves a colour as it was, and alpha 0 makes it 0.
                    pixel[channel] = uint8_t((pixel[channel] * pixel[3] + 127) / 255);
                }
            }
        }
        return true;
    }

private:
    /// A file that says it is sRGB may give the gamma and primaries of sRGB too; one that gives
    /// others would have its colours converted by a whole decode.
    bool hasColourSpaceOfItsOwn() const {
        return png_get_valid(png_, info_, PNG_INFO_iCCP) ||
               (!png_get_valid(png_, info_, PNG_INFO_sRGB) &&
                png_get_valid(png_, info_, PNG_INFO_gAMA | PNG_INFO_cHRM));
    }

    bool readRow(uint8_t* row) {
        // Set anew for each row, since the jump point made while opening died when that function
        // returned.
        if (setjmp(png_jmpbuf(png_))) {
            return false;
        }
        png_read_row(png_, row, nullptr);
        return true;
    }

    static void readBytes(png_structp png, png_bytep into, size_t count) {
        auto& self = *static_cast<PngRows*>(png_get_io_ptr(png));
        // The read position never passes the end, so the subtraction cannot wrap, as adding to a
        // large count might.
        if (count > self.bytes_.size() - self.readFrom_) {
            png_error(png, "the file ends early");
        }
        std::memcpy(into, self.bytes_.data() + self.readFrom_, count);
        self.readFrom_ += count;
    }
    // libpng requires that its error handler never return.
    static void fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void ignore(png_structp, png_const_charp) {}

    std::string bytes_;
    size_t readFrom_ = 0;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    png_uint_32 width_ = 0;
    png_uint_32 height_ = 0;
    png_uint_32 rowsRead_ = 0;
    bool isBroken_ = false;
};

/// What was decoded whole.
class ImageRows final : public PictureRows {
public:
    explicit ImageRows(Image image) : image_(std::move(image)) {}

    int width() const override { return image_.width; }
    int height() const override { return image_.height; }

    bool read(int rows, uint8_t* into) override {
        // Asking for too many rows copies none and moves nothing: with 2 left, a request for 4
        // fails, and one for 2 still succeeds.
        if (rows > image_.height - rowsRead_) {
            return false;
        }
        std::memcpy(into, image_.pixel(0, rowsRead_),
                    size_t(rows) * size_t(image_.width) * Image::CHANNELS);
        rowsRead_ += rows;
        return true;
    }

private:
    const Image image_;
    int rowsRead_ = 0;
};

} // namespace

std::unique_ptr<PictureRows> decodeRows(std::string bytes) {
    if (bytes.starts_with("\x89PNG")) {
        auto rows = std::make_unique<PngRows>(std::move(bytes));
        if (rows->open()) {
            return rows;
        }
        // Reading only moved an offset, so the bytes come back complete for the whole decode.
        bytes = rows->giveBackBytes();
    }
    std::optional<Image> image = Image::decode(bytes);
    if (!image) {
        return nullptr;
    }
    return std::make_unique<ImageRows>(std::move(*image));
}
