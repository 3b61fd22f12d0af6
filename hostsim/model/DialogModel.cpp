// hostsim/model/DialogModel.cpp: the host's dialog model.
#include "hostsim/model/DialogModel.h"

#include <algorithm>

// The buttons take ids 1 and 2 at once, so AddCheckBox refuses both.
Dialog::Dialog(int32_t id, std::string title, std::string defaultLabel, std::string cancelLabel)
    : fId(id), fTitle(std::move(title)) {
  fItems.push_back({1, DialogItemKind::kDefaultButton, std::move(defaultLabel), {}});
  fItems.push_back({2, DialogItemKind::kCancelButton, std::move(cancelLabel), {}});
}

bool Dialog::AddCheckBox(int32_t item, std::string label) {
  if (Find(item) != nullptr) {
    return false;
  }
  fItems.push_back({item, DialogItemKind::kCheckBox, std::move(label), {}});
  return true;
}

// The pointer leads into fItems, so an AddCheckBox that makes the vector grow leaves it dangling.
DialogItem* Dialog::Find(int32_t item) {
  const auto found = std::find_if(fItems.begin(), fItems.end(),
                                  [item](const DialogItem& i) { return i.id == item; });
  return found == fItems.end() ? nullptr : &*found;
}

// Items already in row 0 stay there, so a second call with another item puts both in that row.
bool Dialog::SetFirst(int32_t item) {
  DialogItem* found = Find(item);
  if (found == nullptr) {
    return false;
  }
  found->placed = true;
  found->row = 0;
  fPlacedOrder.push_back(item);
  return true;
}

bool Dialog::PlaceBelow(int32_t anchor, int32_t item, int16_t dx, int16_t dy) {
  const DialogItem* above = Find(anchor);
  DialogItem* found = Find(item);
  if (above == nullptr || found == nullptr || !above->placed) {
    return false;
  }
  found->placed = true;
  // The row is fixed now from the anchor's present row; placing the anchor elsewhere later does
  // not move this item.
  found->row = above->row + 1;
  found->dx = dx;
  found->dy = dy;
  fPlacedOrder.push_back(item);
  return true;
}

// An item placed twice shows once, in its latest row. With 4 first, 5 below 4 and 6 below 5, a
// later SetFirst(5) gives rows {4, 5}, {} and {6}: a row can be empty.
std::vector<std::vector<const DialogItem*>> Dialog::Rows() const {
  std::vector<std::vector<const DialogItem*>> rows;
  for (const int32_t id : fPlacedOrder) {
    // Ids enter fPlacedOrder only after Find succeeded and no item is ever removed, so the search
    // needs no check for the end.
    const auto item = std::find_if(fItems.begin(), fItems.end(),
                                   [id](const DialogItem& i) { return i.id == id; });
    if (item->placed) {
      if (rows.size() <= static_cast<size_t>(item->row)) {
        rows.resize(static_cast<size_t>(item->row) + 1);
      }
      auto& row = rows[static_cast<size_t>(item->row)];
      if (std::find(row.begin(), row.end(), &*item) == row.end()) {
        row.push_back(&*item);
      }
    }
  }
  // With nothing placed, this is the only row.
  std::vector<const DialogItem*> unplaced;
  for (const DialogItem& item : fItems) {
    if (!item.placed) {
      unplaced.push_back(&item);
    }
  }
  if (!unplaced.empty()) {
    rows.push_back(std::move(unplaced));
  }
  return rows;
}
