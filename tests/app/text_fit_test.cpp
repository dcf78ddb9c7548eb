// Every text of every scene of the row, drawn alone by the desktop drawer with the real
// font into an offscreen picture of a window: no letter may land outside the text's own
// rectangle, and none off the panel, bubble or button it sits on (off the panel's body,
// that is: a letter on a bubble's dark rim cannot be read either). The texts that code
// writes (countdowns, lives, volumes, level names) are tried with the widest values they
// take. Each screen is tried with the game's own text sizes and with larger text (the
// comfort setting), in every language the game has.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/scene_drawer.h"
#include "app/viewport.h"
#include "host/log.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/text_table.h"
#include "host/widgets.h"
#include "progress/text_keys.h"
#include "support/fixture.h"

namespace tf {
namespace {

struct Screen {
    int w, h;
};

struct FitCase {
    Screen screen;
    bool largerText = false;
    const char* language = "en";
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.screen.w << " x " << c.screen.h << (c.largerText ? ", larger text" : "") << " in "
        << c.language;
}

// Where the game draws in a window of this size.
Viewport viewportFor(Screen s) {
    return Viewport::fit(s.w, s.h);
}

// Panels hidden by a scale of 0 in the scenes, at the scale the game shows them.
const std::map<std::string, Vec3> kShownScale = {
    {"GerekliYildiz", {1, 1.4f, 1}},  // MenuKontrol: the stars notice
    {"CikisYeri", {3, 2, 1}},         // MenuKontrol: the exit question
    {"Buttons", {1, 1, 1}},           // canvascontrolscript: the pause panel
};

// Texts that code writes, by the end of the text object's path: the widest values they
// take in the language of `t`.
std::map<std::string, std::vector<std::string>> writtenTexts(const TextTable& t) {
    namespace k = progress::text;
    const auto percent = [&](const char* key, const char* value) {
        return t.format(key, {{"percent", value}});
    };
    std::map<std::string, std::vector<std::string>> out = {
        // The countdown to the next life: a whole wait, a life long back (the call that
        // brings it back still writes it), a clock set back by an hour.
        {"/TimeText", {"19:59", "-46:59", "79:118"}},
        {"/TimeText2", {"19:59", "-46:59", "79:118"}},
        {"/CanText", {"X0", "X1", "X2"}},
        {"/Waiting", {t.format(k::kAdWaiting1), t.format(k::kAdWaiting3)}},
        {"/lives", {"0", "1", "2"}},  // the level's lives beside the heart
        {"/LockedHint", {t.format(k::kLocked, {{"level", "15"}})}},
        {"/Outcome", {t.format(k::kAdSkipped), t.format(k::kAdFailed)}},
        {"/NoLives", {t.format(k::kNoLives), t.format(k::kNoLivesUntil, {{"time", "19:59"}})}},
        {"TryAgain/Title", {t.format(k::kTryAgain), t.format(k::kLastLife)}},
        {"TryAgain/Lives",
         {t.format(k::kLivesNone), t.format(k::kLivesOne, {{"n", "1"}}),
          t.format(k::kLivesMany, {{"n", "2"}})}},
        {"TryAgain/NextLife", {t.format(k::kNextLife, {{"time", "19:59"}})}},
        {"MusicVolume/Text", {percent(k::kMusicVolume, "100")}},
        {"EffectsVolume/Text", {percent(k::kEffectsVolume, "100")}},
        {"/OpacityText", {percent(k::kControlsOpacity, "100")}},
        {"/Mirror/Label",
         {t.format(k::kControlsMirror, {{"state", t.format(k::kSwitchOn)}}),
          t.format(k::kControlsMirror, {{"state", t.format(k::kSwitchOff)}})}},
        {"/Battery/Label",
         {t.format(k::kControlsBattery, {{"state", t.format(k::kSwitchOn)}}),
          t.format(k::kControlsBattery, {{"state", t.format(k::kSwitchOff)}})}},
    };
    const std::pair<const char*, const char*> comfort[] = {
        {"ComfortPage/Tools/Motion/Label", k::kComfortMotion},
        {"ComfortPage/Tools/Text/Label", k::kComfortText},
        {"ComfortPage/Tools/Shapes/Label", k::kComfortShapes},
        {"ComfortPage/Tools/Timer/Label", k::kComfortTimer},
        {"ComfortPage/Tools/Ghost/Label", k::kComfortGhost}};
    for (const auto& [end, key] : comfort)
        for (const char* state : {k::kSwitchOn, k::kSwitchOff})
            out[end].push_back(t.format(key, {{"state", t.format(state)}}));
    std::vector<std::string>& size = out["/SizeText"];
    size.push_back(percent(k::kControlsSizeAll, "200"));
    for (const char* name : k::kControlShownNames)
        size.push_back(
            t.format(k::kControlsSizeOne, {{"control", t.format(name)}, {"percent", "200"}}));
    // The level's clock: a run of most of an hour is as wide as a time gets.
    const char* longRun = "59:59.99";
    out["Canvas/Timer"] = {longRun};
    out["Finished/Time"] = {t.format(k::kRunTime, {{"time", longRun}})};
    out["Finished/BestTime"] = {t.format(k::kBestTime, {{"time", longRun}})};
    for (int scene = 1; scene <= 16; ++scene)
        out["BestTimes/Time" + std::to_string(scene)] = {longRun};
    std::vector<std::string>& names = out["Finished/Name"];
    for (int level = 2; level <= 15; ++level)
        names.push_back(t.format("level." + std::to_string(level) + ".name"));
    return out;
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// An offscreen window picture drawn by the software renderer.
struct Picture {
    explicit Picture(Screen s) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Picture() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    /// Clears `r` and keeps the drawing that follows inside it: only what is read
    /// afterwards is drawn, which is what keeps a whole row of screens quick.
    void clearOnly(const SDL_Rect& r) {
        SDL_RenderFlush(renderer);
        SDL_SetClipRect(surface, nullptr);  // the renderer's last clip is the surface's
        SDL_FillRect(surface, &r, 0);
        SDL_RenderSetClipRect(renderer, &r);
    }
    // SDL_PIXELFORMAT_RGBA32 keeps the bytes in that order whatever the machine's; read
    // straight from them, as a whole screen of pixels is read for every text.
    SDL_Color at(int x, int y) const {
        const Uint8* px = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {px[0], px[1], px[2], px[3]};
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

struct Pixel {
    int x, y;
};

// Where a text's letters are looked for: around the text's rectangle (the lines are
// centred on it, so whatever spills out spills next to it), on the picture.
SDL_Rect searchArea(const Picture& p, const SDL_FRect& box) {
    const float mx = box.w / 2 + 8, my = box.h / 2 + 8;
    const int x0 = std::max(0, static_cast<int>(box.x - mx)),
              x1 = std::min(p.surface->w, static_cast<int>(box.x + box.w + mx) + 1);
    const int y0 = std::max(0, static_cast<int>(box.y - my)),
              y1 = std::min(p.surface->h, static_cast<int>(box.y + box.h + my) + 1);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The pixels in `area` that the letters cover.
std::vector<Pixel> letterPixels(Picture& p, const SDL_Rect& area) {
    SDL_RenderFlush(p.renderer);
    std::vector<Pixel> out;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Uint8* alpha =
            static_cast<const Uint8*>(p.surface->pixels) + y * p.surface->pitch + area.x * 4 + 3;
        for (int x = area.x; x < area.x + area.w; ++x, alpha += 4)
            if (*alpha) out.push_back({x, y});
    }
    return out;
}

bool inside(Pixel px, const SDL_FRect& r) {
    return px.x >= static_cast<int>(std::floor(r.x)) &&
           px.x < static_cast<int>(std::ceil(r.x + r.w)) &&
           px.y >= static_cast<int>(std::floor(r.y)) &&
           px.y < static_cast<int>(std::ceil(r.y + r.h));
}

bool sameColour(SDL_Color a, SDL_Color b) {
    const auto d = [](int u, int v) { return std::abs(u - v) <= 8; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b) && d(a.a, b.a);
}

// The panels a text sits on: itself and its ancestors that show a picture or a colour.
std::vector<Object*> panelsOf(Object& o) {
    std::vector<Object*> out;
    for (Object* a = &o; a; a = a->parent())
        if (a->ui() && a->image() && a->image()->enabled) out.push_back(a);
    return out;
}

bool hiddenByScale(const Object& o) {
    for (const Object* a = &o; a; a = a->parent())
        if (a->localScale().x == 0 || a->localScale().y == 0) return true;
    return false;
}

class TextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFit, EveryTextStaysInItsRectangleAndOnItsPanel) {
    const Screen screen = GetParam().screen;
    Picture pic(screen);
    ASSERT_TRUE(pic.renderer) << SDL_GetError();
    Log log;
    SceneDrawer drawer(pic.renderer, TF_DATA_DIR, log);
    drawer.setComfort({.largerText = GetParam().largerText});

    testing::Fixture f;
    ASSERT_TRUE(f.game().setLanguage(GetParam().language));
    const auto written = writtenTexts(f.game().texts());
    std::vector<std::string> scenes;
    for (const SceneEntry& e : f.game().manifest().entries()) scenes.push_back(e.name);
    ASSERT_FALSE(scenes.empty());
    int texts = 0;
    for (const std::string& name : scenes) {
        f.loadScene(name);
        for (const auto& owned : f.scene().objects()) {
            Object& o = *owned;
            if (const auto it = kShownScale.find(o.name); it != kShownScale.end())
                o.setLocalScale(it->second);
        }
        for (const auto& owned : f.scene().objects()) {
            Object& o = *owned;
            TextLabel* t = o.text();
            if (!t || !o.ui()) continue;
            const std::string where = name + ": " + o.path();
            if (hiddenByScale(o)) {
                ADD_FAILURE() << where << ": hidden by a scale of 0; add the scale it shows at";
                continue;
            }
            std::vector<std::string> values;
            if (!t->text.empty()) values.push_back(t->text);
            for (const auto& [end, more] : written)
                if (endsWith(o.path(), end)) values.insert(values.end(), more.begin(), more.end());
            t->enabled = true;
            t->color.a = 1;  // a text that fades in is looked at fully shown
            for (const std::string& value : values) {
                SCOPED_TRACE(where + " \"" + value + "\"");
                t->text = value;
                // Off the picture (a panel waiting beside the screen to slide in): moved
                // onto it by whole pixels, which keeps how the letters fall on them.
                Viewport vp = viewportFor({screen.w, screen.h});
                SDL_FRect box = SceneDrawer::widgetRect(o, vp);
                for (Object* panel : panelsOf(o)) {
                    const SDL_FRect r = SceneDrawer::widgetRect(*panel, vp);
                    if (r.w > box.w) box = r;
                }
                const int dx = box.x < 0 || box.x + box.w > static_cast<float>(screen.w)
                                   ? static_cast<int>(std::lround(static_cast<float>(screen.w) / 2 -
                                                                  (box.x + box.w / 2)))
                                   : 0;
                const int dy = box.y < 0 || box.y + box.h > static_cast<float>(screen.h)
                                   ? static_cast<int>(std::lround(static_cast<float>(screen.h) / 2 -
                                                                  (box.y + box.h / 2)))
                                   : 0;
                vp.x += dx;
                vp.y += dy;

                const TextLayout layout = drawer.textLayout(o, vp);
                EXPECT_FALSE(layout.cut)
                    << "even at size " << layout.pixelSize << " it does not fit: words are lost";
                const SDL_FRect own = SceneDrawer::widgetRect(o, vp);
                const SDL_Rect area = searchArea(pic, own);
                pic.clearOnly(area);
                drawer.drawWidgetText(o, vp);
                const std::vector<Pixel> letters = letterPixels(pic, area);
                ASSERT_FALSE(letters.empty()) << "nothing drawn (is fonts-dejavu-core there?)";
                ++texts;
                int out = 0;
                for (const Pixel px : letters) out += !inside(px, own);
                EXPECT_EQ(out, 0) << "letter pixels outside the text's rectangle " << own.w << " x "
                                  << own.h << " at size " << layout.pixelSize;
                for (Object* panel : panelsOf(o)) {
                    const SDL_FRect r = SceneDrawer::widgetRect(*panel, vp);
                    const int cx = static_cast<int>(r.x + r.w / 2),
                              cy = static_cast<int>(r.y + r.h / 2);
                    // The body's colour at the panel's middle, then the panel under the
                    // letters (two small pieces of one drawing of it).
                    pic.clearOnly({cx - 4, cy - 4, 9, 9});
                    drawer.drawWidgetImage(*panel, vp);
                    SDL_RenderFlush(pic.renderer);
                    const SDL_Color body = pic.at(cx, cy);
                    pic.clearOnly(area);
                    drawer.drawWidgetImage(*panel, vp);
                    SDL_RenderFlush(pic.renderer);
                    int off = 0;
                    for (const Pixel px : letters) {
                        const bool onPicture =
                            px.x >= 0 && px.y >= 0 && px.x < screen.w && px.y < screen.h;
                        off += !onPicture || !sameColour(pic.at(px.x, px.y), body);
                    }
                    EXPECT_EQ(off, 0) << "letter pixels off the body of " << panel->path();
                }
            }
        }
    }
    EXPECT_GT(texts, 50) << "the scenes' texts were not found";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TextFit, ::testing::ValuesIn([] {
        std::vector<FitCase> out;
        for (const char* language : {"en", "tr"})
            for (const bool larger : {false, true})
                for (const Screen s : {Screen{1280, 720}, Screen{2400, 1080}, Screen{854, 480}})
                    out.push_back({s, larger, language});
        return out;
    }()),
    [](const ::testing::TestParamInfo<FitCase>& i) {
        return std::to_string(i.param.screen.w) + "x" + std::to_string(i.param.screen.h) +
               (i.param.largerText ? "_largerText" : "") + "_" + i.param.language;
    });

}  // namespace
}  // namespace tf
