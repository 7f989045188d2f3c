/*
 * Empties SDL's event queue once a frame and passes the results to the engine. Mouse and finger
 * events meet in QueuePointer(), which maps window positions to the game's screen and uses
 * pointerDown_ to pair each release with an accepted press. Typed text is gathered during the loop
 * and handed over in one piece after it. PumpEvents() answers false when the window was closed or
 * the game asked to quit.
 */
#include <SDL.h>

#include <string>

#include "backends/sdl/KeyNames.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/core/Engine.h"

// The window's events: the pointer (mouse and the first finger), keys, typed
// text, closing and a lost graphics device.
namespace pz {

namespace {

enum PointerKind { kPress, kMove, kRelease };

}  // namespace

// Uses the window's size and not the renderer's pixel size, because pointer positions arrive in
// window units.
Letterbox SdlWindow::windowLetterbox() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return ComputeLetterbox(w, h);
}


void SdlWindow::QueuePointer(Engine& engine, int kind, float x, float y) {
    MappedPoint m = WindowToScreen(windowLetterbox(), x, y);
    switch (kind) {
        case kPress:
            // A second press while one is held, such as a finger during a mouse drag, is dropped,
            // so the engine sees one press at a time.
            if (!m.inside || pointerDown_) return;  // the bars hold nothing to press
            pointerDown_ = true;
            engine.QueuePointer({PointerEvent::Kind::Press, m.screen});
            break;
        case kMove:
            // Moves are passed on without a press as well, so the engine knows where the pointer
            // hovers.
            engine.QueuePointer({PointerEvent::Kind::Move, m.screen});
            break;
        case kRelease:
            // Drops releases whose press was ignored in the bars or already ended by a loss of
            // focus.
            if (!pointerDown_) return;
            pointerDown_ = false;
            engine.QueuePointer({PointerEvent::Kind::Release, m.screen});
            break;
    }
}

bool SdlWindow::PumpEvents(Engine& engine) {
    // The engine applies a frame's backspaces before its typed text, so a
    // backspace that follows typing in the same frame is applied here.
    std::string typed;
    SDL_Event e;
    int ww = 0, wh = 0;
    // Finger positions come as fractions of the window and need its size: 0.5 in a window 1280
    // wide is 640.
    SDL_GetWindowSize(window_, &ww, &wh);
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: closed_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointerDown_) {
                    // The press can't end in a window that lost the focus: end it here.
                    pointerDown_ = false;
                    // A focus event carries no position, so the last known one is used. When the
                    // real release comes later, QueuePointer() ignores it because pointerDown_ is
                    // already false.
                    engine.QueuePointer({PointerEvent::Kind::Release, engine.pointerPosition()});
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Refreshed here so that finger events later in the same batch use the new
                    // size.
                    SDL_GetWindowSize(window_, &ww, &wh);
                    DeviceInfo::SetDisplay(WindowMode());
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    QueuePointer(engine, kPress, float(e.button.x), float(e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    QueuePointer(engine, kRelease, float(e.button.x), float(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) QueuePointer(engine, kMove, float(e.motion.x), float(e.motion.y));
                break;
            case SDL_FINGERDOWN:
                // Further fingers are ignored until this one lifts. It is remembered even when its
                // press fell in the bars: its moves still count, but its release is dropped.
                if (finger_ < 0) {
                    finger_ = (long long)e.tfinger.fingerId;
                    QueuePointer(engine, kPress, e.tfinger.x * float(ww), e.tfinger.y * float(wh));
                }
                break;
            case SDL_FINGERMOTION:
                if ((long long)e.tfinger.fingerId == finger_)
                    QueuePointer(engine, kMove, e.tfinger.x * float(ww), e.tfinger.y * float(wh));
                break;
            case SDL_FINGERUP:
                if ((long long)e.tfinger.fingerId == finger_) {
                    finger_ = -1;
                    QueuePointer(engine, kRelease, e.tfinger.x * float(ww), e.tfinger.y * float(wh));
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym != SDLK_BACKSPACE) break;  // repeats while held
                if (typed.empty()) {
                    engine.QueueBackspace();
                } else {
                    // Removes one whole UTF-8 character by stepping back over continuation bytes.
                    // For "aé", stored as 61 C3 A9, the index goes from A9 to C3 and the erase
                    // leaves "a".
                    size_t i = typed.size() - 1;
                    while (i > 0 && (static_cast<unsigned char>(typed[i]) & 0xC0) == 0x80) --i;
                    typed.erase(i);
                }
                break;
            case SDL_KEYUP: {
                std::string name = EngineKeyName(SDL_GetKeyName(e.key.keysym.sym));
                // An empty name means the key has no name for the engine, so nothing is queued.
                if (!name.empty()) engine.QueueKeyUp(name);
                // Switching on release means that holding the key down does not flip the window
                // back and forth.
                if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                break;
            }
            case SDL_TEXTINPUT: typed += e.text.text; break;
            case SDL_RENDER_DEVICE_RESET: ResetDevice(); break;
            default: break;
        }
    }
    // Queued after the loop, because a later backspace in the same batch may still shorten it.
    if (!typed.empty()) engine.QueueText(typed);
    return !closed_ && !system_.quitRequested();
}

}  // namespace pz
