/*
 * Plays an input script against a game with no window. `validateScript` checks component types,
 * fields and operations without needing a game; `fireEvent` carries out one event; `runHeadless`
 * lets a `ScriptPlayer` play frames up to the run's length, keeps the ghost in step and writes the
 * final dump. An event that cannot be carried out is logged and the run goes on, whereas a final
 * dump that is refused or fails makes the result 1.
 */
#include "app/headless_runner.h"

#include <cmath>
#include <memory>

#include "app/ghost_race.h"
#include "app/output_guard.h"
#include "app/script_field.h"
#include "app/script_player.h"
#include "app/shown_text.h"
#include "host/body.h"
#include "host/component.h"
#include "host/dump.h"
#include "host/fields.h"
#include "host/game.h"
#include "host/network.h"
#include "host/object.h"
#include "host/operations.h"
#include "host/registry.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace tf {

namespace {

std::string where(const InputScript& script, const InputEvent& e) {
    return script.file + ":" + std::to_string(e.line) + ": " + actionName(e.kind);
}

// The dump's "ghost", only while one races: a run without one dumps as it always has.
nlohmann::json ghostPart(GhostLane& ghosts, const Game& game) {
    nlohmann::json g = ghosts.dump(game);
    return g.is_null() ? nlohmann::json::object() : nlohmann::json{{"ghost", std::move(g)}};
}

}  // namespace

bool validateScript(const InputScript& script, std::string& error) {
    const ComponentRegistry& registry = ComponentRegistry::instance();
    for (const InputEvent& e : script.events) {
        // Only calls and field writes name a component type, which the registry can check by
        // itself. Whether a path leads to an object depends on the scene at that moment, so
        // `fireEvent` finds that out.
        if (e.kind != InputEvent::Kind::Call && e.kind != InputEvent::Kind::Set) continue;
        const std::string at = script.file + ":" + std::to_string(e.line) + ": ";
        // A throwaway component, owned by `c` for this turn of the loop and attached to no object,
        // is enough to try the field or list the operations.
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
        bool found = false;
        std::string known;
        // The names are gathered along with the search so that the message can offer them:
        // operations A and B give "(it has A, B)".
        for (const OperationInfo& op : operationTable(*c)) {
            found = found || op.name == e.operation;
            known += (known.empty() ? "" : ", ") + op.name;
        }
        if (!found) {
            error = at + e.component + " has no operation \"" + e.operation + "\"" +
                    (known.empty() ? " (it has none)" : " (it has " + known + ")");
            return false;
        }
    }
    return true;
}

// Keys pressed here are added to `pressed`; nothing in this function releases them, so that is
// left to the caller. With a null `guard` dumps are written unchecked.
void fireEvent(Game& game, const InputScript& script, const InputEvent& e,
               std::vector<Key>& pressed, const OutputGuard* guard, const nlohmann::json* more) {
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
    // A missing object has already been logged by `target`, so only an object that is there but is
    // no button gets a line here.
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
            // Only a `FixedNetwork` has a state that the script can set; with another kind of
            // network the event is logged and changes nothing.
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
                // `c` is declared in the condition and stays in scope in the `else if`, which is
                // reached only when it is not null.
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
            // The guard is asked again at the moment of writing, and a refusal skips this dump
            // without ending the run.
            if (guard && !guard->allows(e.path, error))
                game.log().write(where(script, e) + ": " + inQuotes(e.path, 60) + " " + error +
                                 "; nothing written");
            else if (!writeDump(game, e.path, error, more))
                game.log().write(where(script, e) + ": " + error);
            break;
        }
    }
}

int runHeadless(Game& game, const InputScript& script, const HeadlessRun& run, std::ostream& err) {
    const int fps = run.fps > 0 ? run.fps : 60;
    // The length is rounded to whole frames and `end` is worked out from them: 2.51 seconds at 60
    // a second is 150.6, so 151 frames, and `end` is about 2.517.
    const long long frames = std::llround(run.seconds * fps);
    const double end = static_cast<double>(frames) / fps;
    ScriptPlayer player(script, fps, run.guard);
    std::unique_ptr<GhostLane> ghosts;
    if (!run.dataDir.empty()) {
        ghosts = std::make_unique<GhostLane>(run.dataDir);
        // The hook captures by reference and is evaluated when it is called, so a dump made by the
        // script shows the ghost as it stands then.
        player.dumpMore = [&] { return ghostPart(*ghosts, game); };
    }
    // Time ends the loop, not a count of frames, since the script can change the length of a
    // frame. The slack stops a start that misses `end` by a rounding error from adding one more
    // frame.
    while (!game.quitRequested() && player.nextStart() + kScriptSlack < end) {
        player.frame(game);
        // Comes after the player's frame because the ghost catches up with the steps that frame
        // has just made.
        if (ghosts) ghosts->afterFrame(game);
    }
    // No frame begins at `end`, so events due at that very moment, such as a dump at 2.0 in a run
    // of two seconds, need this last call.
    if (!game.quitRequested()) player.fireUpTo(game, end);
    const auto& events = script.events;
    // `nextEvent` is the index of the first event not fired: with 10 events and an index of 8, two
    // are reported. This is a notice only and leaves the result alone.
    if (const std::size_t next = player.nextEvent(); next < events.size())
        err << script.file << ": " << events.size() - next << " event(s) from line "
            << events[next].line << " come after the end of the run and did not fire\n";

    if (!run.dumpFile.empty()) {
        std::string error;
        if (run.guard && !run.guard->allows(run.dumpFile, error)) {
            err << "threeforms: --dump: " << inQuotes(run.dumpFile, 60) << " " << error
                << "; nothing written\n";
            return 1;
        }
        // Built after the loop, so it holds the ghost's final state; with no ghost it is an empty
        // object.
        const nlohmann::json more = ghosts ? ghostPart(*ghosts, game) : nlohmann::json::object();
        if (!writeDump(game, run.dumpFile, error, &more)) {
            err << "threeforms: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace tf
