// ZcadErrorStatus.cpp: the host's text for each status number, from one table.
// The texts are the statuses' own names, as the host prints them after a failed operation.
#include "host/rx/ZcadErrorStatus.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// Turns a status number into a constant text pointer that callers must not free. Known numbers are
// found by scanning a compile-time table of number and text pairs; others get a generated text
// kept in a map inside the lookup function. That map is the only state that changes, and a mutex
// guards it, so several threads may ask at once.
struct StatusText {
  Zcad::ErrorStatus status;
  const wchar_t* text;
};

// Rows are matched by number, not by position, so gaps in the enum (19 is followed by 21) need no
// filler row. A status added to the enum needs a row here, or its text takes the "Unknown status"
// form.
constexpr StatusText kStatusTexts[] = {
    {Zcad::eOk, L"eOk"},
    {Zcad::eNotImplemented, L"eNotImplemented"},
    {Zcad::eNotApplicable, L"eNotApplicable"},
    {Zcad::eInvalidInput, L"eInvalidInput"},
    {Zcad::eAmbiguousInput, L"eAmbiguousInput"},
    {Zcad::eOutOfMemory, L"eOutOfMemory"},
    {Zcad::eInvalidIndex, L"eInvalidIndex"},
    {Zcad::eOutOfRange, L"eOutOfRange"},
    {Zcad::eDegenerateGeometry, L"eDegenerateGeometry"},
    {Zcad::eNotOnCurve, L"eNotOnCurve"},
    {Zcad::eGeneralModelingFailure, L"eGeneralModelingFailure"},
    {Zcad::eKeyNotFound, L"eKeyNotFound"},
    {Zcad::eDuplicateKey, L"eDuplicateKey"},
    {Zcad::eDuplicateRecordName, L"eDuplicateRecordName"},
    {Zcad::eNullObjectId, L"eNullObjectId"},
    {Zcad::eInvalidObjectId, L"eInvalidObjectId"},
    {Zcad::eWrongDatabase, L"eWrongDatabase"},
    {Zcad::eNoDatabase, L"eNoDatabase"},
    {Zcad::eNullObjectPointer, L"eNullObjectPointer"},
    {Zcad::eNullEntityPointer, L"eNullEntityPointer"},
    {Zcad::eWrongObjectType, L"eWrongObjectType"},
    {Zcad::eNotOpenForRead, L"eNotOpenForRead"},
    {Zcad::eNotOpenForWrite, L"eNotOpenForWrite"},
    {Zcad::eWasOpenForRead, L"eWasOpenForRead"},
    {Zcad::eWasOpenForWrite, L"eWasOpenForWrite"},
    {Zcad::eWasOpenForNotify, L"eWasOpenForNotify"},
    {Zcad::eWasErased, L"eWasErased"},
    {Zcad::eWasNotErased, L"eWasNotErased"},
    {Zcad::eNotInDatabase, L"eNotInDatabase"},
    {Zcad::eAlreadyInDb, L"eAlreadyInDb"},
    {Zcad::eOwnerNotSet, L"eOwnerNotSet"},
    {Zcad::eNotThatKindOfClass, L"eNotThatKindOfClass"},
    {Zcad::eInvalidDxfCode, L"eInvalidDxfCode"},
    {Zcad::eBadDxfSequence, L"eBadDxfSequence"},
    {Zcad::eFileNotFound, L"eFileNotFound"},
    {Zcad::eFileAccessErr, L"eFileAccessErr"},
    {Zcad::eFileSharingViolation, L"eFileSharingViolation"},
    {Zcad::eNotADrawingFile, L"eNotADrawingFile"},
    {Zcad::eDwgNeedsRecovery, L"eDwgNeedsRecovery"},
    {Zcad::eFilerError, L"eFilerError"},
    {Zcad::eNoInputFiler, L"eNoInputFiler"},
    {Zcad::eLockViolation, L"eLockViolation"},
    {Zcad::eNoDocument, L"eNoDocument"},
    {Zcad::eInvalidLayer, L"eInvalidLayer"},
    {Zcad::eInvalidBlockName, L"eInvalidBlockName"},
    {Zcad::eInvalidSymbolTableName, L"eInvalidSymbolTableName"},
    {Zcad::eNotInGroup, L"eNotInGroup"},
    {Zcad::eNoLayoutBlock, L"eNoLayoutBlock"},
    {Zcad::eUndoNoGroupBegin, L"eUndoNoGroupBegin"},
    {Zcad::eUndoOperationNotAvailable, L"eUndoOperationNotAvailable"},
    {Zcad::eCommandNotFound, L"eCommandNotFound"},
    {Zcad::eDuplicateCommandName, L"eDuplicateCommandName"},
    {Zcad::eInvalidResBuf, L"eInvalidResBuf"},
    {Zcad::eUnknownSystemVariable, L"eUnknownSystemVariable"},
    {Zcad::eLoadFailed, L"eLoadFailed"},
    {Zcad::eAppNotLoaded, L"eAppNotLoaded"},
    {Zcad::eEntryPointNotFound, L"eEntryPointNotFound"},
    {Zcad::eGeneralError, L"eGeneralError"},
    {Zcad::eRegappIdNotFound, L"eRegappIdNotFound"},
    {Zcad::eAtMaxReaders, L"eAtMaxReaders"},
    {Zcad::eSelfReference, L"eSelfReference"},
    {Zcad::eNoThumbnailBitmap, L"eNoThumbnailBitmap"},
    {Zcad::eInvalidOffset, L"eInvalidOffset"},
    {Zcad::eFileUnreadable, L"eFileUnreadable"},
    {Zcad::eFileMissing, L"eFileMissing"},
    {Zcad::eFileNotWritable, L"eFileNotWritable"},
};

}  // namespace

const wchar_t* zcadErrorStatusText(Zcad::ErrorStatus status) {
  // The table is constant, so this scan needs no lock, and its texts are literals that last as
  // long as the program.
  for (const StatusText& row : kStatusTexts) {
    if (row.status == status) return row.text;
  }
  // Unknown numbers get a text that lives as long as the process; one per number.
  static std::mutex mutex;
  // Entries are never removed, which is what keeps pointers from earlier calls usable.
  static std::unordered_map<int, std::wstring> unknown;
  std::lock_guard lock(mutex);
  // operator[] adds an empty string for a new number. unordered_map keeps references to its
  // elements valid when it grows, so adding one number does not disturb texts already returned for
  // others.
  std::wstring& text = unknown[static_cast<int>(status)];
  // Built once per number: 20 has no row, so the first call stores "Unknown status 20" and later
  // calls return the same pointer. Assigning again could move the characters under a caller still
  // holding it.
  if (text.empty()) text = L"Unknown status " + std::to_wstring(static_cast<int>(status));
  return text.c_str();
}
