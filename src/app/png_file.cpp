#include "app/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tf {

namespace {

// libpng reports a failure by calling back and never returning; the message is kept
// for the caller and the call jumps back to `encode`.
struct Failure {
    char message[160] = "";
};

void onError(png_structp png, png_const_charp message) {
    auto* f = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(f->message, sizeof f->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}  // nothing the picture would miss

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
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.w), static_cast<png_uint_32>(s.h), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const auto* pixels = static_cast<const png_byte*>(s.pixels);
    for (int y = 0; y < s.h; ++y)
        png_write_row(png, pixels + static_cast<std::size_t>(y) * s.pitch);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& file, const SDL_Surface& rgba, std::string& error) {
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
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        std::snprintf(failure.message, sizeof failure.message, "the disk refused the last bytes");
    }
    if (!ok) error = "cannot write " + file + ": " + failure.message;
    return ok;
}

}  // namespace tf
