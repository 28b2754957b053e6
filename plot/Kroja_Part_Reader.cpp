// Kroja_Part_Reader.cpp: one record from a side database, through the piece model's own loader.
#include "plot/Kroja_Part_Reader.h"

#include "toolkit/ZWSideDatabase.h"

int Kroja_Part_Reader::Read(const CString& pieceName, Kroja_Part& part, bool* found) const {
  ZWSideDatabase model(modelPath);
  if (const int status = model.Open(); status != 0) return status;
  if (!model.database()) return kNoDatabase;
  Kroja_Part_Drawer record(pieceName, model.database());
  const bool loaded = record.Load();
  if (found) *found = loaded;
  part.name = pieceName;
  part.mode = loaded ? record.mode : Kroja_Part::kSingle;
  part.count = loaded ? record.count : 1;
  return 0;
}
