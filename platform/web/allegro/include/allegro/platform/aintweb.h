/* Inside the browser port: what its drivers share. The program runs in a Web Worker of the page,
 * on that worker's only thread; it gives the browser its turn only in yield_timeslice(), and that
 * is where the screen is shown, sound is mixed ahead, input is taken in and due timers run.
 */
#ifndef AINTWEB_H
#define AINTWEB_H

AL_FUNC(void, _web_present_screen, (void));      /* wgfx.c: the screen bitmap onto the canvas */
AL_FUNC(void, _web_mix_sound, (void));           /* wsound.c: keep Web Audio fed ahead */
AL_FUNC(void, _web_take_keyboard_events, (void)); /* wkey.c: queued key presses and releases */
AL_FUNC(void, _web_take_mouse_state, (void));    /* wmouse.c: pointer and buttons as they are now */
AL_FUNC(void, _web_run_due_timers, (void));      /* wtimer.c: handlers due by the wall clock */

#endif
