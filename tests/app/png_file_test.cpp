// The game's PNG files: screenshots written by its own writer read back by SDL_image's
// decoder, every pixel as it was, whatever the picture's shape and row padding; pictures
// of every kind read by its own reader as SDL_image reads them; broken files refused.
#include "app/png_file.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/picture.h"
#include "support/scratch.h"

namespace tf {
namespace {

using testing::Picture;
using testing::ScratchFolder;

// Every channel differs from pixel to pixel and row to row, alpha included (fully clear
// pixels keep their colour in a PNG); pairs of rows repeat, as flat screens do.
SDL_Color patternAt(int x, int y) {
    const int r = y / 2;
    return {static_cast<Uint8>(x * 37 + r), static_cast<Uint8>(r * 53 + x),
            static_cast<Uint8>((x ^ r) * 11), static_cast<Uint8>(x % 3 == 0 ? 0 : 255 - r * 7)};
}

TEST(PngFile, PixelsReadBackAsWritten) {
    struct Case {
        int w, h;
        int padding;  ///< bytes after each row that are not the picture's
    };
    const Case cases[] = {{1, 1, 0}, {3, 2, 0}, {17, 9, 12}, {64, 33, 4}, {1280, 4, 0}};
    ScratchFolder dir("tf-png");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " +" +
                     std::to_string(c.padding));
        const int pitch = c.w * 4 + c.padding;
        // The padding holds bytes a writer that ignores the pitch would show.
        std::vector<Uint8> bytes(static_cast<std::size_t>(pitch) * c.h, 0xab);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const SDL_Color p = patternAt(x, y);
                Uint8* px = &bytes[static_cast<std::size_t>(y) * pitch + x * 4];
                px[0] = p.r, px[1] = p.g, px[2] = p.b, px[3] = p.a;
            }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), c.w, c.h, 32, pitch,
                                                            SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(s) << SDL_GetError();
        const std::string file = (dir.path() / "shot.png").string();
        std::string error;
        EXPECT_TRUE(writePng(file, *s, error)) << error;
        SDL_FreeSurface(s);

        Picture back(file);
        ASSERT_TRUE(back.s) << "not a PNG";
        ASSERT_EQ(back.s->w, c.w);
        ASSERT_EQ(back.s->h, c.h);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const SDL_Color got = back.at(x, y), want = patternAt(x, y);
                if (got.r != want.r || got.g != want.g || got.b != want.b || got.a != want.a) {
                    if (wrong++ == 0) ADD_FAILURE() << "first wrong pixel at " << x << ", " << y;
                }
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PngFile, RefusalsAreOneLineNamingTheFile) {
    ScratchFolder dir("tf-png");
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* bgra = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_BGRA32);
    ASSERT_TRUE(rgba && bgra);
    struct Case {
        const char* what;
        std::string file;
        const SDL_Surface* picture;
    };
    const Case cases[] = {
        {"a folder that is not there", (dir.path() / "none" / "shot.png").string(), rgba},
        {"a folder in the file's place", dir.path().string(), rgba},
        {"pixels in another order", (dir.path() / "bgra.png").string(), bgra},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(writePng(c.file, *c.picture, error));
        EXPECT_EQ(error.rfind("cannot write " + c.file + ": ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(bgra);
}

// A PNG file made by hand, of any kind: `samples` holds each pixel's channels (one for
// grey or a palette index, two for grey and alpha, three for RGB, four for RGBA), each
// `depth` bits; below 8 bits, one channel per pixel, packed as PNG packs them.
struct HandMade {
    int w = 0, h = 0, depth = 8, colourType = 6;
    bool interlaced = false;
    std::vector<std::vector<int>> samples;  ///< w × h pixels, row by row
    std::string palette, transparency;      ///< PLTE and tRNS contents, when not empty

    std::string file() const {
        std::string out("\x89PNG\r\n\x1a\n", 8);
        std::string ihdr;
        put32(ihdr, w);
        put32(ihdr, h);
        ihdr += static_cast<char>(depth);
        ihdr += static_cast<char>(colourType);
        ihdr += '\0';
        ihdr += '\0';
        ihdr += static_cast<char>(interlaced ? 1 : 0);
        chunk(out, "IHDR", ihdr);
        if (!palette.empty()) chunk(out, "PLTE", palette);
        if (!transparency.empty()) chunk(out, "tRNS", transparency);
        std::string raw;
        // Adam7's seven passes, or the whole picture as one.
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        const int whole[1][4] = {{0, 0, 1, 1}};
        const int(*pass)[4] = interlaced ? passes : whole;
        for (int p = 0; p < (interlaced ? 7 : 1); ++p) {
            const auto [x0, y0, dx, dy] = pass[p];
            if (x0 >= w) continue;  // an empty pass has no rows at all
            for (int y = y0; y < h; y += dy) {
                raw += '\0';  // no filter
                int bits = 0, acc = 0;
                for (int x = x0; x < w; x += dx)
                    for (int v : samples[static_cast<std::size_t>(y * w + x)]) {
                        if (depth == 16) {
                            raw += static_cast<char>(v >> 8);
                            raw += static_cast<char>(v & 0xff);
                        } else if (depth == 8) {
                            raw += static_cast<char>(v);
                        } else {
                            acc = (acc << depth) | v;
                            bits += depth;
                            if (bits == 8) raw += static_cast<char>(acc), bits = acc = 0;
                        }
                    }
                if (bits > 0) raw += static_cast<char>(acc << (8 - bits));
            }
        }
        chunk(out, "IDAT", stored(raw));
        chunk(out, "IEND", "");
        return out;
    }

    // A zlib stream of stored (not compressed) blocks: no zlib needed to make one.
    static std::string stored(const std::string& raw) {
        std::string z("\x78\x01", 2);
        std::size_t at = 0;
        do {
            const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
            z += static_cast<char>(at + n == raw.size() ? 1 : 0);
            z += static_cast<char>(n & 0xff);
            z += static_cast<char>(n >> 8);
            z += static_cast<char>(~n & 0xff);
            z += static_cast<char>((~n >> 8) & 0xff);
            z += raw.substr(at, n);
            at += n;
        } while (at < raw.size());
        std::uint32_t a = 1, b = 0;
        for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
        put32(z, b << 16 | a);
        return z;
    }
    static std::uint32_t crc(const std::string& s) {
        std::uint32_t c = 0xffffffffu;
        for (unsigned char byte : s) {
            c ^= byte;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        }
        return ~c;
    }
    static void put32(std::string& s, std::uint32_t v) {
        for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    }
    static void chunk(std::string& out, const char* type, const std::string& data) {
        put32(out, static_cast<std::uint32_t>(data.size()));
        const std::string body = type + data;
        out += body;
        put32(out, crc(body));
    }
};

// `channels` samples of `depth` bits for every pixel of a `w` × `h` picture, all differing.
HandMade picture(int w, int h, int depth, int colourType, int channels) {
    HandMade m;
    m.w = w, m.h = h, m.depth = depth, m.colourType = colourType;
    const int top = (1 << depth) - 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::vector<int> px;
            for (int c = 0; c < channels; ++c) px.push_back((x * 7 + y * 13 + c * 101) % (top + 1));
            m.samples.push_back(px);
        }
    return m;
}

// The game's pictures used to be decoded by SDL_image; every kind of PNG reads as it
// read them, converted to RGBA.
TEST(PngFile, EveryKindReadsAsSdlImageReadsIt) {
    HandMade palette = picture(7, 5, 8, 3, 1);
    for (auto& px : palette.samples) px[0] %= 4;
    palette.palette = std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\x80\x80\x80", 12);
    HandMade clearIndex = palette;
    clearIndex.transparency = std::string("\x00", 1);  // index 0 clear, the rest opaque
    HandMade twoBits = palette;
    twoBits.depth = 2;
    HandMade alphaPalette = palette;
    alphaPalette.transparency = std::string("\x00\x40\xc0\xff", 4);
    HandMade interlaced = picture(11, 9, 8, 6, 4);
    interlaced.interlaced = true;
    struct Case {
        const char* what;
        HandMade png;
    };
    const Case cases[] = {
        {"RGBA, 8 bits", picture(7, 5, 8, 6, 4)},
        {"RGB, 8 bits", picture(7, 5, 8, 2, 3)},
        {"RGBA, 16 bits", picture(7, 5, 16, 6, 4)},
        {"RGB, 16 bits", picture(7, 5, 16, 2, 3)},
        {"grey, 8 bits", picture(7, 5, 8, 0, 1)},
        {"grey, 4 bits", picture(7, 5, 4, 0, 1)},
        {"grey and alpha, 8 bits", picture(7, 5, 8, 4, 2)},
        {"palette, 8 bits", palette},
        {"palette, 2 bits", twoBits},
        {"palette with one clear colour", clearIndex},
        {"palette with alpha", alphaPalette},
        {"RGBA, interlaced", interlaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = c.png.file();
        std::string error;
        SDL_Surface* ours = readPng(bytes, error);
        ASSERT_TRUE(ours) << error;
        SDL_Surface* raw =
            IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        ASSERT_TRUE(raw) << IMG_GetError();
        SDL_Surface* theirs = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_TRUE(theirs);
        EXPECT_EQ(ours->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
        ASSERT_EQ(ours->w, theirs->w);
        ASSERT_EQ(ours->h, theirs->h);
        int wrong = 0;
        for (int y = 0; y < ours->h; ++y)
            for (int x = 0; x < ours->w; ++x) {
                const auto* a = static_cast<const Uint8*>(ours->pixels) + y * ours->pitch + x * 4;
                const auto* b =
                    static_cast<const Uint8*>(theirs->pixels) + y * theirs->pitch + x * 4;
                // A clear pixel shows nothing whatever its colour.
                const bool same = a[3] == b[3] && (a[3] == 0 || std::memcmp(a, b, 3) == 0);
                if (!same && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel at " << x << ", " << y;
            }
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(theirs);
    }
}

TEST(PngFile, BrokenFilesAreOneLineAndNoPicture) {
    const std::string good = picture(6, 4, 8, 6, 4).file();
    std::string badCrc = good;
    badCrc[29] ^= 1;  // inside IHDR's checksum
    const HandMade huge = picture(static_cast<int>(kMaxPngSide) + 1, 1, 8, 6, 4);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not a PNG", "GIF89a and more bytes than a signature"},
        {"only the signature", good.substr(0, 8)},
        {"cut inside the pixels", good.substr(0, good.size() - 20)},
        {"a checksum that does not match", badCrc},
        {"wider than the widest picture", huge.file()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        SDL_Surface* s = readPng(c.bytes, error);
        EXPECT_FALSE(s);
        if (s) SDL_FreeSurface(s);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tf
