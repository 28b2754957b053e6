// Layers.h: layer records of a drawing — finding, creating, naming, colouring — and switching every layer
// on for a while and back. Records are handed around as host pointers kept closed between calls.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/db/ZcDbLayerTableRecord.h"
#include "host/win/CStringArray.h"

class ZcDbDatabase;

// The layer of that name in the drawing (the working one when none is given); null when it is missing.
ZcDbLayerTableRecord* FindLayer(const wchar_t* name, ZcDbDatabase* db = nullptr);
// The object behind the id when it is a layer record; null otherwise.
ZcDbLayerTableRecord* LayerRecord(const ZcDbObjectId& id);
// A new layer, on, thawed and unlocked: 0 with `record` set; 506 when the record cannot be made (a bad or
// duplicate name); the host's status when the layer table cannot be opened.
int CreateLayer(const wchar_t* name, ZcDbLayerTableRecord*& record, ZcDbDatabase* db = nullptr);
// The layer of that name, made when it is missing.
int GetOrCreateLayer(const wchar_t* name, ZcDbLayerTableRecord*& record, ZcDbDatabase* db = nullptr);
// Empty when the record cannot be opened.
CString LayerName(ZcDbLayerTableRecord* record);
// The index of the layer's colour as the host keeps it; -1 without a record.
short LayerColorIndex(ZcDbLayerTableRecord* record);
int SetLayerColor(ZcDbLayerTableRecord* record, short index);
// Neither off nor frozen.
bool IsLayerVisible(ZcDbLayerTableRecord* record);
// Appends the names of the drawing's layers in table order (erased ones skipped).
void LayerNames(ZcDbDatabase* db, CStringArray& names);
std::vector<ZcDbLayerTableRecord*> AllLayers();

// Layer name -> on. A layer whose record cannot be opened counts as off.
using LayerVisibility = std::map<std::wstring, bool>;
LayerVisibility SaveLayerVisibility(const std::vector<ZcDbLayerTableRecord*>& layers);
void TurnAllLayersOn(const std::vector<ZcDbLayerTableRecord*>& layers);
// Layers are looked up again by name; those gone since are skipped.
void RestoreLayerVisibility(const LayerVisibility& saved);
