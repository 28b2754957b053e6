// ResBuf.cpp: chain building and the host command runner with its pause-token loop.
#include "toolkit/ResBuf.h"

#include "host/db/ZcDbEntityNames.h"
#include "host/ed/ZcEdCommand.h"
#include "toolkit/ZWVariable.h"

ResBuf::~ResBuf() {
  if (head_) zcutRelRb(head_);
}

resbuf* ResBuf::append(short type) {
  resbuf* rb = zcutNewRb(type);
  if (tail_) {
    tail_->rbnext = rb;
  } else {
    head_ = rb;
  }
  tail_ = rb;
  return rb;
}

void ResBuf::addIds(const ZcDbObjectIdArray& ids) {
  for (const ZcDbObjectId& id : ids) addId(id);
}

void ResBuf::addId(const ZcDbObjectId& id) {
  resbuf* rb = append(RTENAME);
  zcdbGetAdsName(rb->resval.rlname, id);
}

void ResBuf::addPoint(double x, double y, double z) {
  resbuf* rb = append(RTPOINT);
  rb->resval.rpoint[0] = x;
  rb->resval.rpoint[1] = y;
  rb->resval.rpoint[2] = z;
}

void ResBuf::addString(const CString& text) { zcutRbSetString(append(RTSTR), text); }

void ResBuf::addReal(double value) { append(RTREAL)->resval.rreal = value; }

void ResBuf::addShort(short value) { append(RTSHORT)->resval.rint = value; }

void ResBuf::addCoded(short code, const CString& text) { zcutRbSetString(append(code), text); }

short ResBuf::SaveAndClear(const wchar_t* name) {
  short value = GetIntVar(name);
  SetIntVar(name, 0);
  return value;
}

int ResBuf::RunCommand() {
  if (empty()) return RTREJ;
  SaveCmdecho();
  int code = Run();
  SetIntVar(L"CMDECHO", cmdecho_);
  return code;
}

int ResBuf::RunCommandQuiet() {
  if (empty()) return RTREJ;
  return Run();
}

int ResBuf::Run() {
  int code = zcedCmd(head_);
  FinishPausedCommand();
  return code;
}

// The command name without its first "_", in upper case: "_-view" is looked for as "-VIEW".
static CString ActiveName(const resbuf* first) {
  if (first->restype != RTSTR || !first->resval.rstring) return CString();
  CString name(first->resval.rstring);
  int underscore = name.Find(L'_');
  if (underscore >= 0) name.Delete(underscore);
  name.MakeUpper();
  return name;
}

void ResBuf::FinishPausedCommand() {
  CString name = ActiveName(head_);
  if (name.IsEmpty()) return;
  // Still active when found after the first position of CMDNAMES (the outermost command comes first).
  while (true) {
    CString active = GetStringVar(L"CMDNAMES");
    active.MakeUpper();
    if (active.Find(name, 1) < 1) return;
    resbuf* pause = zcutBuildList(RTSTR, L"\\", 0);
    int code = zcedCmd(pause);
    zcutRelRb(pause);
    if (code != RTNORM) return;  // the host took no further input: do not ask again forever
  }
}

void RunSimpleCommand(const CString& text) {
  short echo = GetIntVar(L"CMDECHO");
  SetIntVar(L"CMDECHO", 0);
  resbuf* list = zcutBuildList(RTSTR, static_cast<const wchar_t*>(text), 0);
  zcedCmd(list);
  zcutRelRb(list);
  SetIntVar(L"CMDECHO", echo);
}
