// From message trees to the bytes of the message file's blocks.
//
// Text is stored as the engine widens it back: hiragana half-width, katakana runs as ESC K
// and half-width where that is shorter, everything widening cannot give back exactly
// full-width; the plain form stores every character full-width. Conditions become
// "if E { ... } else { ... }" with elif as "} else { if"; a select ending its message stands
// inline (guarded by "if E < N" unless E cannot reach past its cases), any other select is
// moved into a helper message and called.
//
// The engine's skips look for 5 5 k at every offset, so the writer keeps stray bytes from
// reading as keywords: a call or jump number whose high byte is 5 is followed by the no-op
// byte 0x1F; a subject id of variable code 5 before a keyword gets "+ 0"; an id before a
// byte of 32 or more (which the engine would take as a property), a literal before a digit,
// an end before a byte 4..9 and a close brace before an end get 0x1F.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "parser.h"
#include "source.h"

namespace msgc {

struct EncodedMessage {
    uint32_t id = 0;
    Bytes bytes;
    std::vector<uint32_t> keywords;  // offsets of the keywords written
};

struct EncodedBlock {
    Bytes bytes;
    std::vector<uint32_t> keywords;       // block offsets of every keyword written
    std::map<uint32_t, uint32_t> starts;  // message index -> offset of its script
    uint32_t scriptStart = 0;             // first byte after the offset table
};

// True when the select stands without its guard: below(N) with N cases or chance(p) with two.
bool SelectNeedsNoGuard(const Item& select);

// Moves every select that does not end its message into a helper message at the lowest free
// index of the block, called where the select stood. The helpers are added to `messages`.
void MoveSelectsIntoHelpers(std::vector<Message>& messages, uint32_t block, Diagnostics& diagnostics);

// `guard` false leaves out the bytes that keep stray keywords away: only to show what the
// checks catch without them.
EncodedMessage EncodeMessage(const Message& message, bool plain, bool guard = true);

// The block: its count, the start of every message (undefined indices share one end), the
// scripts. An empty block is a count of 0.
EncodedBlock AssembleBlock(const std::vector<EncodedMessage>& messages, bool guard = true);

// The half-width bytes that widen to a displayed hiragana (katakana false) or katakana
// (katakana true); empty when widening cannot give the character.
Bytes HalfWidthForm(uint16_t code, bool katakana);

}  // namespace msgc
