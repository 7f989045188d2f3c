#include <gtest/gtest.h>

#include "WindowWorld.h"
#include "platform/scene/UI.h"

namespace pz::test {
namespace {

class WindowInput : public ::testing::Test {
protected:
    WindowWorld ww;
    GameObject* canvas = nullptr;
    void SetUp() override {
        ASSERT_TRUE(ww.fe);
        canvas = ww.SceneWithCanvas("Input");
    }
    Engine& engine() { return ww.w.engine; }
};

TEST_F(WindowInput, MouseBecomesThePointerAndBarPressesAreIgnored) {
    SDL_SetWindowSize(ww.fe->window(), 1000, 1000);  // bars above and below the canvas
    ww.Frame();
    ww.PushMouse(SDL_MOUSEBUTTONDOWN, {500, 20});  // in the top bar
    ww.Frame();
    EXPECT_FALSE(engine().pointerHeld());

    ww.PushMouse(SDL_MOUSEBUTTONDOWN, {500, 500});  // the canvas's middle
    ww.Frame();
    ASSERT_TRUE(engine().pointerHeld());
    EXPECT_NEAR(engine().pointerPosition().x, 640, 1);
    EXPECT_NEAR(engine().pointerPosition().y, 360, 1);
    // A drag may leave the canvas: the pointer stops at its edge, and letting go there still ends the press.
    ww.PushMouse(SDL_MOUSEMOTION, {500, 990});
    ww.Frame();
    EXPECT_NEAR(engine().pointerPosition().y, 0, 1);
    ww.PushMouse(SDL_MOUSEBUTTONUP, {500, 990});
    ww.Frame();
    EXPECT_FALSE(engine().pointerHeld());

    // Other buttons than the left one do nothing.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 500;
    e.button.y = 500;
    SDL_PushEvent(&e);
    ww.Frame();
    EXPECT_FALSE(engine().pointerHeld());
}

TEST_F(WindowInput, TheFirstFingerIsThePointer) {
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    ww.Frame();
    ASSERT_TRUE(engine().pointerHeld());
    EXPECT_NEAR(engine().pointerPosition().x, 320, 1);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is not a second pointer
    finger(SDL_FINGERMOTION, 8, 0.9f, 0.1f);
    ww.Frame();
    EXPECT_NEAR(engine().pointerPosition().x, 320, 1);
    finger(SDL_FINGERUP, 8, 0.9f, 0.1f);
    ww.Frame();
    EXPECT_TRUE(engine().pointerHeld());
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
    ww.Frame();
    EXPECT_NEAR(engine().pointerPosition().x, 640, 1);
    EXPECT_NEAR(engine().pointerPosition().y, 540, 1);
    finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    ww.Frame();
    EXPECT_FALSE(engine().pointerHeld());
}

TEST_F(WindowInput, KeyReleasesGoToTheEngineByName) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    for (Case c : {Case{SDLK_ESCAPE, "escape"}, Case{SDLK_SPACE, "space"}, Case{SDLK_RETURN, "return"}, Case{SDLK_a, "a"}}) {
        ww.PushKey(SDL_KEYUP, c.key);
        ww.Frame();
        EXPECT_TRUE(engine().keyUpThisFrame(c.name)) << c.name;
        ww.Frame();
        EXPECT_FALSE(engine().keyUpThisFrame(c.name)) << c.name;  // one frame only
    }
    bool full = ww.fe->fullscreen();
    ww.PushKey(SDL_KEYUP, SDLK_F11);
    ww.Frame();
    EXPECT_TRUE(engine().keyUpThisFrame("f11"));
    if (ww.fe->fullscreen() != full) {  // where the video driver can switch at all
        ww.PushKey(SDL_KEYUP, SDLK_F11);
        ww.Frame();
        EXPECT_EQ(ww.fe->fullscreen(), full);
    }
}

TEST_F(WindowInput, TypingGoesToTheFocusedField) {
    GameObject* box = GameObject::Create("Name", canvas);
    box->AddComponent<Image>()->size = {500, 90};
    InputField* field = box->AddComponent<InputField>();
    field->placeholder = "Your name";
    auto type = [&](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        SDL_PushEvent(&e);
    };
    type("ignored");  // nothing has the focus yet
    ww.Frame();
    EXPECT_EQ(field->text, "");
    EXPECT_FALSE(SDL_IsTextInputActive());

    ww.ClickThroughSdl(*box);
    ASSERT_TRUE(field->isFocused());
    ww.Frame();
    EXPECT_TRUE(SDL_IsTextInputActive());  // on while a field has the focus
    type("Lu");
    type("ca");
    ww.PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    ww.Frame();
    EXPECT_EQ(field->text, "Luc");  // in the order typed, though all in one frame
    ww.PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    type("\xC3\xA9");
    ww.Frame();
    EXPECT_EQ(field->text, "Lu\xC3\xA9");
    ww.Frame(2);  // drawn with its text and caret without trouble
}

TEST_F(WindowInput, ClosingTheWindowEndsTheLoop) {
    EXPECT_TRUE(ww.Frame());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(ww.fe->PumpEvents(engine()));
    EXPECT_FALSE(ww.fe->PumpEvents(engine()));  // and stays ended
}

}  // namespace
}  // namespace pz::test
