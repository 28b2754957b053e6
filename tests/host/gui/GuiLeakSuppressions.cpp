// GuiLeakSuppressions.cpp: fontconfig (loaded by cairo for text) keeps its configuration for the life of
// the process; the leak checker is told so, and nothing of ours is hidden by it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
