/* Written by hand for the browser port (Allegro's own build generates this file). */
#define ALLEGRO_WEB
#define ALLEGRO_NO_ASM
#define ALLEGRO_USE_C
