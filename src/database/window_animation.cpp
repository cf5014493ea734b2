/*
 * Holds one switch, on at start and stored as 0 or 1.
 */
#include "database/window_animation.h"

namespace {
int g_windowAnimation = 1;
}  // namespace

int IsWindowAnimationOn() { return g_windowAnimation; }

void SetWindowAnimationOn(int on) { g_windowAnimation = on ? 1 : 0; }
