#pragma once
#include <cstddef>
#include <cstdint>

// The page's functions (src/backends/web/js/page/canvas.js and frame.js), imported from the
// module "pizza" beside the host's services (docs/web.md). Positions are canvas pixels from the
// top left; colours are 0..255; angles are degrees, counter-clockwise as the game turns.
#define PIZZA_PAGE_IMPORT(name) __attribute__((import_module("pizza"), import_name(#name)))

extern "C" {
// The frame: shows what was drawn and returns at the next animation frame (the page suspends
// the game meanwhile); the real seconds since the last one, held short after a hidden tab.
PIZZA_PAGE_IMPORT(page_present) void pizza_page_present();
PIZZA_PAGE_IMPORT(page_frame_seconds) double pizza_page_frame_seconds();
// The next input event: 0 none, 1 press, 2 move, 3 release (x, y from the bottom left),
// 4 key down, 5 key up (name in text), 6 typed text, 7 backspace, 8 wheel (x, y notches).
PIZZA_PAGE_IMPORT(page_next_event) int32_t pizza_page_next_event(float* xy, char* text, int32_t capacity, int32_t* textLen);
PIZZA_PAGE_IMPORT(page_screen_sleep) void pizza_page_screen_sleep(int32_t neverSleep);
// A text field took focus (1) or let it go (0): a phone's keyboard is shown or hidden.
PIZZA_PAGE_IMPORT(page_text_input) void pizza_page_text_input(int32_t on);

PIZZA_PAGE_IMPORT(canvas_clear) void pizza_canvas_clear(int32_t r, int32_t g, int32_t b);
// A picture (by asset name) into the box x, y, w, h turned by `angle` about the box's centre;
// sw is the part of the picture's width shown from the left (1 = all); tint and opacity.
PIZZA_PAGE_IMPORT(canvas_image)
void pizza_canvas_image(const char* name, size_t len, float x, float y, float w, float h, float sw, float angle,
                        int32_t flipX, int32_t flipY, int32_t r, int32_t g, int32_t b, int32_t a);
// A sprite cut by masks: begin with the sprite, then each mask's picture placed in the
// sprite's box (as a transform from mask box to sprite box), then draw.
PIZZA_PAGE_IMPORT(mask_begin) void pizza_mask_begin(const char* name, size_t len, int32_t w, int32_t h, int32_t inside);
PIZZA_PAGE_IMPORT(mask_shape)
void pizza_mask_shape(const char* name, size_t len, int32_t w, int32_t h, float a, float b, float c, float d, float tx, float ty);
PIZZA_PAGE_IMPORT(mask_draw)
void pizza_mask_draw(float x, float y, float w, float h, float angle, int32_t flipX, int32_t flipY, int32_t r, int32_t g,
                     int32_t b, int32_t a);
PIZZA_PAGE_IMPORT(canvas_rect)
void pizza_canvas_rect(float x, float y, float w, float h, float sw, float angle, int32_t r, int32_t g, int32_t b, int32_t a);
PIZZA_PAGE_IMPORT(canvas_dot) void pizza_canvas_dot(float x, float y, float size, int32_t r, int32_t g, int32_t b, int32_t a);
PIZZA_PAGE_IMPORT(canvas_clip) void pizza_canvas_clip(int32_t x, int32_t y, int32_t w, int32_t h);
PIZZA_PAGE_IMPORT(canvas_unclip) void pizza_canvas_unclip();

// Text in the game's font (DejaVu Sans): widths and line height in pixels; pieces of one label
// are gathered (x, y from the label's top left) and drawn together, placed and turned as one.
PIZZA_PAGE_IMPORT(text_measure) int32_t pizza_text_measure(const char* text, size_t len, int32_t px, int32_t bold);
PIZZA_PAGE_IMPORT(text_line_height) int32_t pizza_text_line_height(int32_t px, int32_t bold);
PIZZA_PAGE_IMPORT(text_piece)
void pizza_text_piece(const char* text, size_t len, int32_t x, int32_t y, int32_t px, int32_t bold, int32_t r, int32_t g,
                      int32_t b, int32_t a);
PIZZA_PAGE_IMPORT(text_draw)
void pizza_text_draw(float w, float h, float cx, float cy, float sx, float sy, float angle, float clipLeft, int32_t r,
                     int32_t g, int32_t b, int32_t a);

// Sound through Web Audio: clips made by the game (16-bit mono samples), played on voices.
PIZZA_PAGE_IMPORT(audio_clip) void pizza_audio_clip(const char* name, size_t len, const int16_t* samples, size_t count, int32_t rate);
PIZZA_PAGE_IMPORT(audio_play) int32_t pizza_audio_play(const char* name, size_t len, int32_t loop, float volume);
PIZZA_PAGE_IMPORT(audio_volume) void pizza_audio_volume(int32_t voice, float volume);
PIZZA_PAGE_IMPORT(audio_stop) void pizza_audio_stop(int32_t voice);
PIZZA_PAGE_IMPORT(audio_playing) int32_t pizza_audio_playing(int32_t voice);
PIZZA_PAGE_IMPORT(audio_pause) void pizza_audio_pause(int32_t paused);
}
