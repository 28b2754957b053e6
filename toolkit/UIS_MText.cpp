// UIS_MText.cpp: the module's multiline texts.
#include "toolkit/UIS_MText.h"

#include "host/db/ZcDbDatabase.h"
#include "toolkit/ReportFailure.h"
#include "toolkit/ToolkitStatus.h"
#include "toolkit/ZWDrawer.h"
#include "toolkit/ZWTextStyle.h"

// Makes one multiline text and edits it afterwards. Create keeps the entity's pointer only when
// adding it succeeded, and the setters go through change, which opens the text for writing by its
// id for a single host call. The result of each step is left in status.
int UIS_MText::Create(const CString& contents, const ZcGePoint3d& location, double textHeight,
                      const ZcDbObjectId& record) {
  // The height chosen is remembered: after a Create with 3.5, a Create with 0 uses 3.5 again.
  if (textHeight > 0) height = textHeight;
  else if (height <= 0) height = DefaultTextHeight();
  auto* mtext = new ZcDbMText;
  mtext->setDatabaseDefaults(zcdbHostApplicationServices()->workingDatabase());
  mtext->setContents(contents);
  mtext->setLocation(location);
  mtext->setTextHeight(height);
  ZcDbObjectId id;
  status = ZWDrawer::Add(mtext, id, record);
  text = status == 0 ? mtext : nullptr;
  return status;
}

// Runs apply on the opened text and stores its answer in status; when nothing is held or opening
// fails, apply is not called.
template <class F>
int UIS_MText::change(F&& apply) {
  if (!text) return status = ToolkitStatus::kNothingHeld;
  ZcDbObjectPointer<ZcDbMText> open(text->objectId(), ZcDb::kForWrite);
  if ((status = open.openStatus()) != 0) return status;
  return status = apply(open.get());
}

int UIS_MText::setRotation(double angle) {
  int rc = change([&](ZcDbMText* t) { return t->setRotation(angle); });
  // Having no text is not a failed host call, so it is returned without a message.
  if (rc != 0 && rc != ToolkitStatus::kNothingHeld) ReportFailure(L"UIS_MText::setRotation", rc);
  return rc;
}

int UIS_MText::setLocation(const ZcGePoint3d& location) {
  return change([&](ZcDbMText* t) { return t->setLocation(location); });
}

int UIS_MText::setContents(const CString& contents) {
  return change([&](ZcDbMText* t) { return t->setContents(contents); });
}

int UIS_MText::setTextHeight(double textHeight) {
  int rc = change([&](ZcDbMText* t) { return t->setTextHeight(textHeight); });
  // Taken over only after the host accepted it, so a refused height does not reach the next
  // Create.
  if (rc == 0) height = textHeight;
  return rc;
}
