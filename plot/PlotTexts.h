// PlotTexts.h: the numbers of the marker layout's own messages, and printing one of them on the command
// line with its arguments.
#pragma once

#include <utility>

#include "module/LoadText.h"
#include "toolkit/Printer.h"

inline constexpr unsigned kTextFillFailed = 43160;       // region fill status 150
inline constexpr unsigned kTextModelUnreadable = 44300;  // %s the model drawing
inline constexpr unsigned kTextNoSizeGroup = 44301;      // %s model, %s piece, %s size
inline constexpr unsigned kTextNoGrainLine = 44302;      // %s piece, %s model
inline constexpr unsigned kTextLayoutUnreadable = 44303; // %s the layout file
inline constexpr unsigned kTextLayoutRefused = 44304;    // %s the layout file, %d the line
inline constexpr unsigned kTextLayoutNotSaved = 44305;   // %s the layout file, %s the text that cannot be kept
inline constexpr unsigned kTextLayoutModelUnreadable = 44306;  // %s the model drawing, %s the layout file
inline constexpr unsigned kTextLayoutTooLarge = 44307;    // %s the layout file
inline constexpr unsigned kTextLayoutNotWritten = 44308;  // %s the layout file
// The repository dialog.
inline constexpr unsigned kTextNotAQuantity = 44700;        // %s typed, %s size, %s kept
inline constexpr unsigned kTextNotARotation = 44701;        // %s typed, %s size, %s kept
inline constexpr unsigned kTextNotALayoutSizeFile = 44702;  // %s the file
inline constexpr unsigned kTextNotARepositoryFile = 44703;  // %s the file
inline constexpr unsigned kTextRepositoryRefused = 44704;   // %s the file
inline constexpr unsigned kTextDragCancelled = 44705;       // %s the layout piece block
inline constexpr unsigned kTextNoFreeColumn = 44706;        // %s the size
inline constexpr unsigned kTextNothingLeft = 44707;         // %s the piece, %s the size
// The repository file's own messages, as those of the layout file above.
inline constexpr unsigned kTextRepositoryUnreadable = 44708;       // %s the file
inline constexpr unsigned kTextRepositoryRefusedAt = 44709;        // %s the file, %d the line
inline constexpr unsigned kTextRepositoryNotSaved = 44710;         // %s the file, %s the text that cannot be kept
inline constexpr unsigned kTextRepositoryModelUnreadable = 44711;  // %s the model drawing, %s the file
inline constexpr unsigned kTextRepositoryTooLarge = 44712;         // %s the file
inline constexpr unsigned kTextRepositoryNotWritten = 44713;       // %s the file
inline constexpr unsigned kTextNestRemaining = 44920;       // the button
inline constexpr unsigned kTextNestProgress = 44921;        // %s seconds, %s used length, %s efficiency
inline constexpr unsigned kTextNothingToNest = 44922;
inline constexpr unsigned kTextNestNoBorder = 44923;
inline constexpr unsigned kTextNestRefused = 44924;         // %s the layout piece block

// The text of the number, formatted with the arguments, on a line of its own.
template <class... Args>
void PlotMessage(unsigned number, Args&&... args) {
  CString text;
  text.Format(LoadText(number).GetString(), std::forward<Args>(args)...);
  PrintText(L"\n" + text);
}
