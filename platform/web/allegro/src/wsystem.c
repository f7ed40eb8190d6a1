/* The browser port's system driver and its lists of drivers. */
#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"

#include <emscripten.h>
#include <stdio.h>

/* Resolves at the browser's next animation frame: at most the display's rate, and not at all
 * while the tab is hidden (the timers then catch up by the wall clock when it is shown again). */
EM_ASYNC_JS(void, web_wait_for_frame, (void), {
   await Module.webPort.waitForFrame();
});

static int web_sys_init(void)
{
   os_type = OSTYPE_UNKNOWN;
   return 0;
}

static void web_sys_exit(void)
{
}

/* No window to open: the message goes to standard error, which the page shows. */
static void web_message(AL_CONST char *msg)
{
   fputs(msg, stderr);
}

static int web_desktop_color_depth(void)
{
   return 16;
}

static void take_input_and_run_timers(void)
{
   _web_take_keyboard_events();
   _web_take_mouse_state();
   _web_run_due_timers();
}

void web_yield(void)
{
   _web_present_screen();
   _web_mix_sound();
   web_wait_for_frame();
   take_input_and_run_timers();
}

/* yield_timeslice(), which rest() calls while it waits: the clock and the input move on, but the
 * program keeps its turn (only web_yield can pause it), so the page does not draw meanwhile. */
static void web_yield_timeslice(void)
{
   take_input_and_run_timers();
}

SYSTEM_DRIVER system_web = {
   .id = SYSTEM_WEB,
   .name = empty_string,
   .desc = empty_string,
   .ascii_name = "Web browser",
   .init = web_sys_init,
   .exit = web_sys_exit,
   .message = web_message,
   .desktop_color_depth = web_desktop_color_depth,
   .yield_timeslice = web_yield_timeslice,
};

_DRIVER_INFO _system_driver_list[] = {
   { SYSTEM_WEB,   &system_web,   TRUE  },
   { SYSTEM_NONE,  &system_none,  FALSE },
   { 0,            NULL,          0     }
};

_DRIVER_INFO _keyboard_driver_list[] = {
   { KEYBOARD_WEB, &keyboard_web, TRUE  },
   { 0,            NULL,          0     }
};

_DRIVER_INFO _timer_driver_list[] = {
   { TIMER_WEB,    &timer_web,    TRUE  },
   { 0,            NULL,          0     }
};

_DRIVER_INFO _mouse_driver_list[] = {
   { MOUSE_WEB,    &mouse_web,    TRUE  },
   { 0,            NULL,          0     }
};

_DRIVER_INFO _gfx_driver_list[] = {
   { GFX_WEB,      &gfx_web,      TRUE  },
   { 0,            NULL,          0     }
};

_DRIVER_INFO _digi_driver_list[] = {
   { DIGI_WEB,     &digi_web,     TRUE  },
   { 0,            NULL,          0     }
};

BEGIN_MIDI_DRIVER_LIST
END_MIDI_DRIVER_LIST

BEGIN_JOYSTICK_DRIVER_LIST
END_JOYSTICK_DRIVER_LIST
