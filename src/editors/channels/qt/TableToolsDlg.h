// The dialogs of the channel table's tools (bulk edit, rename, sort, find).
// Each shows its core form's fields and applies the form when accepted; the
// rules are the form's.
#pragma once

#include "editors/channels/TableToolForms.h"

#include <QString>

class QWidget;

namespace vmr {

// Each returns the status text of what was done, or an empty text when the
// dialog was cancelled; a refusal is the status text too.
QString RunBulkEditDialog(AppContext& ctx, Bank bank, std::vector<int> rows, QWidget* parent);
QString RunRenameDialog(AppContext& ctx, Bank bank, std::vector<int> rows, QWidget* parent);
QString RunSortDialog(AppContext& ctx, Bank bank, std::vector<int> rows, QWidget* parent);
// Fills form from the user's entries; false when cancelled.
bool RunFindDialog(FindForm& form, QWidget* parent);

} // namespace vmr
