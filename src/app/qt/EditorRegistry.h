// Which view or dialog each editor of the tree and the Edit menu opens, and
// what the main window must know of it. The program fills one registry at
// start-up (RegisterEditors, beside main) and hands it to the main window; an
// editor with nothing registered does nothing when chosen.
#pragma once

#include "app/AppContext.h"
#include "app/Editors.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vmr {

class CBaseFormView;

// Creates the view of a child-window editor, parented to parent.
using ViewFactory = std::function<CBaseFormView*(AppContext& ctx, QWidget* parent)>;
// Runs a modal editor (VFO, Frequency range) over parent.
using DialogRunner = std::function<void(AppContext& ctx, QWidget* parent)>;

// What the main window does with an editor beyond opening it.
struct EditorTraits {
    // The main editor: opened maximised at start-up, and after Open and Read
    // when no editor window is open.
    bool main = false;
    // Commits after every other open editor, because its commit derives parts
    // of the image from what they store.
    bool commitsLast = false;
    // Its commit ends with the consistency pass, so that a commit of all
    // editors need not run it again.
    bool finalisesOnCommit = false;
    // A modal editor: runs on the document after the dialog has closed,
    // whatever its result, given the band limits from before it ...
    std::function<void(AppContext& ctx, const BandLimitCache& limitsBefore)> afterClose;
    // ... and then these editors' open windows are refreshed.
    std::vector<EditorId> refreshAfterClose;
};

class EditorRegistry {
public:
    void RegisterView(EditorId id, ViewFactory factory, EditorTraits traits = {});
    void RegisterDialog(EditorId id, DialogRunner runner, EditorTraits traits = {});

    const ViewFactory& ViewOf(EditorId id) const;    // empty when none
    const DialogRunner& DialogOf(EditorId id) const; // empty when none
    const EditorTraits& TraitsOf(EditorId id) const;
    bool Has(EditorId id) const;
    // The editor registered as the main one, if any.
    std::optional<EditorId> MainEditor() const;

private:
    std::array<ViewFactory, kEditorCount> views_;
    std::array<DialogRunner, kEditorCount> dialogs_;
    std::array<EditorTraits, kEditorCount> traits_;
};

// The composition of the program (prog/EditorCatalogue.cpp, linked into the
// programs that show editors, not part of the library): every editor it has.
void RegisterEditors(EditorRegistry& registry);

} // namespace vmr
