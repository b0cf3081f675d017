/*
 * Holds view factories, dialog runners and traits in slots indexed by the numeric EditorId. A view
 * and a dialog for the same id share one traits slot, so the later registration wins. Has is true
 * when either callable is set. MainEditor returns the first id, in kEditors order, that is marked
 * main and registered.
 */
#include "app/qt/EditorRegistry.h"

namespace vmr {

namespace {
std::size_t Slot(EditorId id) {
    return static_cast<std::size_t>(id);
}
} // namespace

void EditorRegistry::RegisterView(EditorId id, ViewFactory factory, EditorTraits traits) {
    views_[Slot(id)] = std::move(factory);
    traits_[Slot(id)] = std::move(traits);
}

void EditorRegistry::RegisterDialog(EditorId id, DialogRunner runner, EditorTraits traits) {
    dialogs_[Slot(id)] = std::move(runner);
    traits_[Slot(id)] = std::move(traits);
}

const ViewFactory& EditorRegistry::ViewOf(EditorId id) const {
    return views_[Slot(id)];
}

const DialogRunner& EditorRegistry::DialogOf(EditorId id) const {
    return dialogs_[Slot(id)];
}

const EditorTraits& EditorRegistry::TraitsOf(EditorId id) const {
    return traits_[Slot(id)];
}

bool EditorRegistry::Has(EditorId id) const {
    return static_cast<bool>(views_[Slot(id)]) || static_cast<bool>(dialogs_[Slot(id)]);
}

std::optional<EditorId> EditorRegistry::MainEditor() const {
    for (const EditorInfo& e : kEditors)
        if (traits_[Slot(e.id)].main && Has(e.id)) return e.id;
    return std::nullopt;
}

} // namespace vmr
