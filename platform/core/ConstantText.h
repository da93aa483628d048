// Whether a text stays the same for the life of the program: string literals
// (read-only segments of the program and its libraries) and the converted
// literals that CP1250() keeps. Caches keyed on a text's address rely on it.
#pragma once

namespace platform {

// True for text in a read-only segment of the program or of a library loaded
// when the segments were last taken, and for text CP1250() returned.
bool IsConstantText(const char* text);
// Takes the segments again on the next question (after libraries were loaded).
void RefreshConstantSegments();

// Room for a converted literal that is never freed; IsConstantText answers
// true for it. Used by CP1250().
char* AllocateConstantText(unsigned long size);

}  // namespace platform
