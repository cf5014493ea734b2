// A window close during a game is not the end of the weeks played since the last save: from the
// turn loop's start to its end the request is held, and the home screen asks the menu's quit
// questions (quit? save first?) at its next quiet moment. Outside a game, and for a termination
// signal, the program ends at once.
#pragma once

#include <cstdint>

// The turn loop runs: window closes are held from here.
class GameCloseScope {
public:
    GameCloseScope();
    ~GameCloseScope();
    GameCloseScope(const GameCloseScope&) = delete;
    GameCloseScope& operator=(const GameCloseScope&) = delete;
    // At the game's end: a close still held ends the program now.
    void End();
};

// The home screen's own loop runs now (its depth of the modal loops), or none (-1): the held
// question is asked when that loop is the innermost and nothing else speaks.
void SetHomeLoopDepth(int32_t depth);
// The question, asked now when a close is held (the home screen's turn without its loop, in
// auto-advance). It ends the program when the player quits.
void AskHeldCloseQuestion();
// Whether a close waits for its question, and whether the question is being asked now.
int IsCloseHeld();
int IsCloseQuestionAsked();
