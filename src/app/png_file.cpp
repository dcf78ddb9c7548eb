/*
 * Reads PNG bytes from memory into an SDL surface and writes a surface out as a PNG file, both
 * through libpng. The public functions check their input, open and close the file and own the
 * surface and the row table; `decode` and `encode` own only libpng's structs. A libpng error jumps
 * into one of those two, which destroys the structs and returns false. The public function then
 * releases the rest and turns the kept message into `error`.
 */
#include "app/png_file.h"

#ifndef __EMSCRIPTEN__  // the browser build's are in png_file_web.cpp

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace tf {

namespace {

// libpng reports a failure by calling back and never returning; the message is kept
// for the caller and the call jumps back into `encode` or `decode`.
struct Failure {
    char message[160] = "";
};

// Must not return to libpng, hence the jump. The message is cut to 159 characters and copied, so
// it outlives the structs destroyed after the jump.
void onError(png_structp png, png_const_charp message) {
    auto* f = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(f->message, sizeof f->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}  // nothing the picture would miss

// A read cursor over the caller's string, which must outlive it. `at` never passes the size, so
// the subtraction in `readFrom` cannot wrap.
struct Source {
    const std::string* bytes = nullptr;
    std::size_t at = 0;
};

void readFrom(png_structp png, png_bytep out, png_size_t n) {
    auto* s = static_cast<Source*>(png_get_io_ptr(png));
    // With 100 bytes and `at` 90, a request for 12 exceeds the 10 left; `png_error` does not
    // return, so the copy is never reached.
    if (n > s->bytes->size() - s->at) png_error(png, "the file ends inside the picture");
    std::memcpy(out, s->bytes->data() + s->at, n);
    s->at += n;
}

// What `decode` makes; kept outside it, so that a jump back out of libpng finds it.
struct Decoded {
    SDL_Surface* surface = nullptr;
    // Pointers into the surface's pixels; freeing the table leaves the picture intact.
    png_bytep* rows = nullptr;
};

// On failure `out` may be partly filled; `readPng` frees it in either case.
bool decode(Source& in, Decoded& out, Failure& failure) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return false;
    }
    // Later libpng errors land here with a nonzero value. `png` and `info` are not assigned after
    // this point, so they still hold good values then.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &in, readFrom);
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);  // refused before memory is asked for
    png_read_info(png, info);
    // Everything becomes 8-bit RGBA: palettes and grey expanded, transparency to alpha,
    // 16 bits cut to the high 8 (as SDL_image did), opaque where there is no alpha.
    const int type = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    // `type` is the file's own: a palette picture skips this, since the expansion already gives it
    // colour channels.
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Has to come before the update below, which fixes the row layout; `png_read_image` then makes
    // the passes itself.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4)
        png_error(png, "a pixel layout this reader does not know");
    // Stored in `out` at once, so a later jump cannot lose it. The side limit keeps both casts
    // within int.
    out.surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32,
                                                 SDL_PIXELFORMAT_RGBA32);
    out.rows = out.surface ? static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * h)) : nullptr;
    if (!out.rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < h; ++y)
        out.rows[y] = static_cast<png_bytep>(out.surface->pixels) +
                      static_cast<std::size_t>(y) * out.surface->pitch;
    png_read_image(png, out.rows);
    // Reads on to the closing chunk, so a file cut off just after its pixels is refused too.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Only plain values live here: a jump back out of libpng skips no destructor.
bool encode(std::FILE* out, const SDL_Surface& s, Failure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, so no channel swap is
    // needed.
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.w), static_cast<png_uint_32>(s.h), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const auto* pixels = static_cast<const png_byte*>(s.pixels);
    // Steps by pitch, not width: at 100 pixels and a pitch of 416, row 2 starts at byte 832 and
    // libpng takes 400 bytes from it.
    for (int y = 0; y < s.h; ++y)
        png_write_row(png, pixels + static_cast<std::size_t>(y) * s.pitch);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

SDL_Surface* readPng(const std::string& bytes, std::string& error) {
    // The size is tested first because the comparison reads 8 bytes. `decode` starts again at byte
    // 0, as libpng expects to see the signature itself.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8)) {
        error = "not a PNG file";
        return nullptr;
    }
    Source in{&bytes};
    Decoded out;
    Failure failure;
    const bool ok = decode(in, out, failure);
    SDL_free(out.rows);
    if (!ok) {
        if (out.surface) SDL_FreeSurface(out.surface);
        error = std::string("not a readable PNG: ") + failure.message;
        return nullptr;
    }
    return out.surface;
}

bool writePng(const std::string& file, const SDL_Surface& rgba, std::string& error) {
    // Refused before the file is opened, since opening it with "wb" empties an existing one.
    if (!rgba.format || rgba.format->format != SDL_PIXELFORMAT_RGBA32 || rgba.w <= 0 ||
        rgba.h <= 0 || !rgba.pixels) {
        error = "cannot write " + file + ": not an RGBA picture";
        return false;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    Failure failure;
    bool ok = encode(out, rgba, failure);
    // Closing flushes the last buffered bytes, so a full disk may show only here. It runs after a
    // failed `encode` as well, whose message is then kept.
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        std::snprintf(failure.message, sizeof failure.message, "the disk refused the last bytes");
    }
    if (!ok) error = "cannot write " + file + ": " + failure.message;
    return ok;
}

}  // namespace tf

#endif  // __EMSCRIPTEN__
