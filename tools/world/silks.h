// Owners' colours as the colours editor has them: the generator draws the owners' colours under
// the game's own rules and the world checker holds the owners to them.
#pragma once

#include "management/silks_rules.h"

namespace world {

using ::Silks;
using ::SilksEditorAccepts;
using ::SilksLookSame;
using ::SilksOfWord;
using ::SilksWord;

}  // namespace world
