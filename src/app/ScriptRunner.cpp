/*
 * Works through a list of script commands between the frames of a running engine. BeforeFrame
 * takes them in order: Begin either completes a command on the spot or sets active_ and leaves a
 * deadline, a frame count or a gesture behind, which Continue uses up frame by frame. Failures end
 * in Fail, which writes the message and sets exitCode_; from then on BeforeFrame only answers
 * Failed. An object is looked up when its command begins, so a path may name something that
 * earlier commands brought about.
 */
#include "app/ScriptRunner.h"

#include <ostream>

#include "app/ObjectReport.h"
#include "platform/core/Engine.h"
#include "platform/data/Files.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/UI.h"
#include "script/InputEcho.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

namespace {

using Kind = ScriptCommand::Kind;

// Loop time is a sum of frame lengths; 60 sixtieths may fall a hair short of 1.
constexpr double kTimeSlack = 1e-9;

// An empty string stands for no active scene; the failure messages below rely on that.
std::string ActiveSceneName(const Engine& engine) {
    return engine.activeScene() ? engine.activeScene()->name : std::string();
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::ostream& out, std::ostream& err)
    : commands_(std::move(commands)), out_(out), err_(err) {}

int ScriptRunner::line() const { return current_ ? current_->line : 0; }

// Begin and Continue can both run in one call, so a command's first input goes into the very frame
// the caller is about to run, and when a command ends the next one starts without losing a frame.
// Both end states stick: later calls return the same status and touch nothing.
ScriptRunner::Status ScriptRunner::BeforeFrame(Engine& engine, double loopTime) {
    if (exitCode_ != 0) return Status::Failed;
    if (finished_) return Status::Finished;
    for (;;) {
        if (active_) {
            if (Continue(engine, loopTime)) return Status::NeedsFrame;
            active_ = false;
            // Continue also returns false when WaitScene runs out of time, so exitCode_ is what
            // tells a failed command from a completed one.
            if (exitCode_ != 0) return Status::Failed;
        }
        if (next_ >= commands_.size()) {
            finished_ = true;
            return Status::Finished;
        }
        // The pointer stays valid because commands_ is not changed after construction. It is kept
        // after the last command, so line() still names that one.
        current_ = &commands_[next_++];
        if (!Begin(*current_, engine, loopTime)) return Status::Failed;
    }
}

void ScriptRunner::Fail(const ScriptCommand& cmd, int code, const std::string& what) {
    err_ << "script line " << cmd.line << ": " << what << "\n";
    err_.flush();
    exitCode_ = code;
}

// The path goes into the message when there is one, the text only otherwise: a failed ExpectText
// names its object here and carries the expected text in `found`.
void ScriptRunner::ExpectFailed(const ScriptCommand& cmd, const std::string& found) {
    std::string what = CommandName(cmd.kind);
    if (!cmd.path.empty()) what.append(" ").append(Echo(cmd.path));
    else if (!cmd.text.empty()) what.append(" ").append(Echo(cmd.text));
    Fail(cmd, kExpectFailed, what + " failed: found " + found);
}

// On a null return the failure is already written and recorded as kCannotRun, so callers just
// return false and must not report it again.
GameObject* ScriptRunner::Resolve(const ScriptCommand& cmd, Engine& engine, const std::string& path) {
    if (GameObject* go = ResolvePath(engine, path)) return go;
    std::string scene = ActiveSceneName(engine);
    Fail(cmd, kCannotRun,
         std::string(CommandName(cmd.kind)) + ": no object at '" + Echo(path) + "' in scene '" + scene +
             "' (the tree command lists the paths)");
    return nullptr;
}

// Sets up a command; the ones that need no frame are done here. False when the run must stop.
bool ScriptRunner::Begin(const ScriptCommand& cmd, Engine& engine, double loopTime) {
    switch (cmd.kind) {
        case Kind::Wait:
            // The deadline is a point in loop time: a wait of 1.5 begun at 2.0 ends at 3.5. A wait
            // of 0 ends in the same call, with no frame run.
            until_ = loopTime + cmd.seconds;
            active_ = true;
            return true;
        case Kind::WaitScene:
            until_ = loopTime + cmd.seconds;
            // When the wanted scene is already active no frame is needed, and the next command
            // starts in the same call.
            active_ = ActiveSceneName(engine) != cmd.text;
            return true;
        case Kind::Frames:
            framesLeft_ = cmd.frames;
            active_ = true;
            return true;
        case Kind::Click:
        case Kind::Press:
        case Kind::Move: {
            GameObject* go = Resolve(cmd, engine, cmd.path);
            if (!go) return false;
            // This is only a note: exitCode_ stays 0 and the gesture is still played.
            if (!go->activeInHierarchy())
                err_ << "script line " << cmd.line << ": note: '" << Echo(cmd.path)
                     << "' is inactive; the pointer lands on whatever is there\n";
            Vector2 at = ScreenPointOf(*go);
            input_.Play(cmd.kind == Kind::Click   ? Gestures::Tap(at)
                        : cmd.kind == Kind::Press ? Gestures::Press(at)
                                                  : Gestures::Move(at));
            active_ = true;
            return true;
        }
        case Kind::Drag: {
            // Both ends are resolved before any input is played, so a missing target cannot leave
            // a drag half done.
            GameObject* from = Resolve(cmd, engine, cmd.path);
            if (!from) return false;
            GameObject* to = Resolve(cmd, engine, cmd.toPath);
            if (!to) return false;
            input_.Play(Gestures::Drag(*from, *to));
            active_ = true;
            return true;
        }
        case Kind::Release:
            input_.Play(Gestures::Release());
            active_ = true;
            return true;
        case Kind::Key:
            input_.Play(Gestures::Key(cmd.text));
            active_ = true;
            return true;
        case Kind::Text:
            input_.Play(Gestures::Text(cmd.text));
            active_ = true;
            return true;
        case Kind::Seed:
        case Kind::StartScene:
            return true;  // the game loop set the run up with them before its first frame
        // Raw input goes into the coming frame as the window would queue it.
        case Kind::PointerDown:
            // active_ stays false for the raw input commands, so several in a row are queued in
            // script order before the same frame.
            engine.QueuePointer({PointerEvent::Kind::Press, {cmd.x, cmd.y}});
            return true;
        case Kind::PointerMove:
            engine.QueuePointer({PointerEvent::Kind::Move, {cmd.x, cmd.y}});
            return true;
        case Kind::PointerUp:
            engine.QueuePointer({PointerEvent::Kind::Release, {cmd.x, cmd.y}});
            return true;
        case Kind::KeyUp:
            engine.QueueKeyUp(cmd.text);
            return true;
        case Kind::Typed:
            engine.QueueText(cmd.text);
            return true;
        case Kind::Backspace:
            engine.QueueBackspace();
            return true;
        case Kind::ExpectScene: {
            std::string scene = ActiveSceneName(engine);
            if (scene == cmd.text) return true;
            ExpectFailed(cmd, scene.empty() ? "no active scene" : "'" + scene + "'");
            return false;
        }
        case Kind::ExpectActive:
        case Kind::ExpectInactive: {
            GameObject* go = Resolve(cmd, engine, cmd.path);
            if (!go) return false;
            bool want = cmd.kind == Kind::ExpectActive;
            if (go->activeInHierarchy() == want) return true;
            std::string found = go->activeInHierarchy() ? "active" : "inactive";
            if (!go->activeInHierarchy() && go->activeSelf()) found += " (its own flag is on; a parent is inactive)";
            ExpectFailed(cmd, found);
            return false;
        }
        case Kind::ExpectText: {
            GameObject* go = Resolve(cmd, engine, cmd.path);
            if (!go) return false;
            Text* label = LabelOf(*go);
            if (label && label->text == cmd.text) return true;
            ExpectFailed(cmd, label ? QuoteText(label->text) + ", expected " + QuoteText(CutForEcho(cmd.text))
                                    : "no Text on it or its children");
            return false;
        }
        case Kind::Print: {
            GameObject* go = Resolve(cmd, engine, cmd.path);
            if (!go) return false;
            out_ << DescribeObject(*go) << "\n";
            out_.flush();
            return true;
        }
        case Kind::Tree: {
            if (Scene* s = engine.activeScene())
                for (const auto& p : TreeOf(*s)) out_ << p << "\n";
            else
                out_ << "tree: no active scene\n";
            out_.flush();
            return true;
        }
        case Kind::Save: {
            const std::string& path = Vorn_SaveLoad::filePath();
            std::string text, error;
            // A missing or unreadable save file is reported in out_ and the run goes on; exitCode_
            // is not touched.
            if (!Files::Exists(path)) out_ << "save: there is no save file at " << path << "\n";
            else if (!Files::ReadAllText(path, text, error)) out_ << "save: cannot read " << path << ": " << error << "\n";
            else out_ << text << (text.empty() || text.back() != '\n' ? "\n" : "");
            out_.flush();
            return true;
        }
    }
    return true;
}

// Feeds the command's input for the coming frame; false once it needs no more frames.
bool ScriptRunner::Continue(Engine& engine, double loopTime) {
    switch (current_->kind) {
        case Kind::Wait:
            return loopTime + kTimeSlack < until_;
        case Kind::WaitScene: {
            std::string scene = ActiveSceneName(engine);
            // The scene is checked before the clock, so one that has arrived by the time the
            // deadline passes still counts as a success.
            if (scene == current_->text) return false;
            if (loopTime + kTimeSlack < until_) return true;
            ExpectFailed(*current_, (scene.empty() ? "no active scene" : "'" + scene + "'") + " after " +
                                        WriteCoordinate(float(current_->seconds)) + " s");
            return false;
        }
        case Kind::Frames:
            // With a count of 2, the first two calls leave 1 and 0 and each asks for a frame; the
            // third ends the command. A count of 0 runs no frame.
            if (framesLeft_ == 0) return false;
            --framesLeft_;
            return true;
        default:  // input: one event a frame
            return input_.Feed(engine);
    }
}

}  // namespace pz
