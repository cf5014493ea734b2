// The data files the game cannot play without, checked once at the start before anything is
// read from them: each must be there, a plain readable file, and whole by its size or its
// header. Found one by one at the moment each is first needed, a missing face or message file
// would let the game play on silently without faces or texts, and a damaged world or race
// graphics file would be noticed only at a new game or the first race.
#pragma once

// The first required file that is missing, unreadable or damaged, with the reason; null when
// every one is whole.
struct DataFileFault {
    const char* name = nullptr;
    const char* reason = nullptr;
};
DataFileFault FindDataFileFault();
// Names the first fault on standard error and ends through FatalFileOpenError; returns when
// every file is whole.
void CheckDataFiles();
