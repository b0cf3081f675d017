/*
 * Keeps a combo's selection as an index into its items, with -1 meaning none. Each function here
 * leaves current either in range or at -1.
 */
#include "app/ComboFunctions.h"

#include <utility>

namespace vmr {

void SetItems(ComboField& combo, const Names& names) {
    combo.items.assign(names.begin(), names.end());
    combo.current = -1;
}

void SelectText(ComboField& combo, std::string_view text) {
    combo.current = -1;
    for (std::size_t i = 0; i < combo.items.size(); ++i) {
        if (combo.items[i] == text) {
            combo.current = static_cast<int>(i);
            return;
        }
    }
}

void SelectIndex(ComboField& combo, int index) {
    combo.current = index >= 0 && index < static_cast<int>(combo.items.size()) ? index : -1;
}

// With no valid selection, the first item, index 0, is read instead.
int SelectedOr0(const ComboField& combo) {
    return combo.current >= 0 && combo.current < static_cast<int>(combo.items.size())
               ? combo.current
               : 0;
}

// Re-selects the stored text among the new items, or selects none if it is absent.
void SetItemsKeepingValue(ComboField& combo, std::vector<std::string> items,
                          std::string_view storedText) {
    combo.items = std::move(items);
    SelectText(combo, storedText);
}

} // namespace vmr
