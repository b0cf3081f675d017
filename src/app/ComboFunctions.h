// Filling and reading the lists of a form's combo boxes.
#pragma once

#include "app/FormState.h"
#include "image/OptionTables.h"

#include <string>
#include <string_view>
#include <vector>

namespace vmr {

// Fills a list with the texts of a table; the selection is cleared.
void SetItems(ComboField& combo, const Names& names);
// Selects the entry equal to text; -1 (no selection) when there is none.
void SelectText(ComboField& combo, std::string_view text);
// Selects index when the list has such an entry, else leaves no selection.
void SelectIndex(ComboField& combo, int index);
// The index of the selected entry, or 0 without a selection.
int SelectedOr0(const ComboField& combo);

// Rebuilds a list whose entries come from the image (the channels in use, the
// rows of a code table) and selects the entry equal to storedText, or none.
// Called at every refresh, so a stored value naming an entry made since the
// list was last built is shown, and stored back, as it is.
void SetItemsKeepingValue(ComboField& combo, std::vector<std::string> items,
                          std::string_view storedText);

} // namespace vmr
