// ZcadErrorStatus.h: the host's status numbers, the one place they are defined.
// 0 is success; every host operation that can fail answers one of these.
#pragma once

namespace Zcad {

enum ErrorStatus : int {
  eOk = 0,
  eNotImplemented = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eAmbiguousInput = 4,
  eOutOfMemory = 5,
  eInvalidIndex = 6,
  eOutOfRange = 7,
  eDegenerateGeometry = 8,
  eNotOnCurve = 9,
  eGeneralModelingFailure = 10,
  eKeyNotFound = 11,
  eDuplicateKey = 12,
  eDuplicateRecordName = 13,
  eNullObjectId = 14,
  eInvalidObjectId = 15,
  eWrongDatabase = 16,
  eNoDatabase = 17,
  eNullObjectPointer = 18,
  eNullEntityPointer = 19,
  eWrongObjectType = 21,
  eNotOpenForRead = 22,
  eNotOpenForWrite = 23,
  eWasOpenForRead = 24,
  eWasOpenForWrite = 25,
  eWasOpenForNotify = 26,
  eWasErased = 27,
  eWasNotErased = 28,
  eNotInDatabase = 29,
  eAlreadyInDb = 30,
  eOwnerNotSet = 31,
  eNotThatKindOfClass = 32,
  eInvalidDxfCode = 33,
  eBadDxfSequence = 34,
  eFileNotFound = 40,
  eFileAccessErr = 41,
  eFileSharingViolation = 42,
  eNotADrawingFile = 43,
  eDwgNeedsRecovery = 44,
  eFilerError = 45,
  eNoInputFiler = 46,
  eLockViolation = 50,
  eNoDocument = 51,
  eInvalidLayer = 60,
  eInvalidBlockName = 61,
  eInvalidSymbolTableName = 62,
  eNotInGroup = 63,
  eNoLayoutBlock = 64,
  eUndoNoGroupBegin = 70,
  eUndoOperationNotAvailable = 71,
  eCommandNotFound = 80,
  eDuplicateCommandName = 81,
  eInvalidResBuf = 82,
  eUnknownSystemVariable = 83,
  eLoadFailed = 90,
  eAppNotLoaded = 91,
  eEntryPointNotFound = 92,
  eGeneralError = 99,
  eRegappIdNotFound = 100,
  eAtMaxReaders = 101,
  eSelfReference = 102,
  eNoThumbnailBitmap = 103,
  eInvalidOffset = 157,  // the curve has no offset at that distance
  eFileUnreadable = 72,    // a file is there but cannot be read
  eFileMissing = 76,       // no file at the path
  eFileNotWritable = 433,  // a file cannot be created or replaced
};

}  // namespace Zcad

// The host's text for a status, in English, e.g. "eWasOpenForWrite"; unknown numbers answer "Unknown status N".
const wchar_t* zcadErrorStatusText(Zcad::ErrorStatus status);
