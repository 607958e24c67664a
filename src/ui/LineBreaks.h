#pragma once
// Where a line of interface text may end when it is wrapped to a width: after blanks, after a
// zero-width space or a hyphen, and beside a Han or kana character or a full-width form, never
// inside a word of other scripts (Korean included, which spaces its words) nor before a closing
// mark or after an opening one. Both wrappers of the program (the notice bubbles and the notice
// box) break by it.

namespace LineBreaks {

// Blanks a line may end at; they are left out where it does.
bool IsBreakSpace(char32_t c);
bool IsCjk(char32_t c);
// Whether text of this character runs on without spaces between its words: Han, kana and
// full-width forms (not Hangul, which spaces its words).
bool RunsWithoutSpaces(char32_t c);
// Whether a line may end between the two characters.
bool MayBreakBetween(char32_t before, char32_t after);

}  // namespace LineBreaks
