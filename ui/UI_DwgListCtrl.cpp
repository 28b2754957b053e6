// UI_DwgListCtrl.cpp: listing a folder with thumbnails, selecting by path, walking into folders.
#include "ui/UI_DwgListCtrl.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "host/win/WinFiles.h"
#include "module/LoadText.h"
#include "toolkit/Printer.h"
#include "host/win/WinText.h"
#include "toolkit/UI_Path.h"
#include "ui/DrawingIcons.h"

// Fills an icon list with one folder's sub-folders and matching files, and turns items back into
// paths. ShowFolder reduces its path to a folder, empties the list, reads and sorts the names,
// then adds them through AddItem. An item's data points to an ItemRecord owned by the list;
// DeleteItems frees these, before a refill and when the window goes. SelectPath sets the selection
// mark that SelectedPath and double-clicking read.
const wchar_t* const UI_DwgListCtrl::kDrawingExtension = L".dxf";

namespace {

struct FolderEntries {
  std::vector<CString> folders, files;  // names, in natural order
};

void SortNatural(std::vector<CString>& names) {
  // StrCmpLogicalW compares runs of digits as numbers, so Plan2 comes before Plan10.
  std::sort(names.begin(), names.end(),
            [](const CString& a, const CString& b) { return StrCmpLogicalW(a, b) < 0; });
}

bool EndsWithNoCase(const CString& name, const CString& ending) {
  return name.GetLength() >= ending.GetLength() && name.Right(ending.GetLength()).CompareNoCase(ending) == 0;
}

FolderEntries ReadFolder(const CString& folder, const CString& extension) {
  FolderEntries entries;
  CFileFind find;
  BOOL more = find.FindFile(folder + L"\\*");
  while (more) {
    // FindFile only starts the search; an entry can be read after FindNextFile. That returns zero
    // on reaching the last entry, which the body must still handle.
    more = find.FindNextFile();
    if (find.IsDots()) continue;
    if (find.IsDirectory()) entries.folders.push_back(find.GetFileName());
    else if (EndsWithNoCase(find.GetFileName(), extension)) entries.files.push_back(find.GetFileName());
  }
  SortNatural(entries.folders);
  SortNatural(entries.files);
  return entries;
}

CString WithoutTrailingSeparators(CString path) {
  while (path.GetLength() > 1 && (path.Right(1) == L"\\" || path.Right(1) == L"/")) path = path.Left(path.GetLength() - 1);
  return path;
}

// The folder a path shows: the path itself, or for a file (a name with an extension) its folder.
CString FolderOf(const CString& path) {
  UI_Path p(WithoutTrailingSeparators(path));
  p.Normalize();
  const CString name = p.GetFileName();
  // Find gives -1 without a dot and 0 for a leading one, so plans and .plans both count as
  // folders, while plans/a.dxf yields plans.
  if (name.Find(L'.') <= 0) return p.path;
  return WithoutTrailingSeparators(p.GetDirectory());
}

constexpr unsigned kFolderUnreadableText = 44504;

// Opening an iterator tests access itself, and the error_code overload returns a refusal instead
// of throwing. ReadFolder reports no failure; it just returns empty lists.
bool FolderReadable(const CString& folder) {
  std::error_code error;
  std::filesystem::directory_iterator(zcwinNativePath(folder.GetString()), error);
  return !error;
}

CString Normalized(const CString& path) {
  UI_Path p(path);
  p.Normalize();
  return p.path;
}

}  // namespace

UI_DwgListCtrl::~UI_DwgListCtrl() {
  // Done here, while this class is still intact, so that its own OnDestroy runs and frees the
  // records; the base destructor could no longer reach it.
  if (GetSafeHwnd()) DestroyWindow();
}

void UI_DwgListCtrl::DeleteItems() {
  // Going from the last item down keeps the remaining indexes valid as items disappear.
  for (int item = GetItemCount() - 1; item >= 0; --item) {
    auto* record = reinterpret_cast<ItemRecord*>(GetItemData(item));
    if (record && record->child) {
      if (CWnd* child = CWnd::FromHandle(record->child)) child->DestroyWindow();
    }
    delete record;
    SetItemData(item, 0);
    DeleteItem(item);
  }
}

void UI_DwgListCtrl::AddItem(const CString& name, const CString& fullPath, int image) {
  auto* record = new ItemRecord;
  record->texts.Add(fullPath);
  const int item = InsertItem(GetItemCount(), name, image);
  if (item < 0) {
    delete record;
    return;
  }
  SetItemData(item, reinterpret_cast<DWORD_PTR>(record));
}

void UI_DwgListCtrl::ShowFolder(const CString& path, const CString& extension) {
  const CString folder = FolderOf(path);
  DeleteItems();
  DrawingIcons& icons = DrawingIcons::Shared();
  SetImageList(&icons.List(), LVSIL_NORMAL);
  SetIconSpacing(80, 100);
  if (folder.IsEmpty()) return;
  if (!zcwinIsDirectory(folder) || !FolderReadable(folder)) {
    CString message;
    message.Format(LoadText(kFolderUnreadableText), folder.GetString());
    PrintText(message, /*newLineFirst=*/true);
    return;
  }
  // Set only after the checks: an empty or unreadable folder leaves Folder() at the one listed
  // before, although the items are already gone.
  folder_ = folder;
  const FolderEntries entries = ReadFolder(folder, extension);
  for (const CString& name : entries.folders) AddItem(name, folder + L"/" + name, icons.Folder());
  for (const CString& name : entries.files) {
    const CString full = folder + L"/" + name;
    AddItem(UI_Path(full).GetFileTitle(), full, icons.ForDrawing(full));
  }
  Arrange(LVA_DEFAULT);
  Invalidate();
}

CString UI_DwgListCtrl::ItemPath(int item) const {
  if (item < 0 || item >= GetItemCount()) return CString();
  const auto* record = reinterpret_cast<const ItemRecord*>(GetItemData(item));
  return record && record->texts.GetSize() > 0 ? record->texts[0] : CString();
}

void UI_DwgListCtrl::SelectPath(const CString& path) {
  const CString wanted = Normalized(path);
  for (int item = 0; item < GetItemCount(); ++item) {
    if (Normalized(ItemPath(item)).CompareNoCase(wanted) != 0) continue;
    EnsureVisible(item, FALSE);
    SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetSelectionMark(item);
  }
}

CString UI_DwgListCtrl::SelectedPath() const {
  const int mark = GetSelectionMark();
  // The mark can stay on an item that has been deselected, so its state is tested too.
  if (mark < 0 || !(GetItemState(mark, LVIS_SELECTED) & LVIS_SELECTED)) return CString();
  return ItemPath(mark);
}

void UI_DwgListCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
  CListCtrl::OnLButtonDblClk(flags, point);
  // A copy, because ShowFolder frees the record the path came from.
  const CString path = ItemPath(GetSelectionMark());
  // Only folders are walked into; a double-clicked drawing is left to the dialog's OK.
  if (!path.IsEmpty() && zcwinIsDirectory(path)) ShowFolder(path, kDrawingExtension);
}

void UI_DwgListCtrl::OnDestroy() {
  DeleteItems();
  CListCtrl::OnDestroy();
}
