// Level loading: the game scene's enter builds the world of `level` from its map picture.
#pragma once

void game_enter();
