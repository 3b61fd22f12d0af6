// hostsim/model/DialogModel.h
//
// The host's model of a dialog built with the dialog routines: its title,
// its items (the default and cancel buttons made with it, the check boxes
// added to it) with their labels, help texts and check-box states, and its
// layout (the first item, then items placed below others). Texts are the
// plug-in's Mac Roman bytes.
//
//   Dialog d(1, "Preferences", "OK", "Cancel");
//   d.AddCheckBox(4, "Use metric units");
//   d.SetFirst(4);                           // true
//   d.PlaceBelow(4, 5, 0, 0);                // false: there is no item 5
//   d.Find(4)->checked = true;
//   d.Rows()[0].front()->id;                 // 4
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class DialogItemKind { kDefaultButton, kCancelButton, kCheckBox };

struct DialogItem {
  int32_t id;
  DialogItemKind kind;
  std::string label;
  std::string help;
  bool checked = false;
  // Layout position once placed: row from 0, and the offsets asked for.
  bool placed = false;
  int row = 0;
  int16_t dx = 0;
  int16_t dy = 0;
};

class Dialog {
public:
  // A dialog with the default button (item 1) and the cancel button (item 2).
  Dialog(int32_t id, std::string title, std::string defaultLabel, std::string cancelLabel);

  int32_t Id() const { return fId; }
  const std::string& Title() const { return fTitle; }

  // Adds a check box; false when the item id is taken.
  bool AddCheckBox(int32_t item, std::string label);

  // The item, or null.
  DialogItem* Find(int32_t item);
  const std::vector<DialogItem>& Items() const { return fItems; }

  // Places an item first (row 0), or below a placed anchor item (the row
  // after the anchor's, with the given offsets). False when an item is
  // missing or the anchor is not placed yet.
  bool SetFirst(int32_t item);
  bool PlaceBelow(int32_t anchor, int32_t item, int16_t dx, int16_t dy);

  // The placed items by row, each row in the order the items were placed;
  // then, as a last row, the items never placed (the buttons among them).
  std::vector<std::vector<const DialogItem*>> Rows() const;

private:
  int32_t fId;
  std::string fTitle;
  std::vector<DialogItem> fItems;
  std::vector<int32_t> fPlacedOrder;
};
