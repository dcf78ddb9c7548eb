#include "app/headless_runner.h"

#include <cmath>
#include <memory>

#include "app/game_speed.h"
#include "app/output_guard.h"
#include "app/script_field.h"
#include "app/shown_text.h"
#include "host/body.h"
#include "host/component.h"
#include "host/dump.h"
#include "host/fields.h"
#include "host/game.h"
#include "host/network.h"
#include "host/object.h"
#include "host/registry.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "progress/Settings.h"

namespace tf {

namespace {

// Collects the names of a component's operations.
class OperationNames : public FieldVisitorBase {
public:
    void operation(const char* name, const std::function<void(int)>&, bool) override {
        names.push_back(name);
    }
    std::vector<std::string> names;
};

std::string where(const InputScript& script, const InputEvent& e) {
    return script.file + ":" + std::to_string(e.line) + ": " + actionName(e.kind);
}

}  // namespace

bool validateScript(const InputScript& script, std::string& error) {
    const ComponentRegistry& registry = ComponentRegistry::instance();
    for (const InputEvent& e : script.events) {
        if (e.kind != InputEvent::Kind::Call && e.kind != InputEvent::Kind::Set) continue;
        const std::string at = script.file + ":" + std::to_string(e.line) + ": ";
        std::unique_ptr<Component> c = registry.create(e.component);
        if (!c) {
            error = at + "unknown component type \"" + e.component + "\"";
            return false;
        }
        if (e.kind == InputEvent::Kind::Set) {
            // A fresh component of the type takes the value as the one in the scene will.
            std::string what;
            if (!writeFieldText(*c, e.field, e.text, what)) {
                error = at + what;
                return false;
            }
            continue;
        }
        OperationNames ops;
        Fields f(ops);
        c->describe(f);
        bool found = false;
        std::string known;
        for (const std::string& n : ops.names) {
            found = found || n == e.operation;
            known += (known.empty() ? "" : ", ") + n;
        }
        if (!found) {
            error = at + e.component + " has no operation \"" + e.operation + "\"" +
                    (known.empty() ? " (it has none)" : " (it has " + known + ")");
            return false;
        }
    }
    return true;
}

void fireEvent(Game& game, const InputScript& script, const InputEvent& e,
               std::vector<Key>& pressed, const OutputGuard* guard) {
    using Kind = InputEvent::Kind;
    // The widget or object at the event's path, or null with one log line.
    auto target = [&]() -> Object* {
        Scene* s = game.scene();
        Object* o = s ? s->byPath(e.path) : nullptr;
        if (!o)
            game.log().write(where(script, e) + ": no object at \"" + e.path + "\"" +
                             (s ? " in scene " + s->name() : std::string(" (no scene)")));
        return o;
    };
    auto widget = [&]() -> Object* {
        Object* o = target();
        if (o && !o->button()) {
            game.log().write(where(script, e) + ": \"" + e.path + "\" is not a button");
            return nullptr;
        }
        return o;
    };

    switch (e.kind) {
        case Kind::Down:
            if (Object* o = widget()) game.pointerDown(*o);
            break;
        case Kind::Up:
            if (Object* o = widget()) game.pointerUp(*o);
            break;
        case Kind::Click:
            if (Object* o = widget()) game.click(*o);
            break;
        case Kind::Key:
            game.input().pressKey(e.key);
            pressed.push_back(e.key);
            break;
        case Kind::Axis:
            game.input().setAxis(e.axis, e.value);
            break;
        case Kind::Call:
            if (Object* o = target()) game.callOperation(*o, e.component, e.operation, e.arg);
            break;
        case Kind::AppPause:
            game.applicationPause();
            break;
        case Kind::AppResume:
            game.applicationResume();
            break;
        case Kind::Network:
            if (auto* n = dynamic_cast<FixedNetwork*>(&game.network()))
                n->set(e.on);
            else
                game.log().write(where(script, e) + ": this run's network cannot be switched");
            break;
        case Kind::Clock:
            game.clock().jump(e.seconds);
            break;
        case Kind::Set:
            if (Object* o = target()) {
                std::string error;
                if (Component* c = o->component(e.component); !c)
                    game.log().write(where(script, e) + ": \"" + e.path + "\" has no " +
                                     e.component);
                else if (!writeFieldText(*c, e.field, e.text, error))
                    game.log().write(where(script, e) + ": " + error);
            }
            break;
        case Kind::Velocity:
            if (Object* o = target()) {
                if (Body* b = o->body())
                    b->setVelocity(e.velocity);
                else
                    game.log().write(where(script, e) + ": \"" + e.path + "\" has no body");
            }
            break;
        case Kind::Frame:
            // Only the runner has frames to lengthen (runHeadless); here it is nothing.
            break;
        case Kind::Dump: {
            std::string error;
            if (guard && !guard->allows(e.path, error))
                game.log().write(where(script, e) + ": " + inQuotes(e.path, 60) + " " + error +
                                 "; nothing written");
            else if (!writeDump(game, e.path, error))
                game.log().write(where(script, e) + ": " + error);
            break;
        }
    }
}

int runHeadless(Game& game, const InputScript& script, const HeadlessRun& run, std::ostream& err) {
    const int fps = run.fps > 0 ? run.fps : 60;
    const long long frames = std::llround(run.seconds * fps);
    const float dt = 1.0f / static_cast<float>(fps);
    // Times in a script are written in decimals; a hair of slack keeps "0.1" at 60 fps
    // from missing frame 6 to rounding.
    constexpr double kSlack = 1e-9;

    const auto& events = script.events;
    const double end = static_cast<double>(frames) / fps;
    std::size_t next = 0;
    std::vector<Key> pressed;
    const progress::Settings settings(game.store(), game.log(), "settings");
    // Frames start every 1/fps seconds from `base`, the end of the last `frame` event's
    // frame (0 before any), counted from frame `baseFrame`. Without such events frame i
    // starts at exactly i / fps.
    double base = 0;
    long long baseFrame = 0;
    for (long long i = 0; !game.quitRequested(); ++i) {
        const double start = base + static_cast<double>(i - baseFrame) / fps;
        if (start + kSlack >= end) break;
        double length = 0;  // set by a `frame` event: the last one before the frame counts
        while (next < events.size() && events[next].time <= start + kSlack) {
            const InputEvent& e = events[next++];
            if (e.kind == InputEvent::Kind::Frame)
                length = e.seconds;
            else
                fireEvent(game, script, e, pressed, run.guard);
        }
        applyGameSpeed(game, settings);
        // The game clamps a long frame as it clamps any (Time::maxFrameTime).
        game.frame(length > 0 ? static_cast<float>(length) : dt);
        if (length > 0) {
            base = start + length;
            baseFrame = i + 1;
        }
        // A scripted key is a tap: held for the one frame in which it went down.
        for (Key k : pressed) game.input().releaseKey(k);
        pressed.clear();
    }
    if (!game.quitRequested()) {
        while (next < events.size() && events[next].time <= end + kSlack)
            fireEvent(game, script, events[next++], pressed, run.guard);
    }
    if (next < events.size())
        err << script.file << ": " << events.size() - next << " event(s) from line "
            << events[next].line << " come after the end of the run and did not fire\n";

    if (!run.dumpFile.empty()) {
        std::string error;
        if (run.guard && !run.guard->allows(run.dumpFile, error)) {
            err << "threeforms: --dump: " << inQuotes(run.dumpFile, 60) << " " << error
                << "; nothing written\n";
            return 1;
        }
        if (!writeDump(game, run.dumpFile, error)) {
            err << "threeforms: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace tf
