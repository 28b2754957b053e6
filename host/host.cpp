// libkrojahost: the stand-in CAD host as one shared library; its areas are linked in whole.
namespace kroja::host {
const char* libraryName() { return "krojahost"; }
}  // namespace kroja::host
