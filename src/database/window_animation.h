// Whether screens open and close with their sliding animations (an option of the game state).
#pragma once

int IsWindowAnimationOn();
void SetWindowAnimationOn(int on);
