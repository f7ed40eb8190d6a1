/* The browser port's drivers. */
#ifndef ALWEB_H
#define ALWEB_H

#ifndef ALLEGRO_WEB
   #error bad include
#endif

#define SYSTEM_WEB    AL_ID('W','E','B',' ')
AL_VAR(SYSTEM_DRIVER, system_web);

#define TIMER_WEB     AL_ID('W','E','B','T')
AL_VAR(TIMER_DRIVER, timer_web);

#define KEYBOARD_WEB  AL_ID('W','E','B','K')
AL_VAR(KEYBOARD_DRIVER, keyboard_web);

#define MOUSE_WEB     AL_ID('W','E','B','M')
AL_VAR(MOUSE_DRIVER, mouse_web);

#define GFX_WEB       AL_ID('W','E','B','G')
AL_VAR(GFX_DRIVER, gfx_web);

#define DIGI_WEB      AL_ID('W','E','B','S')
AL_VAR(DIGI_DRIVER, digi_web);

/* The program's turn ends here until the browser's next frame: what was drawn is shown, sound is
 * queued, and then the input of that time comes in and the due timers run. A program that never
 * returns from main calls it once per frame, directly (the web build pauses the program here). */
#ifdef __cplusplus
extern "C" {
#endif
AL_FUNC(void, web_yield, (void));
#ifdef __cplusplus
}
#endif

#endif
