// Scenes: a record of four operations, exactly one scene current at a time.
#pragma once

struct scene {
    void (*enter)();  // the scene becomes current
    void (*tick)();   // one logic step of 1/60 s
    void (*draw)();   // paint the whole frame into canvas
    void (*leave)();  // the scene stops being current
};

// Only main_loop (once, at its start) and the scenes' tick operations assign it.
extern const scene *current_scene;

extern const scene intro_scene;  // src/screens/intro.cpp
extern const scene menu_scene;   // src/screens/menu.cpp
extern const scene quit_scene;   // src/screens/quit.cpp
extern const scene level_scene;  // src/screens/level_screen.cpp
extern const scene game_scene;   // src/play/game_scene.cpp

void scene_nothing();  // the operation of a scene that does nothing at that point
