/* The browser port's keyboard: the page queues DOM key events by their physical key
 * (KeyboardEvent.code); at each yield they become Allegro scancodes, key[] and the key buffer.
 * A held key does not repeat, neither by the browser's repeats (not queued) nor by Allegro's: a
 * key and its release may reach the program a long frame apart, and a repeat counted over that
 * frame would give an Esc twice. The game reads single presses of Enter, Space and Esc, and the
 * arrows by being held. */
#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"

#include <emscripten.h>

/* KeyboardEvent.code of each key that Allegro knows, by scancode. */
static const struct { const char *code; int scancode; } keys[] = {
   { "KeyA", KEY_A }, { "KeyB", KEY_B }, { "KeyC", KEY_C }, { "KeyD", KEY_D }, { "KeyE", KEY_E },
   { "KeyF", KEY_F }, { "KeyG", KEY_G }, { "KeyH", KEY_H }, { "KeyI", KEY_I }, { "KeyJ", KEY_J },
   { "KeyK", KEY_K }, { "KeyL", KEY_L }, { "KeyM", KEY_M }, { "KeyN", KEY_N }, { "KeyO", KEY_O },
   { "KeyP", KEY_P }, { "KeyQ", KEY_Q }, { "KeyR", KEY_R }, { "KeyS", KEY_S }, { "KeyT", KEY_T },
   { "KeyU", KEY_U }, { "KeyV", KEY_V }, { "KeyW", KEY_W }, { "KeyX", KEY_X }, { "KeyY", KEY_Y },
   { "KeyZ", KEY_Z },
   { "Digit0", KEY_0 }, { "Digit1", KEY_1 }, { "Digit2", KEY_2 }, { "Digit3", KEY_3 },
   { "Digit4", KEY_4 }, { "Digit5", KEY_5 }, { "Digit6", KEY_6 }, { "Digit7", KEY_7 },
   { "Digit8", KEY_8 }, { "Digit9", KEY_9 },
   { "Numpad0", KEY_0_PAD }, { "Numpad1", KEY_1_PAD }, { "Numpad2", KEY_2_PAD },
   { "Numpad3", KEY_3_PAD }, { "Numpad4", KEY_4_PAD }, { "Numpad5", KEY_5_PAD },
   { "Numpad6", KEY_6_PAD }, { "Numpad7", KEY_7_PAD }, { "Numpad8", KEY_8_PAD },
   { "Numpad9", KEY_9_PAD },
   { "F1", KEY_F1 }, { "F2", KEY_F2 }, { "F3", KEY_F3 }, { "F4", KEY_F4 }, { "F5", KEY_F5 },
   { "F6", KEY_F6 }, { "F7", KEY_F7 }, { "F8", KEY_F8 }, { "F9", KEY_F9 }, { "F10", KEY_F10 },
   { "F11", KEY_F11 }, { "F12", KEY_F12 },
   { "Escape", KEY_ESC }, { "Backquote", KEY_TILDE }, { "Minus", KEY_MINUS },
   { "Equal", KEY_EQUALS }, { "Backspace", KEY_BACKSPACE }, { "Tab", KEY_TAB },
   { "BracketLeft", KEY_OPENBRACE }, { "BracketRight", KEY_CLOSEBRACE }, { "Enter", KEY_ENTER },
   { "Semicolon", KEY_COLON }, { "Quote", KEY_QUOTE }, { "Backslash", KEY_BACKSLASH },
   { "IntlBackslash", KEY_BACKSLASH2 }, { "Comma", KEY_COMMA }, { "Period", KEY_STOP },
   { "Slash", KEY_SLASH }, { "Space", KEY_SPACE }, { "Insert", KEY_INSERT }, { "Delete", KEY_DEL },
   { "Home", KEY_HOME }, { "End", KEY_END }, { "PageUp", KEY_PGUP }, { "PageDown", KEY_PGDN },
   { "ArrowLeft", KEY_LEFT }, { "ArrowRight", KEY_RIGHT }, { "ArrowUp", KEY_UP },
   { "ArrowDown", KEY_DOWN }, { "NumpadDivide", KEY_SLASH_PAD }, { "NumpadMultiply", KEY_ASTERISK },
   { "NumpadSubtract", KEY_MINUS_PAD }, { "NumpadAdd", KEY_PLUS_PAD },
   { "NumpadDecimal", KEY_DEL_PAD }, { "NumpadEnter", KEY_ENTER_PAD },
   { "PrintScreen", KEY_PRTSCR }, { "Pause", KEY_PAUSE }, { "NumpadEqual", KEY_EQUALS_PAD },
   { "ShiftLeft", KEY_LSHIFT }, { "ShiftRight", KEY_RSHIFT }, { "ControlLeft", KEY_LCONTROL },
   { "ControlRight", KEY_RCONTROL }, { "AltLeft", KEY_ALT }, { "AltRight", KEY_ALTGR },
   { "MetaLeft", KEY_LWIN }, { "MetaRight", KEY_RWIN }, { "ContextMenu", KEY_MENU },
   { "ScrollLock", KEY_SCRLOCK }, { "NumLock", KEY_NUMLOCK }, { "CapsLock", KEY_CAPSLOCK },
};

EM_JS(void, web_key_name, (const char *code, int scancode), {
   Module.webPort.nameKey(UTF8ToString(code), scancode);
});

/* The next queued event: 1 with its scancode, its character (-1 for none) and whether the key
 * went down; 0 when the queue is empty. */
EM_JS(int, web_next_key, (int *scancode, int *character, int *down), {
   var e = Module.webPort.nextKey();
   if (!e) return 0;
   HEAP32[scancode >> 2] = e.scancode;
   HEAP32[character >> 2] = e.character;
   HEAP32[down >> 2] = e.down;
   return 1;
});

EM_JS(void, web_keyboard_listen, (int on), {
   Module.webPort.listenToKeys(on);
});

/* What a key types when the browser gives no printable character for it: Allegro's own
 * table (Esc 27, Enter 13, ...; 0 for keys such as the arrows). */
static int character_of(int scancode, int character)
{
   return character >= 0 ? character : scancode_to_ascii(scancode);
}

void _web_take_keyboard_events(void)
{
   int scancode, character, down;

   if (!keyboard_driver)
      return;
   while (web_next_key(&scancode, &character, &down)) {
      if (down)
         _handle_key_press(character_of(scancode, character), scancode);
      else
         _handle_key_release(scancode);
   }
}

static int web_keyboard_init(void)
{
   size_t i;

   for (i = 0; i < sizeof keys / sizeof keys[0]; i++)
      web_key_name(keys[i].code, keys[i].scancode);
   web_keyboard_listen(TRUE);
   return 0;
}

static void web_keyboard_exit(void)
{
   web_keyboard_listen(FALSE);
}

KEYBOARD_DRIVER keyboard_web = {
   KEYBOARD_WEB,
   empty_string,
   empty_string,
   "Web keyboard",
   FALSE,  /* autorepeat: none */
   web_keyboard_init,
   web_keyboard_exit,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL
};
