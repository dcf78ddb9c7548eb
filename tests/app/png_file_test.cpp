// Screenshots written by the game's own PNG writer, read back by SDL_image's decoder: every
// pixel as it was, whatever the picture's shape and row padding.
#include "app/png_file.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tf
