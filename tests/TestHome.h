#pragma once
// The test program's own home and temporary folders (TestHome.cpp) go at the end of the process;
// a program that leaves through _Exit, past the static destructors, removes them first.
void EndTestHome();
